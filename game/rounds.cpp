// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rounds.h"

#include "pause.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

int levelInterval(std::int32_t level)
{
    // Computed in 64 bits because a loaded level can be any 32-bit value and 100 times it could
    // overflow. Level 3 gives 700 ms; from level 10 on the clamp holds it at 1.
    const std::int64_t interval = 1000 - 100 * std::int64_t(level);
    return int(std::clamp<std::int64_t>(interval, 1, std::numeric_limits<int>::max()));
}

void clearField()
{
    for (auto &row : board)
        for (auto &cell : row)
            cell.kind = pkEmpty;
}

// Expects a cleared field: a tap left from before would stay, and the water starts at the topmost
// non-empty square of column 0.
void placeTapAndTank()
{
    board[std::rand() % kRows][0].kind = pkSource;
    board[std::rand() % kRows][kColumns - 1].kind = pkDrain;
}

void Start_gameExecute(GameWindow &window)
{
    endPause(window);
    window.setCommandEnabled(Command::FileSaveAs1, true);
    window.setCommandEnabled(Command::OpeningWater, true);
    window.setCommandEnabled(Command::Pause, true);
    clearField();
    placeTapAndTank();
    window.Repaint();
    level = 1;
    wantNewPiece = true;
    seconds = 0;
    minutes = kLevelMinutes;
    window.startClock();
}

void NextLevelExecute(GameWindow &window)
{
    window.showMessage(kWinMessage);
    // Saturate: no level can ever overflow, whatever a saved game held.
    if (level < std::numeric_limits<std::int32_t>::max())
        ++level;
    seconds = 0;
    minutes = kLevelMinutes;
    // Comes after the increment, so that reaching level 2 sets 800 ms.
    window.setClockInterval(levelInterval(level));
    clearField();
    placeTapAndTank();
    nextPiece.kind = pkEmpty;
    window.Repaint();
    wantNewPiece = true;
    window.setCommandEnabled(Command::Pause, true);
    window.startClock();
}

// Does not stop the clock itself: OpeningWaterExecute has done so before it runs this command.
void LoseExecute(GameWindow &window)
{
    window.showMessage(kLoseMessage);
    clearField();
    // Level 0 marks that no game is running, so PauseExecute cannot begin a pause.
    level = 0;
    seconds = 0;
    minutes = 0;
    window.setCommandEnabled(Command::FileSaveAs1, false);
    window.setCommandEnabled(Command::OpeningWater, false);
    window.setCommandEnabled(Command::Pause, false);
    nextPiece.kind = pkEmpty;
    window.Repaint();
}
