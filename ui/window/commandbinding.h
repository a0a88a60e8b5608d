// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeySequence>
#include <QString>

#include <optional>

class QAbstractButton;
class QAction;

// Commands are QActions that no widget holds, so their own shortcuts are never registered;
// each menu item and button bound to one registers what it shows, once.

// Runs the command's handler only while the command is enabled, by any path.
void execute(QAction *command);

// A menu item shows the command's caption and shortcut unless it has its own, follows its
// enabled state and, for a command with a check mark, its mark, and executes it when chosen.
void bindMenuItem(QAction *item, QAction *command, std::optional<QString> caption = {},
                  std::optional<QKeySequence> shortcut = {});

// A tool button takes its caption, its enabled state and its click from the command.
void bindButton(QAbstractButton *button, QAction *command);
