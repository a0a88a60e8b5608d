// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcedtheme.h"

// Here the platform reports a change of scheme itself, or nothing does.
std::optional<QString> announcedThemeName()
{
    return std::nullopt;
}
