// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "accessibleclock.h"
#include "fieldtable.h"

#include <QAccessible>

namespace {

// Chooses the accessible object for a widget: the field's table is tried first, then the clock's
// text, and null leaves the choice to Qt.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (QAccessibleInterface *table = fieldTableFor(object))
        return table;
    return clockTextFor(object);
}

} // namespace

void installAccessibility()
{
    // Keeps a second call from reaching Qt.
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(factory);
    installed = true;
}
