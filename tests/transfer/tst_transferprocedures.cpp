// SPDX-License-Identifier: GPL-3.0-or-later
// The read and write procedures on their own, against the simulated
// sequencer with virtual waits: what they state, in which order, for each
// outcome, and the report each ends with. The window and the console show
// transfers from these signals alone.
#include "sim/SimulatedSequencer.h"
#include "tests/support/VirtualWait.h"
#include "transfer/line/TQCCom32.h"
#include "transfer/procedures/TransferProcedures.h"

#include <QTest>

using Direction = TransferProcedures::Direction;
using Fault = SimulatedSequencer::Fault;
using Outcome = TransferProcedures::Outcome;

namespace {

// Tests drive the read and write procedures on a simulated sequencer and check what they report.
// Each test builds a Line. Line records every signal of the procedures as one word in events and
// keeps the last report. start() brings up the simulator, loads Image, sets a fault and points the
// TQCCom32 at the simulator's device. The test then calls read() or write(). Because the events
// are compared as soon as that call returns, the whole transfer and all its signals must happen
// inside the call. Each test checks the event words, the wait lengths the VirtualWait recorded,
// the simulator's stored image and, through checkReport, the final report.
const QString Image = QStringLiteral("0B0102030405060708090A080129000C");
const QString Sent = QStringLiteral("00010203040F0E0D0C0B0A0401000705");

// The procedures on the line of a simulated sequencer, every signal written
// down as one word in the order it came.
struct Line
{
    // Members are built in declaration order, so sim must come before wait (which takes its
    // address), and com and wait must come before procedures, which is built from both.
    SimulatedSequencer sim;
    VirtualWait wait{&sim};
    TQCCom32 com;
    TransferProcedures procedures{com, wait};
    QStringList events;
    // Each finished signal overwrites this.
    TransferReport report; // the last

    Line()
    {
        // With procedures as the context object, the lambdas are dropped along with it. Emitted on
        // the same thread, they run at once, inside read() or write().
        QObject::connect(
            &procedures, &TransferProcedures::started, &procedures, [this](Direction direction) {
                events << (direction == Direction::Read ? "started read" : "started write");
            });
        QObject::connect(&procedures, &TransferProcedures::stepped, &procedures,
                         [this] { events << "stepped"; });
        QObject::connect(&procedures, &TransferProcedures::finished, &procedures,
                         [this](const TransferReport &finished) {
                             // The outcome is kept as its integer value so that whole lists
                             // compare as plain strings; finished() below builds the same text for
                             // the expected lists.
                             events << QStringLiteral("finished %1").arg(int(finished.outcome));
                             report = finished;
                         });
    }

    // Returns false if the simulator will not start or will not take Image. The fault and device
    // name are only set after that, so a failed start leaves com pointing nowhere.
    bool start(Fault fault)
    {
        if (!sim.start() || !sim.setImage(Image.toLatin1()))
            return false;
        sim.setFault(fault);
        com.SetDeviceName(sim.devicePath());
        return true;
    }
};

// One "stepped" word per expected step, for example steps(3) gives three identical entries.
QStringList steps(int count)
{
    return QStringList(count, QStringLiteral("stepped"));
}

QString finished(Outcome outcome)
{
    return QStringLiteral("finished %1").arg(int(outcome));
}

// The report holds all a listener needs: what, where, when, and a sound
// answer's firmware, image and settings (none without one).
void checkReport(const Line &line, Direction direction, const QString &answer,
                 const QDateTime &before)
{
    // An empty answer means the transfer failed: the report must then carry no firmware, settings
    // or origin. Otherwise the decoded settings must encode back to exactly the answer text.
    const TransferReport &report = line.report;
    QCOMPARE(report.direction, direction);
    QCOMPARE(report.port, line.com.portLabel());
    QCOMPARE(report.device, line.com.systemDevice());
    // The report must be stamped between the test's start time and now, that is, during the
    // transfer itself.
    QVERIFY(report.time >= before && report.time <= QDateTime::currentDateTime());
    QCOMPARE(report.answerImage, answer);
    if (answer.isEmpty()) {
        QVERIFY(!report.succeeded());
        QVERIFY(report.firmware.isEmpty());
        QVERIFY(!report.settings);
        QVERIFY(!report.origin());
        return;
    }
    QVERIFY(report.succeeded());
    QCOMPARE(report.firmware, QStringLiteral("31"));
    QVERIFY(report.settings);
    QCOMPARE(report.settings->encode(), answer);
    // The origin repeats the report's direction, port, firmware and time, so anything built from
    // it names the same transfer.
    const std::optional<SettingsOrigin> origin = report.origin();
    QVERIFY(origin);
    QCOMPARE(origin->transfer, direction == Direction::Read ? SettingsOrigin::Transfer::Read
                                                            : SettingsOrigin::Transfer::Write);
    QCOMPARE(origin->port, SettingsOrigin::portName(report.device));
    QCOMPARE(origin->firmware, QStringLiteral("31"));
    QCOMPARE(origin->time, report.time);
}

} // namespace

