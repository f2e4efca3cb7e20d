// SPDX-License-Identifier: GPL-3.0-or-later
// The history of transfers: what a kept file holds and is named, the order
// it is listed in whatever the clock says, the limit, a folder that cannot
// be written, where the folder is, which files it opens, the names of one
// port, unwritten changes, handles, and the lines that say what changed.
#include "protocol/PrintableText.h"
#include "storage/LocalFiles.h"
#include "storage/SettingsFile.h"
#include "storage/TransferHistory.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/TestSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Transfer = SettingsOrigin::Transfer;

namespace {

// A fixed UTC instant used as transfer time. Expected names are made from its local time through
// localName, so they hold in any time zone.
const QDateTime Noon(QDate(2026, 12, 17), QTime(12, 0, 0), Qt::UTC);

// Every origin here shares the firmware "31" and one tool string. The device defaults to a USB
// serial path.
SettingsOrigin origin(Transfer transfer, const QDateTime &time,
                      const QString &device = QStringLiteral("/dev/ttyUSB0"))
{
    return SettingsOrigin::of(transfer, device, "31", time, QStringLiteral("trseq-cli 3.0.0"));
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// This is the name a kept entry gets: its time in local time as yyyy-MM-dd_HH-mm-ss_, then the
// rest, such as "read.trseq" or "write_2.trseq".
QString localName(const QDateTime &time, const QString &rest)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss_")) + rest;
}

} // namespace

// Each private slot is one Qt Test case, and a slot ending in _data supplies the rows for its
// namesake.
class TestTransferHistory : public QObject
{
    Q_OBJECT

private slots:
    void keptFileIsASettingsFileWithItsOrigin();
    void newestFirstWithinOneSecond();
    void oldestGoBeyondTheLimit();
    void clockNamesNewEntriesAndNeverOrdersThem_data();
    void clockNamesNewEntriesAndNeverOrdersThem();
    void keepingGoesOnWithinOneSecond();
    void limitHoldsWithImplausibleEntries();
    void fileRemovedByAnotherProgramIsNoFailure();
    void opensOnlyItsOwnRegularFiles();
    void oneDeviceOnePort_data();
    void oneDeviceOnePort();
    void invisibleCharactersOfAnOriginEscaped_data();
    void invisibleCharactersOfAnOriginEscaped();
    void unwrittenChangesAreNeverASequencersState();
    void namesAreHandlesThatNeverMove();
    void takenNameIsNeverReplaced();
    void folderThatCannotBeWritten();
    void folderFromTheEnvironment();
    void originOnlyFromTheHeadOfAFile();
    void portIsTheDeviceOpened();
    void changes_data();
    void changes();
};

void TestTransferHistory::keptFileIsASettingsFileWithItsOrigin()
{
    QTemporaryDir dir;
    // The history folder lies two levels down and does not exist yet, so keep must make it.
    TransferHistory history(dir.filePath(QStringLiteral("a/history")));
    const SequencerSettings settings = SampleSettings::sample();
    // The device name holds an escape sequence. The origin read back holds it as the text \x1b.
    const SettingsOrigin read = origin(Transfer::Read, Noon, QStringLiteral("/dev/tty\x1b[2J"));
    QString error;
    QVERIFY2(history.keep(settings, read, std::nullopt, &error), qPrintable(error));

    const QList<TransferHistory::Entry> entries = history.entries();
    QCOMPARE(entries.size(), 1);
    // A read kept at Noon is named from Noon's local time followed by "read.trseq".
    QCOMPARE(QFileInfo(entries[0].path).fileName(), localName(Noon, QStringLiteral("read.trseq")));
    QCOMPARE(entries[0].settings, settings);
    QCOMPARE(entries[0].origin, read);
    QCOMPARE(entries[0].origin.port, QStringLiteral("/dev/tty\\x1b[2J"));

    // The reader skips the origin's lines; the file is the one a save writes.
    const QByteArray contents = contentsOf(entries[0].path);
    // The head begins with the title line and the history entry number, then the origin lines, and
    // only then "format = 1".
    QVERIFY(contents.startsWith("# T/R sequencer settings.\n"
                                "# history entry: 1\n"
                                "# read from: /dev/tty\\x1b[2J\n"
                                "# firmware: 31\n"
                                "# time: 2026-12-17T12:00:00.000Z\n"
                                "# by: trseq-cli 3.0.0\n"
                                "format = 1\n"));
    const SettingsFile::Parsed parsed = SettingsFile::load(entries[0].path);
    // load reads the head back into an origin equal to the one kept, escaped port included.
    QCOMPARE(parsed.settings, settings);
    QCOMPARE(parsed.origin, read);
    // Apart from the "history entry" line, the file is exactly what SettingsFile::write makes with
    // this origin.
    QCOMPARE(contents, SettingsFile::write(settings, std::nullopt, read)
                           .replace(QStringLiteral("# read from"),
                                    QStringLiteral("# history entry: 1\n# read from"))
                           .toUtf8());
}

