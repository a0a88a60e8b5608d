// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockhold.h"

#include "pause.h"

#include <algorithm>

namespace {
// A box opened from a dialog that holds the clock already leaves the hold to that dialog.
int holds = 0;
} // namespace

ClockHold::ClockHold(GameWindow &window) : m_window(window)
{
    if (holds++ > 0 || level == 0 || paused)
        return;
    // Taken before the clock stops, as a pause takes it.
    m_remainder = std::max(0, window.clockRemaining());
    window.stopClock();
    m_held = true;
}

ClockHold::~ClockHold()
{
    --holds;
    if (m_held && level != 0 && !paused)
        m_window.startClockAfter(m_remainder);
}
