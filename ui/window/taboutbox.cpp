// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "taboutbox.h"

#include "appicon.h"
#include "artwork.h"
#include "boxframe.h"
#include "modalbox.h"
#include "schemefollower.h"
#include "screenplace.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TAboutBox *AboutBox = nullptr;

namespace {
// The box's client area and the places of its parts, in pixels at 96 dpi; the labels stand
// where they are made.
constexpr QSize kClientSize(298, 243);
constexpr QRect kPanelGeometry(9, 8, 281, 193);
constexpr QRect kIconGeometry(8, 8, 65, 73); // inside the panel
constexpr QRect kOkGeometry(121, 207, 75, 25);
} // namespace

// A fixed dialog frame: a title and a close box, no minimise or maximise box.
TAboutBox::TAboutBox(QWidget *owner)
    : QDialog(owner, kBoxFlags)
{
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(kClientSize);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);
    // As the main window.
    const SchemeFollower *follower = SchemeFollower::instance();
    setPalette(windowPalette(follower ? follower->scheme() : Scheme::Light));

    // An etched frame: a lowered outer bevel with a raised inner one, one pixel each.
    Panel1 = new QFrame(this);
    Panel1->setGeometry(kPanelGeometry);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(kIconGeometry);

    // Each label is as large as its text, which stands at its top.
    auto label = [this](const QString &text, int x, int y, int wrapWidth = 0) {
        auto *l = new QLabel(text, Panel1);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (wrapWidth > 0) {
            l->setWordWrap(true);
            l->setGeometry(x, y, wrapWidth, l->heightForWidth(wrapWidth));
        } else {
            l->move(x, y);
            l->adjustSize();
        }
        return l;
    };
    ProductName = label(QStringLiteral("Игра \"Кольвар\""), 112, 21);
    Version = label(QStringLiteral("Версия " RILVO_VERSION), 132, 40);
    Credits[0] = label(QStringLiteral("Головоломка с трубами"), 94, 75);
    Credits[1] = label(QStringLiteral("Проведите воду от крана к баку"), 72, 96, 199);
    Credits[2] = label(QStringLiteral("на время"), 112, 115);
    Credits[3] = label(QStringLiteral("Программа и рисунки:"), 94, 149);
    Credits[4] = label(QStringLiteral("разработчики Rilvo"), 94, 168);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(kOkGeometry);
    OKButton->setDefault(true);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    frameBoxOfOwner(this, owner);
    Placer = new BoxPlacer(this);
}

void TAboutBox::OKButtonClick()
{
    accept();
}

void TAboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Drawn for the screen it is shown on, so that it is sharp at any density.
    ProgramIcon->setPixmap(QPixmap::fromImage(aboutPicture(ProgramIcon->size(), devicePixelRatioF(),
                                                            palette().color(QPalette::Window))));
    Placer->centre();
}
