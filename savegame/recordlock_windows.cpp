// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordlock.h"

#include <QDeadlineTimer>
#include <QDir>

#include <windows.h>

// A file opened by one handle alone and deleted when that handle closes, which Windows does
// for a program that dies too: no lock is ever left behind. Qt's lock file, made but not
// written on a full disk, keeps its handle open, and the file, until the game ends.
struct RecordLock::Handle {
    HANDLE file = INVALID_HANDLE_VALUE;
    ~Handle()
    {
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
};

RecordLock::RecordLock(const QString &path, int waitMilliseconds) : m_handle(std::make_unique<Handle>())
{
    const std::wstring name = (QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(path)))).toStdWString();
    const QDeadlineTimer deadline(waitMilliseconds);
    for (;;) {
        m_handle->file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (m_handle->file != INVALID_HANDLE_VALUE) {
            m_state = Held;
            return;
        }
        const DWORD error = GetLastError();
        // Another game has it open, or has just closed it and Windows is deleting it.
        const bool taken = error == ERROR_SHARING_VIOLATION
                           || (error == ERROR_ACCESS_DENIED && GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES);
        if (!taken) {
            m_state = Unavailable;
            return;
        }
        if (deadline.hasExpired()) {
            m_state = Busy;
            return;
        }
        Sleep(10);
    }
}

RecordLock::~RecordLock() = default;
