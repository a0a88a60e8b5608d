// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "canvas.h"

#include <QLabel>

class DragController;
class ExactPointer;

// The next-piece panel: a label with a drawing surface of its own. Pressing the left
// button on it starts dragging the offered piece at once.
class PiecePanel : public QLabel
{
    Q_OBJECT
public:
    PiecePanel(QColor background, QWidget *parent);

    ImageCanvas &canvas() { return m_canvas; }
    // The plain face that a wipe paints.
    void setBackground(QColor background) { m_background = background; }
    // Paints the plain background over whatever was drawn, as a repaint of the label does.
    void wipe();
    // Puts back a picture of the panel taken from its canvas, or wipes it when the picture no
    // longer fits (a new screen meanwhile).
    void restore(const QImage &picture);
    void setDragController(DragController *drag) { m_drag = drag; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointF pointer(const QMouseEvent *event) const;

    QColor m_background;
    ImageCanvas m_canvas;
    DragController *m_drag = nullptr;
    ExactPointer *m_pointer;
};
