// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The saved game's file on disk, through the system's own calls: only regular files are
// read or replaced, and a failure says why, in the player's language.

// The first `size` bytes of a file, or all of a shorter one.
std::optional<QByteArray> readFileStart(const QString &path, qsizetype size, QString *why);

// Replaces the file atomically: afterwards it holds either all the new bytes or what it held
// before. A link stays a link, and a file that is replaced keeps its permission bits; on
// Windows a read-only file is refused, as Windows keeps it, and the new file takes the
// folder's permissions, as any new file there does.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *why);

// A fresh name for the temporary file that a save of `target` writes before it takes the
// target's place: short, whatever the target's length, in the target's folder, and known
// as the game's own, so that one left by a save that was killed is removed by the next.
QString temporarySaveName(const QString &target);
