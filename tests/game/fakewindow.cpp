// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakewindow.h"

#include "clock.h"
#include "pause.h"
#include "rounds.h"
#include "watertrace.h"

#include <stdexcept>

const char *commandName(Command command)
{
    // These names end up in the log's execute, enable and disable lines, which tests can compare
    // word for word.
    switch (command) {
    case Command::Lose: return "Lose";
    case Command::OpeningWater: return "OpeningWater";
    case Command::NextLevel: return "NextLevel";
    case Command::FileSaveAs1: return "FileSaveAs1";
    case Command::Pause: return "Pause";
    }
    return "?";
}

FakeWindow::FakeWindow()
{
    // Set in the map directly rather than through setCommandEnabled, so a new window's log starts
    // empty.
    for (Command c : {Command::Lose, Command::NextLevel})
        enabled[c] = true;
    enabled[Command::OpeningWater] = false;
    enabled[Command::FileSaveAs1] = false;
    enabled[Command::Pause] = false;
}

void FakeWindow::stopClock()
{
    // nextTick keeps its old value but no longer counts: clockRemaining gives a whole interval
    // from here on, so a remainder has to be read before the stop.
    timerRunning = false;
    log.push_back("stop");
}

void FakeWindow::startClock()
{
    // A running clock keeps its nextTick, so the part of the interval already played is not lost;
    // the call is logged either way.
    if (!timerRunning) {
        timerRunning = true;
        nextTick = now + interval;
    }
    log.push_back("start");
}

int FakeWindow::clockRemaining()
{
    // Started at 0 with an interval of 1000, a clock asked at 333 answers 667.
    return timerRunning ? int(nextTick - now) : interval;
}

void FakeWindow::startClockAfter(int milliseconds)
{
    // Unlike startClock, this moves the next tick even when the clock is running. The delay serves
    // once: advance then adds whole intervals.
    timerRunning = true;
    nextTick = now + milliseconds;
    log.push_back("start after " + std::to_string(milliseconds));
}

void FakeWindow::showPaused(PauseChange change)
{
    shownPaused = change == PauseChange::Paused;
    log.push_back(change == PauseChange::Paused ? "paused" : change == PauseChange::Resumed ? "going on" : "pause ended");
}

int FakeWindow::advance(int milliseconds)
{
    const long long end = now + milliseconds;
    int ticks = 0;
    // With a tick due at 1000, advancing from 0 by 1000 runs nothing and leaves clockRemaining at
    // 0; the next advance(1) runs it. The condition is read afresh after each tick, so a handler
    // that stops the clock ends the loop.
    while (timerRunning && nextTick < end) {
        // Time and the following tick are set before the handler runs, so the handler sees the
        // moment of its own tick, and whatever it does to the clock stands.
        now = nextTick;
        nextTick += interval;
        ++ticks;
        TimeTimer(*this);
    }
    now = end;
    return ticks;
}

void FakeWindow::setClockInterval(int milliseconds)
{
    // The tick already due stays where it is; the new length counts from the one after it, or from
    // the next start.
    interval = milliseconds;
    log.push_back("interval " + std::to_string(milliseconds));
}

void FakeWindow::setCommandEnabled(Command command, bool on)
{
    enabled[command] = on;
    log.push_back(std::string(on ? "enable " : "disable ") + commandName(command));
}

void FakeWindow::executeCommand(Command command)
{
    // Logged before the check, so an execute line shows that the command was asked for, not that
    // its handler ran.
    log.push_back(std::string("execute ") + commandName(command));
    if (!enabled[command])
        return;
    switch (command) {
    case Command::Lose: LoseExecute(*this); break;
    case Command::OpeningWater: OpeningWaterExecute(*this); break;
    case Command::NextLevel: NextLevelExecute(*this); break;
    case Command::Pause: PauseExecute(*this); break;
    // FileSaveAs1 has no handler here: enabled or not, it leaves just its log line.
    default: break;
    }
}

void FakeWindow::Repaint()
{
    log.push_back("repaint");
    panelNeedsRedraw = true; // as the window's paint handler does
    if (onRepaint)
        onRepaint();
}

void FakeWindow::showMessage(const std::string &text)
{
    log.push_back("message " + text);
    if (onMessage)
        onMessage();
}

void FakeWindow::fillCell(const Cell &, int x, int y)
{
    // fills adds up over the window's whole life, not per trace; with the limit at 1000, the
    // 1001st fill throws.
    if (++fills > fillLimit)
        throw std::runtime_error("runaway trace");
    // Turns the pixel position back into a square, row first: an x of kFieldLeft + 3 * kSquare
    // gives column 3.
    log.push_back("fill " + std::to_string((y - kFieldTop) / kSquare) + " "
                  + std::to_string((x - kFieldLeft) / kSquare));
}

void FakeWindow::ShowNewPiece()
{
    log.push_back("showNewPiece");
}

void FakeWindow::RedrawPanel()
{
    log.push_back("redrawPanel");
    panelNeedsRedraw = false; // as the window's panel redraw does
}

void FakeWindow::setMinutesCaption(const std::string &text)
{
    labMin = text;
    log.push_back("lab_min " + text);
}

void FakeWindow::setSecondsCaption(const std::string &text)
{
    labSec = text;
    log.push_back("lab_sec " + text);
}

void setField(const std::vector<std::string> &rows)
{
    if (rows.size() != std::size_t(kRows))
        throw std::invalid_argument("a field has 8 rows");
    for (int r = 0; r < kRows; ++r) {
        // Rows are checked as they are reached, so a bad one throws with the rows above it already
        // on the board.
        if (rows[r].size() != std::size_t(kColumns))
            throw std::invalid_argument("a row has 10 squares: " + rows[r]);
        for (int c = 0; c < kColumns; ++c) {
            std::int32_t kind;
            switch (rows[r][c]) {
            case '.': kind = pkEmpty; break;
            case '-': kind = pkHorizontal; break;
            case '|': kind = pkVertical; break;
            case 'J': kind = pkCornerWN; break;
            case '7': kind = pkCornerWS; break;
            case 'L': kind = pkCornerNE; break;
            case 'F': kind = pkCornerES; break;
            case 'S': kind = pkSource; break;
            case 'D': kind = pkDrain; break;
            case '?': kind = 99; break;
            default: throw std::invalid_argument("unknown square: " + rows[r]);
            }
            // Sets the kind alone; anything else the square holds stays from before.
            board[r][c].kind = kind;
        }
    }
}

int countKind(std::int32_t kind, int column)
{
    int n = 0;
    for (const auto &row : board)
        for (int c = 0; c < kColumns; ++c)
            n += (column < 0 || c == column) && row[c].kind == kind;
    return n;
}

void tapAndTankInRow(int row)
{
    // Clearing both end columns first leaves one tap and one tank however often this is called;
    // the columns between are not touched.
    for (int r = 0; r < kRows; ++r)
        board[r][0].kind = board[r][kColumns - 1].kind = pkEmpty;
    board[row][0].kind = pkSource;
    board[row][kColumns - 1].kind = pkDrain;
}

void layWinningRow(int row)
{
    tapAndTankInRow(row);
    for (int c = 1; c < kColumns - 1; ++c)
        board[row][c].kind = pkHorizontal;
}
