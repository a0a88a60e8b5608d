// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QWidget>

// Where the toolkit draws the window frames itself (Wayland without a compositor's own
// frames), Qt 6.4 gives every window a minimise and a maximise button, whatever its flags
// ask. A box then goes without the toolkit's frame and draws this one: its title and a close
// button only, in the same measures, so the box keeps its outer size and its look.
class BoxFrame : public QWidget
{
    Q_OBJECT
public:
    static constexpr QMargins kMargins{3, 30, 3, 3};

    // Frames `box` (not yet shown) and stands behind its other children.
    explicit BoxFrame(QWidget *box);

    QRect closeButtonRect() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressedClose = false;
};

// Gives `box` a frame of the game's own where the toolkit's would offer more than close.
void frameBoxOfOwner(QWidget *box, const QWidget *owner);
