// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the machine the tests run on, and its byte order, into the suite's output.

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/utsname.h>
#endif

#include <bit>
#include <cstdio>
#include <string>

namespace {

#ifdef _WIN32
// The processor as Windows names it, and wine's version where wine runs the tests.
std::string machine()
{
    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    std::string name;
    switch (info.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_AMD64:
        name = "x86_64";
        break;
    case PROCESSOR_ARCHITECTURE_ARM64:
        name = "arm64";
        break;
    default:
        name = "processor " + std::to_string(info.wProcessorArchitecture);
    }
    name += " Windows";
    using WineVersion = const char *(*)();
    if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
        if (auto wine = reinterpret_cast<WineVersion>(
                reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "wine_get_version"))))
            name += std::string(" under wine ") + wine();
    }
    return name;
}
#else
std::string machine()
{
    utsname name{};
    if (uname(&name) != 0)
        return {};
    return name.machine;
}
#endif

} // namespace

int main()
{
    const std::string name = machine();
    if (name.empty())
        return 1;
    std::printf("tests run on %s, %s\n", name.c_str(),
                std::endian::native == std::endian::big ? "big-endian" : "little-endian");
    return 0;
}
