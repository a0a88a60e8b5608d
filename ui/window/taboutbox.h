// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class BoxPlacer;
class QFrame;
class QLabel;
class QPushButton;

// The About dialog: product name, version and credits; OK closes it.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *owner = nullptr);

    QFrame *Panel1;
    QLabel *ProgramIcon;
    QLabel *ProductName;
    QLabel *Version;
    QLabel *Credits[5];
    QPushButton *OKButton;
    // Centres the box by its frame each time it is shown.
    BoxPlacer *Placer;

public slots:
    void OKButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
};

// The dialog while it is shown, otherwise null.
extern TAboutBox *AboutBox;