// Two transfers in one second get two names, and even two stamped with the
// same millisecond (or a clock gone back) list in the order they were kept.
void TestTransferHistory::newestFirstWithinOneSecond()
{
    QTemporaryDir dir;
    TransferHistory history(dir.path());
    SequencerSettings settings = SequencerSettings::defaults();
    QString error;
    QStringList kept;
    for (int i = 0; i < 3; ++i) {
        // The first tx delay, 0, 1 and 2, tells apart three writes stamped with the same instant.
        settings.txDelay[0] = i;
        QVERIFY(history.keep(settings, origin(Transfer::Write, Noon), std::nullopt, &error));
        kept.prepend(QString::number(i));
    }
    // This read is stamped a minute earlier yet kept last, and it lists first, so order follows
    // keeping, not the stamped time.
    QVERIFY(
        history.keep(settings, origin(Transfer::Read, Noon.addSecs(-60)), std::nullopt, &error));
    const QList<TransferHistory::Entry> entries = history.entries();
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries[0].origin.transfer, Transfer::Read);
    QCOMPARE(entries[1].settings.txDelay[0], 2);
    QCOMPARE(entries[2].settings.txDelay[0], 1);
    QCOMPARE(entries[3].settings.txDelay[0], 0);
    // The oldest entry keeps its own stamped time.
    QCOMPARE(entries[3].origin.time, Noon);
    // The second and third keeps in the same second get _2 and _3. The first has no suffix.
    QCOMPARE(QFileInfo(entries[2].path).fileName(),
             localName(Noon, QStringLiteral("write_2.trseq")));
    QCOMPARE(QFileInfo(entries[1].path).fileName(),
             localName(Noon, QStringLiteral("write_3.trseq")));
}

// Only the history's own files are counted and removed: the oldest go, a
// file of the user's in the same folder stays.
void TestTransferHistory::oldestGoBeyondTheLimit()
{
    QTemporaryDir dir;
    const SequencerSettings settings = SequencerSettings::defaults();
    // Limit files one second apart fill the history. They are written with QFile to stay quick, as
    // the comment below says.
    for (int i = 0; i < TransferHistory::Limit; ++i) {
        const QDateTime time = Noon.addSecs(i);
        // Written plainly: a thousand flushes to the disk would take seconds.
        QFile file(dir.filePath(localName(time, QStringLiteral("read.trseq"))));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            SettingsFile::write(settings, std::nullopt, origin(Transfer::Read, time)).toUtf8());
    }
    const QString own = dir.filePath(QStringLiteral("station.trseq"));
    // The user's own station.trseq lies in the same folder but is not named like an entry.
    QVERIFY(SettingsFile::save(own, settings, nullptr));
    TransferHistory history(dir.path());
    QString error;
    // A write a day later makes Limit + 1 entries. The one at Noon is removed, and the one at Noon
    // + 1 s is now last.
    QVERIFY(history.keep(settings, origin(Transfer::Write, Noon.addDays(1)), std::nullopt, &error));
    const QList<TransferHistory::Entry> entries = history.entries();
    QCOMPARE(entries.size(), TransferHistory::Limit);
    QCOMPARE(entries.first().origin.transfer, Transfer::Write);
    QCOMPARE(entries.last().origin.time, Noon.addSecs(1));
    QVERIFY(!QFileInfo::exists(dir.filePath(localName(Noon, QStringLiteral("read.trseq")))));
    QVERIFY(QFileInfo::exists(own));
}

