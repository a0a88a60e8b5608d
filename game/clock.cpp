// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock.h"

#include <cstdlib>

std::string clockText(std::int32_t value)
{
    const std::string digits = std::to_string(value);
    return value < 10 ? "0" + digits : digits;
}

void TimeTimer(GameWindow &window)
{
    if (wantNewPiece) {
        nextPiece.kind = std::rand() % kConduitKinds;
        wantNewPiece = false;
        window.ShowNewPiece();
    }
    if (panelNeedsRedraw && nextPiece.kind >= 0)
        window.RedrawPanel();

    // Counts down with a borrow: 1:00 becomes 0:59, and a tick at 0:00 takes minutes below zero,
    // which ends the countdown.
    --seconds;
    if (seconds < 0) {
        --minutes;
        seconds = kSecondsPerMinute - 1;
        if (minutes < 0) {
            window.stopClock();
            seconds = 0;
            minutes = 0;
            // Both counters are zeroed before this call, because a win in it sets up the next
            // level; the captions below then show 02 and 00.
            window.executeCommand(Command::OpeningWater);
        }
    }

    window.setMinutesCaption(clockText(minutes));
    window.setSecondsCaption(clockText(seconds));
}
