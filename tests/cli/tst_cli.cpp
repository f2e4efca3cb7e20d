// SPDX-License-Identifier: GPL-3.0-or-later
// The trseq-cli command without a sequencer: usage, show, diff, refused
// files and ports that will not open, each with its exit status.
#include "Version.h"
#include "cli/CliApp.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/ProgressDisplay.h"
#include "protocol/PrintableText.h"
#include "protocol/TextWidth.h"
#include "storage/SettingsFile.h"
#include "storage/TransferHistory.h"
#include "tests/support/CliRun.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/TestSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>

namespace {

// The image text most tests pass to show, diff, chart and sheet, either as an argument or saved as
// a settings file. showsWordsAndTheSequences pins what it must display: out-1 N.C., a 10-minute
// timeout, a 50 ms TX sequence and a 1300 ms RX sequence. Changing the text means changing those
// expectations too.
const QString SampleImage = QStringLiteral("050001020304131211100F0400210413");

// Writes contents under name in dir and returns the full path, which callers hand straight to the
// command. A failed open or a short write ends the whole run with qFatal rather than failing one
// test. WriteOnly truncates a file that already has this name.
QString saveFile(const QTemporaryDir &dir, const QString &name, const QByteArray &contents)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // write returns the number of bytes written, so anything but the full size counts as a
    // failure, not only -1.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The settings file SettingsFile writes for an image, as UTF-8 bytes. The optional from decode is
// dereferenced without a check, so the image given must be one that decode accepts.
QByteArray fileOfImage(const QString &image)
{
    return SettingsFile::write(*SequencerSettings::decode(image)).toUtf8();
}

// Control bytes other than the line ends: what must never reach a terminal.
bool hasRawControl(const QByteArray &text)
{
    // Checks byte by byte, converting each to uchar so bytes above 0x7F are not read as negative
    // chars. Each byte of a multi-byte UTF-8 sequence is therefore tested on its own. Only '\n' is
    // exempt; every other byte counts exactly when PrintableText::isControl says so.
    for (const char c : text) {
        if (c != '\n' && PrintableText::isControl(uchar(c)))
            return true;
    }
    return false;
}

} // namespace

// Each slot checks one behaviour of trseq-cli, nearly all of them through CliRun, which runs the
// command and hands back its exit status, standard output and standard error. A slot ending in
// _data fills the QTest rows for the slot of the same name, which fetches them with QFETCH.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void helpAndVersion();
    void helpIsMadeFromTheDeclarations();
    void manualListsTheDeclaredCommands();
    void badUsage_data();
    void badUsage();
    void showsWordsAndTheSequences();
    void diffs();
    void drawsChartsAndSheets();
    void drawingsNeverDestroyAFile_data();
    void drawingsNeverDestroyAFile();
    void drawingsDropPlatformNotes_data();
    void drawingsDropPlatformNotes();
    void sheetSaysWhereItsSettingsCameFrom();
    void sheetPaper_data();
    void sheetPaper();
    void refusedFilesExitTwo_data();
    void refusedFilesExitTwo();
    void portThatWillNotOpen_data();
    void portThatWillNotOpen();
    void listsPorts();
    void reportsVersionsSystemAndPorts();
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void outsideTextIsEscaped_data();
    void outsideTextIsEscaped();
    void namesKeepTheirBytes();
    void outputThatCannotBeWritten_data();
    void outputThatCannotBeWritten();
    void progressBarFollowsTheClock();
    void historyListsShowsAndComparesBeforeAWrite();
    void historyKnowsEveryNameOfAPortAndOpensNoDevice();
    void historyTurnedOff();
    void checksTheStationsSwitchingTimes_data();
    void checksTheStationsSwitchingTimes();
    void showsAndDiffsTheStation();
    void chartsTheStation();
    void writeRefusesAHotSwitchBeforeSending();
    void sheetOfADescribedStation();
};

