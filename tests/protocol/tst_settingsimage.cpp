// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/SettingsImage.h"
#include "tests/support/FakeSettingsPanel.h"
#include "tests/support/RecordingSink.h"

#include <QTest>

using Tone = SettingsPanel::Tone;

// Each slot builds its own FakeSettingsPanel, plus a RecordingSink where apply is called, so no
// test sees another's selections or messages.
class TestSettingsImage : public QObject
{
    Q_OBJECT

private slots:
    void gatherOfStartUpChoices();
    void gatherLowestOffOutputWins();
    void gatherCarriesDisabledTimeoutPosition();
    void gatherKeepsPositionsOutsideTheLists();
    void roundTrip_data();
    void roundTrip();
    void applyChoices_data();
    void applyChoices();
    void applyTailLeavesFirstOutputEnabled();
    void applyWithTimeoutToneOffKeepsPosition();
    void applyRunsHookBetweenTailAndDelays();
    void badFieldMessages_data();
    void badFieldMessages();
    void outOfRangePositionsKeepSelection();
};

void TestSettingsImage::gatherOfStartUpChoices()
{
    FakeSettingsPanel panel;
    // The start-up panel gives these bytes: byte 1 is the N.C. mask 00, then ten delay bytes at
    // position 8, tail marker 20 (above OUT-6's 10), 01, feedback mask 00, tone mask 07 with all
    // three tone bits, and timeout position 05.
    QCOMPARE(SettingsImage::gather(panel).encode(),
             QStringLiteral("00080808080808080808082001000705"));
    // The shared constant must match the literal above.
    QCOMPARE(SettingsImage::gather(panel).encode(), SettingsImage::DefaultImageText);
}

void TestSettingsImage::gatherLowestOffOutputWins()
{
    FakeSettingsPanel panel;
    panel.selectOutputChoice(4, SettingsPanel::Off);
    panel.selectOutputChoice(6, SettingsPanel::Off);
    // mid(22, 2) takes characters 22 and 23, which are byte 12, the tail marker. With OUT-4 and
    // OUT-6 both OFF, only OUT-4's marker 0x04 is written.
    QCOMPARE(SettingsImage::gather(panel).encode().mid(22, 2), QStringLiteral("04"));
}

void TestSettingsImage::gatherCarriesDisabledTimeoutPosition()
{
    FakeSettingsPanel panel;
    panel.selectToneChoice(Tone::Timeout, 1);
    panel.timeoutEnabled = false;
    panel.selectTimeoutPosition(19);
    // Tone choice 1 clears the timeout tone and the timeout list is disabled, yet position 19
    // still goes out. right(4) is tone byte 05 (switching 01 plus alarm 04, without 02) and then
    // timeout byte 0x13.
    QCOMPARE(SettingsImage::gather(panel).encode().right(4), QStringLiteral("0513"));
}

// The value shows what the panel holds, up to a byte, and says what the
// sequencer could not take; the files and the chart refuse it by that.
void TestSettingsImage::gatherKeepsPositionsOutsideTheLists()
{
    FakeSettingsPanel panel;
    // Delay positions run from 0 to 19. Position 25 lies outside them but is still written, as
    // 0x19 in byte 2.
    panel.selectDelayPosition(SettingsPanel::txDelayList(1), 25);
    // 300 does not fit a byte, so the timeout byte holds at 0xFF rather than wrapping to 0x2C.
    panel.selectTimeoutPosition(300);
    const SequencerSettings settings = SettingsImage::gather(panel);
    QCOMPARE(settings.txDelay[0], 25);
    QCOMPARE(settings.timeoutIndex, 0xFF);
    QCOMPARE(settings.encode(), QStringLiteral("001908080808080808080820010007FF"));
    // problem() names one fault at a time, the delay before the timeout. Setting list 1 back to 8
    // brings the timeout message forward.
    QCOMPARE(settings.problem(),
             QStringLiteral("a delay of OUT-1/OUT-2 is not one of the 20 delays"));
    panel.selectDelayPosition(SettingsPanel::txDelayList(1), 8);
    QCOMPARE(SettingsImage::gather(panel).problem(),
             QStringLiteral("the timeout is not one of the 20 timeouts"));
}

