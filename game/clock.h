// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamewindow.h"

#include <cstdint>
#include <string>

// The text of a clock label: two digits for values below 10 ("05"), the digits otherwise.
std::string clockText(std::int32_t value);

// The handler of a tick of the timer Time.
void TimeTimer(GameWindow &window);
