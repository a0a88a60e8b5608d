// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ownerkeys.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <windows.h>

namespace {

// Windows gives the keys back to the owner of its own dialog (Save As, Open) while the dialog
// closes, when Qt still has the dialog's stand-in, a window that is never shown, as the modal
// window: Qt passes them on to the stand-in. Under wine the window manager's focus then lands
// on no window (X cannot focus a window that is not mapped), and nothing hands it back once
// the stand-in is gone. So while a dialog runs, the owner keeps keys that would go to a window
// not on screen, and Qt is told that the owner has them once the dialog is done.
class KeysStayWithOwner : public QAbstractNativeEventFilter
{
public:
    explicit KeysStayWithOwner(QWidget *owner) : m_owner(reinterpret_cast<HWND>(owner->window()->winId()))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~KeysStayWithOwner() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    KeysStayWithOwner(const KeysStayWithOwner &) = delete;
    KeysStayWithOwner &operator=(const KeysStayWithOwner &) = delete;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *result) override
    {
        if (type != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_SETFOCUS || msg->hwnd != m_owner)
            return false;
        const QWindow *modal = QGuiApplication::modalWindow();
        if (!modal || !modal->handle() || IsWindowVisible(reinterpret_cast<HWND>(modal->winId())))
            return false;
        m_kept = true;
        *result = 0;
        return true;
    }

    // Qt saw the owner lose the keys to the dialog, but not get them back: they go round once
    // more, now that nothing blocks the owner.
    void tellQt() const
    {
        if (m_kept && GetFocus() == m_owner) {
            SetFocus(nullptr);
            SetFocus(m_owner);
        }
    }

private:
    HWND m_owner;
    bool m_kept = false;
};

} // namespace

int execKeepingOwnerKeys(QDialog &dialog, QWidget *owner)
{
    KeysStayWithOwner keys(owner);
    const int result = dialog.exec();
    keys.tellQt();
    return result;
}