class TestTransferProcedures : public QObject
{
    Q_OBJECT

private slots:
    void readStatesEachStep_data();
    void readStatesEachStep();
    void writeStatesEachStep_data();
    void writeStatesEachStep();
    void portThatWillNotOpenEndsAtOnce();
    void transferStartedDuringOneDoesNothing();
};

void TestTransferProcedures::readStatesEachStep_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("answer");
    // Every row shares the start word and all ReadSteps steps; only the final outcome and the
    // answer differ.
    const QStringList start = QStringList{"started read"} + steps(TransferProcedures::ReadSteps);
    QTest::newRow("sound answer") << Fault::None << start + QStringList{finished(Outcome::Success)}
                                  << Image;
    // A silent device and one that answers garbage both end as NoSoundAnswer with no answer.
    QTest::newRow("silent") << Fault::Silent
                            << start + QStringList{finished(Outcome::NoSoundAnswer)} << QString();
    QTest::newRow("garbage") << Fault::Garbage
                             << start + QStringList{finished(Outcome::NoSoundAnswer)} << QString();
}

void TestTransferProcedures::readStatesEachStep()
{
    QFETCH(Fault, fault);
    QFETCH(QStringList, events);
    QFETCH(QString, answer);
    Line line;
    QVERIFY(line.start(fault));
    const QDateTime before = QDateTime::currentDateTime();
    line.procedures.read();
    QCOMPARE(line.events, events);
    // Every fault gives the same two waits in the same order, so a failed read still takes its
    // full course.
    QCOMPARE(line.wait.waits, (QList<int>{5500, 1500}));
    QVERIFY(!line.procedures.isRunning());
    checkReport(line, Direction::Read, answer, before);
}

// Ignored writes and silence both end as WriteNotConfirmed, after all WriteSteps steps.
void TestTransferProcedures::writeStatesEachStep_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("answer");
    const QStringList start = QStringList{"started write"} + steps(TransferProcedures::WriteSteps);
    QTest::newRow("confirmed") << Fault::None << start + QStringList{finished(Outcome::Success)}
                               << Sent;
    QTest::newRow("ignored") << Fault::IgnoreWrites
                             << start + QStringList{finished(Outcome::WriteNotConfirmed)}
                             << QString();
    QTest::newRow("silent") << Fault::Silent
                            << start + QStringList{finished(Outcome::WriteNotConfirmed)}
                            << QString();
}

void TestTransferProcedures::writeStatesEachStep()
{
    QFETCH(Fault, fault);
    QFETCH(QStringList, events);
    QFETCH(QString, answer);
    Line line;
    QVERIFY(line.start(fault));
    const QDateTime before = QDateTime::currentDateTime();
    line.procedures.write(*SequencerSettings::decode(Sent));
    QCOMPARE(line.events, events);
    // Each write records three waits, whatever the fault.
    QCOMPARE(line.wait.waits, (QList<int>{5500, 1500, 1000}));
    // Only a confirmed write changes the simulator's image. After a failure it still holds Image
    // from start().
    QCOMPARE(line.sim.image(), fault == Fault::None ? Sent.toLatin1() : Image.toLatin1());
    checkReport(line, Direction::Write, answer, before);
}

// Without a prompt the port is given up at its first refusal.
void TestTransferProcedures::portThatWillNotOpenEndsAtOnce()
{
    // start() is never called, so the simulator is not running and the device path names no
    // existing port.
    Line line;
    line.com.SetDeviceName(QStringLiteral("/dev/trseq-no-such-port"));
    line.procedures.read();
    line.procedures.write(*SequencerSettings::decode(Image));
    // The read finishes with no step at all. The write states one step before it finishes.
    QCOMPARE(line.events,
             (QStringList{"started read", finished(Outcome::PortWillNotOpen), "started write",
                          "stepped", finished(Outcome::PortWillNotOpen)}));
    // A refused port ends the transfer before any wait is taken.
    QVERIFY(line.wait.waits.isEmpty());
}

// A listener that starts another transfer while one runs (a click that got
// through) changes nothing on the line or in what is stated.
void TestTransferProcedures::transferStartedDuringOneDoesNothing()
{
    Line line;
    QVERIFY(line.start(Fault::None));
    // Every step tries to start both a read and a write from inside the running read.
    QObject::connect(&line.procedures, &TransferProcedures::stepped, &line.procedures, [&] {
        line.procedures.read();
        line.procedures.write(*SequencerSettings::decode(Image));
    });
    line.procedures.read();
    // The event count is one start, ReadSteps steps and one finish, so the nested calls added no
    // words. The single pair of waits below shows they did nothing on the line either.
    QCOMPARE(line.events.count(), 1 + TransferProcedures::ReadSteps + 1);
    QCOMPARE(line.events.last(), finished(Outcome::Success));
    QCOMPARE(line.report.answerImage, Image);
    QCOMPARE(line.wait.waits, (QList<int>{5500, 1500}));
}

QTEST_GUILESS_MAIN(TestTransferProcedures)
#include "tst_transferprocedures.moc"
