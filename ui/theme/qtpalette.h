// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPalette>

// What differs between the versions of Qt in a palette (the desktop's scheme: qtscheme.h).

// The accent colour, a role of Qt 6.6 and later, from the highlight.
void setAccentFromHighlight(QPalette &palette);