void TestCli::helpAndVersion()
{
    const CliRun version = CliRun::run({QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    // The version string is joined to the literal at compile time, so the output must match the
    // built-in version exactly, newline included.
    QCOMPARE(version.out, QByteArray("trseq-cli " TRSEQ_VERSION "\n"));
    const CliRun help = CliRun::run({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    // Each fragment is checked as a substring, so the text around it may change freely. The last
    // fragment fixes both the wording for exit status 5 and its two-space indent.
    for (const char *part :
         {"ports", "read [--port P] [-o FILE]", "write FILE [--port P]", "show FILE|IMAGE",
          "diff A B", "TRSEQ_PORT", "Exit status", "  5  the write was not confirmed"})
        QVERIFY2(help.out.contains(part), part);
}

// --help is made from the commands' declarations and the exit-status list:
// every command and every option it explains has its entry, in the order
// declared, and the text fits a terminal.
void TestCli::helpIsMadeFromTheDeclarations()
{
    const QString help = CliApp::helpText();
    // Byte for byte: the program prints exactly the text CliApp::helpText builds, so the remaining
    // checks on help hold for the real output as well.
    QCOMPARE(CliRun::run({QStringLiteral("--help")}).out, help.toUtf8());
    // Width is counted in QString units (UTF-16 code units), not terminal columns.
    for (const QString &line : help.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= TerminalLineWidth, qPrintable(line));

    Console console;
    // at moves forward with each entry found, and each must lie beyond the previous one; this is
    // what checks that commands appear in their declared order.
    qsizetype at = help.indexOf(QLatin1String("\nCommands:\n"));
    QStringList explained;
    for (const auto &command : Commands::all(console)) {
        const Command::Declaration &declared = command->declaration();
        // An entry starts a line, indented two spaces, with the usage followed by a space. indexOf
        // searches from the start of the text and finds the first such line.
        const qsizetype entry =
            help.indexOf(QLatin1String("\n  ") + QLatin1String(declared.usage) + QLatin1Char(' '));
        QVERIFY2(entry > at, declared.usage);
        at = entry;
        // The summary's words, wrapped but all there and in order.
        // Up to the next entry or the end of the table.
        static const QRegularExpression nextEntry(QStringLiteral("\n(  \\S|\n)"));
        // The search starts at entry + 1 so the entry's own leading newline is skipped. When
        // nothing follows, indexOf returns -1, the length goes negative, and QString::mid then
        // takes the rest of the text.
        const QString entryText = help.mid(entry, help.indexOf(nextEntry, entry + 1) - entry);
        // simplified collapses every whitespace run into one space. Wrapping and indentation are
        // ignored, but every word of the usage and summary must still appear, in order, with
        // nothing added.
        QCOMPARE(entryText.simplified(), (QLatin1String(declared.usage) + QLatin1Char(' ') +
                                          QLatin1String(declared.summary))
                                             .simplified());
        // Options with no help text are left out. The rest are collected as "label  help" in
        // command order, to be found under Options below.
        for (const CommandOption *option : declared.explains) {
            if (!option->help.isEmpty())
                explained << option->helpLabel() + QStringLiteral("  ") + option->help;
        }
    }
    at = help.indexOf(QLatin1String("\nOptions:\n"));
    // Expected order under Options: the two common options first, then the options each command
    // explains, in command order, then help and version.
    for (const QString &entry :
         QStringList{CommonOptions::Port.helpLabel(), CommonOptions::Output.helpLabel()} +
             explained + QStringList{"-h, --help", "-v, --version"}) {
        // section("  ", 0, 0) keeps only the text before the first double space, that is the
        // label, so the search is for a line that starts with the label.
        const qsizetype found = help.indexOf(QLatin1String("\n  ") + entry.section("  ", 0, 0));
        QVERIFY2(found > at, qPrintable(entry));
        at = found;
    }
    at = help.indexOf(QLatin1String("\nExit status:\n"));
    // Each status is searched from the previous match onward. The exit-status list must therefore
    // follow the order of ExitCode::Meanings, each entry written as "  N  text".
    for (const ExitCode::Meaning &meaning : ExitCode::Meanings) {
        const qsizetype found = help.indexOf(QStringLiteral("\n  %1  ").arg(meaning.status), at);
        QVERIFY2(found > at, meaning.text);
        at = found;
    }
}

// The manual's synopsis and its list of commands name every command in the
// order declared, each synopsis line with every option its command takes.
void TestCli::manualListsTheDeclaredCommands()
{
    // TRSEQ_CLI_MANUAL is the path of the troff manual page, defined at build time.
    QFile file(QStringLiteral(TRSEQ_CLI_MANUAL));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString manual = QString::fromUtf8(file.readAll());
    // section(..., 1) takes everything after the SYNOPSIS heading, and the second section cuts it
    // off at the next ".SH" heading. The COMMANDS and OPTIONS sections below are cut out the same
    // way.
    const QString synopsis =
        manual.section(QLatin1String("\n.SH SYNOPSIS\n"), 1).section(QLatin1String("\n.SH "), 0, 0);
    const QString commandList =
        manual.section(QLatin1String("\n.SH COMMANDS\n"), 1).section(QLatin1String("\n.SH "), 0, 0);
    // ".B trseq-cli NAME\nARGUMENTS\n.br", one a command.
    QStringList synopsisNames;
    QHash<QString, QString> synopsisLines;
    // Each synopsis entry ends in ".br". Removing ".B trseq-cli " from its first line leaves the
    // command name; ".B trseq-cli read" becomes "read".
    for (const QString &entry : synopsis.split(QLatin1String("\n.br\n"))) {
        const QString name =
            entry.section(QLatin1Char('\n'), 0, 0).mid(qsizetype(std::strlen(".B trseq-cli ")));
        synopsisNames << name;
        synopsisLines.insert(name, entry);
    }
    // ".TP\n.BR NAME ..." or ".BR \"history show\" ...".
    static const QRegularExpression heading(QStringLiteral("^\\.TP\\n\\.BR? (\"[a-z ]+\"|[a-z]+)"),
                                            QRegularExpression::MultilineOption);
    QStringList listedNames;
    for (const QRegularExpressionMatch &match : heading.globalMatch(commandList))
        listedNames << match.captured(1).remove(QLatin1Char('"'));

    Console console;
    QStringList declaredNames;
    for (const auto &command : Commands::all(console)) {
        const Command::Declaration &declared = command->declaration();
        declaredNames << QLatin1String(declared.name);
        for (const CommandOption *option : declared.options) {
            // troff writes a literal minus as "\-", so an option such as --port appears in the
            // page as \-\-port. The search uses the name escaped the same way.
            const QString troff = option->shownName().replace(QLatin1Char('-'), "\\-");
            QVERIFY2(synopsisLines.value(declaredNames.last()).contains(troff),
                     qPrintable(declaredNames.last() + QLatin1Char(' ') + option->shownName()));
        }
    }
    // Only the leading synopsis entries must be the declared commands in order; entries after them
    // may be anything. The COMMANDS section must list exactly the declared names, in the same
    // order.
    QCOMPARE(synopsisNames.mid(0, declaredNames.size()), declaredNames);
    QCOMPARE(listedNames, declaredNames);

    // Every option a command takes has its entry under OPTIONS.
    const QString optionList =
        manual.section(QLatin1String("\n.SH OPTIONS\n"), 1).section(QLatin1String("\n.SH "), 0, 0);
    QStringList entries;
    // OPTIONS entries are split at each ".TP" tag, dropping empty pieces. The first line of each
    // piece is the tagged heading that names the option.
    for (const QString &entry : optionList.split(QLatin1String(".TP\n"), Qt::SkipEmptyParts))
        entries << entry.section(QLatin1Char('\n'), 0, 0);
    for (const auto &command : Commands::all(console)) {
        for (const CommandOption *option : command->declaration().options) {
            const QString troff = option->shownName().replace(QLatin1Char('-'), "\\-");
            // An option counts as listed when some heading starts with ".B" and contains its
            // escaped name followed by a space. A space is first added to the heading, so a name
            // at the end of the line still matches, while a longer name that merely begins with it
            // does not.
            const bool listed =
                std::any_of(entries.cbegin(), entries.cend(), [&](const QString &e) {
                    return e.startsWith(QLatin1String(".B")) &&
                           (e + QLatin1Char(' ')).contains(troff + QLatin1Char(' '));
                });
            QVERIFY2(listed, qPrintable(option->shownName()));
        }
    }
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
    // Port numbers run from 1 to 255; 0 and 256 fall just outside that range.
    QTest::newRow("port 0") << QStringList{"read", "--port", "0"}
                            << QByteArray("\"0\" is not a port number from 1 to 255");
    QTest::newRow("port 256") << QStringList{"read", "--port", "256"}
                              << QByteArray("\"256\" is not a port number");
    // As the window's port selector takes typed text.
    QTest::newRow("port with a leading zero")
        << QStringList{"read", "--port", "07"} << QByteArray("\"07\" is not a port number");
    QTest::newRow("port word") << QStringList{"read", "--port", "first"}
                               << QByteArray("\"first\" is not a port number");
    // A network port must give HOST:PORT after its scheme; the rows that follow check that the
    // host part is a proper name.
    QTest::newRow("network port without its port")
        << QStringList{"read", "--port", "rfc2217://shack"}
        << QByteArray("\"rfc2217://shack\" is not a network port: the network port needs "
                      "HOST:PORT");
    QTest::newRow("network port with a space")
        << QStringList{"write", "a", "--port", "tcp://a b:1"}
        << QByteArray("\"tcp://a b:1\" is not a network port: not a host name");
    QTest::newRow("empty output name") << QStringList{"read", "--port", "1", "-o", ""}
                                       << QByteArray("-o takes a file name, not an empty text");
    QTest::newRow("empty file name")
        << QStringList{"show", ""} << QByteArray("show takes a file name, not an empty text");
    QTest::newRow("empty second file name")
        << QStringList{"diff", SampleImage, ""} << QByteArray("diff takes a file name");
    // The command word holds an ESC and a BEL. The message must show them as \x escapes, which
    // appear here as doubled backslashes in the C++ literal.
    QTest::newRow("escaped command")
        << QStringList{"\x1b]0;title\x07"} << QByteArray("unknown command \"\\x1b]0;title\\x07\"");
    QTest::newRow("--dry-run on read")
        << QStringList{"read", "--port", "1", "--dry-run"} << QByteArray("read takes no --dry-run");
    QTest::newRow("--folder on write")
        << QStringList{"write", "a", "--folder"} << QByteArray("write takes no --folder");
    QTest::newRow("--no-history on history")
        << QStringList{"history", "--no-history"} << QByteArray("history takes no --no-history");
    QTest::newRow("history show without a number")
        << QStringList{"history", "show"} << QByteArray("history show takes 1 argument");
    QTest::newRow("chart without -o") << QStringList{"chart", SampleImage}
                                      << QByteArray("chart needs -o FILE.svg or -o FILE.png");
    // The message quotes only the file name, "chart.gif", not the folder in front of it.
    QTest::newRow("chart as gif") << QStringList{"chart", SampleImage, "-o", "a/chart.gif"}
                                  << QByteArray(
                                         "chart writes .svg or .png files, not \"chart.gif\"");
    QTest::newRow("sheet without -o")
        << QStringList{"sheet", SampleImage} << QByteArray("sheet needs -o FILE.pdf");
    QTest::newRow("find on read") << QStringList{"read", "--find", "--port", "1"}
                                  << QByteArray("read takes no --find");
    QTest::newRow("report with an argument")
        << QStringList{"report", "now"} << QByteArray("report takes 0 arguments");
    QTest::newRow("port on sheet")
        << QStringList{"sheet", SampleImage, "-o", "s.pdf", "--port", "1"}
        << QByteArray("sheet takes no --port");
    QTest::newRow("paper of another size")
        << QStringList{"sheet", SampleImage, "-o", "s.pdf", "--paper", "legal"}
        << QByteArray("--paper takes a4 or letter, not \"legal\"");
    QTest::newRow("paper escaped")
        << QStringList{"sheet", SampleImage, "-o", "s.pdf", "--paper", "a4\x1b[2J"}
        << QByteArray("--paper takes a4 or letter, not \"a4\\x1b[2J\"");
    QTest::newRow("paper on chart")
        << QStringList{"chart", SampleImage, "-o", "c.svg", "--paper", "a4"}
        << QByteArray("chart takes no --paper");
}

// Every row must exit with BadUsageOrFile, print one message that starts with the program's prefix
// and ends by pointing at --help, and print nothing on standard output. The message is matched
// with contains, so it may carry more detail than the row gives.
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
    // The image is passed in lower case: image text is read without regard to case. The file and
    // the image must then give identical output, so show prints nothing about where its settings
    // came from.
    const CliRun fromImage = CliRun::run({QStringLiteral("show"), SampleImage.toLower()});
    QCOMPARE(fromImage.status, 0);
    const CliRun fromFile = CliRun::run({QStringLiteral("show"), file});
    QCOMPARE(fromFile.out, fromImage.out);

    const QList<QByteArray> lines = fromImage.out.split('\n');
    QCOMPARE(lines[0], QByteArray("Settings"));
    QCOMPARE(lines[1], QByteArray("  out-1 = N.C."));
    QVERIFY(lines.contains("  timeout = 10 mins"));
    QVERIFY(lines.contains("  image = " + SampleImage.toLatin1()));
    // OUT-4 to OUT-6 are OFF: three outputs each way.
    const int tx = int(lines.indexOf("TX sequence (PTT keyed): 50 ms in all"));
    QVERIFY2(tx > 0, fromImage.out.constData());
    QCOMPARE(lines.mid(tx + 1, 4),
             (QList<QByteArray>{
                 "  OUT-1              0 ms |########################################",
                 "  OUT-2   +20 ms    20 ms |________________########################",
                 "  OUT-3   +30 ms    50 ms |_______________________________________#", ""}));
    // In the RX rows the second column is the step after the previous output and the third is the
    // running total: 700 + 600 = 1300 ms, the total named in the heading. OUT-3 releases first, at
    // 0 ms, so its bar is all underscores.
    const int rx = int(lines.indexOf("RX sequence (PTT released): 1300 ms in all"));
    QVERIFY2(rx > tx, fromImage.out.constData());
    QCOMPARE(lines[rx + 1], QByteArray("  OUT-3              0 ms |"
                                       "________________________________________"));
    QVERIFY(lines[rx + 2].startsWith("  OUT-2  +700 ms   700 ms |"));
    QVERIFY(lines[rx + 3].startsWith("  OUT-1  +600 ms  1300 ms |"));
}

void TestCli::diffs()
{
    QTemporaryDir dir;
    const QString file = saveFile(dir, QStringLiteral("a.trseq"), fileOfImage(SampleImage));
    // The same settings given as a file and as an image: status 0 and no output.
    const CliRun same = CliRun::run({QStringLiteral("diff"), file, SampleImage});
    QCOMPARE(same.status, 0);
    QVERIFY(same.out.isEmpty());

    // Differs from SampleImage in one hex pair. The expected diff below lists feedback out-2 and
    // the image line as the only changes.
    const QString other = QStringLiteral("050001020304131211100F0400230413");
    const CliRun differ = CliRun::run({QStringLiteral("diff"), file, other});
    QCOMPARE(differ.status, ExitCode::Other);
    // Header lines name each side exactly as given on the command line, the path for the file and
    // the text for the image. Each changed key then gets a "-" old line and a "+" new line.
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
    // The upper-case ".PNG" must still be taken as a PNG, and the long form --output must work
    // like -o.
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
    // The fixed eight-byte signature every PNG file starts with.
    QVERIFY(image.read(8) == "\x89PNG\r\n\x1a\n");
    QFile sheet(pdf);
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    QVERIFY(sheet.readAll().startsWith("%PDF-"));

    // A file that cannot be written is reported with status 1; a refused
    // settings file with status 2, and nothing is written.
    const QString nowhere = dir.filePath(QStringLiteral("missing/station.pdf"));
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
    // A refused input stops the command before any output file is created.
    QVERIFY(!QFile::exists(refusedOut));
}

// A drawing writes only a file of its own kind, and never onto the settings
// it draws, whatever the spelling of the name: refused as bad usage, the
// file left as it was. Names are in the temporary folder; "DIR" is its path.
void TestCli::drawingsNeverDestroyAFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("sheet onto its settings file")
        << "sheet"
        << "station.trseq"
        << "station.trseq" << QByteArray("sheet writes .pdf files, not \"station.trseq\"");
    QTest::newRow("sheet onto another settings file")
        << "sheet"
        << "station.trseq"
        << "other.trseq" << QByteArray("sheet writes .pdf files, not \"other.trseq\"");
    QTest::newRow("sheet as a picture")
        << "sheet"
        << "station.trseq"
        << "sheet.svg" << QByteArray("sheet writes .pdf files, not \"sheet.svg\"");
    // The source's suffix fits the command, but the output is the source itself. The message names
    // the file by its full path, with "DIR" replaced in the test.
    QTest::newRow("sheet onto settings named .pdf")
        << "sheet"
        << "kept.pdf"
        << "kept.pdf" << QByteArray("sheet would write over its own input, \"DIR/kept.pdf\"");
    // "sub/../kept.svg" leads to the source by another spelling. The message shows the cleaned
    // path, so the paths are compared after being resolved.
    QTest::newRow("chart onto settings named .svg, by another path")
        << "chart"
        << "kept.svg"
        << "sub/../kept.svg"
        << QByteArray("chart would write over its own input, \"DIR/kept.svg\"");
    // A symbolic link and, in the next row, a hard link: the output is the same file as the source
    // under another name.
    QTest::newRow("chart through a link to its settings")
        << "chart"
        << "kept.svg"
        << "link.svg" << QByteArray("chart would write over its own");
    QTest::newRow("sheet onto a hard link of its settings")
        << "sheet"
        << "kept.pdf"
        << "hard.pdf" << QByteArray("sheet would write over its own");
}

void TestCli::drawingsNeverDestroyAFile()
{
    QFETCH(QString, command);
    QFETCH(QString, source);
    QFETCH(QString, output);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    const QByteArray settings = fileOfImage(SampleImage);
    // Every file gets the same settings text, so any of them can serve as a source, and all of
    // them are checked afterwards against this text.
    for (const char *name : {"station.trseq", "other.trseq", "kept.pdf", "kept.svg"})
        saveFile(dir, QLatin1String(name), settings);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // The link is made with the relative target "kept.svg", which resolves inside the temporary
    // folder. Where links cannot be made, only the two rows that need them are skipped.
    if (TestSystem::makesLinks()) {
        QVERIFY(TestSystem::makeSymbolicLinkByName(
            "kept.svg", QFile::encodeName(dir.filePath(QStringLiteral("link.svg")))));
        QVERIFY(TestSystem::makeHardLink(dir.filePath(QStringLiteral("kept.pdf")),
                                         dir.filePath(QStringLiteral("hard.pdf"))));
    } else if (output == QLatin1String("link.svg") || output == QLatin1String("hard.pdf")) {
        QSKIP("links of this system are not made here");
    }
    // The folder listing, hidden entries included, must be the same afterwards, so the command
    // leaves behind no file at all, not even a temporary one.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);

    const CliRun r =
        CliRun::run({command, dir.filePath(source), QStringLiteral("-o"), dir.filePath(output)});
    QCOMPARE(r.status, ExitCode::BadUsageOrFile);
    // replace works in place; the copy leaves the fetched value alone.
    const QByteArray expected = QByteArray(message).replace("DIR", dir.path().toUtf8());
    QVERIFY2(r.err.startsWith("trseq-cli: ") && r.err.contains(expected), r.err.constData());
    QVERIFY2(r.err.endsWith(" (see --help)\n"), r.err.constData());
    for (const char *name : {"station.trseq", "other.trseq", "kept.pdf", "kept.svg"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), settings);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

// Qt's notes on the platform and the runtime folder as drawing starts
// (after su the folder is another user's) are no concern of a console
// user's: standard error stays empty.
void TestCli::drawingsDropPlatformNotes_data()
{
    QTest::addColumn<QString>("command");
    // A non-negative owner is given to the folder with setOwner, which is why those rows need
    // root.
    QTest::addColumn<int>("folderOwner"); // -1: this user
    QTest::addColumn<int>("folderMode");
    // 0700 is the POSIX mode for a folder only its owner may use; 0777 opens it to everyone.
    QTest::newRow("sheet, runtime folder of another user") << "sheet" << 4242 << 0700;
    QTest::newRow("chart, runtime folder of another user") << "chart" << 4242 << 0700;
    QTest::newRow("chart, runtime folder open to all") << "chart" << -1 << 0777;
}

void TestCli::drawingsDropPlatformNotes()
{
    if (!TestSystem::hasOwnersAndModes())
        QSKIP("runtime folders are a POSIX system's");
    QFETCH(QString, command);
    QFETCH(int, folderOwner);
    QFETCH(int, folderMode);
    if (folderOwner >= 0 && !TestSystem::runsAsSuperUser())
        QSKIP("needs root, to give the folder to another user");
    QTemporaryDir dir;
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("runtime")));
    QVERIFY(TestSystem::setMode(runtime, folderMode));
    if (folderOwner >= 0)
        QVERIFY(TestSystem::setOwner(runtime, folderOwner));
    CliRun::Start start;
    // The drawing process gets the prepared folder as its runtime folder through the environment.
    // It must still succeed and write nothing to standard error.
    start.environment = {QStringLiteral("XDG_RUNTIME_DIR=") + runtime};
    const QString output =
        dir.filePath(command == QLatin1String("sheet") ? QStringLiteral("station.pdf")
                                                       : QStringLiteral("chart.png"));
    const CliRun r = CliRun::run({command, SampleImage, QStringLiteral("-o"), output}, start);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.err.isEmpty(), r.err.constData());
    // The drawing is really made: the output exists and is not empty.
    QVERIFY(QFileInfo(output).size() > 0);
}

