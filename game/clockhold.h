// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamewindow.h"

// Holds a running game's clock while a dialog is open, and lets it go on afterwards with
// what was left of its tick, as a pause does. A paused game or no game is left as it is.
class ClockHold
{
public:
    explicit ClockHold(GameWindow &window);
    ~ClockHold();
    ClockHold(const ClockHold &) = delete;
    ClockHold &operator=(const ClockHold &) = delete;

private:
    GameWindow &m_window;
    bool m_held = false;
    int m_remainder = 0;
};
