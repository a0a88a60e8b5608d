// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filecommand.h"

#include "modalbox.h"

#include <QFileDialog>

QString FileCommand::fileName()
{
    return dialog()->selectedFiles().value(0);
}

void FileCommand::run()
{
    m_handlers.before();
    QFileDialog *shown = dialog();
    if (execModal(*shown, m_owner) == QDialog::Accepted)
        m_handlers.accept();
    else
        m_handlers.cancel();
    // The handlers have read the name: the dialog, its completion list with it, goes.
    if (m_dialog == shown)
        delete m_dialog;
}
