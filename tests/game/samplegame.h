// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "snapshot.h"

#include <ostream>

// A game that a running game could hold: 1:59 on the clock, the north-east corner offered,
// the tap in row 2, the tank in row 5, and a piece of each kind in columns 1 to 8
// (row 1 column 1 a straight).
inline SavedGame sampleGame(std::int32_t level = 1)
{
    SavedGame g;
    g.minutes = 1;
    g.seconds = 59;
    g.level = level;
    g.nextKind = pkCornerNE;
    for (auto &row : g.kinds)
        for (auto &kind : row)
            kind = pkEmpty;
    g.kinds[2][0] = pkSource;
    g.kinds[5][9] = pkDrain;
    for (int c = 1; c <= 8; ++c)
        g.kinds[c % 8][c] = (c - 1) % kConduitKinds;
    return g;
}

// For GoogleTest's messages: the clock, the level, the offered piece and the squares row by row.
inline void PrintTo(const SavedGame &g, std::ostream *os)
{
    *os << g.minutes << ':' << g.seconds << " level " << g.level << " next " << g.nextKind << " squares";
    for (const auto &row : g.kinds) {
        *os << " |";
        for (std::int32_t kind : row)
            *os << ' ' << kind;
    }
}
