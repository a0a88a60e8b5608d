// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <memory>

// Held by one game while it reads and changes the records, so that another game waits for
// it; a file beside them while held, gone afterwards, also when the game holding it dies.
class RecordLock
{
public:
    enum State {
        Held,
        // Another game held it for the whole wait.
        Busy,
        // It cannot be made (a folder that takes no file, a full disk): the change goes on
        // without it, and its write then fails with its own cause.
        Unavailable,
    };
    RecordLock(const QString &path, int waitMilliseconds);
    ~RecordLock();
    RecordLock(const RecordLock &) = delete;
    RecordLock &operator=(const RecordLock &) = delete;

    State state() const { return m_state; }

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    State m_state = Unavailable;
};
