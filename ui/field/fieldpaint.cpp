// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fieldpaint.h"

#include "canvas.h"
#include "gamestate.h"

#include <QCoreApplication>

#include <utility>
#include <vector>

// Paints the field onto a Canvas and converts finished pixels from one colour scheme to another.
// paintField reads the board and works in layers: face, frame, grid, then pictures, so each layer
// lies over the one before. paintCover hides the result under the rectangle that coverArea gives,
// and paintCursor lays two rings over one square. These painters save nothing of what they cover,
// so taking the cover or the cursor away means painting again. recolour needs no board: it looks
// only at the pixels of an image.
void paintField(Canvas &canvas, const FieldColours &colours, const ImageList &images)
{
    canvas.setBrushColor(QColor::fromRgb(colours.face));
    canvas.FillRect(kFieldLeft, kFieldTop, kFieldRight, kFieldBottom);
    canvas.setPen(QColor::fromRgb(colours.lines), kFrameWidth);
    canvas.MoveTo(kPlayerLeft, kFieldTop);
    canvas.LineTo(kPlayerRight, kFieldTop);
    canvas.LineTo(kPlayerRight, kFieldBottom);
    canvas.LineTo(kPlayerLeft, kFieldBottom);
    canvas.LineTo(kPlayerLeft, kFieldTop);
    // Starts at 1 because the frame has already drawn the line above row 0.
    for (int row = 1; row < kRows; ++row) {
        canvas.MoveTo(kPlayerLeft, squareY(row));
        canvas.LineTo(kPlayerRight, squareY(row));
    }
    // Only lines between two of the player's columns: the frame has drawn their outer sides, and
    // the outermost columns get no grid.
    for (int column = 2; column < kColumns - 1; ++column) {
        canvas.MoveTo(squareX(column), kFieldTop);
        canvas.LineTo(squareX(column), kFieldBottom);
    }
    // A negative kind is an empty square. This loop takes in the outermost columns too, which the
    // grid leaves out.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            if (board[row][column].kind >= 0)
                canvas.draw(images, board[row][column].kind, squareX(column), squareY(row));
}

QRect coverArea()
{
    // The frame's lines stand half outside the field: the cover takes them whole.
    const int outside = kFrameWidth / 2 + 1;
    // QRect's corners are inclusive, hence the - 1. With a frame width of 2, outside is 2, and the
    // last row is kFieldBottom + 1.
    return QRect(QPoint(kFieldLeft, kFieldTop - outside), QPoint(kFieldRight - 1, kFieldBottom + outside - 1));
}

void paintCover(Canvas &canvas, const FieldColours &colours)
{
    const QRect area = coverArea();
    canvas.setBrushColor(QColor::fromRgb(colours.face));
    // right() and bottom() name the last pixel inside, while FillRect wants the edge after it.
    canvas.FillRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(32);
    font.setBold(true);
    canvas.setTextColor(QColor::fromRgb(colours.text));
    canvas.TextRect(QRect(kFieldLeft, kFieldTop, kFieldRight - kFieldLeft, kFieldBottom - kFieldTop),
                    QCoreApplication::translate("FieldPaint", "Пауза"), font);
}

void paintCursor(Canvas &canvas, int row, int column, const FieldColours &colours)
{
    const int left = squareX(column);
    const int top = squareY(row);
    auto ring = [&](int inset, int width, QColor colour) {
        const int l = left + inset, t = top + inset, r = left + kSquare - inset, b = top + kSquare - inset;
        canvas.setBrushColor(colour);
        canvas.FillRect(l, t, r, t + width);
        canvas.FillRect(l, b - width, r, b);
        canvas.FillRect(l, t, l + width, b);
        canvas.FillRect(r - width, t, r, b);
    };
    // Inset 3 and width 2 fill pixels 3 and 4 from each side, inset 5 fills 5 and 6, so the rings
    // touch without a gap or an overlap.
    ring(3, 2, QColor::fromRgb(colours.cursorOuter));
    ring(5, 2, QColor::fromRgb(colours.cursorInner));
}

void recolour(QImage &image, const FieldColours &from, const FieldColours &to)
{
    // The panel's focus mark inverts what it crosses: those colours go over as well.
    std::vector<std::pair<QRgb, QRgb>> map;
    for (auto role : {&FieldColours::face, &FieldColours::lines, &FieldColours::wall, &FieldColours::mark,
                      &FieldColours::water}) {
        map.emplace_back(from.*role, to.*role);
        // The XOR inverts red, green and blue and leaves alpha alone: 0xff102030 becomes
        // 0xffefdfcf. Inverting both sides keeps the mark an inversion in the new scheme.
        map.emplace_back(from.*role ^ 0x00ffffff, to.*role ^ 0x00ffffff);
    }
    QRgb last = 0, lastTo = 0;
    bool lastFound = false;
    for (int y = 0; y < image.height(); ++y) {
        // Reads each pixel as 32 bits, so the image must be in a 32-bit format.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to opaque for the comparison, so an unused alpha byte cannot prevent
            // a match.
            const QRgb pixel = line[x] | 0xff000000;
            // Neighbouring pixels are mostly alike, so the map is searched only when the colour
            // changes or a row begins.
            if (pixel != last || x == 0) {
                last = pixel;
                lastFound = false;
                // The first match wins, and each pixel is converted once from its old colour. Two
                // schemes that swap a pair of colours therefore come out right, which a pass per
                // colour would spoil.
                for (const auto &[f, t] : map)
                    if (f == pixel) {
                        lastTo = t;
                        lastFound = true;
                        break;
                    }
            }
            if (lastFound)
                line[x] = lastTo;
        }
    }
}
