// SPDX-License-Identifier: GPL-3.0-or-later
// The trseq-sim and trseq-setup commands as a user runs them: options,
// errors, and the trace of a read and a write.
#include "Version.h"
#include "protocol/SettingsFrames.h"
#include "protocol/SettingsImage.h"
#include "tests/support/TransferFixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the trseq-sim and trseq-setup commands as separate processes and drives a simulated
// sequencer, in process or through its device, to check exit statuses, console messages, the trace
// and the link the simulator makes. run captures a command's status and both output streams.
// readSucceeds and traceShowsReadAndWrite push a read through the windows with a real but short
// wait. Tests that start the simulator command wait for its first line of output, the link's path,
// before using the link, and stop it with SIGTERM through stopWithSignal or kill. In-process tests
// either call pump by hand or switch on auto pump.
QString simCommand()
{
    return QStringLiteral(TRSEQ_SIM_COMMAND);
}
QString setupCommand()
{
    return QStringLiteral(TRSEQ_SETUP_COMMAND);
}

// status stays -1 when the command did not end normally within the ten seconds; out and err hold
// everything the command wrote to each stream.
struct Run
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Both streams are read only after the wait, so they hold the whole output of a command that
// finished.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A command that hangs or crashes has no exit status to compare.
    const bool exited =
        process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit;
    return {exited ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// A real but short wait: long enough for a sequencer in another process to
// answer, short enough for a test.
class ShortWait : public TransferWait
{
public:
    // Every requested wait, whatever its length, becomes a fixed 150 ms sleep.
    void wait(int) override { QThread::msleep(150); }
};

// A read through the windows, in real time, from the device given.
bool readSucceeds(const QString &device)
{
    // A failed create gives false without touching the windows.
    WindowsFixture windows;
    if (!windows.create())
        return false;
    ShortWait wait;
    // The wait and the prompt are handed to the main form by reference and live on this stack, so
    // the windows are destroyed before this function returns.
    Main_Form->setTransferWait(wait);
    ScriptedPrompt abort;
    Main_Form->setOpenFailurePrompt(abort);
    WindowsFixture::combo(11)->setEditText(device);
    // The success popup being visible right after the confirmation click is what counts as a
    // successful read.
    Main_Form->BitBtn4->click();
    Confirm_Read->Read_YES_but->click();
    const bool succeeded = Success_Popup->isVisible();
    windows.destroy();
    return succeeded;
}

// Bytes in the local encoding, so targets compare by the name's own bytes; a name that is not a
// link gives an empty result.
QByteArray linkTarget(const QString &link)
{
    return QFile::encodeName(QFile::symLinkTarget(link));
}

// SIGTERM's default action would end the process as a crash, so true here means the command caught
// the signal and exited by itself with status 0 within ten seconds.
bool stopWithSignal(QProcess &process)
{
    ::kill(pid_t(process.processId()), SIGTERM);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

class TestSimCommand : public QObject
{
    Q_OBJECT

private slots:
    void badOptionsExitTwo_data();
    void badOptionsExitTwo();
    void helpAndVersion_data();
    void helpAndVersion();
    void setupAnswersBeforeAnyWindow_data();
    void setupAnswersBeforeAnyWindow();
    void ordinaryStyleSheetIsKept();
    void traceShowsReadAndWrite();
    void hangsUpWhileAnsweringByItself();
    void linkIsOnlyEverItsOwn_data();
    void linkIsOnlyEverItsOwn();
    void answersThroughAClosedTrace();
    void wrongTerminatorWithShortFirmware_data();
    void wrongTerminatorWithShortFirmware();
    void queueAndRecordStayBounded();
};

// Each row is a command and arguments it must refuse: an image too short, an image ending in a
// non-hex digit, unknown options, an unknown fault name and a rejected firmware value.
void TestSimCommand::badOptionsExitTwo_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("short image") << simCommand() << QStringList{"--image", "0008"};
    QTest::newRow("non-hex image")
        << simCommand() << QStringList{"--image", "0008080808080808080808200100070G"};
    QTest::newRow("unknown option") << simCommand() << QStringList{"--colour"};
    QTest::newRow("unknown fault") << simCommand() << QStringList{"--fault", "sulk"};
    QTest::newRow("firmware length") << simCommand() << QStringList{"--firmware", "123"};
    QTest::newRow("tool, unknown option") << setupCommand() << QStringList{"--colour"};
}

void TestSimCommand::badOptionsExitTwo()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const Run r = run(program, arguments);
    QCOMPARE(r.status, 2);
    // One line of ours; the GUI library may add notes of its own about the desktop.
    const QByteArray name = QFileInfo(program).fileName().toLatin1() + ':';
    QList<QByteArray> ours;
    for (const QByteArray &line : r.err.split('\n')) {
        if (line.startsWith(name))
            ours << line;
    }
    QCOMPARE(ours.size(), 1);
    // Only trseq-sim is held to a single line on standard error in all; trseq-setup may carry the
    // GUI library's notes beside its own line.
    if (program == simCommand())
        QCOMPARE(r.err.count('\n'), 1);
    QVERIFY(r.out.isEmpty());
}

