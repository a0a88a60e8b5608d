// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hang watch of the widget tests: this program, run again, hangs in each way a test can,
// and the watch must say where.
#include "hangwatch.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <thread>

namespace {

// How the program run again hangs (RILVO_HANG_AS). The watch starts once it hangs, so that
// however slowly the program starts, the dump finds it hanging.
void hang(const QByteArray &how)
{
    if (how == "box") {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Nobody answers"), QStringLiteral("?"));
        box.setObjectName(QStringLiteral("unanswered"));
        QTimer::singleShot(0, &box, &HangWatch::start);
        box.exec();
    }
    HangWatch::start(); // "blocked", and before the application
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

} // namespace

class HangWatchTest : public QObject
{
    Q_OBJECT
private slots:
    void theDumpSaysWhereTheTestHangs_data()
    {
        QTest::addColumn<QByteArray>("how");
        QTest::addColumn<bool>("debugger");
        QTest::addColumn<QStringList>("told");
        const QString box = QStringLiteral("active modal widget: QMessageBox \"unanswered\" «Nobody answers» visible modal");
        QTest::newRow("a box nobody answers")
            << QByteArray("box") << true
            << QStringList{"stage: running the tests", "event loops running in the main thread: 1", box};
        QTest::newRow("a box nobody answers, no gdb")
            << QByteArray("box") << false << QStringList{"event loops running in the main thread: 1", box};
        QTest::newRow("the main thread blocked")
            << QByteArray("blocked") << true
            << QStringList{"stage: running the tests", "the main thread runs no event loop"};
        QTest::newRow("before the application") << QByteArray("early") << true
                                                << QStringList{"stage: starting, before the first test"};
    }
    void theDumpSaysWhereTheTestHangs()
    {
        QFETCH(QByteArray, how);
        QFETCH(bool, debugger);
        QFETCH(QStringList, told);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("RILVO_HANG_AS"), QString::fromLatin1(how));
        env.insert(QStringLiteral("RILVO_HANG_DUMP_AFTER"), QStringLiteral("1"));
        if (!debugger)
            env.insert(QStringLiteral("RILVO_HANG_DEBUGGER"), QStringLiteral("none"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath());
        QVERIFY(child.waitForStarted());
        QString dump;
        QTRY_VERIFY_WITH_TIMEOUT((dump += QString::fromLocal8Bit(child.readAll())).contains("*** Hang watch: end"), 40'000);
        child.kill();
        child.waitForFinished();
        for (const QString &line : told)
            QVERIFY2(dump.contains(line), qPrintable(line + QStringLiteral(" is not in:\n") + dump));
        // Where the system gives stacks, the main thread's shows where it waits.
        if (dump.contains("  stacks (") && how == "box")
            QVERIFY2(dump.contains("QDialog::exec") || dump.contains("_ZN7QDialog4execEv"), qPrintable(dump));
    }
};

int main(int argc, char **argv)
{
    const QByteArray how = qgetenv("RILVO_HANG_AS");
    if (how.isEmpty())
        HangWatch::start();
    else if (how == "early")
        hang(how);
    QApplication app(argc, argv);
    HangWatchTest test;
    HangWatch::reached(HangWatch::Stage::Running);
    if (!how.isEmpty())
        hang(how);
    return QTest::qExec(&test, argc, argv);
}

#include "hangwatch_test.moc"
