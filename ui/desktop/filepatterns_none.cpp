// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filepatterns.h"

QString gameFilePatterns()
{
    return QStringLiteral("*.rilv *.rilvo");
}
