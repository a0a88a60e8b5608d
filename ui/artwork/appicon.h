// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QImage>

class QPainter;

// The application icon: a blue conduit bend with water running out of it, painted on a
// square of 256 units, so that every size and the SVG show the same picture.
void paintAppIcon(QPainter &painter);
QImage appIconImage(int size);
// The icon in 256, 128, 64, 48 and 32 pixels.
QIcon appIcon();
// The About dialog's 95 x 100 picture, stretched to a box of the given logical size and
// drawn at the screen's device pixel ratio, on the box's face.
QImage aboutPicture(QSize box, qreal ratio, QColor face = QColor::fromRgb(0xfff0f0f0));
