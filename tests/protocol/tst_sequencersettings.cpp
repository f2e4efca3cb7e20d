// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/SequencerSettings.h"
#include "protocol/SettingsImage.h"
#include "tests/support/FakeSettingsPanel.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/SampleSettings.h"

#include <QRandomGenerator>
#include <QTest>

using Output = SequencerSettings::Output;

using SampleSettings::randomSoundImage;
using SampleSettings::sample;

// Checks the settings value on its own: its 32-character image encoding, what decode and
// decodeAnswer accept or refuse and why, the problems an edited value reports, and its agreement
// with the panel round trip through SettingsImage.
class TestSequencerSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreTheStartUpImage();
    void encodeNamesEveryField();
    void decodeReadsTheTailAsTheWindowDoes_data();
    void decodeReadsTheTailAsTheWindowDoes();
    void decodeRefuses_data();
    void decodeRefuses();
    void problems_data();
    void problems();
    void decodeAgreesWithApplyAndGather();
    void answerKeepsAnUnusedTimeoutByteAside_data();
    void answerKeepsAnUnusedTimeoutByteAside();
    void listValues();
};

void TestSequencerSettings::defaultsAreTheStartUpImage()
{
    // The default value and the start-up image text match in both directions, encoding and
    // decoding.
    QCOMPARE(SequencerSettings::defaults().encode(), SettingsImage::DefaultImageText);
    QCOMPARE(SequencerSettings::decode(SettingsImage::DefaultImageText),
             SequencerSettings::defaults());
}

void TestSequencerSettings::encodeNamesEveryField()
{
    const SequencerSettings s = sample();
    // N.C. mask 0x05; TX 00..04; RX bytes run OUT-6 -> OUT-1, so transition 5
    // comes first; tail from OUT-4 (0x04); PTT 0; feedback 0x21; tones 0x02.
    QCOMPARE(s.encode(), QStringLiteral("05000102030413121110"
                                        "0F0400210213"));
    // A value built from legal choices reports no problem and survives encode then decode
    // unchanged.
    QVERIFY(s.problem().isEmpty());
    QCOMPARE(SequencerSettings::decode(s.encode()), s);
    // Tail marker 0x04 makes OUT-4 the first output that is off.
    QCOMPARE(s.firstOffOutput(), 4);
}

void TestSequencerSettings::decodeReadsTheTailAsTheWindowDoes_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("closedMask");
    QTest::addColumn<int>("firstOff");
    QTest::addColumn<int>("closedOutputs");

    // The marker's bits 1 to 4 select OUT-3 to OUT-6, and the lowest set bit wins: 0x06 has bits 1
    // and 2, so OUT-3 is first off. Bits 0, 5 and 6 select nothing and give 0, meaning no output
    // is off.
    QTest::newRow("0x06: bit 1 tested first") << "06"
                                              << "00" << 3 << 0;
    QTest::newRow("0x10: OUT-6 only") << "10"
                                      << "00" << 6 << 0;
    QTest::newRow("0x00: none") << "00"
                                << "00" << 0 << 0;
    QTest::newRow("0x01: none") << "01"
                                << "00" << 0 << 0;
    QTest::newRow("0x20: none") << "20"
                                << "00" << 0 << 0;
    QTest::newRow("0x40: none") << "40"
                                << "00" << 0 << 0;
    // Mask 0x3f marks all six outputs normally closed, but marker 0x08 turns OUT-5 and OUT-6 off,
    // so only four stay normally closed. The lowercase "3f" also decodes.
    QTest::newRow("tail wins over N.C. bits") << "08"
                                              << "3f" << 5 << 4;
    // Mask 0xC1 counts only bit 0, so one output is normally closed.
    QTest::newRow("bits 6 and 7 are ignored") << "20"
                                              << "C1" << 0 << 1;
}

void TestSequencerSettings::decodeReadsTheTailAsTheWindowDoes()
{
    QFETCH(QString, marker);
    QFETCH(QString, closedMask);
    QFETCH(int, firstOff);
    QFETCH(int, closedOutputs);
    QString text = SettingsImage::DefaultImageText;
    // Characters 0-1 are byte 1, the N.C. mask, and characters 22-23 are byte 12, the tail marker;
    // the rest of the image stays default.
    text.replace(0, 2, closedMask).replace(22, 2, marker);
    const auto settings = SequencerSettings::decode(text);
    QVERIFY(settings);
    QCOMPARE(settings->firstOffOutput(), firstOff);
    // Counts the outputs that decode set to normally closed.
    QCOMPARE(
        int(std::count(settings->outputs.begin(), settings->outputs.end(), Output::NormallyClosed)),
        closedOutputs);
    QVERIFY(settings->problem().isEmpty());
}

