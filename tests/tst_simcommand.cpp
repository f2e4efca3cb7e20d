// The trseq-sim and trseq-setup commands as a user runs them: options,
// errors, and the trace of a read and a write.
#include "SettingsFrames.h"
#include "SettingsImage.h"
#include "TransferFixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace {

// Paths of the built commands, fixed at build time by macros.
QString simCommand()
{
    return QStringLiteral(TRSEQ_SIM_COMMAND);
}
QString setupCommand()
{
    return QStringLiteral(TRSEQ_SETUP_COMMAND);
}

// Outcome of one run; status is -1 when the command did not exit by itself.
struct Run
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Both streams are read only after the command has finished or 10 s have passed.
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
    // The requested length is ignored; every wait is 150 ms.
    void wait(int) override { QThread::msleep(150); }
};

} // namespace

class TestSimCommand : public QObject
{
    Q_OBJECT

private slots:
    void badOptionsExitTwo_data();
    void badOptionsExitTwo();
    void helpAndVersion_data();
    void helpAndVersion();
    void traceShowsReadAndWrite();
    void hangsUpWhileAnsweringByItself();
};

void TestSimCommand::badOptionsExitTwo_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    // Each row must be refused with status 2: a four-digit image, an image holding G, which is no
    // hex digit, an option or fault name the command does not know, and a three-character firmware
    // text. The last row checks trseq-setup.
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
    // Only trseq-sim must print nothing else to standard error.
    if (program == simCommand())
        QCOMPARE(r.err.count('\n'), 1);
    // A refused option prints nothing to standard output.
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
    const Run version = run(program, {QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    // --version must print "<name> <version>", compared after trimming the line end.
    QCOMPARE(version.out.trimmed(),
             (name + QLatin1Char(' ') + QStringLiteral(TRSEQ_VERSION)).toLatin1());
    const Run help = run(program, {QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    // --help is only checked for listing --version.
    QVERIFY(help.out.contains("--version"));
}

void TestSimCommand::traceShowsReadAndWrite()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttySEQ"));
    QProcess sim;
    // The simulator runs as a separate process with a trace, the way a user starts it.
    sim.start(simCommand(),
              {QStringLiteral("--trace"), QStringLiteral("--link"), link, QStringLiteral("--image"),
               QStringLiteral("0B0102030405060708090A0801290613")});
    QVERIFY(sim.waitForReadyRead(10000));
    // The simulator's first line is the link path it was asked for.
    QCOMPARE(sim.readLine().trimmed(), link.toLocal8Bit());

    WindowsFixture windows;
    QVERIFY(windows.create());
    ShortWait wait;
    // ShortWait keeps the transfer's waits real but short, since the sequencer answers from
    // another process.
    Main_Form->setTransferWait(wait);
    // ComboBox11 is the port list; the link path is typed into it.
    WindowsFixture::combo(11)->setEditText(link);
    // BitBtn4 reads from the sequencer and BitBtn3 writes to it; each asks for confirmation first.
    Main_Form->BitBtn4->click();
    Confirm_Read->Read_YES_but->click();
    QVERIFY(Success_Popup->isVisible());
    Success_Popup->Button1->click();
    // One click on the form before the image is gathered; that image is what the write must send.
    WindowsFixture::clickItem(1, 1);
    const QString image = SettingsImage::gather(*Main_Form);
    Main_Form->BitBtn3->click();
    Confirm_Write->Save_YES_but->click();
    QVERIFY(Success_Popup->isVisible());
    windows.destroy();

    ::kill(pid_t(sim.processId()), SIGTERM);
    // On SIGTERM the simulator must exit with status 0 and remove its link.
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(link));

    QStringList trace;
    // Same parsing as in tst_clirealtime: the first field of each line, the time, is dropped.
    for (const QByteArray &line : sim.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() >= 3)
            trace << QString::fromLatin1(parts[1] + ' ' + parts.mid(2).join(' '));
    }
    // The trace shows carriage return and line feed as the text \r\n, so the expected frame is
    // escaped the same way.
    const QString frame = QString::fromLatin1(SettingsFrames::buildWriteFrame(image.toLatin1()))
                              .replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
    const QString echo = QStringLiteral("-> >31") + image + QStringLiteral("\\r\\n");
    // The read is an S answered with >31 and the image; the write is R, the frame, R, then an S
    // whose answer echoes the written image, and a final R.
    QCOMPARE(trace, (QStringList{"<- S\\r\\n", "-> >310B0102030405060708090A0801290613\\r\\n",
                                 "<- R\\r\\n", "<- " + frame, "<- R\\r\\n", "<- S\\r\\n", echo,
                                 "<- R\\r\\n"}));
}

// In real time the simulator answers from its notifiers' signals; hanging up
// there must not pull them from under their own feet.
void TestSimCommand::hangsUpWhileAnsweringByItself()
{
    // SimulatedSequencer runs in this process, so its notifiers fire in this test's event loop.
    SimulatedSequencer sim;
    QVERIFY(sim.start());
    sim.setFault(SimulatedSequencer::Fault::HangUp);
    // With auto pump on, the simulator answers from its notifiers' signals without the test
    // pumping it.
    sim.setAutoPump(true);
    QSerialPort port(sim.devicePath());
    QVERIFY(port.open(QIODevice::ReadWrite));
    port.write("S\r\n");
    QTRY_VERIFY(sim.isHungUp());
    // A short wait lets any late notifier signal run after the hang-up; the one line received, the
    // S, must be all there is.
    QTest::qWait(50);
    QCOMPARE(sim.lines().size(), 1);
}

QTEST_MAIN(TestSimCommand)
#include "tst_simcommand.moc"
