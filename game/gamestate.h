// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Piece kinds; the code is also the image index of the piece.
enum PieceKind : std::int32_t {
    pkEmpty = -1,
    pkHorizontal = 0,
    pkVertical = 1,
    pkCornerWN = 2,
    pkCornerWS = 3,
    pkCornerNE = 4,
    pkCornerES = 5,
    pkSource = 6,
    pkDrain = 7,
};

// Direction in which water moves as it enters a square.
enum Heading : std::int32_t {
    hdEast = 0,
    hdWest = 1,
    hdNorth = 2,
    hdSouth = 3,
};

// Kinds and headings are stored as raw 32-bit codes: a loaded file may hold any value.
struct Cell {
    std::int32_t kind = pkEmpty;
    std::int32_t heading = hdEast;
};

constexpr int kRows = 8;
constexpr int kColumns = 10;
constexpr int kSquare = 64;
constexpr int kFieldLeft = 20;
constexpr int kFieldTop = 120;

constexpr int squareX(int column) { return kFieldLeft + kSquare * column; }
constexpr int squareY(int row) { return kFieldTop + kSquare * row; }

// The field ends after the last column and row; the player's squares, columns 1 to 8, lie
// inside a black frame whose lines run along these edges, kFrameWidth pixels wide.
constexpr int kFieldRight = squareX(kColumns);
constexpr int kFieldBottom = squareY(kRows);
constexpr int kPlayerLeft = squareX(1);
constexpr int kPlayerRight = squareX(kColumns - 1);
constexpr int kFrameWidth = 5;

// The conduit kinds offered to the player are the codes 0 to kConduitKinds - 1.
constexpr int kConduitKinds = 6;
// Every level starts with this many minutes on the clock.
constexpr std::int32_t kLevelMinutes = 2;
constexpr std::int32_t kSecondsPerMinute = 60;

// The process-wide game state. The handlers use it directly, on the UI thread only.
extern Cell board[kRows][kColumns];
extern Cell nextPiece;
extern std::int32_t level;
extern std::int32_t minutes;
extern std::int32_t seconds;
extern bool wantNewPiece;
extern bool panelNeedsRedraw;
// A pause stops the clock in the middle of a tick's interval and keeps what was left of it:
// resumed, the clock first waits out that remainder, so the time spent paused is not counted
// and the time played is. A pause is not part of a saved game.
extern bool paused;
// Milliseconds of the interval that were left when the game paused.
extern std::int32_t pausedRemainder;

// Puts every variable back to its value at process start.
void resetGameState();
