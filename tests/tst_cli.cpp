// The trseq-cli command without a sequencer: usage, show, diff, refused
// files and ports that will not open, each with its exit status.
#include "CliRun.h"
#include "ExitCode.h"
#include "ProgressDisplay.h"
#include "SettingsFile.h"
#include "Version.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Tests run the trseq-cli command through CliRun, which returns the exit status, standard output
// and standard error. Settings files are built from an image text by fileOfImage and saved into a
// QTemporaryDir with saveFile, so each test works on its own files. The tests check misuse
// messages, show and diff output, written charts and sheets, refused files, ports that will not
// open, port listing and the progress bar text. Exit statuses are compared against ExitCode
// values.
const QString SampleImage = QStringLiteral("050001020304131211100F0400210413");

// qFatal stops the whole run instead of failing one test, since any later result would depend on a
// file that was never written. Returns the path so it can be used as a command argument.
QString saveFile(const QTemporaryDir &dir, const QString &name, const QByteArray &contents)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Dereferences the decoded settings, so the image given must decode.
QByteArray fileOfImage(const QString &image)
{
    return SettingsFile::write(*SequencerSettings::decode(image)).toUtf8();
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void helpAndVersion();
    void badUsage_data();
    void badUsage();
    void showsWordsAndTheSequences();
    void diffs();
    void drawsChartsAndSheets();
    void refusedFilesExitTwo_data();
    void refusedFilesExitTwo();
    void portThatWillNotOpen_data();
    void portThatWillNotOpen();
    void listsPorts();
    void progressBarFollowsTheClock();
};