void TestSimCommand::helpAndVersion_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    QTest::newRow("trseq-sim") << simCommand() << "trseq-sim";
    QTest::newRow("trseq-setup") << setupCommand() << "trseq-setup";
}

void TestSimCommand::helpAndVersion()
{
    QFETCH(QString, program);
    QFETCH(QString, name);
    // --version prints one line, for example "trseq-sim " followed by the version, and exits 0.
    const Run version = run(program, {QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out.trimmed(),
             (name + QLatin1Char(' ') + QStringLiteral(TRSEQ_VERSION)).toLatin1());
    const Run help = run(program, {QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.contains("--version"));
}

// The FIFO and LARGE arguments are placeholders that the test replaces with a named pipe and an
// oversized file it makes for each row.
void TestSimCommand::setupAnswersBeforeAnyWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("said"); // on standard output for 0, else on standard error

    // An option where the port's device goes is a slip, not a device.
    for (const char *option :
         {"--help", "-h", "--help-all", "-v", "--version", "--port", "--high-contrast"})
        QTest::addRow("--port %s", option)
            << QStringList{"--port", option} << 2
            << QByteArray("trseq-setup: --port needs a device, not the option ") + option;
    // The joined form --port=--help is refused just as the separate form is.
    QTest::newRow("--port=--help")
        << QStringList{"--port=--help"} << 2 << QByteArray("--port needs a device");
    QTest::newRow("--port without a device")
        << QStringList{"--port"} << 2 << QByteArray("trseq-setup: Missing value");
    // Help given after a valid port still wins, exits 0 and shows the --port usage.
    QTest::newRow("help after a port")
        << QStringList{"--port", "/dev/ttyS0", "--help"} << 0 << QByteArray("--port <device>");
    QTest::newRow("--help-all") << QStringList{"--help-all"} << 0 << QByteArray("--version");
    QTest::newRow("help names high contrast")
        << QStringList{"--help"} << 0 << QByteArray("  --high-contrast ");
    // --version is answered first, even though the -stylesheet /dev/zero before it would be
    // refused on its own.
    QTest::newRow("version among Qt options")
        << QStringList{"-reverse", "-stylesheet", "/dev/zero", "--version"} << 0
        << QByteArray("trseq-setup " TRSEQ_VERSION);

    // Qt reads a style sheet to its end; only regular files within reason.
    QTest::newRow("-stylesheet /dev/zero")
        << QStringList{"-stylesheet", "/dev/zero"} << 2
        << QByteArray("trseq-setup: the style sheet /dev/zero is not a regular file");
    QTest::newRow("--stylesheet /dev/zero") << QStringList{"--stylesheet", "/dev/zero"} << 2
                                            << QByteArray("/dev/zero is not a regular file");
    QTest::newRow("-stylesheet=/dev/zero") << QStringList{"-stylesheet=/dev/zero"} << 2
                                           << QByteArray("/dev/zero is not a regular file");
    QTest::newRow("--stylesheet=/dev/zero") << QStringList{"--stylesheet=/dev/zero"} << 2
                                            << QByteArray("/dev/zero is not a regular file");
    QTest::newRow("named pipe") << QStringList{"-stylesheet", "FIFO"} << 2
                                << QByteArray("is not a regular file");
    QTest::newRow("folder") << QStringList{"-stylesheet", "/"} << 2
                            << QByteArray("the style sheet / is not a regular file");
    QTest::newRow("missing") << QStringList{"-stylesheet", "/nonexistent/a.qss"} << 2
                             << QByteArray("the style sheet /nonexistent/a.qss does not exist");
    // The LARGE file is 2 MiB, that is 2048 KiB, twice the 1024 KiB limit.
    QTest::newRow("too large") << QStringList{"-stylesheet", "LARGE"} << 2
                               << QByteArray("is larger than 1024 KiB");
    // The line break in the name is printed as a backslash and an n, which keeps the error to the
    // one line checked below.
    QTest::newRow("name with a line break") << QStringList{"-stylesheet", "/no\nsuch"} << 2
                                            << QByteArray("the style sheet /no\\nsuch does");
}

// Help, the version and these mistakes are answered on the console, with no
// window (the tests' platform would show one and the run would time out).
void TestSimCommand::setupAnswersBeforeAnyWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, said);
    // The pipe and the large file are made for every row, whether or not its arguments name them.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("sheet.qss"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QFile large(dir.filePath(QStringLiteral("large.qss")));
    // resize grows the empty file to 2 * 1024 * 1024 bytes without writing data.
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(2 * 1024 * 1024));
    large.close();
    arguments.replaceInStrings(QStringLiteral("FIFO"), fifo);
    arguments.replaceInStrings(QStringLiteral("LARGE"), large.fileName());

    const Run r = run(setupCommand(), arguments);
    QCOMPARE(r.status, status);
    const QByteArray &text = status == 0 ? r.out : r.err;
    QVERIFY2(text.contains(said), text.constData());
    // A refusal is exactly one line on standard error and nothing on standard output.
    if (status != 0) {
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(r.out.isEmpty());
    }
}

