// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// Watches the start of the application object. Where Qt cannot start its platform (no
// display to open the window on, a platform named in QT_QPA_PLATFORM that Qt does not have)
// it would abort with a long message about reinstalling; instead the player gets one line
// that names the cause, and exit status 1. Qt's other messages of the start are passed on
// once the guard ends.
class DisplayGuard
{
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;
};
