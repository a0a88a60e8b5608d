// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// AT-SPI: the signal Qt's bridge sends for a name change, made once and sent through the
// bridge's own connection to the accessibility bus, on libdbus, which Qt's D-Bus module loads.
// libdbus writes it at once from the thread that sends. It goes out whenever the bridge is on:
// the bridge itself sends it only while some reader listens for name changes.
#include "namesignal.h"

#include <QAccessible>
#include <QByteArray>
#include <QDBusConnection>
#include <QString>

#include <dlfcn.h>

#include <cstdint>

namespace {

// libdbus's iterator, as its stable interface lays it out; the functions are looked up in the
// loaded library, so that the build needs none of its headers.
struct DBusMessageIter
{
    void *dummy1;
    void *dummy2;
    std::uint32_t dummy3;
    int dummy4, dummy5, dummy6, dummy7, dummy8, dummy9, dummy10, dummy11, pad1;
    void *pad2;
    void *pad3;
};

template <typename F>
F lookUp(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

struct LibDBus
{
    using Bool = std::uint32_t;
    void *(*newSignal)(const char *, const char *, const char *) = lookUp<decltype(newSignal)>("dbus_message_new_signal");
    void (*initAppend)(void *, DBusMessageIter *) = lookUp<decltype(initAppend)>("dbus_message_iter_init_append");
    Bool (*appendBasic)(DBusMessageIter *, int, const void *) = lookUp<decltype(appendBasic)>("dbus_message_iter_append_basic");
    Bool (*openContainer)(DBusMessageIter *, int, const char *, DBusMessageIter *) =
        lookUp<decltype(openContainer)>("dbus_message_iter_open_container");
    Bool (*closeContainer)(DBusMessageIter *, DBusMessageIter *) = lookUp<decltype(closeContainer)>("dbus_message_iter_close_container");
    void *(*copy)(const void *) = lookUp<decltype(copy)>("dbus_message_copy");
    Bool (*send)(void *, void *, std::uint32_t *) = lookUp<decltype(send)>("dbus_connection_send");
    void (*unref)(void *) = lookUp<decltype(unref)>("dbus_message_unref");

    bool loaded() const
    {
        return newSignal && initAppend && appendBasic && openContainer && closeContainer && copy && send && unref;
    }
};

const LibDBus &libdbus()
{
    static const LibDBus functions;
    return functions;
}

// An object as AT-SPI refers to it: the bus name of its application and its path.
bool appendReference(DBusMessageIter *to, const QByteArray &service, const QByteArray &path)
{
    const LibDBus &dbus = libdbus();
    DBusMessageIter reference;
    const char *name = service.constData();
    const char *object = path.constData();
    return dbus.openContainer(to, 'r', nullptr, &reference) && dbus.appendBasic(&reference, 's', &name) &&
           dbus.appendBasic(&reference, 'o', &object) && dbus.closeContainer(to, &reference);
}

// The bridge's PropertyChange: the property, two unused numbers, the object itself and the
// application's root.
void *propertyChange(const QByteArray &service, const QByteArray &path)
{
    const LibDBus &dbus = libdbus();
    void *message = dbus.newSignal(path.constData(), "org.a11y.atspi.Event.Object", "PropertyChange");
    if (!message)
        return nullptr;
    DBusMessageIter arguments;
    DBusMessageIter value;
    const char *property = "accessible-name";
    const std::int32_t none = 0;
    dbus.initAppend(message, &arguments);
    const bool made = dbus.appendBasic(&arguments, 's', &property) && dbus.appendBasic(&arguments, 'i', &none) &&
                      dbus.appendBasic(&arguments, 'i', &none) &&
                      dbus.openContainer(&arguments, 'v', "(so)", &value) && appendReference(&value, service, path) &&
                      dbus.closeContainer(&arguments, &value) &&
                      appendReference(&arguments, service, QByteArrayLiteral("/org/a11y/atspi/accessible/root"));
    if (!made) {
        dbus.unref(message);
        return nullptr;
    }
    return message;
}

} // namespace

struct NameSignal::Message
{
    // What it was made for: a new connection to the bus, or a new interface of the object,
    // makes it anew.
    void *connection = nullptr;
    QAccessible::Id id = 0;
    void *made = nullptr;

    Message() = default;
    Message(void *connection, QAccessible::Id id, void *made) : connection(connection), id(id), made(made) {}
    Message(const Message &) = delete;
    Message &operator=(const Message &) = delete;
    ~Message()
    {
        if (made)
            libdbus().unref(made);
    }
};

NameSignal::NameSignal() : m_message(std::make_unique<Message>()) {}

NameSignal::~NameSignal() = default;

bool NameSignal::send(QObject *object)
{
    const LibDBus &dbus = libdbus();
    if (!dbus.loaded())
        return false;
    // The name Qt's bridge gives its connection to the accessibility bus.
    const QDBusConnection bus(QStringLiteral("a11y"));
    void *connection = bus.isConnected() ? bus.internalPointer() : nullptr;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!connection || !iface || !iface->isValid() || iface->role() == QAccessible::Application)
        return false;
    const QAccessible::Id id = QAccessible::uniqueId(iface);
    if (!m_message->made || m_message->connection != connection || m_message->id != id) {
        void *made = propertyChange(bus.baseService().toUtf8(), "/org/a11y/atspi/accessible/" + QByteArray::number(id));
        if (!made)
            return false;
        m_message = std::make_unique<Message>(connection, id, made);
    }
    // A message goes out once: each send takes a copy, which gets a serial of its own.
    void *copy = dbus.copy(m_message->made);
    if (!copy)
        return false;
    const bool sent = dbus.send(connection, copy, nullptr);
    dbus.unref(copy);
    return sent;
}
