// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "snapshot.h"

#include "pause.h"
#include "rounds.h"

SavedGame currentGame()
{
    // Reads the globals and changes nothing, so a running clock goes on.
    SavedGame g;
    g.minutes = minutes;
    g.seconds = seconds;
    g.level = level;
    g.nextKind = nextPiece.kind;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            g.kinds[r][c] = board[r][c].kind;
    return g;
}

// Copies the values as they come: levelInterval clamps whatever interval the level yields, and the
// water trace stops at a kind it does not know.
void startLoadedGame(GameWindow &window, const SavedGame &game)
{
    // Without this, paused would survive the load and the next Pause command would resume instead
    // of pausing.
    endPause(window);
    minutes = game.minutes;
    seconds = game.seconds;
    level = game.level;
    nextPiece.kind = game.nextKind;
    window.setClockInterval(levelInterval(level));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            board[r][c].kind = game.kinds[r][c];
    window.Repaint();
    window.setCommandEnabled(Command::FileSaveAs1, true);
    window.setCommandEnabled(Command::OpeningWater, true);
    window.setCommandEnabled(Command::Pause, true);
    window.startClock();
}
