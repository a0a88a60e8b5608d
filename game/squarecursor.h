// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamestate.h"

#include <algorithm>

// The keyboard's square among the player's: rows 0 to 7, columns 1 to 8. It starts at the
// top left one and stops at the edges, without wrapping. It is shown from the first key
// that uses it until a mouse drag starts.
struct SquareCursor {
    int row = 0;
    int column = 1;
    bool shown = false;

    // Moves by the given steps as far as the edges let it; says whether it moved.
    bool move(int rows, int columns)
    {
        const int r = std::clamp(row + rows, 0, kRows - 1);
        const int c = std::clamp(column + columns, 1, kColumns - 2);
        const bool moved = r != row || c != column;
        row = r;
        column = c;
        return moved;
    }
};
