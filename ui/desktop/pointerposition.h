// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWindow>

#include <optional>

class QMouseEvent;
class QWidget;

// Where the mouse events of a widget happen, as exactly as the platform tells.
// Qt 6.4 rounds a mouse event's position to whole logical pixels as it hands the event from
// the window to the widget, on X11 and on Wayland alike: at scale 1.5 or 2 a pointer on the
// second device pixel of a logical pixel would count as the next one. The window's own event
// still has the exact position, and is kept here for the widget's handler. Qt 6.8 hands the
// widget the exact position itself, and there the widget's event is taken as it is.
class ExactPointer : public QObject
{
public:
    // Whether this Qt rounds the positions it hands to widgets: hidpi_test checks it against
    // the running Qt.
    static constexpr bool needed() { return QT_VERSION < QT_VERSION_CHECK(6, 8, 0); }

    explicit ExactPointer(QWidget *widget);

    // Where `event`, as the widget got it, happened, in global logical pixels.
    QPointF globalPosition(const QMouseEvent *event) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();

    struct Seen {
        QEvent::Type type;
        quint64 timestamp;
        QPointF inWindow;
    };
    QWidget *m_widget;
    QPointer<QWindow> m_window; // the window watched
    std::optional<Seen> m_seen; // the last mouse event of that window
};
