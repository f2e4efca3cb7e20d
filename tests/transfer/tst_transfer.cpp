// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/ProcessFigures.h"
#include "protocol/PrintableText.h"
#include "protocol/SettingsFrames.h"
#include "protocol/SettingsImage.h"
#include "tests/support/LineFlood.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/Ser2Net.h"
#include "tests/support/TransferFixture.h"
#include "transfer/line/SerialLog.h"
#include "transfer/line/TQCCom32.h"
#include "transfer/procedures/EventLoopWait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using Fault = SimulatedSequencer::Fault;
using Answer = OpenFailurePrompt::Answer;

namespace {

// Status colours as statusColour() reports them: Yellow while a transfer runs, Lime after success,
// Red after failure.
const QColor Yellow(255, 255, 0);
const QColor Lime(0, 255, 0);
const QColor Red(255, 0, 0);

// Every output choice, delay, feedback box, tone and the timeout differ from
// the start-up window, with a tail from OUT-5.
const QByteArray SimImage = "0B0102030405060708090A0801290613";

// The window's settings in the encoded form setImage takes, so it compares directly with SimImage;
// taken before and after a transfer, it shows whether the window was changed.
QString gathered()
{
    return SettingsImage::gather(*Main_Form).encode();
}

// Messages of the serial line trace, caught while a test turns it on.
QStringList serialTrace;

// Installed only while lineTraceShowsEveryByte reads; keeps messages of category trseq.serial and
// drops every other message, printing none.
void catchSerialTrace(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QLatin1String(context.category) == QLatin1String("trseq.serial"))
        serialTrace << message;
}

// A path of more than 250 characters, none of its parts over 60.
QString longPathIn(const QTemporaryDir &dir)
{
    QString path = dir.path();
    // Each step adds a slash and 60 characters; a 20-character temporary path grows to 264 after
    // four steps, the first length over 250.
    while (path.size() <= 250)
        path += QLatin1Char('/') + QString(60, QLatin1Char('d'));
    // Makes every folder of the path, so a link can be created at the returned name.
    QDir().mkpath(path);
    return path + QStringLiteral("/ttySEQ");
}

} // namespace

class TestTransfer : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_f.create()); }
    void cleanup() { m_f.destroy(); }

    void readShowsSequencerSettings();
    void readStatusAndProgressOnTheWay();
    void readTakesAnUnusedTimeoutByte();
    void firmwareTextIsShownEscaped_data();
    void firmwareTextIsShownEscaped();
    void writeStoresWindowSettings();
    void writeExchangeAndLineSettings();
    void faults_data();
    void faults();
    void faultsMidTransfer_data();
    void faultsMidTransfer();
    void portHeldByAnotherProgram_data();
    void portHeldByAnotherProgram();
    void oddNames_data();
    void oddNames();
    void floodDuringRealWaitStaysBounded();
    void hungUpLineIsLeftAloneDuringWaits_data();
    void hungUpLineIsLeftAloneDuringWaits();
    void lineTraceShowsEveryByte();
    void abortEndsAtOnce_data();
    void abortEndsAtOnce();
    void retryAfterDeviceAppears();
    void openFailureNamesTheDevice();
    void networkPortThatWillNotOpen_data();
    void networkPortThatWillNotOpen();
    void portTextNamesTheDevice_data();
    void portTextNamesTheDevice();
    void bareNameIsNeverInTheWorkingFolder();
    void progressNeverPassesHundred();
    void closeRefusedDuringTransfer();
    void inputDuringTransferIsDropped();

private:
    TransferFixture m_f;
};

void TestTransfer::readShowsSequencerSettings()
{
    m_f.sim->setImage(SimImage);
    m_f.sim->setFirmware("4C");
    m_f.runRead();

    QCOMPARE(gathered().toLatin1(), SimImage);
    QCOMPARE(m_f.group(5)->colour(), QColor(128, 128, 128));
    QVERIFY(!m_f.group(6)->isEnabledTo(Main_Form));
    QVERIFY(m_f.group(5)->isEnabledTo(Main_Form));
    QCOMPARE(m_f.status(), QStringLiteral(" Success "));
    QCOMPARE(m_f.statusColour(), Lime);
    QCOMPARE(m_f.firmware(), QStringLiteral("4C"));
    QCOMPARE(m_f.progress(), 100);
    QVERIFY(Success_Popup->isVisible());
    QVERIFY(!Error_Popup->isVisible());
    QVERIFY(!Confirm_Read->isVisible());
    // The window stays disabled while the success popup is up; the popup's button enables it
    // again.
    QVERIFY(!Main_Form->isEnabled());
    // The fixture's wait only records how long each wait was asked to be: a read waits 5500 then
    // 1500 ms.
    QCOMPARE(m_f.wait->waits, (QList<int>{5500, 1500}));

    Success_Popup->Button1->click();
    QVERIFY(Main_Form->isEnabled());
    // Closing a read's popup with its button empties the bar; closing a write's popup with its
    // close box leaves it full.
    QCOMPARE(m_f.progress(), 0);
    // The read must have closed the port, or it would not open again here.
    QVERIFY(m_f.portOpensAgain(m_f.sim->devicePath()));
}

