// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

// What the table of squares reads of the field's widget, which implements it.
class AccessibleField
{
public:
    // The name of a square as of now, water included.
    virtual QString squareName(int row, int column) const = 0;
    // Whether a square is the one that has the keyboard's focus.
    virtual bool hasFocusOn(int row, int column) const = 0;
    // The name of the field itself.
    virtual QString fieldName() const = 0;
    // Whether the squares are hidden from the player, and so not listed.
    virtual bool covered() const = 0;

protected:
    ~AccessibleField() = default;
};

// Gives a square of the field a new accessible object and returns it.
QAccessibleInterface *renewSquare(QWidget *field, int row, int column);

// The table of squares for a widget that is an AccessibleField; null for any other object.
QAccessibleInterface *fieldTableFor(QObject *object);
