// SPDX-License-Identifier: GPL-3.0-or-later
// trseq-cli.exe over the network from the Windows build, through Debian's
// ser2net on the Linux side in front of the simulated sequencer, with the
// sequencer's real waits: a confirmed write and a read over both
// protocols, and the network ports that will not open.
//
// The server's ports come by environment, as scripts/windows/stage.sh sets
// them: TRSEQ_WINNET_RFC2217 and TRSEQ_WINNET_TCP (URLs in front of the
// simulator), TRSEQ_WINNET_MISSING (a URL in front of a device that does
// not exist) and TRSEQ_WINNET_UNUSED (a URL where nothing listens).
// Without them every case skips.
#include "cli/ExitCode.h"
#include "storage/SettingsFile.h"
#include "tests/support/CliRun.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

QString serverUrl(const char *variable)
{
    return qEnvironmentVariable(variable);
}

} // namespace

class TestWinNetwork : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writeThenReadThroughTheServer_data();
    void writeThenReadThroughTheServer();
    void portThatWillNotOpen_data();
    void portThatWillNotOpen();
};

void TestWinNetwork::init()
{
    if (serverUrl("TRSEQ_WINNET_RFC2217").isEmpty())
        QSKIP("no ser2net in front of a simulated sequencer (TRSEQ_WINNET_RFC2217 unset)");
}

void TestWinNetwork::writeThenReadThroughTheServer_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QByteArray>("image");
    // Each row writes settings of its own, so its read shows its own write
    // came through, whatever the row before left.
    QTest::newRow("RFC 2217") << serverUrl("TRSEQ_WINNET_RFC2217")
                              << QByteArray("0B0102030405060708090A080129000C");
    QTest::newRow("raw TCP") << serverUrl("TRSEQ_WINNET_TCP")
                             << QByteArray("0C0203040506070809050A2000150213");
}

void TestWinNetwork::writeThenReadThroughTheServer()
{
    QFETCH(QString, port);
    QFETCH(QByteArray, image);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("station.trseq"));
    const std::optional<SequencerSettings> settings =
        SequencerSettings::decode(QString::fromLatin1(image));
    QVERIFY(settings);
    QString error;
    QVERIFY2(SettingsFile::save(file, *settings, &error), qPrintable(error));

    const CliRun written =
        CliRun::run({QStringLiteral("write"), file, QStringLiteral("--port"), port});
    QVERIFY2(written.status == ExitCode::Success, written.err.constData());
    QVERIFY2(written.err.startsWith("trseq-cli: wrote the settings to " + port.toUtf8() +
                                    " and read them back"),
             written.err.constData());

    const CliRun read = CliRun::run({QStringLiteral("read"), QStringLiteral("--port"), port});
    QVERIFY2(read.status == ExitCode::Success, read.err.constData());
    QVERIFY2(read.err.startsWith("trseq-cli: read the settings from " + port.toUtf8()),
             read.err.constData());
    const SettingsFile::Parsed parsed = SettingsFile::parse(read.out);
    QVERIFY2(parsed.settings, qPrintable(parsed.refusal.message()));
    QCOMPARE(*parsed.settings, *settings);
}

void TestWinNetwork::portThatWillNotOpen_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("nothing listening")
        << serverUrl("TRSEQ_WINNET_UNUSED") << QByteArray("Nothing is listening at 127.0.0.1:");
    QTest::newRow("the server cannot open its device")
        << serverUrl("TRSEQ_WINNET_MISSING") << QByteArray("Device open failure");
}

// Exit 3 with the reason under the usual first words, on one line, and
// none of the advice about this computer's COM ports.
void TestWinNetwork::portThatWillNotOpen()
{
    QFETCH(QString, port);
    QFETCH(QByteArray, reason);
    const CliRun r = CliRun::run({QStringLiteral("read"), QStringLiteral("--port"), port});
    QCOMPARE(r.status, ExitCode::PortWillNotOpen);
    QVERIFY2(r.err.startsWith("trseq-cli: Error opening " + port.toUtf8() + ": "),
             r.err.constData());
    QVERIFY2(r.err.contains(reason), r.err.constData());
    for (const char *advice : {"Serial ports found", "No serial ports", "Another program"})
        QVERIFY2(!r.err.contains(advice), r.err.constData());
    QCOMPARE(r.err.count('\n'), 1);
}

QTEST_GUILESS_MAIN(TestWinNetwork)
#include "tst_winnetwork.moc"
