// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamestate.h"

// Defines the state the game's handlers share and puts it back to its starting values. The reset
// repeats the initialisers by hand, so a new variable or changed default belongs in both places.
Cell board[kRows][kColumns];
Cell nextPiece;
std::int32_t level = 0;
std::int32_t minutes = kLevelMinutes;
std::int32_t seconds = 0;
bool wantNewPiece = false;
bool panelNeedsRedraw = false;
bool paused = false;
std::int32_t pausedRemainder = 0;

void resetGameState()
{
    for (auto &row : board)
        for (auto &cell : row)
            cell = Cell{};
    nextPiece = Cell{};
    level = 0;
    minutes = kLevelMinutes;
    seconds = 0;
    wantNewPiece = false;
    panelNeedsRedraw = false;
    paused = false;
    pausedRemainder = 0;
}
