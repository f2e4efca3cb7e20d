// SPDX-License-Identifier: GPL-3.0-or-later
// The history of transfers: what a kept file holds and is named, the order
// it is listed in, the limit, a folder that cannot be written, where the
// folder is, and the lines that say what changed.
#include "protocol/LocalFiles.h"
#include "protocol/SettingsFile.h"
#include "protocol/TransferHistory.h"
#include "tests/support/SampleSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Transfer = SettingsOrigin::Transfer;

namespace {

// A fixed UTC instant gives the same stamps on every run, but kept files are named in local time,
// so tests compare names against localName(Noon, …) and not against a literal.
const QDateTime Noon(QDate(2026, 12, 17), QTime(12, 0, 0), Qt::UTC);

// Only the transfer, the time and the device vary between tests; the firmware "31" and the program
// text are the same in every origin, so two origins built with equal arguments compare equal.
SettingsOrigin origin(Transfer transfer, const QDateTime &time,
                      const QString &device = QStringLiteral("/dev/ttyUSB0"))
{
    return SettingsOrigin::of(transfer, device, "31", time, QStringLiteral("trseq-cli 3.0.0"));
}

// A path that cannot be opened reads as an empty array, so a missing file fails the comparison
// that follows instead of stopping the test.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The name a kept file must carry: the time converted to local time to the second, an underscore,
// then the rest. For Noon in a zone one hour east of UTC and "read.trseq" this gives
// "2026-12-17_13-00-00_read.trseq".
QString localName(const QDateTime &time, const QString &rest)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss_")) + rest;
}

} // namespace

class TestTransferHistory : public QObject
{
    Q_OBJECT

private slots:
    void keptFileIsASettingsFileWithItsOrigin();
    void newestFirstWithinOneSecond();
    void oldestGoBeyondTheLimit();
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
    // The history folder lies two levels below a fresh temporary directory, so keep has to create
    // both "a" and "history" before it can write the file.
    TransferHistory history(dir.filePath(QStringLiteral("a/history")));
    const SequencerSettings settings = SampleSettings::sample();
    // The device name carries an escape character; the origin must hold it as the printable text
    // backslash, x, 1, b, so the raw character never reaches a terminal or a file.
    const SettingsOrigin read = origin(Transfer::Read, Noon, QStringLiteral("/dev/tty\x1b[2J"));
    QString error;
    // keep returns false and fills error when it fails; qPrintable puts that reason in the test
    // log.
    QVERIFY2(history.keep(settings, read, std::nullopt, &error), qPrintable(error));

    const QList<TransferHistory::Entry> entries = history.entries();
    QCOMPARE(entries.size(), 1);
    // Only the file name is compared, because the folder part is whatever QTemporaryDir chose.
    QCOMPARE(QFileInfo(entries[0].path).fileName(), localName(Noon, QStringLiteral("read.trseq")));
    QCOMPARE(entries[0].settings, settings);
    QCOMPARE(entries[0].origin, read);
    QCOMPARE(entries[0].origin.port, QStringLiteral("/dev/tty\\x1b[2J"));

