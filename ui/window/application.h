// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

#include <functional>
#include <memory>

// The application object: an exception that escapes a handler is shown in a message box
// captioned "Rilvo" and the event loop goes on.
class RilvoApplication : public QApplication
{
public:
    RilvoApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Shows the box for an exception: its message for a std::exception, no text otherwise.
void showExceptionBox(std::exception_ptr error);

// Creates the main window, runs the loop until it closes and returns 0. An exception during
// start-up is shown in the box and also ends with 0.
int runRilvo(RilvoApplication &app, const std::function<std::unique_ptr<QWidget>()> &makeWindow);
