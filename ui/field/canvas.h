// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <functional>
#include <memory>

class ImageList;

// The drawing operations the game uses, with the toolkit semantics it relies on.
class Canvas
{
public:
    virtual ~Canvas() = default;

    virtual void setBrushColor(QColor colour) = 0;
    // Covers left..right-1 and top..bottom-1; a rectangle with its edges reversed paints
    // the area between them just the same.
    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    virtual void setPen(QColor colour, int width) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Inverts every other pixel along the inside of the rectangle.
    virtual void DrawFocusRect(int left, int top, int right, int bottom) = 0;
    // Draws one image through its mask; indexes without an image draw nothing.
    virtual void draw(const ImageList &images, int index, int x, int y) = 0;
    // The colour of the texts from now on, black at first.
    virtual void setTextColor(QColor colour) = 0;
    // Writes the text in that colour, centred in the rectangle.
    virtual void TextRect(const QRect &area, const QString &text, const QFont &font) = 0;
    // Puts what has been drawn inside the rectangle on screen before returning.
    virtual void flush(const QRect &area) = 0;
};

// A canvas over an image whose pixels may be finer than the logical ones (high-density
// screens). It draws in device pixels, never smoothed, so pieces keep their exact colours.
class ImageCanvas : public Canvas
{
public:
    explicit ImageCanvas(std::function<void(const QRect &)> present = {});
    ~ImageCanvas() override;

    // Makes a new surface of one colour.
    void resize(QSize logicalSize, qreal devicePixelRatio, QColor fill);
    // The image in device pixels, with drawing finished; painting starts again on the next call.
    const QImage &image();
    // Puts back an image taken from image() at the same size and ratio.
    void setImage(const QImage &image);
    // The image to change in place, with drawing finished.
    QImage &pixels();
    qreal ratio() const { return m_ratio; }
    QSize logicalSize() const { return m_logicalSize; }

    void setBrushColor(QColor colour) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void setPen(QColor colour, int width) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void DrawFocusRect(int left, int top, int right, int bottom) override;
    void draw(const ImageList &images, int index, int x, int y) override;
    void setTextColor(QColor colour) override;
    void TextRect(const QRect &area, const QString &text, const QFont &font) override;
    void flush(const QRect &area) override;

private:
    QPainter &painter();
    void finish();
    int device(qreal logical) const { return qRound(logical * m_ratio); }
    // The device pixels of a logical rectangle given by its edges.
    QRect deviceRect(qreal left, qreal top, qreal right, qreal bottom) const;

    QImage m_image;
    qreal m_ratio = 1.0;
    QSize m_logicalSize;
    std::unique_ptr<QPainter> m_painter;
    std::function<void(const QRect &)> m_present;
    QColor m_brush = Qt::white;
    QPen m_pen;
    QColor m_text = Qt::black;
    QPoint m_position;
};
