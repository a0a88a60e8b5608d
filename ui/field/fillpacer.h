// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>

// Paces the steps of a water release at one per millisecond against a deadline, so that
// drawing time and sleep overshoot do not add up: step k ends no earlier than k ms after
// the release began, and a late step lets the next ones catch up.
class FillPacer
{
public:
    using Clock = std::chrono::steady_clock;

    FillPacer();
    // Both can be replaced, so that tests run a release without sleeping.
    FillPacer(std::function<Clock::time_point()> now,
              std::function<void(Clock::time_point)> sleepUntil);

    // Marks the start of a release.
    void restart();
    // The pause after one step.
    void pause();

    static constexpr std::chrono::milliseconds kStep{1};

private:
    std::function<Clock::time_point()> m_now;
    std::function<void(Clock::time_point)> m_sleepUntil;
    Clock::time_point m_deadline;
};
