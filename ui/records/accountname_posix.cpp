// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accountname.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <vector>

QString accountName()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        // The full name is the first field of the comment; the others are rooms and phones.
        const QString full = QFile::decodeName(found->pw_gecos ? found->pw_gecos : "").section(u',', 0, 0).trimmed();
        if (!full.isEmpty())
            return full;
        if (found->pw_name && *found->pw_name)
            return QFile::decodeName(found->pw_name);
    }
    return qEnvironmentVariable("USER");
}
