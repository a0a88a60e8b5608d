// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fillcell.h"

#include "artwork.h"
#include "canvas.h"
#include "fillpacer.h"

#include <optional>

namespace {

// Edges relative to the square; the moving edge is the right one or the bottom one.
struct Phase {
    int left, top, right, bottom;
    // Chooses the edge that runPhase replaces with its counter: right if true, bottom if false.
    // The field for that edge is then not read.
    bool movesRight;
    // Both ends are drawn, and start may be greater than end: the edge then counts down.
    int start, end;
};

struct Fill {
    Phase first;
    std::optional<Phase> second;
};

constexpr int M = 0; // placeholder where the moving edge goes

// Named after the edge that moves, not the water's direction: water heading west uses east() too,
// with the fixed edge at 64 and the moving one counting down.
Phase east(int l, int t, int b, int from, int to) { return {l, t, M, b, true, from, to}; }
Phase south(int l, int t, int r, int from, int to) { return {l, t, r, M, false, from, to}; }

// The heading is the way the water travels, so hdEast enters at the left side. In pkCornerWN it
// runs right from 1 to 38, then the second phase climbs from 37 to 1. A pair that is not listed
// gives nullopt.
std::optional<Fill> fillFor(std::int32_t kind, std::int32_t heading)
{
    switch (kind) {
    case pkHorizontal:
        if (heading == hdEast) return Fill{east(1, 20, 40, 1, 64), {}};
        if (heading == hdWest) return Fill{east(64, 20, 40, 64, 2), {}};
        break;
    case pkVertical:
        if (heading == hdNorth) return Fill{south(20, 63, 42, 63, 1), {}};
        if (heading == hdSouth) return Fill{south(20, 1, 42, 2, 63), {}};
        break;
    case pkCornerWN:
        if (heading == hdEast) return Fill{east(1, 18, 40, 1, 38), south(20, 37, 42, 37, 1)};
        if (heading == hdSouth) return Fill{south(20, 1, 42, 2, 37), east(37, 18, 40, 37, 1)};
        break;
    case pkCornerWS:
        if (heading == hdEast) return Fill{east(1, 20, 42, 1, 37), south(18, 24, 42, 25, 63)};
        if (heading == hdNorth) return Fill{south(18, 63, 42, 63, 28), east(39, 20, 40, 37, 2)};
        break;
    case pkCornerNE:
        if (heading == hdWest) return Fill{east(64, 18, 40, 63, 27), south(20, 33, 42, 32, 1)};
        if (heading == hdSouth) return Fill{south(22, 1, 44, 2, 32), east(26, 20, 40, 27, 64)};
        break;
    case pkCornerES:
        if (heading == hdWest) return Fill{east(64, 18, 42, 63, 26), south(20, 28, 44, 29, 63)};
        if (heading == hdNorth) return Fill{south(19, 63, 44, 63, 28), east(26, 18, 42, 27, 64)};
        break;
    case pkSource:
        if (heading == hdEast) return Fill{east(1, 20, 40, 1, 64), {}};
        break;
    }
    return std::nullopt;
}

void runPhase(const Phase &p, Canvas &canvas, int x, int y, FillPacer &pacer, QRgb water)
{
    const int step = p.end >= p.start ? 1 : -1;
    const QRect square(x, y, kSquare, kSquare);
    // The test for the end stands after the drawing, so that p.end is drawn in either direction: 1
    // to 64 makes 64 steps.
    for (int m = p.start;; m += step) {
        canvas.setBrushColor(QColor::fromRgb(water));
        // Fills the whole band from its fixed edge at each step. When the edge counts down, as
        // from 64 to 2, the bounds arrive reversed, so this depends on FillRect accepting either
        // order.
        canvas.FillRect(x + p.left, y + p.top, x + (p.movesRight ? m : p.right),
                        y + (p.movesRight ? p.bottom : m));
        // Brings the step to the screen before the pause; otherwise the growth would not be seen
        // step by step.
        canvas.flush(square);
        pacer.pause();
        if (m == p.end)
            break;
    }
}

} // namespace

void FillCell(const Cell &cell, Canvas &canvas, int x, int y, FillPacer &pacer, QRgb water)
{
    const std::optional<Fill> fill = fillFor(cell.kind, cell.heading);
    if (!fill)
        return;
    // The phases share one pacer, so its deadline runs on through the bend.
    runPhase(fill->first, canvas, x, y, pacer, water);
    if (fill->second)
        runPhase(*fill->second, canvas, x, y, pacer, water);
}
