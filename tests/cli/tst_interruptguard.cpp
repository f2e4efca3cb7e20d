// SPDX-License-Identifier: GPL-3.0-or-later
// The one bridge from the stop signals to the event loop, and the console's
// guard on it: a signal before a transfer begins stops it, one during the
// transfer stops it from the event loop, one after its outcome is decided
// is let go. The signals are raised in this process.
#include "cli/InterruptGuard.h"
#include "process/StopSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

class TestInterruptGuard : public QObject
{
    Q_OBJECT

private slots:
    void signalsBecomeEvents();
    void ignoredSignalStaysIgnored();
    void guardStopsOnlyBeforeTheOutcome_data();
    void guardStopsOnlyBeforeTheOutcome();
};

// Noted at once, emitted from the event loop, or taken by code that runs
// without one; the action before is back once the bridge goes.
void TestInterruptGuard::signalsBecomeEvents()
{
    struct sigaction before = {};
    ::sigaction(SIGHUP, nullptr, &before);
    {
        StopSignals stop(StopSignals::Caught::AlsoHangUp);
        QSignalSpy stopped(&stop, &StopSignals::stopped);
        QCOMPARE(::raise(SIGTERM), 0);
        QVERIFY(stopped.isEmpty()); // nothing runs inside the handler
        QVERIFY(stopped.wait(5000));
        QCOMPARE(stopped.takeFirst().at(0).toInt(), SIGTERM);

        QCOMPARE(::raise(SIGHUP), 0);
        QCOMPARE(stop.takeNoted(), SIGHUP);
        QCOMPARE(stop.takeNoted(), 0);
        QTest::qWait(50);
        QVERIFY(stopped.isEmpty()); // taken, so never emitted as well
    }
    struct sigaction after = {};
    ::sigaction(SIGHUP, nullptr, &after);
    QVERIFY(after.sa_handler == before.sa_handler);
}

void TestInterruptGuard::ignoredSignalStaysIgnored()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before = {};
    ::sigaction(SIGINT, &ignore, &before);
    {
        StopSignals stop;
        struct sigaction now = {};
        ::sigaction(SIGINT, nullptr, &now);
        QVERIFY(now.sa_handler == SIG_IGN);
        QCOMPARE(::raise(SIGINT), 0);
        QCOMPARE(stop.takeNoted(), 0);
    }
    ::sigaction(SIGINT, &before, nullptr);
}

void TestInterruptGuard::guardStopsOnlyBeforeTheOutcome_data()
{
    QTest::addColumn<bool>("decidedFirst");
    QTest::addColumn<bool>("checked"); // stopIfNoted before the guard goes
    QTest::addColumn<bool>("stops");
    QTest::newRow("before the first byte") << false << true << true;
    QTest::newRow("before any transfer, as the guard goes") << false << false << true;
    QTest::newRow("after the outcome") << true << true << false;
    QTest::newRow("after the outcome, as the guard goes") << true << false << false;
}

void TestInterruptGuard::guardStopsOnlyBeforeTheOutcome()
{
    QFETCH(bool, decidedFirst);
    QFETCH(bool, checked);
    QFETCH(bool, stops);
    QList<int> handled;
    {
        InterruptGuard guard([&](int signal) { handled << signal; });
        if (decidedFirst)
            guard.outcomeDecided();
        QCOMPARE(::raise(SIGINT), 0);
        if (checked) {
            guard.stopIfNoted();
            QCOMPARE(handled, stops ? QList<int>{SIGINT} : QList<int>());
        }
    }
    QCOMPARE(handled, stops ? QList<int>{SIGINT} : QList<int>());

    // During the transfer's waits the event loop stops it.
    handled.clear();
    InterruptGuard waiting([&](int signal) { handled << signal; });
    QCOMPARE(::raise(SIGTERM), 0);
    QTRY_COMPARE(handled, QList<int>{SIGTERM});
}

QTEST_GUILESS_MAIN(TestInterruptGuard)
#include "tst_interruptguard.moc"
