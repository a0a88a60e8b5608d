// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browserturn.h"

#include <QCoreApplication>
#include <QEvent>
#include <QInputEvent>
#include <QPointer>
#include <QTimerEvent>

#include <memory>
#include <typeinfo>
#include <vector>

namespace {

// Holds back events bound for Qt objects during a BrowserTurn, and posts them again in their order
// after the outermost turn ends. Turns may nest: each moves a depth counter in one shared Gate, an
// application-wide event filter that queues timers, input and plain events. The Gate empties the
// queue when the event loop delivers its own replay event.
const QEvent::Type kReplay = static_cast<QEvent::Type>(QEvent::registerEventType());

class Gate : public QObject
{
public:
    Gate() { QCoreApplication::instance()->installEventFilter(this); }

    void begin() { ++m_depth; }
    void end()
    {
        if (--m_depth == 0 && !m_held.empty() && !m_replayPosted) {
            m_replayPosted = true;
            QCoreApplication::postEvent(this, new QEvent(kReplay));
        }
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // The replay event must pass during a turn: if it were held, m_replayPosted would stay set
        // and no end() would post another.
        if (m_depth == 0 || receiver == this)
            return false;
        if (event->type() == QEvent::Timer) {
            const int id = static_cast<QTimerEvent *>(event)->timerId();
            for (const Held &held : m_held)
                if (held.timerId == id && held.receiver == receiver)
                    return true; // a timer fires once after a wait, however long
            m_held.push_back({receiver, id, nullptr});
            return true;
        }
        // Only events whose copy is exact: a copy of another kind would lose its data.
        if (dynamic_cast<QInputEvent *>(event) || event->type() == QEvent::Shortcut
            || typeid(*event) == typeid(QEvent)) {
            m_held.push_back({receiver, 0, std::unique_ptr<QEvent>(event->clone())});
            return true;
        }
        return false;
    }

    bool event(QEvent *event) override
    {
        if (event->type() != kReplay)
            return QObject::event(event);
        // Cleared before the depth check, or the end of a turn still under way could not post a
        // new replay.
        m_replayPosted = false;
        if (m_depth > 0)
            return true; // the turn's end posts it again
        std::vector<Held> held;
        held.swap(m_held);
        // Posted rather than sent, so a turn begun by one of these handlers holds those behind it
        // again.
        for (Held &h : held) {
            if (!h.receiver)
                continue;
            if (h.event)
                QCoreApplication::postEvent(h.receiver, h.event.release());
            else
                QCoreApplication::postEvent(h.receiver, new QTimerEvent(h.timerId));
        }
        return true;
    }

private:
    struct Held {
        // Becomes null if the receiver is destroyed meanwhile; the replay then skips the entry.
        QPointer<QObject> receiver;
        int timerId;
        std::unique_ptr<QEvent> event;
    };
    int m_depth = 0;
    bool m_replayPosted = false;
    std::vector<Held> m_held;
};

Gate &gate()
{
    // Made by the first turn, so the application object must exist by then.
    static Gate *instance = new Gate;
    return *instance;
}

} // namespace

BrowserTurn::BrowserTurn()
{
    gate().begin();
}

BrowserTurn::~BrowserTurn()
{
    gate().end();
}
