// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timerresolution.h"

// A sleep is as fine as asked already.
void holdFineTimerUntilIdle() {}
