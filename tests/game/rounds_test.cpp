// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakewindow.h"
#include "rounds.h"
#include "watertrace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace {

using Log = std::vector<std::string>;

const std::string kWin = std::string("message ") + kWinMessage;
const std::string kLose = std::string("message ") + kLoseMessage;

// Leaves out the first and last columns, where the tap and the tank stand.
bool playerSquaresEmpty()
{
    for (const auto &row : board)
        for (int c = 1; c < kColumns - 1; ++c)
            if (row[c].kind != pkEmpty)
                return false;
    return true;
}

class Rounds : public testing::Test
{
protected:
    void SetUp() override
    {
        resetGameState();
        std::srand(7);
    }
    FakeWindow w;
};

TEST(LevelInterval, ShortensByATenthPerLevelDownToOneMillisecond)
{
    // The interval is 1000 less 100 a level, kept between 1 and the largest int: level 9 gives
    // 100, while level 10 would give 0 and gets 1. At the smallest level the plain result is far
    // past an int, so it has to be bounded before it is narrowed to one.
    const std::pair<std::int32_t, int> cases[] = {
        {-1, 1100}, {0, 1000}, {1, 900}, {2, 800}, {9, 100}, {10, 1}, {11, 1},
        {std::numeric_limits<std::int32_t>::max(), 1},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<int>::max()}};
    for (auto [level, interval] : cases)
        EXPECT_EQ(levelInterval(level), interval) << "level " << level;
}

TEST_F(Rounds, NewGameEnablesTheCommandsRepaintsTheNewFieldThenStartsTheClock)
{
    // Leftovers of an earlier game: the square must be empty by the repaint, while the offered
    // piece stays.
    board[3][4].kind = pkCornerES;
    nextPiece.kind = pkVertical;
    int levelAtRepaint = -1;
    w.onRepaint = [&] {
        levelAtRepaint = level;
        EXPECT_EQ(countKind(pkSource, 0), 1);
        EXPECT_EQ(countKind(pkDrain, kColumns - 1), 1);
        EXPECT_TRUE(playerSquaresEmpty());
    };

    Start_gameExecute(w);

    // The log has no interval entry: a new game starts the clock with the interval it finds. The
    // start comes last, after the field is painted.
    EXPECT_EQ(w.log, (Log{"enable FileSaveAs1", "enable OpeningWater", "enable Pause",
                          "repaint", "start"}));
    EXPECT_EQ(levelAtRepaint, 0); // the level is set after the repaint
    EXPECT_EQ(level, 1);
    EXPECT_TRUE(wantNewPiece);
    EXPECT_EQ(minutes, 2);
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(nextPiece.kind, pkVertical); // kept until the first tick
    EXPECT_EQ(w.interval, 1000);
}

// Whatever the clock showed, during a game or after a loss, a new game has two minutes.
TEST_F(Rounds, ANewGameStartsWithTwoMinutesWhateverTheClockShowed)
{
    for (auto [m, s] : {std::pair{0, 0}, {1, 37}, {0, 5}, {2, 0}}) {
        minutes = m;
        seconds = s;
        Start_gameExecute(w);
        EXPECT_EQ(minutes, 2) << m << ":" << s;
        EXPECT_EQ(seconds, 0) << m << ":" << s;
    }
}

TEST_F(Rounds, NewGamesPlaceOneTapAndOneTankInAnyRowsIndependently)
{
    int sameRow = 0;
    int taps[kRows] = {}, tanks[kRows] = {};
    for (int i = 0; i < 400; ++i) {
        Start_gameExecute(w);
        // These four counts prove one tap and one tank, so the search below finds exactly one row
        // for each.
        ASSERT_EQ(countKind(pkSource, 0), 1);
        ASSERT_EQ(countKind(pkEmpty, 0), kRows - 1);
        ASSERT_EQ(countKind(pkDrain, kColumns - 1), 1);
        ASSERT_EQ(countKind(pkEmpty, kColumns - 1), kRows - 1);
        int tap = 0, tank = 0;
        for (int r = 0; r < kRows; ++r) {
            tap = board[r][0].kind == pkSource ? r : tap;
            tank = board[r][kColumns - 1].kind == pkDrain ? r : tank;
        }
        // Independent rows coincide in about 400 / 8 = 50 games; a tank that followed the tap
        // would coincide in all 400.
        sameRow += tap == tank;
        ++taps[tap];
        ++tanks[tank];
    }
    EXPECT_GT(sameRow, 20);  // about one game in eight
    EXPECT_LT(sameRow, 100);
    for (int r = 0; r < kRows; ++r) { // about 50 each
        EXPECT_GT(taps[r], 20) << "row " << r;
        EXPECT_GT(tanks[r], 20) << "row " << r;
    }
}

TEST_F(Rounds, NewGameLeavesHeadingsAlone)
{
    // A new game rewrites the kinds alone, so a heading set before it survives.
    board[2][5].heading = hdNorth;
    Start_gameExecute(w);
    EXPECT_EQ(board[2][5].heading, hdNorth);
}

