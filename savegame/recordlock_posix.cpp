// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordlock.h"

#include <QLockFile>

// Qt's lock file, which holds the process's id: one left by a game that died is stale and
// taken over.
struct RecordLock::Handle {
    explicit Handle(const QString &path) : file(path) {}
    QLockFile file;
};

RecordLock::RecordLock(const QString &path, int waitMilliseconds) : m_handle(std::make_unique<Handle>(path))
{
    if (m_handle->file.tryLock(waitMilliseconds))
        m_state = Held;
    else
        m_state = m_handle->file.error() == QLockFile::LockFailedError ? Busy : Unavailable;
}

RecordLock::~RecordLock() = default;
