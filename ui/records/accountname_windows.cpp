// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accountname.h"

#define SECURITY_WIN32
#include <windows.h>
#include <secext.h>

// Tries the account's display name, then its login name, then the USERNAME variable.
QString accountName()
{
    wchar_t name[512];
    ULONG size = ULONG(std::size(name));
    // On success this size leaves out the closing null.
    if (GetUserNameExW(NameDisplay, name, &size) && size > 0)
        return QString::fromWCharArray(name, int(size)).trimmed();
    DWORD login = DWORD(std::size(name));
    // Here the count includes the closing null: a five-letter name gives 6, and 1 means an empty
    // one.
    if (GetUserNameW(name, &login) && login > 1)
        return QString::fromWCharArray(name, int(login - 1));
    return qEnvironmentVariable("USERNAME");
}
