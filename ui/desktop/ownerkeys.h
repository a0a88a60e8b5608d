// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QDialog;
class QWidget;

// Runs the modal `dialog` of `owner` with what the platform needs for the keys to come back
// to `owner` as it closes (ownerkeys_PLATFORM.cpp); execModal says what that is.
int execKeepingOwnerKeys(QDialog &dialog, QWidget *owner);
