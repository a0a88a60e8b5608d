// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "samplegame.h"

// Two games that save the same file side by side (sidebyside_test.cpp starts savingloop twice).

// What game `player` (1 or 2) saves the `index`-th time: the players told apart by the seconds
// on the clock, the saves by the level.
inline SavedGame playersGame(int player, int index)
{
    SavedGame g = sampleGame(index + 1);
    g.seconds = player;
    return g;
}
