// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>

class QWidget;

// The frame that the window manager puts round a top-level window, known before the window
// is first shown: on X11 the manager is asked for it (_NET_REQUEST_FRAME_EXTENTS), so that
// the window can be mapped at its final size and place; on Windows it is the whole frame that
// Windows has round the window once it is made, its invisible resize borders included. None
// where there is no window manager, or where it does not answer.
QMargins frameExtents(QWidget *window);

// Asks the window manager for the frame of `window` and goes on at once; a later
// frameExtents() then finds the answer waiting, where the manager gives one.
void askFrameExtents(QWidget *window);
