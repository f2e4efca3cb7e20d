// SPDX-License-Identifier: GPL-3.0-or-later
// The switching sequences worked out from the settings: which outputs
// switch, in which order and when, which stay OFF and which are checked
// by feedback.
#include "protocol/SwitchingSequence.h"

#include <QTest>

namespace {

using Output = SequencerSettings::Output;

// Delays are list positions: 0 is 20 ms, 8 is 100 ms, 19 is 1000 ms.
SequencerSettings settingsWith(int firstOff, const QList<int> &tx, const QList<int> &rx,
                               int feedbackMask)
{
    // Starting from the defaults keeps every field this helper does not set.
    SequencerSettings settings = SequencerSettings::defaults();
    for (int output = 1; output <= SequencerSettings::OutputCount; ++output) {
        // firstOff 0 leaves no output OFF. Any other value makes that output and all above it OFF,
        // so 5 turns off OUT-5 and OUT-6.
        settings.outputs[output - 1] =
            firstOff != 0 && output >= firstOff ? Output::Off : Output::NormallyOpen;
        // Bit output-1 of the mask is that output's feedback: 0x01 is OUT-1 and 0x20 is OUT-6.
        settings.feedback[output - 1] = (feedbackMask >> (output - 1)) & 1;
    }
    // tx and rx need at least TransitionCount entries, and the lists here hold five. tx[t] leads
    // to OUT-(t+2) on TX and rx[t] to OUT-(t+1) on RX.
    for (int t = 0; t < SequencerSettings::TransitionCount; ++t) {
        settings.txDelay[t] = tx[t];
        settings.rxDelay[t] = rx[t];
    }
    return settings;
}

// "1:0 2:30* 3:70": each output with its switching time, * where it has
// feedback.
QString stepsText(const SwitchingSequence &sequence)
{
    // Steps come in switching order, so the text reads as the sequence runs.
    QStringList parts;
    for (const SwitchingSequence::Step &step : sequence.steps)
        parts << QStringLiteral("%1:%2%3")
                     .arg(step.output)
                     .arg(step.at)
                     .arg(step.feedback ? QStringLiteral("*") : QString());
    return parts.join(QLatin1Char(' '));
}

// An empty list gives an empty string, which the rows with no OFF output expect.
QString numbers(const QList<int> &values)
{
    QStringList parts;
    for (const int value : values)
        parts << QString::number(value);
    return parts.join(QLatin1Char(' '));
}

// Positions for the five transitions: 0 is 20 ms, 8 is 100 ms and 19 is 1000 ms.
const QList<int> AllShortest{0, 0, 0, 0, 0};
const QList<int> AllLongest{19, 19, 19, 19, 19};
const QList<int> All100{8, 8, 8, 8, 8};

} // namespace

class TestSwitchingSequence : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
    void descriptionNamesWhatTheTextChartsLeaveOut();
    void textChartsAgreeWithTheLegend_data();
    void textChartsAgreeWithTheLegend();
};

