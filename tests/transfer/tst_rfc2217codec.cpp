// SPDX-License-Identifier: GPL-3.0-or-later
// The network serial port's telnet codec against the bytes a server sends:
// data with doubled IAC bytes, options agreed and refused, the server's
// answers to the line settings, and all of it split anywhere across reads.
#include "transfer/line/Rfc2217Codec.h"

#include <QTest>

namespace {

using C = Rfc2217Codec;

// Each value becomes one byte, so 255 gives 0xFF, the IAC byte the codec doubles and escapes with.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int value : values)
        out += char(value);
    return out;
}

// Everything the codec yields for one stream: data bytes, replies in order, the baud rate the
// server confirmed (empty if none) and whether it refused the serial option.
struct Decoded
{
    QByteArray data;
    QByteArray replies;
    std::optional<quint32> baud;
    bool comPortRefused = false;
};

// The stream as the server sent it, cut into reads at the given places.
Decoded decodeInPieces(const QByteArray &stream, const QList<int> &cuts)
{
    // A new codec each call, so no state carries over between splittings of the same stream.
    C codec(2400);
    Decoded out;
    int from = 0;
    // The stream's size is added as the last cut, so the bytes after the last given cut are
    // decoded too; with no cuts the stream goes in one read. Cuts {3, 7} on 10 bytes give reads of
    // bytes 0-2, 3-6 and 7-9; equal cuts give an empty read.
    for (const int cut : cuts + QList<int>{int(stream.size())}) {
        out.data += codec.decode(stream.mid(from, cut - from));
        // Replies are taken after every read, so they pile up in the order the reads produced
        // them.
        out.replies += codec.takeReplies();
        from = cut;
    }
    // Read once, after the last piece, so they describe the whole stream.
    out.baud = codec.confirmedBaud();
    out.comPortRefused = codec.comPortRefused();
    return out;
}

} // namespace

class TestRfc2217Codec : public QObject
{
    Q_OBJECT

private slots:
    void dataHasItsIacBytesDoubled_data();
    void dataHasItsIacBytesDoubled();
    void openingSetsTheWholeLineAtOnce();
    void purgeAsksForBothBuffers();
    void serverStreamsDecode_data();
    void serverStreamsDecode();
    void escapesSplitAnywhereDecodeTheSame_data();
    void escapesSplitAnywhereDecodeTheSame();
};

void TestRfc2217Codec::dataHasItsIacBytesDoubled_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("plain frame") << QByteArray("S\r\n") << QByteArray("S\r\n");
    QTest::newRow("one IAC") << bytes({'a', 255, 'b'}) << bytes({'a', 255, 255, 'b'});
    QTest::newRow("IAC pair at the end") << bytes({0, 255, 255}) << bytes({0, 255, 255, 255, 255});
}

void TestRfc2217Codec::dataHasItsIacBytesDoubled()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, sent);
    QCOMPARE(C::encodeData(data), sent);
    // What goes out comes back as it was.
    QCOMPARE(decodeInPieces(sent, {}).data, data);
}

void TestRfc2217Codec::openingSetsTheWholeLineAtOnce()
{
    const QByteArray offers =
        bytes({255, C::WILL, 0, 255, C::DO, 0, 255, C::WILL, 3, 255, C::DO, 3, 255, C::WILL, 44});
    // The baud subnegotiation carries the rate in four bytes, high byte first: 0x0960 is 9 × 256 +
    // 96 = 2400.
    const QByteArray settings = bytes({255, C::SB, 44, 1, 0, 0,   0x09,  0x60, 255, C::SE, // 2400
                                       255, C::SB, 44, 2, 8, 255, C::SE,                   // 8 bits
                                       255, C::SB, 44, 3, 1, 255, C::SE,                   // none
                                       255, C::SB, 44, 4, 1, 255, C::SE,                   // 1 stop
                                       255, C::SB, 44, 5, 1, 255, C::SE}); // no flow control
    QCOMPARE(C(2400).opening(), offers + settings);
    // A baud rate whose bytes include 255 travels doubled.
    QVERIFY(
        C(0xFF00).opening().contains(bytes({255, C::SB, 44, 1, 0, 0, 255, 255, 0, 255, C::SE})));
}