    // The reader skips the origin's lines; the file is the one a save writes.
    const QByteArray contents = contentsOf(entries[0].path);
    // The head block in order: the title line, the four origin lines with the port already escaped
    // and the time in UTC with milliseconds, then the first setting.
    QVERIFY(contents.startsWith("# T/R sequencer settings.\n"
                                "# read from: /dev/tty\\x1b[2J\n"
                                "# firmware: 31\n"
                                "# time: 2026-12-17T12:00:00.000Z\n"
                                "# by: trseq-cli 3.0.0\n"
                                "format = 1\n"));
    // The ordinary loader opens a kept file and gives back both the settings and the origin, so
    // the history needs no reader of its own.
    const SettingsFile::Parsed parsed = SettingsFile::load(entries[0].path);
    QCOMPARE(parsed.settings, settings);
    QCOMPARE(parsed.origin, read);
    // The whole file must equal a write of the same settings and origin, with the same nullopt
    // second argument that keep was given.
    QCOMPARE(contents, SettingsFile::write(settings, std::nullopt, read).toUtf8());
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
    // Three writes, all stamped Noon, differ only in the first TX delay, so each entry can be told
    // apart by txDelay[0].
    for (int i = 0; i < 3; ++i) {
        settings.txDelay[0] = i;
        QVERIFY(history.keep(settings, origin(Transfer::Write, Noon), std::nullopt, &error));
        kept.prepend(QString::number(i));
    }
    // A read stamped a minute earlier but kept last must still list first: the order follows when
    // keep was called, not the time in the origin.
    QVERIFY(
        history.keep(settings, origin(Transfer::Read, Noon.addSecs(-60)), std::nullopt, &error));
    const QList<TransferHistory::Entry> entries = history.entries();
    QCOMPARE(entries.size(), 4);
    // The newest kept comes first, then the writes from the last to the first.
    QCOMPARE(entries[0].origin.transfer, Transfer::Read);
    QCOMPARE(entries[1].settings.txDelay[0], 2);
    QCOMPARE(entries[2].settings.txDelay[0], 1);
    QCOMPARE(entries[3].settings.txDelay[0], 0);
    QCOMPARE(entries[3].origin.time, Noon);
    // The first write takes the plain name; the second and third, in the same second, get "_2" and
    // "_3" before the suffix, since an existing name is never reused.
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
    // Fills the folder with exactly Limit history files, one per second from Noon, so the next
    // keep puts it one over.
    for (int i = 0; i < TransferHistory::Limit; ++i) {
        const QDateTime time = Noon.addSecs(i);
        // Written plainly: a thousand flushes to the disk would take seconds.
        QFile file(dir.filePath(localName(time, QStringLiteral("read.trseq"))));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            SettingsFile::write(settings, std::nullopt, origin(Transfer::Read, time)).toUtf8());
    }
    // A name that does not follow the history's pattern: it must neither count toward Limit nor be
    // removed.
    const QString own = dir.filePath(QStringLiteral("station.trseq"));
    QVERIFY(SettingsFile::save(own, settings, nullptr));
    TransferHistory history(dir.path());
    QString error;
    // Stamped a day later, so this is the newest; the folder now holds Limit + 1 history files.
    QVERIFY(history.keep(settings, origin(Transfer::Write, Noon.addDays(1)), std::nullopt, &error));
    const QList<TransferHistory::Entry> entries = history.entries();
    // Exactly Limit remain: the write just kept at the front, and at the back the file from Noon +
    // 1 s. With Limit files at Noon + 0 … Limit − 1 s plus one more, dropping the Noon file alone
    // brings the count back to Limit.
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
    // The first create of a new path succeeds; the second, to the same path, fails and sets taken,
    // which tells a caller to pick another name rather than that the disk failed.
    QVERIFY(LocalFiles::createRegularFile(path, "first\n", &taken, &error));
    QVERIFY(!LocalFiles::createRegularFile(path, "second\n", &taken, &error));
    QVERIFY(taken);
    QCOMPARE(contentsOf(path), QByteArray("first\n"));
    // No partial or temporary file is left beside the original. Hidden is included so that a
    // leftover dot-file would show too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"taken"});
    // A missing parent folder also fails, but it resets taken to false, because the failure is not
    // a clash of names.
    QVERIFY(!LocalFiles::createRegularFile(dir.filePath(QStringLiteral("none/x")), "x", &taken,
                                           &error));
    QVERIFY(!taken);
}

void TestTransferHistory::folderThatCannotBeWritten()
{
    QTemporaryDir dir;
    // A regular file stands where a folder is needed, so no history folder can ever be made
    // beneath it.
    const QString file = dir.filePath(QStringLiteral("file"));
    QVERIFY(SettingsFile::save(file, SequencerSettings::defaults(), nullptr));
    TransferHistory history(file + QStringLiteral("/history"));
    QString error;
    QVERIFY(!history.keep(SequencerSettings::defaults(), origin(Transfer::Read, Noon), std::nullopt,
                          &error));
    // Only the fixed start of the message is checked; the path and the reason that follow may
    // vary.
    QVERIFY2(error.startsWith(QStringLiteral("cannot make the history folder ")),
             qPrintable(error));
    // A history whose folder cannot exist lists nothing, and listing it does not fail.
    QVERIFY(history.entries().isEmpty());
}

