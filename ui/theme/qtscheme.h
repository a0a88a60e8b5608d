// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scheme.h"

#include <functional>
#include <optional>

class QObject;

// What differs between the versions of Qt in the desktop's scheme (the palette's: qtpalette.h).

// The desktop's scheme as Qt reports it (Qt 6.5 and later); none where Qt has no scheme or
// the platform does not say.
std::optional<Scheme> qtColourScheme();
// Calls back, in the context's thread, when Qt's colour scheme changes; nothing where Qt has none.
void onQtColourSchemeChanged(QObject *context, std::function<void()> changed);
