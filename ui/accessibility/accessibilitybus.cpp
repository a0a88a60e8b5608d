// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibilitybus.h"

#include <QAccessible>

#include <utility>

namespace {

std::function<void(QAccessibleEvent *)> &listener()
{
    static std::function<void(QAccessibleEvent *)> instance;
    return instance;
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

bool bridgeHearsEvents()
{
    if (listener() || !QAccessible::isActive())
        return false;
    // Qt tells which handler there is only by putting another in its place.
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return !handler;
}

void tellAccessibility(QAccessibleEvent *event)
{
    if (listener())
        listener()(event);
    else
        QAccessible::updateAccessibility(event);
}
