// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A widget test that hangs says where, instead of only being killed when its time is up:
// RILVO_HANG_DUMP_AFTER seconds after start() (ctest's timeout less a margin, set by the
// build), a thread of its own prints to stderr the stage, the test function, the event
// loops, the top-level widgets, the answerer's last events and every thread's stack.
namespace HangWatch {
// First thing in main, before the application object, which may hang too.
void start();
// Told in the dump; while the tests run, the main thread is asked for its widgets.
enum class Stage { Starting, Running, Ending };
void reached(Stage stage);
// An event of the answerer's, kept for the dump (the last ones only).
void note(const QString &what);
} // namespace HangWatch

// Prints the stack of every thread of this process to stderr, as far as the system lets it:
// each thread's own, then gdb's where there is one, unless RILVO_HANG_DEBUGGER is "none".
void printThreadStacks();
