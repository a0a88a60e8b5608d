// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// DwmSetWindowAttribute as a test sees it: a copy of rilvo.exe whose import of dwmapi.dll is
// renamed to this library (test_windows.py makes it) calls this instead, which writes each
// call, the value asked for too, as a JSON line to the file that RILVO_DWM_RECORD names, then
// hands it on to dwmapi.dll. Wine keeps no such attribute, so that nothing else shows the call.

#include <windows.h>

#include <cstdio>

extern "C" __declspec(dllexport) HRESULT WINAPI DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value,
                                                                      DWORD size)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"RILVO_DWM_RECORD", path, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        if (FILE *record = _wfopen(path, L"a")) {
            long long asked = -1;
            if (value && size == sizeof(DWORD))
                asked = *static_cast<const DWORD *>(value);
            std::fprintf(record, "{\"window\": %llu, \"attribute\": %lu, \"size\": %lu, \"value\": %lld}\n",
                         static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)), attribute, size, asked);
            std::fclose(record);
        }
    }
    using Set = HRESULT(WINAPI *)(HWND, DWORD, LPCVOID, DWORD);
    HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    const auto set = dwm ? reinterpret_cast<Set>(reinterpret_cast<void *>(GetProcAddress(dwm, "DwmSetWindowAttribute")))
                         : nullptr;
    return set ? set(window, attribute, value, size) : E_NOTIMPL;
}
