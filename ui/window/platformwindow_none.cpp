// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platformwindow.h"

void preparePlatform()
{
}

void attachPlatform(TMains &)
{
}

Qt::ConnectionType boxCommandConnection()
{
    return Qt::DirectConnection;
}
