// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "watertrace.h"

#include <bitset>

namespace {

constexpr int kHeadings = 4;

// Where water goes on after a piece has taken it in; accepted is false where the piece
// does not take in water of that heading.
struct Exit {
    bool accepted;
    int dRow;
    int dColumn;
    Heading heading;
};

constexpr Exit kNone{false, 0, 0, hdEast};
constexpr Exit kToEast{true, 0, +1, hdEast};
constexpr Exit kToWest{true, 0, -1, hdWest};
constexpr Exit kToNorth{true, -1, 0, hdNorth};
constexpr Exit kToSouth{true, +1, 0, hdSouth};

// [heading][kind] for the six conduit pieces: horizontal, vertical, WN, WS, NE, ES.
constexpr Exit kExits[kHeadings][kConduitKinds] = {
    /* hdEast  */ {kToEast, kNone, kToNorth, kToSouth, kNone, kNone},
    /* hdWest  */ {kToWest, kNone, kNone, kNone, kToNorth, kToSouth},
    /* hdNorth */ {kNone, kToNorth, kNone, kToWest, kNone, kToEast},
    /* hdSouth */ {kNone, kToSouth, kToWest, kNone, kToEast, kNone},
};

const Exit &exitFor(std::int32_t kind, std::int32_t heading)
{
    if (kind < 0 || kind >= kConduitKinds || heading < 0 || heading >= kHeadings)
        return kNone;
    return kExits[heading][kind];
}

bool insideField(std::int32_t row, std::int32_t column)
{
    return row >= 0 && row < kRows && column >= 0 && column < kColumns;
}

} // namespace

bool acceptsWater(std::int32_t kind, std::int32_t heading)
{
    return exitFor(kind, heading).accepted;
}

bool TraceWater(GameWindow &window, std::int32_t row, std::int32_t column, std::int32_t heading)
{
    // A loop, not recursion: a damaged field (conduits in the tap column) can lead the water
    // round in a circle. Water that enters a square a second time with the same heading is
    // in such a circle, so the trace ends there with false; on a sound field it never happens.
    std::bitset<kRows * kColumns * kHeadings> entered;
    for (;;) {
        if (!insideField(row, column))
            return false;
        Cell &cell = board[row][column];
        if (cell.kind == pkEmpty)
            return false;
        if (cell.kind == pkDrain)
            return true;
        // The heading always comes from the tables, so it is 0 to 3 here.
        const std::size_t state = (std::size_t(row) * kColumns + std::size_t(column)) * kHeadings
                                  + std::size_t(heading);
        if (entered.test(state))
            return false;
        entered.set(state);
        cell.heading = heading;
        const Exit &exit = exitFor(cell.kind, heading);
        if (!exit.accepted)
            return false;
        window.fillCell(cell, squareX(column), squareY(row));
        row += exit.dRow;
        column += exit.dColumn;
        heading = exit.heading;
    }
}

void OpeningWaterExecute(GameWindow &window)
{
    window.stopClock();
    // No pause while the water runs and its message is shown; a won level offers it again.
    window.setCommandEnabled(Command::Pause, false);
    int tapRow = -1;
    for (int row = 0; row < kRows; ++row) {
        if (board[row][0].kind >= 0) {
            tapRow = row;
            break;
        }
    }
    if (tapRow < 0) {
        // Only a damaged saved game has no tap; there is nothing to release.
        window.executeCommand(Command::Lose);
        return;
    }
    Cell &tap = board[tapRow][0];
    tap.heading = hdEast;
    window.fillCell(tap, squareX(0), squareY(tapRow));
    const bool won = TraceWater(window, tapRow, 1, hdEast);
    window.executeCommand(won ? Command::NextLevel : Command::Lose);
}
