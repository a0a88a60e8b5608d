// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamewindow.h"
#include "translatable.h"

#include <cstdint>

// The window translates them in the context "Rounds".
inline constexpr const char *kWinMessage =
    RILVO_TRANSLATE_NOOP("Rounds", "Вы правильно соединили трубы.\nВы выйграли.\nСледующий уровень.");
inline constexpr const char *kLoseMessage = RILVO_TRANSLATE_NOOP("Rounds", "Вода не нашла путь.\nВы проиграли");

// The tick interval of a level in milliseconds: 1000 - 100 * level, at least 1.
int levelInterval(std::int32_t level);

void clearField();
void placeTapAndTank();

void Start_gameExecute(GameWindow &window);
void NextLevelExecute(GameWindow &window);
void LoseExecute(GameWindow &window);
