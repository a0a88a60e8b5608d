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
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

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
    setWindowTitle(tr("About"));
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

    // Each label is as large as its text, which stands at its top. A translated line keeps the
    // middle of the Russian one, so that the lines stay centred as they are in Russian.
    auto label = [this](const char *source, int x, int y, int wrapWidth = 0, const QString &name = {}) {
        QString shown = tr(source);
        QString russian = QString::fromUtf8(source);
        if (!name.isEmpty()) {
            shown = shown.arg(name);
            russian = russian.arg(name);
        }
        auto *l = new QLabel(shown, Panel1);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const QFontMetrics metrics = l->fontMetrics();
        const int middle = x + metrics.horizontalAdvance(russian) / 2;
        if (wrapWidth > 0) {
            l->setWordWrap(true);
            l->setGeometry(x, y, wrapWidth, l->heightForWidth(wrapWidth));
        } else {
            l->move(x, y);
            l->adjustSize();
        }
        if (shown != russian)
            l->move(std::clamp(middle - metrics.horizontalAdvance(shown) / 2, 0, std::max(0, Panel1->width() - l->width())), y);
        return l;
    };
    ProductName = label(QT_TR_NOOP("Игра \"%1\""), 112, 21, 0, QStringLiteral("Кольвар"));
    Version = label(QT_TR_NOOP("Версия %1"), 132, 40, 0, QStringLiteral(RILVO_VERSION));
    Credits[0] = label(QT_TR_NOOP("Головоломка с трубами"), 94, 75);
    Credits[1] = label(QT_TR_NOOP("Проведите воду от крана к баку"), 72, 96, 199);
    Credits[2] = label(QT_TR_NOOP("на время"), 112, 115);
    Credits[3] = label(QT_TR_NOOP("Программа и рисунки:"), 94, 149);
    Credits[4] = label(QT_TR_NOOP("разработчики Rilvo"), 94, 168);

    OKButton = new QPushButton(tr("OK"), this);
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
