// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class QAccessibleEvent;
class QAccessibleInterface;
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

// Makes every widget that is an AccessibleField a table of named squares, and the clock one
// text, for assistive technologies. Called once, before the window is made.
void installAccessibility();

// Whether anybody listens for accessibility events: an assistive technology on the
// platform's bridge, or a listener given here, which then takes every event the game tells
// in place of the bridge (tests, where the platform has no bridge).
bool accessibilityListening();
void setAccessibilityListener(std::function<void(QAccessibleEvent *)> listener);
void tellAccessibility(QAccessibleEvent *event);

// Gives a square of the field a new accessible object and returns it.
QAccessibleInterface *renewSquare(QWidget *field, int row, int column);

// Marks the widget whose accessible text is the clock, «Время 1:59», and nothing inside it.
void markAsClock(QWidget *clock);

// Tells assistive technologies that the clock changed, at most once a second: a change
// within a second of the last one is told when that second is up.
class ClockAnnouncer : public QObject
{
public:
    explicit ClockAnnouncer(QWidget *clock);
    void changed();

private:
    void tell();

    QWidget *m_clock;
    QTimer m_later;
    QElapsedTimer m_sinceTold;
};
