// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock.h"
#include "fakewindow.h"
#include "rounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using Log = std::vector<std::string>;

// Each test begins with the start values and a fixed seed. Until startGame() is called no game
// runs: the release command is disabled and no piece is wanted.
class Tick : public testing::Test
{
protected:
    void SetUp() override
    {
        resetGameState();
        std::srand(3);
    }
    void startGame()
    {
        Start_gameExecute(w);
        w.log.clear();
    }
    FakeWindow w;
};

TEST(ClockText, PadsValuesBelowTenToTwoDigits)
{
    const std::pair<int, const char *> cases[] = {{0, "00"}, {5, "05"}, {9, "09"}, {10, "10"},
                                                  {59, "59"}, {123, "123"}};
    for (auto [value, text] : cases)
        EXPECT_EQ(clockText(value), text);
}

TEST_F(Tick, CountsDownOneSecondAndShowsTheClock)
{
    // 2:00 and 1:00 borrow a minute, so the seconds go from 0 to 59. 0:01 ends at 00:00 with no
    // release yet. With no piece wanted and no redraw due, the two captions are the whole log.
    struct Case {
        int minutes, seconds;
        const char *labMin, *labSec;
    } const cases[] = {{2, 0, "01", "59"}, {1, 0, "00", "59"}, {1, 11, "01", "10"},
                       {0, 5, "00", "04"}, {0, 1, "00", "00"}};
    for (const Case &c : cases) {
        minutes = c.minutes;
        seconds = c.seconds;
        w.log.clear();
        TimeTimer(w);
        EXPECT_EQ(w.log, (Log{std::string("lab_min ") + c.labMin, std::string("lab_sec ") + c.labSec}))
            << c.minutes << ":" << c.seconds;
    }
}

TEST_F(Tick, ALevelLasts121TicksFromTwoMinutes)
{
    startGame();
    std::vector<std::pair<std::string, std::string>> shown;
    // Tick n shows 120 - n seconds: tick 60 shows 01:00 and tick 120 shows 00:00. The timer must
    // still run there, since the time-out comes with the tick that finds the clock at zero.
    for (int tick = 1; tick <= 120; ++tick) {
        TimeTimer(w);
        shown.emplace_back(w.labMin, w.labSec);
        ASSERT_TRUE(w.timerRunning) << tick;
    }
    EXPECT_EQ(shown[0], std::make_pair(std::string("01"), std::string("59")));
    EXPECT_EQ(shown[59], std::make_pair(std::string("01"), std::string("00")));
    EXPECT_EQ(shown[60], std::make_pair(std::string("00"), std::string("59")));
    EXPECT_EQ(shown[119], std::make_pair(std::string("00"), std::string("00")));

    w.log.clear();
    TimeTimer(w); // the 121st releases the water inside the tick; the empty field loses

    // The tick stops the clock before it executes the command, and the release stops it again,
    // hence the two stops.
    const Log expected{"stop", "execute OpeningWater", "stop"};
    EXPECT_EQ(Log(w.log.begin(), w.log.begin() + 3), expected);
    const auto message = std::find(w.log.begin(), w.log.end(), std::string("message ") + kLoseMessage);
    ASSERT_NE(message, w.log.end());
    EXPECT_EQ(Log(w.log.end() - 2, w.log.end()), (Log{"lab_min 00", "lab_sec 00"}));
    EXPECT_FALSE(w.timerRunning);
    EXPECT_EQ(level, 0);
}

TEST_F(Tick, ATimeOutThatWinsLeavesTheClockOfTheNewLevel)
{
    startGame();
    setField({"..........", "S--------D", "..........", "..........",
              "..........", "..........", "..........", ".........."});
    minutes = 0;
    seconds = 0;
    TimeTimer(w);
    EXPECT_EQ(level, 2);
    EXPECT_TRUE(w.timerRunning);
    // The tick writes the captions after the release returns, so they show the 2:00 of the new
    // level and not the 0:00 the tick found.
    EXPECT_EQ(Log(w.log.end() - 2, w.log.end()), (Log{"lab_min 02", "lab_sec 00"}));
}

// No game was started, so the command is disabled: the fake logs the request but runs no handler,
// and no second stop, message or repaint follows.
TEST_F(Tick, ATimeOutWithTheReleaseDisabledRunsNoRelease)
{
    minutes = 0;
    seconds = 0;
    TimeTimer(w);
    EXPECT_EQ(w.log, (Log{"stop", "execute OpeningWater", "lab_min 00", "lab_sec 00"}));
}

TEST_F(Tick, OffersANewPieceThenRedrawsThePanelInTheSameTick)
{
    startGame(); // the new field's repaint asked for a panel redraw
    TimeTimer(w);
    EXPECT_EQ(w.log, (Log{"showNewPiece", "redrawPanel", "lab_min 01", "lab_sec 59"}));
    EXPECT_FALSE(wantNewPiece);
    EXPECT_FALSE(panelNeedsRedraw);
    EXPECT_GE(nextPiece.kind, 0);
    EXPECT_LE(nextPiece.kind, 5);

    w.log.clear();
    TimeTimer(w);
    EXPECT_EQ(w.log, (Log{"lab_min 01", "lab_sec 58"}));
}

TEST_F(Tick, OffersOnlyTheSixConduitPieces)
{
    std::vector<int> seen(6);
    for (int i = 0; i < 600; ++i) {
        wantNewPiece = true;
        // Keeps the clock away from zero, as 600 ticks would otherwise run into the time-out at
        // the 121st.
        minutes = 2;
        TimeTimer(w);
        ASSERT_GE(nextPiece.kind, 0);
        ASSERT_LE(nextPiece.kind, 5);
        ++seen[nextPiece.kind];
    }
    for (int n : seen)
        EXPECT_GT(n, 50);
}

// After a repaint the tick draws the panel again, whichever piece is offered; with none
// offered the redraw waits.
TEST_F(Tick, RedrawsThePanelForEveryOfferedPieceAndWaitsWhileNoneIs)
{
    // wantNewPiece stays false here, so the tick leaves the kind set by hand in place.
    for (std::int32_t kind = pkEmpty; kind < kConduitKinds; ++kind) {
        panelNeedsRedraw = true;
        nextPiece.kind = kind;
        w.log.clear();
        TimeTimer(w);
        const bool offered = kind != pkEmpty;
        EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "redrawPanel"), offered ? 1 : 0) << kind;
        EXPECT_EQ(panelNeedsRedraw, !offered) << kind;
    }
}

TEST_F(Tick, ADroppedPieceStaysOfferedUntilTheNextTick)
{
    nextPiece.kind = pkCornerNE;
    TimeTimer(w);
    EXPECT_EQ(nextPiece.kind, pkCornerNE);
    wantNewPiece = true; // a drop asks for a new one
    TimeTimer(w);
    // The log was not cleared between the ticks, so a count of one also shows that the first tick
    // offered nothing.
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "showNewPiece"), 1);
}

} // namespace
