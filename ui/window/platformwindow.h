// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Qt>

class TMains;

// What a platform adds to the game, before its window is made and once it is: in a browser,
// the records kept in the browser's storage, the keys that the browser keeps for itself get
// others, a hidden tab pauses the game, and the page learns when the game ends. Elsewhere
// nothing.
void preparePlatform();
void attachPlatform(TMains &window);

// How a command whose handler opens a box at once reaches that handler. In a browser, from the
// event loop: begun inside the browser's key handler, the records' table opened after a lost
// game's boxes often took no key until it closed. Elsewhere directly.
Qt::ConnectionType boxCommandConnection();