// What another program kept under a name a moment before stays as it was.
void TestTransferHistory::takenNameIsNeverReplaced()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("taken"));
    bool taken = false;
    QString error;
    // createRegularFile only creates: a second call on the same path fails, sets taken, and leaves
    // the first content.
    QVERIFY(LocalFiles::createRegularFile(path, "first\n", &taken, &error));
    QVERIFY(!LocalFiles::createRegularFile(path, "second\n", &taken, &error));
    QVERIFY(taken);
    QCOMPARE(contentsOf(path), QByteArray("first\n"));
    // No temporary or hidden file is left beside the taken one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"taken"});
    // A failure because the folder is missing is not a taken name, so taken ends false.
    QVERIFY(!LocalFiles::createRegularFile(dir.filePath(QStringLiteral("none/x")), "x", &taken,
                                           &error));
    QVERIFY(!taken);
}

namespace {

// Writes a defaults file with the given origin head through plain QFile, without save. QVERIFY in
// this void helper only returns from the helper, so a failed open does not stop the calling test
// by itself.
void writePlainly(const QString &path, const SettingsOrigin &origin)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SettingsFile::write(SequencerSettings::defaults(), std::nullopt, origin).toUtf8());
}

} // namespace

// Whatever an earlier entry says, a new one is named and dated by its own
// clock and listed first; an implausible date never dated it.
void TestTransferHistory::clockNamesNewEntriesAndNeverOrdersThem_data()
{
    // Each row is the time an earlier entry was stamped: far ahead, two days ahead, before 2000,
    // or an hour ahead of the new keep.
    QTest::addColumn<QDateTime>("earlier");
    QTest::newRow("kept at the end of year 9999")
        << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    QTest::newRow("kept two days ahead") << Noon.addDays(2);
    QTest::newRow("kept before 2000") << QDateTime(QDate(1999, 12, 31), QTime(23, 0), Qt::UTC);
    QTest::newRow("clock gone back an hour since") << Noon.addSecs(3600);
}

void TestTransferHistory::clockNamesNewEntriesAndNeverOrdersThem()
{
    QFETCH(QDateTime, earlier);
    QTemporaryDir dir;
    TransferHistory history(dir.path());
    QString error;
    QVERIFY2(history.keep(SequencerSettings::defaults(), origin(Transfer::Read, earlier),
                          std::nullopt, &error),
             qPrintable(error));
    QVERIFY2(
        history.keep(SampleSettings::sample(), origin(Transfer::Write, Noon), std::nullopt, &error),
        qPrintable(error));
    const QList<TransferHistory::Entry> entries = history.entries();
    QCOMPARE(entries.size(), 2);
    // The new entry lists first and is named and dated from Noon, whatever the earlier entry says.
    // The earlier one keeps its own time.
    QCOMPARE(entries[0].origin.time, Noon);
    QCOMPARE(QFileInfo(entries[0].path).fileName(), localName(Noon, QStringLiteral("write.trseq")));
    QCOMPARE(entries[1].origin.time, earlier);
    // latestFor for the port gives the sample, the settings kept second, not the entry with the
    // later stamp.
    QCOMPARE(TransferHistory::latestFor(entries, QStringLiteral("/dev/ttyUSB0"))->settings,
             SampleSettings::sample());
}

