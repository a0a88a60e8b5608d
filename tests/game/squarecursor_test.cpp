// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "squarecursor.h"

#include <gtest/gtest.h>

namespace {

struct Step {
    int fromRow, fromColumn, rows, columns;
    int toRow, toColumn;
    bool moved;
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
    Step{0, 1, 0, 1, 0, 2, true},    // right, inside
    Step{3, 4, 1, 0, 4, 4, true},    // down, inside
    Step{0, 1, -1, 0, 0, 1, false},  // the top edge holds
    Step{0, 1, 0, -1, 0, 1, false},  // the tap's column is not the player's
    Step{7, 8, 1, 0, 7, 8, false},   // the bottom edge holds, no wrap to row 0
    Step{7, 8, 0, 1, 7, 8, false},   // the tank's column is not the player's
    Step{5, 8, -1, 0, 4, 8, true},
    Step{2, 2, 0, -1, 2, 1, true}));

TEST(SquareCursor, StartsHiddenAtTheTopLeftPlayersSquare)
{
    const SquareCursor cursor;
    EXPECT_EQ(cursor.row, 0);
    EXPECT_EQ(cursor.column, 1);
    EXPECT_FALSE(cursor.shown);
}

} // namespace
