// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints, as JSON lines, where Windows has the desktop's work area and every visible
// top-level window: its frame, as Windows centres it, and its client area's corner, which is
// where the X window of a program under wine stands. What xwininfo is to X, for the tests.

#include <windows.h>

#include <cstdio>

namespace {

BOOL CALLBACK printWindow(HWND window, LPARAM)
{
    RECT frame;
    POINT client{0, 0};
    if (IsWindowVisible(window) && GetWindowRect(window, &frame) && ClientToScreen(window, &client))
        std::printf("{\"frame\": [%ld, %ld, %ld, %ld], \"client\": [%ld, %ld]}\n", frame.left, frame.top,
                    frame.right - frame.left, frame.bottom - frame.top, client.x, client.y);
    return TRUE;
}

} // namespace

int main()
{
    RECT work;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return 1;
    std::printf("{\"work\": [%ld, %ld, %ld, %ld]}\n", work.left, work.top, work.right - work.left,
                work.bottom - work.top);
    if (!EnumWindows(printWindow, 0))
        return 1;
    return std::fflush(stdout) == 0 ? 0 : 1;
}