void TestTransfer::readStatusAndProgressOnTheWay()
{
    QList<int> bars;
    // Runs at each of the read's waits; a failed check in it ends only the lambda, hence the check
    // after runRead.
    m_f.wait->duringWait = [&](int) {
        bars << m_f.progress();
        QCOMPARE(m_f.status(), QStringLiteral("In Progress "));
        QCOMPARE(m_f.statusColour(), Yellow);
        QVERIFY(!Main_Form->isEnabled());
        QVERIFY(!Confirm_Read->isVisible());
    };
    m_f.runRead();
    if (QTest::currentTestFailed()) // a check inside the wait
        return;
    // The bar at the first and the second wait.
    QCOMPARE(bars, (QList<int>{20, 60}));
    const QList<SimulatedSequencer::Line> lines = m_f.sim->lines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].text, QByteArray("S\r\n"));
    // Times are on the fixture's virtual clock: S at 0 and R after the 5500 ms wait.
    QCOMPARE(lines[0].at, 0);
    QCOMPARE(lines[1].text, QByteArray("R\r\n"));
    QCOMPARE(lines[1].at, 5500);
}

void TestTransfer::writeStoresWindowSettings()
{
    RecordingSink sink;
    // The window is given SimImage first, so a successful write must leave that same image in the
    // simulator.
    SettingsImage::apply(QString::fromLatin1(SimImage), *Main_Form, sink);
    QList<int> bars;
    m_f.wait->duringWait = [&](int) {
        bars << m_f.progress();
        QCOMPARE(m_f.status(), QStringLiteral(" In Progress "));
        QCOMPARE(m_f.statusColour(), Yellow);
    };
    m_f.runWrite();
    if (QTest::currentTestFailed()) // a check inside the wait
        return;

    QCOMPARE(m_f.sim->image(), SimImage);
    // One figure per wait; a write waits three times.
    QCOMPARE(bars, (QList<int>{34, 51, 68}));
    QCOMPARE(m_f.status(), QStringLiteral(" Success "));
    QCOMPARE(m_f.statusColour(), Lime);
    // No firmware was set here; the firmware shown is 31, as in the real-time tests.
    QCOMPARE(m_f.firmware(), QStringLiteral("31"));
    QCOMPARE(m_f.progress(), 100);
    QVERIFY(Success_Popup->isVisible());
    QCOMPARE(m_f.wait->waits, (QList<int>{5500, 1500, 1000}));

    // The close box leaves the bar full.
    Success_Popup->close();
    QVERIFY(!Success_Popup->isVisible());
    QVERIFY(Main_Form->isEnabled());
    QCOMPARE(m_f.progress(), 100);
}

void TestTransfer::writeExchangeAndLineSettings()
{
    SimulatedSequencer::LineSettings line;
    // Sampled during each wait, while the tool has the port open; the last wait's sample is the
    // one checked.
    m_f.wait->duringWait = [&](int) { line = m_f.sim->lineSettings(); };
    const QByteArray frame = SettingsFrames::buildWriteFrame(gathered().toLatin1());
    m_f.runWrite();
    m_f.sim->pump();

    QCOMPARE(m_f.sim->receivedBytes(), frame + "R\r\n" + "S\r\n" + "R\r\n");
    const QList<SimulatedSequencer::Line> lines = m_f.sim->lines();
    QCOMPARE(lines.size(), 4);
    // On the virtual clock the gaps equal the waits exactly: 5500, 1500 and 1000 ms.
    QCOMPARE(lines[1].at - lines[0].at, 5500);
    QCOMPARE(lines[2].at - lines[1].at, 1500);
    QCOMPARE(lines[3].at - lines[2].at, 1000);

    // 2400 baud, 8 data bits, no parity, one stop bit, no flow control, raw mode.
    QCOMPARE(line.baud, 2400);
    QCOMPARE(line.dataBits, 8);
    QVERIFY(!line.parity);
    QVERIFY(!line.twoStopBits);
    QVERIFY(!line.hardwareFlow);
    QVERIFY(!line.softwareFlow);
    QVERIFY(line.raw);
}

void TestTransfer::faults_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("succeeds");

    // Outcome of each fault for a read and for a write; each entry makes two rows, "<fault> read"
    // and "<fault> write".
    const struct
    {
        Fault fault;
        bool readSucceeds;
        bool writeSucceeds;
    } table[] = {
        {Fault::None, true, true},
        {Fault::Silent, false, false},
        {Fault::Late, false, false},
        // The write looks at characters 4 to 35 only.
        {Fault::Truncated, false, true},
        {Fault::WrongTerminator, false, true},
        // Lowercase digits are read, but never confirm a write.
        {Fault::LowercaseEcho, true, false},
        {Fault::IgnoreWrites, true, false},
        {Fault::Garbage, false, false},
        {Fault::Flood, false, false},
        {Fault::HangUp, false, false},
    };
    for (const auto &row : table) {
        const QByteArray name = SimulatedSequencer::faultName(row.fault).toLatin1();
        QTest::newRow(name + " read") << int(row.fault) << false << row.readSucceeds;
        QTest::newRow(name + " write") << int(row.fault) << true << row.writeSucceeds;
    }
}

