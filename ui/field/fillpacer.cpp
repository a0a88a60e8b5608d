// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fillpacer.h"

#include "timerresolution.h"

#include <thread>

FillPacer::FillPacer()
    : FillPacer(&Clock::now,
                [](Clock::time_point t) {
                    holdFineTimerUntilIdle();
                    std::this_thread::sleep_until(t);
                })
{
}

// The members are initialised in the order of their declaration, so m_now is already set when the
// first deadline is read from it.
FillPacer::FillPacer(std::function<Clock::time_point()> now,
                     std::function<void(Clock::time_point)> sleepUntil)
    : m_now(std::move(now)), m_sleepUntil(std::move(sleepUntil)), m_deadline(m_now())
{
}

void FillPacer::restart()
{
    m_deadline = m_now();
}

void FillPacer::pause()
{
    m_deadline += kStep;
    // A late step skips its sleep: if step 3 ends at 5 ms, steps 4 and 5 do not wait either.
    if (m_now() < m_deadline)
        m_sleepUntil(m_deadline);
}
