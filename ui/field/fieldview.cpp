// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fieldview.h"

#include <QPaintEvent>
#include <QPainter>

FieldView::FieldView(QColor background, QWidget *parent)
    : QWidget(parent), m_background(background), m_canvas([this](const QRect &area) { repaint(area); })
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldView::rebuild()
{
    m_canvas.resize(size(), devicePixelRatioF(), m_background);
    if (onBufferRebuilt)
        onBufferRebuilt();
}

void FieldView::paintEvent(QPaintEvent *event)
{
    // Moved to a screen of another density: paint the field anew at the new resolution.
    if (m_canvas.ratio() != devicePixelRatioF())
        rebuild();
    QPainter painter(this);
    const QImage &buffer = m_canvas.image();
    const QRect area = event->rect();
    const qreal ratio = m_canvas.ratio();
    painter.drawImage(area, buffer,
                      QRectF(area.topLeft() * ratio, area.size() * ratio));
}

void FieldView::resizeEvent(QResizeEvent *)
{
    rebuild();
}

