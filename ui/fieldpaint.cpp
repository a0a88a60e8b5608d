// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fieldpaint.h"

#include "canvas.h"
#include "gamestate.h"

// Paints into the canvas only; bringing the result to the screen is left to the caller.
void paintField(Canvas &canvas, QColor background, const ImageList &images)
{
    canvas.setBrushColor(background);
    canvas.FillRect(kFieldLeft, kFieldTop, kFieldRight, kFieldBottom);
    canvas.setPen(Qt::black, kFrameWidth);
    canvas.MoveTo(kPlayerLeft, kFieldTop);
    canvas.LineTo(kPlayerRight, kFieldTop);
    canvas.LineTo(kPlayerRight, kFieldBottom);
    canvas.LineTo(kPlayerLeft, kFieldBottom);
    canvas.LineTo(kPlayerLeft, kFieldTop);
    // Only the inner lines: the frame has drawn the outer ones. The columns start at 2 and stop
    // before the last, as the first and last columns lie outside the frame.
    for (int row = 1; row < kRows; ++row) {
        canvas.MoveTo(kPlayerLeft, squareY(row));
        canvas.LineTo(kPlayerRight, squareY(row));
    }
    for (int column = 2; column < kColumns - 1; ++column) {
        canvas.MoveTo(squareX(column), kFieldTop);
        canvas.LineTo(squareX(column), kFieldBottom);
    }
    // Pieces come last, so they cover the grid lines. A negative kind means an empty square.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            if (board[row][column].kind >= 0)
                canvas.draw(images, board[row][column].kind, squareX(column), squareY(row));
}
