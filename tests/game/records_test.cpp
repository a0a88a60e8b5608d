// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockhold.h"
#include "fakewindow.h"
#include "gamerecords.h"
#include "pause.h"
#include "rounds.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Log = std::vector<std::string>;

// Keeps the rows in the order given, without sorting, and names each after its values, so {7, 9}
// becomes "r7@9" and a moved or replaced row shows in a comparison.
RecordTable tableOf(std::vector<std::pair<std::int32_t, std::int64_t>> rows)
{
    RecordTable table;
    for (auto [level, time] : rows)
        table.rows.push_back({"r" + std::to_string(level) + "@" + std::to_string(time), level, time});
    return table;
}

std::vector<std::int32_t> levels(const RecordTable &table)
{
    std::vector<std::int32_t> out;
    for (const Record &r : table.rows)
        out.push_back(r.level);
    return out;
}

// Each case checks placeOf and addResult against each other: the place foretold must be the place
// taken, and -1 means no row is added though the game still counts in the totals.
TEST(RecordTable, AResultTakesItsPlaceByLevelThenTimeAndTiesKeepTheirOrder)
{
    // Both tables must be written in sorted order here. The first is full, so a new result pushes
    // out {2, 1} or stays out; the second has one free place, so even a lower result gets row 9.
    const RecordTable ten = tableOf({{9, 5}, {8, 5}, {7, 5}, {7, 9}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {3, 4}, {2, 1}});
    const RecordTable nine = tableOf({{3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}});
    struct Case {
        const char *what;
        RecordTable table;
        std::int32_t level;
        std::int64_t time;
        int row;
    } cases[] = {
        {"the first result", {}, 2, 10, 0},
        {"higher than all", ten, 10, 100, 0},
        {"the same level, later: below the earlier", ten, 7, 100, 4},
        {"the same level, earlier: above the later", ten, 7, 7, 3},
        {"the same level at the same time: below the one that was there", ten, 7, 9, 4},
        {"lower than the tenth", ten, 1, 0, -1},
        {"the tenth's level, later: stays out", ten, 2, 100, -1},
        {"the tenth's level, earlier: takes the tenth place", ten, 2, 0, 9},
        {"a tie with nine: the tenth place", nine, 3, 1, 9},
        {"below nine: the tenth place", nine, 2, 1, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placeOf(c.table, c.level, c.time), c.row);
        // The result goes into a copy, so that c.table still holds the state before it for the
        // comparisons below.
        RecordTable table = c.table;
        const Record result{"new", c.level, c.time};
        EXPECT_EQ(addResult(table, result, 3), c.row);
        EXPECT_EQ(table.gamesPlayed, c.table.gamesPlayed + 1);
        EXPECT_EQ(table.levelsWon, c.table.levelsWon + 3);
        EXPECT_LE(table.rows.size(), std::size_t(kRecordRows));
        if (c.row >= 0) {
            EXPECT_EQ(table.rows[std::size_t(c.row)], result);
            // The rows above stay as they were; the one that fell off is the last.
            for (int r = 0; r < c.row; ++r)
                EXPECT_EQ(table.rows[std::size_t(r)], c.table.rows[std::size_t(r)]);
            // The table grows by one until it is full: nine rows become ten, while ten stay
            // min(11, 10) = 10.
            EXPECT_EQ(table.rows.size(), std::min(c.table.rows.size() + 1, std::size_t(kRecordRows)));
        } else {
            EXPECT_EQ(table.rows, c.table.rows);
        }
    }
}

