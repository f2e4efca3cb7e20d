// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows files' own writer, run under Wine: a new file reaches its name
// whole (written, flushed to the disk, then renamed), a name that is taken is
// never replaced by a create, and a failure leaves nothing behind.
#include "storage/LocalFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each case makes its own QTemporaryDir, so no files carry over from one case to the next.
class TestWinFiles : public QObject
{
    Q_OBJECT

private slots:
    void replacesWholeAndLeavesNoTemporaryFile();
    void createNeverReplacesATakenName();
    void failuresSayWhyAndLeaveNothing();

private:
    // A file that cannot be opened reads as empty, so a missing file and an empty one compare
    // alike.
    static QByteArray contentsOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QStringList entriesOf(const QTemporaryDir &dir)
    {
        // Hidden entries are listed too, so a leftover temporary file shows up in the comparisons
        // however it is named.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

void TestWinFiles::replacesWholeAndLeavesNoTemporaryFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("station.trseq"));
    QString error;
    QVERIFY2(LocalFiles::replaceRegularFile(path, "first\r\n", &error), qPrintable(error));
    QCOMPARE(contentsOf(path), QByteArray("first\r\n"));
    // 3 << 20 is 3,145,728 bytes.
    const QByteArray large(3 << 20, 'x'); // more than one write call
    // The name now exists, so this call replaces a file rather than creating one.
    QVERIFY2(LocalFiles::replaceRegularFile(path, large, &error), qPrintable(error));
    QCOMPARE(contentsOf(path), large);
    QCOMPARE(entriesOf(dir), QStringList{QStringLiteral("station.trseq")});
}

void TestWinFiles::createNeverReplacesATakenName()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2026-12-17T16-40-27.trseq"));
    // Starts true so the check below shows that a successful create cleared it.
    bool taken = true;
    QString error;
    QVERIFY2(LocalFiles::createRegularFile(path, "kept", &taken, &error), qPrintable(error));
    QVERIFY(!taken);
    // A second create on the same name must fail, report it as taken and say why, while the first
    // contents stay.
    QVERIFY(!LocalFiles::createRegularFile(path, "another", &taken, &error));
    QVERIFY(taken);
    QVERIFY(!error.isEmpty());
    QCOMPARE(contentsOf(path), QByteArray("kept"));
    QCOMPARE(entriesOf(dir), QStringList{QFileInfo(path).fileName()});
}

void TestWinFiles::failuresSayWhyAndLeaveNothing()
{
    QTemporaryDir dir;
    QString error;
    // The folder "missing" is never made, so neither call can reach the name.
    const QString nowhere = dir.filePath(QStringLiteral("missing/station.trseq"));
    QVERIFY(!LocalFiles::replaceRegularFile(nowhere, "x", &error));
    QVERIFY(!error.isEmpty());
    bool taken = true;
    // Cleared so the next check shows that createRegularFile set its own reason.
    error.clear();
    QVERIFY(!LocalFiles::createRegularFile(nowhere, "x", &taken, &error));
    QVERIFY(!taken);
    QVERIFY(!error.isEmpty());

    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // A folder under the name is refused with this exact reason and is left in place as the only
    // entry.
    QVERIFY(!LocalFiles::replaceRegularFile(dir.filePath(QStringLiteral("folder")), "x", &error));
    QCOMPARE(error, QStringLiteral("it is a folder, not a regular file"));
    QCOMPARE(entriesOf(dir), QStringList{QStringLiteral("folder")});
}

QTEST_GUILESS_MAIN(TestWinFiles)
#include "tst_winfiles.moc"
