// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <functional>

class QTimer;

// The game's clock: the timer that ticks at the level's interval, and the single shot that
// first waits out what was left of an interval (after a pause, or a dialog's ClockHold). The
// clock "runs" while it ticks or waits out such a remainder.
class GameClock : public QObject
{
public:
    GameClock(std::function<void()> onTick, QObject *parent);

    // The timer that ticks at the interval.
    QTimer *ticker() const { return m_ticker; }
    bool running() const;

    // Starts ticking at the interval. A clock that runs goes on as it is, a remainder it waits
    // out included.
    void start();
    // Stops it and forgets any remainder it waited out.
    void stop();
    void setInterval(int milliseconds);
    // Milliseconds until the next tick; the whole interval while the clock stands still.
    int remaining() const;
    // Runs with its first tick after the given time and the others at its interval.
    void startAfter(int milliseconds);

private:
    std::function<void()> m_onTick;
    QTimer *m_ticker;
    QTimer *m_remainder;
};