// The file named, and the transfer it records; an image is named alone.
void TestCli::sheetSaysWhereItsSettingsCameFrom()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP(
            "pdftotext (poppler-utils) is not installed; the words are checked in tst_chartfiles");
    // When the command fails, its error text is returned in place of the PDF's words, so the
    // failing check below shows the reason. The 30-second wait is not checked; whatever pdftotext
    // printed by then is read.
    const auto sheetText = [&pdftotext](const QString &source, const QString &pdf) {
        const CliRun r = CliRun::run({QStringLiteral("sheet"), source, QStringLiteral("-o"), pdf});
        if (r.status != 0)
            return QString::fromUtf8(r.err);
        QProcess process;
        process.start(pdftotext, {pdf, QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    QTemporaryDir dir;
    // A read from a named port with firmware "31" at a fixed local time. The sheet must quote all
    // of these in the words checked below.
    const SettingsOrigin read = SettingsOrigin::of(
        SettingsOrigin::Transfer::Read, QStringLiteral("/dev/ttyUSB0"), "31",
        QDateTime(QDate(2026, 12, 17), QTime(11, 52, 3)), QStringLiteral("trseq-cli 1.0.0"));
    const QString kept = saveFile(
        dir, QStringLiteral("kept.trseq"),
        SettingsFile::write(*SequencerSettings::decode(SampleImage), std::nullopt, read).toUtf8());
    const QString fromFile = sheetText(kept, dir.filePath(QStringLiteral("kept.pdf")));
    QVERIFY2(fromFile.contains(QStringLiteral("Settings from: ") + kept), qPrintable(fromFile));
    QVERIFY2(fromFile.contains(QStringLiteral("As the file records: the read from /dev/ttyUSB0, "
                                              "firmware version 31, 2026-12-17 11:52:03")),
             qPrintable(fromFile));

    // An image on the command line carries no origin, so its sheet names the image and has no "As
    // the file records" line.
    const QString fromImage = sheetText(SampleImage, dir.filePath(QStringLiteral("image.pdf")));
    QVERIFY2(fromImage.contains(QStringLiteral("Settings from: ") + SampleImage),
             qPrintable(fromImage));
    QVERIFY2(!fromImage.contains(QStringLiteral("As the file records")), qPrintable(fromImage));
}

void TestCli::sheetPaper_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("localePaper"); // LC_PAPER, when not empty
    QTest::addColumn<QByteArray>("mediaBox"); // in points
    // Page sizes are PDF points, 1/72 inch: A4 is 595 by 842 and US Letter is 612 by 792.
    QTest::newRow("a4") << QStringList{"--paper", "a4"} << QString() << QByteArray("595 842");
    QTest::newRow("letter") << QStringList{"--paper", "letter"} << QString()
                            << QByteArray("612 792");
    // "Letter" with a capital must be accepted: the paper name is read without regard to case.
    QTest::newRow("Letter") << QStringList{"--paper", "Letter"} << QString()
                            << QByteArray("612 792");
    QTest::newRow("the locale's: en_US") << QStringList{} << "en_US.UTF-8" << QByteArray("612 792");
    QTest::newRow("the locale's: de_DE") << QStringList{} << "de_DE.UTF-8" << QByteArray("595 842");
    // An explicit --paper wins over the locale's paper size.
    QTest::newRow("a4 over the locale's")
        << QStringList{"--paper", "a4"} << "en_US.UTF-8" << QByteArray("595 842");
}

// The PDF's page is the paper asked for, or the locale's (LC_PAPER).
void TestCli::sheetPaper()
{
    QFETCH(QStringList, options);
    QFETCH(QString, localePaper);
    QFETCH(QByteArray, mediaBox);
    QTemporaryDir dir;
    CliRun::Start start;
    // An empty LC_ALL is no setting: LC_PAPER decides.
    start.environment = {QStringLiteral("LC_ALL="), QStringLiteral("LC_PAPER=") + localePaper};
    if (!localePaper.isEmpty()) {
        QString localePath;
        // paperLocale may build the locale with localedef under dir/locales. When it does, LOCPATH
        // points the C library at that folder.
        if (!TestSystem::paperLocale(localePaper, dir.filePath(QStringLiteral("locales")),
                                     &localePath))
            QSKIP("the locale is not installed here (see locale -a), nor can localedef make it");
        if (!localePath.isEmpty())
            start.environment << QStringLiteral("LOCPATH=") + localePath;
    }
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const CliRun r = CliRun::run(
        QStringList{QStringLiteral("sheet"), SampleImage, QStringLiteral("-o"), pdf} + options,
        start);
    QCOMPARE(r.status, 0);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Accepts whole numbers with an optional ".0..." tail, so both 595 and 595.0 match. A size
    // with other fractional digits does not match at all.
    static const QRegularExpression box(
        QStringLiteral("/MediaBox \\[0 0 ([0-9]+)(?:\\.0*)? ([0-9]+)(?:\\.0*)?\\]"));
    // Latin-1 maps every byte to one character, so the binary streams in the PDF cannot upset the
    // search.
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(file.readAll()));
    QVERIFY(match.hasMatch());
    QCOMPARE(match.captured(1) + QLatin1Char(' ') + match.captured(2),
             QString::fromLatin1(mediaBox));
}

