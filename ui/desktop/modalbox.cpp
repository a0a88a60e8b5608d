// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modalbox.h"

#include "boxframe.h"
#include "ownerkeys.h"

#include <QDialog>
#include <QLayout>
#include <QMessageBox>
#include <QWidget>

void frameAsBox(QMessageBox &box)
{
    box.setWindowFlags(kBoxFlags);
    // The box sizes itself to its text; once shown, nothing may make it larger.
    box.layout()->setSizeConstraint(QLayout::SetFixedSize);
    frameBoxOfOwner(&box, box.parentWidget());
}

int execModal(QDialog &dialog, QWidget *owner)
{
    const int result = execKeepingOwnerKeys(dialog, owner);
    owner->activateWindow();
    return result;
}
