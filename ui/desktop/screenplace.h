// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

#include <functional>

class QWidget;

// Moves a top-level window so that its outer frame, the window with `frame` round it, stands
// centred on its screen as the toolkit centres: (screen - outer) / 2, rounded down.
void placeCentred(QWidget *window, QMargins frame);

// Centres a box by its frame each time it is shown: call centre() from its showEvent. A window
// manager too slow to tell the frame beforehand (on a loaded machine) has framed the box by the
// time the box is first on screen; a box centred for another frame than the one it has then is
// centred again, once.
class BoxPlacer : public QObject
{
public:
    explicit BoxPlacer(QWidget *box);
    void centre();
    // The frame round the box once it is on screen (frameExtents); tests replace it.
    std::function<QMargins()> frameOnScreen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_box;
    QMargins m_frame; // the frame that the box was centred for
};

// Gives a top-level window its outer size, frame included, and centres it on its screen
// before it is first shown, so that its first frame on screen is its last.
class WindowPlacer : public QObject
{
public:
    // Asks the window manager for the frame at once: it answers while the start goes on.
    WindowPlacer(QWidget *window, QSize outer);
    // Call from the window's setVisible(true), before the window is shown.
    void beforeShow();
    // Runs once, after the first frame is on screen and every event then waiting is handled.
    std::function<void()> afterFirstFrame;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    void place(QMargins frame);

    QWidget *m_window;
    QSize m_outer;
    bool m_placed = false;
    QMargins m_frame; // the frame that the size and place were set for
};
