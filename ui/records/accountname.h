// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The full name of the user's account, else its login name; empty when the system has neither.
QString accountName();
