// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Windows wakes a sleeping thread on its timer's ticks, 15.6 ms apart unless a program asks
// for finer ones, which cost power across the system. The water's steps of 1 ms ask for
// 1 ms ticks while they run and give them back when the event loop runs again, after the
// release. Elsewhere a sleep is as fine as asked already, and this does nothing.
void holdFineTimerUntilIdle();
