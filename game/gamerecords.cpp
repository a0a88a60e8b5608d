// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamerecords.h"

#include <limits>

// Follows one game from started() through won() to ended(), which turns the level reached into a
// result in the stored table. Only a loss can ask for a name and show the table; the other ends
// write silently. The clock, store and prompt are held by reference, so they must outlive this
// object.
GameRecords::GameRecords(WallClock &clock, RecordStore &store, RecordPrompt &prompt)
    : m_clock(clock), m_store(store), m_prompt(prompt)
{
}

void GameRecords::started(std::int32_t level)
{
    m_level = level;
    m_won = 0;
}

void GameRecords::won()
{
    if (m_level == 0)
        return;
    // The level saturates as the rules' level does.
    if (m_level < std::numeric_limits<std::int32_t>::max())
        ++m_level;
    ++m_won;
}

std::string GameRecords::suggestedName(const RecordTable &table)
{
    return table.lastName.empty() ? cleanName(m_prompt.accountName()) : table.lastName;
}

void GameRecords::ended(GameEnd how)
{
    // Copied and cleared before any prompt opens, so a repeated ended() finds level 0 and records
    // nothing.
    const std::int32_t level = m_level;
    const std::int64_t won = m_won;
    m_level = 0;
    m_won = 0;
    if (level == 0 || won == 0)
        return;
    Record result{{}, level, m_clock.now()};
    if (how == GameEnd::Lost) {
        const std::optional<RecordTable> newest = m_store.read();
        if (!newest)
            return;
        if (!newest->readOnly && placeOf(*newest, result.level, result.time) >= 0) {
            const std::string suggested = suggestedName(*newest);
            const std::string typed = cleanName(m_prompt.askName(suggested));
            result.name = typed.empty() ? suggested : typed;
            int row = -1;
            // The table may have changed while the name was being typed, so addResult finds the
            // row afresh, and it can be -1.
            const std::optional<RecordTable> written = m_store.change([&](RecordTable &table) {
                row = addResult(table, result, won);
                table.lastName = result.name;
            });
            if (written)
                m_prompt.showRecords(*written, row);
            return;
        }
    }
    // A loss that misses the ten comes here too, since addResult still adds to the totals.
    m_store.change([&](RecordTable &table) {
        result.name = suggestedName(table);
        addResult(table, result, won);
    });
}
