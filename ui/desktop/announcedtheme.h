// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The theme that the desktop announces to its programs as it changes: on X11 the XSETTINGS
// manager's Net/ThemeName, which GTK follows. None where nothing announces one.
std::optional<QString> announcedThemeName();

// The string setting of that name in XSETTINGS data (the bytes of the manager's
// _XSETTINGS_SETTINGS property); none where it is missing, or the data are cut short.
std::optional<QString> xsettingsString(const QByteArray &data, const QByteArray &name);
