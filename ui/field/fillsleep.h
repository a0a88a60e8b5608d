// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

// The wait after a step of the water until its deadline: the thread sleeps, or in a browser
// the page draws and the browser runs meanwhile.
void sleepForFill(std::chrono::steady_clock::time_point until);
