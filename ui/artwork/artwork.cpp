// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork.h"

#include "gamestate.h"

#include <algorithm>
#include <array>

namespace {

// A 64 x 64 drawing on which every range is inclusive, as the pieces are described.
class Sketch
{
public:
    Sketch() : image(kSquare, kSquare, QImage::Format_ARGB32) { image.fill(Qt::transparent); }

    void blue(int x0, int y0, int x1, int y1) { fill(x0, y0, x1, y1, kBlue); }
    void clear(int x0, int y0, int x1, int y1) { fill(x0, y0, x1, y1, 0); }
    void navyPixels(int x0, int y0, int x1, int y1) { fill(x0, y0, x1, y1, kNavy); }
    // Turns the wall pixels of a box navy; the channel stays clear.
    void navy(int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    image.setPixel(x, y, kNavy);
    }
    // A joint mark: navy with its four corners left blue.
    void blob(int x0, int y0, int x1, int y1)
    {
        navy(x0, y0, x1, y1);
        for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}})
            if (qAlpha(image.pixel(x, y)) != 0)
                image.setPixel(x, y, kBlue);
    }
    // Rows y0..y1 filled from left(y) to right(y), both interpolated between key rows.
    struct Span {
        int row, left, right;
    };
    void bend(std::initializer_list<Span> keys)
    {
        const std::vector<Span> k(keys);
        for (std::size_t i = 0; i + 1 < k.size(); ++i)
            for (int y = k[i].row; y <= k[i + 1].row; ++y) {
                const double t = double(y - k[i].row) / (k[i + 1].row - k[i].row);
                const int left = int(k[i].left + t * (k[i + 1].left - k[i].left) + 0.5);
                const int right = int(k[i].right + t * (k[i + 1].right - k[i].right) + 0.5);
                blue(left, y, right, y);
            }
    }
    void rowEnds(int y0, std::initializer_list<int> ends, bool fromLeft, int otherEnd)
    {
        int y = y0;
        for (int end : ends) {
            if (fromLeft)
                blue(otherEnd, y, end, y);
            else
                blue(end, y, otherEnd, y);
            ++y;
        }
    }

    QImage image;

private:
    void fill(int x0, int y0, int x1, int y1, QRgb colour)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                image.setPixel(x, y, colour);
    }
};

// Wall lines shared by every piece.
constexpr int kNorthWall = 15, kSouthWall = 40; // rows, 5 thick
constexpr int kWestWall = 18, kEastWall = 41;   // columns, 5 thick

void straightWalls(Sketch &s)
{
    s.blue(1, kNorthWall, 63, kNorthWall + 4);
    s.blue(1, kSouthWall, 63, kSouthWall + 4);
}

QImage horizontal()
{
    Sketch s;
    straightWalls(s);
    return s.image;
}

QImage vertical()
{
    Sketch s;
    s.blue(kWestWall, 1, kWestWall + 4, 62);
    s.blue(kEastWall, 1, kEastWall + 4, 62);
    for (auto [y0, y1] : {std::pair{12, 15}, {19, 22}, {37, 42}, {44, 47}})
        s.blob(kWestWall, y0, kWestWall + 4, y1);
    s.blob(kEastWall, 12, kEastWall + 4, 24);
    s.blob(kEastWall, 37, kEastWall + 4, 40);
    s.blob(kEastWall, 43, kEastWall + 4, 47);
    return s.image;
}

QImage cornerWN()
{
    Sketch s;
    s.blue(1, 15, 22, 16);                          // west leg, north wall, up to the joint
    s.rowEnds(17, {21, 20, 18}, true, 1);           // the joint cut towards the channel
    s.rowEnds(40, {37, 36, 35, 32, 29}, true, 1);   // west leg, south wall
    s.blue(18, 1, 22, 14);                          // north leg, west wall
    s.blue(17, 13, 17, 13);
    s.blue(16, 14, 17, 14);                         // the joint filled out outside
    s.blue(41, 1, 45, 28);                          // north leg, east wall
    s.bend({{29, 40, 45}, {33, 37, 43}, {36, 34, 40}, {39, 30, 38}});
    s.navy(15, 12, 22, 17);
    s.blob(41, 12, 45, 15);
    s.blob(41, 18, 45, 22);
    s.navy(30, 36, 39, 41);
    return s.image;
}

QImage cornerWS()
{
    Sketch s;
    s.rowEnds(15, {31, 33, 35, 35, 36}, true, 1);   // west leg, north wall
    s.rowEnds(40, {19, 20, 21, 21, 22}, true, 1);   // west leg, south wall, joint cut
    s.blue(18, 45, 22, 62);                         // south leg, west wall
    s.blue(16, 45, 17, 45);
    s.blue(17, 46, 17, 46);                         // the joint filled out outside
    s.blue(41, 31, 45, 62);                         // south leg, east wall
    s.bend({{20, 32, 37}, {23, 34, 40}, {26, 37, 43}, {30, 40, 44}});
    s.navy(31, 17, 38, 23);
    s.navy(41, 31, 45, 41);
    s.blob(10, 40, 13, 44);
    s.navy(15, 42, 22, 47);
    s.blob(41, 44, 45, 47);
    s.blob(18, 52, 22, 55);
    return s.image;
}

