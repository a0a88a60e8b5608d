// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filecommand.h"

#include "browserturn.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <emscripten.h>

#include <cstdlib>

// The browser's own pickers: a page sees no disk. A file opened is copied into the page's
// memory, its first bytes, which are all the saved game reads, under its own name; a game
// saved is written there, then to the file that the player chose, or, where the browser has
// no save picker, downloaded under that name. Each returns the file's name, or null when the
// player cancels.
EM_ASYNC_JS(char *, rilvoPickOpen, (), {
    const types = [{description : '.rilv (Game Rilvo Portable Format)',
                    accept : {'application/octet-stream' : [ '.rilv', '.rilvo' ]}}];
    try {
        let file = null;
        if (window.showOpenFilePicker) {
            const handles = await window.showOpenFilePicker({types : types});
            file = await handles[0].getFile();
        } else {
            file = await new Promise(resolve => {
                const input = document.createElement('input');
                input.type = 'file';
                input.accept = '.rilv,.rilvo';
                input.addEventListener('change', () => resolve(input.files[0] || null));
                input.addEventListener('cancel', () => resolve(null));
                input.click();
            });
        }
        if (!file)
            return 0;
        const bytes = new Uint8Array(await file.slice(0, 4096).arrayBuffer());
        FS.mkdirTree('/opened');
        FS.writeFile('/opened/' + file.name, bytes);
        return stringToNewUTF8(file.name);
    } catch (e) {
        return 0;
    }
});

EM_ASYNC_JS(char *, rilvoPickSave, (const char *hint), {
    const name = UTF8ToString(hint);
    Module.rilvoSaveTarget = null;
    if (!window.showSaveFilePicker)
        return stringToNewUTF8(name);
    try {
        const handle = await window.showSaveFilePicker({
            suggestedName : name,
            types : [{description : '.rilv (Game Rilvo Portable Format)',
                      accept : {'application/octet-stream' : [ '.rilvo', '.rilv' ]}}]
        });
        Module.rilvoSaveTarget = handle;
        return stringToNewUTF8(handle.name);
    } catch (e) {
        return 0;
    }
});

EM_ASYNC_JS(void, rilvoWriteSaved, (const char *path), {
    const file = UTF8ToString(path);
    const bytes = FS.readFile(file);
    const handle = Module.rilvoSaveTarget;
    Module.rilvoSaveTarget = null;
    try {
        if (handle) {
            const writable = await handle.createWritable();
            await writable.write(bytes);
            await writable.close();
            return;
        }
    } catch (e) {
        console.error(e);
        return;
    }
    const url = URL.createObjectURL(new Blob([bytes], {type : 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = file.substring(file.lastIndexOf('/') + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
});

namespace {

// The picker's answer as a QString; null when cancelled.
QString takeName(char *name)
{
    if (!name)
        return {};
    QString result = QString::fromUtf8(name);
    std::free(name);
    return result;
}

} // namespace

QString FileCommand::fileName()
{
    return m_chosen;
}

void FileCommand::run()
{
    m_handlers.before();
    QString name;
    {
        // Modal as a desktop dialog: nothing reaches the game until the picker closes.
        BrowserTurn turn;
        name = m_mode == Open ? takeName(rilvoPickOpen()) : takeName(rilvoPickSave("rilvo.rilvo"));
    }
    if (name.isEmpty()) {
        m_handlers.cancel();
        return;
    }
    if (m_mode == Open) {
        // The name alone, as the player knows the file: it stands in the messages.
        QDir::setCurrent(QStringLiteral("/opened"));
        m_chosen = name;
        m_handlers.accept();
        return;
    }
    QDir().mkpath(QStringLiteral("/saved"));
    m_chosen = QStringLiteral("/saved/") + name;
    QFile::remove(m_chosen);
    m_handlers.accept();
    if (QFile::exists(m_chosen)) {
        BrowserTurn turn;
        rilvoWriteSaved(m_chosen.toUtf8().constData());
    }
}
