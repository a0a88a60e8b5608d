// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "snapshot.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The saved-game file: 84 little-endian 32-bit signed fields, 336 bytes, no header.
// minutes, seconds, level, the offered piece, then the 80 square kinds row by row.
// Standard C++ only, so that it reads and writes the same bytes on every machine.
inline constexpr int kSavedGameHeaderFields = 4;
inline constexpr int kSavedGameFields = kSavedGameHeaderFields + kRows * kColumns;
inline constexpr std::size_t kSavedGameBytes = kSavedGameFields * sizeof(std::int32_t);
using SavedGameBytes = std::array<unsigned char, kSavedGameBytes>;

SavedGameBytes encodeGame(const SavedGame &game);

// Why a file is refused: a Russian text (UTF-8) with the places %1, %2... and what fills them,
// a number or a reason of its own. The file for Qt translates each text in the context
// "GameCodec" before filling it; a number stands in `text` when `translated` is false.
struct CodecReason {
    std::string text;
    bool translated = true;
    std::vector<CodecReason> args;
};
// The reason in Russian, its places filled.
std::string reasonText(const CodecReason &reason);

// Takes the first kSavedGameBytes of `size` bytes and accepts only what a running game can hold;
// otherwise returns nothing and says why.
std::optional<SavedGame> decodeGame(const unsigned char *bytes, std::size_t size, CodecReason *why);
// The same, saying why in Russian.
std::optional<SavedGame> decodeGame(const unsigned char *bytes, std::size_t size, std::string *why);