void TestSwitchingSequence::sequences_data()
{
    QTest::addColumn<SequencerSettings>("settings");
    QTest::addColumn<QString>("tx");
    QTest::addColumn<QString>("rx");
    QTest::addColumn<QString>("off");
    QTest::addColumn<int>("txTotal");
    QTest::addColumn<int>("rxTotal");

    // The defaults put 100 ms before each output after the first, so each sequence runs 500 ms,
    // from OUT-1 on TX and from OUT-6 on RX.
    QTest::newRow("defaults") << SequencerSettings::defaults()
                              << "1:0 2:100 3:200 4:300 5:400 6:500"
                              << "6:0 5:100 4:200 3:300 2:400 1:500"
                              << "" << 500 << 500;
    // Transition t's TX delay leads to OUT-(t+1), its RX delay to OUT-t.
    QTest::newRow("each delay its own") << settingsWith(0, {0, 1, 2, 3, 4}, {9, 10, 11, 12, 13}, 0)
                                        << "1:0 2:20 3:50 4:90 5:140 6:200"
                                        << "6:0 5:400 4:700 3:950 2:1150 1:1300"
                                        << "" << 200 << 1300;
    // Five steps of 20 ms make 100 ms.
    QTest::newRow("all shortest") << settingsWith(0, AllShortest, AllShortest, 0)
                                  << "1:0 2:20 3:40 4:60 5:80 6:100"
                                  << "6:0 5:20 4:40 3:60 2:80 1:100"
                                  << "" << 100 << 100;
    // Five steps of 1000 ms make 5000 ms.
    QTest::newRow("all longest") << settingsWith(0, AllLongest, AllLongest, 0)
                                 << "1:0 2:1000 3:2000 4:3000 5:4000 6:5000"
                                 << "6:0 5:1000 4:2000 3:3000 2:4000 1:5000"
                                 << "" << 5000 << 5000;
    // Only OUT-1 and OUT-2 switch. TX waits tx[0] = 19 (1000 ms) and RX, starting at OUT-2, waits
    // rx[0] = 0 (20 ms). The OFF outputs' delays count for nothing.
    QTest::newRow("tail at OUT-3")
        << settingsWith(3, AllLongest, {0, 19, 19, 19, 19}, 0) << "1:0 2:1000"
        << "2:0 1:20"
        << "3 4 5 6" << 1000 << 20;
    // TX waits 20 ms (tx[0] = 0) then 30 ms (tx[1] = 1), 50 ms in all. RX from OUT-3 waits rx[1] =
    // 3 (50 ms) then rx[0] = 2 (40 ms), 90 ms in all.
    QTest::newRow("tail at OUT-4")
        << settingsWith(4, {0, 1, 19, 19, 19}, {2, 3, 19, 19, 19}, 0) << "1:0 2:20 3:50"
        << "3:0 2:50 1:90"
        << "4 5 6" << 50 << 90;
    QTest::newRow("tail at OUT-5") << settingsWith(5, All100, All100, 0) << "1:0 2:100 3:200 4:300"
                                   << "4:0 3:100 2:200 1:300"
                                   << "5 6" << 300 << 300;
    // OFF OUT-6 drops the last step, giving 4000 ms rather than 5000.
    QTest::newRow("tail at OUT-6, longest")
        << settingsWith(6, AllLongest, AllLongest, 0) << "1:0 2:1000 3:2000 4:3000 5:4000"
        << "5:0 4:1000 3:2000 2:3000 1:4000"
        << "6" << 4000 << 4000;
    // 0x3F marks all six outputs, so every step carries *.
    QTest::newRow("feedback everywhere")
        << settingsWith(0, AllShortest, AllShortest, 0x3F) << "1:0* 2:20* 3:40* 4:60* 5:80* 6:100*"
        << "6:0* 5:20* 4:40* 3:60* 2:80* 1:100*"
        << "" << 100 << 100;
    // Feedback left on for an OFF output marks nothing: it never switches.
    QTest::newRow("feedback on some, one of them OFF")
        << settingsWith(5, All100, All100, 0x01 | 0x04 | 0x10) << "1:0* 2:100 3:200* 4:300"
        << "4:0 3:100* 2:200 1:300*"
        << "5 6" << 300 << 300;
}

void TestSwitchingSequence::sequences()
{
    QFETCH(SequencerSettings, settings);
    QFETCH(QString, tx);
    QFETCH(QString, rx);
    QFETCH(QString, off);
    QFETCH(int, txTotal);
    QFETCH(int, rxTotal);

    const SwitchingSequence transmit = SwitchingSequence::transmit(settings);
    const SwitchingSequence receive = SwitchingSequence::receive(settings);
    QCOMPARE(stepsText(transmit), tx);
    QCOMPARE(stepsText(receive), rx);
    // TX and RX list the same OFF outputs, in ascending order.
    QCOMPARE(numbers(transmit.offOutputs), off);
    QCOMPARE(numbers(receive.offOutputs), off);
    QCOMPARE(transmit.total(), txTotal);
    QCOMPARE(receive.total(), rxTotal);
    // The first step waits 0 and each later delay is the gap to the step before, so at is the
    // running sum of the delays.
    for (const SwitchingSequence &sequence : {transmit, receive}) {
        QCOMPARE(sequence.steps.first().delay, 0);
        for (int i = 1; i < sequence.steps.size(); ++i)
            QCOMPARE(sequence.steps[i].delay, sequence.steps[i].at - sequence.steps[i - 1].at);
    }
    // The totals head the text charts the console prints.
    const QString text = SwitchingSequence::textCharts(settings);
    QVERIFY(text.contains(QStringLiteral("TX sequence (PTT keyed): %1 ms in all").arg(txTotal)));
    QVERIFY(text.contains(QStringLiteral("RX sequence (PTT released): %1 ms in all").arg(rxTotal)));
}

void TestSwitchingSequence::descriptionNamesWhatTheTextChartsLeaveOut()
{
    // The text charts' rows without their time lines, which a screen reader
    // would only spell out.
    const SequencerSettings tail = settingsWith(5, All100, All100, 0x02 | 0x08 | 0x20);
    // Mask 0x2A names OUT-2, OUT-4 and OUT-6, but OUT-6 is OFF, so the feedback line names only
    // OUT-2 and OUT-4.
    QCOMPARE(SwitchingSequence::description(tail),
             QStringLiteral("TX sequence (PTT keyed): 300 ms in all\n"
                            "  OUT-1              0 ms\n"
                            "  OUT-2  +100 ms   100 ms\n"
                            "  OUT-3  +100 ms   200 ms\n"
                            "  OUT-4  +100 ms   300 ms\n"
                            "\n"
                            "RX sequence (PTT released): 300 ms in all\n"
                            "  OUT-4              0 ms\n"
                            "  OUT-3  +100 ms   100 ms\n"
                            "  OUT-2  +100 ms   200 ms\n"
                            "  OUT-1  +100 ms   300 ms\n"
                            "\n"
                            "  OUT-5 and OUT-6 are OFF and never switch.\n"
                            "  Output feedback on OUT-2 and OUT-4: the sequencer waits up to "
                            "200 ms for each to switch before the next output.\n"));
    // With nothing OFF and no feedback the text ends on the last RX row, and no chart bar '#'
    // appears.
    const QString plain = SwitchingSequence::description(SequencerSettings::defaults());
    QVERIFY(plain.endsWith(QStringLiteral("  OUT-1  +100 ms   500 ms\n")));
    QVERIFY(!plain.contains(QLatin1Char('#')));
    // One OFF output and one feedback output switch both sentences to the singular.
    const SequencerSettings one = settingsWith(6, All100, All100, 0x01);
    QVERIFY(SwitchingSequence::description(one).endsWith(
        QStringLiteral("  OUT-6 is OFF and never switches.\n"
                       "  Output feedback on OUT-1: the sequencer waits up to 200 ms for it to "
                       "switch before the next output.\n")));
}