void TestCli::refusedFilesExitTwo_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QByteArray>("message");
    // The words now say N.C. for out-2 while the image still says N.O. The write must refuse the
    // file, and the message names both the image's line and the word's line.
    QByteArray disagrees = fileOfImage(SampleImage);
    disagrees.replace("out-2 = N.O.", "out-2 = N.C.");
    QTest::newRow("write, words and image disagree")
        << QStringList{"write", "--port", "/dev/trseq-no-such-port"} << disagrees
        << QByteArray(": line 51: the image says out-2 = N.O., but line 7 says N.C.");
    // The length 7 is given explicitly because the literal holds a NUL byte, where a plain C
    // string would end.
    QTest::newRow("show, binary") << QStringList{"show"}
                                  << QByteArray("\x7F"
                                                "ELF\0\1\1",
                                                7)
                                  << QByteArray(": line 1: binary content");
    // A null QByteArray means no file is written: the argument is used as typed, here an image
    // text the command must refuse.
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
    // The saved file goes in right after the command word, before any options.
    QFETCH(QStringList, command);
    QFETCH(QByteArray, contents);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    QStringList arguments = command;
    // isNull, not isEmpty: QByteArray() is null, while the contents of a real file row never are.
    if (!contents.isNull())
        arguments.insert(1, saveFile(dir, QStringLiteral("bad.trseq"), contents));
    const CliRun r = CliRun::run(arguments);
    QCOMPARE(r.status, ExitCode::BadUsageOrFile);
    QVERIFY2(r.err.contains(message), r.err.constData());
    // The refusal is exactly one line of standard error.
    QCOMPARE(r.err.count('\n'), 1);
}

// When portVariable is not empty, CliRun::run hands it to the command as the port from the
// environment. The row without --port shows the command then uses it.
void TestCli::portThatWillNotOpen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("portVariable");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("read") << QStringList{"read", "--port", "/dev/trseq-no-such-port"} << QString()
                          << QByteArray("trseq-cli: Error opening /dev/trseq-no-such-port: ");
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
    // "FILE" in a row becomes the path of a valid settings file, so the write fails only on its
    // port.
    arguments.replaceInStrings(QStringLiteral("FILE"),
                               saveFile(dir, QStringLiteral("a.trseq"), fileOfImage(SampleImage)));
    const CliRun r = CliRun::run(arguments, portVariable);
    // Only the start of the message is fixed; the reason after "Error opening ...: " comes from
    // the system and is not checked.
    QCOMPARE(r.status, ExitCode::PortWillNotOpen);
    QVERIFY2(r.err.startsWith(message), r.err.constData());
    QVERIFY(r.out.isEmpty());
}

void TestCli::listsPorts()
{
    const CliRun r = CliRun::run({QStringLiteral("ports")});
    QCOMPARE(r.status, 0);
    // Status 0 either way: ports listed on standard output, or exactly the one message saying none
    // were found, so a machine without ports passes.
    QVERIFY(!r.out.isEmpty() || r.err == "trseq-cli: no serial ports found\n");
}

