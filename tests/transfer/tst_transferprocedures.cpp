// SPDX-License-Identifier: GPL-3.0-or-later
// The read and write procedures on their own, against the simulated
// sequencer with virtual waits: what they state, in which order, for each
// outcome. The window and the console show transfers from these signals alone.
#include "sim/SimulatedSequencer.h"
#include "tests/support/VirtualWait.h"
#include "transfer/TQCCom32.h"
#include "transfer/TransferProcedures.h"

#include <QTest>

using Direction = TransferProcedures::Direction;
using Fault = SimulatedSequencer::Fault;
using Outcome = TransferProcedures::Outcome;

namespace {

const QString Image = QStringLiteral("0B0102030405060708090A080129000C");

// The procedures on the line of a simulated sequencer, every signal written
// down as one word in the order it came.
struct Line
{
    SimulatedSequencer sim;
    VirtualWait wait{&sim};
    TQCCom32 com;
    TransferProcedures procedures{com, wait};
    QStringList events;

    Line()
    {
        QObject::connect(
            &procedures, &TransferProcedures::started, &procedures, [this](Direction direction) {
                events << (direction == Direction::Read ? "started read" : "started write");
            });
        QObject::connect(&procedures, &TransferProcedures::stepped, &procedures,
                         [this] { events << "stepped"; });
        QObject::connect(&procedures, &TransferProcedures::answered, &procedures,
                         [this](const QString &image, const QString &firmware) {
                             events << QStringLiteral("answered %1 %2").arg(image, firmware);
                         });
        QObject::connect(
            &procedures, &TransferProcedures::finished, &procedures,
            [this](Outcome outcome) { events << QStringLiteral("finished %1").arg(int(outcome)); });
    }

    bool start(Fault fault)
    {
        if (!sim.start() || !sim.setImage(Image.toLatin1()))
            return false;
        sim.setFault(fault);
        com.SetDeviceName(sim.devicePath());
        return true;
    }
};

QStringList steps(int count)
{
    return QStringList(count, QStringLiteral("stepped"));
}

QString finished(Outcome outcome)
{
    return QStringLiteral("finished %1").arg(int(outcome));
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
    const QStringList start = QStringList{"started read"} + steps(TransferProcedures::ReadSteps);
    QTest::newRow("sound answer") << Fault::None
                                  << start + QStringList{"answered " + Image + " 31",
                                                         finished(Outcome::Success)};
    QTest::newRow("silent") << Fault::Silent
                            << start + QStringList{finished(Outcome::NoSoundAnswer)};
    QTest::newRow("garbage") << Fault::Garbage
                             << start + QStringList{finished(Outcome::NoSoundAnswer)};
}

void TestTransferProcedures::readStatesEachStep()
{
    QFETCH(Fault, fault);
    QFETCH(QStringList, events);
    Line line;
    QVERIFY(line.start(fault));
    line.procedures.read();
    QCOMPARE(line.events, events);
    QCOMPARE(line.wait.waits, (QList<int>{5500, 1500}));
    QVERIFY(!line.procedures.isRunning());
}

void TestTransferProcedures::writeStatesEachStep_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("events");
    const QString sent = QStringLiteral("00010203040F0E0D0C0B0A0401000705");
    const QStringList start = QStringList{"started write"} + steps(TransferProcedures::WriteSteps);
    QTest::newRow("confirmed") << Fault::None
                               << start + QStringList{"answered " + sent + " 31",
                                                      finished(Outcome::Success)};
    QTest::newRow("ignored") << Fault::IgnoreWrites
                             << start + QStringList{finished(Outcome::WriteNotConfirmed)};
    QTest::newRow("silent") << Fault::Silent
                            << start + QStringList{finished(Outcome::WriteNotConfirmed)};
}

void TestTransferProcedures::writeStatesEachStep()
{
    QFETCH(Fault, fault);
    QFETCH(QStringList, events);
    Line line;
    QVERIFY(line.start(fault));
    line.procedures.write(QStringLiteral("00010203040F0E0D0C0B0A0401000705"));
    QCOMPARE(line.events, events);
    QCOMPARE(line.wait.waits, (QList<int>{5500, 1500, 1000}));
}

// Without a prompt the port is given up at its first refusal.
void TestTransferProcedures::portThatWillNotOpenEndsAtOnce()
{
    Line line;
    line.com.SetDeviceName(QStringLiteral("/dev/trseq-no-such-port"));
    line.procedures.read();
    line.procedures.write(Image);
    QCOMPARE(line.events,
             (QStringList{"started read", finished(Outcome::PortWillNotOpen), "started write",
                          "stepped", finished(Outcome::PortWillNotOpen)}));
    QVERIFY(line.wait.waits.isEmpty());
}

// A listener that starts another transfer while one runs (a click that got
// through) changes nothing on the line or in what is stated.
void TestTransferProcedures::transferStartedDuringOneDoesNothing()
{
    Line line;
    QVERIFY(line.start(Fault::None));
    QObject::connect(&line.procedures, &TransferProcedures::stepped, &line.procedures, [&] {
        line.procedures.read();
        line.procedures.write(Image);
    });
    line.procedures.read();
    QCOMPARE(line.events.count(), 1 + TransferProcedures::ReadSteps + 2);
    QCOMPARE(line.events.last(), finished(Outcome::Success));
    QCOMPARE(line.wait.waits, (QList<int>{5500, 1500}));
}

QTEST_GUILESS_MAIN(TestTransferProcedures)
#include "tst_transferprocedures.moc"
