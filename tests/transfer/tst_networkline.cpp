// SPDX-License-Identifier: GPL-3.0-or-later
// The network line against Debian's ser2net on 127.0.0.1, in front of the
// simulated sequencer: a settings request answered through both protocols,
// the far line set to 2400 baud over RFC 2217 though ser2net was set to
// another speed, and every way a connection can fail to be a port.
#include "sim/SimulatedSequencer.h"
#include "tests/support/DelayingProxy.h"
#include "tests/support/Ser2Net.h"
#include "transfer/line/NetworkLine.h"

#include <QTest>

namespace {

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
    return Ser2Net::url(scheme, port);
}

// Opens the raw port and holds it, proven by an answer through it: on a
// busy machine ser2net may still be closing an earlier connection and
// refuse this one later than a refusal is waited for.
bool holdRawPort(NetworkLine &line, quint16 port)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (line.open(url("tcp", port), 2400) && line.write("S\r\n") == 3 &&
            answerWithin(line, 5000).startsWith('>'))
            return true;
        line.close();
        QTest::qWait(200);
    }
    return false;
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
    if (!Ser2Net::installed())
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
        << url("tcp", freeNetworkPort()) << false << int(QSerialPort::DeviceNotFoundError)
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
        QVERIFY(holdRawPort(first, m_server->raw));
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
