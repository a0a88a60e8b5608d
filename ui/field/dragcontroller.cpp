// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dragcontroller.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QWidget>

#include <cmath>


// The picture that follows the pointer. Mouse events pass through it.
class DragImage : public QWidget
{
public:
    explicit DragImage(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // A child hidden explicitly stays hidden when its parent is shown; move() brings it up.
        hide();
    }
    QImage picture;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(0.5);
        // Scaled to the widget's logical size, whatever the picture's own pixel size.
        painter.drawImage(rect(), picture);
    }
};

DragController::DragController(QWidget *source, QWidget *target, std::function<bool(QPoint)> accepts,
                               std::function<void(QPoint)> drop, std::function<QImage()> picture)
    : QObject(source), m_source(source), m_target(target), m_accepts(std::move(accepts)),
      m_drop(std::move(drop)), m_picture(std::move(picture)), m_image(new DragImage(target))
{
}

DragController::~DragController()
{
    // The override cursor belongs to the whole application and would outlive the controller.
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
}

namespace {

// The pixel that contains a point: rounding would take half a device pixel outside it.
QPoint containingPixel(QPointF p)
{
    // 10.7 gives 10, and -0.3 gives -1, which lies outside the target; a plain cast to int would
    // make it 0, inside.
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

} // namespace

void DragController::begin(QPoint pressInSource, QPointF global)
{
    if (allowed && !allowed())
        return;
    // Set before move() below, which does nothing without an active drag.
    m_active = true;
    if (started)
        started();
    m_hotSpot = pressInSource;
    m_image->picture = m_picture();
    m_image->resize(m_source->size());
    m_image->raise();
    // Pushes one cursor, which move() changes in place and finish() pops.
    QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    m_source->grabKeyboard();
    move(global);
}

std::optional<QPoint> DragController::overTarget(QPointF global) const
{
    const QPoint local = containingPixel(m_target->mapFromGlobal(global));
    // childAt skips widgets transparent for mouse events, so the drag picture, itself a child of
    // the target, does not count as a control.
    if (!m_target->rect().contains(local) || m_target->childAt(local))
        return std::nullopt;
    // Another window may cover the target at this point.
    if (QApplication::topLevelAt(containingPixel(global)) != m_target->window())
        return std::nullopt;
    return local;
}

void DragController::move(QPointF global)
{
    if (!m_active)
        return;
    const std::optional<QPoint> at = overTarget(global);
    const bool accepted = at && m_accepts(*at);
    QGuiApplication::changeOverrideCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);

    // Worked out apart from overTarget, so the picture also shows over controls that refuse the
    // drop.
    const QPoint local = containingPixel(m_target->mapFromGlobal(global));
    if (m_target->rect().contains(local) && !m_image->picture.isNull()) {
        // Pressed at (12,8) with the pointer now at (100,60), the picture's corner goes to
        // (88,52), keeping the grabbed point under the pointer.
        m_image->move(local - m_hotSpot);
        m_image->show();
    } else {
        m_image->hide();
    }
}

void DragController::release(QPointF global)
{
    if (!m_active)
        return;
    const std::optional<QPoint> at = overTarget(global);
    // The drag ends before the drop runs, so m_drop finds the cursor and keyboard given back and
    // active() false.
    finish();
    if (at && m_accepts(*at))
        m_drop(*at);
}

void DragController::cancel()
{
    if (m_active)
        finish();
}

void DragController::refreshPicture()
{
    if (!m_active)
        return;
    m_image->picture = m_picture();
    m_image->update();
}

void DragController::finish()
{
    m_active = false;
    m_image->hide();
    m_source->releaseKeyboard();
    QGuiApplication::restoreOverrideCursor();
}
