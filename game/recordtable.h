// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The table of the ten best results and the player's totals.

inline constexpr int kRecordRows = 10;
// A name is at most this many characters (Unicode code points).
inline constexpr int kNameLength = 32;

struct Record {
    std::string name; // UTF-8
    std::int32_t level = 0;
    std::int64_t time = 0; // when it was made, in seconds since 1970-01-01 UTC

    bool operator==(const Record &) const = default;
};

struct RecordTable {
    // Best first: the higher level, then the earlier time, then the one that was there first.
    std::vector<Record> rows;
    std::int64_t gamesPlayed = 0;
    std::int64_t levelsWon = 0;
    // The name the player last entered; empty until the first.
    std::string lastName;
    // Written by a newer version of the game: shown, never changed.
    bool readOnly = false;

    bool operator==(const RecordTable &) const = default;
};

// The row a result of this level made at this time would take among the ten, or -1.
int placeOf(const RecordTable &table, std::int32_t level, std::int64_t time);

// Counts the game with its levels won, and puts its result among the ten where it belongs,
// dropping the eleventh. Returns the result's row, or -1 when it stays out.
int addResult(RecordTable &table, const Record &record, std::int64_t levelsWon);

// Puts rows read from anywhere in the table's order and keeps the ten best.
void sortRecords(RecordTable &table);

// The name as the player typed it, trimmed of spaces and control characters at its ends,
// with control characters inside made spaces, cut to kNameLength characters (UTF-8 in and
// out); empty when nothing is left.
std::string cleanName(const std::string &typed);
