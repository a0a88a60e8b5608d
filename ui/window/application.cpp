// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "language.h"
#include "modalbox.h"
#include "schemefollower.h"

#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <exception>

RilvoApplication::RilvoApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Rilvo"));
    setApplicationVersion(QStringLiteral(RILVO_VERSION));
    setDesktopFileName(QStringLiteral("org.rilvo.rilvo"));
    setStyle(QStringLiteral("Fusion"));
    // Every window in the game's own palette, light or dark as the desktop is.
    new SchemeFollower(this);
    // The game's texts and Qt's own (file dialogs, buttons) in the player's language.
    const Language language = playerLanguage();
    for (QTranslator *translator : {gameTranslator(language, this), qtTranslator(language, this)})
        if (translator)
            installTranslator(translator);
    // Qt's words from its locale (the file dialogs' sizes, types and dates) in the same
    // language, where the desktop names another one or none.
    const QLocale::Language wanted = language == Language::English ? QLocale::English : QLocale::Russian;
    const QLocale system = QLocale::system();
    if (system.language() != wanted)
        QLocale::setDefault(QLocale(wanted, system.territory()));
}

bool RilvoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        // Handlers can deliver further events, so calls nest: the innermost notify catches first.
        return QApplication::notify(receiver, event);
    } catch (...) {
        showExceptionBox(std::current_exception());
        return false;
    }
}

void showExceptionBox(std::exception_ptr error)
{
    QString text;
    try {
        // Throwing again is how the type behind the pointer is found; the pointer must not be
        // null.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
    }
    // A transient of the window in use, if there is one yet.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Rilvo"), text, QMessageBox::Ok, QApplication::activeWindow());
    frameAsBox(box);
    box.exec();
}

int runRilvo(RilvoApplication &app, const std::function<std::unique_ptr<QWidget>()> &makeWindow)
{
    try {
        // Owned inside the try, the window is destroyed before the catch shows its box, and while
        // app still exists.
        std::unique_ptr<QWidget> window = makeWindow();
        window->show();
        app.exec();
    } catch (...) {
        showExceptionBox(std::current_exception());
    }
    return 0;
}
