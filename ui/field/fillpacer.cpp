// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fillpacer.h"

#include "fillsleep.h"

// Moves a deadline on by one fixed step per pause, whatever the clock says, and sleeps only while
// the clock is behind it; restart sets it to the present.
FillPacer::FillPacer() : FillPacer(&Clock::now, &sleepForFill)
{
}

// The deadline's initialiser calls m_now, so m_now must stay declared before it.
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
    if (m_now() < m_deadline)
        m_sleepUntil(m_deadline);
}