// A clock that stands still (or went back into a second already used)
// never stops the keeping.
void TestTransferHistory::keepingGoesOnWithinOneSecond()
{
    QTemporaryDir dir;
    TransferHistory history(dir.path());
    // 120 keeps all stamped with the same instant must each succeed with a name of their own.
    constexpr int InOneSecond = 120;
    for (int i = 0; i < InOneSecond; ++i) {
        QString error;
        QVERIFY2(history.keep(SequencerSettings::defaults(), origin(Transfer::Read, Noon),
                              std::nullopt, &error),
                 qPrintable(error));
    }
    const QList<TransferHistory::Entry> entries = history.entries();
    QCOMPARE(entries.size(), InOneSecond);
    // The newest of them is named with the suffix _120, and name() carries no ".trseq".
    QCOMPARE(entries[0].name(), localName(Noon, QStringLiteral("read_%1").arg(InOneSecond)));
}

// A file dated in year 9999 among a full history is one of the thousand,
// and the first to go.
void TestTransferHistory::limitHoldsWithImplausibleEntries()
{
    QTemporaryDir dir;
    const QDateTime farAhead(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    // This file is named by hand, not through localName, so it reads as year 9999 whatever the
    // time zone.
    writePlainly(dir.filePath(QStringLiteral("9999-12-31_23-59-59_read.trseq")),
                 origin(Transfer::Read, farAhead));
    // With Limit - 1 more files a second apart before Noon, the folder already holds Limit
    // entries.
    for (int i = 1; i < TransferHistory::Limit; ++i)
        writePlainly(dir.filePath(localName(Noon.addSecs(-i), QStringLiteral("read.trseq"))),
                     origin(Transfer::Read, Noon.addSecs(-i)));
    TransferHistory history(dir.path());
    QString error;
    QVERIFY(history.keep(SequencerSettings::defaults(), origin(Transfer::Write, Noon), std::nullopt,
                         &error));
    // The removal that makes room must also leave no error text.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<TransferHistory::Entry> entries = history.entries();
    QCOMPARE(entries.size(), TransferHistory::Limit);
    QCOMPARE(entries.first().origin.time, Noon);
    QCOMPARE(entries.last().origin.time, Noon.addSecs(-(TransferHistory::Limit - 1)));
    // The entry dated 9999 is the one removed. The last one left is Limit - 1 seconds before Noon.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("9999-12-31_23-59-59_read.trseq"))));
}

// Two programs keeping at once both remove the oldest: the second finds
// it gone, which is what it wanted.
void TestTransferHistory::fileRemovedByAnotherProgramIsNoFailure()
{
    QTemporaryDir dir;
    // Limit + 2 entries are made, and only the two past Limit get paths: one never created and one
    // present.
    QList<TransferHistory::Entry> entries(TransferHistory::Limit + 2);
    entries[TransferHistory::Limit].path = dir.filePath(QStringLiteral("gone.trseq"));
    const QString present = dir.filePath(QStringLiteral("present.trseq"));
    QVERIFY(SettingsFile::save(present, SequencerSettings::defaults(), nullptr));
    entries[TransferHistory::Limit + 1].path = present;
    // An empty string means no error, even though gone.trseq never existed. present.trseq is
    // removed.
    QCOMPARE(TransferHistory::prune(entries), QString());
    QVERIFY(!QFileInfo::exists(present));
}

// A named pipe, or links named like kept files, are never opened: not the
// pipe they lead to, not even a sound file elsewhere.
void TestTransferHistory::opensOnlyItsOwnRegularFiles()
{
    // The test needs all three facilities, so it is skipped where any one is absent.
    if (!TestSystem::hasNamedPipes() || !TestSystem::linksAreSymbolic() ||
        !TestSystem::OpenWatch::possible())
        QSKIP("needs named pipes, symbolic links and a watch on what opens a file");
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    // The pipe and a sound settings file lie outside the history. Inside are two links named like
    // entries and one pipe named like an entry.
    const QString pipe = elsewhere.filePath(QStringLiteral("pipe"));
    QVERIFY(TestSystem::makeNamedPipe(pipe));
    const QString sound = elsewhere.filePath(QStringLiteral("sound.trseq"));
    writePlainly(sound, origin(Transfer::Read, Noon));
    QVERIFY(QFile::link(pipe, dir.filePath(localName(Noon, QStringLiteral("read.trseq")))));
    QVERIFY(QFile::link(sound, dir.filePath(localName(Noon, QStringLiteral("read_2.trseq")))));
    const QString ownPipe = dir.filePath(localName(Noon, QStringLiteral("write.trseq")));
    QVERIFY(TestSystem::makeNamedPipe(ownPipe));
    // The watches report whether anything opens either pipe. Opening a FIFO for reading with no
    // writer blocks, so an open would also stall the test.
    const TestSystem::OpenWatch watch(pipe);
    const TestSystem::OpenWatch ownWatch(ownPipe);
    QVERIFY(watch.isWatching() && ownWatch.isWatching());

    TransferHistory history(dir.path());
    // None of the three is listed: not the links and not the pipe.
    QVERIFY(history.entries().isEmpty());
    QString error;
    QVERIFY(history.keep(SequencerSettings::defaults(), origin(Transfer::Read, Noon), std::nullopt,
                         &error));
    // keep still succeeds beside them and adds exactly one entry.
    QCOMPARE(history.entries().size(), 1);
    // A file the user names may be a link, but what it leads to is looked
    // at before it is opened.
    QByteArray contents;
    // readRegularFile refuses the pipe by its kind. The watch then confirms that deciding this
    // needed no open.
    QVERIFY(!LocalFiles::readRegularFile(pipe, 100, &contents, &error));
    QCOMPARE(error, QStringLiteral("it is a named pipe, not a regular file"));
    QVERIFY(!watch.opened());
    QVERIFY(!ownWatch.opened());
}

// Every name of one device is one port; a device that is not there now
// stands for its name.
void TestTransferHistory::oneDeviceOnePort_data()
{
    // Each row holds the port an entry was kept with, the port asked for, and whether latestFor
    // must find it.
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("same");
    QTest::newRow("the same name") << "/dev/null"
                                   << "/dev/null" << true;
    QTest::newRow("a path through ..") << "/dev/null"
                                       << "/dev/../dev/null" << true;
    // "link" stands for a symbolic link to /dev/null that the test makes.
    QTest::newRow("a link, as in /dev/serial/by-id") << "/dev/null"
                                                     << "link" << true;
    QTest::newRow("kept through the link") << "link"
                                           << "/dev/null" << true;
    QTest::newRow("another device") << "/dev/null"
                                    << "/dev/zero" << false;
    // Devices that do not exist compare by path after "." and ".." are resolved.
    QTest::newRow("devices not there, one path") << "/dev/trseq-none"
                                                 << "/dev/./trseq-none" << true;
    QTest::newRow("devices not there, two names") << "/dev/trseq-none"
                                                  << "/dev/trseq-other" << false;
    // The scheme and the host are compared without regard to case.
    QTest::newRow("a URL in two spellings") << "rfc2217://shack:2000"
                                            << "RFC2217://Shack:2000" << true;
    QTest::newRow("two protocols") << "rfc2217://shack:2000"
                                   << "tcp://shack:2000" << false;
    // "tcp:/" with one slash is a different port from the URL.
    QTest::newRow("a URL is no path") << "tcp://shack:2000"
                                      << "tcp:/shack:2000" << false;
}

void TestTransferHistory::oneDeviceOnePort()
{
    if (!TestSystem::hasUnixDevices() || !TestSystem::linksAreSymbolic())
        QSKIP("device files and symbolic links are POSIX's");
    QFETCH(QString, kept);
    QFETCH(QString, asked);
    QFETCH(bool, same);
    QTemporaryDir dir;
    // A link named like a serial port's by-id entry, leading to /dev/null.
    const QString link = dir.filePath(QStringLiteral("usb-FTDI_TTL232R_FT1ABC-if00-port0"));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), link));
    // Maps the row's word "link" to the link's path and leaves every other name as it is.
    const auto named = [&](const QString &name) { return name == "link" ? link : name; };
    TransferHistory history(dir.filePath(QStringLiteral("history")));
    QString error;
    QVERIFY(history.keep(SampleSettings::sample(), origin(Transfer::Read, Noon, named(kept)),
                         std::nullopt, &error));
    // A newer read of /dev/full is kept too, so latestFor must match by device and pass over this
    // entry.
    QVERIFY(history.keep(SequencerSettings::defaults(),
                         origin(Transfer::Read, Noon.addSecs(1), QStringLiteral("/dev/full")),
                         std::nullopt, &error));
    const std::optional<TransferHistory::Entry> last =
        TransferHistory::latestFor(history.entries(), named(asked));
    QCOMPARE(bool(last), same);
    // The entry found reports its port as kept, not as asked.
    if (last)
        QCOMPARE(last->origin.port, named(kept));
}

