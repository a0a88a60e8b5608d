// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandbinding.h"

#include <QAbstractButton>
#include <QAction>

// Ties menu items and buttons to shared commands. Binding copies the command's state once, then
// signals carry later enabled and checked changes to the widget, while clicks go back through
// execute. Caption and shortcut are copied only at binding.
void execute(QAction *command)
{
    if (command->isEnabled())
        command->trigger();
}

void bindMenuItem(QAction *item, QAction *command, std::optional<QString> caption,
                  std::optional<QKeySequence> shortcut)
{
    item->setText(caption.value_or(command->text()));
    item->setShortcut(shortcut.value_or(command->shortcut()));
    item->setEnabled(command->isEnabled());
    QObject::connect(command, &QAction::enabledChanged, item, &QAction::setEnabled);
    if (command->isCheckable()) {
        item->setCheckable(true);
        item->setChecked(command->isChecked());
        QObject::connect(command, &QAction::toggled, item, &QAction::setChecked);
    }
    // With the command as context, the connection ends when it is destroyed, so the captured
    // pointer is never used afterwards.
    QObject::connect(item, &QAction::triggered, command, [command] { execute(command); });
}

void bindButton(QAbstractButton *button, QAction *command)
{
    button->setText(command->text());
    button->setEnabled(command->isEnabled());
    QObject::connect(command, &QAction::enabledChanged, button, &QAbstractButton::setEnabled);
    QObject::connect(button, &QAbstractButton::clicked, command, [command] { execute(command); });
}
