// trseq-cli against the trseq-sim command over a pseudo-terminal, with the
// sequencer's real waits: a handful of whole transfers, each 7 to 8 seconds.
#include "CliRun.h"
#include "ExitCode.h"
#include "SettingsFile.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace {

// Settings image given to the simulator or saved in the file to write; a sound read of it must
// decode to the same settings.
const QString SimImage = QStringLiteral("0B0102030405060708090A080129000C");

// trseq-sim on a link in a temporary folder, stopped when it goes.
class SimProcess
{
public:
    // The simulator's first line is discarded: as traceShowsReadAndWrite checks, it is the link
    // path, and waiting for it keeps clients from opening the link before the simulator has
    // announced it. A simulator silent for 10 s ends the whole test run through qFatal.
    explicit SimProcess(const QStringList &options)
    {
        m_process.start(QStringLiteral(TRSEQ_SIM_COMMAND),
                        QStringList{QStringLiteral("--trace"), QStringLiteral("--link"), link()} +
                            options);
        if (!m_process.waitForReadyRead(10000))
            qFatal("trseq-sim did not start");
        m_process.readLine();
    }
    // The destructor body runs before the members are destroyed, so the simulator is stopped
    // before its folder is removed.
    ~SimProcess() { stop(); }
    void stop()
    {
        // A second call, as from trace() followed by the destructor, returns here.
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGTERM);
        // Waits up to 10 s for the simulator to exit after SIGTERM, so all its output can still be
        // read.
        m_process.waitForFinished(10000);
    }
    // The link's path inside the temporary folder, which the tests hand to trseq-cli as the port.
    QString link() const { return m_dir.filePath(QStringLiteral("ttySEQ")); }
    // Stops the simulator; the lines it received and sent, without their times.
    QStringList trace()
    {
        // Stopping first means everything the simulator wrote is in the pipe before it is read.
        stop();
        QStringList lines;
        for (const QByteArray &line : m_process.readAllStandardOutput().split('\n')) {
            // The first field of each line is dropped and the rest kept; a line with fewer than
            // three fields, such as the empty piece after the final newline, is skipped. For
            // example a line whose fields are a time, "->" and ">31..." becomes "-> >31...".
            const QList<QByteArray> parts = line.trimmed().split(' ');
            if (parts.size() >= 3)
                lines << QString::fromLatin1(parts[1] + ' ' + parts.mid(2).join(' '));
        }
        return lines;
    }

private:
    // Declared before m_process, so it is built first and is there when the constructor asks
    // link() for its path.
    QTemporaryDir m_dir;
    QProcess m_process;
};

} // namespace

class TestCliRealtime : public QObject
{
    Q_OBJECT

private slots:
    void readsToStandardOutput();
    void writesAndChecksTheReadBack();
    void readWithoutAnswerWritesNoFile();
    void writeNotConfirmed();
    void readWhoseResultCannotBeKept_data();
    void readWhoseResultCannotBeKept();
};

void TestCliRealtime::readsToStandardOutput()
{
    SimProcess sim(
        {QStringLiteral("--image"), SimImage, QStringLiteral("--firmware"), QStringLiteral("42")});
    // With no -o the settings go to standard output and the report to standard error.
    const CliRun r = CliRun::run({QStringLiteral("read"), QStringLiteral("--port"), sim.link()});
    QCOMPARE(r.status, ExitCode::Success);
    const SettingsFile::Parsed parsed = SettingsFile::parse(r.out);
    QVERIFY2(parsed.settings, qPrintable(parsed.refusal.message()));
    // The parsed file must hold exactly the settings the simulator was started with.
    QCOMPARE(*parsed.settings, *SequencerSettings::decode(SimImage));
    // Standard error is this single line, naming the port and the firmware text given with
    // --firmware.
    QCOMPARE(r.err,
             "trseq-cli: read the settings from " + sim.link().toUtf8() + " (firmware 42)\n");
}

void TestCliRealtime::writesAndChecksTheReadBack()
{
    SimProcess sim({});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("station.trseq"));
    // The file to write holds the settings of SimImage; the simulator itself starts without
    // --image.
    QVERIFY(SettingsFile::save(file, *SequencerSettings::decode(SimImage), nullptr));
    // Here the link reaches run as its second argument rather than through --port.
    const CliRun r = CliRun::run({QStringLiteral("write"), file}, sim.link());
    QCOMPARE(r.status, ExitCode::Success);
    QVERIFY2(r.err.contains("wrote the settings to"), r.err.constData());
    const QStringList trace = sim.trace();
    // Five trace lines: the first is the received frame starting with U and the image, the fourth
    // is the simulator sending >31 with the same image, the read back the command checks.
    QCOMPARE(trace.size(), 5);
    QVERIFY(trace[0].startsWith(QStringLiteral("<- U") + SimImage));
    QCOMPARE(trace[3], QStringLiteral("-> >31") + SimImage + QStringLiteral("\\r\\n"));
}

