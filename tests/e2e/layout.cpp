// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints, as JSON, where the game draws what the end-to-end tests look at: the field's
// constants, and the places of the panel and the clock as the real window lays them out.
// The tests read these and write none of them again. Run offscreen.

#include "artwork.h"
#include "boxframe.h"
#include "fieldview.h"
#include "gamecodec.h"
#include "gamestate.h"
#include "piecepanel.h"
#include "taboutbox.h"
#include "tmains.h"

#include <QApplication>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QToolButton>
#include <QWidget>

#include <cstdio>

namespace {

QJsonArray rect(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

QString hex(QRgb colour)
{
    return QStringLiteral("%1").arg(colour & 0xffffff, 6, 16, QLatin1Char('0'));
}

QJsonObject schemeColours(Scheme scheme)
{
    const FieldColours &c = fieldColours(scheme);
    return {{"blue", hex(c.wall)}, {"navy", hex(c.mark)}, {"face", hex(c.face)}, {"lines", hex(c.lines)},
            {"water", hex(c.water)}, {"text", hex(c.text)}, {"cursor_outer", hex(c.cursorOuter)},
            {"cursor_inner", hex(c.cursorInner)}};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TMains window;
    TAboutBox about;
    const QSize aboutSize = about.size();
    // Where the toolkit draws the frames, the game draws the boxes' own.
    const BoxFrame frame(&about);
    const QRect close = frame.closeButtonRect();
    QWidget *client = window.clientArea();
    const QJsonObject layout{
        {"rows", kRows},
        {"columns", kColumns},
        {"square", kSquare},
        {"field_left", kFieldLeft},
        {"field_top", kFieldTop},
        {"player_left", kPlayerLeft},
        {"player_right", kPlayerRight},
        {"field_bottom", kFieldBottom},
        {"frame_width", kFrameWidth},
        // In the client area's coordinates, as the field's.
        {"panel", rect(QRect(window.Panel1->mapTo(client, QPoint()), window.Panel1->size()))},
        {"clock", rect(QRect(window.GroupBox1->mapTo(client, QPoint()), window.GroupBox1->size()))},
        // The menu bar above the client area and the tool bar's buttons, for what they read.
        {"menu_bar", rect(QRect(0, -window.MainMenu->sizeHint().height(), window.MainMenu->sizeHint().width(),
                                window.MainMenu->sizeHint().height()))},
        {"buttons", QJsonArray{rect(window.SpeedButton1->geometry().translated(window.Panel2->pos())),
                               rect(window.SpeedButton2->geometry().translated(window.Panel2->pos())),
                               rect(window.SpeedButton3->geometry().translated(window.Panel2->pos())),
                               rect(window.SpeedButton4->geometry().translated(window.Panel2->pos()))}},
        {"qt_version", QString::fromLatin1(qVersion())},
        {"outer", QJsonArray{window.width(), window.height()}},
        {"client", rect(QRect(client->mapTo(&window, QPoint()), client->size()))},
        {"about", QJsonArray{aboutSize.width(), aboutSize.height()}},
        {"framed_about", QJsonArray{about.width(), about.height()}},
        {"box_title_height", BoxFrame::kMargins.top()},
        // The close button's left and right edges, as distances from the box's right edge.
        {"box_close", QJsonArray{frame.width() - close.left(), frame.width() - 1 - close.right()}},
        {"box_line", hex(frame.palette().color(QPalette::Dark).rgb())},
        {"conduit_kinds", kConduitKinds},
        {"saved_game_bytes", static_cast<int>(kSavedGameBytes)},
        {"saved_game_header_fields", kSavedGameHeaderFields},
        {"colours", QJsonObject{{"blue", hex(kBlue)}, {"navy", hex(kNavy)}, {"face", hex(kBtnFace)}}},
        // Each look's, under the names above: the walls for blue, the marks for navy.
        {"schemes", QJsonObject{{"light", schemeColours(Scheme::Light)}, {"dark", schemeColours(Scheme::Dark)}}},
    };
    std::fputs(QJsonDocument(layout).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}
