// SPDX-License-Identifier: GPL-3.0-or-later
// How a network port is named: the two schemes, host names and addresses,
// the port number, and everything else refused with its reason.
#include "transfer/ports/NetworkPort.h"

#include <QTest>

// Registers the Protocol enum with Qt's meta-type system, so the data rows can carry it as a
// column and QFETCH can read it back out.
Q_DECLARE_METATYPE(NetworkPort::Protocol)

class TestNetworkPort : public QObject
{
    Q_OBJECT

private slots:
    void namesAreParsed_data();
    void namesAreParsed();
    void badNamesAreRefused_data();
    void badNamesAreRefused();
    void onlyTheTwoSchemesAreNetworkNames();
};

void TestNetworkPort::namesAreParsed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<NetworkPort::Protocol>("protocol");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("url");
    using P = NetworkPort::Protocol;
    QTest::newRow("rfc2217, a name")
        << "rfc2217://shack.example.org:3001" << P::Rfc2217 << "shack.example.org" << 3001
        << "rfc2217://shack.example.org:3001";
    QTest::newRow("tcp, IPv4") << "tcp://127.0.0.1:2000" << P::RawTcp << "127.0.0.1" << 2000
                               << "tcp://127.0.0.1:2000";
    // The host column holds "::1" bare, while url() puts the brackets back; only the brackets tell
    // the address's own colons from the colon before the port.
    QTest::newRow("IPv6 in brackets")
        << "rfc2217://[::1]:65535" << P::Rfc2217 << "::1" << 65535 << "rfc2217://[::1]:65535";
    QTest::newRow("IPv6 with an IPv4 tail")
        << "tcp://[::ffff:192.0.2.1]:1" << P::RawTcp << "::ffff:192.0.2.1" << 1
        << "tcp://[::ffff:192.0.2.1]:1";
    QTest::newRow("full IPv6") << "tcp://[2001:db8:0:0:0:0:0:1]:7" << P::RawTcp
                               << "2001:db8:0:0:0:0:0:1" << 7 << "tcp://[2001:db8:0:0:0:0:0:1]:7";
    QTest::newRow("scheme and host in capitals")
        << "RFC2217://Shack:3001" << P::Rfc2217 << "Shack" << 3001 << "rfc2217://shack:3001";
}

// Parsing must succeed, and the reason is printed if it does not. Each field is then compared, and
// the spelling from url() must parse to a port equal to the first one.
void TestNetworkPort::namesAreParsed()
{
    QFETCH(QString, text);
    QFETCH(NetworkPort::Protocol, protocol);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, url);
    QString why;
    const std::optional<NetworkPort> parsed = NetworkPort::parse(text, &why);
    QVERIFY2(parsed, qPrintable(why));
    QCOMPARE(parsed->protocol, protocol);
    QCOMPARE(parsed->host, host);
    // The column is an int, so the parsed port is widened before the comparison; without the cast
    // QCOMPARE would meet two different types.
    QCOMPARE(int(parsed->port), port);
    QCOMPARE(parsed->url(), url);
    // The one spelling names the same port again.
    QVERIFY(NetworkPort::parse(parsed->url(), nullptr) == parsed);
}

// Each row pairs refused text with a fragment that the reason must contain, not the whole message.
// A fault after the port counts against the port and a fault before it against the host; bracketed
// text that is not a plain IPv6 address counts against IPv6.
void TestNetworkPort::badNamesAreRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no port") << "rfc2217://shack"
                             << "HOST:PORT";
    QTest::newRow("empty port") << "tcp://shack:"
                                << "1 to 65535";
    QTest::newRow("port 0") << "tcp://shack:0"
                            << "1 to 65535";
    QTest::newRow("port too large") << "tcp://shack:65536"
                                    << "1 to 65535";
    QTest::newRow("port not a number") << "tcp://shack:+80"
                                       << "1 to 65535";
    QTest::newRow("no host") << "tcp://:2000"
                             << "host name";
    // The "/x" after the port makes the port text something other than a number, so the port is
    // blamed here, not a path.
    QTest::newRow("a path after the port") << "tcp://shack:2000/x"
                                           << "1 to 65535";
    QTest::newRow("user information") << "rfc2217://me@shack:2000"
                                      << "host name";
    QTest::newRow("a space in the host") << "tcp://sh ack:2000"
                                         << "host name";
    // An escape sequence inside the host must be refused as a bad host name, so it can never reach
    // a terminal as part of a port name.
    QTest::newRow("a control character")
        << QStringLiteral("tcp://sh\x1b[2Jack:2000") << "host name";
    QTest::newRow("a line feed after the port") << "tcp://shack:2000\n"
                                                << "1 to 65535";
    QTest::newRow("a line feed after the host") << "tcp://shack\n:2000"
                                                << "host name";
    // A line feed inside the brackets is blamed on the IPv6 address, not on the host name, because
    // the bracketed text is judged as an address.
    QTest::newRow("a line feed in an IPv6 address") << "tcp://[::ffff:10.0.0.1\n]:2000"
                                                    << "IPv6";
    QTest::newRow("IPv6 without brackets") << "tcp://::1:2000"
                                           << "brackets";
    QTest::newRow("not IPv6 in brackets") << "tcp://[shack]:2000"
                                          << "IPv6";
    QTest::newRow("two shortenings") << "tcp://[1::2::3]:2000"
                                     << "IPv6";
    QTest::newRow("a zone") << "tcp://[fe80::1%eth0]:2000"
                            << "IPv6";
    QTest::newRow("nine groups") << "tcp://[1:2:3:4:5:6:7:8:9]:2000"
                                 << "IPv6";
    QTest::newRow("another scheme") << "telnet://shack:23"
                                    << "rfc2217:// or tcp://";
}

// parse must return no port, and it must still write a reason into why that holds the expected
// fragment.
void TestNetworkPort::badNamesAreRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QString why;
    QVERIFY(!NetworkPort::parse(text, &why));
    QVERIFY2(why.contains(reason), qPrintable(why));
}

void TestNetworkPort::onlyTheTwoSchemesAreNetworkNames()
{
    QVERIFY(NetworkPort::isNetworkName(QStringLiteral("rfc2217://x:1")));
    QVERIFY(NetworkPort::isNetworkName(QStringLiteral("TCP://x")));
    for (const char *serial : {"7", "/dev/ttyUSB0", "COM3", "tcp:/x:1", "./tcp://x:1"})
        QVERIFY2(!NetworkPort::isNetworkName(QString::fromLatin1(serial)), serial);
}

QTEST_GUILESS_MAIN(TestNetworkPort)
#include "tst_networkport.moc"
