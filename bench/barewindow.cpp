// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A bare Qt Widgets window of the game's size with a menu bar: what the browser's figures of
// the game are set against.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Игра"));
    window.setCentralWidget(new QLabel(QStringLiteral("Время 02 : 00")));
    window.resize(810, 732);
    window.show();
    return app.exec();
}