void TestTransfer::faults()
{
    QFETCH(int, fault);
    QFETCH(bool, write);
    QFETCH(bool, succeeds);

    m_f.sim->setImage(SimImage);
    m_f.sim->setFault(Fault(fault));
    // A window that differs from the sequencer, so a write has work to do,
    // with letters among its digits so that case matters.
    m_f.clickItem(1, 1);
    m_f.combo(2)->setCurrentIndex(10);
    const QString before = gathered();

    write ? m_f.runWrite() : m_f.runRead();

    QCOMPARE(Success_Popup->isVisible(), succeeds);
    QCOMPARE(Error_Popup->isVisible(), !succeeds);
    QCOMPARE(m_f.status(), succeeds ? QStringLiteral(" Success ") : QStringLiteral(" Failure "));
    QCOMPARE(m_f.statusColour(), succeeds ? Lime : Red);
    // A failed transfer shows " Unknown " as the firmware.
    if (!succeeds)
        QCOMPARE(m_f.firmware(), QStringLiteral(" Unknown "));
    // A failed read leaves the bar at 80; a write ends at 100 either way.
    QCOMPARE(m_f.progress(), succeeds || write ? 100 : 80);
    // A failed read applies nothing to the window; a successful write leaves the window's image in
    // the simulator.
    if (!write && !succeeds)
        QCOMPARE(gathered(), before);
    if (write && succeeds)
        QCOMPARE(m_f.sim->image(), before.toLatin1());
    // The port opens in every row, so the open-failure prompt is never asked.
    QVERIFY(m_f.prompt.asked.isEmpty());

    (succeeds ? static_cast<PopupWindow *>(Success_Popup) : Error_Popup)->close();
    QVERIFY(Main_Form->isEnabled());
    QVERIFY(!Main_Form->QCCom321->isOpen());
    // A hung-up line cannot be opened again, so only the other rows try.
    if (!m_f.sim->isHungUp())
        QVERIFY(m_f.portOpensAgain(m_f.sim->devicePath()));
}

void TestTransfer::faultsMidTransfer_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("fault");
    // Both the hang-up count and the truncated length are set from this value; the row's fault
    // names which one is meant.
    QTest::addColumn<int>("setting"); // lines before hanging up, or answer length
    QTest::addColumn<bool>("succeeds");

    QTest::newRow("read, hang-up in the answer wait") << false << int(Fault::HangUp) << 1 << false;
    // The answer is in before the line drops, so the read stands.
    QTest::newRow("read, hang-up in the last wait") << false << int(Fault::HangUp) << 2 << true;
    QTest::newRow("write, hang-up in the store wait") << true << int(Fault::HangUp) << 1 << false;
    QTest::newRow("write, hang-up after R") << true << int(Fault::HangUp) << 2 << false;
    QTest::newRow("write, hang-up in the answer wait") << true << int(Fault::HangUp) << 3 << false;
    // A full answer is ">31", 32 image characters and CR LF, 37 in all: 36 fails a read, while a
    // write reads only characters 4 to 35 and passes with 36 but not with 34.
    QTest::newRow("read, answer one short") << false << int(Fault::Truncated) << 36 << false;
    QTest::newRow("write, answer one short") << true << int(Fault::Truncated) << 36 << true;
    QTest::newRow("write, answer of 34") << true << int(Fault::Truncated) << 34 << false;
}

void TestTransfer::faultsMidTransfer()
{
    QFETCH(bool, write);
    QFETCH(int, fault);
    QFETCH(int, setting);
    QFETCH(bool, succeeds);

    m_f.sim->setImage(SimImage);
    m_f.sim->setFault(Fault(fault));
    m_f.sim->setHangUpAfterLines(setting);
    m_f.sim->setTruncatedLength(setting);
    const QString before = gathered();

    write ? m_f.runWrite() : m_f.runRead();

    QCOMPARE(Success_Popup->isVisible(), succeeds);
    QCOMPARE(Error_Popup->isVisible(), !succeeds);
    if (!write && !succeeds)
        QCOMPARE(gathered(), before);
    if (!write && succeeds)
        QCOMPARE(gathered().toLatin1(), SimImage);
    (succeeds ? static_cast<PopupWindow *>(Success_Popup) : Error_Popup)->close();
    QVERIFY(Main_Form->isEnabled());
    QVERIFY(!Main_Form->QCCom321->isOpen());
}

void TestTransfer::portHeldByAnotherProgram_data()
{
    // How the holder opened the port, and whether through a second link.
    // These tests run as root as often as not, and exclusive mode does not
    // keep root out: the lock and the device's own state must.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("serial port") << "qt" << false;
    QTest::newRow("serial port through a second link") << "qt" << true;
    QTest::newRow("advisory lock only") << "flock" << false;
    QTest::newRow("advisory lock through a second link") << "flock" << true;
    QTest::newRow("this tool through a second link") << "tool" << true;
}

