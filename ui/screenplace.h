#pragma once

#include <QMargins>

class QWidget;

// The frame that the window manager puts round a top-level window, known before the window
// is first shown: on X11 the manager is asked for it (_NET_REQUEST_FRAME_EXTENTS), so that
// the window can be mapped at its final size and place. None where there is no window
// manager, or where it does not answer.
QMargins frameExtents(QWidget *window);
// Asks for it early, so that frameExtents() finds the answer waiting. Makes the native window.
void askFrameExtents(QWidget *window);

// Moves a top-level window so that its outer frame, the window with `frame` round it, stands
// centred on its screen as the toolkit centres: (screen - outer) / 2, rounded down.
void placeCentred(QWidget *window, QMargins frame);
