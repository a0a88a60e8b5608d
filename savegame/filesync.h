// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Flushes what was written to the file or folder open as `fd` to the disk: 0, or errno.
int syncToDisk(int fd);