void TestSettingsImage::roundTrip_data()
{
    QTest::addColumn<QString>("image");
    // Each row changes one field of the start-up image: byte 1 is the N.C. mask (01 OUT-1, 20
    // OUT-6), byte 12 the tail marker (02 from OUT-3 up to 10 from OUT-6), byte 13 PTT, byte 14
    // feedback, byte 15 tones (01 switching, 02 timeout, 04 alarm) and byte 16 the timeout
    // position 0 to 0x13. Each tail row sets N.C. bits for exactly the outputs before the tail.
    QTest::newRow("defaults") << "00080808080808080808082001000705";
    QTest::newRow("all N.C.") << "3F080808080808080808082001000705";
    QTest::newRow("OUT-1 N.C.") << "01080808080808080808082001000705";
    QTest::newRow("OUT-6 N.C.") << "20080808080808080808082001000705";
    QTest::newRow("tail from OUT-3") << "03080808080808080808080201000705";
    QTest::newRow("tail from OUT-4") << "07080808080808080808080401000705";
    QTest::newRow("tail from OUT-5") << "0F080808080808080808080801000705";
    QTest::newRow("tail from OUT-6") << "1F080808080808080808081001000705";
    QTest::newRow("delays at zero") << "00000000000000000000002001000705";
    QTest::newRow("delays at top") << "00131313131313131313132001000705";
    QTest::newRow("distinct delays") << "00000102030405060708092001000705";
    QTest::newRow("timeout 0") << "00080808080808080808082001000700";
    QTest::newRow("timeout 19") << "00080808080808080808082001000713";
    QTest::newRow("PTT no-current") << "00080808080808080808082000000705";
    QTest::newRow("all feedback") << "000808080808080808080820013F0705";
    QTest::newRow("feedback OUT-1,OUT-6") << "00080808080808080808082001210705";
    QTest::newRow("no tones") << "00080808080808080808082001000005";
    QTest::newRow("switching only") << "00080808080808080808082001000105";
    QTest::newRow("timeout tone only") << "00080808080808080808082001000205";
    QTest::newRow("alarm only") << "00080808080808080808082001000405";
}

void TestSettingsImage::roundTrip()
{
    QFETCH(QString, image);
    FakeSettingsPanel panel;
    RecordingSink sink;
    SettingsImage::apply(image, panel, sink);
    // Gather must give back the applied text digit for digit, upper case included.
    QCOMPARE(SettingsImage::gather(panel).encode(), image);
    QVERIFY(sink.messages.isEmpty());
}

void TestSettingsImage::applyChoices_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QList<int>>("outputs"); // OUT-1..OUT-6
    QTest::addColumn<QList<int>>("delays");  // lists 1..10
    QTest::addColumn<int>("timeout");

    // Ten list positions of 8, the start-up delay these images keep.
    const QList<int> hundred(10, 8);
    // Marker 0x06 holds the OUT-3 and OUT-4 bits. The lowest bit picks OUT-3, so OUT-3 to OUT-6
    // become OFF (2) while OUT-1 and OUT-2 keep N.C. (1) from the 3F mask.
    QTest::newRow("tail marker 0x06 picks OUT-3")
        << "3F080808080808080808080601000705" << QList<int>{1, 1, 2, 2, 2, 2} << hundred << 5;
    // Markers with none of the bits 0x02 to 0x10 (here 0x00, 0x01 and 0x40) make no output OFF and
    // leave the byte 1 choices alone.
    QTest::newRow("tail marker 0x00")
        << "3F080808080808080808080001000705" << QList<int>{1, 1, 1, 1, 1, 1} << hundred << 5;
    QTest::newRow("tail marker 0x01")
        << "00080808080808080808080101000705" << QList<int>{0, 0, 0, 0, 0, 0} << hundred << 5;
    QTest::newRow("tail marker 0x40")
        << "00080808080808080808084001000705" << QList<int>{0, 0, 0, 0, 0, 0} << hundred << 5;
    // Lower-case hex is read too. 0x2a gives N.C. on OUT-2, OUT-4 and OUT-6, then marker 0x10
    // turns OUT-6 OFF. Delay bytes 10 to 19 land as 10 in list 2, 11 in 4, 12 in 6, 13 in 8, 14 in
    // 10, 15 in 9, 16 in 7, 17 in 5, 18 in 3 and 19 in 1.
    QTest::newRow("lowercase digits")
        << "2a0a0b0c0d0e0f10111213100100070a" << QList<int>{0, 1, 0, 1, 0, 2}
        << QList<int>{19, 10, 18, 11, 17, 12, 16, 13, 15, 14} << 10;
}

void TestSettingsImage::applyChoices()
{
    QFETCH(QString, image);
    QFETCH(QList<int>, outputs);
    QFETCH(QList<int>, delays);
    QFETCH(int, timeout);

    FakeSettingsPanel panel;
    RecordingSink sink;
    SettingsImage::apply(image, panel, sink);
    for (int output = 1; output <= 6; ++output)
        QCOMPARE(panel.outputChoice(output), outputs[output - 1]);
    for (int list = 1; list <= 10; ++list)
        QCOMPARE(panel.delayPosition(list), delays[list - 1]);
    QCOMPARE(panel.timeoutPosition(), timeout);
    QVERIFY(sink.messages.isEmpty());
}

void TestSettingsImage::applyTailLeavesFirstOutputEnabled()
{
    FakeSettingsPanel panel;
    RecordingSink sink;
    // Marker 04 makes OUT-4 to OUT-6 OFF and greys all three, but only OUT-5 and OUT-6 lose their
    // control; OUT-4 stays enabled.
    SettingsImage::apply(QStringLiteral("00080808080808080808080401000705"), panel, sink);
    for (int output = 4; output <= 6; ++output)
        QCOMPARE(panel.colours[output], Colours::Grey);
    QVERIFY(panel.outputEnabled[4]);
    QVERIFY(!panel.outputEnabled[5]);
    QVERIFY(!panel.outputEnabled[6]);
}

