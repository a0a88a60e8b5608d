// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hang watch of the widget tests: this program, run again, hangs in each way a test can,
// and the watch must say where.
#include "hangwatch.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QSysInfo>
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
        // A frame of the main thread's stack, where the system gives stacks.
        QTest::addColumn<QString>("frame");
        const QString box = QStringLiteral("active modal widget: QMessageBox \"unanswered\" «Nobody answers» visible modal");
        const QString exec = QStringLiteral("_ZN7QDialog4execEv");
        QTest::newRow("a box nobody answers")
            << QByteArray("box") << true
            << QStringList{"stage: running the tests", "event loops running in the main thread: 1", box} << exec;
        QTest::newRow("a box nobody answers, no gdb")
            << QByteArray("box") << false << QStringList{"event loops running in the main thread: 1", box} << exec;
        QTest::newRow("the main thread blocked")
            << QByteArray("blocked") << true
            << QStringList{"stage: running the tests", "the main thread runs no event loop"} << QString("nanosleep");
        QTest::newRow("before the application") << QByteArray("early") << true
                                                << QStringList{"stage: starting, before the first test"}
                                                << QString("nanosleep");
    }
    void theDumpSaysWhereTheTestHangs()
    {
        QFETCH(QByteArray, how);
        QFETCH(bool, debugger);
        QFETCH(QStringList, told);
        QFETCH(QString, frame);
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
        // On Linux every thread's stack follows, its own before gdb's.
        if (QSysInfo::kernelType() == QLatin1String("linux")) {
            const qsizetype stacks = dump.indexOf(QStringLiteral("  stacks (glibc):"));
            QVERIFY2(stacks > 0 && dump.indexOf(frame, stacks) > stacks, qPrintable(dump));
        }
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