// Characters that show nothing, or turn the rest of the line around, are
// escaped in every value an origin is read with.
void TestTransferHistory::invisibleCharactersOfAnOriginEscaped_data()
{
    // Each row holds one invisible or direction-changing character and the escape it must be shown
    // as.
    QTest::addColumn<QString>("invisible");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("right-to-left override") << QStringLiteral("\u202e") << "\\u202e";
    QTest::newRow("left-to-right isolate") << QStringLiteral("\u2066") << "\\u2066";
    QTest::newRow("zero-width space") << QStringLiteral("\u200b") << "\\u200b";
    QTest::newRow("zero-width joiner") << QStringLiteral("\u200d") << "\\u200d";
    QTest::newRow("byte order mark") << QStringLiteral("\ufeff") << "\\ufeff";
}

void TestTransferHistory::invisibleCharactersOfAnOriginEscaped()
{
    QFETCH(QString, invisible);
    QFETCH(QString, escaped);
    // The same character goes into port, firmware and tool, so each value of the origin is
    // checked.
    const QString head = QStringLiteral("# read from: /dev/tty%1USB0\n# firmware: 3%1\n"
                                        "# time: 2026-12-17T12:00:00Z\n# by: trseq%1\n")
                             .arg(invisible);
    // The file is these head lines followed by a plain settings file.
    const std::optional<SettingsOrigin> found = SettingsOrigin::fromFile(
        (head + SettingsFile::write(SequencerSettings::defaults())).toUtf8());
    QVERIFY(found);
    QCOMPARE(found->port, "/dev/tty" + escaped + "USB0");
    QCOMPARE(found->firmware, "3" + escaped);
    QCOMPARE(found->tool, "trseq" + escaped);
}

