// SPDX-License-Identifier: GPL-3.0-or-later
// trseq-cli against the trseq-sim command over a pseudo-terminal, with the
// sequencer's real waits: a handful of whole transfers, each 7 to 8 seconds.
#include "cli/ExitCode.h"
#include "storage/SettingsFile.h"
#include "storage/TransferHistory.h"
#include "tests/support/CliRun.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Hex image of the settings the simulator starts with; the tests compare what they read, write and
// keep against SequencerSettings::decode of this same string, so it is never decoded by hand.
const QString SimImage = QStringLiteral("0B0102030405060708090A080129000C");

// trseq-sim on a link in a temporary folder, stopped when it goes.
class SimProcess
{
public:
    // Starts trseq-sim with --trace, so it prints one line per message it receives or sends, on a
    // link file inside its own temporary folder, followed by any options the test adds.
    explicit SimProcess(const QStringList &options)
    {
        // The link path is built from m_dir, which is constructed before m_process because members
        // are initialised in declaration order, so the folder exists when the simulator starts.
        m_process.start(QStringLiteral(TRSEQ_SIM_COMMAND),
                        QStringList{QStringLiteral("--trace"), QStringLiteral("--link"), link()} +
                            options);
        // The first output line is taken as the sign that the simulator is up; with no output
        // within 10 seconds, the test run is aborted rather than left to fail in every later step.
        if (!m_process.waitForReadyRead(10000))
            qFatal("trseq-sim did not start");
        // That first line is read and dropped, so the waits and trace() below only ever see lines
        // printed after it.
        m_process.readLine();
    }
    // Stopping in the destructor ends the simulator even when a QVERIFY returns early from a test.
    ~SimProcess() { stop(); }
    // Idempotent: trace() stops the simulator and the destructor calls this again, which then
    // returns at once because the process is no longer running.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGTERM);
        m_process.waitForFinished(10000);
    }
    // The path that trseq-cli is given as its port.
    QString link() const { return m_dir.filePath(QStringLiteral("ttySEQ")); }
    // Waits for the simulator to receive a line starting so.
    bool waitForReceived(const QByteArray &start)
    {
        // Polls for up to 10 seconds, waking every 100 ms to scan whatever whole lines have
        // arrived.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            // A traced line splits on spaces into a time, a direction and the message; "<-" marks
            // a message the simulator received. For example "<time> <- U..." matches a start of
            // "U". Lines scanned here are consumed and are not added to m_received.
            while (m_process.canReadLine()) {
                const QList<QByteArray> parts = m_process.readLine().trimmed().split(' ');
                if (parts.size() >= 3 && parts[1] == "<-" && parts[2].startsWith(start))
                    return true;
            }
            // Only gives the process a short chance to deliver more output; the loop itself
            // decides when to give up.
            m_process.waitForReadyRead(100);
        }
        // The time ran out before any received message started with the given bytes.
        return false;
    }
    // Waits until the simulator has received this many lines in all.
    bool waitForLinesReceived(int count)
    {
        // Same polling as waitForReceived, but with a 20 second limit, since the count may span a
        // whole transfer.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            while (m_process.canReadLine()) {
                const QList<QByteArray> parts = m_process.readLine().trimmed().split(' ');
                // m_received keeps counting across calls, so count is a total since the simulator
                // started, not since this call. Lines already consumed by waitForReceived are not
                // counted.
                if (parts.size() >= 3 && parts[1] == "<-" && ++m_received >= count)
                    return true;
            }
            m_process.waitForReadyRead(100);
        }
        return false;
    }
    // Stops the simulator; the lines it received and sent, without their times.
    QStringList trace()
    {
        // Stopping first means the process's whole output is in the buffer, so one
        // readAllStandardOutput gets everything not yet consumed by the waits above.
        stop();
        QStringList lines;
        // The last piece after the final newline is empty and, like any line under three fields,
        // is dropped below.
        for (const QByteArray &line : m_process.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            // Keeps direction and message, dropping the time, e.g. "<- U" followed by the image;
            // messages that contain spaces are joined back with single spaces.
            if (parts.size() >= 3)
                lines << QString::fromLatin1(parts[1] + ' ' + parts.mid(2).join(' '));
        }
        return lines;
    }

private:
    // Holds the link file; removed with the folder when the SimProcess goes.
    QTemporaryDir m_dir;
    QProcess m_process;
    // Running count of received lines for waitForLinesReceived.
    int m_received = 0;
};

// A pipe that is full before the command starts, for one of its standard
// streams: the command's first write to it waits until the test reads, so
// the test knows where the command stands when it sends a signal.
class FullPipe
{
public:
    // The write end is made non-blocking only while filling, so the fill loop stops when the pipe
    // is full instead of hanging.
    FullPipe()
    {
        // m_ends[0] is the read end and m_ends[1] the write end.
        if (::pipe(m_ends) != 0)
            qFatal("no pipe");
        ::fcntl(m_ends[1], F_SETFL, O_NONBLOCK);
        // Writes 4096-byte chunks until write returns nothing more; partial writes count too, so
        // m_filled is exactly the number of filler bytes sitting in the pipe.
        const QByteArray chunk(4096, 'x');
        // The write end is then made blocking again, so the command's first write blocks; the read
        // end becomes non-blocking so readUntilFinished can drain without hanging.
        for (ssize_t n; (n = ::write(m_ends[1], chunk.constData(), size_t(chunk.size()))) > 0;)
            m_filled += n;
        ::fcntl(m_ends[1], F_SETFL, 0);
        ::fcntl(m_ends[0], F_SETFL, O_NONBLOCK);
    }
    // Either end may already be closed: started() sets the write end to -1.
    ~FullPipe()
    {
        // Closes only the ends still open, which the -1 marks tell apart.
        for (const int end : m_ends) {
            if (end >= 0)
                ::close(end);
        }
    }
    // Handed to the child in setChildProcessModifier, before started() closes the test's copy.
    int writeEnd() const { return m_ends[1]; }
    // Once the command holds the write end, the test's copy goes.
    void started()
    {
        ::close(m_ends[1]);
        // Marked closed so the destructor does not close the descriptor a second time.
        m_ends[1] = -1;
    }
    // What the command wrote, read until it ends.
    QByteArray readUntilFinished(QProcess &process)
    {
        // Everything read from the pipe, the filler included, until the command ends.
        QByteArray all;
        // Bounds the whole drain at 20 seconds in case the command never finishes.
        QElapsedTimer clock;
        clock.start();
        // Each pass waits up to 20 ms for the command to end, then drains what is buffered;
        // draining is what frees room so a blocked write can go on. After the command ends the
        // loop makes one last drain before leaving.
        for (bool running = true; running && clock.elapsed() < 20000;) {
            running = !process.waitForFinished(20);
            // Drained in 4096-byte pieces until read finds nothing more for now.
            char chunk[4096];
            for (ssize_t n; (n = ::read(m_ends[0], chunk, sizeof chunk)) > 0;)
                all.append(chunk, int(n));
        }
        // Drops the filler written in the constructor: if the fill took 65536 bytes, the first
        // 65536 bytes read are filler and the rest is the command's own output.
        return all.mid(m_filled);
    }

private:
    // Both ends start as -1, so a failed pipe() leaves nothing for the destructor to close.
    int m_ends[2] = {-1, -1};
    // Number of filler bytes put in before the command started.
    qint64 m_filled = 0;
};

