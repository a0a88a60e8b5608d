// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pointerposition.h"

#include <QMouseEvent>
#include <QWidget>

ExactPointer::ExactPointer(QWidget *widget) : QObject(widget), m_widget(widget)
{
    if constexpr (!needed())
        return;
    // The window exists once the widget is shown, before any mouse event can reach it.
    widget->installEventFilter(this);
    watchWindow();
}

void ExactPointer::watchWindow()
{
    QWindow *window = m_widget->window()->windowHandle();
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    m_seen.reset();
    if (window)
        window->installEventFilter(this);
}

bool ExactPointer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget) {
        if (event->type() == QEvent::Show)
            watchWindow();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        m_seen = Seen{event->type(), mouse->timestamp(), mouse->position()};
        break;
    }
    default:
        break;
    }
    return false;
}

QPointF ExactPointer::globalPosition(const QMouseEvent *event) const
{
    const QPointF rounded = m_widget->mapToGlobal(event->position());
    if constexpr (!needed())
        return rounded; // exact already
    // Only the window's event that this one was made from: an event sent to the widget
    // alone keeps its own position.
    if (m_seen && m_seen->type == event->type() && m_seen->timestamp == event->timestamp()) {
        // Counted from the window's origin as Qt places it, so that mapping back into any
        // widget of the window gives the exact local position.
        const QPointF exact = m_widget->window()->mapToGlobal(QPointF(0, 0)) + m_seen->inWindow;
        if (qAbs(exact.x() - rounded.x()) < 1.0 && qAbs(exact.y() - rounded.y()) < 1.0)
            return exact;
    }
    return rounded;
}
