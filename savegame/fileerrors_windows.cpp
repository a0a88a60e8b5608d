// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' causes in the words that the player reads on Linux: each cause that both systems
// know goes through the errno it matches, so that a sentence exists only once.
#include "fileerrors.h"

#include <cerrno>

#include <windows.h>

#include <QCoreApplication>

namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which older MinGW headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;

// The errno that says the same as a Windows error, or 0 where there is none.
int matchingErrno(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_TOO_LARGE: return EFBIG;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return ETXTBSY;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_NOT_READY:
    case ERROR_GEN_FAILURE:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT: return EIO;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NO_SYSTEM_RESOURCES: return ENOMEM;
    default: return 0;
    }
}

QString systemText(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString result = length > 0 ? QString::fromWCharArray(text, int(length)).trimmed() : QString();
    LocalFree(text);
    while (result.endsWith(QLatin1Char('.')))
        result.chop(1);
    return result;
}

} // namespace

QString windowsReason(unsigned long error, bool writing)
{
    if (error == 0)
        return systemReason(0, writing);
    if (const int same = matchingErrno(error); same != 0)
        return systemReason(same, writing);
    switch (error) {
    case kDiskQuotaExceeded: return QCoreApplication::translate("FileErrors", "превышена дисковая квота");
    case ERROR_INVALID_NAME: return QCoreApplication::translate("FileErrors", "имя файла недопустимо в Windows");
    default: {
        const QString text = systemText(error);
        return text.isEmpty() ? QCoreApplication::translate("FileErrors", "системная ошибка %1").arg(error)
                              : QCoreApplication::translate("FileErrors", "системная ошибка %1 (%2)").arg(error).arg(text);
    }
    }
}

QString windowsCreationReason(unsigned long error, const QString &folder)
{
    if (error == ERROR_ACCESS_DENIED)
        return creationReason(EACCES, folder);
    return windowsReason(error, true);
}