// A small regular style sheet must be accepted: the command is expected to still be running after
// two seconds, and if it exits early its standard error becomes the failure message.
void TestSimCommand::ordinaryStyleSheetIsKept()
{
    QTemporaryDir dir;
    QFile sheet(dir.filePath(QStringLiteral("plain.qss")));
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write("QLabel { color: navy; }\n");
    sheet.close();
    QProcess setup;
    setup.start(setupCommand(), {QStringLiteral("-stylesheet"), sheet.fileName()});
    QVERIFY(setup.waitForStarted(10000));
    // Still running: the window is up with its style sheet.
    QVERIFY2(!setup.waitForFinished(2000), setup.readAllStandardError().constData());
    // The window never closes by itself, so the process is killed once the check is done.
    setup.kill();
    setup.waitForFinished(10000);
}

void TestSimCommand::traceShowsReadAndWrite()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttySEQ"));
    QProcess sim;
    sim.start(simCommand(),
              {QStringLiteral("--trace"), QStringLiteral("--link"), link, QStringLiteral("--image"),
               QStringLiteral("0B0102030405060708090A0801290613")});
    // The simulator's first line of output is the link's path, which shows the link is in place.
    QVERIFY(sim.waitForReadyRead(10000));
    QCOMPARE(sim.readLine().trimmed(), link.toLocal8Bit());

    WindowsFixture windows;
    QVERIFY(windows.create());
    ShortWait wait;
    Main_Form->setTransferWait(wait);
    WindowsFixture::combo(11)->setEditText(link);
    Main_Form->BitBtn4->click();
    Confirm_Read->Read_YES_but->click();
    QVERIFY(Success_Popup->isVisible());
    Success_Popup->Button1->click();
    // One item is clicked so the write that follows sends an image that differs from the one read.
    WindowsFixture::clickItem(1, 1);
    // The image is taken from the form before the write, to build the expected write frame and
    // echo.
    const QString image = SettingsImage::gather(*Main_Form).encode();
    Main_Form->BitBtn3->click();
    Confirm_Write->Save_YES_but->click();
    QVERIFY(Success_Popup->isVisible());
    windows.destroy();

    ::kill(pid_t(sim.processId()), SIGTERM);
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitCode(), 0);
    // Stopping with SIGTERM exits 0 and removes the link the simulator made.
    QVERIFY(!QFileInfo::exists(link));

    QStringList trace;
    for (const QByteArray &line : sim.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        // Only trace lines with at least three fields are kept, which drops the link's path and
        // the empty piece after the last newline; the first field is left out and the rest kept as
        // direction and text.
        if (parts.size() >= 3)
            trace << QString::fromLatin1(parts[1] + ' ' + parts.mid(2).join(' '));
    }
    // The frame's CR LF is rewritten as a literal backslash-r backslash-n, the way the trace
    // prints line ends.
    const QString frame = QString::fromLatin1(SettingsFrames::buildWriteFrame(image.toLatin1()))
                              .replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
    const QString echo = QStringLiteral("-> >31") + image + QStringLiteral("\\r\\n");
    // In order: the read request and the answer holding the --image value, then the write frame
    // between two R lines, then a second request whose answer carries the newly written image.
    QCOMPARE(trace, (QStringList{"<- S\\r\\n", "-> >310B0102030405060708090A0801290613\\r\\n",
                                 "<- R\\r\\n", "<- " + frame, "<- R\\r\\n", "<- S\\r\\n", echo,
                                 "<- R\\r\\n"}));
}

