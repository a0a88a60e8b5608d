// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockorders.h"
#include "fakewindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int kInterval = 1000;
constexpr int kPlay = 300; // between two events, and after the last

// What the clock owes until its next tick: the pause's remainder while the game is paused.
int owed(FakeWindow &w)
{
    return paused ? pausedRemainder : w.clockRemaining();
}

// A pause, a dialog and a new game in every order, each 300 ms after the other and the first
// 333 ms into an interval. Only play counts: no tick comes while the game is paused or a
// dialog holds the clock, and the played parts of an interval add up across them. What starts
// an interval afresh is a new game while the game is paused, and a pause while a dialog holds
// the clock: the pause finds it standing, as while a file dialog is open, and keeps a whole
// interval.
TEST(ClockOrders, OnlyPlayCountsWhateverTheOrderOfAPauseADialogAndANewGame)
{
    const std::vector<std::string> orders = everyClockOrder();
    ASSERT_EQ(orders.size(), 15u);
    for (const std::string &order : orders) {
        resetGameState();
        std::srand(5);
        FakeWindow w;
        Start_gameExecute(w);
        w.advance(333);
        std::optional<ClockHold> dialog;
        int played = 333; // of the intervals since the clock last started afresh
        int ticks = 0;
        bool held = false; // the dialog holds a clock that ran when it opened
        for (char event : order) {
            switch (event) {
            case 'H': held = !paused; break;
            case 'G': held = false; break;
            case 'N':
                if (paused)
                    played = 0;
                break;
            case 'P':
                if (held)
                    played = 0;
                held = false;
                break;
            }
            runClockEvent(w, event, dialog);
            const int ticked = w.advance(kPlay);
            if (paused || held) {
                EXPECT_EQ(ticked, 0) << order << ", after " << event;
            } else {
                played += kPlay;
                ticks += ticked;
            }
        }
        EXPECT_EQ(w.timerRunning, !paused) << order;
        EXPECT_EQ(ticks, played / kInterval) << order;
        EXPECT_EQ(owed(w), kInterval - played % kInterval) << order;
    }
}

// Some orders by hand: the clock's calls, and what it owes once the last event is done.
TEST(ClockOrders, SomeOrdersByHand)
{
    const struct {
        const char *order;
        std::vector<std::string> clockLog; // from the first event on
        int owed;
    } cases[] = {
        // 667 left at the pause, 367 when the dialog opens; the new game finds the clock
        // running and leaves it so.
        {"PPHGN", {"stop", "start after 667", "stop", "start after 367", "start"}, 67},
        // The pause finds the clock held, standing: a whole interval, which the dialog's close
        // leaves to the resume.
        {"HPGPN", {"stop", "stop", "start after 1000", "start"}, 700},
        // The dialog of a paused game holds nothing; the new game starts the clock afresh.
        {"PHGNP", {"stop", "start", "stop"}, 700},
        {"NHGPP", {"start", "stop", "start after 367", "stop", "start after 67"}, 67},
    };
    for (const auto &c : cases) {
        resetGameState();
        FakeWindow w;
        Start_gameExecute(w);
        w.advance(333);
        w.log.clear();
        std::optional<ClockHold> dialog;
        const std::string order = c.order;
        for (std::size_t i = 0; i < order.size(); ++i) {
            runClockEvent(w, order[i], dialog);
            if (i + 1 < order.size())
                w.advance(kPlay);
        }
        std::vector<std::string> clockLog;
        for (const std::string &line : w.log)
            if (line == "stop" || line == "start" || line.rfind("start after", 0) == 0)
                clockLog.push_back(line);
        EXPECT_EQ(clockLog, c.clockLog) << c.order;
        EXPECT_EQ(owed(w), c.owed) << c.order;
    }
}

} // namespace