TEST_F(Rounds, WonReleaseShowsTheMessageOverTheOldFieldThenSetsUpTheNextLevel)
{
    Start_gameExecute(w);
    // Replaces the drawn tap and tank too, so the release wins whichever rows were drawn.
    setField({"..........", "..........", "..........", "..........",
              "S--------D", "..........", "..........", ".........."});
    nextPiece.kind = pkCornerWN;
    wantNewPiece = false; // offered by a tick, not laid since
    w.log.clear();
    // The message comes before the next level changes anything, so the finished field, the offered
    // piece and the old level are still in place.
    w.onMessage = [&] {
        EXPECT_EQ(level, 1);
        EXPECT_EQ(board[4][5].kind, pkHorizontal);
        EXPECT_EQ(nextPiece.kind, pkCornerWN);
        EXPECT_FALSE(w.timerRunning);
    };

    w.executeCommand(Command::OpeningWater);

    // The end of the log is compared because the entries of the water's run stand before it. 800
    // is the interval of level 2, 1000 - 2 * 100, and it is set before the clock starts.
    EXPECT_EQ(Log(w.log.end() - 6, w.log.end()),
              (Log{"execute NextLevel", kWin, "interval 800", "repaint", "enable Pause", "start"}));
    EXPECT_EQ(w.log[0], "execute OpeningWater");
    EXPECT_EQ(w.log[1], "stop");
    EXPECT_EQ(w.log[2], "disable Pause");
    EXPECT_EQ(level, 2);
    EXPECT_EQ(minutes, 2);
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(nextPiece.kind, pkEmpty);
    EXPECT_TRUE(wantNewPiece); // the next tick offers the new level's first piece
    EXPECT_TRUE(playerSquaresEmpty());
    EXPECT_EQ(countKind(pkSource, 0), 1);
    EXPECT_TRUE(w.enabled[Command::OpeningWater]);
    EXPECT_TRUE(w.enabled[Command::FileSaveAs1]);
}

TEST_F(Rounds, LostReleaseShowsTheMessageThenClearsEverythingAndLeavesTheClockStopped)
{
    Start_gameExecute(w);
    nextPiece.kind = pkCornerWN;
    wantNewPiece = false;
    w.log.clear();
    w.onMessage = [&] {
        EXPECT_EQ(level, 1);
        EXPECT_EQ(countKind(pkSource, 0), 1);
        EXPECT_EQ(nextPiece.kind, pkCornerWN);
    };

    w.executeCommand(Command::OpeningWater);

    // No start follows the repaint, so the clock stays stopped. Saving, release and pause are
    // disabled before the emptied field is painted.
    EXPECT_EQ(Log(w.log.end() - 6, w.log.end()),
              (Log{"execute Lose", kLose, "disable FileSaveAs1", "disable OpeningWater",
                   "disable Pause", "repaint"}));
    EXPECT_FALSE(w.timerRunning);
    EXPECT_EQ(level, 0);
    // A loss leaves the clock at 0:00; the two minutes come back with the next new game.
    EXPECT_EQ(minutes, 0);
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(nextPiece.kind, pkEmpty);
    EXPECT_FALSE(wantNewPiece);
    EXPECT_EQ(countKind(pkEmpty, 0), kRows);
    EXPECT_EQ(countKind(pkEmpty, kColumns - 1), kRows);
    EXPECT_EQ(w.interval, 1000);
}

TEST_F(Rounds, ALostGameKeepsTheIntervalOfItsLevelForTheNextNewGame)
{
    level = 4;
    w.enabled[Command::OpeningWater] = true;
    setField({"S--------D", "..........", "..........", "..........",
              "..........", "..........", "..........", ".........."});
    OpeningWaterExecute(w); // won level 4: level 5
    EXPECT_EQ(w.interval, 500);
    OpeningWaterExecute(w); // an empty field loses
    EXPECT_EQ(level, 0);
    Start_gameExecute(w);
    EXPECT_EQ(level, 1);
    // Neither the loss nor the new game sets the interval, so level 1 runs with the 500 of level
    // 5, not the 900 that levelInterval(1) gives.
    EXPECT_EQ(w.interval, 500);
}

TEST_F(Rounds, TheLevelNeverOverflows)
{
    // The level must stay at the largest value, since adding one to it would overflow a signed
    // integer, which is undefined.
    level = std::numeric_limits<std::int32_t>::max();
    NextLevelExecute(w);
    EXPECT_EQ(level, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(w.interval, 1);
}

TEST_F(Rounds, AfterALossTheGameCommandsDoNothing)
{
    Start_gameExecute(w);
    OpeningWaterExecute(w);
    w.log.clear();
    w.executeCommand(Command::OpeningWater);
    // The loss disabled the command, so the request is logged and no handler runs: no second
    // message and no further repaint.
    EXPECT_EQ(w.log, (Log{"execute OpeningWater"}));
}

} // namespace
