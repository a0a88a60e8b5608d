// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "canvas.h"
#include "fieldpaint.h"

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
    // Covers the panel while the game is paused and puts back what it showed when the game
    // goes on; a panel wiped meanwhile (a new screen) is drawn afresh by the next tick.
    void followPause();
    // What it shows, and what the cover hides, in the colours of another scheme.
    void recolour(const FieldColours &from, const FieldColours &to);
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
    // What the cover hides.
    QImage m_covered;
};
