// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "namesignal.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QAccessibleInterface;
class QWidget;

// Marks the widget whose accessible text is the clock, «Время 1:59», and nothing inside it.
void markAsClock(QWidget *clock);

// The clock's accessible text for a widget marked as the clock; null for any other object.
QAccessibleInterface *clockTextFor(QObject *object);

// Tells assistive technologies that the clock changed, at most once a second: a change
// within a second of the last one is told when that second is up (one that comes a very
// little before is told at once).
class ClockAnnouncer : public QObject
{
public:
    explicit ClockAnnouncer(QWidget *clock);
    void clockChanged();

private:
    void tell();

    QWidget *m_clock;
    QTimer m_later;
    QElapsedTimer m_sinceTold;
    NameSignal m_signal;
};
