// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <optional>

#include <functional>

class QWidget;
class DragImage;

// A drag that lives inside the program: from the next-piece panel to the window's client
// area, with a drag cursor where the drop would be taken, the no-drop cursor elsewhere, and
// a half-transparent picture of the piece under the pointer.
class DragController : public QObject
{
    Q_OBJECT
public:
    // target: the client area. accepts and drop take positions in its coordinates.
    DragController(QWidget *source, QWidget *target, std::function<bool(QPoint)> accepts,
                   std::function<void(QPoint)> drop, std::function<QImage()> picture);
    ~DragController() override;

    bool active() const { return m_active; }
    // Whether a drag may start now; none starts while it says no.
    std::function<bool()> allowed;
    // Called as a drag starts.
    std::function<void()> started;
    // Global positions are in logical pixels, fractional on a high-density screen.
    // Starts a drag unless allowed says no.
    void begin(QPoint pressInSource, QPointF global);
    void move(QPointF global);
    void release(QPointF global);
    void cancel();
    // The offered piece changed during the drag: the drop lays the new one, so show it.
    void refreshPicture();

private:
    // The logical pixel of the client area that holds the pointer, when the pointer is over
    // the client area itself and not over one of its controls or outside the window.
    std::optional<QPoint> overTarget(QPointF global) const;
    void finish();

    QWidget *m_source;
    QWidget *m_target;
    std::function<bool(QPoint)> m_accepts;
    std::function<void(QPoint)> m_drop;
    std::function<QImage()> m_picture;
    DragImage *m_image = nullptr;
    QPoint m_hotSpot;
    bool m_active = false;
};
