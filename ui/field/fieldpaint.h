// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QRect>

class Canvas;
class ImageList;

// Draws the whole field from the board: the background, the frame and grid of the player's
// squares, and the picture of every square that holds a piece.
void paintField(Canvas &canvas, QColor background, const ImageList &images);

// A paused game: the whole field, the tap and the tank with it, under one plain surface of
// the background colour, with «Пауза» in its middle.
void paintCover(Canvas &canvas, QColor background);
// What the cover takes: the field and the halves of the frame's lines that stand outside it.
QRect coverArea();

// The keyboard's square: a ring of black outside yellow, 4 pixels wide, just inside the
// square's lines, so that it stands out on the background, on every piece and on water.
void paintCursor(Canvas &canvas, int row, int column);
