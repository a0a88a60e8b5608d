// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>

// What a screen reader says of the field, in the player's language.

// "пусто", "горизонтальная труба", "кран"...; any code that is no piece reads as empty.
QString pieceName(std::int32_t kind);
// "Ряд 1, столбец 2: пусто"; rows and columns counted from 1, the tap's column first.
QString squareName(int row, int column, std::int32_t kind, bool water);
// The next-piece panel: "Следующая труба: …", or that none is offered.
QString offeredName(std::int32_t kind);
// The time left: "1:59".
QString timeLeftName(std::int32_t minutes, std::int32_t seconds);
// The clock: "Время 1:59".
QString clockName(std::int32_t minutes, std::int32_t seconds);
