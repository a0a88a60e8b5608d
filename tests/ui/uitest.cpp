// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "uitest.h"

#include "fieldview.h"

QImage Game::field() const
{
    return window->clientArea()->canvas().image();
}

namespace {
QtMessageHandler standardHandler = nullptr;
void quiet(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The offscreen platform says so on every window it shows and every keyboard grab.
    if (text.contains(QLatin1String("does not support propagateSizeHints"))
        || text.contains(QLatin1String("does not support grabbing the keyboard")))
        return;
    standardHandler(type, context, text);
}
} // namespace

void quietOffscreenWarnings()
{
    standardHandler = qInstallMessageHandler(quiet);
}