// Settings no sequencer was given are listed, but a write is never
// compared with them; they keep the window's station description, the
// newest one of the port when asked for.
void TestTransferHistory::unwrittenChangesAreNeverASequencersState()
{
    QTemporaryDir dir;
    TransferHistory history(dir.path());
    QString error;
    QVERIFY(history.keep(SequencerSettings::defaults(), origin(Transfer::Read, Noon), std::nullopt,
                         &error));
    StationDescription typed;
    // Output 2 gets a name and an operate time of 25 but no release.
    typed.output(2) = {QStringLiteral("Coax relay"), 25, std::nullopt};
    // The entry is kept with a port, time, tool and the typed description, but not as a transfer.
    QVERIFY2(history.keepUnwritten(SampleSettings::sample(), QStringLiteral("/dev/ttyUSB0"),
                                   Noon.addSecs(60), QStringLiteral("trseq-setup 3.0.0"), &error,
                                   typed),
             qPrintable(error));
    const QList<TransferHistory::Entry> entries = history.entries();
    QCOMPARE(entries.size(), 2);
    QVERIFY(entries[0].unwritten);
    // An unwritten entry's word is "unwritten", and its name uses that word in place of "read" or
    // "write".
    QCOMPARE(entries[0].word(), QStringLiteral("unwritten"));
    QCOMPARE(entries[0].name(), localName(Noon.addSecs(60), QStringLiteral("unwritten")));
    QCOMPARE(entries[0].settings, SampleSettings::sample());
    QCOMPARE(entries[0].origin.port, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(entries[0].origin.time, Noon.addSecs(60));
    QVERIFY(!entries[1].unwritten);
    // By default latestFor passes over unwritten entries and gives the read.
    QCOMPARE(TransferHistory::latestFor(entries, QStringLiteral("/dev/ttyUSB0"))->path,
             entries[1].path);
    QVERIFY(entries[0].description == typed);
    // With Unwritten::Included, the newer unwritten entry is the one given.
    QCOMPARE(TransferHistory::latestFor(entries, QStringLiteral("/dev/ttyUSB0"),
                                        TransferHistory::Unwritten::Included)
                 ->path,
             entries[0].path);
    // Opened as a settings file, it names no transfer it came from.
    const SettingsFile::Parsed parsed = SettingsFile::load(entries[0].path);
    // Loaded as a settings file it gives the settings but no origin.
    QCOMPARE(parsed.settings, SampleSettings::sample());
    QVERIFY(!parsed.origin);
}

// A number counts back from the newest and moves; a name stays the
// entry's while others are kept and the oldest removed.
void TestTransferHistory::namesAreHandlesThatNeverMove()
{
    QTemporaryDir dir;
    TransferHistory history(dir.path());
    QString error;
    // Three reads one second apart.
    for (int i = 0; i < 3; ++i)
        QVERIFY(history.keep(SequencerSettings::defaults(), origin(Transfer::Read, Noon.addSecs(i)),
                             std::nullopt, &error));
    // The middle entry is index 1 now and index 2 once the write below is kept.
    const TransferHistory::Entry second = history.entries()[1];
    QVERIFY(history.keep(SequencerSettings::defaults(), origin(Transfer::Write, Noon.addSecs(3)),
                         std::nullopt, &error));
    const QList<TransferHistory::Entry> entries = history.entries();
    // Its name, its name with ".trseq", and its full path each find it at index 2.
    for (const QString &handle :
         {second.name(), second.name() + QStringLiteral(".trseq"), second.path})
        QCOMPARE(TransferHistory::indexOf(entries, handle), std::optional<qsizetype>(2));
    // A bare number is not a handle for indexOf, so nothing is found.
    QCOMPARE(TransferHistory::indexOf(entries, QStringLiteral("2")), std::nullopt);
}

void TestTransferHistory::folderThatCannotBeWritten()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file"));
    // A regular file stands where the history folder's parent should be, so the folder cannot be
    // made.
    QVERIFY(SettingsFile::save(file, SequencerSettings::defaults(), nullptr));
    TransferHistory history(file + QStringLiteral("/history"));
    QString error;
    QVERIFY(!history.keep(SequencerSettings::defaults(), origin(Transfer::Read, Noon), std::nullopt,
                          &error));
    QVERIFY2(error.startsWith(QStringLiteral("cannot make the history folder ")),
             qPrintable(error));
    // A history that could not be made lists no entries.
    QVERIFY(history.entries().isEmpty());
}

