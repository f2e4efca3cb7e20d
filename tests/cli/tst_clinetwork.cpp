// SPDX-License-Identifier: GPL-3.0-or-later
// trseq-cli through Debian's ser2net on 127.0.0.1 in front of the trseq-sim
// command, with the sequencer's real waits: reads and confirmed writes over
// both protocols and a slow link, and the ways a network port will not open.
#include "cli/ExitCode.h"
#include "storage/SettingsFile.h"
#include "storage/TransferHistory.h"
#include "tests/support/CliRun.h"
#include "tests/support/DelayingProxy.h"
#include "tests/support/Ser2Net.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString SimImage = QStringLiteral("0B0102030405060708090A080129000C");

// trseq-sim on a link in a temporary folder, stopped when it goes.
class SimProcess
{
public:
    SimProcess()
    {
        m_process.start(QStringLiteral(TRSEQ_SIM_COMMAND),
                        {QStringLiteral("--link"), link(), QStringLiteral("--image"), SimImage});
        if (!m_process.waitForReadyRead(10000))
            qFatal("trseq-sim did not start");
    }
    ~SimProcess()
    {
        m_process.terminate();
        m_process.waitForFinished(10000);
    }
    QString link() const { return m_dir.filePath(QStringLiteral("ttySEQ")); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

} // namespace

class TestCliNetwork : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void transfersThroughTheServer_data();
    void transfersThroughTheServer();
    void portThatWillNotOpen_data();
    void portThatWillNotOpen();

private:
    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<Ser2Net> m_server;
};

void TestCliNetwork::init()
{
    if (!Ser2Net::installed())
        QSKIP("ser2net is not installed (Debian package ser2net)");
    m_sim = std::make_unique<SimProcess>();
    m_server = std::make_unique<Ser2Net>();
    QVERIFY(m_server->start(m_sim->link()));
}

void TestCliNetwork::cleanup()
{
    m_server.reset();
    m_sim.reset();
}

void TestCliNetwork::transfersThroughTheServer_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("rfc2217");
    QTest::addColumn<int>("delay"); // milliseconds each way
    QTest::newRow("read, RFC 2217") << "read" << true << 0;
    QTest::newRow("write, RFC 2217") << "write" << true << 0;
    QTest::newRow("read, raw TCP") << "read" << false << 0;
    QTest::newRow("write, raw TCP") << "write" << false << 0;
    QTest::newRow("read, 300 ms each way") << "read" << true << 300;
    QTest::newRow("write, 300 ms each way") << "write" << true << 300;
}

// The port as typed with capitals is one port with its one spelling: that
// spelling is what the history keeps.
void TestCliNetwork::transfersThroughTheServer()
{
    QFETCH(QString, command);
    QFETCH(bool, rfc2217);
    QFETCH(int, delay);
    const quint16 serverPort = rfc2217 ? m_server->rfc2217 : m_server->raw;
    DelayingProxy proxy(serverPort, delay);
    const quint16 port = delay > 0 ? proxy.port() : serverPort;
    const QString typed = Ser2Net::url(rfc2217 ? "RFC2217" : "TCP", port);
    const QString url = Ser2Net::url(rfc2217 ? "rfc2217" : "tcp", port);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("station.trseq"));
    QVERIFY(SettingsFile::save(file, *SequencerSettings::decode(SimImage), nullptr));
    CliRun::Start start;
    start.history = dir.filePath(QStringLiteral("history"));
    const QStringList arguments = command == QLatin1String("read")
                                      ? QStringList{command, QStringLiteral("--port"), typed}
                                      : QStringList{command, file, QStringLiteral("--port"), typed};
    const CliRun r = CliRun::run(arguments, start);
    QVERIFY2(r.status == ExitCode::Success, r.err.constData());
    if (command == QLatin1String("read")) {
        QVERIFY2(
            r.err.startsWith("trseq-cli: read the settings from " + typed.toUtf8() + " (firmware "),
            r.err.constData());
        const SettingsFile::Parsed parsed = SettingsFile::parse(r.out);
        QVERIFY2(parsed.settings, qPrintable(parsed.refusal.message()));
        QCOMPARE(*parsed.settings, *SequencerSettings::decode(SimImage));
    } else {
        QVERIFY2(r.out.contains("no earlier state of this port is known"), r.out.constData());
        QVERIFY2(r.err.startsWith("trseq-cli: wrote the settings to " + typed.toUtf8() +
                                  " and read them back"),
                 r.err.constData());
    }
    const QList<TransferHistory::Entry> kept = TransferHistory(start.history).entries();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().origin.port, url);
}

void TestCliNetwork::portThatWillNotOpen_data()
{
    QTest::addColumn<QString>("port"); // %1: the server's port to a missing device
    QTest::addColumn<QString>("reason");
    QTest::newRow("nothing listening")
        << Ser2Net::url("tcp", freeNetworkPort()) << "Nothing is listening at 127.0.0.1:";
    QTest::newRow("the server cannot open its device") << "tcp://127.0.0.1:%1"
                                                       << "Device open failure";
    // A name under .invalid never resolves; a resolver that hangs instead
    // meets the connection's time limit.
    QTest::newRow("unknown host") << "rfc2217://trseq.invalid:2000"
                                  << "(The host trseq.invalid is not known|No connection to "
                                     "trseq.invalid:2000 within 5 seconds)";
}

// Exit 3 with the reason under the usual first words, and none of the
// advice about serial devices on this computer.
void TestCliNetwork::portThatWillNotOpen()
{
    QFETCH(QString, port);
    QFETCH(QString, reason);
    port.replace(QLatin1String("%1"), QString::number(m_server->missing));
    const CliRun r = CliRun::run({QStringLiteral("read"), QStringLiteral("--port"), port});
    QCOMPARE(r.status, ExitCode::PortWillNotOpen);
    QVERIFY2(r.err.startsWith("trseq-cli: Error opening " + port.toUtf8() + ": "),
             r.err.constData());
    QVERIFY2(QString::fromUtf8(r.err).contains(QRegularExpression(reason)), r.err.constData());
    for (const char *advice :
         {"Serial ports found", "No serial ports", "usermod", "udev", "Another program", "group"})
        QVERIFY2(!r.err.contains(advice), r.err.constData());
    QCOMPARE(r.err.count('\n'), 1);
}

QTEST_GUILESS_MAIN(TestCliNetwork)
#include "tst_clinetwork.moc"
