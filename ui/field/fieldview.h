// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "canvas.h"

#include <QWidget>

#include <functional>

// The main window's client area. What it shows is a back buffer that the window paints
// into; the paint event only copies it to the screen.
class FieldView : public QWidget
{
    Q_OBJECT
public:
    explicit FieldView(QColor background, QWidget *parent = nullptr);

    ImageCanvas &canvas() { return m_canvas; }
    // The colour that a new back buffer starts with.
    void setBackground(QColor background) { m_background = background; }
    // Called after the back buffer has been made anew (first show, resize, new screen).
    std::function<void()> onBufferRebuilt;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    QColor m_background;
    ImageCanvas m_canvas;
};