void TestTransfer::portHeldByAnotherProgram()
{
    QFETCH(QString, how);
    QFETCH(bool, throughLink);
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttySEQ"));
    // The link is made before the holder starts, so the holder opens the device by the link while
    // the read opens it by its own path.
    if (throughLink)
        QVERIFY(QFile::link(m_f.sim->devicePath(), link));

    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TRSEQ_HOLD_PORT"), throughLink ? link : m_f.sim->devicePath());
    env.insert(QStringLiteral("TRSEQ_HOLD_HOW"), how);
    holder.setProcessEnvironment(env);
    // The holder is this test binary again; main sees TRSEQ_HOLD_PORT and runs holdPort instead of
    // the tests.
    holder.start(QCoreApplication::applicationFilePath(), {});
    // Up to 10 s for the holder's "held", so the read starts only once the port is held.
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));

    const QString before = gathered();
    m_f.runRead();
    QCOMPARE(m_f.prompt.asked.size(), 1);
    // The failure's reason is printed if the hint does not name another program.
    QVERIFY2(m_f.prompt.asked.first().hint.contains(QStringLiteral("Another program")),
             qPrintable(m_f.prompt.asked.first().reason));
    QVERIFY(Error_Popup->isVisible());
    QCOMPARE(gathered(), before);
    Error_Popup->Button1->click();

    // Closing the holder's input ends its blocking read, so it lets go of the port and exits; the
    // second read must then open without a prompt.
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
    m_f.prompt.asked.clear();
    m_f.runRead();
    QVERIFY(m_f.prompt.asked.isEmpty());
    QVERIFY(Success_Popup->isVisible());
}

void TestTransfer::oddNames_data()
{
    // {sim} stands for the simulator's device, {long} for a link to it at a
    // path of more than 250 characters.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason"); // empty: the read succeeds
    const QString control = QStringLiteral("control character");
    QTest::newRow("line feed") << QStringLiteral("{sim}\n/dev/ttyS0") << control;
    QTest::newRow("trailing line feed") << QStringLiteral("{sim}\n") << control;
    QTest::newRow("NUL") << QStringLiteral("{sim}") + QChar(0) + QStringLiteral("x") << control;
    QTest::newRow("carriage return") << QStringLiteral("{sim}\r") << control;
    // This name has no {sim}: the escape sequence sits inside the path itself.
    QTest::newRow("escape") << QStringLiteral("/dev/\x1b[2Jtty") << control;
    QTest::newRow("DEL") << QStringLiteral("{sim}\x7f") << control;
    // Refused as the network port it is meant to be, not as a device.
    QTest::newRow("line feed in a network port")
        << QStringLiteral("tcp://127.0.0.1:2000\n") << QStringLiteral("no network port");
    // One part of 300 characters, over the 255 the row's name gives.
    QTest::newRow("a part over 255 characters")
        << QStringLiteral("/dev/") + QString(300, QLatin1Char('x')) << QStringLiteral("too long");
    // A link at a path over 250 characters must still open and read.
    QTest::newRow("a long path to a device") << QStringLiteral("{long}") << QString();
}

void TestTransfer::oddNames()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // The long path is made inside the temporary folder, and the simulator's device is linked
    // there before the name is used.
    if (name == QLatin1String("{long}")) {
        name = longPathIn(dir);
        QVERIFY(QFile::link(m_f.sim->devicePath(), name));
    }
    name.replace(QLatin1String("{sim}"), m_f.sim->devicePath());
    m_f.sim->setImage(SimImage);
    m_f.selectDevice(name);
    const QString before = gathered();

    // Twice: a refused name must leave nothing behind that trips a second try.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Cleared each attempt, so the size check counts this attempt's asks only.
        m_f.prompt.asked.clear();
        m_f.runRead();
        if (reason.isEmpty()) {
            QVERIFY(m_f.prompt.asked.isEmpty());
            QVERIFY(Success_Popup->isVisible());
            QCOMPARE(gathered().toLatin1(), SimImage);
            Success_Popup->Button1->click();
            continue;
        }
        QCOMPARE(m_f.prompt.asked.size(), 1);
        const OpenFailure failure = m_f.prompt.asked.first();
        QVERIFY2(failure.reason.contains(reason), qPrintable(failure.reason));
        QVERIFY(!failure.hint.contains(QStringLiteral("Another program")));
        // Shown on one line, every character visible.
        QCOMPARE(failure.text, QStringLiteral("Error opening ") + PrintableText::fromText(name) +
                                   QStringLiteral(": "));
        QVERIFY(!PrintableText::containsControl(failure.text));
        QVERIFY(Error_Popup->isVisible());
        QCOMPARE(gathered(), before);
        Error_Popup->Button1->click();
    }
    // After pumping the simulator, a refused name must have sent it not one byte.
    m_f.sim->pump();
    if (!reason.isEmpty())
        QVERIFY(m_f.sim->receivedBytes().isEmpty());
    // The simulator's device must still open after both attempts.
    QVERIFY(m_f.portOpensAgain(m_f.sim->devicePath()));
}

