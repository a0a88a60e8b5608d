// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamewindow.h"

#include <cstdint>

// Whether a piece of this kind takes in water moving with this heading.
bool acceptsWater(std::int32_t kind, std::int32_t heading);

// Follows the water from square (row, column), entered with the given heading, animating
// every square that takes it in. True when the water reaches the tank.
bool TraceWater(GameWindow &window, std::int32_t row, std::int32_t column, std::int32_t heading);

// The handler of the command OpeningWater: releases the water from the tap.
void OpeningWaterExecute(GameWindow &window);
