// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "snapshot.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The saved-game file: 84 little-endian 32-bit signed fields, 336 bytes, no header.
// minutes, seconds, level, the offered piece, then the 80 square kinds row by row.
// Standard C++ only, so that it reads and writes the same bytes on every machine.
inline constexpr int kSavedGameHeaderFields = 4;
inline constexpr int kSavedGameFields = kSavedGameHeaderFields + kRows * kColumns;
inline constexpr std::size_t kSavedGameBytes = kSavedGameFields * sizeof(std::int32_t);
using SavedGameBytes = std::array<unsigned char, kSavedGameBytes>;

SavedGameBytes encodeGame(const SavedGame &game);

// Takes the first kSavedGameBytes of `size` bytes and accepts only what a running game can hold;
// otherwise returns nothing and says why, in Russian (UTF-8).
std::optional<SavedGame> decodeGame(const unsigned char *bytes, std::size_t size, std::string *why);