// Everything a bug report needs, in plain text on standard output.
void TestCli::reportsVersionsSystemAndPorts()
{
    const CliRun r = CliRun::run({QStringLiteral("report")});
    QCOMPARE(r.status, 0);
    QVERIFY(r.err.isEmpty());
    const QList<QByteArray> lines = r.out.split('\n');
    // The report's first four lines are in a fixed order: version, system, Qt and the ports
    // heading. QT_VERSION_STR is the Qt version the program was compiled against, and the line
    // must start with it.
    QCOMPARE(lines.value(0), QByteArray("trseq-cli " TRSEQ_VERSION));
    QVERIFY2(lines.value(1).startsWith("System: "), r.out.constData());
    QVERIFY2(lines.value(2).startsWith("Qt: " QT_VERSION_STR), r.out.constData());
    QCOMPARE(lines.value(3), QByteArray("Serial ports:"));
    // The report tells how to turn on the serial debug log with QT_LOGGING_RULES.
    QVERIFY2(r.out.contains("QT_LOGGING_RULES=trseq.serial.debug=true"), r.out.constData());
    // Each port as trseq-cli ports shows it.
    const CliRun ports = CliRun::run({QStringLiteral("ports")});
    // Every line that trseq-cli ports prints must appear in the report, indented two spaces, on a
    // line of its own.
    for (const QByteArray &port : ports.out.split('\n')) {
        if (!port.isEmpty())
            QVERIFY2(r.out.contains("  " + port + '\n'), port.constData());
    }
}

// Anything but a regular file is refused before a byte is read from it: a
// named pipe that nobody writes would otherwise hold the command for ever.
void TestCli::refusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    // 2 for a refused input (BadUsageOrFile); 1 when read's output cannot be written, reported
    // before the nonexistent port is tried.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message");
    const QByteArray folder("it is a folder, not a regular file");
    QTest::newRow("show, folder") << QStringList{"show", "FOLDER"} << 2 << folder;
    QTest::newRow("write, folder")
        << QStringList{"write", "FOLDER", "--port", "/dev/trseq-none"} << 2 << folder;
    // Before the transfer: the port does not exist, and is never tried.
    QTest::newRow("read -o, folder")
        << QStringList{"read", "--port", "/dev/trseq-none", "-o", "FOLDER"} << 1 << folder;
    // Rows that need a named pipe are added only where the system can make one.
    if (!TestSystem::hasNamedPipes())
        return;
    const QByteArray pipe("it is a named pipe, not a regular file");
    QTest::newRow("show, named pipe") << QStringList{"show", "PIPE"} << 2 << pipe;
    QTest::newRow("diff, named pipe") << QStringList{"diff", SampleImage, "PIPE"} << 2 << pipe;
    QTest::newRow("write, named pipe")
        << QStringList{"write", "PIPE", "--port", "/dev/trseq-none"} << 2 << pipe;
    QTest::newRow("read -o, named pipe")
        << QStringList{"read", "--port", "/dev/trseq-none", "-o", "PIPE"} << 1 << pipe;
    // /dev/null is an existing device, not a missing file, and it is refused as output all the
    // same.
    QTest::newRow("read -o, device")
        << QStringList{"read", "--port", "/dev/trseq-none", "-o", "/dev/null"} << 1
        << QByteArray("cannot write /dev/null: it is a device, not a regular file");
}

void TestCli::refusesWhatIsNotARegularFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    // A pipe is made only where supported; rows that mention PIPE are added only there too.
    if (TestSystem::hasNamedPipes())
        QVERIFY(TestSystem::makeNamedPipe(pipe));
    arguments.replaceInStrings(QStringLiteral("FOLDER"), folder);
    arguments.replaceInStrings(QStringLiteral("PIPE"), pipe);
    const CliRun r = CliRun::run(arguments);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(message), r.err.constData());
    QCOMPARE(r.err.count('\n'), 1);
}

// Keys, values and names from outside reach the terminal escaped, and a
// message quotes no more than a short excerpt of the file.
void TestCli::outsideTextIsEscaped_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("shown");

    const QByteArray sample = fileOfImage(SampleImage);
    QByteArray file = sample;
    // Puts an OSC terminal-title sequence (ESC ] 0 ; ... BEL) where a key belongs. The unknown-key
    // message must show it escaped.
    file.replace("ptt logic", "\x1b]0;owned\x07");
    QTest::newRow("key with an OSC sequence") << QStringList{"show"} << "a.trseq" << file << 2
                                              << QByteArray("unknown key \"\\x1b]0;owned\\x07\"");
    file = sample;
    file.replace("out-2 = N.O.", "out-2 = N.O.\xEF\xBB\xBF");
    QTest::newRow("byte order mark inside a value")
        << QStringList{"show"} << "a.trseq" << file << 2
        << QByteArray("\"out-2\" must be one of N.O., N.C., OFF, not \"N.O.\\ufeff\"");
    file = sample;
    // The literal is split because a C++ hex escape takes in every hex digit that follows it:
    // written as one, "\x9B31" would be a single escape. \xC2\x9B is UTF-8 for a C1 control, which
    // must show as \x9b.
    file.replace("out-2 = N.O.", "out-2 = \xC2\x9B"
                                 "31mN.O.\b\b");
    QTest::newRow("C1 control and backspaces") << QStringList{"show"} << "a.trseq" << file << 2
                                               << QByteArray("not \"\\x9b31mN.O.\\x08\\x08\"");
    file = sample;
    // The message quotes only the first 40 characters followed by "...", and the err size check
    // below keeps the whole message short.
    file.replace("out-2 = N.O.", "out-2 = " + QByteArray(63000, 'x'));
    QTest::newRow("63,000-character value") << QStringList{"show"} << "a.trseq" << file << 2
                                            << "not \"" + QByteArray(40, 'x') + "...\"\n";
    // Comment lines are dropped and every line ends in a carriage return alone. With no '\n', the
    // value of format runs on into the following settings, and the quoted excerpt starts with
    // them.
    file.clear();
    for (const QByteArray &line : sample.split('\n')) {
        if (!line.startsWith('#'))
            file += line + '\r';
    }
    QTest::newRow("CR-only line ends")
        << QStringList{"show"} << "a.trseq" << file << 2
        << QByteArray("\"format\" must be a version number such as 1, not \"1 out-1 = N.C. ");
    // The file name itself holds ESC [2J. It must appear escaped wherever the message names the
    // file.
    QTest::newRow("file name in a message")
        << QStringList{"show"} << "\x1b[2Jgone.trseq" << QByteArray("format = 2\n") << 2
        << QByteArray("\\x1b[2Jgone.trseq: line 1: format 2 is newer");
    // Status 1 because the two sides differ; the header checked below names the file with its
    // escape shown.
    QTest::newRow("file name in diff's header")
        << QStringList{"diff", "050001020304131211100F0400230413"} << "\x1b[2Jgone.trseq" << sample
        << 1 << QByteArray("--- ");
}

void TestCli::outsideTextIsEscaped()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contents);
    QFETCH(int, status);
    QFETCH(QByteArray, shown);
    // Rows whose file name holds ESC cannot be made where names may not contain controls; the
    // other rows still run.
    if (!TestSystem::namesMayHoldControls() && fileName.contains(QChar(0x1b)))
        QSKIP("Windows names cannot hold control characters");
    QTemporaryDir dir;
    arguments.insert(1, saveFile(dir, fileName, contents));
    const CliRun r = CliRun::run(arguments);
    QCOMPARE(r.status, status);
    QVERIFY2((r.out + r.err).contains(shown), (r.out + r.err).constData());
    // Neither stream may carry a raw control byte, whatever the row.
    QVERIFY2(!hasRawControl(r.out) && !hasRawControl(r.err), r.err.constData());
    // 300 bytes is far less than the 63,000-character value, so the long row proves the message
    // quotes only an excerpt.
    QVERIFY2(r.err.size() < 300, r.err.left(300).constData());
    // The folder part is the temporary path in UTF-8 as it is; only the file's own name has its
    // ESC escaped.
    if (status == ExitCode::Other)
        QVERIFY2(r.out.startsWith("--- " + dir.path().toUtf8() + "/\\x1b[2Jgone.trseq\n+++ "),
                 r.out.constData());
}

