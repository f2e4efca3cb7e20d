// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/SettingsFrames.h"

#include <QRandomGenerator>
#include <QTest>

using namespace SettingsFrames;

namespace {

// Builds a device answer: '>', then two firmware characters, the image and a tail. With the
// defaults that is 1 + 2 + 32 + 2 = 37 bytes.
QByteArray response(const QByteArray &image, const QByteArray &firmware = "31",
                    const QByteArray &tail = "\r\n")
{
    return '>' + firmware + image + tail;
}

// The write checksum of this image is 5F; the checksum rows trace how.
const QByteArray DefaultImage = "00080808080808080808082001000705";

} // namespace

class TestSettingsFrames : public QObject
{
    Q_OBJECT

private slots:
    void commands();
    void defaultFrame();
    void checksum_data();
    void checksum();
    void validForReading_data();
    void validForReading();
    void responseTexts();
    void writeConfirmed_data();
    void writeConfirmed();
    void soundForApplying_data();
    void soundForApplying();
    void anyBytesAreSafe();
};

void TestSettingsFrames::commands()
{
    // Both commands are one letter followed by CR LF.
    QCOMPARE(SettingsRequest, QByteArray("S\r\n"));
    QCOMPARE(RCommand, QByteArray("R\r\n"));
}

void TestSettingsFrames::defaultFrame()
{
    const QByteArray frame = buildWriteFrame(DefaultImage);
    // The frame is 'U', the 32 image characters, the checksum 5F and CR LF, 37 bytes in all.
    QCOMPARE(frame, QByteArray("U00080808080808080808082001000705"
                               "5F\r\n"));
    QCOMPARE(frame.size(), WriteFrameLength);
}

void TestSettingsFrames::checksum_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QByteArray>("sum");

    // 32 x '0' = 1536 = 0x600; each step from '0' adds its distance.
    QTest::newRow("default") << DefaultImage << QByteArray("5F");
    QTest::newRow("all zero") << QByteArray(32, '0') << QByteArray("00");
    // A '1' is one step from '0', so the low byte is 01.
    QTest::newRow("one") << (QByteArray(31, '0') + '1') << QByteArray("01");
    QTest::newRow("all F") << QByteArray(32, 'F') << QByteArray("C0"); // 32*70=2240=0x8C0
    QTest::newRow("all 9") << QByteArray(32, '9') << QByteArray("20"); // 32*57=1824=0x720
    // Each 'F' is 22 steps from '0': 0x600 + 44 = 0x62C, keeping 2C.
    QTest::newRow("wraps past 0x700") << (QByteArray(30, '0') + "FF") << QByteArray("2C");
    // Three 'F's add 66: 0x600 + 66 = 0x642, keeping 42.
    QTest::newRow("ends at 0xFF") << (QByteArray(29, '0') + "FFF") << QByteArray("42");
    // 'a' counts as 'A', 17 steps from '0', which gives 0x11 rather than its own distance of 49.
    QTest::newRow("lowercase counts as digit value")
        << (QByteArray(31, '0') + 'a') << QByteArray("11");
}

void TestSettingsFrames::checksum()
{
    QFETCH(QByteArray, image);
    QFETCH(QByteArray, sum);
    QCOMPARE(frameChecksum(image), sum);
    const QByteArray frame = buildWriteFrame(image);
    // The checksum follows the 'U' and the 32 image bytes, at offsets 33 and 34.
    QCOMPARE(frame.mid(33, 2), sum);
    QVERIFY(frame.startsWith('U'));
    QVERIFY(frame.endsWith("\r\n"));
}

void TestSettingsFrames::validForReading_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<bool>("valid");

    const QByteArray good = response(DefaultImage);
    // A response is valid for reading when it has at least 37 bytes and the 37th, at index 36, is
    // LF; anything after that is ignored.
    QTest::newRow("37 with LF") << good << true;
    QTest::newRow("36 characters") << good.left(36) << false;
    QTest::newRow("37 ending in CR") << good.left(36) + '\r' << false;
    QTest::newRow("40 with LF at 37") << good + "xyz" << true;
    QTest::newRow("40 without LF at 37") << good.left(36) + "xxxx" << false;
    QTest::newRow("empty") << QByteArray() << false;
    // The lead byte and the firmware characters are not checked at all, and NUL bytes do not stop
    // the check.
    QTest::newRow("arbitrary lead and firmware")
        << QByteArray("\xff\0\0", 3) + DefaultImage + QByteArray("\0\n", 2) << true;
}

void TestSettingsFrames::validForReading()
{
    QFETCH(QByteArray, response);
    QFETCH(bool, valid);
    QCOMPARE(isValidForReading(response), valid);
}

void TestSettingsFrames::responseTexts()
{
    const QByteArray r = response(DefaultImage, "7b");
    // firmwareText is bytes 1-2 and imageText is bytes 3-34; input too short for them gives empty
    // results.
    QCOMPARE(firmwareText(r), QStringLiteral("7b"));
    QCOMPARE(imageText(r), DefaultImage);
    QCOMPARE(firmwareText(QByteArray("x")), QString());
    QCOMPARE(imageText(QByteArray("xyz")), QByteArray());
}

