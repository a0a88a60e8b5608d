// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fillsleep.h"

#include "timerresolution.h"

#include <thread>

// Asks for fine timer ticks before sleeping, so that this very sleep can profit.
void sleepForFill(std::chrono::steady_clock::time_point until)
{
    holdFineTimerUntilIdle();
    std::this_thread::sleep_until(until);
}
