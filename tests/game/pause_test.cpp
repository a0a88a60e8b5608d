// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakewindow.h"
#include "pause.h"
#include "rounds.h"
#include "samplegame.h"
#include "snapshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <tuple>

namespace {

using Log = std::vector<std::string>;

class Pause : public testing::Test
{
protected:
    void SetUp() override
    {
        resetGameState();
        std::srand(7);
        w.executeCommand(Command::Pause); // before any game: nothing happens
        Start_gameExecute(w);
        w.log.clear();
    }
    void toggle() { w.executeCommand(Command::Pause); }
    FakeWindow w;
};

TEST_F(Pause, OnlyAGameWhoseWaterIsNotRunningCanBePaused)
{
    FakeWindow fresh;
    resetGameState();
    EXPECT_FALSE(fresh.enabled[Command::Pause]);
    PauseExecute(fresh); // no game: not even the handler pauses
    EXPECT_FALSE(paused);
    EXPECT_TRUE(fresh.log.empty());

    Start_gameExecute(fresh);
    EXPECT_TRUE(fresh.enabled[Command::Pause]);
    layWinningRow(3);
    std::vector<bool> duringRelease;
    fresh.onMessage = [&] { duringRelease.push_back(fresh.enabled[Command::Pause]); };
    fresh.executeCommand(Command::OpeningWater); // won: the next level may be paused again
    EXPECT_TRUE(fresh.enabled[Command::Pause]);
    fresh.executeCommand(Command::OpeningWater); // lost: no game left to pause
    EXPECT_FALSE(fresh.enabled[Command::Pause]);
    EXPECT_EQ(duringRelease, (std::vector<bool>{false, false}));

    startLoadedGame(fresh, sampleGame());
    EXPECT_TRUE(fresh.enabled[Command::Pause]);
}

TEST_F(Pause, StopsTheClockAndTheReleaseThenResumingGivesThemBack)
{
    w.advance(1300); // a tick at 1000, 700 ms left of the next interval
    w.log.clear();

    toggle();
    EXPECT_EQ(w.log, (Log{"execute Pause", "stop", "disable OpeningWater", "paused"}));
    EXPECT_TRUE(paused);
    EXPECT_EQ(pausedRemainder, 700);
    EXPECT_EQ(w.advance(60'000), 0); // a minute paused counts nothing
    EXPECT_EQ(w.labSec, "59");

    w.log.clear();
    w.executeCommand(Command::OpeningWater);
    EXPECT_EQ(w.log, (Log{"execute OpeningWater"}));

    toggle();
    EXPECT_EQ(w.log, (Log{"execute OpeningWater", "execute Pause", "enable OpeningWater", "going on",
                          "start after 700"}));
    EXPECT_FALSE(paused);
    EXPECT_EQ(w.advance(699), 0);
    EXPECT_EQ(w.advance(2), 1); // the tick owed since the pause, at 700
    EXPECT_EQ(w.labSec, "58");
    EXPECT_EQ(w.clockRemaining(), 999); // then every interval from it
}

// Whatever a running game held, a pause and a resume give it back as it stood.
TEST_F(Pause, ResumingLeavesThePieceTheFlagsAndTheTimeAsTheyStood)
{
    struct Case {
        int minutes, seconds, kind;
        bool want, redraw;
    } const cases[] = {{1, 37, pkCornerWN, false, false}, {0, 1, pkVertical, true, false},
                       {2, 0, pkEmpty, true, true},       {0, 59, pkCornerES, false, true}};
    for (const Case &c : cases) {
        minutes = c.minutes;
        seconds = c.seconds;
        nextPiece.kind = c.kind;
        wantNewPiece = c.want;
        panelNeedsRedraw = c.redraw;
        const SavedGame before = currentGame();

        toggle();
        w.advance(5000);
        toggle();

        EXPECT_EQ(currentGame(), before) << c.minutes << ":" << c.seconds;
        EXPECT_EQ(wantNewPiece, c.want);
        EXPECT_EQ(panelNeedsRedraw, c.redraw);
    }
}

// The played parts of the intervals add up across the pauses: pausing again and again
// during some seconds of play leaves the clock where the same play without a pause leaves
// it, and a tick due as the game pauses comes once, after the resume.
TEST_F(Pause, ThePlayedPartsOfAnIntervalAddUpAcrossAHundredPauses)
{
    struct Case {
        const char *name;
        int level;
        std::vector<int> played; // the play between two pauses, in turn
        int pausedFor;
    };
    std::mt19937 random(11);
    std::vector<int> uneven;
    for (int i = 0; i < 100; ++i)
        uneven.push_back(int(random() % 400));
    const Case cases[] = {
        {"a tenth of a second each", 1, std::vector<int>(100, 100), 3000},
        {"a whole interval each, so a tick is due at every pause", 1, std::vector<int>(100, 1000), 1},
        {"uneven stretches", 1, uneven, 777},
        {"at a quicker level", 7, std::vector<int>(100, 150), 5000},
        {"one millisecond each", 1, std::vector<int>(100, 1), 10'000},
        {"no play at all between resumes", 1, std::vector<int>(100, 0), 500},
    };
    for (const Case &c : cases) {
        int total = 0;
        for (int ms : c.played)
            total += ms;
        auto startAt = [&](FakeWindow &window) {
            resetGameState();
            std::srand(5);
            Start_gameExecute(window);
            level = c.level;
            window.setClockInterval(levelInterval(level));
            window.stopClock();
            window.startClock();
            window.advance(333); // the pauses start inside an interval
        };

        FakeWindow steady;
        startAt(steady);
        const int steadyTicks = steady.advance(total);
        const auto steadyTime = std::tuple(minutes, seconds, nextPiece.kind);

        FakeWindow interrupted;
        startAt(interrupted);
        int ticks = 0;
        for (int ms : c.played) {
            ticks += interrupted.advance(ms);
            interrupted.executeCommand(Command::Pause);
            ASSERT_TRUE(paused);
            ASSERT_EQ(interrupted.advance(c.pausedFor), 0) << c.name;
            interrupted.executeCommand(Command::Pause);
        }
        EXPECT_EQ(ticks, steadyTicks) << c.name;
        EXPECT_EQ(std::tuple(minutes, seconds, nextPiece.kind), steadyTime) << c.name;
        // The next tick comes when it would have come without the pauses.
        EXPECT_EQ(interrupted.clockRemaining(), steady.clockRemaining()) << c.name;
    }
}

TEST_F(Pause, PausedWhileTheClockStandsItsWholeIntervalIsLeft)
{
    w.stopClock(); // as while a file dialog is open
    toggle();
    EXPECT_EQ(pausedRemainder, 1000);
    toggle();
    EXPECT_EQ(w.log.back(), "start after 1000");
}

// A new game and a loaded one end the pause before they paint, and start the clock afresh.
TEST_F(Pause, ANewGameOrALoadEndsIt)
{
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"new game", [&] { Start_gameExecute(w); }},
        {"load", [&] { startLoadedGame(w, sampleGame()); }},
    };
    for (const auto &[name, run] : commands) {
        w.advance(400);
        toggle();
        ASSERT_TRUE(paused);
        w.log.clear();
        bool pausedAtRepaint = true;
        w.onRepaint = [&] { pausedAtRepaint = paused; };

        run();

        w.onRepaint = nullptr;
        EXPECT_FALSE(paused) << name;
        EXPECT_FALSE(w.shownPaused) << name;
        EXPECT_FALSE(pausedAtRepaint) << name;
        EXPECT_EQ(w.log.front(), "pause ended") << name;
        EXPECT_EQ(w.log.back(), "start") << name;
        EXPECT_EQ(w.clockRemaining(), w.interval) << name;
        EXPECT_TRUE(w.enabled[Command::OpeningWater]) << name;
        EXPECT_TRUE(w.enabled[Command::Pause]) << name;
    }
}

} // namespace
