// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pause.h"

#include <algorithm>

namespace {

void pauseGame(GameWindow &window)
{
    // Taken before the clock stops: a tick due at this moment is owed, with 0 left.
    pausedRemainder = std::max(0, window.clockRemaining());
    window.stopClock();
    paused = true;
    window.setCommandEnabled(Command::OpeningWater, false);
    window.showPaused(PauseChange::Paused);
}

void resumeGame(GameWindow &window)
{
    paused = false;
    window.setCommandEnabled(Command::OpeningWater, true);
    window.showPaused(PauseChange::Resumed);
    window.startClockAfter(pausedRemainder);
}

} // namespace

void PauseExecute(GameWindow &window)
{
    if (paused)
        resumeGame(window);
    else if (level != 0)
        pauseGame(window);
}

void endPause(GameWindow &window)
{
    if (!paused)
        return;
    paused = false;
    window.showPaused(PauseChange::Ended);
}
