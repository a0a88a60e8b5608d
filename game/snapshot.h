// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamestate.h"
#include "gamewindow.h"

#include <cstdint>

// What a saved game holds of the running one: the clock, the level, the offered piece and
// the kind on every square. The water's headings are not kept; a trace writes them anew.
struct SavedGame {
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    std::int32_t level = 0;
    std::int32_t nextKind = pkEmpty;
    std::int32_t kinds[kRows][kColumns] = {};

    bool operator==(const SavedGame &) const = default;
};

// The running game as it would be saved.
SavedGame currentGame();

// Makes a loaded game the running one: the state, then the interval of its level, a repaint,
// the game commands and the clock.
void startLoadedGame(GameWindow &window, const SavedGame &game);
