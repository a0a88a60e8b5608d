// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "displayguard.h"

#include "language.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Collects Qt's messages while a DisplayGuard exists, then passes them on, or ends the process
// with one line if a fatal one comes. The constructor installs onMessage(), which fills `held`;
// the destructor puts the old handler back and replays the list. For a fatal message causeOf()
// finds the cause in the held texts, the environment and the fatal text itself. As `previous` and
// `held` are shared by the whole file, only one guard may exist at a time.
QtMessageHandler previous = nullptr;

struct Held {
    QtMsgType type;
    // Copied, since the context's pointer need not outlive the handler's call; source file, line
    // and function are dropped.
    QString category;
    QString text;
};
std::vector<Held> held;

QString variable(const char *name)
{
    return qEnvironmentVariable(name);
}

void replay()
{
    for (const Held &m : held) {
        const QByteArray category = m.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? nullptr : category.constData());
        (previous ? previous : qt_message_output)(m.type, context, m.text);
    }
    held.clear();
}

// The platform plugins Qt names at the end of its fatal message: "... are: xcb, offscreen."
QString availablePlatforms(const QString &fatal)
{
    const QLatin1String marker("Available platform plugins are:");
    const qsizetype at = fatal.indexOf(marker);
    if (at < 0)
        return {};
    QString list = fatal.mid(at + marker.size()).trimmed();
    if (list.endsWith(QLatin1Char('.')))
        list.chop(1);
    return list;
}

bool heldSays(const char *text)
{
    for (const Held &m : held)
        if (m.text.contains(QLatin1String(text)))
            return true;
    return false;
}

// A text of this file in the player's language: the application object that would install
// the translator is what failed to start.
QString spoken(const char *source)
{
    return translateEarly("DisplayGuard", source);
}

// The one line that says why the game cannot start, in the player's terms.
QString causeOf(const QString &fatal)
{
    const QString platform = variable("QT_QPA_PLATFORM");
    // Checked before the display variables: with an unknown platform named and no DISPLAY set, the
    // player is told of the platform.
    if (heldSays("Could not find the Qt platform plugin")) {
        const QString available = availablePlatforms(fatal);
        // One arg() call fills both places, so a "%2" within the platform's name is not itself
        // replaced.
        return spoken(QT_TRANSLATE_NOOP("DisplayGuard", "rilvo: платформы «%1», заданной в QT_QPA_PLATFORM, у Qt нет%2."))
            .arg(platform, available.isEmpty() ? QString() : spoken(QT_TRANSLATE_NOOP("DisplayGuard", " (есть: %1)")).arg(available));
    }
    const bool noVariables = variable("DISPLAY").isEmpty() && variable("WAYLAND_DISPLAY").isEmpty();
    const bool unreachable = heldSays("could not connect to display") || heldSays("Failed to create wl_display");
    // An unset platform counts as needing a display, while "offscreen" does not: without variables
    // it falls through to the last text, unless a held message reports a failed connection.
    const bool needsDisplay = platform.isEmpty() || platform.startsWith(QLatin1String("xcb"))
                              || platform.startsWith(QLatin1String("wayland"));
    if (unreachable || (noVariables && needsDisplay)) {
        if (noVariables)
            return spoken(QT_TRANSLATE_NOOP("DisplayGuard", "rilvo: игре нужен графический сеанс, а переменные DISPLAY и WAYLAND_DISPLAY не заданы."));
        QStringList displays;
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"})
            if (!variable(name).isEmpty())
                displays << QStringLiteral("%1=%2").arg(QString::fromLatin1(name), variable(name));
        return spoken(QT_TRANSLATE_NOOP("DisplayGuard", "rilvo: игре нужен графический сеанс, а дисплей недоступен (%1)."))
            .arg(displays.join(QStringLiteral(", ")));
    }
    return spoken(QT_TRANSLATE_NOOP("DisplayGuard", "rilvo: Qt не удалось запустить платформу «%1»."))
        .arg(platform.isEmpty() ? spoken(QT_TRANSLATE_NOOP("DisplayGuard", "по умолчанию")) : platform);
}

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        held.push_back({type, QString::fromUtf8(context.category ? context.category : ""), text});
        return;
    }
    std::fprintf(stderr, "%s\n", causeOf(text).toLocal8Bit().constData());
    // Flushed by hand, as _Exit need not do it; _Exit also runs no destructors, so the held
    // messages are not replayed.
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

DisplayGuard::DisplayGuard()
{
    previous = qInstallMessageHandler(onMessage);
}

DisplayGuard::~DisplayGuard()
{
    // Restored before the replay: with onMessage() still installed, a message raised meanwhile
    // would be added to `held` while replay() walks it.
    qInstallMessageHandler(previous);
    replay();
}
