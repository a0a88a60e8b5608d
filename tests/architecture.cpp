// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the machine the tests run on, and its byte order, into the suite's output.

#include <sys/utsname.h>

#include <bit>
#include <cstdio>

int main()
{
    utsname name{};
    if (uname(&name) != 0)
        return 1;
    std::printf("tests run on %s, %s\n", name.machine,
                std::endian::native == std::endian::big ? "big-endian" : "little-endian");
    return 0;
}