void TestCli::helpAndVersion()
{
    const CliRun version = CliRun::run({QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    // TRSEQ_VERSION is pasted between the literals at compile time, so the expected line is a
    // single string.
    QCOMPARE(version.out, QByteArray("trseq-cli " TRSEQ_VERSION "\n"));
    const CliRun help = CliRun::run({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    // QVERIFY2 names the fragment missing from the help text.
    for (const char *part :
         {"ports", "read [--port P] [-o FILE]", "write FILE [--port P]", "show FILE|IMAGE",
          "diff A B", "TRSEQ_PORT", "Exit status", "  5  the write was not confirmed"})
        QVERIFY2(help.out.contains(part), part);
}

void TestCli::badUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("no command") << QStringList{} << QByteArray("no command given");
    QTest::newRow("unknown command") << QStringList{"fetch"} << QByteArray("unknown command");
    QTest::newRow("unknown option")
        << QStringList{"read", "--colour"} << QByteArray("Unknown option 'colour'");
    QTest::newRow("missing argument") << QStringList{"write"} << QByteArray("write takes 1");
    QTest::newRow("extra argument") << QStringList{"show", "a", "b"} << QByteArray("show takes 1");
    QTest::newRow("port on show") << QStringList{"show", SampleImage, "--port", "1"}
                                  << QByteArray("show takes no --port");
    QTest::newRow("no port") << QStringList{"read"} << QByteArray("no port given");
    // Only the out-of-range rows check the full message with the range; the 256 and word rows
    // check just its opening.
    QTest::newRow("port 0") << QStringList{"read", "--port", "0"}
                            << QByteArray("\"0\" is not a port number from 1 to 255");
    QTest::newRow("port 256") << QStringList{"read", "--port", "256"}
                              << QByteArray("\"256\" is not a port number");
    QTest::newRow("port word") << QStringList{"read", "--port", "first"}
                               << QByteArray("\"first\" is not a port number");
    QTest::newRow("chart without -o") << QStringList{"chart", SampleImage}
                                      << QByteArray("chart needs -o FILE.svg or -o FILE.png");
    // The message names only the file name, without its directory.
    QTest::newRow("chart as gif") << QStringList{"chart", SampleImage, "-o", "a/chart.gif"}
                                  << QByteArray(
                                         "chart writes .svg or .png files, not \"chart.gif\"");
    QTest::newRow("sheet without -o")
        << QStringList{"sheet", SampleImage} << QByteArray("sheet needs -o FILE.pdf");
    QTest::newRow("port on sheet")
        << QStringList{"sheet", SampleImage, "-o", "s.pdf", "--port", "1"}
        << QByteArray("sheet takes no --port");
}

// Every misuse exits with BadUsageOrFile, writes one prefixed message pointing to --help and
// writes nothing to standard output.
void TestCli::badUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const CliRun r = CliRun::run(arguments);
    QCOMPARE(r.status, ExitCode::BadUsageOrFile);
    QVERIFY2(r.err.startsWith("trseq-cli: ") && r.err.contains(message), r.err.constData());
    QVERIFY2(r.err.endsWith(" (see --help)\n"), r.err.constData());
    QVERIFY(r.out.isEmpty());
}

void TestCli::showsWordsAndTheSequences()
{
    QTemporaryDir dir;
    const QString file = saveFile(dir, QStringLiteral("a.trseq"), fileOfImage(SampleImage));
    // The image is given in lower case. Its output must equal that of the saved file, so both
    // inputs are read to the same settings.
    const CliRun fromImage = CliRun::run({QStringLiteral("show"), SampleImage.toLower()});
    QCOMPARE(fromImage.status, 0);
    const CliRun fromFile = CliRun::run({QStringLiteral("show"), file});
    QCOMPARE(fromFile.out, fromImage.out);

    // Splitting on '\n' leaves an empty element after each ending newline, which is the ""
    // expected after the TX rows.
    const QList<QByteArray> lines = fromImage.out.split('\n');
    QCOMPARE(lines[0], QByteArray("Settings"));
    QCOMPARE(lines[1], QByteArray("  out-1 = N.C."));
    QVERIFY(lines.contains("  timeout = 10 mins"));
    QVERIFY(lines.contains("  image = " + SampleImage.toLatin1()));
    // OUT-4 to OUT-6 are OFF: three outputs each way.
    const int tx = int(lines.indexOf("TX sequence (PTT keyed): 50 ms in all"));
    QVERIFY2(tx > 0, fromImage.out.constData());
    // Each row shows an output, its offset from the previous one, its time from the start and a
    // bar 40 characters wide.
    QCOMPARE(lines.mid(tx + 1, 4),
             (QList<QByteArray>{
                 "  OUT-1              0 ms |########################################",
                 "  OUT-2   +20 ms    20 ms |________________########################",
                 "  OUT-3   +30 ms    50 ms |_______________________________________#", ""}));
    // The RX section must come after the TX section. Only the first RX row is checked in full; the
    // others are checked up to their bars.
    const int rx = int(lines.indexOf("RX sequence (PTT released): 1300 ms in all"));
    QVERIFY2(rx > tx, fromImage.out.constData());
    QCOMPARE(lines[rx + 1], QByteArray("  OUT-3              0 ms |"
                                       "########################################"));
    QVERIFY(lines[rx + 2].startsWith("  OUT-2  +700 ms   700 ms |"));
    QVERIFY(lines[rx + 3].startsWith("  OUT-1  +600 ms  1300 ms |"));
}

void TestCli::diffs()
{
    QTemporaryDir dir;
    const QString file = saveFile(dir, QStringLiteral("a.trseq"), fileOfImage(SampleImage));
    const CliRun same = CliRun::run({QStringLiteral("diff"), file, SampleImage});
    QCOMPARE(same.status, 0);
    // Equal settings give status 0 and print nothing, even though one side is a file and the other
    // an image.
    QVERIFY(same.out.isEmpty());

    const QString other = QStringLiteral("050001020304131211100F0400230413");
    const CliRun differ = CliRun::run({QStringLiteral("diff"), file, other});
    QCOMPARE(differ.status, ExitCode::Other);
    // The headers name both arguments as given. Each differing line follows as a -/+ pair, and the
    // image line is always among them.
    QCOMPARE(differ.out, "--- " + file.toUtf8() + "\n+++ " + other.toLatin1() +
                             "\n-feedback out-2 = off\n+feedback out-2 = on\n"
                             "-image = " +
                             SampleImage.toLatin1() + "\n+image = " + other.toLatin1() + "\n");

    const CliRun bad = CliRun::run({QStringLiteral("diff"), file, dir.filePath("none.trseq")});
    QCOMPARE(bad.status, ExitCode::BadUsageOrFile);
    QVERIFY2(bad.err.contains("none.trseq: cannot open"), bad.err.constData());
}

void TestCli::drawsChartsAndSheets()
{
    QTemporaryDir dir;
    const QString file = saveFile(dir, QStringLiteral("a.trseq"), fileOfImage(SampleImage));
    const QString svg = dir.filePath(QStringLiteral("chart.svg"));
    // The upper-case .PNG extension and the long --output form are both accepted.
    const QString png = dir.filePath(QStringLiteral("chart.PNG"));
    const QString pdf = dir.filePath(QStringLiteral("station.pdf"));
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("chart"), file, QStringLiteral("-o"), svg},
          QStringList{QStringLiteral("chart"), SampleImage, QStringLiteral("--output"), png},
          QStringList{QStringLiteral("sheet"), file, QStringLiteral("-o"), pdf}}) {
        const CliRun r = CliRun::run(arguments);
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.isEmpty() && r.err.isEmpty(), r.err.constData());
    }
    QFile chart(svg);
    QVERIFY(chart.open(QIODevice::ReadOnly));
    const QByteArray picture = chart.readAll();
    QVERIFY(picture.startsWith("<?xml"));
    QVERIFY(picture.contains(">TX sequence (PTT keyed): 50 ms in all</text>"));
    QVERIFY(picture.contains(">RX sequence (PTT released): 1300 ms in all</text>"));
    QFile image(png);
    QVERIFY(image.open(QIODevice::ReadOnly));
    // The first 8 bytes are the PNG signature.
    QVERIFY(image.read(8) == "\x89PNG\r\n\x1a\n");
    QFile sheet(pdf);
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    QVERIFY(sheet.readAll().startsWith("%PDF-"));

    // A file that cannot be written is reported with status 1; a refused
    // settings file with status 2, and nothing is written.
    const QString nowhere = dir.filePath(QStringLiteral("missing/station.pdf"));
    // The "missing" directory is never created, so the sheet cannot be written.
    const CliRun unwritable =
        CliRun::run({QStringLiteral("sheet"), file, QStringLiteral("-o"), nowhere});
    QCOMPARE(unwritable.status, ExitCode::Other);
    QVERIFY2(unwritable.err.startsWith("trseq-cli: cannot write " + nowhere.toUtf8()),
             unwritable.err.constData());
    const QString refusedOut = dir.filePath(QStringLiteral("refused.svg"));
    const CliRun refused =
        CliRun::run({QStringLiteral("chart"), dir.filePath(QStringLiteral("none.trseq")),
                     QStringLiteral("-o"), refusedOut});
    QCOMPARE(refused.status, ExitCode::BadUsageOrFile);
    QVERIFY2(refused.err.contains("none.trseq: cannot open"), refused.err.constData());
    // A refused settings file stops the command before the output file is created.
    QVERIFY(!QFile::exists(refusedOut));
}

