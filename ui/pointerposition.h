// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>

class QMouseEvent;
class QWidget;

// Where a mouse event happened, in global logical pixels, as exactly as the platform knows.
// Qt 6.4 on X11 rounds event positions to whole logical pixels, which at scale 1.5 or 2 moves
// a pointer on the second device pixel of a logical pixel into the next one; there the
// pointer's device position is asked for and divided by the scale.
QPointF exactGlobalPosition(const QMouseEvent *event, const QWidget *widget);
