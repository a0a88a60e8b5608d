// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filesync.h"

#include <cerrno>

#include <unistd.h>

int syncToDisk(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}
