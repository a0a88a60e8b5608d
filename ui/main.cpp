// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"
#include "displayguard.h"
#include "platformwindow.h"
#include "tmains.h"

#include <optional>

// Starts the program: the DisplayGuard lasts just until the application object is built, then the
// platform is prepared and runRilvo receives a function that makes the main window.
int main(int argc, char **argv)
{
    std::optional<DisplayGuard> guard(std::in_place);
    RilvoApplication app(argc, argv);
    guard.reset();
    preparePlatform();
    return runRilvo(app, [] {
        auto window = std::make_unique<TMains>();
        attachPlatform(*window);
        return window;
    });
}
