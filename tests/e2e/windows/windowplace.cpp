// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints, as JSON lines, where Windows has the desktop's work area and every visible
// top-level window: its handle, its frame, as Windows centres it, its client area's corner, which is
// where the X window of a program under wine stands, and whether its title bar is dark, where
// the desktop window manager says (null where it does not). What xwininfo is to X, for the
// tests. With "scheme light" or "scheme dark" it sets the apps' scheme instead, as Windows'
// settings do: the value in the registry, then the news to every window.

#include <windows.h>
#include <dwmapi.h>

#include <cstdio>
#include <cstring>

namespace {

BOOL CALLBACK printWindow(HWND window, LPARAM)
{
    RECT frame;
    POINT client{0, 0};
    if (!IsWindowVisible(window) || !GetWindowRect(window, &frame) || !ClientToScreen(window, &client))
        return TRUE;
    // DWMWA_USE_IMMERSIVE_DARK_MODE
    BOOL dark = FALSE;
    const bool told = DwmGetWindowAttribute(window, 20, &dark, sizeof dark) == S_OK;
    std::printf("{\"window\": %llu, \"frame\": [%ld, %ld, %ld, %ld], \"client\": [%ld, %ld], \"dark_title\": %s}\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)), frame.left, frame.top,
                frame.right - frame.left, frame.bottom - frame.top, client.x, client.y,
                told ? (dark ? "true" : "false") : "null");
    return TRUE;
}

int setScheme(bool light)
{
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", 0,
                        nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return 1;
    const DWORD value = light ? 1 : 0;
    const bool set = RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value),
                                    sizeof value) == ERROR_SUCCESS;
    RegCloseKey(key);
    if (!set)
        return 1;
    // To each top-level window in turn, each given a moment: a broadcast waits on every
    // window of the desktop, hidden ones too.
    EnumWindows(
        [](HWND window, LPARAM) -> BOOL {
            DWORD_PTR result;
            SendMessageTimeoutW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"),
                                SMTO_ABORTIFHUNG | SMTO_NORMAL, 500, &result);
            return TRUE;
        },
        0);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "scheme") == 0)
        return setScheme(std::strcmp(argv[2], "light") == 0);
    RECT work;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return 1;
    std::printf("{\"work\": [%ld, %ld, %ld, %ld]}\n", work.left, work.top, work.right - work.left,
                work.bottom - work.top);
    if (!EnumWindows(printWindow, 0))
        return 1;
    return std::fflush(stdout) == 0 ? 0 : 1;
}
