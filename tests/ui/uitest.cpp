// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "uitest.h"

#include "fieldview.h"
#include "recordfile.h"

#include <limits>

QImage Game::field() const
{
    return window->clientArea()->canvas().image();
}

void fillRecords(const QString &path)
{
    RecordFile(path).change([](RecordTable &table) {
        for (int i = 0; i < kRecordRows; ++i)
            addResult(table, {"Рекордсмен", std::numeric_limits<std::int32_t>::max(), i}, 1);
    });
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