void TestSettingsFrames::writeConfirmed_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<bool>("confirmed");

    const QByteArray good = response(DefaultImage);
    QTest::newRow("equal") << good << true;
    // The echo must match the written image byte for byte, so a lowercase echo of an uppercase
    // image is refused.
    QTest::newRow("lowercase echo") << response("00080808080808080808082001000a05") << false;
    QTest::newRow("other image") << response("00080808080808080808082001000706") << false;
    QTest::newRow("34 characters") << good.left(34) << false;
    // Only the first 35 bytes are compared ('>', two firmware characters, 32 image characters), so
    // a trailing CR LF is not needed.
    QTest::newRow("35 characters") << good.left(35) << true;
    QTest::newRow("extra after 35 ignored") << good.left(35) + "\0\xff junk" << true;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestSettingsFrames::writeConfirmed()
{
    QFETCH(QByteArray, response);
    QFETCH(bool, confirmed);
    QByteArray image = DefaultImage;
    // For this row the image written is the uppercase form of the echo, so the two differ only in
    // case.
    if (QTest::currentDataTag() == QByteArray("lowercase echo"))
        image = "00080808080808080808082001000A05";
    QCOMPARE(isWriteConfirmed(buildWriteFrame(image), response), confirmed);
}

void TestSettingsFrames::soundForApplying_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<bool>("sound");

    QTest::newRow("good") << response(DefaultImage) << true;
    // Unlike the echo check, this check accepts lowercase hex digits when applying.
    QTest::newRow("lowercase digits") << response("2a0a0b0c0d0e0f10111213100100070a") << true;
    // 0x13 is the last of the 20 delay and timeout indexes; 0x14 and above are refused.
    QTest::newRow("indexes at 0x13") << response("00131313131313131313132001000713") << true;
    QTest::newRow("bad digit") << response("000808080808080808080820010007G5") << false;
    QTest::newRow("31 digits") << response(DefaultImage.left(31)) + '\n' << false;
    QTest::newRow("delay index 0x14") << response("00140808080808080808082001000705") << false;
    QTest::newRow("last delay index 0xFF") << response("00080808080808080808FF2001000705") << false;
    QTest::newRow("timeout index 0x14") << response("00080808080808080808082001000714") << false;
    QTest::newRow("timeout index 0xFF") << response("000808080808080808080820010007FF") << false;
    // With the timeout tone off nothing uses byte 16.
    QTest::newRow("timeout tone off, timeout index 0x14")
        << response("00080808080808080808082001000514") << true;
    QTest::newRow("timeout tone off, timeout index 0xFF")
        << response("000808080808080808080820010000FF") << true;
    // Even when ignored, the timeout byte must be two hex digits, and the delay indexes are still
    // checked.
    QTest::newRow("timeout tone off, bad timeout digit")
        << response("000808080808080808080820010005G5") << false;
    QTest::newRow("timeout tone off, delay index 0x14")
        << response("00140808080808080808082001000540") << false;
    // A response that fails isValidForReading is never sound, whatever its digits.
    QTest::newRow("not valid for reading") << response(DefaultImage, "31", "\r\r") << false;
    // Spaces are not skipped inside the digits.
    QTest::newRow("space in digits") << response("0008080808080808080808200100 705") << false;
}

void TestSettingsFrames::soundForApplying()
{
    QFETCH(QByteArray, response);
    QFETCH(bool, sound);
    QCOMPARE(isSoundForApplying(response), sound);
}

void TestSettingsFrames::anyBytesAreSafe()
{
    QRandomGenerator random(1234);
    const QByteArray frame = buildWriteFrame(DefaultImage);
    // The lengths straddle the 35- and 37-byte limits, and 3 MiB adds a large input. The
    // predicates' answers are discarded because they only need to return.
    for (int length : {0, 1, 2, 3, 34, 35, 36, 37, 38, 4096, 3 * 1024 * 1024}) {
        QByteArray bytes(length, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(random.bounded(256));
        isValidForReading(bytes);
        isSoundForApplying(bytes);
        isWriteConfirmed(frame, bytes);
        isWriteConfirmed(bytes, bytes);
        // The extractors clip: length 1 gives no firmware, length 36 gives a 32-byte image, and no
        // input gives more than 2 or 32.
        QCOMPARE(firmwareText(bytes).size(), qMin(2, qMax(0, length - 1)));
        QCOMPARE(imageText(bytes).size(), qMin(32, qMax(0, length - 3)));
        // The checksum is two characters for any input, even empty input.
        QCOMPARE(frameChecksum(bytes).size(), 2);
    }
    // 37 NUL bytes lack the LF at index 36, so they fail validity.
    QVERIFY(!isSoundForApplying(QByteArray(37, '\0')));
    // This input is valid for reading, with its LF at index 36, but 0xFF is no hex digit.
    QVERIFY(!isSoundForApplying(QByteArray(36, char(0xFF)) + '\n'));
}

QTEST_APPLESS_MAIN(TestSettingsFrames)
#include "tst_settingsframes.moc"
