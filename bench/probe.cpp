// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures the real window for bench/run.sh. One mode a run:
//   first-frame        the main window: wall clock at its first painted frame, peak memory
//   bare-first-frame   the same for a bare Qt window of the same size with a menu bar
//   placed             the main window: wall clock when it is first on screen, and every
//                      outer geometry it stands at from then on, over half a second
//   bare-placed        the same for the bare window
//   cpu SECONDS [game|ticks]  CPU time used over SECONDS with no game running, or with one;
//                      ticks: from half a second after the game's start, its ticks alone
//   release RUNS       wall time of a winning release through a full row, per run, from
//                      its first step's paint to its last's, to the first, from the last to
//                      the box
//   a11y-events SECONDS the accessibility events of a new game and its first SECONDS, by kind
//                      and object (a square as its role, 1d); the platform's bridge gets none
#include "application.h"
#include "fieldview.h"
#include "gamestate.h"
#include "tmains.h"

#include <QAccessible>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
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

// Notes when the field is painted, each step of the water repainting it at once.
class StepPaints : public QObject
{
public:
    explicit StepPaints(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && counting) {
            if (!seen)
                first = std::chrono::steady_clock::now();
            last = std::chrono::steady_clock::now();
            ++seen;
        }
        return false;
    }
    bool counting = false;
    int seen = 0;
    std::chrono::steady_clock::time_point first, last;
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
                if (steps)
                    steps->counting = false; // the box's own paints are not the water's
                QTimer::singleShot(0, box, &QMessageBox::accept);
            }
        return false;
    }
    std::chrono::steady_clock::time_point shownAt;
    StepPaints *steps = nullptr;
};

// Notes when a window is first exposed, and each outer geometry it has from then on.
class Placement : public QObject
{
public:
    explicit Placement(QWindow *w) : m_window(w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Expose && m_window->isExposed() && !m_shownNs) {
            m_shownNs = realtimeNs();
            note();
            QTimer::singleShot(500, [this] {
                std::printf("shown_ns %lld\ngeometries %lld\n", m_shownNs, static_cast<long long>(m_seen.size()));
                for (const QRect &g : m_seen)
                    std::printf("geometry %d,%d %dx%d\n", g.x(), g.y(), g.width(), g.height());
                QCoreApplication::quit();
            });
        } else if (m_shownNs && (e->type() == QEvent::Move || e->type() == QEvent::Resize)) {
            note();
        }
        return false;
    }

private:
    void note()
    {
        const QRect g = m_window->frameGeometry();
        if (!m_seen.contains(g))
            m_seen << g;
    }
    QWindow *m_window;
    long long m_shownNs = 0;
    QList<QRect> m_seen;
};

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    RilvoApplication app(argc, argv);

    if (mode == "bare-first-frame" || mode == "bare-placed") {
        QMainWindow bare;
        bare.menuBar()->addMenu("Файл");
        bare.menuBar()->addMenu("Игра");
        bare.menuBar()->addMenu("?");
        auto *client = new QWidget;
        bare.setCentralWidget(client);
        bare.resize(kMainWindowSize);
        bare.winId();
        std::optional<FirstFrame> painted;
        std::optional<Placement> placed;
        if (mode == "bare-placed")
            placed.emplace(bare.windowHandle());
        else
            painted.emplace(client);
        bare.show();
        return app.exec();
    }

    TMains window;
    if (mode == "first-frame") {
        FirstFrame probe(window.clientArea());
        window.show();
        return app.exec();
    }
    if (mode == "placed") {
        window.winId();
        Placement placed(window.windowHandle());
        window.show();
        return app.exec();
    }

    window.show();
    if (mode == "cpu" && argc > 2) {
        const int seconds = std::atoi(argv[2]);
        const bool ticks = argc > 3 && std::strcmp(argv[3], "ticks") == 0;
        const bool game = ticks || (argc > 3 && std::strcmp(argv[3], "game") == 0);
        QTimer::singleShot(1000, [&] { // after start-up has settled
            if (game)
                window.Start_game->trigger();
            // "ticks" leaves out the new game itself: half a second on, before its first tick.
            QTimer::singleShot(ticks ? 500 : 0, [&] {
                const double before = cpuSeconds();
                QTimer::singleShot(seconds * 1000, [&, before] {
                    std::printf("cpu_seconds %.6f\nticks %d\n", cpuSeconds() - before, game ? seconds : 0);
                    QCoreApplication::quit();
                });
            });
        });
        return app.exec();
    }

    if (mode == "a11y-events" && argc > 2) {
        static std::map<std::string, int> counted;
        static bool counting = false;
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            if (!counting)
                return;
            QObject *object = event->object();
            QString about = object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("(no object)");
            if (object && !object->objectName().isEmpty())
                about += QLatin1Char(' ') + object->objectName();
            if (!object && event->accessibleInterface())
                about += QLatin1Char(' ') + QString::number(event->accessibleInterface()->role(), 16);
            const char *kind = event->type() == QAccessible::NameChanged    ? "NameChanged"
                               : event->type() == QAccessible::StateChanged ? "StateChanged"
                               : event->type() == QAccessible::Focus        ? "Focus"
                                                                            : nullptr;
            const std::string type = kind ? kind : QString::number(event->type(), 16).toStdString();
            ++counted[type + " " + about.toStdString()];
        });
        const int seconds = std::atoi(argv[2]);
        QTimer::singleShot(1000, [&] {
            counting = true;
            window.Start_game->trigger();
            QTimer::singleShot(seconds * 1000, [] {
                for (const auto &[what, n] : counted)
                    std::printf("event %d %s\n", n, what.c_str());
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
                StepPaints steps(window.clientArea());
                closer.steps = &steps;
                steps.counting = true;
                const auto start = std::chrono::steady_clock::now();
                window.OpeningWater->trigger(); // 576 steps, then the win message
                closer.steps = nullptr;
                const auto ms = [](auto from, auto to) {
                    return std::chrono::duration<double, std::milli>(to - from).count();
                };
                std::printf("release_ms %.3f\nsteps_ms %.3f\nfirst_step_ms %.3f\nbox_after_ms %.3f\n"
                            "step_paints %d\n",
                            ms(start, closer.shownAt), ms(steps.first, steps.last), ms(start, steps.first),
                            ms(steps.last, closer.shownAt), steps.seen);
            }
            QCoreApplication::quit();
        });
        return app.exec();
    }

    std::fprintf(stderr, "usage: rilvo_probe first-frame | bare-first-frame | placed | bare-placed | cpu SECONDS [game]"
                         " | release RUNS\n");
    return 2;
}
