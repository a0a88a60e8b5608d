// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamestate.h"

#include <string>

// The commands of the main window that the rules enable, disable or execute.
enum class Command {
    Lose,
    OpeningWater,
    NextLevel,
    FileSaveAs1,
    Pause,
};

// How a pause changes: the game pauses, resumes, or a new or loaded game ends it.
enum class PauseChange {
    Paused,
    Resumed,
    Ended,
};

// What the rules need of the main window. The window implements it; tests fake it.
class GameWindow
{
public:
    virtual ~GameWindow() = default;

    // The clock runs while it ticks at its interval or waits out a remainder of one
    // (startClockAfter) before its next tick.
    // Stops it; a remainder it waited out is forgotten.
    virtual void stopClock() = 0;
    // Starts it ticking at its interval, its first tick one interval from now. A clock that
    // runs already goes on as it is: a pending remainder is waited out, then the interval.
    virtual void startClock() = 0;
    virtual void setClockInterval(int milliseconds) = 0;
    // Milliseconds until the clock's next tick; its whole interval while it stands still.
    virtual int clockRemaining() = 0;
    // Starts the clock with its first tick after the given time and the others at its
    // interval.
    virtual void startClockAfter(int milliseconds) = 0;
    // Shows the game paused or going on again: the covered field, the command's check mark,
    // and what assistive technologies are told.
    virtual void showPaused(PauseChange change) = 0;

    virtual void setCommandEnabled(Command command, bool enabled) = 0;
    // Runs the command's handler only while the command is enabled.
    virtual void executeCommand(Command command) = 0;

    // Repaints the whole window before returning.
    virtual void Repaint() = 0;
    // Shows a modal message (UTF-8) and returns when the player has closed it.
    virtual void showMessage(const std::string &text) = 0;

    // Animates the water in one square; returns when the square is full.
    virtual void fillCell(const Cell &cell, int x, int y) = 0;
    virtual void ShowNewPiece() = 0;
    virtual void RedrawPanel() = 0;

    virtual void setMinutesCaption(const std::string &text) = 0;
    virtual void setSecondsCaption(const std::string &text) = 0;
};
