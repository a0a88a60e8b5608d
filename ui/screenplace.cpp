#include "screenplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

// How long a window manager that says it answers the request may take to do so.
constexpr std::chrono::milliseconds kAnswerTime(250);

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<uint32_t> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // An error (a window that is gone, as a crashed manager leaves its check window) is taken
    // here rather than left for Qt to report.
    xcb_generic_error_t *error = nullptr;
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), &error));
    std::free(error);
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// A window manager is running when the window that root names for it names itself too.
bool managerAnswersRequests(xcb_connection_t *c, xcb_window_t root)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<uint32_t> named = property(c, root, check, XCB_ATOM_WINDOW);
    if (named.size() != 1 || property(c, named[0], check, XCB_ATOM_WINDOW) != named)
        return false;
    const std::vector<uint32_t> supported = property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    return std::find(supported.begin(), supported.end(), request) != supported.end();
}

std::optional<QMargins> extentsOf(xcb_connection_t *c, xcb_window_t window, xcb_atom_t extents)
{
    const std::vector<uint32_t> v = property(c, window, extents, XCB_ATOM_CARDINAL);
    if (v.size() != 4)
        return std::nullopt;
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left, right, top, bottom
}

} // namespace

namespace {

// Where the window manager can be asked for a frame: the connection, the window and the
// root; none where there is no X11, no manager, or one that does not answer such requests.
struct Asking {
    xcb_connection_t *connection = nullptr;
    xcb_window_t window = 0;
    xcb_window_t root = 0;
    xcb_atom_t extents = XCB_ATOM_NONE;
};

std::optional<Asking> askingFor(QWidget *window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Asking a;
    a.connection = x11 ? x11->connection() : nullptr;
    if (!a.connection)
        return std::nullopt;
    a.root = xcb_setup_roots_iterator(xcb_get_setup(a.connection)).data->root;
    if (!managerAnswersRequests(a.connection, a.root))
        return std::nullopt;
    a.window = xcb_window_t(window->winId());
    a.extents = atom(a.connection, "_NET_FRAME_EXTENTS");
    return a;
}

void sendRequest(const Asking &a)
{
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = a.window;
    request.type = atom(a.connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(a.connection, 0, a.root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(a.connection);
}

} // namespace

void askFrameExtents(QWidget *window)
{
    if (std::optional<Asking> a = askingFor(window))
        sendRequest(*a);
}

QMargins frameExtents(QWidget *window)
{
    // What Qt knows: all of it once the window is on screen, and on platforms that draw
    // their own frames; on X11 nothing before the window manager has framed the window.
    QWindow *handle = window->windowHandle();
    const QMargins known = handle ? handle->frameMargins() : QMargins();
    if (handle && handle->isExposed())
        return known;
    const std::optional<Asking> a = askingFor(window);
    if (!a)
        return known;
    if (std::optional<QMargins> answered = extentsOf(a->connection, a->window, a->extents))
        return *answered; // asked before, and answered already
    sendRequest(*a);
    // The answer is a property on our window; Qt reads the events, so ask for the property.
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::optional<QMargins> answer = extentsOf(a->connection, a->window, a->extents))
            return *answer;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return known;
}

void placeCentred(QWidget *window, QMargins frame)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize outer = window->size().grownBy(frame);
    const QRect area = screen->availableGeometry();
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    // Placed by its client area: a position that includes a frame Qt does not know yet is
    // taken by window managers as the client's own.
    if (QWindow *handle = window->windowHandle())
        handle->setPosition(corner + QPoint(frame.left(), frame.top()));
    else
        window->move(corner);
}
