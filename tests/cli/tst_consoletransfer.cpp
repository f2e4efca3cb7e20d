// SPDX-License-Identifier: GPL-3.0-or-later
// trseq-cli's transfers against the simulated sequencer, with virtual
// waits: each outcome, and the settings exactly as the sequencer keeps them.
#include "cli/ConsoleTransfer.h"
#include "sim/SimulatedSequencer.h"
#include "storage/LocalFiles.h"
#include "tests/support/TestSystem.h"
#include "tests/support/VirtualWait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Fault = SimulatedSequencer::Fault;
using Outcome = ConsoleTransfer::Outcome;

namespace {

// A console transfer on the line of a simulated sequencer, with virtual waits.
struct SimLine
{
    SimulatedSequencer sim;
    VirtualWait wait{&sim};
    ConsoleTransfer transfer{wait};

    bool start(Fault fault = Fault::None)
    {
        if (!sim.start())
            return false;
        sim.setFault(fault);
        transfer.setDevice(sim.devicePath());
        return true;
    }
};

} // namespace

class TestConsoleTransfer : public QObject
{
    Q_OBJECT

private slots:
    void readTakesEverySettingOfTheSequencer();
    void readKeepsAnUnusedTimeoutByteAside();
    void readRefusesAnAnswerThatIsNotSound_data();
    void readRefusesAnAnswerThatIsNotSound();
    void writeSendsTheValueAndChecksIt();
    void writeNotConfirmed_data();
    void writeNotConfirmed();
    void portThatWillNotOpenIsGivenUpAtOnce();
    void bareNameIsTheDeviceInDev();
    void deviceNameThatIsNotUtf8KeepsItsBytes();
};

void TestConsoleTransfer::readTakesEverySettingOfTheSequencer()
{
    SimLine line;
    QVERIFY(line.start());
    // Timeout tone off with a timeout of 6.5 mins: the window's read leaves
    // its timeout list alone then, a copy of the settings must not.
    const QByteArray image = "0B0102030405060708090A080129000C";
    QVERIFY(line.sim.setImage(image));
    line.sim.setFirmware("42");
    QCOMPARE(line.transfer.read(), Outcome::Success);
    QCOMPARE(line.transfer.settings(), *SequencerSettings::decode(QString::fromLatin1(image)));
    QCOMPARE(line.transfer.settings().timeoutIndex, 12);
    QCOMPARE(line.transfer.firmware(), QStringLiteral("42"));
    QCOMPARE(line.wait.waits, (QList<int>{5500, 1500}));
    // The report the history and the files take their origin from.
    const std::optional<SettingsOrigin> origin = line.transfer.report().origin();
    QVERIFY(origin);
    QCOMPARE(origin->transfer, SettingsOrigin::Transfer::Read);
    QCOMPARE(origin->port, SettingsOrigin::portName(line.transfer.device()));
    QCOMPARE(origin->firmware, QStringLiteral("42"));
}

// Timeout tone off and a timeout byte that is none of the timeouts: a sound
// answer, whose settings hold the default timeout.
void TestConsoleTransfer::readKeepsAnUnusedTimeoutByteAside()
{
    SimLine line;
    QVERIFY(line.start());
    QVERIFY(line.sim.setImage("0B0102030405060708090A08012900FF"));
    QCOMPARE(line.transfer.read(), Outcome::Success);
    QCOMPARE(line.transfer.settings(),
             *SequencerSettings::decode(QStringLiteral("0B0102030405060708090A0801290005")));
    QCOMPARE(line.transfer.unusedTimeoutByte(), std::optional<int>(0xFF));

    QVERIFY(line.sim.setImage("0B0102030405060708090A080129000C"));
    QCOMPARE(line.transfer.read(), Outcome::Success);
    QCOMPARE(line.transfer.unusedTimeoutByte(), std::nullopt);
}

void TestConsoleTransfer::readRefusesAnAnswerThatIsNotSound_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("silent") << Fault::Silent;
    QTest::newRow("late") << Fault::Late;
    QTest::newRow("truncated") << Fault::Truncated;
    QTest::newRow("wrong terminator") << Fault::WrongTerminator;
    QTest::newRow("garbage") << Fault::Garbage;
}

void TestConsoleTransfer::readRefusesAnAnswerThatIsNotSound()
{
    QFETCH(Fault, fault);
    SimLine line;
    QVERIFY(line.start(fault));
    QCOMPARE(line.transfer.read(), Outcome::NoSoundAnswer);
}

