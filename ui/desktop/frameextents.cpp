// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame from what Qt knows and what the platform adds (frameextents_PLATFORM.cpp).
#include "frameextents.h"
#include "frameextents_p.h"

#include <QWidget>
#include <QWindow>

#include <optional>

QMargins frameExtents(QWidget *window)
{
    // What Qt knows: all of it once the window is on screen, and on platforms that draw
    // their own frames; on X11 nothing before the window manager has framed the window.
    QWindow *handle = window->windowHandle();
    if (const std::optional<QMargins> native = nativeFrame(window))
        return *native;
    const QMargins known = handle ? handle->frameMargins() : QMargins();
    if (handle && handle->isExposed())
        return known;
    return answeredFrame(window).value_or(known);
}