// Both totals start one below the maximum. The first result brings gamesPlayed exactly to it and
// would carry levelsWon past it by four; the second must leave both there instead of overflowing.
TEST(RecordTable, TotalsSaturate)
{
    RecordTable table;
    table.gamesPlayed = table.levelsWon = std::numeric_limits<std::int64_t>::max() - 1;
    addResult(table, {"a", 2, 1}, 5);
    addResult(table, {"a", 2, 1}, 5);
    EXPECT_EQ(table.gamesPlayed, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(table.levelsWon, std::numeric_limits<std::int64_t>::max());
}

// Twelve rows go in. After sorting, {2, 5} and {1, 1} stand eleventh and twelfth and are dropped,
// so the last row kept is {2, 3}: the cut has to come after the sort, not before.
TEST(RecordTable, RowsReadInAnyOrderAreSortedStablyAndCutToTen)
{
    RecordTable table = tableOf({{2, 5}, {4, 1}, {2, 3}, {9, 9}, {4, 1}, {1, 1}, {3, 3}, {3, 2}, {5, 5}, {6, 6}, {7, 7}, {8, 8}});
    // The two {4, 1} rows would otherwise bear the same name, and a swap of equal rows would go
    // unnoticed.
    table.rows[1].name = "first 4@1";
    table.rows[4].name = "second 4@1";
    sortRecords(table);
    EXPECT_EQ(levels(table), (std::vector<std::int32_t>{9, 8, 7, 6, 5, 4, 4, 3, 3, 2}));
    EXPECT_EQ(table.rows[5].name, "first 4@1");
    EXPECT_EQ(table.rows[6].name, "second 4@1");
    EXPECT_EQ(table.rows[7].time, 2);
    EXPECT_EQ(table.rows[9].time, 3);
}

TEST(RecordTable, NamesAreTrimmedAndCutToThirtyTwoCharacters)
{
    // A Cyrillic letter takes two bytes in UTF-8, so a limit that counted bytes would keep only 16
    // of these.
    const std::string cyrillic32 = [] {
        std::string s;
        for (int i = 0; i < 32; ++i)
            s += "Ж";
        return s;
    }();
    // In the case of 31 letters, a space and "b", the cut after 32 characters leaves the space at
    // the end, so trimming only before the cut would give 32 characters instead of 31.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"   \t ", ""},
        {"  Аня Петрова \n", "Аня Петрова"},
        {"a\tb\nc", "a b c"},
        {cyrillic32 + "Z", cyrillic32},
        {std::string(31, 'a') + " b", std::string(31, 'a')}, // cut at a space: trimmed again
        {std::string(40, 'x'), std::string(32, 'x')},
        {"Zoë 🎮", "Zoë 🎮"},
    };
    for (const auto &[typed, name] : cases)
        EXPECT_EQ(cleanName(typed), name) << typed;
}

// Every call returns a time one later than the last, so results made in turn never tie, and the
// time handed out last is always time - 1.
struct FakeClock : WallClock {
    std::int64_t time = 1'700'000'000;
    std::int64_t now() override { return time++; }
};

// The table on disk. Another game may write between one call and the next (elsewhere).
struct FakeStore : RecordStore {
    RecordTable disk;
    bool readFails = false;
    bool writeFails = false;
    int reads = 0;
    int writes = 0;
    std::function<void()> elsewhere;

    // Counts the attempt before it can fail, so that tests see a failed read too.
    std::optional<RecordTable> read() override
    {
        ++reads;
        if (readFails)
            return std::nullopt;
        return disk;
    }
    // Edits a copy and puts it on disk only if the write succeeds. With writeFails or readOnly the
    // edit still runs, but its outcome is dropped and the caller gets no table. Calls here do not
    // add to reads.
    std::optional<RecordTable> change(const std::function<void(RecordTable &)> &edit) override
    {
        // Has to run before the disk is copied: a result written by the other game after the copy
        // would be overwritten when the copy is stored.
        if (elsewhere)
            elsewhere();
        RecordTable table = disk;
        if (readFails)
            return std::nullopt;
        edit(table);
        if (writeFails || table.readOnly)
            return std::nullopt;
        ++writes;
        disk = table;
        return table;
    }
};

