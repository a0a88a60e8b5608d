// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pointerposition.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

#ifdef RILVO_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// The pointer in device pixels of the top-level window's own, as the X server has it.
std::optional<QPoint> devicePointer(const QWidget *widget)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    const auto window = xcb_window_t(widget->window()->winId());
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, window), nullptr), &std::free);
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return QPoint(reply->win_x, reply->win_y);
}

} // namespace
#endif

QPointF exactGlobalPosition(const QMouseEvent *event, const QWidget *widget)
{
    const QPointF rounded = widget->mapToGlobal(event->position());
#ifdef RILVO_HAVE_XCB
    const qreal ratio = widget->devicePixelRatioF();
    if (ratio != 1.0) {
        if (const std::optional<QPoint> device = devicePointer(widget)) {
            // Counted from the window's origin as Qt places it, so that mapping back into
            // any widget of the window gives the exact local position.
            const QPointF exact = widget->window()->mapToGlobal(QPointF(0, 0)) + QPointF(*device) / ratio;
            // The pointer may have gone on since the event: then the event's own position.
            if (qAbs(exact.x() - rounded.x()) < 1.0 && qAbs(exact.y() - rounded.y()) < 1.0)
                return exact;
        }
    }
#endif
    return rounded;
}
