// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platformwindow.h"

#include "commandbinding.h"
#include "pause.h"
#include "tmains.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

TMains *g_window = nullptr;

EM_JS(void, rilvoSetPageTitle, (const char *title), { document.title = UTF8ToString(title); });

EM_JS(void, rilvoTellPageEnded, (), {
    if (Module.rilvoStore)
        Module.rilvoStore();
    if (Module.rilvoEnded)
        Module.rilvoEnded();
});

// A hidden tab pauses a running game, as a minimised window does.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent *event, void *)
{
    if (event->hidden && g_window && !paused)
        execute(g_window->Pause);
    return EM_FALSE;
}

// The page is the screen: the window stands in its middle, also when the page is resized.
class Centring : public QObject
{
public:
    explicit Centring(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // After the show, which places the window by a screen that the page may not
            // have measured yet.
            QTimer::singleShot(0, this, &Centring::centre);
            if (!m_screen) {
                m_screen = m_window->screen();
                connect(m_screen, &QScreen::availableGeometryChanged, this, &Centring::centre);
            }
        }
        return false;
    }

private:
    void centre()
    {
        // Qt's web platform shows a first window over the whole screen.
        m_window->windowHandle()->setWindowState(Qt::WindowNoState);
        const QRect area = m_window->screen()->availableGeometry();
        const QSize outer = m_window->frameGeometry().size();
        m_window->move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                       area.y() + std::max(0, (area.height() - outer.height()) / 2));
    }

    QWidget *m_window;
    QScreen *m_screen = nullptr;
};

// Qt's web platform activates a window as it shows it, before its widgets are shown: the
// widget that a box gave the focus is not visible yet, and Qt passes the focus on to the next
// one (the name box's OK button, not its name). It goes back once the window is shown.
class ShownFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::WindowActivate && event->type() != QEvent::Show)
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow())
            return false;
        if (event->type() == QEvent::WindowActivate) {
            QWidget *focus = window->focusWidget();
            if (focus && focus != window && !focus->isVisible())
                m_wanted = focus;
        } else if (event->type() == QEvent::Show && m_wanted && m_wanted->window() == window) {
            if (m_wanted->isVisible() && window->isActiveWindow())
                m_wanted->setFocus(Qt::ActiveWindowFocusReason);
            m_wanted = nullptr;
        }
        return false;
    }

private:
    QPointer<QWidget> m_wanted;
};

} // namespace

void preparePlatform()
{
    qApp->installEventFilter(new ShownFocus(qApp));
    // The font the game draws with on Linux, so that its texts are the same to the pixel.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/DejaVuSans.ttf"));
}

void attachPlatform(TMains &window)
{
    g_window = &window;
    new Centring(&window);
    // The page's title is the window's.
    rilvoSetPageTitle(window.windowTitle().toUtf8().constData());
    // Browsers keep Ctrl+N and Ctrl+W (a new window, closing the tab) from pages: F2 and F3
    // do the same, and the menu names them.
    window.Startgame1->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_N)});
    window.OpeningWater1->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_W)});
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    // The page says that the game has ended, and offers it again.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [] {
        g_window = nullptr;
        rilvoTellPageEnded();
    });
}

Qt::ConnectionType boxCommandConnection()
{
    return Qt::QueuedConnection;
}
