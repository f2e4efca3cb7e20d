// SPDX-License-Identifier: GPL-3.0-or-later
// The network line against Debian's ser2net on 127.0.0.1, in front of the
// simulated sequencer: a settings request answered through both protocols,
// the far line set to 2400 baud over RFC 2217 though ser2net was set to
// another speed, and every way a connection can fail to be a port.
#include "sim/SimulatedSequencer.h"
#include "tests/support/DelayingProxy.h"
#include "transfer/line/NetworkLine.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A port number nobody on 127.0.0.1 listens at this moment.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// ser2net in the foreground with a configuration of its own: one RFC 2217
// and one raw port in front of a device, both set to 9600 baud, and a
// raw port in front of a device that does not exist.
struct Ser2Net
{
    QTemporaryDir dir;
    QProcess process;
    quint16 rfc2217 = freePort();
    quint16 raw = freePort();
    quint16 missing = freePort();

    bool start(const QString &device)
    {
        const QString config = dir.filePath(QStringLiteral("ser2net.yaml"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const QString connection = QStringLiteral("connection: &c%1\n"
                                                  "    accepter: %2tcp,127.0.0.1,%1\n"
                                                  "    connector: serialdev,%3,9600n81,local\n");
        file.write((connection.arg(rfc2217).arg(QStringLiteral("telnet(rfc2217),"), device) +
                    connection.arg(raw).arg(QString(), device) +
                    connection.arg(missing).arg(QString(), dir.filePath(QStringLiteral("none"))))
                       .toUtf8());
        file.close();
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStandardPaths::findExecutable(QStringLiteral("ser2net"),
                                                     {QStringLiteral("/usr/sbin")}),
                      {QStringLiteral("-n"), QStringLiteral("-c"), config});
        if (!process.waitForStarted())
            return false;
        for (int attempt = 0; attempt < 100; ++attempt) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, missing);
            if (probe.waitForConnected(100))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    ~Ser2Net()
    {
        process.terminate();
        process.waitForFinished(3000);
    }
};

// What comes back in the time given, the simulator served meanwhile.
QByteArray answerWithin(NetworkLine &line, int milliseconds)
{
    QByteArray answer;
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired() && !answer.endsWith('\n')) {
        QTest::qWait(20);
        answer += line.readWaiting();
    }
    return answer;
}

QString url(const char *scheme, quint16 port)
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(QLatin1String(scheme)).arg(port);
}

} // namespace

class TestNetworkLine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void requestAnswered_data();
    void requestAnswered();
    void failuresToConnectAreOpenFailures_data();
    void failuresToConnectAreOpenFailures();
    void slowLinkStillAnswers();
    void dropMidTransferFailsTheLine();

private:
    std::unique_ptr<SimulatedSequencer> m_sim;
    std::unique_ptr<Ser2Net> m_server;
};

void TestNetworkLine::init()
{
    if (QStandardPaths::findExecutable(QStringLiteral("ser2net"), {QStringLiteral("/usr/sbin")})
            .isEmpty())
        QSKIP("ser2net is not installed (Debian package ser2net)");
    m_sim = std::make_unique<SimulatedSequencer>();
    QVERIFY(m_sim->start());
    m_sim->setAutoPump(true);
    m_server = std::make_unique<Ser2Net>();
    QVERIFY(m_server->start(m_sim->devicePath()));
}

void TestNetworkLine::requestAnswered_data()
{
    QTest::addColumn<bool>("rfc2217");
    QTest::addColumn<int>("farBaud");
    QTest::newRow("rfc2217 sets the far line") << true << 2400;
    QTest::newRow("raw leaves it as the server has it") << false << 9600;
}

void TestNetworkLine::requestAnswered()
{
    QFETCH(bool, rfc2217);
    QFETCH(int, farBaud);
    QObject owner;
    NetworkLine line(&owner, 65536);
    QVERIFY2(
        line.open(rfc2217 ? url("rfc2217", m_server->rfc2217) : url("tcp", m_server->raw), 2400),
        qPrintable(line.openReason()));
    QCOMPARE(m_sim->lineSettings().baud, farBaud);
    line.purge();
    QCOMPARE(line.write("S\r\n"), qint64(3));
    const QByteArray answer = answerWithin(line, 5000);
    QCOMPARE(answer, ">31" + m_sim->image() + "\r\n");
    line.close();
    QVERIFY(!line.isOpen());
}

void TestNetworkLine::failuresToConnectAreOpenFailures_data()
{
    QTest::addColumn<QString>("port"); // %1: the server's raw port, %2: its missing device
    QTest::addColumn<bool>("holdFirst");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the server cannot open its device")
        << "tcp://127.0.0.1:%2" << false << int(QSerialPort::OpenError) << "Device open failure";
    QTest::newRow("another client holds the port")
        << "tcp://127.0.0.1:%1" << true << int(QSerialPort::OpenError) << "Port already in use";
    QTest::newRow("nothing listening")
        << url("tcp", freePort()) << false << int(QSerialPort::DeviceNotFoundError)
        << "Nothing is listening";
    QTest::newRow("not a network port")
        << "tcp://127.0.0.1" << false << int(QSerialPort::DeviceNotFoundError) << "HOST:PORT";
}

void TestNetworkLine::failuresToConnectAreOpenFailures()
{
    QFETCH(QString, port);
    QFETCH(bool, holdFirst);
    QFETCH(int, error);
    QFETCH(QString, reason);
    QObject owner;
    NetworkLine first(&owner, 65536);
    if (holdFirst)
        QVERIFY(first.open(url("tcp", m_server->raw), 2400));
    NetworkLine line(&owner, 65536);
    QVERIFY(!line.open(port.replace(QLatin1String("%1"), QString::number(m_server->raw))
                           .replace(QLatin1String("%2"), QString::number(m_server->missing)),
                       2400));
    QVERIFY(!line.isOpen());
    QCOMPARE(int(line.openError()), error);
    QVERIFY2(line.openReason().contains(reason), qPrintable(line.openReason()));
}

// 300 ms each way: the far line is still set and the answer still comes,
// well inside the second the sequencer is given.
void TestNetworkLine::slowLinkStillAnswers()
{
    DelayingProxy proxy(m_server->rfc2217, 300);
    QObject owner;
    NetworkLine line(&owner, 65536);
    QVERIFY2(line.open(url("rfc2217", proxy.port()), 2400), qPrintable(line.openReason()));
    QCOMPARE(m_sim->lineSettings().baud, 2400);
    line.purge();
    QCOMPARE(line.write("S\r\n"), qint64(3));
    QCOMPARE(answerWithin(line, 5000), ">31" + m_sim->image() + "\r\n");
}

void TestNetworkLine::dropMidTransferFailsTheLine()
{
    DelayingProxy proxy(m_server->raw, 0);
    QObject owner;
    NetworkLine line(&owner, 65536);
    QVERIFY2(line.open(url("tcp", proxy.port()), 2400), qPrintable(line.openReason()));
    QCOMPARE(line.write("S\r\n"), qint64(3));
    QCOMPARE(answerWithin(line, 5000), ">31" + m_sim->image() + "\r\n");
    proxy.drop();
    QTRY_VERIFY(line.readWaiting().isEmpty() && line.write("S\r\n") == -1);
    line.close();
    QVERIFY(!line.isOpen());
}

QTEST_GUILESS_MAIN(TestNetworkLine)
#include "tst_networkline.moc"
