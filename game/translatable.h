// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Marks a text that the window shows in the player's language: it stays the Russian source
// here, where there is no Qt, and lupdate finds it under `context` by this name.
#define RILVO_TRANSLATE_NOOP(context, text) text