void TestRfc2217Codec::purgeAsksForBothBuffers()
{
    QCOMPARE(C::purgeBoth(), bytes({255, C::SB, 44, 12, 3, 255, C::SE}));
}

void TestRfc2217Codec::serverStreamsDecode_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("replies");
    // Compared against value_or(0), so a confirmed rate of 0 could not be told from none.
    QTest::addColumn<quint32>("baud"); // 0: none confirmed
    QTest::addColumn<bool>("comPortRefused");

    // Each DO and WILL here agrees to an offer the opening already made, so answering would only
    // start another round; ">31" passes through as data.
    QTest::newRow("answers to our own offers need no reply")
        << bytes({255, C::DO, 0, 255, C::WILL, 0, 255, C::DO, 3, 255, C::WILL, 3, 255, C::DO, 44,
                  '>', '3', '1'})
        << QByteArray(">31") << QByteArray() << 0u << false;
    // As ser2net 4.3 answers the opening, then a settings request.
    QTest::newRow("ser2net's answer to the opening")
        << bytes({255,     C::WILL, 3,     255,   C::DO, 3,     255,     C::WILL, 1,     255,
                  C::DONT, 1,       255,   C::DO, 0,     255,   C::WILL, 0,       255,   C::DO,
                  44,      255,     C::DO, 3,     255,   C::SB, 44,      107,     0,     255,
                  C::SE,   255,     C::SB, 44,    101,   0,     0,       0x09,    0x60,  255,
                  C::SE,   255,     C::SB, 44,    102,   8,     255,     C::SE,   255,   C::SB,
                  44,      103,     1,     255,   C::SE, 255,   C::SB,   44,      104,   1,
                  255,     C::SE,   255,   C::SB, 44,    105,   1,       255,     C::SE, 255,
                  C::SB,   44,      112,   3,     255,   C::SE}) +
               QByteArray(">3100080808080808080808082001000705\r\n")
        << QByteArray(">3100080808080808080808082001000705\r\n") << bytes({255, C::DONT, 1})
        << 2400u << false;
    // Each refusal mirrors its request: DO 24 gets WONT 24, WILL 1 gets DONT 1, DO 31 gets WONT
    // 31; the 'x' between them is still data.
    QTest::newRow("options we do not speak are refused")
        << bytes({255, C::DO, 24, 255, C::WILL, 1, 'x', 255, C::DO, 31}) << QByteArray("x")
        << bytes({255, C::WONT, 24, 255, C::DONT, 1, 255, C::WONT, 31}) << 0u << false;
    QTest::newRow("refusals of a refused option are not answered")
        << bytes({255, C::DONT, 24, 255, C::WONT, 1}) << QByteArray() << QByteArray() << 0u
        << false;
    // Option 44 is one the codec speaks, so the server's WILL 44 is accepted with DO 44.
    QTest::newRow("the server's own offer of an option we speak is taken")
        << bytes({255, C::WILL, 44}) << QByteArray() << bytes({255, C::DO, 44}) << 0u << false;
    // DONT 44 sets the refused flag and draws no answer; "Port" after it is still data.
    QTest::newRow("the serial option refused") << bytes({255, C::DONT, 44, 'P', 'o', 'r', 't'})
                                               << QByteArray("Port") << QByteArray() << 0u << true;
    // The server answers on subcommand 101, 100 above the 1 the opening used; its four bytes
    // 0x0960 confirm 2400.
    QTest::newRow("the server confirms the baud rate")
        << bytes({255, C::SB, 44, 101, 0, 0, 0x09, 0x60, 255, C::SE, 'A'}) << QByteArray("A")
        << QByteArray() << 2400u << false;
    QTest::newRow("notifications are read and ignored")
        << bytes(
               {255, C::SB, 44, 107, 0x30, 255, C::SE, 255, C::SB, 44, 106, 0x60, 255, C::SE, 'B'})
        << QByteArray("B") << QByteArray() << 0u << false;
    // 0, 0, 255, 255, 0 unescapes to 0, 0, 255, 0, which is 0xFF00.
    QTest::newRow("a doubled IAC inside a subnegotiation is one byte")
        << bytes({255, C::SB, 44, 101, 0, 0, 255, 255, 0, 255, C::SE}) << QByteArray()
        << QByteArray() << 0xFF00u << false;
    // The baud is still confirmed from the four bytes read before IAC DO, and the DO 24 that ends
    // the subnegotiation is refused like any other.
    QTest::newRow("a subnegotiation without its SE ends at the next command")
        << bytes({255, C::SB, 44, 101, 0, 0, 0x09, 0x60, 255, C::DO, 24, 'C'}) << QByteArray("C")
        << bytes({255, C::WONT, 24}) << 2400u << false;
    // Over 100000 bytes inside one subnegotiation: none of it becomes data or a confirmed rate,
    // but the 'D' after its SE does come out.
    QTest::newRow("an endless subnegotiation is dropped, the data after it kept")
        << bytes({255, C::SB, 44, 101}) + QByteArray(100000, 'z') + bytes({255, C::SE, 'D'})
        << QByteArray("D") << QByteArray() << 0u << false;
    // One byte where four are due confirms no rate.
    QTest::newRow("a short baud answer is ignored") << bytes({255, C::SB, 44, 101, 9, 255, C::SE})
                                                    << QByteArray() << QByteArray() << 0u << false;
    // IAC followed by 241, 249 or 243 is removed; the letters around them are kept.
    QTest::newRow("other telnet commands mean nothing to the line")
        << bytes({'a', 255, 241, 'b', 255, 249, 'c', 255, 243}) << QByteArray("abc") << QByteArray()
        << 0u << false;
}

