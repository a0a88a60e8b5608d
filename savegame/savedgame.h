// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamecodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The saved game for Qt: its bytes, and the file that holds them.

QByteArray encodeSavedGame(const SavedGame &game);
// Takes the first kSavedGameBytes bytes and accepts only what a running game can hold; otherwise
// returns nothing and says why, in the player's language.
std::optional<SavedGame> decodeSavedGame(QByteArrayView bytes, QString *why);

// Reads and checks a file; on failure returns nothing and says why, in the player's language.
std::optional<SavedGame> readSavedGame(const QString &path, QString *why);

// Replaces the file atomically: afterwards it holds either all the new bytes or what it
// held before. On failure returns false and says why, in the player's language.
bool writeSavedGame(const QString &path, const SavedGame &game, QString *why);