QTEST_GUILESS_MAIN(TestSwitchingSequence)
#include "tst_switchingsequence.moc"

void TestSwitchingSequence::textChartsAgreeWithTheLegend_data()
{
    QTest::addColumn<SequencerSettings>("settings");
    QTest::addColumn<QStringList>("tx");
    QTest::addColumn<QStringList>("rx");
    // Bars span 40 columns over the sequence's total. On TX '#' starts where the output switches;
    // on RX it lasts until the output switches back. The last output in each sequence keeps one
    // column.
    QTest::newRow("six outputs, 100 ms each")
        << settingsWith(0, All100, All100, 0)
        << QStringList{"  OUT-1              0 ms |########################################",
                       "  OUT-2  +100 ms   100 ms |________################################",
                       "  OUT-3  +100 ms   200 ms |________________########################",
                       "  OUT-4  +100 ms   300 ms |_______________________#################",
                       "  OUT-5  +100 ms   400 ms |_______________________________#########",
                       "  OUT-6  +100 ms   500 ms |_______________________________________#"}
        << QStringList{"  OUT-6              0 ms |________________________________________",
                       "  OUT-5  +100 ms   100 ms |########________________________________",
                       "  OUT-4  +100 ms   200 ms |################________________________",
                       "  OUT-3  +100 ms   300 ms |#######################_________________",
                       "  OUT-2  +100 ms   400 ms |###############################_________",
                       "  OUT-1  +100 ms   500 ms |#######################################_"};
    // TX takes 20 ms then 30 ms, 50 ms in all, so OUT-2 at 20 ms has 16 '_' before its bar. On RX,
    // OUT-2 at 100 of 1100 ms keeps 4 '#'. The feedback on OUT-2 adds no mark to the rows.
    QTest::newRow("OUT-4 to OUT-6 OFF, uneven delays")
        << settingsWith(4, {0, 1, 2, 3, 4}, {19, 8, 0, 0, 0}, 0x02)
        << QStringList{"  OUT-1              0 ms |########################################",
                       "  OUT-2   +20 ms    20 ms |________________########################",
                       "  OUT-3   +30 ms    50 ms |_______________________________________#"}
        << QStringList{"  OUT-3              0 ms |________________________________________",
                       "  OUT-2  +100 ms   100 ms |####____________________________________",
                       "  OUT-1 +1000 ms  1100 ms |#######################################_"};
    // With two outputs each bar splits 39 columns to 1 around the single 20 ms step.
    QTest::newRow("OUT-3 to OUT-6 OFF, the shortest delays")
        << settingsWith(3, AllShortest, AllShortest, 0)
        << QStringList{"  OUT-1              0 ms |########################################",
                       "  OUT-2   +20 ms    20 ms |_______________________________________#"}
        << QStringList{"  OUT-2              0 ms |________________________________________",
                       "  OUT-1   +20 ms    20 ms |#######################################_"};
}

// "_" is an output resting in its receive state and "#" one switched, as the
// legend says and the drawn chart shows: on RX the outputs are still switched
// from the transmission until each one's time comes.
void TestSwitchingSequence::textChartsAgreeWithTheLegend()
{
    QFETCH(SequencerSettings, settings);
    QFETCH(QStringList, tx);
    QFETCH(QStringList, rx);
    const QStringList lines = SwitchingSequence::textCharts(settings).split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(1, tx.size()), tx);
    // The RX heading follows the TX heading, its rows and one blank line, so it sits at index 8
    // for six rows.
    const qsizetype rxHeading = lines.indexOf(SwitchingSequence::receive(settings).heading());
    QCOMPARE(rxHeading, tx.size() + 2);
    QCOMPARE(lines.mid(rxHeading + 1, rx.size()), rx);
    // After the RX rows come a blank line, the legend, and the empty piece that split leaves after
    // the closing newline.
    QCOMPARE(lines.mid(rxHeading + 1 + rx.size()),
             (QStringList{QString(), QStringLiteral("  _ resting (receive state)   # switched"),
                          QString()}));
}