// The virtual wait never runs the event loop; this one does, for real, while
// the peer sends as fast as the line goes.
void TestTransfer::floodDuringRealWaitStaysBounded()
{
    LineFlood flood;
    QVERIFY(!flood.device().isEmpty());
    // The adapter on its own, with no window, opened on the flood's device.
    TQCCom32 com;
    com.SetDeviceName(flood.device());
    QVERIFY(com.Open());
    const qint64 residentBefore = ProcessFigures::residentKiB();
    flood.start();
    // Runs the event loop for 300 ms while the peer sends.
    EventLoopWait().wait(300);
    // The adapter's own QSerialPort child, whose buffer shows how much was taken off the line.
    const qint64 buffered = com.findChild<QSerialPort *>()->bytesAvailable();
    const qint64 residentAfter = ProcessFigures::residentKiB();
    const QByteArray received = com.Receive();
    qInfo("flood: %lld bytes sent during a 300 ms wait, %lld buffered, %lld received; "
          "resident %lld KiB before, %lld KiB after",
          flood.sent(), buffered, qint64(received.size()), residentBefore, residentAfter);
    QVERIFY2(buffered <= TQCCom32::ReceiveLimit, qPrintable(QString::number(buffered)));
    QVERIFY(received.size() <= TQCCom32::ReceiveLimit);
    QVERIFY(received.startsWith('\xAA'));
    // The rest waits in the driver, and the peer with it.
    QVERIFY2(flood.sent() < 16 * TQCCom32::ReceiveLimit, qPrintable(QString::number(flood.sent())));
    com.Close();
}

void TestTransfer::hungUpLineIsLeftAloneDuringWaits_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("lines"); // before hanging up
    QTest::newRow("write, no fault") << true << int(Fault::None) << 0;
    QTest::newRow("read, hang-up in the answer wait") << false << int(Fault::HangUp) << 1;
    QTest::newRow("write, hang-up in the store wait") << true << int(Fault::HangUp) << 1;
    QTest::newRow("write, hang-up after R") << true << int(Fault::HangUp) << 2;
    QTest::newRow("write, hang-up in the answer wait") << true << int(Fault::HangUp) << 3;
}

// A line that has hung up says so at once to every poll, read and write,
// for ever: here each wait also runs the event loop for real, and the
// adapter must leave the dead line alone through it instead of retrying.
// A whole transfer, the window's work included, makes about 60 read and
// write calls; retrying the line makes thousands in each 100 ms wait.
void TestTransfer::hungUpLineIsLeftAloneDuringWaits()
{
    QFETCH(bool, write);
    QFETCH(int, fault);
    QFETCH(int, lines);
    // Between the roughly 60 calls of a transfer and the thousands a retrying adapter would make
    // in one wait.
    constexpr qint64 CallsAtMost = 500;
    if (ProcessFigures::ioCalls() < 0)
        QSKIP("this system does not count read and write calls");
    m_f.sim->setImage(SimImage);
    m_f.sim->setFault(Fault(fault));
    m_f.sim->setHangUpAfterLines(lines);
    // Each wait the transfer asks for becomes a real 100 ms run of the event loop, so the line's
    // notifiers fire while it is dead.
    m_f.wait->duringWait = [](int) { EventLoopWait().wait(100); };

    const qint64 before = ProcessFigures::ioCalls();
    write ? m_f.runWrite() : m_f.runRead();
    // Only the calls made during the transfer are counted.
    const qint64 calls = ProcessFigures::ioCalls() - before;

    const bool hangsUp = Fault(fault) == Fault::HangUp;
    QCOMPARE(m_f.sim->isHungUp(), hangsUp);
    QCOMPARE(Error_Popup->isVisible(), hangsUp);
    // The transfer takes every wait even after the hang-up: three for a write, two for a read.
    QCOMPARE(m_f.wait->waits.size(), write ? 3 : 2);
    QVERIFY2(calls <= CallsAtMost, qPrintable(QStringLiteral("%1 calls").arg(calls)));
    // The port is closed after the transfer, hung up or not.
    QVERIFY(!Main_Form->QCCom321->isOpen());
}

