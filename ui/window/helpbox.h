// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class BoxPlacer;
class QDialogButtonBox;
class QTextBrowser;

// How to play: one short page of the rules and the keys, in a text that a screen reader reads
// from the top; Esc or Close closes it.
class HelpBox : public QDialog
{
    Q_OBJECT
public:
    explicit HelpBox(QWidget *owner = nullptr);

    QTextBrowser *Page;
    QDialogButtonBox *Buttons;

protected:
    void showEvent(QShowEvent *event) override;

private:
    BoxPlacer *m_placer;
};
