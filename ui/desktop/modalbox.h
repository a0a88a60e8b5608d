// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Qt>

class QDialog;
class QMessageBox;
class QWidget;

// Runs a modal dialog or box of `owner`, then gives the keys back to `owner`: where no
// window manager hands the focus back when a box closes, the next shortcut would do nothing.
// On Windows the keys stay with `owner` as Windows' own dialog closes, never passing through
// the dialog's stand-in, which is not on screen.
int execModal(QDialog &dialog, QWidget *owner);

// The frame of every box of the game: a title and a close box, asked for without a minimise
// or a maximise box, at the size it has when shown.
inline constexpr Qt::WindowFlags kBoxFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                             | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
// A message box as a direct transient of the window, in that frame; it is not resized.
void frameAsBox(QMessageBox &box);
