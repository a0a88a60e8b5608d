#pragma once

#include "gamewindow.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

// The saved-game file: 84 little-endian 32-bit signed fields, 336 bytes, no header.
// minutes, seconds, level, the offered piece, then the 80 square kinds row by row.
struct SavedGame {
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    std::int32_t level = 0;
    std::int32_t nextKind = pkEmpty;
    std::int32_t kinds[kRows][kColumns] = {};
};

inline constexpr qsizetype kSavedGameSize = 84 * 4;

QByteArray encodeSavedGame(const SavedGame &game);

// Takes the first 336 bytes and accepts only what a running game can hold; otherwise
// returns nothing and says why, in Russian.
std::optional<SavedGame> decodeSavedGame(QByteArrayView bytes, QString *why);

// Reads and checks a file; on failure returns nothing and says why, in Russian.
std::optional<SavedGame> readSavedGame(const QString &path, QString *why);

// Replaces the file atomically: afterwards it holds either all 336 new bytes or what it
// held before. On failure returns false and says why, in Russian.
bool writeSavedGame(const QString &path, const SavedGame &game, QString *why);

// The running game as it would be saved.
SavedGame currentGame();

// Makes a loaded game the running one: the state, then the interval of its level, a repaint,
// the game commands and the clock.
void startLoadedGame(GameWindow &window, const SavedGame &game);