void TestCli::refusedFilesExitTwo_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QByteArray>("message");
    // The words line is changed while the image stays the same, so the file contradicts itself.
    QByteArray disagrees = fileOfImage(SampleImage);
    disagrees.replace("out-2 = N.O.", "out-2 = N.C.");
    QTest::newRow("write, words and image disagree")
        << QStringList{"write", "--port", "/dev/trseq-no-such-port"} << disagrees
        << QByteArray(": line 51: the image says out-2 = N.O., but line 7 says N.C.");
    // The length is given because the bytes hold a NUL; without it the QByteArray would end at
    // that NUL.
    QTest::newRow("show, binary") << QStringList{"show"}
                                  << QByteArray("\x7F"
                                                "ELF\0\1\1",
                                                7)
                                  << QByteArray(": line 1: binary content");
    // A null contents value means no file is saved, and the image text itself is the argument.
    QTest::newRow("show, image out of range")
        << QStringList{"show", "050001020304131211100F0400210414"} << QByteArray()
        << QByteArray("050001020304131211100F0400210414: byte 16 of the image text is not");
    QTest::newRow("show, neither file nor image")
        << QStringList{"show", "nothing-here"} << QByteArray()
        << QByteArray("nothing-here: cannot open");
}

// A refused file never reaches the port: the write's port does not exist,
// and the message is about the file.
void TestCli::refusedFilesExitTwo()
{
    QFETCH(QStringList, command);
    QFETCH(QByteArray, contents);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    QStringList arguments = command;
    // The test checks isNull, not isEmpty, so only rows with contents get a saved file. Its path
    // goes right after the command word.
    if (!contents.isNull())
        arguments.insert(1, saveFile(dir, QStringLiteral("bad.trseq"), contents));
    const CliRun r = CliRun::run(arguments);
    QCOMPARE(r.status, ExitCode::BadUsageOrFile);
    QVERIFY2(r.err.contains(message), r.err.constData());
    // A refusal is a single line on standard error.
    QCOMPARE(r.err.count('\n'), 1);
}