// A name that is not UTF-8 is opened by its own bytes and shown escaped.
void TestCli::namesKeepTheirBytes()
{
    if (!TestSystem::namesAreBytes())
        QSKIP("Windows hands names over in UTF-16");
    QTemporaryDir dir;
    // 0xE9 on its own is not valid UTF-8, so the name exists only as bytes and QString cannot hold
    // it exactly.
    const QByteArray name = QFile::encodeName(dir.path()) + "/station-\xE9.trseq";
    QVERIFY(TestSystem::writeNewFileByName(name, fileOfImage(SampleImage)));
    // QProcess would pass the name on as UTF-8: the shell makes the byte.
    const QString other = QStringLiteral("050001020304131211100F0400230413");
    // The shell runs with $0 as the command, $1 as the folder and $2 as the other image. printf
    // turns the octal 351 into the byte 0xE9, and exec hands over the process, so the status is
    // the command's own.
    const CliRun r = CliRun::runProgram(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("exec \"$0\" diff \"$1/$(printf 'station-\\351.trseq')\" \"$2\""),
         CliRun::command(), dir.path(), other},
        {});
    // Removed before the checks, since a failing QCOMPARE returns from the test at once.
    TestSystem::removeByName(name); // QTemporaryDir cannot name it
    QCOMPARE(r.status, ExitCode::Other);
    // The byte is shown as a lower-case \xe9 escape in the diff header.
    QVERIFY2(r.out.startsWith("--- " + dir.path().toUtf8() + "/station-\\xe9.trseq\n"),
             r.out.constData());
    QVERIFY(r.err.isEmpty());

    // A device so named is a device to open, not a word that is no port.
    const CliRun port = CliRun::runProgram(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("exec \"$0\" read --port \"$1/$(printf 'ttyNONE-\\351')\""),
         CliRun::command(), dir.path()},
        {});
    QCOMPARE(port.status, ExitCode::PortWillNotOpen);
    QVERIFY2(port.err.contains("Error opening " + dir.path().toUtf8() + "/ttyNONE-\\xe9: "),
             port.err.constData());
}

// Output that does not arrive is a failure, said in one line.
void TestCli::outputThatCannotBeWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("standardOutput");
    QTest::addColumn<bool>("closed");
    // On Linux every write to /dev/full fails as if the disk were full. The "closed" rows instead
    // start the command with no standard output at all.
    const QString full = QStringLiteral("/dev/full");
    const QStringList show{"show", SampleImage};
    const QStringList diff{"diff", SampleImage, "050001020304131211100F0400230413"};
    QTest::newRow("--help, full") << QStringList{"--help"} << full << false;
    QTest::newRow("--version, full") << QStringList{"--version"} << full << false;
    QTest::newRow("show, full") << show << full << false;
    QTest::newRow("diff, full") << diff << full << false;
    QTest::newRow("ports, full") << QStringList{"ports"} << full << false;
    QTest::newRow("--help, closed") << QStringList{"--help"} << QString() << true;
    QTest::newRow("show, closed") << show << QString() << true;
    QTest::newRow("ports, closed") << QStringList{"ports"} << QString() << true;
}

void TestCli::outputThatCannotBeWritten()
{
    if (!TestSystem::hasUnixDevices())
        QSKIP("needs /dev/full and a way to start without standard output");
    QFETCH(QStringList, arguments);
    QFETCH(QString, standardOutput);
    QFETCH(bool, closed);
    CliRun::Start start;
    start.standardOutput = standardOutput;
    start.noStandardOutput = closed;
    const CliRun r = CliRun::run(arguments, start);
    // With no ports found, ports writes nothing to standard output, so there is no failed write to
    // report.
    if (arguments.first() == QLatin1String("ports") && r.err.contains("no serial ports found"))
        QSKIP("no serial ports here, so nothing to write");
    // A write that fails to arrive is status Other and exactly one line that names standard
    // output.
    QCOMPARE(r.status, ExitCode::Other);
    QVERIFY2(r.err.startsWith("trseq-cli: cannot write to standard output: "), r.err.constData());
    QCOMPARE(r.err.count('\n'), 1);
}

// Only drawn on a terminal; the realtime tests see plain standard error.
void TestCli::progressBarFollowsTheClock()
{
    // The bar is 30 columns: 3500 of 7000 ms is half, giving 15 '#' and 15 '.'.
    QCOMPARE(ProgressDisplay::barText(QStringLiteral("Reading"), 3500, 7000),
             QStringLiteral("Reading [###############...............] 3.5 s / 7.0 s"));
    // Time past the total is capped at the total: 9000 of 8000 ms gives a full bar and reads 8.0 s
    // / 8.0 s.
    QCOMPARE(ProgressDisplay::barText(QStringLiteral("Writing"), 9000, 8000),
             QStringLiteral("Writing [##############################] 8.0 s / 8.0 s"));
}

namespace {

QByteArray shownTime(const QDateTime &time)
{
    // The list shows local time to the second. Building the expected text with the same conversion
    // keeps the tests independent of the machine's time zone.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
}

} // namespace

// A history of three transfers on two ports: listed newest first with what
// each changed on its own port, one shown, and the changes a write would
// make printed by --dry-run without a port being opened (none of these
// devices exists).
void TestCli::historyListsShowsAndComparesBeforeAWrite()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("history"));
    TransferHistory history(folder);
    // Fixed to UTC so the kept files' order and times do not depend on the local zone; each keep
    // below adds whole minutes to it.
    const QDateTime noon(QDate(2026, 12, 17), QTime(12, 0, 0), Qt::UTC);
    const QString portA = QStringLiteral("/dev/trseq-none-a");
    const QString portB = QStringLiteral("/dev/trseq-none-b");
    SequencerSettings settings = SequencerSettings::defaults();
    // Keeps the current settings as a transfer on port, minutes after noon. The settings are
    // captured by reference, so a change between calls shows up in the later files.
    const auto keep = [&](SettingsOrigin::Transfer transfer, const QString &port, int minutes) {
        QString error;
        const QDateTime time = noon.addSecs(60 * minutes);
        QVERIFY2(history.keep(settings,
                              SettingsOrigin::of(transfer, port, "31", time,
                                                 QStringLiteral("trseq-cli " TRSEQ_VERSION)),
                              std::nullopt, &error),
                 qPrintable(error));
    };
    keep(SettingsOrigin::Transfer::Read, portA, 0);
    keep(SettingsOrigin::Transfer::Read, portB, 1);
    // Only the write on port A carries this change. The list below must report it as 100 ms -> 150
    // ms.
    settings.txDelay[0] = 9;
    keep(SettingsOrigin::Transfer::Write, portA, 2);
    CliRun::Start start;
    start.history = folder;

    const CliRun list = CliRun::run({QStringLiteral("history")}, start);
    QCOMPARE(list.status, ExitCode::Success);
    // Numbered newest first. Each entry's second line compares it with the previous state kept for
    // the same port: the write on A is compared with A's read, not with B's read, even though B's
    // read is newer.
    QCOMPARE(list.out, "   1  " + shownTime(noon.addSecs(120)) +
                           "  write  /dev/trseq-none-a  firmware 31\n"
                           "        tx-delay out-1 -> out-2: 100 ms -> 150 ms\n"
                           "   2  " +
                           shownTime(noon.addSecs(60)) +
                           "  read   /dev/trseq-none-b  firmware 31\n"
                           "        the first state kept of this port\n"
                           "   3  " +
                           shownTime(noon) +
                           "  read   /dev/trseq-none-a  firmware 31\n"
                           "        the first state kept of this port\n");
    // The filter keeps the entry's number, 2, from the full list.
    const CliRun onePort =
        CliRun::run({QStringLiteral("history"), QStringLiteral("--port"), portB}, start);
    QCOMPARE(onePort.out, "   2  " + shownTime(noon.addSecs(60)) +
                              "  read   /dev/trseq-none-b  firmware 31\n"
                              "        the first state kept of this port\n");
    QCOMPARE(CliRun::run({QStringLiteral("history"), QStringLiteral("--folder")}, start).out,
             folder.toUtf8() + '\n');

    // show starts with the origin and then the kept file's path inside the folder, followed by the
    // settings as plain show prints them.
    const CliRun shown = CliRun::run(
        {QStringLiteral("history"), QStringLiteral("show"), QStringLiteral("1")}, start);
    QCOMPARE(shown.status, ExitCode::Success);
    QVERIFY2(shown.out.startsWith("write /dev/trseq-none-a, firmware 31, " +
                                  shownTime(noon.addSecs(120)) + '\n' + folder.toUtf8() + '/'),
             shown.out.constData());
    QVERIFY(shown.out.contains("\n\nSettings\n  out-1 = N.O.\n"));
    QVERIFY(shown.out.contains("TX sequence"));
    // Only three entries exist, so 4 is refused with the valid range.
    const CliRun beyond = CliRun::run(
        {QStringLiteral("history"), QStringLiteral("show"), QStringLiteral("4")}, start);
    QCOMPARE(beyond.status, ExitCode::BadUsageOrFile);
    QVERIFY2(beyond.err.contains(
                 "\"4\" is not the number of a kept transfer, 1 to 3, nor the name of one"),
             beyond.err.constData());

    // Back to what port A held before the write, and a port never seen.
    const QString file = saveFile(dir, QStringLiteral("a.trseq"),
                                  SettingsFile::write(SequencerSettings::defaults()).toUtf8());
    const CliRun dry = CliRun::run({QStringLiteral("write"), file, QStringLiteral("--port"), portA,
                                    QStringLiteral("--dry-run")},
                                   start);
    QCOMPARE(dry.status, ExitCode::Success);
    QCOMPARE(dry.out, "Against the last state kept of /dev/trseq-none-a (write " +
                          shownTime(noon.addSecs(120)) +
                          "):\n"
                          "  tx-delay out-1 -> out-2: 150 ms -> 100 ms\n");
    QVERIFY2(dry.err.isEmpty(), dry.err.constData());
    const CliRun unknown =
        CliRun::run({QStringLiteral("write"), file, QStringLiteral("--port"),
                     QStringLiteral("/dev/trseq-none-c"), QStringLiteral("--dry-run")},
                    start);
    QCOMPARE(unknown.status, ExitCode::Success);
    QCOMPARE(unknown.out, QByteArray("no earlier state of this port is known\n"));
    // A real write says the same first, then fails on the port as before.
    const CliRun real =
        CliRun::run({QStringLiteral("write"), file, QStringLiteral("--port"), portA}, start);
    QCOMPARE(real.status, ExitCode::PortWillNotOpen);
    QCOMPARE(real.out, dry.out);
    // Still three entries: neither a dry run nor a failed write keeps anything.
    QCOMPARE(history.entries().size(), 3);
}

