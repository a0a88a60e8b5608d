// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fillsleep.h"

#include "browserturn.h"

#include <emscripten.h>

// A message to itself comes back as the browser's next task, with no timer's clamping to
// 4 ms, and the page is drawn between tasks when a frame is due.
EM_ASYNC_JS(void, rilvoYieldToBrowser, (), {
    await new Promise(resolve => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(null);
    });
});

void sleepForFill(std::chrono::steady_clock::time_point until)
{
    BrowserTurn turn;
    do
        rilvoYieldToBrowser();
    while (std::chrono::steady_clock::now() < until);
}
