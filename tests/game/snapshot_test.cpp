// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakewindow.h"
#include "samplegame.h"
#include "snapshot.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// Loads sample games into the global game state through a FakeWindow whose log keeps the calls in
// order. Resetting first keeps one test's board and level out of the next.
class LoadedGame : public testing::Test
{
protected:
    void SetUp() override { resetGameState(); }
    FakeWindow w;
};

TEST_F(LoadedGame, BecomesTheRunningGameAndStartsTheClockLast)
{
    // Set beforehand so the checks below show that loading leaves both alone.
    wantNewPiece = true;
    board[3][3].heading = hdNorth;
    startLoadedGame(w, sampleGame());
    EXPECT_EQ(w.log, (Log{"interval 900", "repaint", "enable FileSaveAs1", "enable OpeningWater",
                          "enable Pause", "start"}));
    EXPECT_EQ(currentGame(), sampleGame());
    EXPECT_TRUE(wantNewPiece);
    EXPECT_EQ(board[3][3].heading, hdNorth);
    EXPECT_EQ(w.labMin, "00"); // the labels wait for the first tick
}

TEST_F(LoadedGame, TicksAtTheSpeedOfItsLevel)
{
    SavedGame g = sampleGame();
    // The first two pairs fit 1000 - 100 * level; level 10 would give 0 and level 11 -100, but 1
    // is expected.
    for (auto [lvl, interval] : {std::pair{1, 900}, {9, 100}, {10, 1}, {11, 1}}) {
        g.level = lvl;
        startLoadedGame(w, g);
        EXPECT_EQ(w.interval, interval) << lvl;
    }
}

} // namespace
