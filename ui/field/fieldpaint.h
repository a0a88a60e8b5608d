// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scheme.h"

#include <QColor>
#include <QRect>

class Canvas;
class ImageList;

// Draws the whole field from the board: the background, the frame and grid of the player's
// squares, and the picture of every square that holds a piece.
void paintField(Canvas &canvas, const FieldColours &colours, const ImageList &images);

// A paused game: the whole field, the tap and the tank with it, under one plain surface of
// the face colour, with «Пауза» in its middle.
void paintCover(Canvas &canvas, const FieldColours &colours);
// What the cover takes: the field and the halves of the frame's lines that stand outside it.
QRect coverArea();

// The keyboard's square: a ring of black outside yellow, 4 pixels wide, just inside the
// square's lines, so that it stands out on the background, on every piece and on water.
void paintCursor(Canvas &canvas, int row, int column, const FieldColours &colours);

// Turns what a canvas shows from one scheme's colours into the other's, pixel by pixel, so
// that all it holds (water on its way, the marks of a drag) stays. Only the cursor's outer
// ring, of the lines' colour in the light scheme, is to be painted again.
void recolour(QImage &image, const FieldColours &from, const FieldColours &to);
