// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timerresolution.h"

#include <QCoreApplication>
#include <QTimer>

#include <windows.h>

#include <timeapi.h>

namespace {
bool held = false;
}

void holdFineTimerUntilIdle()
{
    // Given back from the event loop, which needs the application.
    if (held || !QCoreApplication::instance() || timeBeginPeriod(1) != TIMERR_NOERROR)
        return;
    held = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        timeEndPeriod(1);
        held = false;
    });
}
