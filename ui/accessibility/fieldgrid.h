// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fieldtable.h"
#include "gamestate.h"
#include "squarecursor.h"

#include <QString>
#include <QWidget>

#include <functional>

// The field for the keyboard and for screen readers. It lies over the painted field, draws
// nothing and lets the mouse through, so the mouse works as if it were not there.
// It takes the arrow keys, Space and Return, and shows itself to assistive technologies as a
// table of the 8 by 10 squares, each named by what it holds.
class FieldGrid : public QWidget, public AccessibleField
{
    Q_OBJECT
public:
    explicit FieldGrid(QWidget *parent);

    SquareCursor cursor;
    // The cursor moved by these steps; Space or Return pressed.
    std::function<void(int rows, int columns)> onMove;
    std::function<void()> onLay;

    // AccessibleField
    QString squareName(int row, int column) const override;
    bool hasFocusOn(int row, int column) const override;
    QString fieldName() const override;
    // A paused game: the field reads «Пауза» and lists no squares.
    bool covered() const override { return paused; }
    // Tells assistive technologies a change of the game once, as the field's name, which it
    // stays until the cursor next moves or a piece is laid; an empty text names it «Поле».
    void announce(const QString &text);
    // Water has reached a square; a new field has none.
    void setWater(int row, int column);
    void clearWater();
    // Tells assistive technologies of squares whose names changed since the last call, and
    // of the cursor's square when it is the focused one.
    void announceChanges();
    void announceCursor();
    // The cursor's square changed under the focus: told as a focus on it anew.
    void announceLaid();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *) override {}

private:
    bool m_water[kRows][kColumns] = {};
    QString m_told[kRows][kColumns];
    QString m_notice;
};
