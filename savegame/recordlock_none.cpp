// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordlock.h"

// In a browser the page is the only game that reaches its files: another tab has a copy of
// its own, which no lock file reaches. Qt's lock file would only do harm there: it syncs
// itself to the disk, which the browser's file system does by storing every file in the
// browser's storage, the lock included, and by handing the page back to the browser
// meanwhile, so that the next change could come in while this one held the lock.
struct RecordLock::Handle {
};

RecordLock::RecordLock(const QString &, int) : m_state(Held) {}

RecordLock::~RecordLock() = default;