// Waits until the process sleeps in a write to a pipe.
bool waitUntilWritingToAPipe(qint64 pid)
{
    // Polls every 20 ms for up to 20 seconds.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        // On Linux, /proc/<pid>/wchan names the kernel function the process is sleeping in, e.g.
        // pipe_write while blocked on a full pipe.
        QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
        // The file may not open yet while the process is just starting; that case simply tries
        // again.
        if (wchan.open(QIODevice::ReadOnly) && wchan.readAll().contains("pipe"))
            return true;
        // qWait keeps the event loop running between polls.
        QTest::qWait(20);
    }
    // The process never showed a pipe wait within the time limit.
    return false;
}

// A pseudo-terminal for a command's standard error, as a user's terminal.
class Terminal
{
public:
    // The master side is the test's end; the command gets the slave side as its standard error.
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal.
    Terminal()
    {
        // posix_openpt, then grantpt and unlockpt, is the standard order before the slave can be
        // opened.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            qFatal("no pseudo-terminal");
        // The slave is opened through the name ptsname gives for this master.
        m_slave = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY);
        // The slave's settings are recorded before any command runs, so settingsAsBefore can tell
        // whether the command left them changed.
        if (m_slave < 0 || ::tcgetattr(m_slave, &m_before) != 0)
            qFatal("no pseudo-terminal");
        ::fcntl(m_master, F_SETFL, O_NONBLOCK);
    }
    // The slave is closed before the master, so the master sees no further writers once the
    // Terminal goes.
    ~Terminal()
    {
        ::close(m_slave);
        ::close(m_master);
    }
    // Descriptor that the child copies onto its standard error with dup2.
    int slave() const { return m_slave; }
    // Returns what is buffered on the master now; since the master is non-blocking, this is meant
    // for after the command has finished.
    QByteArray output()
    {
        // Collects every piece read until the master has nothing more buffered.
        QByteArray all;
        char chunk[4096];
        // Read in 4096-byte pieces until read finds no more.
        for (ssize_t n; (n = ::read(m_master, chunk, sizeof chunk)) > 0;)
            all.append(chunk, int(n));
        // Holds the text as the terminal delivered it, with LF turned into CR LF.
        return all;
    }
    // Compares only the input, output, control and local flag words, not the control characters or
    // speeds.
    bool settingsAsBefore() const
    {
        // Filled with the slave's settings as they are now.
        struct termios now;
        // A failed tcgetattr counts as changed.
        return ::tcgetattr(m_slave, &now) == 0 && now.c_iflag == m_before.c_iflag &&
               now.c_oflag == m_before.c_oflag && now.c_cflag == m_before.c_cflag &&
               now.c_lflag == m_before.c_lflag;
    }

private:
    // Test's end of the pseudo-terminal, non-blocking after construction.
    int m_master = -1;
    // The command's end, shared with the child through dup2.
    int m_slave = -1;
    // Flags of the slave as they were at construction.
    struct termios m_before;
};

// True when the device is in exclusive mode, which only its holder clears.
bool isExclusive(const QString &device)
{
    // O_NONBLOCK keeps open from waiting on the line; while another holder keeps exclusive mode,
    // this open fails.
    const int line = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // TIOCGEXCL stores a non-zero value here when exclusive mode is set.
    int exclusive = 0;
    // Known only when the device opened and the query succeeded.
    const bool known = line >= 0 && ::ioctl(line, TIOCGEXCL, &exclusive) == 0;
    // The descriptor is closed whether or not the query succeeded.
    if (line >= 0)
        ::close(line);
    // A failed open or query counts as exclusive, so the check in interruptedTransferEndsCleanly
    // fails rather than passing on an unknown answer.
    return !known || exclusive != 0;
}

} // namespace

// Qt Test class whose private slots each run one transfer, or a few, against its own simulator;
// each slot starts its own SimProcess, so no state carries over between them.
class TestCliRealtime : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in declaration order, calling each _data slot first to supply the
    // rows for its test.
    void readsToStandardOutput();
    void writesAndChecksTheReadBack();
    void readWithoutAnswerWritesNoFile();
    void writeNotConfirmed();
    void interruptedTransferEndsCleanly_data();
    void interruptedTransferEndsCleanly();
    void signalOutsideTheTransfer_data();
    void signalOutsideTheTransfer();
    void readWhoseResultCannotBeKept_data();
    void readWhoseResultCannotBeKept();
    void historyKeepsWhatWasReadAndWritten();
    void hotSwitchIsWrittenOnlyWhenForced();
    void readKeepsThePortsNewestDescription();
};

