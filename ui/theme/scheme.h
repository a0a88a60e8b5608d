// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

// The game's two looks. Each is whole: the widgets' palette and the colours of the field and
// its pictures, so that nothing of the desktop's own palette mixes in.
enum class Scheme { Light, Dark };

// The colours of the field, the next-piece panel and the pictures on them.
struct FieldColours {
    QRgb face;        // the window, the field and the panel
    QRgb lines;       // the frame and the grid of the player's squares
    QRgb wall;        // a piece's walls
    QRgb mark;        // a piece's joints and marks, the tap's wheel, the tank
    QRgb water;
    QRgb cursorOuter; // the keyboard's ring, two colours so that one stands out anywhere
    QRgb cursorInner;
    QRgb text;        // «Пауза» on the cover
};

const FieldColours &fieldColours(Scheme scheme);

// Every window's palette: the boxes, the file dialogs, the menus.
QPalette applicationPalette(Scheme scheme);
// The main window's and About's: the same with the button face of the field.
QPalette windowPalette(Scheme scheme);

// Dark when the window colour is darker than mid grey.
Scheme schemeOfPalette(const QPalette &palette);
// Dark when a GTK theme's name says so, as "Adwaita-dark" does (GTK_THEME's "Adwaita:dark" too).
Scheme schemeOfThemeName(const QString &name);
