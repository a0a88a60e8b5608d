// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "appicon.h"

#include "artwork.h"

#include <QPainter>
#include <QPainterPath>

void paintAppIcon(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
    QLinearGradient sky(0, 8, 0, 248);
    sky.setColorAt(0, QColor(236, 244, 252));
    sky.setColorAt(1, QColor(196, 214, 236));
    p.fillPath(tile, sky);
    p.setPen(QPen(QColor::fromRgb(kNavy), 6));
    p.drawPath(tile);

    // A conduit from the left edge that bends down to the bottom edge.
    QPainterPath pipe;
    pipe.moveTo(8, 96);
    pipe.lineTo(120, 96);
    pipe.arcTo(QRectF(48, 96, 144, 144), 90, -90);
    pipe.lineTo(192, 248);
    p.setPen(QPen(QColor::fromRgb(kNavy), 76, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(pipe);
    p.setPen(QPen(QColor::fromRgb(kBlue), 52, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(pipe);
    p.setPen(QPen(QColor(150, 190, 255), 10, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(pipe.translated(-8, -10));

    // A drop of water falling from the bend.
    QPainterPath drop;
    drop.moveTo(84, 148);
    drop.cubicTo(84, 148, 56, 188, 56, 206);
    drop.cubicTo(56, 222, 68, 232, 84, 232);
    drop.cubicTo(100, 232, 112, 222, 112, 206);
    drop.cubicTo(112, 188, 84, 148, 84, 148);
    p.setPen(QPen(QColor::fromRgb(kNavy), 5));
    p.setBrush(QColor::fromRgb(kBlue));
    p.drawPath(drop);
}

QImage appIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(size / 256.0, size / 256.0);
    paintAppIcon(p);
    return image;
}

QIcon appIcon()
{
    // Painted once; the smaller sizes are scaled from it, which is quicker at start-up.
    const QImage large = appIconImage(256);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(large));
    for (int size : {128, 64, 48, 32})
        icon.addPixmap(QPixmap::fromImage(large.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    return icon;
}

QImage aboutPicture(QSize box, qreal ratio, QColor face)
{
    QImage image((QSizeF(box) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(face);
    QPainter p(&image);
    // The 95 x 100 picture, stretched to the box without keeping its proportions.
    p.scale(box.width() / 95.0, box.height() / 100.0);
    p.translate(0, 2.5);
    p.scale(95 / 256.0, 95 / 256.0);
    paintAppIcon(p);
    return image;
}
