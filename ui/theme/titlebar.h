// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "scheme.h"

class QWidget;

// Where the system draws a window's title bar (Windows), it draws it dark or light with the
// game. Elsewhere the window manager's theme decides, and this does nothing. The window must
// have been shown.
void showSchemeInTitleBar(QWidget *window, Scheme scheme);
