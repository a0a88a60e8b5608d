// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browserturn.h"

// A desktop handler holds the thread: nothing is delivered meanwhile, and nothing is held.
BrowserTurn::BrowserTurn() = default;
BrowserTurn::~BrowserTurn() = default;
