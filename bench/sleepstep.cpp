// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a step's sleep of 1 ms lasts on this system, and what a release of 576 steps lasts
// with the pacer's catching up, with the system's timer as it is and with fine ticks held:
//   sleepstep [STEPS]
#include "fillpacer.h"
#include "timerresolution.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void sleeps(const char *name, int steps)
{
    std::vector<double> took;
    for (int i = 0; i < steps; ++i) {
        const auto start = Clock::now();
        std::this_thread::sleep_until(start + FillPacer::kStep);
        took.push_back(ms(Clock::now() - start));
    }
    std::sort(took.begin(), took.end());
    std::printf("%s_median_ms %.3f\n%s_p90_ms %.3f\n%s_max_ms %.3f\n", name, took[took.size() / 2], name,
                took[took.size() * 9 / 10], name, took.back());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int steps = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    sleeps("sleep", steps);
    // The release: 576 steps, the pacer holding fine ticks as the game's does.
    FillPacer pacer;
    const auto start = Clock::now();
    pacer.restart();
    for (int i = 0; i < 576; ++i)
        pacer.pause();
    std::printf("release_576_steps_ms %.3f\n", ms(Clock::now() - start));
    // Still held: the event loop has not run since.
    holdFineTimerUntilIdle();
    sleeps("fine_sleep", steps);
    return 0;
}