// A port named by a link is the device it leads to; unwritten changes are
// listed as such and never compared with; a --dry-run opens nothing, not a
// file named like a kept one, not the file to write (named pipes here).
void TestCli::historyKnowsEveryNameOfAPortAndOpensNoDevice()
{
    if (!TestSystem::hasUnixDevices() || !TestSystem::linksAreSymbolic() ||
        !TestSystem::hasNamedPipes() || !TestSystem::OpenWatch::possible())
        QSKIP("needs device files, symbolic links, named pipes and a watch on what opens them");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("history"));
    TransferHistory history(folder);
    const QDateTime noon(QDate(2026, 12, 17), QTime(12, 0, 0), Qt::UTC);
    const QString device = QStringLiteral("/dev/null");
    QString error;
    QVERIFY(history.keep(SequencerSettings::defaults(),
                         SettingsOrigin::of(SettingsOrigin::Transfer::Read, device, "31", noon,
                                            QStringLiteral("trseq-cli")),
                         std::nullopt, &error));
    // Unwritten changes on the same device a minute after the read.
    QVERIFY(history.keepUnwritten(*SequencerSettings::decode(SampleImage), device, noon.addSecs(60),
                                  QStringLiteral("trseq-setup"), &error));
    // A symbolic link to /dev/null, named like a serial device's by-id link. Asking for this name
    // must find the entries kept under /dev/null.
    const QString byId = dir.filePath(QStringLiteral("usb-FTDI_FT232R_A1B2-if00-port0"));
    QVERIFY(QFile::link(device, byId));
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    QVERIFY(TestSystem::makeNamedPipe(pipe));
    // A file in the history folder named like a kept read, but it leads to a named pipe. A history
    // that opened it would block, since nothing ever writes to the pipe.
    QVERIFY(
        QFile::link(pipe, QDir(folder).filePath(QStringLiteral("2026-12-17_13-00-00_read.trseq"))));
    // Watches whether anything opens the pipe while the commands below run; opened() is checked at
    // the end.
    const TestSystem::OpenWatch watch(pipe);
    QVERIFY(watch.isWatching());
    CliRun::Start start;
    start.history = folder;

    const CliRun list =
        CliRun::run({QStringLiteral("history"), QStringLiteral("--port"), byId}, start);
    QCOMPARE(list.status, ExitCode::Success);
    // The unwritten entry is listed with what it changed against the read: the defaults have out-1
    // N.O. and SampleImage has N.C.
    QVERIFY2(list.out.contains("  unwritten  /dev/null  never sent to the sequencer\n"
                               "        out-1: N.O. -> N.C.\n"),
             list.out.constData());
    QVERIFY2(list.out.contains("  read   /dev/null  firmware 31\n"), list.out.constData());
    // Index 1 is the read: newest first puts the unwritten changes, a minute later, at 0, and the
    // pipe link is passed over. name() is the file name without its suffix.
    const CliRun byName = CliRun::run(
        {QStringLiteral("history"), QStringLiteral("show"), history.entries()[1].name()}, start);
    QVERIFY2(byName.out.startsWith("read /dev/null, firmware 31, "), byName.out.constData());

    const QString file = saveFile(dir, QStringLiteral("a.trseq"), fileOfImage(SampleImage));
    // The dry run compares with the read, not with the newer unwritten changes, which are never
    // compared with.
    const CliRun dry = CliRun::run({QStringLiteral("write"), file, QStringLiteral("--port"), byId,
                                    QStringLiteral("--dry-run")},
                                   start);
    QCOMPARE(dry.status, ExitCode::Success);
    QVERIFY2(dry.out.startsWith("Against the last state kept of " + byId.toUtf8() + " (read "),
             dry.out.constData());
    // Writing from the pipe is refused as not a regular file, and the watch must show it was never
    // opened.
    const CliRun pipeWritten = CliRun::run({QStringLiteral("write"), pipe, QStringLiteral("--port"),
                                            byId, QStringLiteral("--dry-run")},
                                           start);
    QCOMPARE(pipeWritten.status, ExitCode::BadUsageOrFile);
    QVERIFY(!watch.opened());
}

void TestCli::historyTurnedOff()
{
    // Without Start::history the command runs with the history off, as the message says, and
    // listing it is an error with status Other.
    const CliRun list = CliRun::run({QStringLiteral("history")});
    QCOMPARE(list.status, ExitCode::Other);
    QCOMPARE(list.err, QByteArray("trseq-cli: no history is kept: TRSEQ_HISTORY is off\n"));
    QTemporaryDir dir;
    const QString file = saveFile(dir, QStringLiteral("a.trseq"), fileOfImage(SampleImage));
    const CliRun dry =
        CliRun::run({QStringLiteral("write"), file, QStringLiteral("--port"),
                     QStringLiteral("/dev/trseq-none"), QStringLiteral("--dry-run")});
    QCOMPARE(dry.status, ExitCode::Success);
    // With the history off, a dry run has nothing to compare with and prints nothing at all.
    QVERIFY(dry.out.isEmpty() && dry.err.isEmpty());
}

namespace {

using SampleSettings::DescribedImage;
using SampleSettings::stationWithRelay;

// DescribedImage saved with a station description beside its settings; the two middle arguments
// are left empty.
QByteArray describedFile(const StationDescription &station)
{
    return SettingsFile::write(*SequencerSettings::decode(DescribedImage), std::nullopt,
                               std::nullopt, station)
        .toUtf8();
}

// The hot switch the 25 ms relay must produce: OUT-2 follows OUT-1 by 20 ms, and 25 - 20 = 5 ms
// short.
const QByteArray SampleHotSwitch =
    "TX: OUT-1 Coax relay needs 25 ms; OUT-2 Amplifier switches 20 ms after it: 5 ms short";

} // namespace

void TestCli::checksTheStationsSwitchingTimes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("said");

    // A 25 ms relay behind a 20 ms step is a hot switch with its own exit status. A 10 ms relay
    // passes with a 20 - 10 = 10 ms margin. With no description the step is reported as not
    // checked, which is still success.
    QTest::newRow("25 ms relay behind a 20 ms step")
        << describedFile(stationWithRelay(25)) << int(ExitCode::HotSwitch)
        << "\nHot switches:\n  " + SampleHotSwitch + "\n";
    QTest::newRow("10 ms relay")
        << describedFile(stationWithRelay(10)) << int(ExitCode::Success)
        << QByteArray("OUT-1 Coax relay -> OUT-2 Amplifier: 20 ms after it; operate 10 ms; "
                      "margin 10 ms\n");
    QTest::newRow("no description")
        << fileOfImage(DescribedImage) << int(ExitCode::Success)
        << QByteArray("OUT-1 -> OUT-2: 20 ms after it; no operate time given for OUT-1: not "
                      "checked\n");
}

void TestCli::checksTheStationsSwitchingTimes()
{
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(QByteArray, said);
    QTemporaryDir dir;
    const CliRun check =
        CliRun::run({QStringLiteral("check"), saveFile(dir, QStringLiteral("a.trseq"), file)});
    QCOMPARE(check.status, status);
    QVERIFY2(check.out.contains(said), check.out.constData());
    QVERIFY2(check.err.isEmpty(), check.err.constData());
    // An image with no description checks with success.
    QCOMPARE(CliRun::run({QStringLiteral("check"), SampleImage}).status, int(ExitCode::Success));
}