// In real time the simulator answers from its notifiers' signals; hanging up
// there must not pull them from under their own feet.
void TestSimCommand::hangsUpWhileAnsweringByItself()
{
    // HangUp fault with auto pump: one request must be recorded and the hang-up must happen while
    // the simulator answers from its own notifier signals.
    SimulatedSequencer sim;
    QVERIFY(sim.start());
    sim.setFault(SimulatedSequencer::Fault::HangUp);
    sim.setAutoPump(true);
    QSerialPort port(sim.devicePath());
    QVERIFY(port.open(QIODevice::ReadWrite));
    port.write("S\r\n");
    QTRY_VERIFY(sim.isHungUp());
    // A further 50 ms lets any notifier signals still queued run after the hang-up.
    QTest::qWait(50);
    QCOMPARE(sim.lines().size(), 1);
}

void TestSimCommand::linkIsOnlyEverItsOwn_data()
{
    // Cases: an empty place; another link, left alone without --replace-link and replaced with it;
    // a regular file, never replaced; and the link swapped for a foreign one while the simulator
    // runs.
    QTest::addColumn<QString>("existing"); // what is at the link's place before
    QTest::addColumn<bool>("replace");     // --replace-link
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("takenMeanwhile"); // another link put there while it runs
    QTest::newRow("nothing there") << "none" << false << true << false;
    QTest::newRow("someone else's link") << "link" << false << false << false;
    QTest::newRow("someone else's link, --replace-link") << "link" << true << true << false;
    QTest::newRow("a file, --replace-link") << "file" << true << false << false;
    QTest::newRow("link taken over while running") << "none" << false << true << true;
}

