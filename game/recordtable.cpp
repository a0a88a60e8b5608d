// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordtable.h"

#include <algorithm>
#include <limits>

namespace {

// Whether a result of `level` made at `time` goes above the row: ties keep their order, so
// a later result of the same level and time stays below.
bool above(std::int32_t level, std::int64_t time, const Record &row)
{
    return level > row.level || (level == row.level && time < row.time);
}

bool continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

bool blank(unsigned char c)
{
    return c <= 0x20 || c == 0x7F;
}

} // namespace

int placeOf(const RecordTable &table, std::int32_t level, std::int64_t time)
{
    int row = 0;
    while (row < int(table.rows.size()) && !above(level, time, table.rows[std::size_t(row)]))
        ++row;
    return row < kRecordRows ? row : -1;
}

int addResult(RecordTable &table, const Record &record, std::int64_t levelsWon)
{
    // Saturate: a damaged or edited file may hold any count.
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    table.gamesPlayed = table.gamesPlayed < most ? table.gamesPlayed + 1 : most;
    table.levelsWon = levelsWon > most - table.levelsWon ? most : table.levelsWon + levelsWon;
    const int row = placeOf(table, record.level, record.time);
    if (row < 0)
        return -1;
    table.rows.insert(table.rows.begin() + row, record);
    if (table.rows.size() > std::size_t(kRecordRows))
        table.rows.resize(kRecordRows);
    return row;
}

void sortRecords(RecordTable &table)
{
    std::stable_sort(table.rows.begin(), table.rows.end(),
                     [](const Record &a, const Record &b) { return above(a.level, a.time, b); });
    if (table.rows.size() > std::size_t(kRecordRows))
        table.rows.resize(kRecordRows);
}

std::string cleanName(const std::string &typed)
{
    std::string name;
    for (const char c : typed)
        name += blank(static_cast<unsigned char>(c)) && c != ' ' ? ' ' : c;
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    int characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (continuation(static_cast<unsigned char>(name[i])))
            continue;
        if (++characters > kNameLength) {
            name.resize(i);
            break;
        }
    }
    // Cut, the name may end in a space again.
    return name.substr(0, name.find_last_not_of(' ') + 1);
}
