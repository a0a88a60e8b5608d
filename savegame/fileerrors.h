// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <sys/types.h>

// What the player is told when a file cannot be read or written, in the player's language.

// The kind of a file that is not a regular one: "папка", "сокет"...
QString whatItIs(mode_t mode);
// A sentence that refuses a file that is not a regular one.
QString notAPlainFile(mode_t mode);
// The cause the system gave for a failed call (errno).
QString systemReason(int error, bool writing);
// Why a file could not be made in `folder`: there, missing rights are the folder's.
QString creationReason(int error, const QString &folder);
// A path as the system writes it.
QString nativePath(const QString &path);

#ifdef Q_OS_WIN
// The same sentences for the causes that Windows gives (GetLastError).
QString windowsReason(unsigned long error, bool writing);
QString windowsCreationReason(unsigned long error, const QString &folder);
#endif
