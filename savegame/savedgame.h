// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamecodec.h"
#include "gamewindow.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

inline constexpr qsizetype kSavedGameSize = qsizetype(kSavedGameBytes);

QByteArray encodeSavedGame(const SavedGame &game);
// Takes the first 336 bytes and accepts only what a running game can hold; otherwise
// returns nothing and says why, in Russian.
std::optional<SavedGame> decodeSavedGame(QByteArrayView bytes, QString *why);

// Reads and checks a file; on failure returns nothing and says why, in Russian.
std::optional<SavedGame> readSavedGame(const QString &path, QString *why);

// Replaces the file atomically: afterwards it holds either all 336 new bytes or what it
// held before. On failure returns false and says why, in Russian.
bool writeSavedGame(const QString &path, const SavedGame &game, QString *why);

// A fresh name for the temporary file that a save of `target` writes before it takes the
// target's place: short, whatever the target's length, in the target's folder, and known
// as the game's own, so that one left by a save that was killed is removed by the next.
QString temporarySaveName(const QString &target);

// The running game as it would be saved.
SavedGame currentGame();

// Makes a loaded game the running one: the state, then the interval of its level, a repaint,
// the game commands and the clock.
void startLoadedGame(GameWindow &window, const SavedGame &game);
