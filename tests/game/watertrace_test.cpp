// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakewindow.h"
#include "watertrace.h"

#include <gtest/gtest.h>

#include <array>

#include <cstdlib>
#include <limits>
#include <random>

namespace {

std::vector<std::string> fills(const FakeWindow &w)
{
    std::vector<std::string> out;
    for (const auto &entry : w.log)
        if (entry.rfind("fill ", 0) == 0)
            out.push_back(entry.substr(5));
    return out;
}

struct TraceCase {
    const char *name;
    std::vector<std::string> field;
    bool won;
    std::vector<std::string> filled; // "row column", in the order the water reaches them
    friend void PrintTo(const TraceCase &c, std::ostream *os) { *os << c.name; }
};

class ReleaseTrace : public testing::TestWithParam<TraceCase>
{
protected:
    void SetUp() override { resetGameState(); }
};

TEST_P(ReleaseTrace, AnimatesTheFilledSquaresInOrderAndEndsWithTheRightCommand)
{
    const TraceCase &c = GetParam();
    setField(c.field);
    FakeWindow w;
    w.enabled[Command::OpeningWater] = true;
    w.enabled[Command::NextLevel] = false; // keep the outcome's handler out of the log
    w.enabled[Command::Lose] = false;

    OpeningWaterExecute(w);

    EXPECT_EQ(fills(w), c.filled);
    EXPECT_EQ(w.log.front(), "stop");
    EXPECT_EQ(w.log.back(), c.won ? "execute NextLevel" : "execute Lose");
}

// . empty  - horizontal  | vertical  J west-north  7 west-south  L north-east  F east-south
INSTANTIATE_TEST_SUITE_P(Fields, ReleaseTrace, testing::Values(
    TraceCase{"StraightRowReachesTheTank",
              {"..........",
               "..........",
               "..........",
               "S--------D",
               "..........",
               "..........",
               "..........",
               ".........."},
              true, {"3 0", "3 1", "3 2", "3 3", "3 4", "3 5", "3 6", "3 7", "3 8"}},
    TraceCase{"GapStopsTheWater",
              {"S---.----D", "..........", "..........", "..........",
               "..........", "..........", "..........", ".........."},
              false, {"0 0", "0 1", "0 2", "0 3"}},
    TraceCase{"EmptySquareEastOfTheTapLosesAtOnce",
              {"..........", "S........D", "..........", "..........",
               "..........", "..........", "..........", ".........."},
              false, {"1 0"}},
    TraceCase{"MismatchedPieceTakesNothingIn",
              {"..........", "..........", "S-|------D", "..........",
               "..........", "..........", "..........", ".........."},
              false, {"2 0", "2 1"}},
    TraceCase{"OffTheTopEdge",
              {"SJ.......D", "..........", "..........", "..........",
               "..........", "..........", "..........", ".........."},
              false, {"0 0", "0 1"}},
    TraceCase{"OffTheBottomEdge",
              {"..........", "..........", "..........", "..........",
               "..........", "..........", "..........", "S7.......D"},
              false, {"7 0", "7 1"}},
    TraceCase{"IntoTheTankColumnBesideTheTank",
              {"..........", "S--------.", ".........D", "..........",
               "..........", "..........", "..........", ".........."},
              false, {"1 0", "1 1", "1 2", "1 3", "1 4", "1 5", "1 6", "1 7", "1 8"}},
    TraceCase{"TankTakesWaterFromTheNorth",
              {"..........", "S-------7.", "........LD", "..........",
               "..........", "..........", "..........", ".........."},
              true, {"1 0", "1 1", "1 2", "1 3", "1 4", "1 5", "1 6", "1 7", "1 8", "2 8"}},
    TraceCase{"WindingPathWithEveryCorner",
              {"..........", "..F---7...", "S-J...|...", "......L-7.", "........|.",
               "........LD", "..........", ".........."},
              true, {"2 0", "2 1", "2 2", "1 2", "1 3", "1 4", "1 5", "1 6", "2 6", "3 6",
                     "3 7", "3 8", "4 8", "5 8"}},
    TraceCase{"SecondArrivalThroughAClosedSide",
              {"..........", "..F7......", "S-JJ.....D", "..........",
               "..........", "..........", "..........", ".........."},
              false, {"2 0", "2 1", "2 2", "1 2", "1 3", "2 3"}},
    TraceCase{"UnknownKindTakesNothingIn",
              {"S-?......D", "..........", "..........", "..........",
               "..........", "..........", "..........", ".........."},
              false, {"0 0", "0 1"}},
    TraceCase{"WestIntoASecondTap",
              {"..........", "S7.......D", "SJ........", "..........",
               "..........", "..........", "..........", ".........."},
              false, {"1 0", "1 1", "2 1"}},
    // Damaged: the first piece of column 0 acts as the tap, and a conduit there lets the
    // water come back into the square east of it.
    TraceCase{"CircleThroughTheTapColumnEnds",
              {"F7.......D", "LJ........", "..........", "..........",
               "..........", "..........", "..........", ".........."},
              false, {"0 0", "0 1", "1 1", "1 0", "0 0"}}),
    [](const testing::TestParamInfo<TraceCase> &info) { return info.param.name; });

// The heading written into each square the water enters; every square starts marked south,
// so that every write shows.
struct HeadingCase {
    const char *name;
    std::vector<std::string> field;
    std::vector<std::array<int, 3>> expected; // row, column, heading
    friend void PrintTo(const HeadingCase &c, std::ostream *os) { *os << c.name; }
};

class TraceHeadings : public testing::TestWithParam<HeadingCase>
{
};

TEST_P(TraceHeadings, MarkEachSquareWithTheHeadingOfTheWaterThatLastEnteredIt)
{
    resetGameState();
    for (auto &row : board)
        for (auto &cell : row)
            cell.heading = hdSouth;
    FakeWindow w;
    w.enabled[Command::NextLevel] = w.enabled[Command::Lose] = false;
    setField(GetParam().field);
    OpeningWaterExecute(w);
    for (const auto &[row, column, heading] : GetParam().expected)
        EXPECT_EQ(board[row][column].heading, heading) << row << " " << column;
}

INSTANTIATE_TEST_SUITE_P(Fields, TraceHeadings, testing::Values(
    HeadingCase{"StraightRowGetsEastEverywhereButTheTank",
                {"S--------D", "..........", "..........", "..........",
                 "..........", "..........", "..........", ".........."},
                {{0, 0, hdEast}, {0, 1, hdEast}, {0, 4, hdEast}, {0, 8, hdEast}, {0, 9, hdSouth}}},
    // the second arrival comes through the closed east side; the square past it is never reached
    HeadingCase{"RefusingSquaresStillGetTheEnteringHeading",
                {"..........", "..F7......", "S-JJ|....D", "..........",
                 "..........", "..........", "..........", ".........."},
                {{2, 2, hdWest}, {2, 4, hdSouth}, {1, 2, hdNorth}}},
    HeadingCase{"WaterRunningWestIntoATapMarksItWest",
                {"..........", "S7.......D", "SJ........", "..........",
                 "..........", "..........", "..........", ".........."},
                {{2, 0, hdWest}, {1, 0, hdEast}}},
    HeadingCase{"EmptySquaresAndTheFieldEdgeAreNotWritten",
                {"S---.....D", "..........", "..........", "..........",
                 "..........", "..........", "..........", ".........."},
                {{0, 3, hdEast}, {0, 4, hdSouth}}}),
    [](const testing::TestParamInfo<HeadingCase> &info) { return std::string(info.param.name); });

TEST(Release, WithoutATapStopsTheClockAndLosesWithItsMessage)
{
    resetGameState();
    board[4][9].kind = pkDrain;
    FakeWindow w;
    w.enabled[Command::OpeningWater] = w.enabled[Command::FileSaveAs1] = true;

    OpeningWaterExecute(w);

    ASSERT_GE(w.log.size(), 4u);
    EXPECT_EQ(w.log[0], "stop");
    EXPECT_EQ(w.log[1], "disable Pause");
    EXPECT_EQ(w.log[2], "execute Lose");
    EXPECT_EQ(w.log[3], std::string("message ") + "Вода не нашла путь.\nВы проиграли");
    EXPECT_EQ(w.fills, 0);
}

// Water entering a piece in the middle of the field with each heading; the piece's four
// neighbours are of an unknown kind, which takes nothing in but is marked with the heading of
// the water that reaches it. So the neighbour marked shows where the water left and how.
TEST(Release, EveryPieceLeadsTheWaterOutByItsOtherOpeningOrStopsIt)
{
    struct Row {
        const char *piece;
        std::int32_t kind;
        // The side the water leaves by when it moves east, west, north and south into the
        // piece (in by the west, east, south and north side); '.' where it is not taken in.
        const char *leaves;
    } const table[] = {
        {"horizontal", pkHorizontal, "EW.."},
        {"vertical", pkVertical, "..NS"},
        {"west-north", pkCornerWN, "N..W"},
        {"west-south", pkCornerWS, "S.W."},
        {"north-east", pkCornerNE, ".N.E"},
        {"east-south", pkCornerES, ".SE."},
    };
    struct Side {
        char name;
        int row, column;
        Heading heading;
    } const sides[] = {{'N', 2, 4, hdNorth}, {'E', 3, 5, hdEast}, {'W', 3, 3, hdWest}, {'S', 4, 4, hdSouth}};
    constexpr std::int32_t kUnmarked = 42;
    const Heading headings[] = {hdEast, hdWest, hdNorth, hdSouth};

    for (const Row &row : table) {
        std::string leaves;
        for (Heading heading : headings) {
            resetGameState();
            setField({"..........",
                      "..........",
                      "....?.....",
                      "...?.?....", // the piece goes between them, at row 3 column 4
                      "....?.....",
                      "..........",
                      "..........",
                      ".........."});
            board[3][4].kind = row.kind;
            for (const Side &s : sides)
                board[s.row][s.column].heading = kUnmarked;
            FakeWindow w;

            EXPECT_FALSE(TraceWater(w, 3, 4, heading));

            // The side reached, '!' if reached with a heading that is not its own, '*' if more
            // than one side was reached.
            char out = '.';
            for (const Side &s : sides) {
                const std::int32_t mark = board[s.row][s.column].heading;
                if (mark != kUnmarked)
                    out = out != '.' ? '*' : mark == s.heading ? s.name : '!';
            }
            leaves += out;
            const bool taken = out != '.';
            EXPECT_EQ(acceptsWater(row.kind, heading), taken) << row.piece << " heading " << heading;
            EXPECT_EQ(fills(w), taken ? std::vector<std::string>{"3 4"} : std::vector<std::string>{})
                << row.piece << " heading " << heading;
            EXPECT_EQ(board[3][4].heading, heading) << row.piece; // marked as every entered square
        }
        EXPECT_EQ(leaves, row.leaves) << row.piece << ", headings east west north south";
    }
}

TEST(Release, TheTapTheTankAndUnknownCodesTakeNoWaterIn)
{
    for (int heading = 0; heading < 4; ++heading) {
        EXPECT_FALSE(acceptsWater(pkSource, heading)) << heading;
        EXPECT_FALSE(acceptsWater(pkDrain, heading)) << heading;
    }
    for (std::int32_t odd : {-1, 8, -2, 1000, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_FALSE(acceptsWater(odd, hdEast));
        EXPECT_FALSE(acceptsWater(pkHorizontal, odd));
    }
}

// Damaged files can hold any value in any square: the release must end on every field.
TEST(Release, EndsWithinItsBoundOnRandomDamagedFields)
{
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<std::int32_t> anyValue(std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max());
    int wins = 0;
    for (int round = 0; round < 20000; ++round) {
        resetGameState();
        for (auto &row : board)
            for (auto &cell : row) {
                const int p = pick(random);
                // mostly conduits so that long paths and circles happen
                cell.kind = p < 60 ? p % 6 : p < 80 ? pkEmpty : p < 90 ? 6 + p % 2 : anyValue(random);
            }
        FakeWindow w;
        w.enabled[Command::NextLevel] = w.enabled[Command::Lose] = false;
        OpeningWaterExecute(w);
        // every (square, heading) is filled at most once, plus the tap
        EXPECT_LE(w.fills, 4 * kRows * kColumns + 1);
        wins += w.log.back() == "execute NextLevel";
    }
    EXPECT_GT(wins, 0);
}

} // namespace