// The firmware characters are shown as they came: a Latin-1 letter as the
// letter, a backslash as one backslash.
void TestCliRealtime::readsToStandardOutput()
{
    // The firmware text is a Latin-1 letter followed by a single backslash, given to the simulator
    // as one argument.
    SimProcess sim({QStringLiteral("--image"), SimImage, QStringLiteral("--firmware"),
                    QString::fromUtf8("\u00e9\\")});
    // The settings go to standard output because no -o is given.
    const CliRun r = CliRun::run({QStringLiteral("read"), QStringLiteral("--port"), sim.link()});
    // The read must succeed before its output is parsed.
    QCOMPARE(r.status, ExitCode::Success);
    // Standard output must parse as a settings file on its own, with only the status line on
    // standard error.
    const SettingsFile::Parsed parsed = SettingsFile::parse(r.out);
    // On failure, the parser's reason for refusing is shown.
    QVERIFY2(parsed.settings, qPrintable(parsed.refusal.message()));
    // The settings read equal the image the simulator was started with.
    QCOMPARE(*parsed.settings, *SequencerSettings::decode(SimImage));
    // The whole of standard error is that one line, the firmware shown unescaped.
    QCOMPARE(r.err,
             "trseq-cli: read the settings from " + sim.link().toUtf8() + " (firmware \u00e9\\)\n");
    // The firmware also appears in the file's header comment line.
    QVERIFY2(r.out.contains("\n# firmware: \u00e9\\\n"), r.out.constData());
}

// Writes the image the simulator already holds, so the read back must match it.
void TestCliRealtime::writesAndChecksTheReadBack()
{
    // No --image, so the simulator starts with its own default contents.
    SimProcess sim({});
    // Holds the settings file for the write.
    QTemporaryDir dir;
    // The settings file that is written to the sequencer.
    const QString file = dir.filePath(QStringLiteral("station.trseq"));
    // Saved from the decoded image with no origin (nullptr).
    QVERIFY(SettingsFile::save(file, *SequencerSettings::decode(SimImage), nullptr));
    // The port is handed to CliRun::run as its own argument here, not as --port.
    const CliRun r = CliRun::run({QStringLiteral("write"), file}, sim.link());
    // The write must end with success.
    QCOMPARE(r.status, ExitCode::Success);
    // Standard error carries the confirmation.
    QVERIFY2(r.err.contains("wrote the settings to"), r.err.constData());
    // Stops the simulator and takes its whole trace.
    const QStringList trace = sim.trace();
    // Five traced messages in all for one confirmed write.
    QCOMPARE(trace.size(), 5);
    // The first message the simulator receives is the write frame, "U" followed by the image.
    QVERIFY(trace[0].startsWith(QStringLiteral("<- U") + SimImage));
    // The fourth is a message the simulator sent that carries the same image; its CR LF is traced
    // as escape text.
    QCOMPARE(trace[3], QStringLiteral("-> >31") + SimImage + QStringLiteral("\\r\\n"));
}

// The "silent" fault leaves the command without an answer.
void TestCliRealtime::readWithoutAnswerWritesNoFile()
{
    // The simulator runs but never answers.
    SimProcess sim({QStringLiteral("--fault"), QStringLiteral("silent")});
    // Folder where the -o file must not appear.
    QTemporaryDir dir;
    // This file must not exist after the failed read.
    const QString file = dir.filePath(QStringLiteral("station.trseq"));
    // The read gets no answer before its time limit.
    const CliRun r = CliRun::run(
        {QStringLiteral("read"), QStringLiteral("--port"), sim.link(), QStringLiteral("-o"), file});
    // Exit code for a read with no valid answer.
    QCOMPARE(r.status, ExitCode::NoSoundAnswer);
    // The message names the port.
    QVERIFY2(r.err.startsWith("trseq-cli: no valid answer from the sequencer on "),
             r.err.constData());
    // No output file is created, not even an empty one, when nothing sound was read.
    QVERIFY(!QFileInfo::exists(file));
}

// The "ignore-writes" fault makes the sequencer take no write, so the read back does not confirm
// it.
void TestCliRealtime::writeNotConfirmed()
{
    // The simulator receives the frame but does not take the settings.
    SimProcess sim({QStringLiteral("--fault"), QStringLiteral("ignore-writes")});
    // Holds the settings file for the write.
    QTemporaryDir dir;
    // Settings to write, saved next.
    const QString file = dir.filePath(QStringLiteral("station.trseq"));
    // Saved from the decoded image with no origin.
    QVERIFY(SettingsFile::save(file, *SequencerSettings::decode(SimImage), nullptr));
    // The port goes as --port after the file this time.
    const CliRun r =
        CliRun::run({QStringLiteral("write"), file, QStringLiteral("--port"), sim.link()});
    // Exit code for a write the read back did not confirm.
    QCOMPARE(r.status, ExitCode::WriteNotConfirmed);
    // The message says the write was not confirmed.
    QVERIFY2(r.err.contains("was not confirmed"), r.err.constData());
}

// Each row names the first byte of a received message to wait for, so the signal comes once the
// transfer has reached that point.
void TestCliRealtime::interruptedTransferEndsCleanly_data()
{
    // Either "read" or "write".
    QTest::addColumn<QString>("command");
    // The signal sent to the command.
    QTest::addColumn<int>("signal");
    // A "U" row waits for the write frame itself, so both write rows signal after the settings
    // were sent.
    QTest::addColumn<QByteArray>("sentFirst"); // what the simulator receives before the signal
    // PORT is replaced with the link path in the test.
    QTest::addColumn<QByteArray>("lastLine");
    // A read interrupted after its first request: the message only says the port is closed.
    QTest::newRow("read, SIGINT") << "read" << SIGINT << QByteArray("S")
                                  << QByteArray("trseq-cli: interrupted; PORT is closed");
    // Same as the SIGINT row, with SIGTERM.
    QTest::newRow("read, SIGTERM") << "read" << SIGTERM << QByteArray("S")
                                   << QByteArray("trseq-cli: interrupted; PORT is closed");
    // Interrupted once the frame has arrived, so the message warns the sequencer may hold it.
    QTest::newRow("write, SIGINT")
        << "write" << SIGINT << QByteArray("U")
        << QByteArray("trseq-cli: interrupted after the settings were sent to PORT; the "
                      "sequencer may already hold the new settings");
    // Interrupted after a later message starting "R", with the same warning.
    QTest::newRow("write, SIGTERM after R")
        << "write" << SIGTERM << QByteArray("R")
        << QByteArray("trseq-cli: interrupted after the settings were sent to PORT; the "
                      "sequencer may already hold the new settings");
}