void TestTransferHistory::folderFromTheEnvironment()
{
    // The variable's value is saved here and set again at the end.
    const QByteArray before = qgetenv(TransferHistory::Variable);
    // "off" turns the history off, so fromEnvironment gives nothing.
    qputenv(TransferHistory::Variable, "off");
    QVERIFY(!TransferHistory::fromEnvironment());
    // Any other value is taken as the folder itself.
    qputenv(TransferHistory::Variable, "/tmp/trseq-elsewhere");
    QCOMPARE(TransferHistory::fromEnvironment()->folder(), QStringLiteral("/tmp/trseq-elsewhere"));
    // Unset, the folder ends in "trseq-setup/history" under the platform's data folder.
    qunsetenv(TransferHistory::Variable);
    QVERIFY(TransferHistory::fromEnvironment()->folder().endsWith(
        QStringLiteral("/trseq-setup/history")));
    if (TestSystem::dataFolderFollowsXdg()) {
        // XDG_DATA_HOME is saved and set again after the two cases.
        const QByteArray data = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", "/tmp/trseq-data");
        QCOMPARE(TransferHistory::defaultFolder(),
                 QStringLiteral("/tmp/trseq-data/trseq-setup/history"));
        // Relative, it is ignored, as the XDG rules say, and never makes the
        // history follow the working folder.
        qputenv("XDG_DATA_HOME", "relative/data");
        QCOMPARE(TransferHistory::defaultFolder(),
                 QDir::home().filePath(QStringLiteral(".local/share/trseq-setup/history")));
        qputenv("XDG_DATA_HOME", data);
    }
    qputenv(TransferHistory::Variable, before);
}