void TestCliRealtime::readWithoutAnswerWritesNoFile()
{
    // A silent simulator never answers, so the read ends in NoSoundAnswer.
    SimProcess sim({QStringLiteral("--fault"), QStringLiteral("silent")});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("station.trseq"));
    const CliRun r = CliRun::run(
        {QStringLiteral("read"), QStringLiteral("--port"), sim.link(), QStringLiteral("-o"), file});
    QCOMPARE(r.status, ExitCode::NoSoundAnswer);
    QVERIFY2(r.err.startsWith("trseq-cli: no sound answer from the sequencer on "),
             r.err.constData());
    // A failed read must not create the -o file at all.
    QVERIFY(!QFileInfo::exists(file));
}

void TestCliRealtime::writeNotConfirmed()
{
    // The simulator takes no notice of writes, which the command must report rather than claim
    // success.
    SimProcess sim({QStringLiteral("--fault"), QStringLiteral("ignore-writes")});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("station.trseq"));
    QVERIFY(SettingsFile::save(file, *SequencerSettings::decode(SimImage), nullptr));
    const CliRun r =
        CliRun::run({QStringLiteral("write"), file, QStringLiteral("--port"), sim.link()});
    QCOMPARE(r.status, ExitCode::WriteNotConfirmed);
    QVERIFY2(r.err.contains("was not confirmed"), r.err.constData());
}

// A sound read whose settings cannot be written where they should go is a
// failure in one line, and whatever was there before stays as it was. The
// firmware text is shown escaped.
void TestCliRealtime::readWhoseResultCannotBeKept_data()
{
    QTest::addColumn<QString>("output"); // for -o, in the temporary folder
    // Where the command's standard output goes; DIR stands for this row's temporary folder and is
    // replaced in the test.
    QTest::addColumn<QString>("standardOutput");
    // Rows expecting File too large pass a limit of 100 to CliRun::Start; the others pass -1.
    QTest::addColumn<long>("fileSizeLimit");
    // Expected exit status: 1 for each failure row, 0 for the row that only checks the escaping.
    QTest::addColumn<int>("status");
    // The end of standard error, with DIR replaced like the paths.
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("-o on a full disk")
        << "station.trseq" << QString() << 100L << 1
        << QByteArray("cannot write DIR/station.trseq: File too large\n");
    // A named pipe at the -o path must be refused rather than written through.
    QTest::newRow("-o onto a named pipe")
        << "pipe" << QString() << -1L << 1
        << QByteArray("cannot write DIR/pipe: it is a named pipe, "
                      "not a regular file\n");
    // /dev/full accepts the open but fails every write with no space left.
    QTest::newRow("standard output full") << QString() << "/dev/full" << -1L << 1
                                          << QByteArray("cannot write to standard output: No space "
                                                        "left on device\n");
    QTest::newRow("standard output on a full disk")
        << QString() << "DIR/out.trseq" << 100L << 1
        << QByteArray("cannot write to standard output: File too large\n");
    // The firmware text holds an escape character, which the report must show as the text \x1b
    // rather than raw.
    QTest::newRow("firmware text escaped")
        << QString() << QString() << -1L << 0 << QByteArray("(firmware \\x1bc)\n");
}

void TestCliRealtime::readWhoseResultCannotBeKept()
{
    QFETCH(QString, output);
    QFETCH(QString, standardOutput);
    QFETCH(long, fileSizeLimit);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    // The literal is split so that c is not read as part of the hex escape; "\x1bc" in one piece
    // would be a single escape.
    SimProcess sim({QStringLiteral("--firmware"), QStringLiteral("\x1b"
                                                                 "c")});
    QTemporaryDir dir;
    // A file at the -o path is filled with this text first, so a failed write can be seen to leave
    // it as it was.
    const QByteArray old = "# kept\n";
    QStringList arguments{QStringLiteral("read"), QStringLiteral("--port"), sim.link()};
    if (!output.isEmpty()) {
        const QString path = dir.filePath(output);
        // The pipe row gets a fifo instead of a file; mkfifo must succeed for the row to test
        // anything.
        if (output == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        arguments << QStringLiteral("-o") << path;
    }
    CliRun::Start start;
    // replace works on the fetched copy, turning DIR/out.trseq into a path in this row's folder.
    start.standardOutput = standardOutput.replace(QStringLiteral("DIR"), dir.path());
    start.fileSizeLimit = fileSizeLimit;
    const CliRun r = CliRun::run(arguments, start);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.endsWith(message.replace("DIR", dir.path().toUtf8())), r.err.constData());
    // One newline in all: each failure is a single line, and in the escaping row the one line is
    // the read's own report.
    QCOMPARE(r.err.count('\n'), 1);
    // Only the row writing onto an existing file has old contents to keep; the pipe must still not
    // be a regular file afterwards, so the command did not replace it.
    if (output == QLatin1String("station.trseq")) {
        QFile file(dir.filePath(output));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    } else if (output == QLatin1String("pipe")) {
        QVERIFY(!QFileInfo(dir.filePath(output)).isFile());
    }
}

QTEST_GUILESS_MAIN(TestCliRealtime)
#include "tst_clirealtime.moc"