// Ctrl+C or a SIGTERM in the middle of a transfer: the port is closed with
// its exclusive mode cleared, the progress bar's line is ended, the output
// file is untouched, and the status says which signal it was.
void TestCliRealtime::interruptedTransferEndsCleanly()
{
    // Either "read" or "write".
    QFETCH(QString, command);
    // The signal sent to the command.
    QFETCH(int, signal);
    // First bytes of the received message to wait for.
    QFETCH(QByteArray, sentFirst);
    // The last line expected on the terminal.
    QFETCH(QByteArray, lastLine);
    // A simulator with its default contents.
    SimProcess sim({});
    // Holds the settings file and must end up holding nothing else.
    QTemporaryDir dir;
    // For a read this path is the -o target; for a write it is the source file; either way it must
    // not change.
    const QString file = dir.filePath(QStringLiteral("station.trseq"));
    // Saved first, so a read has an existing file it could overwrite.
    QVERIFY(SettingsFile::save(file, *SequencerSettings::decode(SimImage), nullptr));
    // The file's exact bytes before the transfer, for comparison afterwards.
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // For a read the file is only the -o target, for a write only the settings to send.
    const QStringList arguments = command == QLatin1String("read")
                                      ? QStringList{command, QStringLiteral("-o"), file}
                                      : QStringList{command, file};

    // Standard error goes to a terminal so the command writes as to a user, progress bar included;
    // the checks below expect that bar.
    Terminal terminal;
    // Started directly rather than through CliRun, so the test can send the signal itself.
    QProcess cli;
    // The modifier runs in the child after fork and before exec, so only the command's standard
    // error is replaced.
    cli.setChildProcessModifier([&] { ::dup2(terminal.slave(), STDERR_FILENO); });
    // The port is added as --port after the other arguments.
    cli.start(CliRun::command(), arguments + QStringList{QStringLiteral("--port"), sim.link()});
    // The command must start within 10 seconds.
    QVERIFY(cli.waitForStarted(10000));
    // Waits until the simulator has received the message the row names.
    QVERIFY(sim.waitForReceived(sentFirst));
    // A short pause past that message so the signal lands during the transfer.
    QTest::qWait(200);
    ::kill(pid_t(cli.processId()), signal);
    // The command must stop within 5 seconds of the signal.
    QVERIFY(cli.waitForFinished(5000));
    // A normal exit, not death by the signal: the command handles it.
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    // The shell convention of 128 plus the signal number: SIGINT (2) gives 130, SIGTERM (15) gives
    // 143.
    QCOMPARE(cli.exitCode(), 128 + signal);

    // What reached the terminal, read after the command has ended.
    const QByteArray shown = terminal.output();
    // The bar starts its line with a carriage return and names the transfer.
    QVERIFY2(shown.contains("\r" + (command == QLatin1String("read") ? QByteArray("Reading")
                                                                     : QByteArray("Writing"))),
             shown.constData());
    // The terminal turns LF into CR LF; the bar's line is ended before the message.
    const QByteArray expected = QByteArray(lastLine).replace("PORT", sim.link().toUtf8());
    // The bar's text ends with " s"; its line is ended before the message, and the message is the
    // last thing written.
    QVERIFY2(shown.endsWith(" s\r\n" + expected + "\r\n"), shown.constData());
    // The terminal's flags are as they were before the command started.
    QVERIFY(terminal.settingsAsBefore());
    // Nothing at all on standard output.
    QVERIFY(cli.readAllStandardOutput().isEmpty());

    // The file named in the arguments.
    QFile f(file);
    // It must still exist and open.
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file is byte for byte as before.
    QCOMPARE(f.readAll(), before);
    // Hidden and system entries are listed too, so a leftover temporary file next to the target
    // would show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("station.trseq")});
    // Exclusive mode on the link is cleared.
    QVERIFY(!isExclusive(sim.link()));
    // The next transfer finds the port free.
    const CliRun again =
        CliRun::run({QStringLiteral("read"), QStringLiteral("--port"), sim.link()});
    // A second read on the same link succeeds.
    QCOMPARE(again.status, ExitCode::Success);
}

// A signal before the first byte sends nothing; one after the transfer
// ended changes no outcome: the file is written, the transfer kept, and the
// status is the transfer's. The command is held at a full pipe (its
// standard output for the changes shown before a write and for a read's
// settings, its standard error for the last line) while the signal comes.
void TestCliRealtime::signalOutsideTheTransfer_data()
{
    // The command text; "read -o" is split into its parts in the test.
    QTest::addColumn<QString>("command");
    // The signal sent while the command is held.
    QTest::addColumn<int>("signal");
    // The stream, STDOUT_FILENO or STDERR_FILENO, connected to the full pipe.
    QTest::addColumn<int>("heldStream");
    // Zero means the command is held before it sends anything.
    QTest::addColumn<int>("linesFirst"); // received by the simulator before the command is held
    // The exit code expected; 130 is 128 plus SIGINT's 2.
    QTest::addColumn<int>("status");
    // The end expected on standard error; PORT becomes the link path.
    QTest::addColumn<QByteArray>("lastLine");
    // The number of history entries expected afterwards.
    QTest::addColumn<int>("kept");
    // Held while printing the changes it is about to write, so the signal comes before any frame
    // and the command exits with 130.
    QTest::newRow("write, SIGINT before the frame")
        << "write" << SIGINT << STDOUT_FILENO << 0 << 130
        << QByteArray("trseq-cli: interrupted; nothing was sent to PORT\n") << 0;
    // Held on its final stderr line after four messages reached the simulator: the write was
    // confirmed and ends with success.
    QTest::newRow("write, SIGTERM after it was confirmed")
        << "write" << SIGTERM << STDERR_FILENO << 4 << 0
        << QByteArray("and read them back (firmware 42)\n") << 1;
    // Held on its final stderr line after the read, which wrote its -o file.
    QTest::newRow("read -o, SIGTERM after the read")
        << "read -o" << SIGTERM << STDERR_FILENO << 2 << 0
        << QByteArray("trseq-cli: read the settings from PORT (firmware 42)\n") << 1;
    // Held on standard output while the settings read are written out.
    QTest::newRow("read, SIGINT while the settings are written out")
        << "read" << SIGINT << STDOUT_FILENO << 2 << 0
        << QByteArray("trseq-cli: read the settings from PORT (firmware 42)\n") << 1;
}

