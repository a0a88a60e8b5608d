// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "boxframe.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {
constexpr int kButtonSize = 18;
constexpr int kButtonRightMargin = 8;
} // namespace

BoxFrame::BoxFrame(QWidget *box) : QWidget(box)
{
    // Asking for a close button would bring the toolkit's frame back.
    box->setWindowFlags((box->windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    // The box's own contents move inside the frame: through the layout where it has one,
    // otherwise child by child, as they stand at fixed places.
    if (box->layout()) {
        box->setContentsMargins(kMargins);
    } else {
        for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child != this)
                child->move(child->pos() + QPoint(kMargins.left(), kMargins.top()));
        if (box->minimumSize() == box->maximumSize())
            box->setFixedSize(box->size().grownBy(kMargins));
        else
            box->resize(box->size().grownBy(kMargins));
    }
    setGeometry(box->rect());
    lower();
    setFocusPolicy(Qt::NoFocus);
    box->installEventFilter(this);
}

QRect BoxFrame::closeButtonRect() const
{
    return QRect(width() - kButtonRightMargin - kButtonSize, (kMargins.top() - kButtonSize) / 2, kButtonSize,
                 kButtonSize);
}

bool BoxFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ActivationChange)
            update();
    }
    return QWidget::eventFilter(watched, event);
}

void BoxFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &colours = palette();
    p.fillRect(rect(), colours.color(QPalette::Window));
    // One dark line round it, so that the box stands out from the window behind, which has
    // the same face.
    p.setPen(colours.color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const bool active = window()->isActiveWindow();
    const QColor ink = colours.color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    QFont font = p.font();
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(ink);
    // Centred on the whole bar, and never over the close button.
    p.save();
    p.setClipRect(QRect(kMargins.left(), 0, closeButtonRect().left() - kMargins.left(), kMargins.top()));
    p.drawText(QRect(0, 0, width(), kMargins.top()), Qt::AlignCenter | Qt::TextSingleLine, window()->windowTitle());
    p.restore();

    // The close button: a cross.
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(ink);
    pen.setWidth(2);
    p.setPen(pen);
    const QRectF button = closeButtonRect();
    const qreal half = button.height() / 2.3 / 2;
    const QPointF c = button.center();
    p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}

void BoxFrame::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    m_pressedClose = closeButtonRect().contains(at);
    if (!m_pressedClose && at.y() < kMargins.top()) {
        if (QWindow *handle = window()->windowHandle())
            handle->startSystemMove();
    }
}

void BoxFrame::mouseReleaseEvent(QMouseEvent *event)
{
    // As a button: closes only if let go where it was pressed.
    if (event->button() == Qt::LeftButton && m_pressedClose && closeButtonRect().contains(event->position().toPoint()))
        window()->close();
    m_pressedClose = false;
}

// Whether the toolkit draws the frame of `owner`'s window itself, as it would a box's.
static bool toolkitDrawsFrames(const QWidget *owner)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    const QWidget *window = owner ? owner->window() : nullptr;
    if (!window || !window->windowHandle()) {
        window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowHandle()) {
                window = w;
                break;
            }
    }
    // A compositor that frames windows itself leaves Qt no frame margins.
    return window && !window->windowHandle()->frameMargins().isNull();
}

void frameBoxOfOwner(QWidget *box, const QWidget *owner)
{
    if (toolkitDrawsFrames(owner))
        new BoxFrame(box);
}