void TestSimCommand::linkIsOnlyEverItsOwn()
{
    QFETCH(QString, existing);
    QFETCH(bool, replace);
    QFETCH(bool, starts);
    QFETCH(bool, takenMeanwhile);
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttySEQ"));
    // /dev/null stands for a foreign target that the simulator must never point the link at.
    const QString foreign = QStringLiteral("/dev/null");
    if (existing == QLatin1String("link"))
        QVERIFY(QFile::link(foreign, link));
    if (existing == QLatin1String("file")) {
        QFile file(link);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }

    QProcess sim;
    QStringList arguments{QStringLiteral("--link"), link};
    if (replace)
        arguments << QStringLiteral("--replace-link");
    sim.start(simCommand(), arguments);
    // A refused start exits 1 with one error line, and what was there is untouched: the link still
    // leads to /dev/null, or the file still holds its 7 bytes of "keep me".
    if (!starts) {
        QVERIFY(sim.waitForFinished(10000));
        QCOMPARE(sim.exitCode(), 1);
        QCOMPARE(sim.readAllStandardError().count('\n'), 1);
        if (existing == QLatin1String("link"))
            QCOMPARE(linkTarget(link), QFile::encodeName(foreign));
        else
            QCOMPARE(QFileInfo(link).size(), qint64(7));
        return;
    }
    QVERIFY(sim.waitForReadyRead(10000));
    QCOMPARE(sim.readLine().trimmed(), link.toLocal8Bit());
    // The simulator's own link leads to a device under /dev/, never the foreign target.
    QVERIFY(linkTarget(link).startsWith("/dev/"));
    QVERIFY(linkTarget(link) != QFile::encodeName(foreign));
    // The simulator's link is swapped for a foreign one before the stop, which must leave that
    // link as it finds it.
    if (takenMeanwhile) {
        QVERIFY(QFile::remove(link));
        QVERIFY(QFile::link(foreign, link));
    }
    QVERIFY(stopWithSignal(sim));
    if (takenMeanwhile)
        QCOMPARE(linkTarget(link), QFile::encodeName(foreign));
    else
        QVERIFY(!QFileInfo(link).isSymLink());
}

// Nobody reads the trace: the simulator must answer all the same.
void TestSimCommand::answersThroughAClosedTrace()
{
    // The read end is closed at once, so the pipe that becomes the simulator's standard output
    // never has a reader.
    int closedPipe[2];
    QVERIFY(::pipe(closedPipe) == 0);
    ::close(closedPipe[0]);
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttySEQ"));
    QProcess sim;
    // The modifier runs in the child before exec, making the pipe's write end its standard output
    // in place of the channel QProcess would read.
    sim.setChildProcessModifier([&] { ::dup2(closedPipe[1], STDOUT_FILENO); });
    sim.start(simCommand(), {QStringLiteral("--trace"), QStringLiteral("--link"), link});
    ::close(closedPipe[1]);
    QVERIFY(sim.waitForStarted(10000));
    // With no readable output, the link's appearance is the sign that the simulator is ready.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(link).isSymLink(), 10000);

    QVERIFY(readSucceeds(link));
    QCOMPARE(sim.state(), QProcess::Running);
    QVERIFY(stopWithSignal(sim));
    // The simulator still answers a full read, keeps running, stops cleanly and says on standard
    // error that tracing stops.
    QVERIFY(sim.readAllStandardError().contains("tracing stops"));
}

void TestSimCommand::wrongTerminatorWithShortFirmware_data()
{
    QTest::addColumn<QByteArray>("firmware");
    // Firmware of zero, one and two characters.
    QTest::newRow("none") << QByteArray();
    QTest::newRow("one character") << QByteArray("4");
    QTest::newRow("two characters") << QByteArray("31");
}