void TestTransfer::lineTraceShowsEveryByte()
{
    // Only with the variable unset can the default, trace off, be checked; rules set there could
    // turn it on.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QVERIFY(!lcSerial().isDebugEnabled());
    m_f.sim->setImage(SimImage);
    serialTrace.clear();
    // Turns the trace on for this read only; the handler and the rules are put back before any
    // check.
    QLoggingCategory::setFilterRules(QStringLiteral("trseq.serial.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(catchSerialTrace);
    m_f.runRead();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(Success_Popup->isVisible());

    // "<time> ms <direction> <bytes>", the bytes escaped.
    QStringList exchange;
    // Strips the leading time so only the direction and the bytes are compared.
    static const QRegularExpression timed(QStringLiteral("^ *[0-9]+ ms (.*)$"));
    for (const QString &message : std::as_const(serialTrace)) {
        const QRegularExpressionMatch match = timed.match(message);
        QVERIFY2(match.hasMatch(), qPrintable(message));
        exchange << match.captured(1).trimmed();
    }
    // Open, S sent, the answer, R sent and close: five messages.
    QCOMPARE(exchange.size(), 5);
    QVERIFY(exchange[0].startsWith(QStringLiteral("open ") + m_f.sim->devicePath()));
    QCOMPARE(exchange.mid(1),
             (QStringList{QStringLiteral("-> S\\r\\n"),
                          QStringLiteral("<- >31") + QString::fromLatin1(SimImage) +
                              QStringLiteral("\\r\\n"),
                          QStringLiteral("-> R\\r\\n"), QStringLiteral("close")}));
}

void TestTransfer::abortEndsAtOnce_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("device");
    QTest::newRow("read, missing device") << false << "/dev/trseq-no-such-device";
    QTest::newRow("write, missing device") << true << "/dev/trseq-no-such-device";
    // The rows named port 0 use this text.
    QTest::newRow("read, port 0") << false << "abc";
    QTest::newRow("write, port 0") << true << "abc";
}

void TestTransfer::abortEndsAtOnce()
{
    QFETCH(bool, write);
    QFETCH(QString, device);
    m_f.selectDevice(device);
    const QString before = gathered();

    write ? m_f.runWrite() : m_f.runRead();

    QCOMPARE(m_f.prompt.asked.size(), 1);
    // No wait was taken: the transfer ends as soon as the open fails.
    QVERIFY(m_f.wait->waits.isEmpty());
    QVERIFY(Error_Popup->isVisible());
    QCOMPARE(m_f.status(), QStringLiteral(" Failure "));
    QCOMPARE(m_f.statusColour(), Red);
    QCOMPARE(m_f.firmware(), QStringLiteral(" Unknown "));
    // The bar reads 100 for a write and 0 for a read, both with the popup up and after it is
    // closed.
    QCOMPARE(m_f.progress(), write ? 100 : 0);
    QCOMPARE(gathered(), before);
    Error_Popup->Button1->click();
    QVERIFY(Main_Form->isEnabled());
    QCOMPARE(m_f.progress(), write ? 100 : 0);
}

void TestTransfer::retryAfterDeviceAppears()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttySEQ"));
    m_f.selectDevice(link);
    m_f.sim->setImage(SimImage);
    // The open fails and asks; after Retry it fails again and asks a second time, and on that ask
    // the link is made, so the second Retry opens the simulator: two asks in all.
    m_f.prompt.answers = {Answer::Retry, Answer::Retry};
    int asks = 0;
    m_f.prompt.onAsk = [&] {
        if (++asks == 2)
            QVERIFY(QFile::link(m_f.sim->devicePath(), link));
    };

    m_f.runRead();
    // Ends here if the QVERIFY inside onAsk failed.
    if (QTest::currentTestFailed()) // the link was not made
        return;

    QCOMPARE(m_f.prompt.asked.size(), 2);
    QVERIFY(Success_Popup->isVisible());
    QCOMPARE(gathered().toLatin1(), SimImage);
}

void TestTransfer::portTextNamesTheDevice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("label");
    // The number 7 names /dev/ttyS6 and is labelled COM7.
    QTest::newRow("number") << "7"
                            << "/dev/ttyS6"
                            << "COM7";
    // A full path is both device and label.
    QTest::newRow("path") << "/dev/ttyUSB0"
                          << "/dev/ttyUSB0"
                          << "/dev/ttyUSB0";
    QTest::newRow("link by id") << "/dev/serial/by-id/usb-x"
                                << "/dev/serial/by-id/usb-x"
                                << "/dev/serial/by-id/usb-x";
    // A bare name is looked for under /dev and labelled as typed; "COM3" too becomes /dev/COM3.
    QTest::newRow("bare ttyS0") << "ttyS0"
                                << "/dev/ttyS0"
                                << "ttyS0";
    QTest::newRow("bare ttyACM0") << "ttyACM0"
                                  << "/dev/ttyACM0"
                                  << "ttyACM0";
    QTest::newRow("bare macOS name") << "cu.usbserial-1420"
                                     << "/dev/cu.usbserial-1420"
                                     << "cu.usbserial-1420";
    QTest::newRow("bare COM name") << "COM3"
                                   << "/dev/COM3"
                                   << "COM3";
}

void TestTransfer::portTextNamesTheDevice()
{
    QFETCH(QString, text);
    QFETCH(QString, device);
    QFETCH(QString, label);
    m_f.selectDevice(text);
    QCOMPARE(Main_Form->QCCom321->systemDevice(), device);
    QCOMPARE(Main_Form->QCCom321->portLabel(), label);
}

// A link of that name in the working folder, leading to a sequencer that
// answers, is never what a bare name opens.
void TestTransfer::bareNameIsNeverInTheWorkingFolder()
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("ttyTRSEQ-working-folder");
    // A link by the bare name is made in a temporary folder, which then becomes the working
    // folder.
    QVERIFY(QFile::link(m_f.sim->devicePath(), dir.filePath(name)));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    m_f.selectDevice(name);
    m_f.runRead();
    // The working folder goes back before any check, so a failing check leaves it as it was.
    QDir::setCurrent(before);
    QCOMPARE(m_f.prompt.asked.size(), 1);
    // The error names the text as typed.
    QCOMPARE(m_f.prompt.asked.first().text, QStringLiteral("Error opening ") + name + ": ");
    QCOMPARE(m_f.status(), QStringLiteral(" Failure "));
    // Nothing reached the simulator: the link was never opened.
    QVERIFY(m_f.sim->lines().isEmpty());
    Error_Popup->Button1->click();
}

