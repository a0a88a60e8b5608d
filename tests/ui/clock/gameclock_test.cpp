// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's clock on its own: starting, stopping and the remainder it waits out, with an
// interval far longer than any test, so that only the ticks a test makes due come.

#include "gameclock.h"

#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr int kSlow = 1'000'000;
// Far more than a test can take, far less than the interval.
constexpr int kSlack = 60'000;

enum class Expect { Standing, Ticking, Owing };

} // namespace

Q_DECLARE_METATYPE(Expect)

class GameClockTest : public QObject
{
    Q_OBJECT
private slots:
    void followsItsCalls_data()
    {
        QTest::addColumn<QString>("calls");
        QTest::addColumn<Expect>("expect");
        QTest::addColumn<int>("remaining"); // at most, and more than this less the slack

        // a: startAfter(500000), s: start, x: stop, w: 20 ms pass
        QTest::newRow("a standing clock starts at its interval") << "s" << Expect::Ticking << kSlow;
        QTest::newRow("a ticking one goes on as it is") << "sws" << Expect::Ticking << kSlow - 20;
        QTest::newRow("one that owes a remainder keeps it") << "aws" << Expect::Owing << 500'000 - 20;
        QTest::newRow("stopped, it stands with its whole interval") << "ax" << Expect::Standing << kSlow;
        QTest::newRow("stopped and started, it ticks afresh") << "awxs" << Expect::Ticking << kSlow;
        QTest::newRow("a new remainder replaces the ticking") << "swa" << Expect::Owing << 500'000;
    }
    void followsItsCalls()
    {
        QFETCH(QString, calls);
        QFETCH(Expect, expect);
        QFETCH(int, remaining);
        int ticks = 0;
        GameClock clock([&] { ++ticks; }, nullptr);
        clock.setInterval(kSlow);
        for (QChar c : calls) {
            switch (c.toLatin1()) {
            case 'a': clock.startAfter(500'000); break;
            case 's': clock.start(); break;
            case 'x': clock.stop(); break;
            case 'w': QTest::qWait(20); break;
            }
        }
        QCOMPARE(ticks, 0);
        QCOMPARE(clock.running(), expect != Expect::Standing);
        QCOMPARE(clock.ticker()->isActive(), expect == Expect::Ticking);
        QVERIFY2(clock.remaining() <= remaining && clock.remaining() > remaining - kSlack,
                 qPrintable(QString::number(clock.remaining())));
    }

    // The owed tick comes when the remainder is up, and the clock then ticks at its interval;
    // a tick that stops the clock (a time-out) leaves it stopped.
    void theOwedTickComesThenTheInterval_data()
    {
        QTest::addColumn<bool>("stopInTick");
        QTest::newRow("ticks on") << false;
        QTest::newRow("the tick stops it") << true;
    }
    void theOwedTickComesThenTheInterval()
    {
        QFETCH(bool, stopInTick);
        int ticks = 0;
        GameClock *clock = nullptr;
        GameClock owner(
            [&] {
                ++ticks;
                if (stopInTick)
                    clock->stop();
            },
            nullptr);
        clock = &owner;
        clock->setInterval(kSlow);
        clock->startAfter(0);
        QTRY_COMPARE(ticks, 1);
        QCOMPARE(clock->running(), !stopInTick);
        QCOMPARE(clock->ticker()->isActive(), !stopInTick);
        if (!stopInTick)
            QVERIFY(clock->remaining() > kSlow - kSlack);
    }
};

QTEST_GUILESS_MAIN(GameClockTest)
#include "gameclock_test.moc"
