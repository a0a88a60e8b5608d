// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filesync.h"

// In a browser the files live in the page's memory, and the page stores them in the
// browser's storage itself, soon after they change and as it is hidden or left. The
// browser's fsync would store them at once, in the middle of the change, and hand the page
// back to the browser until that is done, so that input could reach the game meanwhile.
int syncToDisk(int)
{
    return 0;
}
