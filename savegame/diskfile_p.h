// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What the systems' own halves of the saved game's file share.

// Fresh temporary names tried before a save gives up: the names are random, so a clash
// with a file already there is rare, and a hundred of them means something else is wrong.
inline constexpr int kTemporaryNameAttempts = 100;

// The wildcard pattern (with '?') that matches the names temporarySaveName gives `target`.
QString temporarySavePattern(const QString &target);
