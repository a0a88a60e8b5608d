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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TMains window;
    TAboutBox about;
    QWidget *client = window.clientArea();
    const QMargins margins = BoxFrame::kMargins;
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
        {"outer", QJsonArray{window.width(), window.height()}},
        {"about", QJsonArray{about.width(), about.height()}},
        {"box_margins", QJsonArray{margins.left(), margins.top(), margins.right(), margins.bottom()}},
        {"saved_game_bytes", static_cast<int>(kSavedGameBytes)},
        {"saved_game_header_fields", kSavedGameHeaderFields},
        {"colours", QJsonObject{{"blue", hex(kBlue)}, {"navy", hex(kNavy)}, {"face", hex(kBtnFace)}}},
    };
    std::fputs(QJsonDocument(layout).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}
