// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "squarecursor.h"

#include <gtest/gtest.h>

namespace {

struct Step {
    const char *name;
    int fromRow, fromColumn, rows, columns;
    int toRow, toColumn;
    bool moved;
    friend void PrintTo(const Step &s, std::ostream *os) { *os << s.name; }
};

class CursorStep : public testing::TestWithParam<Step>
{
};

TEST_P(CursorStep, StaysAmongThePlayersSquares)
{
    const Step s = GetParam();
    SquareCursor cursor;
    cursor.row = s.fromRow;
    cursor.column = s.fromColumn;
    EXPECT_EQ(cursor.move(s.rows, s.columns), s.moved);
    EXPECT_EQ(cursor.row, s.toRow);
    EXPECT_EQ(cursor.column, s.toColumn);
}

INSTANTIATE_TEST_SUITE_P(Edges, CursorStep, testing::Values(
    Step{"RightInside", 0, 1, 0, 1, 0, 2, true},
    Step{"DownInside", 3, 4, 1, 0, 4, 4, true},
    Step{"TheTopEdgeHolds", 0, 1, -1, 0, 0, 1, false},
    Step{"TheTapsColumnIsNotThePlayers", 0, 1, 0, -1, 0, 1, false},
    Step{"TheBottomEdgeHoldsWithoutWrapping", 7, 8, 1, 0, 7, 8, false},
    Step{"TheTanksColumnIsNotThePlayers", 7, 8, 0, 1, 7, 8, false},
    Step{"UpFromTheBottomRow", 5, 8, -1, 0, 4, 8, true},
    Step{"LeftOntoTheFirstPlayersColumn", 2, 2, 0, -1, 2, 1, true}),
    [](const testing::TestParamInfo<Step> &info) { return std::string(info.param.name); });

// A new cursor stands on the top left player's square: it can go neither up nor left, and
// seven steps down and right take it to the bottom right one.
TEST(SquareCursor, StartsAtTheTopLeftPlayersSquare)
{
    SquareCursor cursor;
    EXPECT_FALSE(cursor.move(-1, 0));
    EXPECT_FALSE(cursor.move(0, -1));
    EXPECT_TRUE(cursor.move(7, 7));
    EXPECT_FALSE(cursor.move(1, 1));
    EXPECT_EQ(cursor.row, kRows - 1);
    EXPECT_EQ(cursor.column, kColumns - 2);
}

} // namespace
