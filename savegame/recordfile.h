// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recordtable.h"

#include <QString>

#include <functional>
#include <optional>

// The records' file of the user, read and written under a lock, so that two games running
// at the same time both keep theirs: each change reads the newest table first. It is
// replaced as a saved game is, atomically. A damaged file keeps what can be read: it is
// moved aside, under a name that says so, and what was read is written anew; a newer
// version's file is read, never changed.
class RecordFile
{
public:
    explicit RecordFile(QString path);

    // records.txt in the user's data folder for the game.
    static QString standardPath();
    QString path() const { return m_path; }

    struct Outcome {
        // The table; nothing when the file could not be read at all.
        std::optional<RecordTable> table;
        // Where a damaged file was moved in this call; empty otherwise.
        QString aside;
        // Why the call failed, in Russian; empty when it did not.
        QString why;
    };
    Outcome read();
    // Reads the newest table, changes it and writes it, all under the lock.
    Outcome change(const std::function<void(RecordTable &)> &edit);

private:
    Outcome readLocked();
    QString m_path;
};