// The timeout tone off and a timeout byte that is none of the timeouts: the
// answer is sound, and the timeout list stays as it was.
void TestTransfer::readTakesAnUnusedTimeoutByte()
{
    // The timeout choice set to index 12 before the read.
    m_f.combo(12)->setCurrentIndex(12);
    m_f.sim->setImage("0B0102030405060708090A08012900FF");
    m_f.runRead();
    QCOMPARE(m_f.status(), QStringLiteral(" Success "));
    QVERIFY(Success_Popup->isVisible());
    QCOMPARE(m_f.combo(12)->currentIndex(), 12);
    QVERIFY(!m_f.combo(12)->isEnabled());
    // The read's FF is not taken into the list: the combo keeps index 12, gathered back as 0C in
    // place of FF, and is disabled.
    QCOMPARE(gathered(), QStringLiteral("0B0102030405060708090A080129000C"));
    Success_Popup->Button1->click();
}

void TestTransfer::firmwareTextIsShownEscaped_data()
{
    QTest::addColumn<QByteArray>("firmware");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digits") << QByteArray("31") << "31";
    // The literal is split so c is not read as part of the hex escape \x1b.
    QTest::newRow("terminal reset") << QByteArray("\x1b"
                                                  "c")
                                    << "\\x1bc";
    // The length is given so the NUL byte is kept.
    QTest::newRow("NUL and DEL") << QByteArray("\0\x7f", 2) << "\\x00\\x7f";
    QTest::newRow("line break") << QByteArray("\r\n") << "\\r\\n";
    // 0x9B and 0xAD are escaped like the controls above; 0xE9, 0xC4 and 0xA0 below are shown as
    // their Latin-1 characters.
    QTest::newRow("C1 control, soft hyphen") << QByteArray("\x9b\xad") << "\\x9b\\xad";
    // A backslash from the sequencer is shown as it came, not doubled.
    QTest::newRow("backslash") << QByteArray("\\x") << "\\x";
    QTest::newRow("Latin-1 letters") << QByteArray("\xe9\xc4") << QString::fromUtf8("\u00e9\u00c4");
    QTest::newRow("non-breaking space") << QByteArray("1\xa0") << QString::fromUtf8("1\u00a0");
}

// Any two bytes can stand where the firmware version goes; the window shows
// them as they came (a backslash, a Latin-1 letter), never what they would do.
void TestTransfer::firmwareTextIsShownEscaped()
{
    QFETCH(QByteArray, firmware);
    QFETCH(QString, shown);
    m_f.sim->setFirmware(firmware);
    m_f.runRead();
    QCOMPARE(m_f.status(), QStringLiteral(" Success "));
    QCOMPARE(m_f.firmware(), shown);
    Success_Popup->Button1->click();
    // A write after the read must show the same escaped text.
    m_f.runWrite();
    QCOMPARE(m_f.status(), QStringLiteral(" Success "));
    QCOMPARE(m_f.firmware(), shown);
    Success_Popup->Button1->click();
}

void TestTransfer::networkPortThatWillNotOpen_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("reason");
    // A local port with nothing listening; the reason starts with the address, and the port number
    // follows it.
    QTest::newRow("nothing listening")
        << Ser2Net::url("tcp", freeNetworkPort()) << "Nothing is listening at 127.0.0.1:";
    // A host with no port.
    QTest::newRow("malformed") << "rfc2217://shack"
                               << "the network port needs HOST:PORT";
}

// The box's usual first line, the reason below it, and no advice about
// this computer's serial ports; nothing applied.
void TestTransfer::networkPortThatWillNotOpen()
{
    QFETCH(QString, port);
    QFETCH(QString, reason);
    const QString before = gathered();
    m_f.selectDevice(port);
    m_f.runRead();
    QCOMPARE(m_f.prompt.asked.size(), 1);
    const OpenFailure failure = m_f.prompt.asked.first();
    QCOMPARE(failure.text, QStringLiteral("Error opening ") + port + QStringLiteral(": "));
    QVERIFY2(failure.reason.startsWith(reason), qPrintable(failure.reason));
    // The informative text is the reason alone, with no hint about local serial ports.
    QCOMPARE(failure.informativeText(), failure.reason);
    QVERIFY(Error_Popup->isVisible());
    QCOMPARE(gathered(), before);
    Error_Popup->Button1->click();
}

void TestTransfer::openFailureNamesTheDevice()
{
    m_f.selectDevice(QStringLiteral("/dev/trseq-no-such-device"));
    m_f.runRead();
    QCOMPARE(m_f.prompt.asked.size(), 1);
    const OpenFailure failure = m_f.prompt.asked.first();
    QCOMPARE(failure.text, QStringLiteral("Error opening /dev/trseq-no-such-device: "));
    QVERIFY(!failure.reason.isEmpty());
    // Which of the two depends on the ports this machine has.
    QVERIFY(failure.hint.contains(QStringLiteral("Serial ports found")) ||
            failure.hint.contains(QStringLiteral("No serial ports")));
    Error_Popup->Button1->click();

    // With the port choice at index 6, setting a device name and then an empty one leaves the
    // label at COM7.
    m_f.combo(11)->setCurrentIndex(6);
    Main_Form->QCCom321->SetDeviceName(QStringLiteral("/dev/trseq-no-such-device"));
    Main_Form->QCCom321->SetDeviceName(QString());
    QCOMPARE(Main_Form->QCCom321->portLabel(), QStringLiteral("COM7"));
    // describe takes label, error and message; the same PermissionError gives a hint naming
    // dialout for "Permission denied" and another program for "Device is busy (locking)".
    QCOMPARE(OpenFailure::describe(QStringLiteral("COM7"), QSerialPort::PermissionError,
                                   QStringLiteral("Permission denied"))
                 .text,
             QStringLiteral("Error opening COM7: "));
    QVERIFY(OpenFailure::describe(QStringLiteral("COM7"), QSerialPort::PermissionError,
                                  QStringLiteral("Permission denied"))
                .hint.contains(QStringLiteral("dialout")));
    QVERIFY(OpenFailure::describe(QStringLiteral("COM7"), QSerialPort::PermissionError,
                                  QStringLiteral("Device is busy (locking)"))
                .hint.contains(QStringLiteral("Another program")));
}

