// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "titlebar.h"

#include <QWidget>

#include <windows.h>
#include <dwmapi.h>

void showSchemeInTitleBar(QWidget *window, Scheme scheme)
{
    // DWMWA_USE_IMMERSIVE_DARK_MODE, Windows 10 20H1 and later; older MinGW headers lack its name.
    constexpr DWORD kImmersiveDarkMode = 20;
    const BOOL dark = scheme == Scheme::Dark ? TRUE : FALSE;
    DwmSetWindowAttribute(reinterpret_cast<HWND>(window->winId()), kImmersiveDarkMode, &dark, sizeof dark);
}