void TestSequencerSettings::decodeRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");

    const QString good = SettingsImage::DefaultImageText;
    QTest::newRow("short") << good.left(31) << "has 31 characters, not 32";
    QTest::newRow("long") << good + QLatin1Char('0') << "has 33 characters";
    QTest::newRow("empty") << QString() << "has 0 characters";
    // Bytes are counted from one, in pairs of characters, so character 26 falls in byte 14 and
    // characters 20-21 are byte 11.
    QTest::newRow("not hex") << QString(good).replace(26, 1, QStringLiteral("G"))
                             << "byte 14 of the image text is not two hex digits";
    QTest::newRow("sign") << QString(good).replace(0, 2, QStringLiteral("+1"))
                          << "byte 1 of the image text is not two hex digits";
    // Delay and timeout bytes are indexes into lists of 20, so 0x14 (20) is the first refused
    // value. The lowercase "ff" is read as hex and refused for its range, not for its digits.
    QTest::newRow("delay 20") << QString(good).replace(2, 2, QStringLiteral("14"))
                              << "byte 2 of the image text is not one of the 20 delays";
    QTest::newRow("RX delay FF") << QString(good).replace(20, 2, QStringLiteral("ff"))
                                 << "byte 11 of the image text is not one of the 20 delays";
    QTest::newRow("timeout 20") << QString(good).replace(30, 2, QStringLiteral("14"))
                                << "byte 16 of the image text is not one of the 20 timeouts";
}

void TestSequencerSettings::decodeRefuses()
{
    QFETCH(QString, text);
    QFETCH(QString, why);
    QString whatIsWrong;
    QVERIFY(!SequencerSettings::decode(text, &whatIsWrong));
    // The check uses contains rather than equality, so the message may say more around the quoted
    // part, such as the expected length.
    QVERIFY2(whatIsWrong.contains(why), qPrintable(whatIsWrong));
}

void TestSequencerSettings::problems_data()
{
    QTest::addColumn<SequencerSettings>("settings");
    QTest::addColumn<QString>("problem");

    SequencerSettings s = SequencerSettings::defaults();
    // outputs is zero-based, so index 1 is OUT-2, which may never be off.
    s.outputs[1] = Output::Off;
    QTest::newRow("OUT-2 off") << s << "OUT-2 cannot be OFF";
    s = SequencerSettings::defaults();
    // Off outputs must form a tail: OUT-4 off with OUT-5 still on is refused.
    s.outputs[3] = Output::Off;
    QTest::newRow("not a tail") << s << "OUT-4 is OFF, so OUT-5 must be OFF too";
    s = SequencerSettings::defaults();
    // rxDelay index 4 is the delay between OUT-5 and OUT-6; 20 is one past the last delay index.
    s.rxDelay[4] = 20;
    QTest::newRow("delay") << s << "a delay of OUT-5/OUT-6";
    s = SequencerSettings::defaults();
    // -1 lies below the timeout list, just as 20 would lie above it.
    s.timeoutIndex = -1;
    QTest::newRow("timeout") << s << "the timeout is not one of the 20 timeouts";
}

void TestSequencerSettings::problems()
{
    QFETCH(SequencerSettings, settings);
    QFETCH(QString, problem);
    QVERIFY2(settings.problem().contains(problem), qPrintable(settings.problem()));
}

// The value reads an image exactly as the window shows it: applying a text
// and gathering the window again gives the value's own encoding.
void TestSequencerSettings::decodeAgreesWithApplyAndGather()
{
    // A fixed seed makes any failing image repeat on every run, and QVERIFY2 prints the failing
    // text.
    QRandomGenerator random(20261216);
    for (int round = 0; round < 2000; ++round) {
        const QString text = randomSoundImage(random);
        const auto settings = SequencerSettings::decode(text);
        QVERIFY2(settings, qPrintable(text));

        FakeSettingsPanel panel;
        // With the timeout tone off the window keeps the list as it was.
        panel.selectTimeoutPosition(settings->timeoutIndex);
        RecordingSink sink;
        SettingsImage::apply(text, panel, sink);
        QVERIFY(sink.messages.isEmpty());
        QCOMPARE(SettingsImage::gather(panel), *settings);
        // The value's own encoding must decode back to the same value.
        QCOMPARE(SequencerSettings::decode(settings->encode()), settings);
    }
}

