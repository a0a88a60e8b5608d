// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QFileDialog;
class QWidget;

// A standard file command: its before-execute handler, its modal dialog, then its accept or
// its cancel handler. Each run gets a dialog of its own that is deleted when the run ends: a
// dialog kept and shown again can leave its completion list on screen, where it takes every
// key.
class FileCommand
{
public:
    enum Mode { Open, SaveAs };
    struct Handlers {
        std::function<void()> before, accept, cancel;
    };
    // directory: where every dialog starts.
    FileCommand(QWidget *owner, Mode mode, QString directory, Handlers handlers);
    ~FileCommand();
    FileCommand(const FileCommand &) = delete;
    FileCommand &operator=(const FileCommand &) = delete;

    // The dialog of the run in progress, made at first use. Outside a run (a test setting a
    // name before calling a handler) it lasts until the next run ends.
    QFileDialog *dialog();
    // The name the user accepted, a full path.
    QString fileName();
    void run();
    // Native dialogs where the desktop offers them; tests use Qt's own.
    void setNative(bool native) { m_native = native; }
    QString directory() const { return m_directory; }

private:
    QWidget *m_owner;
    Mode m_mode;
    QString m_directory;
    Handlers m_handlers;
    bool m_native = true;
    QPointer<QFileDialog> m_dialog;
    // Where the browser's picker put the chosen file, for a platform without Qt's dialog.
    QString m_chosen;
};
