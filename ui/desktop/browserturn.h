// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// In a browser a handler that waits (the water's steps, a file picker) must hand the browser
// its turn, or nothing is drawn and nothing answers; meanwhile the browser calls into Qt,
// which would deliver timers, input and repaints to the game in the middle of the handler.
// While a turn lasts those events are held, and once the event loop runs again they follow
// in their order, each timer once: as on a desktop, where the handler holds the thread.
class BrowserTurn
{
public:
    BrowserTurn();
    ~BrowserTurn();
    BrowserTurn(const BrowserTurn &) = delete;
    BrowserTurn &operator=(const BrowserTurn &) = delete;
};
