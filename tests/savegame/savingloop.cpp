// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One of two games saving the same file side by side:
//   savingloop TARGET PLAYER COUNT
// says "ready", waits for a line on its input, then saves COUNT different games to TARGET,
// and ends with status 1 and the cause at the first save that fails.
#include "savedgame.h"
#include "sidebyside.h"

#include <QString>

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::cerr << "usage: savingloop TARGET PLAYER COUNT\n";
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    const int player = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    std::cout << "ready" << std::endl;
    std::string go;
    if (!std::getline(std::cin, go))
        return 2;
    for (int i = 0; i < count; ++i) {
        QString why;
        if (!writeSavedGame(target, playersGame(player, i), &why)) {
            std::cerr << "save " << i + 1 << " of " << count << " failed: " << why.toStdString() << std::endl;
            return 1;
        }
    }
    return 0;
}
