// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fieldpaint.h"

#include "canvas.h"
#include "gamestate.h"

void paintField(Canvas &canvas, QColor background, const ImageList &images)
{
    // Painted back to front: background, frame and grid, then the pieces over the lines.
    canvas.setBrushColor(background);
    canvas.FillRect(kFieldLeft, kFieldTop, kFieldRight, kFieldBottom);
    canvas.setPen(Qt::black, kFrameWidth);
    canvas.MoveTo(kPlayerLeft, kFieldTop);
    // Each LineTo() starts where the last one ended, so four calls close the frame.
    canvas.LineTo(kPlayerRight, kFieldTop);
    canvas.LineTo(kPlayerRight, kFieldBottom);
    canvas.LineTo(kPlayerLeft, kFieldBottom);
    canvas.LineTo(kPlayerLeft, kFieldTop);
    for (int row = 1; row < kRows; ++row) {
        canvas.MoveTo(kPlayerLeft, squareY(row));
        canvas.LineTo(kPlayerRight, squareY(row));
    }
    for (int column = 2; column < kColumns - 1; ++column) {
        canvas.MoveTo(squareX(column), kFieldTop);
        canvas.LineTo(squareX(column), kFieldBottom);
    }
    // Pieces are drawn in every column, including the outer ones that the grid loop above leaves
    // out. `kind` doubles as the image index; a negative one draws nothing.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            if (board[row][column].kind >= 0)
                canvas.draw(images, board[row][column].kind, squareX(column), squareY(row));
}

QRect coverArea()
{
    // The frame's lines stand half outside the field: the cover takes them whole.
    const int outside = kFrameWidth / 2 + 1;
    // Only top and bottom are widened. With a frame width of 3, `outside` would be 2 and the rows
    // run from kFieldTop - 2 to kFieldBottom + 1, which just takes in a line reaching one pixel
    // past kFieldBottom.
    return QRect(QPoint(kFieldLeft, kFieldTop - outside), QPoint(kFieldRight - 1, kFieldBottom + outside - 1));
}

void paintCover(Canvas &canvas, QColor background)
{
    const QRect area = coverArea();
    canvas.setBrushColor(background);
    // QRect's right and bottom are the last pixels inside, while FillRect() takes the edges after
    // them.
    canvas.FillRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    // In logical pixels: TextRect() scales the text with the canvas.
    font.setPixelSize(32);
    font.setBold(true);
    canvas.TextRect(QRect(kFieldLeft, kFieldTop, kFieldRight - kFieldLeft, kFieldBottom - kFieldTop),
                    QStringLiteral("Пауза"), font);
}

void paintCursor(Canvas &canvas, int row, int column)
{
    const int left = squareX(column);
    const int top = squareY(row);
    auto ring = [&](int inset, int width, QColor colour) {
        const int l = left + inset, t = top + inset, r = left + kSquare - inset, b = top + kSquare - inset;
        canvas.setBrushColor(colour);
        // The strips overlap at the corners, which does no harm with a plain opaque fill.
        canvas.FillRect(l, t, r, t + width);
        canvas.FillRect(l, b - width, r, b);
        canvas.FillRect(l, t, l + width, b);
        canvas.FillRect(r - width, t, r, b);
    };
    // The black ring takes pixels 3 and 4 in from the square's edge and the yellow one 5 and 6, so
    // they touch without overlapping.
    ring(3, 2, Qt::black);
    ring(5, 2, QColor(255, 214, 0));
}