void TestCli::showsAndDiffsTheStation()
{
    QTemporaryDir dir;
    StationDescription slow = stationWithRelay(25);
    // A backslash in the drives text; show and diff must print it doubled.
    slow.output(3).drives = QStringLiteral("Exc\\iter");
    const QString a = saveFile(dir, QStringLiteral("a.trseq"), describedFile(slow));
    const QString b = saveFile(dir, QStringLiteral("b.trseq"), describedFile(stationWithRelay(10)));
    const CliRun show = CliRun::run({QStringLiteral("show"), a});
    QCOMPARE(show.status, ExitCode::Success);
    const CliRun plain = CliRun::run({QStringLiteral("show"), DescribedImage});
    const QByteArray station = "\nStation\n  station = K1ABC 2 m EME\n  out-1 drives = Coax "
                               "relay\n  out-1 operate = 25 ms\n  out-1 release = 15 ms\n  "
                               "out-2 drives = Amplifier\n  out-3 drives = Exc\\\\iter\n";
    // The blank line after the Settings block. The + 1 keeps its first newline with the settings
    // part, so the station text, which begins with "\n", restores the blank line before itself.
    const qsizetype settingsEnd = plain.out.indexOf("\n\n") + 1;
    QCOMPARE(show.out, plain.out.left(settingsEnd) + station + plain.out.mid(settingsEnd));

    const CliRun diff = CliRun::run({QStringLiteral("diff"), a, b});
    QCOMPARE(diff.status, ExitCode::Other);
    // Only the description keys differ. The drives text exists only in a, so it appears as a
    // removal line alone.
    QCOMPARE(diff.out, "--- " + a.toUtf8() + "\n+++ " + b.toUtf8() +
                           "\n-out-1 operate = 25 ms\n+out-1 operate = 10 ms\n"
                           "-out-3 drives = Exc\\\\iter\n");

    // A kept write carries the description the written file gave.
    TransferHistory history(dir.filePath(QStringLiteral("history")));
    QString error;
    // Kept with the 10 ms station as its description. history show must print the station block
    // from the kept file.
    QVERIFY2(history.keep(*SequencerSettings::decode(DescribedImage),
                          SettingsOrigin::of(SettingsOrigin::Transfer::Write,
                                             QStringLiteral("/dev/trseq-none"), "31",
                                             QDateTime::currentDateTimeUtc(),
                                             QStringLiteral("trseq-cli " TRSEQ_VERSION)),
                          std::nullopt, &error, stationWithRelay(10)),
             qPrintable(error));
    CliRun::Start start;
    start.history = history.folder();
    const CliRun kept = CliRun::run(
        {QStringLiteral("history"), QStringLiteral("show"), QStringLiteral("1")}, start);
    QCOMPARE(kept.status, ExitCode::Success);
    QVERIFY2(kept.out.contains("\nStation\n  station = K1ABC 2 m EME\n"), kept.out.constData());
}

// The chart of a described file names the outputs and writes the hot
// switch on the picture and in its description; 10 ms passes.
void TestCli::chartsTheStation()
{
    QTemporaryDir dir;
    const QString hot =
        saveFile(dir, QStringLiteral("hot.trseq"), describedFile(stationWithRelay(25)));
    const QString svg = dir.filePath(QStringLiteral("hot.svg"));
    const QString png = dir.filePath(QStringLiteral("hot.png"));
    for (const QString &output : {svg, png}) {
        const CliRun r = CliRun::run({QStringLiteral("chart"), hot, QStringLiteral("-o"), output});
        QCOMPARE(r.status, ExitCode::Success);
        QVERIFY2(r.out.isEmpty() && r.err.isEmpty(), r.err.constData());
    }
    QFile picture(svg);
    QVERIFY(picture.open(QIODevice::ReadOnly));
    const QByteArray drawn = picture.readAll();
    // Windows replaces no file that is still open, as the next chart does.
    picture.close();
    // The SVG carries the hot switch both as drawn text and in its description text.
    for (const QByteArray &text :
         {QByteArray(">OUT-1 Coax relay</text>"), QByteArray(">OUT-2 Amplifier</text>"),
          QByteArray(">HOT SWITCH: 5 ms short</text>"), "\nHot switches:\n  " + SampleHotSwitch})
        QVERIFY2(drawn.contains(text), text.constData());
    QFile image(png);
    QVERIFY(image.open(QIODevice::ReadOnly));
    QVERIFY(image.read(8) == "\x89PNG\r\n\x1a\n");

    const QString passes =
        saveFile(dir, QStringLiteral("passes.trseq"), describedFile(stationWithRelay(10)));
    // Writes the passing chart over the same svg: its margin must be drawn and no shortfall may
    // remain.
    QCOMPARE(CliRun::run({QStringLiteral("chart"), passes, QStringLiteral("-o"), svg}).status,
             ExitCode::Success);
    QFile passing(svg);
    QVERIFY(passing.open(QIODevice::ReadOnly));
    const QByteArray passed = passing.readAll();
    QVERIFY(passed.contains(">margin 10 ms</text>"));
    QVERIFY(!passed.contains(" ms short</text>"));
}

// Refused before any port is opened, with the hot switches said first;
// --force lets the dry run through.
void TestCli::writeRefusesAHotSwitchBeforeSending()
{
    QTemporaryDir dir;
    const QString file =
        saveFile(dir, QStringLiteral("a.trseq"), describedFile(stationWithRelay(25)));
    const QStringList dryRun{QStringLiteral("write"), file, QStringLiteral("--port"),
                             QStringLiteral("/dev/trseq-none"), QStringLiteral("--dry-run")};
    // Refused before anything is sent: the hot switches on standard output, a one-line refusal on
    // standard error, and the HotSwitch status.
    const CliRun refused = CliRun::run(dryRun);
    QCOMPARE(refused.status, ExitCode::HotSwitch);
    QCOMPARE(refused.out, "Hot switches:\n  " + SampleHotSwitch + "\n");
    QCOMPARE(refused.err, "trseq-cli: " + file.toUtf8() +
                              " switches an output hot; nothing was sent (--force writes it "
                              "anyway)\n");
    // --force lets the same dry run succeed with the same list printed.
    const CliRun forced = CliRun::run(dryRun + QStringList{QStringLiteral("--force")});
    QCOMPARE(forced.status, ExitCode::Success);
    QCOMPARE(forced.out, refused.out);
    const QString fine =
        saveFile(dir, QStringLiteral("b.trseq"), describedFile(stationWithRelay(10)));
    const CliRun passes =
        CliRun::run({QStringLiteral("write"), fine, QStringLiteral("--port"),
                     QStringLiteral("/dev/trseq-none"), QStringLiteral("--dry-run")});
    QCOMPARE(passes.status, ExitCode::Success);
    // A passing file with no history kept prints nothing in a dry run.
    QVERIFY(passes.out.isEmpty());
}

// The file's description makes the station's sheet: its name, what the
// outputs drive and the hot switch, as a reader gets them out of the PDF.
void TestCli::sheetOfADescribedStation()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; the sheet is checked in tst_chartfiles");
    QTemporaryDir dir;
    const QString file =
        saveFile(dir, QStringLiteral("station.trseq"), describedFile(stationWithRelay(25)));
    const QString pdf = dir.filePath(QStringLiteral("station.pdf"));
    const CliRun r = CliRun::run({QStringLiteral("sheet"), file, QStringLiteral("-o"), pdf});
    QCOMPARE(r.status, 0);
    QProcess process;
    process.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() > 2, qPrintable(text));
    // The station's name is the first line of text pdftotext extracts from the sheet.
    QCOMPARE(lines.first(), stationWithRelay(25).station);
    // The hot switch must appear among the three lines after the station's name.
    QVERIFY2(lines.mid(1, 3).contains(QString::fromUtf8(SampleHotSwitch)), qPrintable(text));
    for (const char *said : {"Coax relay", "Amplifier", "25 ms", "Settings from: "})
        QVERIFY2(text.contains(QLatin1String(said)), said);
    // The file's title, as a viewer's window or a printer queue shows it.
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // pdfinfo is optional: without it the title is not checked.
    if (pdfinfo.isEmpty())
        return;
    process.start(pdfinfo, {pdf});
    QVERIFY(process.waitForFinished(30000));
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    // pdfinfo pads its labels with spaces, so the title line must match that spacing exactly.
    QVERIFY2(info.contains(QStringLiteral("Title:           K1ABC 2 m EME\n")), qPrintable(info));
}

// A QCoreApplication with no GUI. All drawing happens in the trseq-cli processes the tests start.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