void TestSimCommand::wrongTerminatorWithShortFirmware()
{
    QFETCH(QByteArray, firmware);
    SimulatedSequencer sim;
    QVERIFY(sim.start());
    sim.setFirmware(firmware);
    sim.setFault(SimulatedSequencer::Fault::WrongTerminator);
    QSerialPort port(sim.devicePath());
    QVERIFY(port.open(QIODevice::ReadWrite));
    port.write("S\r\n");
    QVERIFY(port.waitForBytesWritten(1000));
    QByteArray answer;
    // With the wrong terminator the answer ends in two carriage returns; for firmware "31" it is
    // ">31", then the image, then "\r\r".
    const QByteArray expected = '>' + firmware + sim.image() + "\r\r";
    // At most 100 rounds of a pump and a 20 ms wait, ending once as many bytes as expected have
    // arrived.
    for (int i = 0; i < 100 && answer.size() < expected.size(); ++i) {
        sim.pump();
        if (port.waitForReadyRead(20))
            answer += port.readAll();
    }
    QCOMPARE(answer, expected);
}

// A peer that keeps asking while nobody reads the answers, and a line that
// never stops arriving.
void TestSimCommand::queueAndRecordStayBounded()
{
    SimulatedSequencer sim;
    QVERIFY(sim.start());
    sim.setFault(SimulatedSequencer::Fault::Flood);
    qint64 queued = 0;
    // Adds up the size of every answer the simulator emits as sent, whether or not anyone reads
    // it.
    connect(&sim, &SimulatedSequencer::bytesSent, this,
            [&](qint64, const QByteArray &bytes) { queued += bytes.size(); });
    // Written straight to the device: a serial port object would read the answers.
    const int line = ::open(QFile::encodeName(sim.devicePath()).constData(), O_WRONLY | O_NOCTTY);
    QVERIFY(line >= 0);
    for (int i = 0; i < 3000; ++i) {
        // Each request is pumped at once, 3000 requests in all, and none of the answers is read.
        QCOMPARE(::write(line, "S\r\n", 3), ssize_t(3));
        sim.pump();
    }
    ::close(line);
    // All the answers queued add up to no more than FloodSize plus MaxBacklog bytes.
    QVERIFY2(queued <= SimulatedSequencer::FloodSize + SimulatedSequencer::MaxBacklog,
             qPrintable(QString::number(queued)));
    // The record of lines is capped at exactly MaxRecordedLines, and the last recorded line is a
    // request.
    QCOMPARE(sim.lines().size(), SimulatedSequencer::MaxRecordedLines);
    QCOMPARE(sim.lines().last().text, QByteArray("S\r\n"));
    qint64 recorded = 0;
    for (const SimulatedSequencer::Arrival &arrival : sim.arrivals())
        recorded += arrival.bytes.size();
    QVERIFY(recorded <= SimulatedSequencer::MaxRecordedBytes);

    // After the record is cleared, twice MaxRecordedBytes arrive in 64 KiB chunks that never form
    // a line.
    sim.clearRecord();
    QSerialPort port(sim.devicePath());
    QVERIFY(port.open(QIODevice::ReadWrite));
    const QByteArray chunk(64 * 1024, 'x');
    for (qint64 sent = 0; sent < 2 * SimulatedSequencer::MaxRecordedBytes; sent += chunk.size()) {
        port.write(chunk);
        // Pumping while the port still has bytes to write keeps the simulator draining the line.
        while (port.bytesToWrite() > 0 && port.waitForBytesWritten(100))
            sim.pump();
        sim.pump();
    }
    recorded = 0;
    for (const SimulatedSequencer::Arrival &arrival : sim.arrivals())
        recorded += arrival.bytes.size();
    QVERIFY2(recorded <= SimulatedSequencer::MaxRecordedBytes,
             qPrintable(QString::number(recorded)));
    // The record stays within MaxRecordedBytes yet keeps some of the bytes that arrived.
    QVERIFY(recorded > 0);
}

// QTEST_MAIN rather than the guiless form used elsewhere, since these tests build windows.
QTEST_MAIN(TestSimCommand)
#include "tst_simcommand.moc"
