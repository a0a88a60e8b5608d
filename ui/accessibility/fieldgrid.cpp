// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fieldgrid.h"

#include "accessibilitybus.h"
#include "squarenames.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>

// Turns key presses on the field into calls of onMove and onLay, and tells assistive technologies
// what the field holds. A square's name is made from the shared board and the water marks kept
// here; announceChanges compares it with m_told, the name last told, and sends an event where they
// differ. Events go out through tellAccessibility, and only while somebody listens.
FieldGrid::FieldGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FieldGrid"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(kFieldLeft, kFieldTop, kFieldRight - kFieldLeft, kFieldBottom - kFieldTop);
    // The names at the start count as told, so the first announceChanges reports only what has
    // changed since.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            m_told[r][c] = squareName(r, c);
}

QString FieldGrid::squareName(int row, int column) const
{
    return ::squareName(row, column, board[row][column].kind, m_water[row][column]);
}

bool FieldGrid::hasFocusOn(int row, int column) const
{
    // A paused game lists no squares, so none of them may claim the focus.
    return hasFocus() && !paused && cursor.row == row && cursor.column == column;
}

QString FieldGrid::fieldName() const
{
    if (paused)
        return QCoreApplication::translate("FieldGrid", "Пауза");
    return m_notice.isEmpty() ? QCoreApplication::translate("FieldGrid", "Поле") : m_notice;
}

void FieldGrid::announce(const QString &text)
{
    // Kept even with nobody listening, so a screen reader that asks for the field's name later
    // still gets the notice.
    m_notice = text;
    if (!accessibilityListening())
        return;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    tellAccessibility(&event);
}

void FieldGrid::setWater(int row, int column)
{
    // A position off the field is ignored, which keeps the write inside the array.
    if (row >= 0 && row < kRows && column >= 0 && column < kColumns)
        m_water[row][column] = true;
}

void FieldGrid::clearWater()
{
    for (auto &row : m_water)
        for (bool &water : row)
            water = false;
}

void FieldGrid::announceChanges()
{
    // Called on every lay and filled square: with nobody listening, no names are made. What
    // changed meanwhile is told once somebody listens.
    if (!accessibilityListening())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(this);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            QString name = squareName(r, c);
            if (name == m_told[r][c])
                continue;
            m_told[r][c] = std::move(name);
            QAccessibleEvent event(table->child(r * kColumns + c), QAccessible::NameChanged);
            tellAccessibility(&event);
        }
    }
}

void FieldGrid::announceCursor()
{
    if (!accessibilityListening() || !hasFocus())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(this);
    QAccessibleEvent event(table->child(cursor.row * kColumns + cursor.column), QAccessible::Focus);
    tellAccessibility(&event);
}

void FieldGrid::keyPressEvent(QKeyEvent *event)
{
    // Keys of the numeric keypad carry a modifier of their own and must pass. With Ctrl, Shift or
    // Alt held, the key goes to QWidget, which leaves it to the parent.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    std::function<void()> act;
    switch (event->key()) {
    case Qt::Key_Left: act = [this] { onMove(0, -1); }; break;
    case Qt::Key_Right: act = [this] { onMove(0, 1); }; break;
    case Qt::Key_Up: act = [this] { onMove(-1, 0); }; break;
    case Qt::Key_Down: act = [this] { onMove(1, 0); }; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: act = [this] { onLay(); }; break;
    default: QWidget::keyPressEvent(event); return;
    }
    // Cleared before the action runs, so that a notice announced by the action itself is not
    // wiped.
    if (!paused)
        m_notice.clear(); // the field reads as the field again
    act();
}

void FieldGrid::announceLaid()
{
    if (!accessibilityListening() || !hasFocus())
        return;
    // A fresh object takes the square's place, since a focus event on the same one would not be
    // spoken again. Null means the field has no table.
    if (QAccessibleInterface *square = renewSquare(this, cursor.row, cursor.column)) {
        QAccessibleEvent event(square, QAccessible::Focus);
        tellAccessibility(&event);
    }
}