void TestTransferHistory::folderFromTheEnvironment()
{
    // The variable's value is saved here and set back at the end, so the tests that run after this
    // one see it unchanged.
    const QByteArray before = qgetenv(TransferHistory::Variable);
    // The value "off" turns the history off, and fromEnvironment then returns nothing; any other
    // value is taken as the folder itself.
    qputenv(TransferHistory::Variable, "off");
    QVERIFY(!TransferHistory::fromEnvironment());
    qputenv(TransferHistory::Variable, "/tmp/trseq-elsewhere");
    QCOMPARE(TransferHistory::fromEnvironment()->folder(), QStringLiteral("/tmp/trseq-elsewhere"));
    // With the variable unset, the folder is the default one, ending in "/trseq-setup/history".
    qunsetenv(TransferHistory::Variable);
    QVERIFY(TransferHistory::fromEnvironment()->folder().endsWith(
        QStringLiteral("/trseq-setup/history")));
#ifdef Q_OS_LINUX
    // On Linux the default folder lies under XDG_DATA_HOME; that variable is also saved first and
    // set back after the check.
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/trseq-data");
    QCOMPARE(TransferHistory::defaultFolder(),
             QStringLiteral("/tmp/trseq-data/trseq-setup/history"));
    qputenv("XDG_DATA_HOME", data);
#endif
    qputenv(TransferHistory::Variable, before);
}

// A hand-edited file may say anything in its comments: only the block at
// its head names an origin, and what it says is shown escaped.
void TestTransferHistory::originOnlyFromTheHeadOfAFile()
{
    // A file written without an origin has no origin block at its head.
    const QByteArray file = SettingsFile::write(SequencerSettings::defaults()).toUtf8();
    QVERIFY(!SettingsOrigin::fromFile(file));
    // Origin lines placed after the settings are ignored, because only the comments before the
    // first setting are read as an origin.
    const QByteArray late = file + "# read from: COM1\n# time: 2026-12-17T12:00:00Z\n";
    QVERIFY(!SettingsOrigin::fromFile(late));
    // The literal is split right after the escape so that the compiler does not read the following
    // "1" as part of a longer hex escape.
    const QByteArray edited = "# written to: COM\x1b"
                              "1\n# time: 2026-12-17T12:00:00Z\n" +
                              file;
    const std::optional<SettingsOrigin> origin = SettingsOrigin::fromFile(edited);
    QVERIFY(origin);
    QCOMPARE(origin->transfer, Transfer::Write);
    // The control character in the port is kept escaped, as the same backslash-x text that keep
    // writes.
    QCOMPARE(origin->port, QStringLiteral("COM\\x1b1"));
    // A time with no milliseconds reads as the same instant as Noon.
    QCOMPARE(origin->time, Noon);
    // The origin block at the head does not stop the settings below it from parsing.
    QVERIFY(SettingsFile::parse(edited).settings);
}

void TestTransferHistory::portIsTheDeviceOpened()
{
    // The Windows device-namespace prefix is dropped and only the COM name is kept; a Unix path
    // stays whole; a newline inside a name is shown as backslash-n.
    QCOMPARE(SettingsOrigin::portName(QStringLiteral("\\\\.\\COM12")), QStringLiteral("COM12"));
    QCOMPARE(SettingsOrigin::portName(QStringLiteral("/dev/ttyUSB0")),
             QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(SettingsOrigin::portName(QStringLiteral("/dev/a\nb")), QStringLiteral("/dev/a\\nb"));
}

void TestTransferHistory::changes_data()
{
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("lines");
    // The defaults' own image; given back as "after", it must produce no change lines at all.
    const QString before = SequencerSettings::defaults().encode();
    QTest::newRow("the same") << before << QStringList();
    // Each "after" is a hex image compared against the defaults; "lines" are the change lines
    // expected, in the order SettingsFile::changes gives them.
    QTest::newRow("one delay") << QStringLiteral("00090808080808080808082001000705")
                               << QStringList{
                                      QStringLiteral("tx-delay out-1 -> out-2: 100 ms -> 150 ms")};
    QTest::newRow("an OFF tail and a tone")
        << QStringLiteral("00080808080808080808080801000505")
        << QStringList{QStringLiteral("out-5: N.O. -> OFF"), QStringLiteral("out-6: N.O. -> OFF"),
                       QStringLiteral("timeout tone: enabled -> disabled")};
}

void TestTransferHistory::changes()
{
    QFETCH(QString, after);
    QFETCH(QStringList, lines);
    // decode's result is dereferenced without a check, so every image in the table must decode.
    QCOMPARE(
        SettingsFile::changes(SequencerSettings::defaults(), *SequencerSettings::decode(after)),
        lines);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication; nothing here draws or measures text.
QTEST_GUILESS_MAIN(TestTransferHistory)
#include "tst_transferhistory.moc"
