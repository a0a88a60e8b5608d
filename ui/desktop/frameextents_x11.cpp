// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame asked of an X11 window manager (_NET_REQUEST_FRAME_EXTENTS), through XCB, which
// Qt uses anyway.
#include "frameextents.h"
#include "frameextents_p.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// How long a window manager that says it answers the request may take to do so.
constexpr int kAnswerMilliseconds = 250;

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

// Where the window manager can be asked for a frame: the connection, the window and the
// root; none where there is no X11, no manager, or one that does not answer such requests.
struct Asking {
    xcb_connection_t *connection = nullptr;
    xcb_window_t window = 0;
    xcb_window_t root = 0;
    xcb_atom_t extents = XCB_ATOM_NONE;
    qreal ratio = 1.0;

    // The window manager counts in device pixels; the rest of the program in logical ones.
    std::optional<QMargins> answer() const
    {
        const std::vector<uint32_t> v = property(connection, window, extents, XCB_ATOM_CARDINAL);
        if (v.size() != 4)
            return std::nullopt;
        auto logical = [this](uint32_t device) { return qRound(qreal(device) / ratio); };
        return QMargins(logical(v[0]), logical(v[2]), logical(v[1]), logical(v[3])); // left, right, top, bottom
    }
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
    a.ratio = window->devicePixelRatioF();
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

// Ends a wait when the window manager sets the frame property on the window.
class AnswerWatch : public QAbstractNativeEventFilter
{
public:
    AnswerWatch(const Asking &a, QEventLoop &loop) : m_asking(a), m_loop(loop) {}
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
            if (notify->window == m_asking.window && notify->atom == m_asking.extents)
                m_loop.quit();
        }
        return false;
    }

private:
    const Asking &m_asking;
    QEventLoop &m_loop;
};

std::optional<QMargins> waitForAnswer(const Asking &a)
{
    QEventLoop loop;
    AnswerWatch watch(a, loop);
    QCoreApplication::instance()->installNativeEventFilter(&watch);
    std::optional<QMargins> answer = a.answer(); // answered before the watch began
    if (!answer) {
        QTimer::singleShot(kAnswerMilliseconds, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        answer = a.answer();
    }
    QCoreApplication::instance()->removeNativeEventFilter(&watch);
    return answer;
}

} // namespace

void askFrameExtents(QWidget *window)
{
    if (std::optional<Asking> a = askingFor(window))
        sendRequest(*a);
}

std::optional<QMargins> answeredFrame(QWidget *window)
{
    const std::optional<Asking> a = askingFor(window);
    if (!a)
        return std::nullopt;
    if (std::optional<QMargins> answered = a->answer())
        return answered; // asked before, and answered already
    sendRequest(*a);
    return waitForAnswer(*a);
}

// X11 tells the frame only as the window manager answers.
std::optional<QMargins> nativeFrame(const QWidget *)
{
    return std::nullopt;
}
