// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamewindow.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Records every effect the rules have on the window, in order, as short strings:
// "stop", "start", "interval 800", "enable FileSaveAs1", "disable OpeningWater",
// "execute Lose", "repaint", "message <text>", "fill <row> <column>", "showNewPiece",
// "redrawPanel", "lab_min 01", "lab_sec 59", "start after 250", "paused", "going on",
// "pause ended".
// Executing an enabled command runs the rules' handler, as the toolkit does; a disabled one
// runs nothing.
// Its timer runs on a clock of its own that only advance() moves, ticking as a repeating
// timer does: every interval from its start, or after the delay of startClockAfter first.
// Starting a clock that runs leaves it as it is, as GameWindow says.
class FakeWindow : public GameWindow
{
public:
    FakeWindow();

    void stopClock() override;
    void startClock() override;
    void setClockInterval(int milliseconds) override;
    int clockRemaining() override;
    void startClockAfter(int milliseconds) override;
    void showPaused(PauseChange change) override;
    void setCommandEnabled(Command command, bool enabled) override;
    void executeCommand(Command command) override;
    void Repaint() override;
    void showMessage(const std::string &text) override;
    void fillCell(const Cell &cell, int x, int y) override;
    void ShowNewPiece() override;
    void RedrawPanel() override;
    void setMinutesCaption(const std::string &text) override;
    void setSecondsCaption(const std::string &text) override;

    // Moves the clock on, running every tick that falls due before the given time has passed;
    // a tick due at its very end is left due. Returns the number of ticks.
    int advance(int milliseconds);

    std::vector<std::string> log;
    std::map<Command, bool> enabled;
    bool timerRunning = false;
    int interval = 1000;
    long long now = 0;
    long long nextTick = 0;
    bool shownPaused = false;
    std::string labMin = "00";
    std::string labSec = "00";
    int fills = 0;
    // Called when a message is shown, to look at the state the player sees behind it.
    std::function<void()> onMessage;
    std::function<void()> onRepaint;
    // A guard against a runaway trace in property tests.
    int fillLimit = 1000;
};

const char *commandName(Command command);

// Sets the board's kinds from rows of ten characters:
// . empty  - horizontal  | vertical  J west-north  7 west-south  L north-east  F east-south
// S tap  D tank  ? an unknown kind (99)
void setField(const std::vector<std::string> &rows);

// How many squares hold the kind: in one column, or on the whole board.
int countKind(std::int32_t kind, int column = -1);
// The tap and the tank in one row and the rest of their columns empty, as a new game places
// them.
void tapAndTankInRow(int row);
// A winning field: the tap and the tank in the row, and straights all the way between them.
void layWinningRow(int row);