QImage cornerNE()
{
    Sketch s;
    s.blue(18, 1, 22, 24);                          // north leg, west wall
    s.blue(41, 1, 45, 14);                          // north leg, east wall
    s.blue(41, 15, 63, 15);                         // east leg, north wall, joint cut
    s.rowEnds(16, {42, 42, 43, 44}, false, 63);
    s.blue(46, 13, 46, 13);
    s.blue(46, 14, 47, 14);                         // the joint filled out outside
    s.rowEnds(40, {28, 29, 31, 32, 37}, false, 63); // east leg, south wall
    s.bend({{24, 18, 22}, {27, 19, 23}, {31, 20, 25}, {35, 23, 28}, {39, 26, 37}});
    s.navy(18, 24, 38, 44);
    s.blob(18, 12, 22, 16);
    s.blob(18, 18, 22, 21);
    s.navy(41, 12, 48, 17);
    s.blob(55, 15, 60, 19);
    s.blob(40, 40, 43, 44);
    return s.image;
}

QImage cornerES()
{
    Sketch s;
    s.rowEnds(15, {34, 31, 28, 28, 26}, false, 63); // east leg, north wall
    s.rowEnds(40, {45, 43, 42, 41, 41}, false, 63); // east leg, south wall, joint cut
    s.blue(18, 31, 22, 62);                         // south leg, west wall
    s.blue(41, 45, 45, 62);                         // south leg, east wall
    s.blue(46, 45, 47, 45);
    s.blue(46, 46, 46, 46);                         // the joint filled out outside
    s.bend({{20, 25, 33}, {23, 23, 29}, {26, 20, 26}, {29, 18, 23}, {31, 18, 22}});
    s.blob(52, 15, 57, 19);
    s.navy(62, 15, 63, 19);
    s.navy(25, 18, 33, 22);
    s.navy(18, 32, 22, 40);
    s.blob(18, 43, 22, 48);
    s.blob(52, 40, 57, 44);
    s.navy(62, 40, 63, 44);
    s.navy(41, 42, 48, 47);
    s.navy(41, 55, 45, 62);
    return s.image;
}

QImage source()
{
    Sketch s;
    straightWalls(s);
    // Hand wheel: a one-pixel ellipse outline, given row by row.
    const std::array<std::array<int, 4>, 11> wheel{{
        {29, 32, 29, 32}, {26, 28, 33, 35}, {24, 25, 36, 37}, {22, 23, 38, 39},
        {21, 21, 40, 40}, {21, 21, 40, 40}, {21, 21, 40, 40}, {22, 23, 38, 39},
        {24, 25, 36, 37}, {26, 28, 33, 35}, {29, 32, 29, 32}}};
    for (int i = 0; i < 11; ++i) {
        s.navyPixels(wheel[i][0], i + 1, wheel[i][1], i + 1);
        s.navyPixels(wheel[i][2], i + 1, wheel[i][3], i + 1);
    }
    for (int i = 0; i <= 6; ++i) { // spokes, crossing at the hub
        s.navyPixels(24 + 2 * i, 3 + i, 25 + 2 * i, 3 + i);
        s.navyPixels(36 - 2 * i, 3 + i, 37 - 2 * i, 3 + i);
    }
    s.navyPixels(30, 5, 33, 6); // hub
    s.navyPixels(29, 11, 32, 13);
    s.navyPixels(28, 14, 33, 14); // stem
    s.navy(22, 15, 36, 15);
    s.navyPixels(30, 20, 31, 20); // gate
    s.navyPixels(29, 21, 32, 26);
    s.navyPixels(28, 27, 33, 35);
    s.navyPixels(29, 36, 32, 36);
    // Shading on the wall rows that face the channel, fading out eastwards.
    const int north[] = {16, 17, 18, 19}, south[] = {40, 41, 42, 43};
    for (int i = 0; i < 4; ++i)
        for (int x = 1; x <= 38; ++x) {
            const int stripe = (x * 7 + i * 13) % 11;
            if (stripe < 4 + (38 - x) / 8) {
                s.navy(x, north[i], x, north[i]);
                s.navy(x, south[i], x, south[i]);
            }
        }
    return s.image;
}

QImage drain()
{
    Sketch s;
    s.navyPixels(1, 15, 62, 44);
    s.blue(1, 44, 62, 44);
    s.blue(8, 23, 62, 23);
    s.blue(1, 23, 2, 23);
    s.blue(1, 22, 1, 22);
    s.blue(62, 22, 62, 22);
    s.blue(1, 19, 1, 19);
    return s.image;
}

QImage lightPiece(int kind)
{
    switch (kind) {
    case pkHorizontal: return horizontal();
    case pkVertical: return vertical();
    case pkCornerWN: return cornerWN();
    case pkCornerWS: return cornerWS();
    case pkCornerNE: return cornerNE();
    case pkCornerES: return cornerES();
    case pkSource: return source();
    case pkDrain: return drain();
    default: return {};
    }
}

} // namespace

QImage pieceImage(int kind, Scheme scheme)
{
    QImage image = lightPiece(kind);
    const FieldColours &colours = fieldColours(scheme);
    if (scheme == Scheme::Light || image.isNull())
        return image;
    // The same pixels, the walls and the marks in the scheme's colours.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == kBlue)
                line[x] = colours.wall;
            else if (line[x] == kNavy)
                line[x] = colours.mark;
    }
    return image;
}