void TestConsoleTransfer::writeSendsTheValueAndChecksIt()
{
    SimLine line;
    QVERIFY(line.start());
    SequencerSettings settings = SequencerSettings::defaults();
    settings.outputs[0] = SequencerSettings::Output::NormallyClosed;
    settings.outputs[4] = settings.outputs[5] = SequencerSettings::Output::Off;
    settings.txDelay = {0, 1, 2, 3, 4};
    settings.rxDelay = {19, 18, 17, 16, 15};
    settings.feedback[2] = true;
    settings.ptt = SequencerSettings::PttLogic::NoCurrentKeyed;
    settings.switchingTones = false;
    settings.timeoutTone = false;
    settings.timeoutIndex = 11;
    QCOMPARE(line.transfer.write(settings), Outcome::Success);
    QCOMPARE(line.sim.image(), settings.encode().toLatin1());
    QCOMPARE(line.wait.waits, (QList<int>{5500, 1500, 1000}));
    QCOMPARE(line.transfer.firmware(), QString::fromLatin1(SimulatedSequencer::DefaultFirmware));
}

void TestConsoleTransfer::writeNotConfirmed_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("silent") << Fault::Silent;
    QTest::newRow("ignore writes") << Fault::IgnoreWrites;
    QTest::newRow("lowercase echo") << Fault::LowercaseEcho;
    QTest::newRow("garbage") << Fault::Garbage;
}

void TestConsoleTransfer::writeNotConfirmed()
{
    QFETCH(Fault, fault);
    SimLine line;
    QVERIFY(line.start(fault));
    SequencerSettings settings = SequencerSettings::defaults();
    settings.txDelay[0] = 10; // a letter in the image, for the lowercase echo
    QCOMPARE(line.transfer.write(settings), Outcome::WriteNotConfirmed);
}

void TestConsoleTransfer::portThatWillNotOpenIsGivenUpAtOnce()
{
    VirtualWait wait;
    ConsoleTransfer transfer(wait);
    transfer.setDevice(QStringLiteral("/dev/trseq-no-such-port"));
    QCOMPARE(transfer.read(), Outcome::PortWillNotOpen);
    QCOMPARE(transfer.openFailure().text,
             QStringLiteral("Error opening /dev/trseq-no-such-port: "));
    QVERIFY(!transfer.openFailure().reason.isEmpty());
    QCOMPARE(transfer.write(SequencerSettings::defaults()), Outcome::PortWillNotOpen);
    QVERIFY(wait.waits.isEmpty());

    transfer.setPortNumber(0);
    QCOMPARE(transfer.read(), Outcome::PortWillNotOpen);
    QCOMPARE(transfer.openFailure().text, QStringLiteral("Error opening COM0: "));
}

// --port ttyS0 means /dev/ttyS0, never a link of that name in the working
// folder, even one leading to a sequencer that answers.
void TestConsoleTransfer::bareNameIsTheDeviceInDev()
{
    SimLine line;
    QVERIFY(line.start());
    QTemporaryDir dir;
    const QString name = QStringLiteral("ttyTRSEQ-working-folder");
    QVERIFY(QFile::link(line.sim.devicePath(), dir.filePath(name)));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    line.transfer.setDevice(name);
    const Outcome outcome = line.transfer.read();
    QDir::setCurrent(before);
    QCOMPARE(outcome, Outcome::PortWillNotOpen);
    QCOMPARE(line.transfer.openFailure().text, QStringLiteral("Error opening ") + name + ": ");
    QVERIFY(line.sim.lines().isEmpty());
}

// A link to the device whose name is not UTF-8 (a byte of Latin-1 given on
// the command line) is opened by its own bytes, not by a look-alike.
void TestConsoleTransfer::deviceNameThatIsNotUtf8KeepsItsBytes()
{
    if (!TestSystem::namesAreBytes())
        QSKIP("names are bytes only on POSIX systems");
    SimLine line;
    QVERIFY(line.start());
    QTemporaryDir dir;
    const QByteArray link = QFile::encodeName(dir.path()) + "/ttySEQ-\xe9";
    QVERIFY(TestSystem::makeSymbolicLinkByName(QFile::encodeName(line.sim.devicePath()), link));
    line.transfer.setDevice(LocalFiles::fromLocalName(link));
    const Outcome outcome = line.transfer.read();
    TestSystem::removeByName(link); // a name QTemporaryDir cannot remove
    QCOMPARE(outcome, Outcome::Success);
}

QTEST_GUILESS_MAIN(TestConsoleTransfer)
#include "tst_consoletransfer.moc"