void TestSettingsImage::applyWithTimeoutToneOffKeepsPosition()
{
    FakeSettingsPanel panel;
    // Starting at 7 lets the test tell a kept position from the image's 0x13.
    panel.selectTimeoutPosition(7);
    RecordingSink sink;
    // Tone byte 05 lacks the timeout bit 02, so the timeout tone goes to choice 1, the timeout is
    // disabled and byte 0x13 is not applied.
    SettingsImage::apply(QStringLiteral("00080808080808080808082001000513"), panel, sink);
    QCOMPARE(panel.toneChoice(Tone::Timeout), 1);
    QVERIFY(!panel.timeoutEnabled);
    QCOMPARE(panel.timeoutPosition(), 7);

    // Tone byte 02 sets the bit again, and only then is the timeout byte applied.
    SettingsImage::apply(QStringLiteral("00080808080808080808082001000213"), panel, sink);
    QCOMPARE(panel.toneChoice(Tone::Timeout), 0);
    QVERIFY(panel.timeoutEnabled);
    QCOMPARE(panel.timeoutPosition(), 19);
}

void TestSettingsImage::applyRunsHookBetweenTailAndDelays()
{
    FakeSettingsPanel panel;
    RecordingSink sink;
    QList<int> outputsSeen;
    int delaySeen = -1;
    // Marker 02 puts the tail at OUT-3. The hook runs after the outputs are set (OUT-3 and OUT-6
    // already OFF) but before the delays, so list 1 still reads its start-up 8 and becomes 0 only
    // afterwards.
    SettingsImage::apply(QStringLiteral("00000000000000000000000201000705"), panel, sink, [&] {
        outputsSeen = {panel.outputChoice(3), panel.outputChoice(6)};
        delaySeen = panel.delayPosition(1);
    });
    QCOMPARE(outputsSeen, (QList<int>{2, 2}));
    QCOMPARE(delaySeen, 8);
    QCOMPARE(panel.delayPosition(1), 0);
}

void TestSettingsImage::badFieldMessages_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("messages");
    // Message counts for an unreadable byte: six for the output mask and six for the feedback
    // mask, three for the tones, one for byte 13, four for the tail marker. A bad delay or timeout
    // byte gives none.
    QTest::newRow("field 1") << 1 << 6;
    QTest::newRow("field 12") << 12 << 4;
    QTest::newRow("field 13") << 13 << 1;
    QTest::newRow("field 14") << 14 << 6;
    QTest::newRow("field 15") << 15 << 3;
    QTest::newRow("delay field") << 2 << 0;
    QTest::newRow("timeout field") << 16 << 0;
}

void TestSettingsImage::badFieldMessages()
{
    QFETCH(int, byte);
    QFETCH(int, messages);

    QString image = QStringLiteral("3F080808080808080808082001000705");
    // Byte n takes characters 2(n-1) and 2(n-1)+1, so byte 12 replaces characters 22 and 23. G7 is
    // not hex there.
    image.replace(2 * (byte - 1), 2, QStringLiteral("G7"));
    FakeSettingsPanel panel;
    RecordingSink sink;
    SettingsImage::apply(image, panel, sink);
    QCOMPARE(sink.messages.size(), messages);
    // A failed byte 1 leaves every output at its start-up N.O. rather than the N.C. that 3F would
    // give.
    if (byte == 1) {
        for (int output = 1; output <= 6; ++output)
            QCOMPARE(panel.outputChoice(output), int(SettingsPanel::NormallyOpen));
    }
}

void TestSettingsImage::outOfRangePositionsKeepSelection()
{
    FakeSettingsPanel panel;
    panel.selectDelayPosition(2, 3);
    panel.selectTimeoutPosition(4);
    RecordingSink sink;
    // Byte 2 is 0x14 (20), byte 3 is 0xFF and the timeout is 0x3C (60), all past position 19. Each
    // list keeps what it had: list 2 its 3, list 4 (where byte 3 lands) the start-up 8, and the
    // timeout its 4.
    SettingsImage::apply(QStringLiteral("0014FF0808080808080808200100073C"), panel, sink);
    QCOMPARE(panel.delayPosition(2), 3);
    QCOMPARE(panel.delayPosition(4), 8);
    QCOMPARE(panel.timeoutPosition(), 4);
    // Gather writes the kept positions back, so the text stays 32 digits, with 03 in byte 2 and 04
    // in byte 16.
    const QString gathered = SettingsImage::gather(panel).encode();
    QCOMPARE(gathered.size(), 32);
    QCOMPARE(gathered, QStringLiteral("00030808080808080808082001000704"));
}

QTEST_APPLESS_MAIN(TestSettingsImage)
#include "tst_settingsimage.moc"
