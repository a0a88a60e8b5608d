// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hangwatch.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kKeptNotes = 40;
// How long the main thread is given to describe itself before the watch reads its widgets from
// its own thread.
constexpr auto kMainThreadWait = std::chrono::seconds(3);
constexpr auto kMainThreadReturn = std::chrono::milliseconds(200);
// Indexed by the value of Stage, so the order here must follow the enum.
const char *const kStageTexts[] = {"starting, before the first test", "running the tests",
                                   "ending, after the tests ran"};

// Never freed: the watch may wake while the program exits.
struct State {
    // Both the moment of the dump and the times in the notes are counted from here.
    Clock::time_point started = Clock::now();
    // Guards notes and mainThreadDescribed, which the main thread and the watch both use.
    std::mutex mutex;
    std::deque<QString> notes;
    std::condition_variable described;
    bool mainThreadDescribed = false;
};
// Null while no watch runs: note() then drops its text. It is set once, before the watch thread is
// created.
State *state = nullptr;
std::atomic<HangWatch::Stage> stage{HangWatch::Stage::Starting};

double secondsSinceStart()
{
    return std::chrono::duration<double>(Clock::now() - state->started).count();
}

void print(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("none");
    // All three texts go in with one call, so a percent sign in a title is not taken for a place
    // to fill.
    QString text = QStringLiteral("%1 \"%2\" «%3»").arg(w->metaObject()->className(), w->objectName(), w->windowTitle());
    text += w->isVisible() ? QStringLiteral(" visible") : QStringLiteral(" hidden");
    if (w->isWindow() && w->isModal())
        text += QStringLiteral(" modal");
    if (const auto *dialog = qobject_cast<const QDialog *>(w))
        text += QStringLiteral(" result %1").arg(dialog->result());
    return text;
}

// What the test and its windows are doing; from another thread only while the main thread
// does not run its loop, when nothing changes them.
void describeWidgets(bool fromMainThread)
{
    // These describe the calling thread or the running test; asked from the watch, currentThread()
    // would be the watch itself.
    if (fromMainThread) {
        print(QStringLiteral("  test function: %1(%2)")
                  .arg(QLatin1String(QTest::currentTestFunction()), QLatin1String(QTest::currentDataTag())));
        print(QStringLiteral("  event loops running in the main thread: %1").arg(QThread::currentThread()->loopLevel()));
    }
    print(QStringLiteral("  active modal widget: ") + describe(QApplication::activeModalWidget()));
    print(QStringLiteral("  active window: ") + describe(QApplication::activeWindow()));
    print(QStringLiteral("  focus widget: ") + describe(QApplication::focusWidget()));
    print(QStringLiteral("  top-level widgets:"));
    for (const QWidget *w : QApplication::topLevelWidgets())
        print(QStringLiteral("    ") + describe(w));
}

void dump(int after)
{
    print(QStringLiteral("*** Hang watch: the test still runs after %1 s").arg(after));
    const HangWatch::Stage reached = stage;
    print(QStringLiteral("  stage: ") + QLatin1String(kStageTexts[static_cast<int>(reached)]));
    // In the other stages the application object may not exist yet or may be going away, so
    // neither it nor its widgets are touched.
    if (reached == HangWatch::Stage::Running) {
        // Asked of the main thread, through its event loop, where the loop runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                // The lines are printed before the flag is set, so they come ahead of what the
                // watch prints next. If the wait has run out, this may still run later, which is
                // one more reason to keep state.
                describeWidgets(true);
                std::lock_guard lock(state->mutex);
                state->mainThreadDescribed = true;
                state->described.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock lock(state->mutex);
        // The predicate also catches a description that was finished before the wait began; after
        // the timeout the result is false.
        const bool described = state->described.wait_for(lock, kMainThreadWait, [] { return state->mainThreadDescribed; });
        // The mutex is taken again below, and note() in the main thread needs it meanwhile.
        lock.unlock();
        if (described) {
            // Its stack is taken once it is back where it waits.
            std::this_thread::sleep_for(kMainThreadReturn);
        } else if (stage == HangWatch::Stage::Running) { // not ending, taking its widgets down
            print(QStringLiteral("  the main thread runs no event loop; its widgets, read from here:"));
            describeWidgets(false);
        }
    }
    {
        // Held for this block only, so that the main thread is not stuck in note() when the stacks
        // are taken.
        std::lock_guard lock(state->mutex);
        print(QStringLiteral("  the answerer's last events:%1").arg(state->notes.empty() ? QStringLiteral(" none") : QString()));
        for (const QString &note : state->notes)
            print(QStringLiteral("    ") + note);
    }
    printThreadStacks();
    print(QStringLiteral("*** Hang watch: end"));
}

} // namespace

void HangWatch::start()
{
    bool ok = false;
    const int after = qEnvironmentVariableIntValue("RILVO_HANG_DUMP_AFTER", &ok);
    // Without a positive whole number in the variable there is no watch, and a second call changes
    // nothing.
    if (!ok || after <= 0 || state)
        return;
    state = new State;
    // Nobody joins this thread: a program that ends in time takes it along and no dump appears.
    std::thread([after] {
        std::this_thread::sleep_until(state->started + std::chrono::seconds(after));
        dump(after);
    }).detach();
}

void HangWatch::reached(Stage now)
{
    stage = now;
}

void HangWatch::note(const QString &what)
{
    if (!state)
        return;
    std::lock_guard lock(state->mutex);
    state->notes.push_back(QStringLiteral("%1 s %2").arg(secondsSinceStart(), 0, 'f', 3).arg(what));
    // One note is added at a time, so dropping one is enough: the 41st pushes out the first.
    if (state->notes.size() > kKeptNotes)
        state->notes.pop_front();
}
