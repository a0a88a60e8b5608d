// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where no window manager is asked, the platform places windows itself and knows their
// frames when it draws them: Qt's frame margins are all there is.
#include "frameextents.h"
#include "frameextents_p.h"

#include <QWidget>

#include <optional>

void askFrameExtents(QWidget *) {}
std::optional<QMargins> answeredFrame(QWidget *)
{
    return std::nullopt;
}
std::optional<QMargins> nativeFrame(const QWidget *)
{
    return std::nullopt;
}
