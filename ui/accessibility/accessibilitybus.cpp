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

void tellAccessibility(QAccessibleEvent *event)
{
    if (listener())
        listener()(event);
    else
        QAccessible::updateAccessibility(event);
}
