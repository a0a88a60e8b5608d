// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ownerkeys.h"

#include <QDialog>

// Elsewhere the keys go back as the dialog closes, and execModal gives them to the owner.
int execKeepingOwnerKeys(QDialog &dialog, QWidget *)
{
    return dialog.exec();
}
