// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gameclock.h"

#include <QTimer>

#include <utility>

GameClock::GameClock(std::function<void()> onTick, QObject *parent)
    : QObject(parent), m_onTick(std::move(onTick)), m_ticker(new QTimer(this)), m_remainder(new QTimer(this))
{
    m_ticker->setTimerType(Qt::PreciseTimer);
    m_ticker->setInterval(1000);
    connect(m_ticker, &QTimer::timeout, this, [this] { m_onTick(); });
    m_remainder->setTimerType(Qt::PreciseTimer);
    m_remainder->setSingleShot(true);
    connect(m_remainder, &QTimer::timeout, this, [this] {
        // The clock ticks at its interval from this owed tick on; started first, so that a
        // time-out inside the tick stops it.
        m_ticker->start();
        m_onTick();
    });
}

bool GameClock::running() const
{
    return m_ticker->isActive() || m_remainder->isActive();
}

void GameClock::start()
{
    if (!running())
        m_ticker->start();
}

void GameClock::stop()
{
    m_ticker->stop();
    m_remainder->stop();
}

void GameClock::setInterval(int milliseconds)
{
    m_ticker->setInterval(milliseconds);
}

int GameClock::remaining() const
{
    if (m_remainder->isActive())
        return m_remainder->remainingTime();
    return m_ticker->isActive() ? m_ticker->remainingTime() : m_ticker->interval();
}

void GameClock::startAfter(int milliseconds)
{
    m_ticker->stop();
    m_remainder->start(milliseconds);
}