void TestCli::portThatWillNotOpen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("portVariable");
    QTest::addColumn<QByteArray>("message");
    // Each expected message ends at ": ", and the test checks only the start, since the system's
    // error text follows.
    QTest::newRow("read") << QStringList{"read", "--port", "/dev/trseq-no-such-port"} << QString()
                          << QByteArray("trseq-cli: Error opening /dev/trseq-no-such-port: ");
    // No --port is given; the port comes only from the port variable passed to CliRun::run.
    QTest::newRow("read, port from the environment")
        << QStringList{"read"} << "/dev/trseq-no-such-port"
        << QByteArray("trseq-cli: Error opening /dev/trseq-no-such-port: ");
    QTest::newRow("write") << QStringList{"write", "FILE", "--port", "/dev/trseq-no-such-port"}
                           << QString()
                           << QByteArray("trseq-cli: Error opening /dev/trseq-no-such-port: ");
}

void TestCli::portThatWillNotOpen()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, portVariable);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    // FILE is swapped for a sound saved file, so the write gets past the file check and fails at
    // the port. Rows without FILE are unchanged.
    arguments.replaceInStrings(QStringLiteral("FILE"),
                               saveFile(dir, QStringLiteral("a.trseq"), fileOfImage(SampleImage)));
    const CliRun r = CliRun::run(arguments, portVariable);
    QCOMPARE(r.status, ExitCode::PortWillNotOpen);
    QVERIFY2(r.err.startsWith(message), r.err.constData());
    QVERIFY(r.out.isEmpty());
}

void TestCli::listsPorts()
{
    const CliRun r = CliRun::run({QStringLiteral("ports")});
    QCOMPARE(r.status, 0);
    // The test holds on machines with or without serial ports: either some listing or that exact
    // message.
    QVERIFY(!r.out.isEmpty() || r.err == "trseq-cli: no serial ports found\n");
}

// Only drawn on a terminal; the realtime tests see plain standard error.
void TestCli::progressBarFollowsTheClock()
{
    // 3500 of 7000 fills half of the 30-character bar: 15 '#' then 15 '.'. At 9000 of 8000 the bar
    // is full and the elapsed time is capped at 8.0 s.
    QCOMPARE(ProgressDisplay::barText(QStringLiteral("Reading"), 3500, 7000),
             QStringLiteral("Reading [###############...............] 3.5 s / 7.0 s"));
    QCOMPARE(ProgressDisplay::barText(QStringLiteral("Writing"), 9000, 8000),
             QStringLiteral("Writing [##############################] 8.0 s / 8.0 s"));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
