// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filepatterns.h"

// Windows' own save dialog gives a bare name the first extension of the chosen filter, in
// place of the default suffix: there, "rilvo" comes first.
QString gameFilePatterns()
{
    return QStringLiteral("*.rilvo *.rilv");
}
