// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "piecepanel.h"

#include "dragcontroller.h"
#include "gamestate.h"
#include "pointerposition.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

// Keeps the panel's picture in an off-screen canvas and hands mouse and key events to a drag
// controller. Painting goes into m_canvas, and paintEvent only copies it to the label. During a
// pause m_covered holds the hidden picture, which followPause puts back and wipe discards. Until a
// controller is set, the mouse handlers do nothing.
PiecePanel::PiecePanel(QColor background, QWidget *parent)
    : QLabel(parent), m_background(background), m_canvas([this](const QRect &area) { repaint(area); }),
      m_pointer(new ExactPointer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void PiecePanel::wipe()
{
    // Whatever a pause has saved goes too, so a resize during a pause leaves nothing to put back.
    m_covered = {};
    if (m_canvas.logicalSize() != size() || m_canvas.ratio() != devicePixelRatioF())
        m_canvas.resize(size(), devicePixelRatioF(), m_background);
    m_canvas.setBrushColor(m_background);
    m_canvas.FillRect(0, 0, width(), height());
    repaint();
}

void PiecePanel::followPause()
{
    if (paused) {
        // Taken before the wipe and stored after it, because wipe empties m_covered. The copy
        // shares its pixels until the canvas is painted, then keeps the old ones.
        QImage shown = m_canvas.image();
        wipe();
        m_covered = std::move(shown);
        return;
    }
    const QImage picture = std::exchange(m_covered, {});
    wipe();
    // The wipe has brought the canvas to its present size. A null picture, or one saved at another
    // size or density, does not match, and the plain face stays.
    if (picture.size() != m_canvas.image().size())
        return;
    m_canvas.setImage(picture);
    repaint();
}

void PiecePanel::recolour(const FieldColours &from, const FieldColours &to)
{
    ::recolour(m_canvas.pixels(), from, to);
    if (!m_covered.isNull())
        ::recolour(m_covered, from, to);
}

void PiecePanel::resizeEvent(QResizeEvent *)
{
    wipe();
}

void PiecePanel::paintEvent(QPaintEvent *)
{
    // Does not call wipe, which would call repaint from inside a paint event.
    if (m_canvas.ratio() != devicePixelRatioF())
        m_canvas.resize(size(), devicePixelRatioF(), m_background);
    QPainter painter(this);
    painter.drawImage(rect(), m_canvas.image());
}

QPointF PiecePanel::pointer(const QMouseEvent *event) const
{
    return m_pointer->globalPosition(event);
}

void PiecePanel::mousePressEvent(QMouseEvent *event)
{
    if (!m_drag)
        return;
    // During a drag every press ends here, so a second left press cannot begin another drag.
    if (m_drag->active()) {
        if (event->button() == Qt::RightButton)
            m_drag->cancel();
        return;
    }
    if (event->button() == Qt::LeftButton)
        m_drag->begin(event->position().toPoint(), pointer(event));
}

void PiecePanel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag && m_drag->active())
        m_drag->move(pointer(event));
}

void PiecePanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_drag && m_drag->active() && event->button() == Qt::LeftButton)
        m_drag->release(pointer(event));
}

void PiecePanel::keyPressEvent(QKeyEvent *event)
{
    if (m_drag && m_drag->active() && event->key() == Qt::Key_Escape)
        m_drag->cancel();
    else
        QLabel::keyPressEvent(event);
}
