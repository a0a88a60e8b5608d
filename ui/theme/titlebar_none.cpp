// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "titlebar.h"

void showSchemeInTitleBar(QWidget *, Scheme)
{
}
