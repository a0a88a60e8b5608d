// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class TMains;

// What a platform adds to the game's window once it is made: in a browser, the keys that the
// browser keeps for itself get others, a hidden tab pauses the game, and the page learns when
// the game ends. Elsewhere nothing.
void preparePlatform();
void attachPlatform(TMains &window);
