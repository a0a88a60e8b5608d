// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Makes every widget that is an AccessibleField a table of named squares, and the clock one
// text, for assistive technologies. Called once, before the window is made.
void installAccessibility();
