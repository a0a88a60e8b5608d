// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// What each platform's own file (frameextents_PLATFORM.cpp) gives frameExtents(), beside
// askFrameExtents().

// The whole frame that the system has round a window it has made, where Qt's margins leave
// part of it out; none where they are to be taken.
std::optional<QMargins> nativeFrame(const QWidget *window);

// The frame that the window manager gives a window it has not framed yet, asked for and
// waited for; none where there is no manager to ask, or it does not answer.
std::optional<QMargins> answeredFrame(QWidget *window);
