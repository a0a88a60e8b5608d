// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamewindow.h"

#include <cstdint>

// A pause stops the clock in the middle of a tick's interval and keeps what was left of it:
// resumed, the clock first waits out that remainder, so the time spent paused is not counted
// and the time played is. A pause is not part of a saved game.
extern bool paused;
// Milliseconds of the interval that were left when the game paused.
extern std::int32_t pausedRemainder;

// The Pause command: pauses a running game, or resumes a paused one.
void PauseExecute(GameWindow &window);
// A new game or a loaded one ends a pause without starting the clock, which they start.
void endPause(GameWindow &window);
