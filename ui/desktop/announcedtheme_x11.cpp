// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The XSETTINGS manager's theme, read from the X server through XCB, which Qt uses anyway.
#include "announcedtheme.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t *c, const QByteArray &name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The settings of the manager of the display's screen, which owns _XSETTINGS_S<screen>.
QByteArray settings(xcb_connection_t *c)
{
    char *host = nullptr;
    int display = 0;
    int screen = 0;
    if (!xcb_parse_display(nullptr, &host, &display, &screen))
        screen = 0;
    std::free(host);
    Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, atom(c, "_XSETTINGS_S" + QByteArray::number(screen))), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return {};
    // A manager that has just gone leaves a window that is gone: the error is taken here
    // rather than left for Qt to report.
    xcb_generic_error_t *error = nullptr;
    constexpr uint32_t kLongest = 1 << 16; // in four-byte units, far more than any desktop sets
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, owner->owner, atom(c, "_XSETTINGS_SETTINGS"), XCB_GET_PROPERTY_TYPE_ANY, 0, kLongest),
        &error));
    std::free(error);
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

} // namespace

std::optional<QString> announcedThemeName()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    return xsettingsString(settings(c), "Net/ThemeName");
}