void TestTransfer::progressNeverPassesHundred()
{
    // A silent sequencer leaves a read's bar at 80, as in the faults table.
    m_f.sim->setFault(Fault::Silent);
    m_f.runRead();
    QCOMPARE(m_f.progress(), 80);
    Error_Popup->Button1->click();

    m_f.sim->setFault(Fault::None);
    QList<int> bars;
    m_f.wait->duringWait = [&](int) { bars << m_f.progress(); };
    m_f.runRead();
    // The good read that follows shows 100 at both waits, where a fresh read shows 20 and 60, and
    // never more than 100.
    QCOMPARE(bars, (QList<int>{100, 100}));
    QCOMPARE(m_f.progress(), 100);
    QVERIFY(Success_Popup->isVisible());
}

void TestTransfer::closeRefusedDuringTransfer()
{
    bool refused = false;
    m_f.wait->duringWait = [&](int) {
        // sendEvent delivers at once; a close the window ignores is a refused close.
        QCloseEvent close;
        QCoreApplication::sendEvent(Main_Form, &close);
        refused = !close.isAccepted();
    };
    m_f.runWrite();
    QVERIFY(refused);
    QVERIFY(Main_Form->isVisible());
    // The write has finished once runWrite returns.
    QVERIFY(!Main_Form->transfers().isRunning());
}

void TestTransfer::inputDuringTransferIsDropped()
{
    m_f.wait->duringWait = [&](int) {
        // Return and Space for the success popup and its first button, posted during each wait.
        for (QWidget *target : {static_cast<QWidget *>(Success_Popup->Button1),
                                static_cast<QWidget *>(Success_Popup)}) {
            QCoreApplication::postEvent(
                target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            QCoreApplication::postEvent(
                target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
        }
    };
    m_f.runRead();
    // The keys are delivered now, after the popup shows; it must still be up and the window still
    // disabled.
    QCoreApplication::processEvents();
    QVERIFY(Success_Popup->isVisible());
    QVERIFY(!Main_Form->isEnabled());
}

// Run as a child with TRSEQ_HOLD_PORT set: holds that port open, as another
// program would, until its standard input closes. TRSEQ_HOLD_HOW says how:
// "qt" with a plain serial port, "flock" with an advisory lock and nothing
// else, "tool" with this program's own adapter.
static int holdPort(int argc, char *argv[], const QString &device)
{
    // A QCoreApplication: the holder shows no window.
    QCoreApplication app(argc, argv);
    const QString how = qEnvironmentVariable("TRSEQ_HOLD_HOW", QStringLiteral("qt"));
    // Both are made whatever the mode; only the chosen one is opened.
    QSerialPort port(device);
    TQCCom32 tool;
    int locked = -1;
    if (how == QLatin1String("flock")) {
        // Opened without blocking; LOCK_NB makes flock fail at once if another holds the lock. Any
        // failure returns 1 before "held" is printed, so the parent's wait for it fails.
        locked = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (locked < 0 || ::flock(locked, LOCK_EX | LOCK_NB) != 0)
            return 1;
    } else if (how == QLatin1String("tool")) {
        // Errors are not shown, and a failed open returns 1 as above.
        tool.SetShowErrors(false);
        tool.SetDeviceName(device);
        if (!tool.Open())
            return 1;
    } else if (!port.open(QIODevice::ReadWrite)) {
        return 1;
    }
    // endl flushes, so the parent reads "held" at once.
    QTextStream(stdout) << "held" << Qt::endl;
    QFile input;
    // readAll returns only when the parent closes its end, so the port stays held until then.
    if (input.open(stdin, QIODevice::ReadOnly))
        input.readAll();
    // The raw lock descriptor is closed by hand; the port objects go out of scope at return.
    if (locked >= 0)
        ::close(locked);
    return 0;
}

int main(int argc, char *argv[])
{
    // Checked before any application object is made, so the child builds its own QCoreApplication.
    if (qEnvironmentVariableIsSet("TRSEQ_HOLD_PORT"))
        return holdPort(argc, argv, qEnvironmentVariable("TRSEQ_HOLD_PORT"));
    // A QApplication, since the tests drive widgets.
    QApplication app(argc, argv);
    TestTransfer test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_transfer.moc"