// Holds the command at a full pipe, sends the signal, then checks that the outcome is the
// transfer's own.
void TestCliRealtime::signalOutsideTheTransfer()
{
    // The command text from the row.
    QFETCH(QString, command);
    // The signal to send.
    QFETCH(int, signal);
    // The stream the full pipe stands for.
    QFETCH(int, heldStream);
    // Messages the simulator must receive before the hold is checked.
    QFETCH(int, linesFirst);
    // Expected exit code.
    QFETCH(int, status);
    // Expected end of standard error.
    QFETCH(QByteArray, lastLine);
    // Expected history count.
    QFETCH(int, kept);
    // Firmware "42" appears in the expected last lines.
    SimProcess sim(
        {QStringLiteral("--image"), SimImage, QStringLiteral("--firmware"), QStringLiteral("42")});
    // Holds the settings file and the history folder.
    QTemporaryDir dir;
    // Source for a write, -o target for "read -o".
    const QString file = dir.filePath(QStringLiteral("station.trseq"));
    // Given through TRSEQ_HISTORY below.
    const QString folder = dir.filePath(QStringLiteral("history"));
    // A change from the simulator's image makes the write print a change on standard output, the
    // stream the first row holds.
    SequencerSettings written = *SequencerSettings::decode(SimImage);
    // The one setting changed from the image.
    written.txDelay[0] = 9;
    // Saved as the file to write.
    QVERIFY(SettingsFile::save(file, written, nullptr));
    // Takes the first word, so "read -o" runs the read command.
    QStringList arguments{command.section(QLatin1Char(' '), 0, 0), QStringLiteral("--port"),
                          sim.link()};
    // The write's settings file.
    if (command == QLatin1String("write"))
        arguments << file;
    // The -o target for a read to a file.
    if (command == QLatin1String("read -o"))
        arguments << QStringLiteral("-o") << file;

    // Filled before the command starts.
    FullPipe held;
    // Takes the stream that is not held, so it never blocks.
    QTemporaryFile other;
    // Opened so it has a descriptor to hand to the child.
    QVERIFY(other.open());
    // Started directly rather than through CliRun, so the test can send the signal.
    QProcess cli;
    // The test's own environment with one addition.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps this test's history in its own folder.
    environment.insert(QStringLiteral("TRSEQ_HISTORY"), folder);
    // The environment the command starts with.
    cli.setProcessEnvironment(environment);
    // The stream that goes to the temporary file.
    const int otherStream = heldStream == STDOUT_FILENO ? STDERR_FILENO : STDOUT_FILENO;
    // In the child, the held stream becomes the pipe's write end and the other one the temporary
    // file.
    cli.setChildProcessModifier([&] {
        ::dup2(held.writeEnd(), heldStream);
        ::dup2(other.handle(), otherStream);
    });
    // Arguments as built above.
    cli.start(CliRun::command(), arguments);
    // The command must start within 10 seconds.
    QVERIFY(cli.waitForStarted(10000));
    // Closed only after start, because the child takes its copy of the descriptor at fork.
    held.started();
    // Rows that hold the command after the transfer wait for its messages first.
    if (linesFirst > 0)
        QVERIFY(sim.waitForLinesReceived(linesFirst));
    // The command is now blocked in a write to the full pipe.
    QVERIFY(waitUntilWritingToAPipe(cli.processId()));
    ::kill(pid_t(cli.processId()), signal);
    // Draining frees the pipe, so the command can finish writing and exit.
    const QByteArray heldOutput = held.readUntilFinished(cli);
    // The command exits itself; the signal does not kill it.
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    // The code the row expects.
    QCOMPARE(cli.exitCode(), status);

    // Back to the start to read everything the command wrote there.
    other.seek(0);
    // Standard error is the drained pipe output or the temporary file, whichever stood for it.
    const QByteArray err = heldStream == STDERR_FILENO ? heldOutput : other.readAll();
    // The expected end, with the link path in place of PORT.
    const QByteArray expected = QByteArray(lastLine).replace("PORT", sim.link().toUtf8());
    // Standard error ends with the row's last line.
    QVERIFY2(err.endsWith(expected), err.constData());
    // The history holds the number of entries the row expects.
    QCOMPARE(TransferHistory(folder).entries().size(), kept);
    // The simulator's whole trace, after it has stopped.
    const QStringList trace = sim.trace();
    // A non-zero status here means the command was stopped before sending anything.
    if (status != 0) {
        // The simulator received nothing and sent nothing.
        QVERIFY2(trace.isEmpty(), qPrintable(trace.join(QLatin1Char('\n'))));
        // No settings to check when nothing was sent.
        return;
    }
    // A write must leave its file as written; a read yields the simulator's image.
    const SequencerSettings expectedSettings =
        command == QLatin1String("write") ? written : *SequencerSettings::decode(SimImage);
    // A plain read's settings are the output drained from the held standard output.
    if (command == QLatin1String("read")) {
        // The drained output, filler removed.
        const SettingsFile::Parsed parsed = SettingsFile::parse(heldOutput);
        // It must parse as settings.
        QVERIFY2(parsed.settings, heldOutput.constData());
        // Equal to what the simulator held.
        QCOMPARE(*parsed.settings, expectedSettings);
    } else {
        // The file here is the write's source or the read's -o target.
        QCOMPARE(*SettingsFile::load(file).settings, expectedSettings);
    }
}

