// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

class QObject;

// Tells the platform's assistive technologies that an object's name changed, in the very
// message Qt's bridge sends, but made once and sent from this thread. On Linux the bridge
// marshals every event anew and wakes its D-Bus thread to write it: for the clock's change each
// second, that wake-up made a tick cost a third more CPU with a screen reader than without.
// A change sent so may reach the bus before one that Qt's bridge was given just before it.
// Where the platform has no such way, send() sends nothing and says so.
class NameSignal
{
public:
    NameSignal();
    ~NameSignal();
    NameSignal(const NameSignal &) = delete;
    NameSignal &operator=(const NameSignal &) = delete;

    // Whether the change went out; if not, the caller tells it through Qt.
    bool send(QObject *object);

private:
    struct Message;
    std::unique_ptr<Message> m_message;
};
