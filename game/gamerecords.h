// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recordtable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// How a game ends: lost, replaced by a new or a loaded game, or with the window.
enum class GameEnd {
    Lost,
    NewGame,
    Loaded,
    Closed,
};

// The wall clock of the results' dates; tests fake it.
class WallClock
{
public:
    virtual ~WallClock() = default;
    // Seconds since 1970-01-01 UTC.
    virtual std::int64_t now() = 0;
};

// Where the table is kept. Each call reads the newest table, which another game running at
// the same time may have changed; a failure has been told to the player already.
class RecordStore
{
public:
    virtual ~RecordStore() = default;
    virtual std::optional<RecordTable> read() = 0;
    // Under a lock: reads the newest table, changes it and writes it. Returns the table as
    // written, or nothing when it could not be read or written.
    virtual std::optional<RecordTable> change(const std::function<void(RecordTable &)> &edit) = 0;
};

// What the records ask of the player and show; the window implements it, tests fake it.
class RecordPrompt
{
public:
    virtual ~RecordPrompt() = default;
    // Asks for the name of a new record, offering the suggested one; returns what was typed.
    virtual std::string askName(const std::string &suggested) = 0;
    // Shows the table with the row selected (-1: none).
    virtual void showRecords(const RecordTable &table, int selected) = 0;
    // The account's full name, else its login name.
    virtual std::string accountName() = 0;
};

// The results of the game in play. A game's result is the highest level whose field the
// player got to play, and it counts only if a level was won in play since the game started
// or was loaded: a loaded game already counted where it was played.
class GameRecords
{
public:
    GameRecords(WallClock &clock, RecordStore &store, RecordPrompt &prompt);

    // A new game or a loaded one is in play at this level.
    void started(std::int32_t level);
    // The level was won and the next one's field is in play.
    void won();
    // The game in play ends. On a loss, a result that enters the ten asks for a name and
    // shows the table; any other end enters it under the last name without asking.
    void ended(GameEnd how);

    // The name offered for a new record: the last one entered, else the account's.
    std::string suggestedName(const RecordTable &table);

private:
    WallClock &m_clock;
    RecordStore &m_store;
    RecordPrompt &m_prompt;
    std::int32_t m_level = 0; // 0: no game in play
    std::int64_t m_won = 0;
};
