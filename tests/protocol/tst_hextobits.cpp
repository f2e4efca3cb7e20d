// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/HexToBits.h"
#include "tests/support/RecordingSink.h"

#include <QTest>

// Table-driven: each row gives the input text, the expected bits and how many messages the sink
// should record.
class TestHexToBits : public QObject
{
    Q_OBJECT

private slots:
    void conversion_data();
    void conversion();
};

void TestHexToBits::conversion_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("bits");
    QTest::addColumn<int>("messages");

    // Each digit becomes four bits, most significant first: '0' gives 0000 and '9' gives 1001.
    QTest::newRow("digits") << "09"
                            << "00001001" << 0;
    QTest::newRow("uppercase") << "AF"
                               << "10101111" << 0;
    // Case does not matter: "af" and "AF" both give 10101111.
    QTest::newRow("lowercase") << "af"
                               << "10101111" << 0;
    QTest::newRow("mixed case") << "aF3"
                                << "101011110011" << 0;
    // Empty input is no error: it gives no bits and no message.
    QTest::newRow("empty") << ""
                           << "" << 0;
    // One bad character anywhere empties the whole result, not just the bits after it.
    QTest::newRow("bad first") << "G1"
                               << "" << 1;
    QTest::newRow("bad last") << "1G"
                              << "" << 1;
    // A second bad character adds no second message.
    QTest::newRow("stops at first bad") << "1GZ"
                                        << "" << 1;
    // Leading spaces and signs are not skipped the way a number parser might skip them.
    QTest::newRow("space") << " 1"
                           << "" << 1;
    QTest::newRow("sign") << "-1"
                          << "" << 1;
    // Non-ASCII and NUL characters are refused like any other non-hex character.
    QTest::newRow("non-ascii") << QString::fromUtf8("\xc3\xa9") << "" << 1;
    QTest::newRow("nul") << QString(QChar(0)) << "" << 1;
}

void TestHexToBits::conversion()
{
    QFETCH(QString, hex);
    QFETCH(QString, bits);
    QFETCH(int, messages);

    RecordingSink sink;
    QCOMPARE(HexToBits(hex, sink), bits);
    QCOMPARE(sink.messages.size(), messages);
    // Every message is the same fixed text, whatever character was bad.
    for (const QString &m : sink.messages)
        QCOMPARE(m, QStringLiteral("This is not hexadecimal number"));
}

QTEST_APPLESS_MAIN(TestHexToBits)
#include "tst_hextobits.moc"
