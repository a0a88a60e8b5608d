// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame as Windows has it round the window it made.
#include "frameextents.h"
#include "frameextents_p.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <optional>

#include <windows.h>

// Qt's frame margins on Windows leave out the resize borders at the sides and the bottom
// (SM_CXSIZEFRAME and SM_CXPADDEDBORDER), which Windows 10 draws invisible, and take as much
// off a fixed frame, which has none. Windows counts the whole frame, and centres by it: the
// frame is read from the window itself, as Windows has it once the window is made.
std::optional<QMargins> nativeFrame(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    // Other platforms' windows (offscreen) have no HWND.
    if (!handle || !handle->handle() || QGuiApplication::platformName() != QLatin1String("windows"))
        return std::nullopt;
    const auto hwnd = reinterpret_cast<HWND>(handle->winId());
    RECT outer;
    RECT inner;
    POINT corner{0, 0};
    if (!GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &inner) || !ClientToScreen(hwnd, &corner))
        return std::nullopt;
    // Windows counts in device pixels; the rest of the program in logical ones.
    const qreal ratio = handle->devicePixelRatio();
    auto logical = [ratio](LONG device) { return qRound(qreal(device) / ratio); };
    return QMargins(logical(corner.x - outer.left), logical(corner.y - outer.top),
                    logical(outer.right - (corner.x + inner.right)), logical(outer.bottom - (corner.y + inner.bottom)));
}

// Windows has the frame as soon as the window is made: there is nothing to ask for.
void askFrameExtents(QWidget *) {}
std::optional<QMargins> answeredFrame(QWidget *)
{
    return std::nullopt;
}
