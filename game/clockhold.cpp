// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockhold.h"

#include "pause.h"

#include <algorithm>

ClockHold::ClockHold(GameWindow &window) : m_window(window)
{
    if (level == 0 || paused)
        return;
    // Taken before the clock stops, as a pause takes it.
    m_remainder = std::max(0, window.clockRemaining());
    window.stopClock();
    m_held = true;
}

ClockHold::~ClockHold()
{
    if (m_held && level != 0 && !paused)
        m_window.startClockAfter(m_remainder);
}
