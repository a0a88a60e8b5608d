/*
 * Holds back Qt's messages for as long as a guard lives and decides what to print if a fatal one
 * comes. onMessage() stores other messages in `held`; a fatal one is judged by the display
 * variables and by the held texts, then either ends the process with one line or follows the held
 * messages to the previous handler. Qt's handler is a plain function, so this state is file-level.
 */
#include "displayguard.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QtMessageHandler previous = nullptr;

// Owned copies: the strings a message context points to need not outlive the handler call. File,
// line and function are not kept.
struct Held {
    QtMsgType type;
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

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        held.push_back({type, QString::fromUtf8(context.category ? context.category : ""), text});
        return;
    }
    // A variable set to an empty string counts as not set.
    const bool noVariables = variable("DISPLAY").isEmpty() && variable("WAYLAND_DISPLAY").isEmpty();
    bool unreachable = false;
    for (const Held &m : held)
        unreachable = unreachable || m.text.contains(QLatin1String("could not connect to display"))
                      || m.text.contains(QLatin1String("Failed to create wl_display"));
    if (!noVariables && !unreachable) {
        // Some other fault, such as a missing plugin: Qt's own words say more than ours.
        replay();
        (previous ? previous : qt_message_output)(type, context, text);
        return;
    }
    QString line;
    if (noVariables) {
        line = QStringLiteral("rilvo: игре нужен графический сеанс, а переменные DISPLAY и WAYLAND_DISPLAY не заданы.");
    } else {
        QStringList displays;
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"})
            if (!variable(name).isEmpty())
                displays << QStringLiteral("%1=%2").arg(QString::fromLatin1(name), variable(name));
        line = QStringLiteral("rilvo: игре нужен графический сеанс, а дисплей недоступен (%1).")
                   .arg(displays.join(QStringLiteral(", ")));
    }
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    // _Exit runs no destructors and need not flush streams, hence the fflush before it; the held
    // messages are dropped.
    std::_Exit(1);
}

} // namespace

DisplayGuard::DisplayGuard()
{
    previous = qInstallMessageHandler(onMessage);
}

DisplayGuard::~DisplayGuard()
{
    // The handler is put back first, so that nothing logged during the replay is added to `held`
    // while it is being walked.
    qInstallMessageHandler(previous);
    replay();
}
