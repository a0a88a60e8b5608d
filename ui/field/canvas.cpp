// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"

#include "imagelist.h"

#include <algorithm>

// Paints logical coordinates onto an image held in device pixels. Drawing goes through painter(),
// which opens a QPainter on first use and keeps it for later calls; whatever hands out, replaces
// or presents the image calls finish() first. Rectangles pass their edges through deviceRect,
// while text and slanted strokes are scaled by the painter itself. Colours, pen and position are
// kept in the canvas, so they outlast both painter and surface.
ImageCanvas::ImageCanvas(std::function<void(const QRect &)> present) : m_present(std::move(present))
{
    m_pen.setCapStyle(Qt::SquareCap);
    m_pen.setJoinStyle(Qt::MiterJoin);
}

ImageCanvas::~ImageCanvas() = default;

void ImageCanvas::resize(QSize logicalSize, qreal devicePixelRatio, QColor fill)
{
    // The open painter points at m_image, so it has to end before the image is replaced.
    finish();
    QImage next((QSizeF(logicalSize) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    next.fill(fill);
    m_image = std::move(next);
    m_ratio = devicePixelRatio;
    m_logicalSize = logicalSize;
}

const QImage &ImageCanvas::image()
{
    finish();
    return m_image;
}

QImage &ImageCanvas::pixels()
{
    finish();
    return m_image;
}

void ImageCanvas::setImage(const QImage &image)
{
    finish();
    m_image = image;
}

QPainter &ImageCanvas::painter()
{
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(&m_image);
    return *m_painter;
}

void ImageCanvas::finish()
{
    m_painter.reset();
}

QRect ImageCanvas::deviceRect(qreal left, qreal top, qreal right, qreal bottom) const
{
    // Edges are rounded, not sizes, so neighbours neither gap nor overlap: at ratio 1.5, logical 1
    // to 3 covers device pixels 2 to 4, and a rectangle starting at 3 begins at 5.
    return QRect(QPoint(device(left), device(top)), QPoint(device(right) - 1, device(bottom) - 1));
}

void ImageCanvas::setBrushColor(QColor colour)
{
    m_brush = colour;
}

void ImageCanvas::FillRect(int left, int top, int right, int bottom)
{
    const int x0 = std::min(left, right), x1 = std::max(left, right);
    const int y0 = std::min(top, bottom), y1 = std::max(top, bottom);
    if (x0 == x1 || y0 == y1)
        return;
    painter().fillRect(deviceRect(x0, y0, x1, y1), m_brush);
}

void ImageCanvas::setPen(QColor colour, int width)
{
    m_pen.setColor(colour);
    m_pen.setWidth(width);
}

void ImageCanvas::MoveTo(int x, int y)
{
    m_position = {x, y};
}

void ImageCanvas::LineTo(int x, int y)
{
    QPainter &p = painter();
    const int width = m_pen.width();
    // Width 1 from (2,3) to (5,3) gives edges 1.5 to 5.5 and 2.5 to 3.5; at ratio 1 that fills
    // pixels 2 to 5 of row 3, end point included.
    if ((m_position.x() == x || m_position.y() == y) && width % 2 == 1) {
        // An upright line with square caps is a rectangle: filling it gives the stroke's
        // pixels at every scale, several times faster.
        const qreal half = width / 2.0;
        p.fillRect(deviceRect(std::min(m_position.x(), x) - half, std::min(m_position.y(), y) - half,
                              std::max(m_position.x(), x) + half, std::max(m_position.y(), y) + half),
                   m_pen.color());
    } else {
        // The scale must not outlast this stroke, since the other calls pass device pixels to the
        // same painter.
        p.save();
        p.scale(m_ratio, m_ratio);
        p.setPen(m_pen);
        p.drawLine(m_position, QPoint(x, y));
        p.restore();
    }
    m_position = {x, y};
}

void ImageCanvas::DrawFocusRect(int left, int top, int right, int bottom)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    QPainter &p = painter();
    p.save();
    // Xor with white inverts, so drawing the same rectangle again restores the image.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Every pixel of the border whose x + y is even, each exactly once.
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            p.fillRect(deviceRect(x, y, x + 1, y + 1), Qt::white);
    };
    for (int x = left; x < right; ++x) {
        dot(x, top);
        // In a rectangle one pixel high both edges are the same row, and a second dot would undo
        // the first.
        if (bottom - 1 > top)
            dot(x, bottom - 1);
    }
    for (int y = top + 1; y < bottom - 1; ++y) {
        dot(left, y);
        if (right - 1 > left)
            dot(right - 1, y);
    }
    p.restore();
}

void ImageCanvas::draw(const ImageList &images, int index, int x, int y)
{
    const ImageList::Picture &picture = images.picture(index, m_ratio);
    if (picture.image.isNull())
        return;
    // Only the opaque part is blended: most pieces leave large margins clear.
    painter().drawImage(QPoint(device(x), device(y)) + picture.opaque.topLeft(), picture.image,
                        picture.opaque);
}

void ImageCanvas::setTextColor(QColor colour)
{
    m_text = colour;
}

void ImageCanvas::TextRect(const QRect &area, const QString &text, const QFont &font)
{
    QPainter &p = painter();
    p.save();
    p.scale(m_ratio, m_ratio);
    p.setFont(font);
    p.setPen(m_text);
    p.drawText(area, Qt::AlignCenter, text);
    p.restore();
}

void ImageCanvas::flush(const QRect &area)
{
    // Painting ends before the callback runs, so the callback can use the image.
    finish();
    if (m_present)
        m_present(area);
}