void TestRfc2217Codec::serverStreamsDecode()
{
    QFETCH(QByteArray, stream);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, replies);
    QFETCH(quint32, baud);
    QFETCH(bool, comPortRefused);
    const Decoded decoded = decodeInPieces(stream, {});
    QCOMPARE(decoded.data, data);
    QCOMPARE(decoded.replies, replies);
    QCOMPARE(decoded.baud.value_or(0), baud);
    QCOMPARE(decoded.comPortRefused, comPortRefused);
}

void TestRfc2217Codec::escapesSplitAnywhereDecodeTheSame_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::newRow("data, options and answers mixed")
        << bytes({'>', 255, 255, 255,   C::DO, 24,  255,     C::SB, 44,  101, 0,   0,    255,
                  255, 0,   255, C::SE, '3',   255, C::WILL, 1,     '1', 255, 255, '\r', '\n'});
}

void TestRfc2217Codec::escapesSplitAnywhereDecodeTheSame()
{
    QFETCH(QByteArray, stream);
    const Decoded whole = decodeInPieces(stream, {});
    // Worked through: 255 255 gives one 255, IAC DO 24 draws WONT 24, the subnegotiation confirms
    // 0xFF00, IAC WILL 1 draws DONT 1, and the last 255 255 gives the second 255.
    QCOMPARE(whole.data, bytes({'>', 255, '3', '1', 255, '\r', '\n'}));
    // Every pair of cuts with 1 ≤ first ≤ second < 26, 325 splittings in all, so every escape is
    // cut at every point inside it; first equal to second makes an empty middle read.
    for (int first = 1; first < stream.size(); ++first) {
        for (int second = first; second < stream.size(); ++second) {
            const Decoded pieces = decodeInPieces(stream, {first, second});
            QCOMPARE(pieces.data, whole.data);
            QCOMPARE(pieces.replies, whole.replies);
            QCOMPARE(pieces.baud, whole.baud);
        }
    }
}

QTEST_GUILESS_MAIN(TestRfc2217Codec)
#include "tst_rfc2217codec.moc"