// A hand-edited file may say anything in its comments: only the block at
// its head names an origin, and what it says is shown escaped.
void TestTransferHistory::originOnlyFromTheHeadOfAFile()
{
    const QByteArray file = SettingsFile::write(SequencerSettings::defaults()).toUtf8();
    // A plain file has no head lines, so it names no origin.
    QVERIFY(!SettingsOrigin::fromFile(file));
    // Origin lines after the settings are ordinary comments and name no origin.
    const QByteArray late = file + "# read from: COM1\n# time: 2026-12-17T12:00:00Z\n";
    QVERIFY(!SettingsOrigin::fromFile(late));
    // "written to:" gives a Write origin. The literal is split because '1' is a hex digit that
    // \x1b would otherwise take in.
    const QByteArray edited = "# written to: COM\x1b"
                              "1\n# time: 2026-12-17T12:00:00Z\n" +
                              file;
    const std::optional<SettingsOrigin> origin = SettingsOrigin::fromFile(edited);
    QVERIFY(origin);
    QCOMPARE(origin->transfer, Transfer::Write);
    QCOMPARE(origin->port, QStringLiteral("COM\\x1b1"));
    // A time written without milliseconds still reads as Noon.
    QCOMPARE(origin->time, Noon);
    // The head lines do not stop the file from parsing as settings.
    QVERIFY(SettingsFile::parse(edited).settings);
}

void TestTransferHistory::portIsTheDeviceOpened()
{
    QCOMPARE(SettingsOrigin::portName(QStringLiteral("\\\\.\\COM12")), QStringLiteral("COM12"));
    QCOMPARE(SettingsOrigin::portName(QStringLiteral("/dev/ttyUSB0")),
             QStringLiteral("/dev/ttyUSB0"));
    // A newline in the name is shown as \n.
    QCOMPARE(SettingsOrigin::portName(QStringLiteral("/dev/a\nb")), QStringLiteral("/dev/a\\nb"));
}

void TestTransferHistory::changes_data()
{
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("lines");
    // Every row is compared against the defaults' image.
    const QString before = SequencerSettings::defaults().encode();
    // Identical settings give no lines at all.
    QTest::newRow("the same") << before << QStringList();
    // Each change is one line, "setting: old -> new", in the words of the settings file.
    QTest::newRow("one delay") << QStringLiteral("00090808080808080808082001000705")
                               << QStringList{
                                      QStringLiteral("tx-delay out-1 -> out-2: 100 ms -> 150 ms")};
    // Lines come in file order: the outputs first, then the tones.
    QTest::newRow("an OFF tail and a tone")
        << QStringLiteral("00080808080808080808080801000505")
        << QStringList{QStringLiteral("out-5: N.O. -> OFF"), QStringLiteral("out-6: N.O. -> OFF"),
                       QStringLiteral("timeout tone: enabled -> disabled")};
}

void TestTransferHistory::changes()
{
    QFETCH(QString, after);
    QFETCH(QStringList, lines);
    // The row's image is decoded without a check, so every row must hold an image that decode
    // accepts.
    QCOMPARE(
        SettingsFile::changes(SequencerSettings::defaults(), *SequencerSettings::decode(after)),
        lines);
}

QTEST_GUILESS_MAIN(TestTransferHistory)
#include "tst_transferhistory.moc"