// A sound read whose settings cannot be written where they should go is a
// failure in one line, and whatever was there before stays as it was. The
// firmware text is shown escaped.
void TestCliRealtime::readWhoseResultCannotBeKept_data()
{
    // Empty means no -o; "pipe" makes a named pipe instead of a file.
    QTest::addColumn<QString>("output"); // for -o, in the temporary folder
    // Where standard output is sent; DIR becomes the temporary folder.
    QTest::addColumn<QString>("standardOutput");
    // 100 bytes is too small for the settings file, so its write fails with "File too large".
    QTest::addColumn<long>("fileSizeLimit");
    // Expected exit code.
    QTest::addColumn<int>("status");
    // Expected end of standard error; DIR becomes the temporary folder.
    QTest::addColumn<QByteArray>("message");
    // The -o file, limited to 100 bytes.
    QTest::newRow("-o on a full disk")
        << "station.trseq" << QString() << 100L << 1
        << QByteArray("cannot write DIR/station.trseq: File too large\n");
    // A named pipe as the -o target is refused.
    QTest::newRow("-o onto a named pipe")
        << "pipe" << QString() << -1L << 1
        << QByteArray("cannot write DIR/pipe: it is a named pipe, "
                      "not a regular file\n");
    // Writing to /dev/full fails with "No space left on device".
    QTest::newRow("standard output full") << QString() << "/dev/full" << -1L << 1
                                          << QByteArray("cannot write to standard output: No space "
                                                        "left on device\n");
    // Standard output goes to a file in the temporary folder under the same 100-byte limit.
    QTest::newRow("standard output on a full disk")
        << QString() << "DIR/out.trseq" << 100L << 1
        << QByteArray("cannot write to standard output: File too large\n");
    // Succeeds; the firmware's control character is shown escaped.
    QTest::newRow("firmware text escaped")
        << QString() << QString() << -1L << 0 << QByteArray("(firmware \\x1bc)\n");
}

