// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "accessibleclock.h"
#include "fieldtable.h"

#include <QAccessible>

#include <utility>

namespace {

// Sends accessibility events to the listener if one is set and to Qt otherwise, and registers the
// factory that makes the field's table and the clock's text. The listener is a function-local
// static, made on first use and shared by the functions below.
std::function<void(QAccessibleEvent *)> &listener()
{
    static std::function<void(QAccessibleEvent *)> instance;
    return instance;
}

QAccessibleInterface *factory(const QString &, QObject *object)
{
    // An object that is no field falls through to the clock test; null from both declines it.
    if (QAccessibleInterface *table = fieldTableFor(object))
        return table;
    return clockTextFor(object);
}

} // namespace

bool accessibilityListening()
{
    return listener() || QAccessible::isActive();
}

void setAccessibilityListener(std::function<void(QAccessibleEvent *)> listen)
{
    listener() = std::move(listen);
}

void tellAccessibility(QAccessibleEvent *event)
{
    if (listener())
        listener()(event);
    else
        QAccessible::updateAccessibility(event);
}

void installAccessibility()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(factory);
    installed = true;
}
