// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "clockhold.h"
#include "gamewindow.h"
#include "pause.h"
#include "rounds.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// A pause, a dialog and a new game in every order a player can bring about against a running
// clock: each order is five events, 'P' the Pause command (the first pauses, the second
// resumes), 'H' a dialog opening, which holds the clock, 'G' its closing and 'N' a new game.
// While a dialog is open the window takes no command, but minimising it pauses the game: only
// the first 'P' may come between 'H' and 'G'.
inline std::vector<std::string> everyClockOrder()
{
    std::string events = "GHNPP";
    std::vector<std::string> orders;
    do {
        const std::size_t open = events.find('H'), close = events.find('G');
        if (open > close)
            continue;
        const std::string inside = events.substr(open + 1, close - open - 1);
        if (inside.empty() || (inside == "P" && events.find('P') == open + 1))
            orders.push_back(events);
    } while (std::next_permutation(events.begin(), events.end()));
    return orders;
}

// One event of an order, on the fake window or on the game's; the dialog's hold lives in
// `dialog` while it is open.
inline void runClockEvent(GameWindow &window, char event, std::optional<ClockHold> &dialog)
{
    switch (event) {
    case 'P': window.executeCommand(Command::Pause); break;
    case 'H': dialog.emplace(window); break;
    case 'G': dialog.reset(); break;
    case 'N': Start_gameExecute(window); break;
    }
}
