/*
 * Checks the global game state twice, as it stands before main() and after a reset from changed
 * values, and then the pixel positions of the squares.
 */
#include "gamestate.h"

#include <gtest/gtest.h>

namespace {

// Taken during static initialisation, before any test can touch the state.
struct StartValues {
    Cell corner = board[7][9];
    Cell offered = nextPiece;
    // The :: is needed: without it each of these members would be initialised from itself, not
    // from the global of the same name.
    std::int32_t level = ::level, minutes = ::minutes, seconds = ::seconds;
    bool want = wantNewPiece, redraw = panelNeedsRedraw;
} const atStart;

} // namespace

TEST(GameState, HoldsTheStartValuesBeforeAnythingRuns)
{
    EXPECT_EQ(atStart.corner.kind, pkEmpty);
    EXPECT_EQ(atStart.corner.heading, hdEast);
    EXPECT_EQ(atStart.offered.kind, pkEmpty);
    EXPECT_EQ(atStart.level, 0);
    EXPECT_EQ(atStart.minutes, 2);
    EXPECT_EQ(atStart.seconds, 0);
    EXPECT_FALSE(atStart.want);
    EXPECT_FALSE(atStart.redraw);
}

TEST(GameState, ResetRestoresTheStartValues)
{
    // One square and the other values checked below leave their start values first, so a forgotten
    // reset shows.
    board[3][4] = {pkCornerNE, hdSouth};
    nextPiece.kind = pkVertical;
    level = 7;
    minutes = 0;
    seconds = 5;
    wantNewPiece = panelNeedsRedraw = true;

    resetGameState();

    for (const auto &row : board)
        for (const Cell &cell : row) {
            EXPECT_EQ(cell.kind, pkEmpty);
            EXPECT_EQ(cell.heading, hdEast);
        }
    EXPECT_EQ(nextPiece.kind, pkEmpty);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(minutes, 2);
    EXPECT_EQ(seconds, 0);
    EXPECT_FALSE(wantNewPiece);
    EXPECT_FALSE(panelNeedsRedraw);
}

TEST(GameState, SquaresSitOnTheFieldGrid)
{
    // Squares are 64 pixels apart: 20 + 9 * 64 = 596 and 120 + 7 * 64 = 568.
    EXPECT_EQ(squareX(0), 20);
    EXPECT_EQ(squareX(9), 596);
    EXPECT_EQ(squareY(0), 120);
    EXPECT_EQ(squareY(7), 568);
}
