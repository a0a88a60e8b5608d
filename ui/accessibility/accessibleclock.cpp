// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibleclock.h"

#include "accessibilitybus.h"
#include "gamestate.h"
#include "squarenames.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

const char *const kClockProperty = "rilvoClock";
// The clock is told no more often than this: a screen reader would speak every tick of a
// fast level otherwise.
constexpr qint64 kTellEveryMilliseconds = 1000;
// A change this little before the second is up is told at once: the ticks of a one-second
// level come a second apart give or take a millisecond, and waiting for that millisecond would
// cost every tick a wake-up of its own.
constexpr qint64 kEarlyMilliseconds = 50;

// The clock: one text, no parts.
class ClockAccessible : public QAccessibleWidget
{
public:
    explicit ClockAccessible(QWidget *clock) : QAccessibleWidget(clock, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? clockName(minutes, seconds) : QString();
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
};

} // namespace

QAccessibleInterface *clockTextFor(QObject *object)
{
    if (object && object->isWidgetType() && object->property(kClockProperty).toBool())
        return new ClockAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

void markAsClock(QWidget *clock)
{
    clock->setProperty(kClockProperty, true);
}

ClockAnnouncer::ClockAnnouncer(QWidget *clock) : QObject(clock), m_clock(clock)
{
    m_later.setSingleShot(true);
    connect(&m_later, &QTimer::timeout, this, [this] { tell(); });
}

void ClockAnnouncer::clockChanged()
{
    if (!accessibilityListening() || m_later.isActive())
        return;
    const qint64 since = m_sinceTold.isValid() ? m_sinceTold.elapsed() : kTellEveryMilliseconds;
    if (since < kTellEveryMilliseconds - kEarlyMilliseconds)
        m_later.start(int(kTellEveryMilliseconds - since));
    else
        tell();
}

void ClockAnnouncer::tell()
{
    m_sinceTold.start();
    // Told straight to the bridge's bus where the platform allows: the same signal through Qt
    // costs every tick a wake-up of Qt's D-Bus thread.
    if (bridgeHearsEvents() && m_signal.send(m_clock))
        return;
    QAccessibleEvent event(m_clock, QAccessible::NameChanged);
    tellAccessibility(&event);
}
