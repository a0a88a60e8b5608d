// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// «Новый рекорд»: asks the name of a result that entered the ten, offering the suggested
// one, selected, so that typing replaces it and Return keeps it. Esc keeps it too.
class NameBox : public QDialog
{
    Q_OBJECT
public:
    NameBox(const QString &suggested, QWidget *owner);

    // What was typed, trimmed; empty when the box was closed without OK.
    QString name() const;

    QLineEdit *edit;
    QPushButton *ok;
};