// Reads with the escape-c firmware in every row; the row decides where the result goes.
void TestCliRealtime::readWhoseResultCannotBeKept()
{
    // The -o name, or empty.
    QFETCH(QString, output);
    // The standard output target, or empty.
    QFETCH(QString, standardOutput);
    // The file size limit from the row.
    QFETCH(long, fileSizeLimit);
    // Expected exit code.
    QFETCH(int, status);
    // Expected end of standard error.
    QFETCH(QByteArray, message);
    // Split into two literals because \x takes every hex digit after it, and "c" is one; joined,
    // it would make a single different character.
    SimProcess sim({QStringLiteral("--firmware"), QStringLiteral("\x1b"
                                                                 "c")});
    // Holds the -o target and any standard output file.
    QTemporaryDir dir;
    // Content that must survive a failed -o write.
    const QByteArray old = "# kept\n";
    // The -o arguments are added below.
    QStringList arguments{QStringLiteral("read"), QStringLiteral("--port"), sim.link()};
    // Rows with -o prepare the target first.
    if (!output.isEmpty()) {
        // The target inside the temporary folder.
        const QString path = dir.filePath(output);
        // A named pipe is made in place of the file.
        if (output == QLatin1String("pipe")) {
            // mkfifo returns 0 on success.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            // Any other target is a file holding old.
            QFile file(path);
            // The file must hold exactly the old bytes.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        // Read into this target.
        arguments << QStringLiteral("-o") << path;
    }
    // Carries the row's standard output target and size limit.
    CliRun::Start start;
    // replace changes standardOutput in place and returns it, so an empty target stays empty.
    start.standardOutput = standardOutput.replace(QStringLiteral("DIR"), dir.path());
    // Passed to the command's start.
    start.fileSizeLimit = fileSizeLimit;
    // The read with its outputs as the row prepared them.
    const CliRun r = CliRun::run(arguments, start);
    // The exit code from the row.
    QCOMPARE(r.status, status);
    // The row's message with the folder in place of DIR.
    QVERIFY2(r.err.endsWith(message.replace("DIR", dir.path().toUtf8())), r.err.constData());
    // A single line on standard error, success or failure.
    QCOMPARE(r.err.count('\n'), 1);
    // The failed write left the old content in place.
    if (output == QLatin1String("station.trseq")) {
        QFile file(dir.filePath(output));
        // It must still open.
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Still exactly the old bytes.
        QCOMPARE(file.readAll(), old);
    } else if (output == QLatin1String("pipe")) {
        // The named pipe was not replaced by a regular file.
        QVERIFY(!QFileInfo(dir.filePath(output)).isFile());
    }
}

// A read and a write kept, the write listed with what it changed and
// announced before it started; --dry-run sends nothing, --no-history keeps
// nothing, and a history that cannot be written changes no outcome.
void TestCliRealtime::historyKeepsWhatWasReadAndWritten()
{
    // Firmware "42" appears in the history checks.
    SimProcess sim(
        {QStringLiteral("--image"), SimImage, QStringLiteral("--firmware"), QStringLiteral("42")});
    // Holds the history, the read output and the changed file.
    QTemporaryDir dir;
    // The history folder for every run in this test.
    const QString folder = dir.filePath(QStringLiteral("history"));
    // A reader of the same folder the command writes to.
    const TransferHistory history(folder);
    // Every run below but the last uses this history.
    CliRun::Start start;
    // The folder given to the command.
    start.history = folder;
    // The link path, used as the port in every run.
    const QString port = sim.link();
    // Written by the first read; used again as a dry-run source and as a place no folder can be
    // made.
    const QString readFile = dir.filePath(QStringLiteral("read.trseq"));

    // The first read, kept in the history.
    const CliRun read = CliRun::run(
        {QStringLiteral("read"), QStringLiteral("--port"), port, QStringLiteral("-o"), readFile},
        start);
    // The read succeeds.
    QCOMPARE(read.status, ExitCode::Success);
    // Entries come newest first, as the later kept[0] checks show.
    QList<TransferHistory::Entry> kept = history.entries();
    // One entry after one read.
    QCOMPARE(kept.size(), 1);
    // The kept settings are the simulator's image.
    QCOMPARE(kept[0].settings.encode(), SimImage);
    // The firmware reported by the simulator.
    QCOMPARE(kept[0].origin.firmware, QStringLiteral("42"));
    // The -o file carries the same origin as the kept entry.
    QCOMPARE(SettingsFile::load(readFile).origin, kept[0].origin);
    // No description was kept for the port.
    QVERIFY(kept[0].description.isEmpty()); // nothing kept described the station

    // The image with one change.
    SequencerSettings changed = *SequencerSettings::decode(SimImage);
    // Changes a single setting, so the diff has one line.
    changed.txDelay[0] = 9;
    // The file for the write.
    const QString changedFile = dir.filePath(QStringLiteral("changed.trseq"));
    // Saved for the write.
    QVERIFY(SettingsFile::save(changedFile, changed, nullptr));
    // The write runs against the history holding the first read.
    const CliRun write =
        CliRun::run({QStringLiteral("write"), changedFile, QStringLiteral("--port"), port}, start);
    // The write succeeds.
    QCOMPARE(write.status, ExitCode::Success);
    // The read's time is formatted in local time, as the write shows it.
    const QByteArray readTime =
        kept[0].origin.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    // The changes are compared against the read kept above.
    QCOMPARE(write.out, "Against the last state kept of " + port.toUtf8() + " (read " + readTime +
                            "):\n  tx-delay out-1 -> out-2: 30 ms -> 150 ms\n");
    // Now two entries.
    kept = history.entries();
    // The read and the write.
    QCOMPARE(kept.size(), 2);
    // The write is the newest entry.
    QCOMPARE(kept[0].origin.transfer, SettingsOrigin::Transfer::Write);
    // The settings kept are those written.
    QCOMPARE(kept[0].settings, changed);

    // Lists the history on standard output.
    const CliRun list = CliRun::run({QStringLiteral("history")}, start);
    // The listing succeeds.
    QCOMPARE(list.status, ExitCode::Success);
    // The listing, split into lines.
    const QList<QByteArray> lines = list.out.split('\n');
    // Five pieces, newest entry first.
    QCOMPARE(lines.size(), 5);
    // The first line is the write with its port and firmware.
    QVERIFY2(lines[0].contains("  write  " + port.toUtf8() + "  firmware 42"),
             lines[0].constData());
    // The write's change is shown indented under it.
    QCOMPARE(lines[1], QByteArray("        tx-delay out-1 -> out-2: 30 ms -> 150 ms"));
    // The third line is the read.
    QVERIFY2(lines[2].contains("  read   " + port.toUtf8() + "  firmware 42"),
             lines[2].constData());

    // The first read's settings against the written ones: the change is shown in reverse and
    // nothing is sent.
    const CliRun dry = CliRun::run({QStringLiteral("write"), readFile, QStringLiteral("--port"),
                                    port, QStringLiteral("--dry-run")},
                                   start);
    // The dry run succeeds.
    QCOMPARE(dry.status, ExitCode::Success);
    // The reverse of the write's change.
    QVERIFY2(dry.out.endsWith("\n  tx-delay out-1 -> out-2: 150 ms -> 30 ms\n"),
             dry.out.constData());

    // --no-history reads but keeps no entry.
    const CliRun unkept = CliRun::run(
        {QStringLiteral("read"), QStringLiteral("--port"), port, QStringLiteral("--no-history")},
        start);
    // The read succeeds.
    QCOMPARE(unkept.status, ExitCode::Success);
    // The history still has two entries.
    QCOMPARE(history.entries().size(), 2);

    // A history that cannot be written.
    CliRun::Start unwritable;
    // readFile is a regular file, so no folder can be made under it.
    unwritable.history = readFile + QStringLiteral("/history");
    // Reads with that history.
    const CliRun notKept =
        CliRun::run({QStringLiteral("read"), QStringLiteral("--port"), port}, unwritable);
    // The read still succeeds.
    QCOMPARE(notKept.status, ExitCode::Success);
    // The failure to keep the entry is reported on standard error.
    QVERIFY2(notKept.err.startsWith("trseq-cli: the read was not kept in the history: cannot make "
                                    "the history folder "),
             notKept.err.constData());
    // The sequencer now holds the written settings, so the read returns them.
    QCOMPARE(*SettingsFile::parse(notKept.out).settings, changed);

    // Only the one write sent a frame.
    QCOMPARE(sim.trace().filter(QRegularExpression(QStringLiteral("^<- U"))).size(), 1);
}

// A 25 ms coax relay with the amplifier 20 ms behind it: refused with
// nothing sent, then written with --force and kept with its description.
void TestCliRealtime::hotSwitchIsWrittenOnlyWhenForced()
{
    // A simulator with its default contents.
    SimProcess sim({});
    // Holds the settings file and the history.
    QTemporaryDir dir;
    // The image, about to be edited.
    SequencerSettings settings = *SequencerSettings::decode(SimImage);
    // The 20 ms between OUT-2 and OUT-3 is what falls short of the relay's 25 ms.
    settings.txDelay[1] = 0; // OUT-2 -> OUT-3: 20 ms
    // The description saved with the file.
    StationDescription station;
    // The relay needs 25 ms, per the expected message.
    station.output(2) = {QStringLiteral("Coax relay"), 25, 15};
    // The amplifier on OUT-3.
    station.output(3).drives = QStringLiteral("Amplifier");
    // The file written below.
    const QString file = dir.filePath(QStringLiteral("station.trseq"));
    // Saved with the station description as the last argument.
    QVERIFY(SettingsFile::save(file, settings, nullptr, std::nullopt, std::nullopt, station));
    // A history for the forced write.
    CliRun::Start start;
    // The history folder.
    start.history = dir.filePath(QStringLiteral("history"));
    // The write arguments, used twice.
    const QStringList write{QStringLiteral("write"), file, QStringLiteral("--port"), sim.link()};

    // 25 ms needed less the 20 ms it gets leaves 5 ms short.
    const QByteArray hotSwitch = "Hot switches:\n  TX: OUT-2 Coax relay needs 25 ms; OUT-3 "
                                 "Amplifier switches 20 ms after it: 5 ms short\n";
    // First without --force.
    const CliRun refused = CliRun::run(write, start);
    // Refused with the hot switch code.
    QCOMPARE(refused.status, ExitCode::HotSwitch);
    // The warning is printed first.
    QVERIFY2(refused.out.startsWith(hotSwitch), refused.out.constData());
    // Same arguments plus --force.
    const CliRun forced = CliRun::run(write + QStringList{QStringLiteral("--force")}, start);
    // Now the write succeeds.
    QCOMPARE(forced.status, ExitCode::Success);
    // The same warning is still printed first.
    QVERIFY2(forced.out.startsWith(hotSwitch), forced.out.constData());
    // Only the forced write is kept.
    const QList<TransferHistory::Entry> kept = TransferHistory(start.history).entries();
    // One entry.
    QCOMPARE(kept.size(), 1);
    // Kept with the file's description.
    QVERIFY(kept[0].description == station);
    // The refused write sent nothing: the one frame is the forced write's.
    const QStringList trace = sim.trace();
    // Five messages, as for any one write.
    QCOMPARE(trace.size(), 5);
    // The frame holds the edited settings.
    QVERIFY(trace[0].startsWith(QStringLiteral("<- U") + settings.encode()));
}

// A sequencer's answer says nothing of the station: the read keeps the
// description of the newest entry for its port, the window's unwritten
// changes included, and not another port's newer one; so does the write of
// a file that says none.
void TestCliRealtime::readKeepsThePortsNewestDescription()
{
    // A simulator with the image.
    SimProcess sim({QStringLiteral("--image"), SimImage});
    // Holds the history and its folder.
    QTemporaryDir dir;
    // Written directly by the test before the command runs.
    TransferHistory history(dir.filePath(QStringLiteral("history")));
    // A fixed time; the seeded entries are one minute apart.
    const QDateTime noon(QDate(2026, 5, 1), QTime(12, 0));
    // The same outputs under a different station name for each entry.
    const auto described = [](const QString &name) {
        // A fresh description for each call.
        StationDescription station;
        // Only this name tells the entries apart.
        station.station = name;
        // The same relay output in every description.
        station.output(2) = {QStringLiteral("Coax relay"), 25, 15};
        // Returned for comparison with what is kept.
        return station;
    };
    // The image, used for every seeded entry.
    const SequencerSettings settings = *SequencerSettings::decode(SimImage);
    // Receives any failure from keep.
    QString error;
    // Oldest entry: a read of this port.
    QVERIFY2(history.keep(settings,
                          SettingsOrigin::of(SettingsOrigin::Transfer::Read, sim.link(), "42", noon,
                                             SettingsOrigin::thisProgram()),
                          std::nullopt, &error, described(QStringLiteral("read before"))),
             qPrintable(error));
    // One minute later, unwritten changes for the same port.
    QVERIFY2(history.keepUnwritten(settings, sim.link(), noon.addSecs(60),
                                   SettingsOrigin::thisProgram(), &error,
                                   described(QStringLiteral("typed in the window"))),
             qPrintable(error));
    // Newest of the three: another port, which must not lend its description.
    QVERIFY2(history.keep(settings,
                          SettingsOrigin::of(SettingsOrigin::Transfer::Read,
                                             QStringLiteral("/dev/ttyS9"), "42", noon.addSecs(120),
                                             SettingsOrigin::thisProgram()),
                          std::nullopt, &error, described(QStringLiteral("another station"))),
             qPrintable(error));
    // The command uses the seeded history.
    CliRun::Start start;
    // The folder the history was made with.
    start.history = history.folder();

    // A read of the simulator's port.
    const CliRun read =
        CliRun::run({QStringLiteral("read"), QStringLiteral("--port"), sim.link()}, start);
    // The read succeeds.
    QCOMPARE(read.status, ExitCode::Success);
    // Re-read after the command ran.
    const QList<TransferHistory::Entry> kept = history.entries();
    // Three seeded entries plus the read.
    QCOMPARE(kept.size(), 4);
    // The newest entry is the read of this port.
    QCOMPARE(kept[0].origin.port, sim.link());
    // A read entry, not an unwritten one.
    QVERIFY(!kept[0].unwritten);
    // Takes the newest description for this port, the unwritten one, not the other port's newer
    // one.
    QVERIFY(kept[0].description == described(QStringLiteral("typed in the window")));
    // What the read prints is the sequencer's: no description.
    QVERIFY(SettingsFile::parse(read.out).description.isEmpty());

    // Nor does a file made before there were descriptions drop it.
    QTemporaryDir files;
    // A file with no description.
    const QString undescribed = files.filePath(QStringLiteral("old.trseq"));
    // Filled with the read's output.
    QFile file(undescribed);
    // Opened for writing.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The read's output, which has no description.
    file.write(read.out);
    // Closed so the command reads it whole.
    file.close();
    // Writes the file with no description.
    const CliRun write = CliRun::run(
        {QStringLiteral("write"), QStringLiteral("--port"), sim.link(), undescribed}, start);
    // The write succeeds.
    QCOMPARE(write.status, ExitCode::Success);
    // Entries after the write.
    const QList<TransferHistory::Entry> afterWrite = history.entries();
    // One more entry.
    QCOMPARE(afterWrite.size(), 5);
    // Newest is the write.
    QCOMPARE(afterWrite[0].origin.transfer, SettingsOrigin::Transfer::Write);
    // The write also keeps the port's newest description.
    QVERIFY(afterWrite[0].description == described(QStringLiteral("typed in the window")));
}

// Builds main with a QCoreApplication and runs every test slot.
QTEST_GUILESS_MAIN(TestCliRealtime)
#include "tst_clirealtime.moc"
