// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays the real game's window offscreen, many games one after the other, each won a few
// times and ended by a new game, with its records in the given file; two of these at once
// show that neither overwrites the other's results. Prints each result as "LEVEL WON".
//   rilvo_records_driver RECORDS-FILE GAMES SEED

#include "application.h"
#include "fakewindow.h"
#include "gamestate.h"
#include "tmains.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RECORDS-FILE GAMES SEED\n", argv[0]);
        return 2;
    }
    RilvoApplication app(argc, argv);
    TMains window;
    window.setRecordsFile(QString::fromLocal8Bit(argv[1]));
    window.setFillPacer(FillPacer([] { return FillPacer::Clock::time_point{}; }, [](FillPacer::Clock::time_point) {}));
    window.show();
    // The messages of the wins are closed as a player closes them; any other box is a failure.
    int failures = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (!box->text().startsWith(QStringLiteral("Вы правильно соединили трубы"))) {
                std::fprintf(stderr, "box: %s\n", qPrintable(box->text()));
                ++failures;
            }
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(1);
    const int games = std::atoi(argv[2]);
    std::srand(unsigned(std::atoi(argv[3])));
    for (int g = 0; g < games; ++g) {
        window.Start_game->trigger(); // ends the game before it, with its result
        const int wins = 1 + std::rand() % 12;
        for (int w = 0; w < wins; ++w) {
            layWinningRow(std::rand() % kRows);
            window.OpeningWaterExecute();
        }
        std::printf("%d %d\n", level, wins);
        std::fflush(stdout);
    }
    window.close(); // the last game ends with the window
    return failures == 0 ? 0 : 1;
}
