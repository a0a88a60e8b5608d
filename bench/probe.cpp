// Measures the real window for bench/run.sh. One mode a run:
//   first-frame        the main window: wall clock at its first painted frame, peak memory
//   bare-first-frame   the same for a bare Qt window of the same size with a menu bar
//   cpu SECONDS [game] CPU time used over SECONDS with no game running, or with one
//   release RUNS       wall time of a winning release through a full row, per run
#include "application.h"
#include "fieldview.h"
#include "gamestate.h"
#include "tmains.h"

#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

long long realtimeNs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

long peakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Reports the first paint of a widget, once it has been painted.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !seen) {
            seen = true;
            QTimer::singleShot(0, [] {
                std::printf("first_frame_ns %lld\npeak_kib %ld\n", realtimeNs(), peakKiB());
                QCoreApplication::quit();
            });
        }
        return false;
    }
    bool seen = false;
};

// Closes each message box as soon as it shows and notes when it did.
class MessageCloser : public QObject
{
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            if (auto *box = qobject_cast<QMessageBox *>(o)) {
                shownAt = std::chrono::steady_clock::now();
                QTimer::singleShot(0, box, &QMessageBox::accept);
            }
        return false;
    }
    std::chrono::steady_clock::time_point shownAt;
};

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    RilvoApplication app(argc, argv);

    if (mode == "bare-first-frame") {
        QMainWindow bare;
        bare.menuBar()->addMenu("Файл");
        bare.menuBar()->addMenu("Игра");
        bare.menuBar()->addMenu("?");
        auto *client = new QWidget;
        bare.setCentralWidget(client);
        bare.resize(810, 732);
        FirstFrame probe(client);
        bare.show();
        return app.exec();
    }

    TMains window;
    if (mode == "first-frame") {
        FirstFrame probe(window.clientArea());
        window.show();
        return app.exec();
    }

    window.show();
    if (mode == "cpu" && argc > 2) {
        const int seconds = std::atoi(argv[2]);
        const bool game = argc > 3 && std::strcmp(argv[3], "game") == 0;
        QTimer::singleShot(1000, [&] { // after start-up has settled
            if (game)
                window.Start_game->trigger();
            const double before = cpuSeconds();
            QTimer::singleShot(seconds * 1000, [&, before] {
                std::printf("cpu_seconds %.6f\nticks %d\n", cpuSeconds() - before, game ? seconds : 0);
                QCoreApplication::quit();
            });
        });
        return app.exec();
    }

    if (mode == "release" && argc > 2) {
        const int runs = std::atoi(argv[2]);
        MessageCloser closer;
        app.installEventFilter(&closer);
        QTimer::singleShot(300, [&] {
            for (int run = 0; run < runs; ++run) {
                window.Start_game->trigger();
                for (int r = 0; r < kRows; ++r)
                    board[r][0].kind = board[r][9].kind = pkEmpty;
                board[3][0].kind = pkSource;
                board[3][9].kind = pkDrain;
                for (int c = 1; c <= 8; ++c)
                    board[3][c].kind = pkHorizontal;
                window.Repaint();
                const auto start = std::chrono::steady_clock::now();
                window.OpeningWater->trigger(); // 576 steps, then the win message
                const double ms = std::chrono::duration<double, std::milli>(closer.shownAt - start).count();
                std::printf("release_ms %.3f\n", ms);
            }
            QCoreApplication::quit();
        });
        return app.exec();
    }

    std::fprintf(stderr, "usage: rilvo_probe first-frame | bare-first-frame | cpu SECONDS [game] | release RUNS\n");
    return 2;
}
