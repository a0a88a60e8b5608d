// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "modalbox.h"
#include "schemefollower.h"

#include <QLibraryInfo>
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
    // Qt's own texts (file dialogs, buttons) in Russian, like the rest of the game.
    auto *translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

bool RilvoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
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
        std::unique_ptr<QWidget> window = makeWindow();
        window->show();
        app.exec();
    } catch (...) {
        showExceptionBox(std::current_exception());
    }
    return 0;
}
