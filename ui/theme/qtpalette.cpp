// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qtpalette.h"

#include <QtGlobal>

// Copies Highlight into Accent group by group, so a disabled accent follows the disabled
// highlight; before Qt 6.6 the palette stays untouched.
void setAccentFromHighlight(QPalette &palette)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
        palette.setColor(group, QPalette::Accent, palette.color(group, QPalette::Highlight));
#else
    Q_UNUSED(palette);
#endif
}
