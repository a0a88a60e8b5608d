// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamewindow.h"

// The pause's state, paused and pausedRemainder, is the game state's (gamestate.h).

// The Pause command: pauses a running game, or resumes a paused one.
void PauseExecute(GameWindow &window);
// A new game or a loaded one ends a pause without starting the clock, which they start.
void endPause(GameWindow &window);
