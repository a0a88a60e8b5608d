// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hangwatch.h"

#include <cstdio>

void printThreadStacks()
{
    std::fprintf(stderr, "  (no thread stacks on this system)\n");
}
