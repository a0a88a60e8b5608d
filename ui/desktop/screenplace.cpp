// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenplace.h"

#include "frameextents.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void placeCentred(QWidget *window, QMargins frame)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize outer = window->size().grownBy(frame);
    const QRect area = screen->availableGeometry();
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    // Placed by its client area: a position that includes a frame Qt does not know yet is
    // taken by window managers as the client's own.
    if (QWindow *handle = window->windowHandle())
        handle->setPosition(corner + QPoint(frame.left(), frame.top()));
    else
        window->move(corner);
}

BoxPlacer::BoxPlacer(QWidget *box) : QObject(box), m_box(box)
{
    frameOnScreen = [box] { return frameExtents(box); };
}

void BoxPlacer::centre()
{
    m_frame = frameExtents(m_box);
    placeCentred(m_box, m_frame);
    if (QWindow *handle = m_box->windowHandle())
        handle->installEventFilter(this);
}

bool BoxPlacer::eventFilter(QObject *watched, QEvent *event)
{
    QWindow *handle = m_box->windowHandle();
    if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
        handle->removeEventFilter(this);
        const QMargins frame = frameOnScreen();
        if (frame != m_frame) {
            m_frame = frame;
            placeCentred(m_box, frame);
        }
    }
    return QObject::eventFilter(watched, event);
}

namespace {
const QEvent::Type kFirstFrame = QEvent::Type(QEvent::User + 1);
}

WindowPlacer::WindowPlacer(QWidget *window, QSize outer) : QObject(window), m_window(window), m_outer(outer)
{
    window->resize(outer);
    askFrameExtents(window);
}

void WindowPlacer::beforeShow()
{
    if (m_placed)
        return;
    m_placed = true;
    // Sized and placed before it is first shown: with the frame known, the first frame on
    // screen is the last, and the window's back buffers are built once, at their final size.
    m_window->winId();
    place(frameExtents(m_window));
    m_window->windowHandle()->installEventFilter(this);
}

bool WindowPlacer::eventFilter(QObject *watched, QEvent *event)
{
    QWindow *handle = m_window->windowHandle();
    // A window manager that would not tell the frame beforehand has framed the window by the
    // time it is first exposed: the size and place are mended then, once.
    if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
        handle->removeEventFilter(this);
        const QMargins frame = frameExtents(m_window);
        if (m_frame.isNull() && !frame.isNull())
            place(frame);
        QCoreApplication::postEvent(this, new QEvent(kFirstFrame), Qt::LowEventPriority);
    }
    return QObject::eventFilter(watched, event);
}

void WindowPlacer::customEvent(QEvent *event)
{
    if (event->type() == kFirstFrame && afterFirstFrame)
        afterFirstFrame();
}

void WindowPlacer::place(QMargins frame)
{
    m_frame = frame;
    m_window->resize(m_outer.shrunkBy(frame));
    placeCentred(m_window, frame);
}