void TestSequencerSettings::answerKeepsAnUnusedTimeoutByteAside_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<int>("timeoutIndex");
    QTest::addColumn<int>("unusedByte"); // -1: none
    // Tones byte 07 has the timeout tone on and 00 has it off, as the row names say; 0C is timeout
    // index 12, inside the list of 20.
    QTest::newRow("tone on, in the list") << "0B0102030405060708090A080129070C" << true << 12 << -1;
    QTest::newRow("tone off, in the list")
        << "0B0102030405060708090A080129000C" << true << 12 << -1;
    // With the tone off, an out-of-list timeout byte is accepted: the value takes index 5 and the
    // raw byte comes back through unused.
    QTest::newRow("tone off, 0x14") << "0B0102030405060708090A0801290014" << true << 5 << 0x14;
    QTest::newRow("tone off, 0xff") << "0B0102030405060708090A08012900ff" << true << 5 << 0xFF;
    // With the tone on, the same byte 0x14 is refused.
    QTest::newRow("tone on, 0x14") << "0B0102030405060708090A0801290714" << false << 0 << -1;
    QTest::newRow("tone off, bad digit") << "0B0102030405060708090A080129001G" << false << 0 << -1;
    // Turning the tone off relaxes only the timeout byte: a bad digit, a delay index of 20 or a
    // short image is still refused.
    QTest::newRow("tone off, bad delay") << "0B1402030405060708090A0801290014" << false << 0 << -1;
    QTest::newRow("short") << "0B0102030405060708090A08012900" << false << 0 << -1;
}

void TestSequencerSettings::answerKeepsAnUnusedTimeoutByteAside()
{
    QFETCH(QString, image);
    QFETCH(bool, sound);
    QFETCH(int, timeoutIndex);
    QFETCH(int, unusedByte);
    // 99 matches no row's expectation, so each row shows that decodeAnswer overwrites unused. It
    // clears unused when nothing is set aside, even on refusal.
    std::optional<int> unused = 99;
    QString whatIsWrong;
    const std::optional<SequencerSettings> settings =
        SequencerSettings::decodeAnswer(image, &unused, &whatIsWrong);
    QCOMPARE(settings.has_value(), sound);
    // Exactly one of two outcomes occurs: a value with no message, or a message with no value.
    QCOMPARE(whatIsWrong.isEmpty(), sound);
    QCOMPARE(unused.value_or(-1), unusedByte);
    if (!sound)
        return;
    QCOMPARE(settings->timeoutIndex, timeoutIndex);
    // Everything but the timeout is the image's, as decode reads it.
    SequencerSettings expected = *SequencerSettings::decode(image.left(30) + QStringLiteral("0C"));
    expected.timeoutIndex = timeoutIndex;
    QCOMPARE(*settings, expected);
    QVERIFY(settings->problem().isEmpty());
    // Plain decode has no such allowance and refuses the same image.
    if (unusedByte >= 0)
        QVERIFY(!SequencerSettings::decode(image));
}

void TestSequencerSettings::listValues()
{
    // Delays run from 20 ms at index 0, through 100 ms at index 8, to 1000 ms at the last index.
    QCOMPARE(SequencerSettings::DelayMilliseconds.front(), 20);
    QCOMPARE(SequencerSettings::DelayMilliseconds[8], 100);
    QCOMPARE(SequencerSettings::DelayMilliseconds.back(), 1000);
    // Timeouts run from 30 s at index 0 to 600 s at index 19. Index 5, 180 s, is the one
    // decodeAnswer falls back to.
    QCOMPARE(SequencerSettings::timeoutSeconds(0), 30);
    QCOMPARE(SequencerSettings::timeoutSeconds(5), 180);
    QCOMPARE(SequencerSettings::timeoutSeconds(19), 600);
}

QTEST_APPLESS_MAIN(TestSequencerSettings)
#include "tst_sequencersettings.moc"
