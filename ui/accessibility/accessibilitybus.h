// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QAccessibleEvent;

// Whether anybody listens for accessibility events: an assistive technology on the
// platform's bridge, or a listener given here, which then takes every event the game tells
// in place of the bridge (tests, where the platform has no bridge).
bool accessibilityListening();
void setAccessibilityListener(std::function<void(QAccessibleEvent *)> listener);
void tellAccessibility(QAccessibleEvent *event);
// Whether what the game tells goes to the platform's bridge: accessibility is on, and neither
// a listener given here nor an update handler of Qt's takes the events in its place.
bool bridgeHearsEvents();