struct FakePrompt : RecordPrompt {
    std::string typed;
    std::string account = "Account Name";
    Log log;
    RecordTable shown;
    // Neither a row nor the -1 that stands for no place, so a table that was never shown can't be
    // taken for one shown.
    int selected = -2;

    std::string askName(const std::string &suggested) override
    {
        log.push_back("ask " + suggested);
        return typed;
    }
    void showRecords(const RecordTable &table, int row) override
    {
        log.push_back("show " + std::to_string(row));
        shown = table;
        selected = row;
    }
    std::string accountName() override { return account; }
};

class Results : public testing::Test
{
protected:
    FakeClock clock;
    FakeStore store;
    FakePrompt prompt;
    // Declared after the three fakes it works with: members are constructed in this order and
    // destroyed in reverse, so the fakes exist for as long as it does.
    GameRecords records{clock, store, prompt};

    // Leaves the game in play at level from + wins, so play(5, 2) stands on level 7 with two
    // levels won. The test itself has to call ended.
    void play(std::int32_t from, int wins)
    {
        records.started(from);
        for (int i = 0; i < wins; ++i)
            records.won();
    }
};

TEST_F(Results, EachEndCountsOnlyAGameThatWonALevelSinceItStartedOrWasLoaded)
{
    struct Case {
        const char *what;
        std::int32_t from;
        int wins;
        GameEnd how;
        std::int32_t result; // 0: no record
        bool asked;
    } cases[] = {
        {"a new game lost at once", 1, 0, GameEnd::Lost, 0, false},
        {"a loaded game lost at once", 5, 0, GameEnd::Lost, 0, false},
        {"a loaded game replaced at once", 5, 0, GameEnd::Loaded, 0, false},
        {"a game closed before any win", 1, 0, GameEnd::Closed, 0, false},
        {"a new game replaced before any win", 1, 0, GameEnd::NewGame, 0, false},
        {"lost on level 2", 1, 1, GameEnd::Lost, 2, true},
        {"a loaded game won twice and lost", 5, 2, GameEnd::Lost, 7, true},
        {"replaced by a new game on level 4", 1, 3, GameEnd::NewGame, 4, false},
        {"replaced by a loaded game on level 3", 1, 2, GameEnd::Loaded, 3, false},
        {"closed on level 2", 1, 1, GameEnd::Closed, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the rows, the counters and also lastName, so each case is offered the account's
        // name again. The clock runs on from case to case.
        store = {};
        prompt.log.clear();
        prompt.typed = "Вера";
        play(c.from, c.wins);
        records.ended(c.how);
        if (c.result == 0) {
            // Without a win the store is not even read, so such a game can't cause a message about
            // an unreadable table.
            EXPECT_EQ(store.reads + store.writes, 0);
            EXPECT_TRUE(prompt.log.empty());
            continue;
        }
        ASSERT_EQ(store.disk.rows.size(), 1u);
        EXPECT_EQ(store.disk.rows[0].level, c.result);
        // Holds only while ending a game asks the clock for nothing after the result's own time.
        EXPECT_EQ(store.disk.rows[0].time, clock.time - 1);
        EXPECT_EQ(store.disk.gamesPlayed, 1);
        EXPECT_EQ(store.disk.levelsWon, c.wins);
        EXPECT_EQ(store.writes, 1);
        if (c.asked) {
            EXPECT_EQ(prompt.log, (Log{"ask Account Name", "show 0"}));
            EXPECT_EQ(store.disk.rows[0].name, "Вера");
            EXPECT_EQ(store.disk.lastName, "Вера");
            EXPECT_EQ(prompt.shown, store.disk);
        } else {
            // Without asking, as the game never asks on closing: the account's name, and
            // no name counts as entered.
            EXPECT_TRUE(prompt.log.empty());
            EXPECT_EQ(store.disk.rows[0].name, "Account Name");
            EXPECT_EQ(store.disk.lastName, "");
        }
        // Ended, the game is out of play: a second end counts nothing.
        records.ended(GameEnd::Closed);
        EXPECT_EQ(store.writes, 1);
    }
}

// The games build on each other through lastName, so their order matters: the blank third entry
// becomes "Дима" only because the second game left that name behind.
TEST_F(Results, TheNameIsTheTypedOneTrimmedOrTheLastEnteredOrTheAccountsFirst)
{
    prompt.account = "  Ирина Петрова  ";
    const std::pair<std::string, std::string> games[] = {
        // typed, entered as
        {"", "Ирина Петрова"},
        {"  Дима ", "Дима"},
        {"   ", "Дима"},
        {"Оля", "Оля"},
    };
    std::vector<std::string> asked;
    for (const auto &[typed, name] : games) {
        prompt.typed = typed;
        prompt.log.clear();
        play(1, 1);
        records.ended(GameEnd::Lost);
        asked.push_back(prompt.log.at(0));
        EXPECT_EQ(store.disk.lastName, name);
        // Each of these games ends on level 2, later than the one before, so the newest result is
        // always the last row.
        EXPECT_EQ(store.disk.rows.back().name, name);
    }
    EXPECT_EQ(asked, (Log{"ask Ирина Петрова", "ask Ирина Петрова", "ask Дима", "ask Дима"}));
    // A game that ends without asking takes the last name entered.
    play(1, 4);
    records.ended(GameEnd::Closed);
    EXPECT_EQ(store.disk.rows.front().name, "Оля");
    EXPECT_EQ(store.disk.rows.front().level, 5);
}

TEST_F(Results, ALossOutsideTheTenAsksNothingButCounts)
{
    // The tenth row is {3, 1}, and the fake clock's times are far later than 1, so a result on
    // level 3 loses the tie and stays out.
    store.disk = tableOf({{9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5}, {9, 6}, {9, 7}, {9, 8}, {9, 9}, {3, 1}});
    store.disk.lastName = "Петя";
    play(1, 2); // level 3, later than the tenth
    records.ended(GameEnd::Lost);
    EXPECT_TRUE(prompt.log.empty());
    EXPECT_EQ(store.disk.gamesPlayed, 1);
    EXPECT_EQ(store.disk.levelsWon, 2);
    EXPECT_EQ(store.disk.rows.back(), (Record{"r3@1", 3, 1}));

    play(1, 3); // level 4 enters in the tenth place
    prompt.typed = "Маша";
    records.ended(GameEnd::Lost);
    // A level 4 result goes below the nine rows of level 9, to row 9, and pushes out the level 3
    // row.
    EXPECT_EQ(prompt.log, (Log{"ask Петя", "show 9"}));
    EXPECT_EQ(store.disk.rows.back().name, "Маша");
}

TEST_F(Results, AnotherGamesResultWrittenMeanwhileIsKept)
{
    // The other game ends while this one asks for the name: both results are kept, and the
    // row shown selected is this one's where it stands then.
    store.disk = tableOf({{2, 1}});
    play(1, 2);
    prompt.typed = "Мы";
    // Runs inside the store's change, after the name was asked, and clears itself so that it
    // happens once. This game's level 3 would have stood in row 0 above level 2; the other's level
    // 8 moves it to row 1, and the levels won add up to 7 + 2 = 9.
    store.elsewhere = [&] {
        addResult(store.disk, {"Они", 8, 5}, 7);
        store.elsewhere = nullptr;
    };
    records.ended(GameEnd::Lost);
    EXPECT_EQ(levels(store.disk), (std::vector<std::int32_t>{8, 3, 2}));
    EXPECT_EQ(store.disk.gamesPlayed, 2);
    EXPECT_EQ(store.disk.levelsWon, 9);
    EXPECT_EQ(prompt.selected, 1);
    EXPECT_EQ(prompt.shown.rows[1].name, "Мы");
}

// The single read before the prompt decides whether to ask. A write failure shows only afterwards,
// so in that case the name has been asked for and the table is not shown.
TEST_F(Results, ATableThatCannotBeChangedAsksNothing)
{
    struct Case {
        const char *what;
        bool readFails, writeFails, readOnly;
        int reads;
        Log prompted;
    } cases[] = {
        {"unreadable: already told, nothing more", true, false, false, 1, {}},
        {"a newer version's: not asked, the write refuses", false, false, true, 1, {}},
        {"the write fails: asked, no table", false, true, false, 1, {"ask Account Name"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        store = {};
        store.readFails = c.readFails;
        store.writeFails = c.writeFails;
        store.disk.readOnly = c.readOnly;
        prompt.log.clear();
        play(1, 1);
        records.ended(GameEnd::Lost);
        EXPECT_EQ(store.reads, c.reads);
        EXPECT_EQ(store.writes, 0);
        EXPECT_EQ(prompt.log, c.prompted);
    }
}

TEST_F(Results, TheLevelSaturatesAsTheRulesLevelDoes)
{
    // The first win reaches the maximum and the other two must leave the level there; a wrapped
    // value would be negative and sort below every real level.
    play(std::numeric_limits<std::int32_t>::max() - 1, 3);
    records.ended(GameEnd::NewGame);
    EXPECT_EQ(store.disk.rows.at(0).level, std::numeric_limits<std::int32_t>::max());
    // A win reported after the end must not bring the game back, or the next end would write a
    // second result.
    records.won(); // no game in play
    records.ended(GameEnd::Closed);
    EXPECT_EQ(store.writes, 1);
}

class Hold : public testing::Test
{
protected:
    // The game state is global, so it is reset before every test. Of the 1300 ms, 1000 go to one
    // tick and 300 into the next interval, and the log is cleared so that it holds only what the
    // test itself causes.
    void SetUp() override
    {
        resetGameState();
        std::srand(7);
        Start_gameExecute(w);
        w.advance(1300); // 700 ms left of the tick
        w.log.clear();
    }
    FakeWindow w;
};

TEST_F(Hold, ARunningClockStandsAndGoesOnWithWhatWasLeftOfItsTick)
{
    {
        // The inner scope ends the hold: the constructor stops the clock, and the destructor
        // starts it with the 700 ms that were left.
        ClockHold hold(w);
        EXPECT_EQ(w.log, (Log{"stop"}));
        EXPECT_EQ(w.advance(60'000), 0);
    }
    EXPECT_EQ(w.log, (Log{"stop", "start after 700"}));
    EXPECT_EQ(w.advance(699), 0);
    // Only 700 ms pass before this tick, not a whole interval, and it takes the label from the 59
    // left by the setup to 58.
    EXPECT_EQ(w.advance(2), 1);
    EXPECT_EQ(w.labSec, "58");
}

TEST_F(Hold, ABoxInsideAHoldingDialogLeavesTheClockToTheDialog)
{
    {
        ClockHold dialog(w);
        w.advance(5000);
        {
            // Finds the clock already standing, so it neither stops it nor starts it when it goes.
            // If it did start it, time would run on behind the dialog still open.
            ClockHold box(w);
        }
        EXPECT_EQ(w.log, (Log{"stop"}));
        EXPECT_EQ(w.advance(60'000), 0);
    }
    EXPECT_EQ(w.log, (Log{"stop", "start after 700"}));
}

// A hold restarts only a clock it stopped itself. Here the pause had already stopped it, and in
// the second part no clock ever ran, so both logs stay empty.
TEST_F(Hold, APausedGameStaysPausedAndNoGameStaysStopped)
{
    w.executeCommand(Command::Pause);
    w.log.clear();
    {
        ClockHold hold(w);
    }
    EXPECT_TRUE(w.log.empty());
    EXPECT_TRUE(paused);

    // Ends the paused game, so that the new window has no game behind it.
    resetGameState();
    FakeWindow idle;
    {
        ClockHold hold(idle);
    }
    EXPECT_TRUE(idle.log.empty());
}

} // namespace
