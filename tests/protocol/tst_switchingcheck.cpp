// SPDX-License-Identifier: GPL-3.0-or-later
// The check of the sequences against the station's switching times: the
// margins, the hot switches named in words, feedback that makes the
// sequencer wait, and what is left unchecked.
#include "protocol/SwitchingCheck.h"

#include <QTest>

Q_DECLARE_METATYPE(SequencerSettings)
Q_DECLARE_METATYPE(StationDescription)

namespace {

using Output = SequencerSettings::Output;

constexpr int Delay20ms = 0;
constexpr int Delay100ms = 8;
constexpr int Delay300ms = 12;

// Every delay 100 ms but the TX and RX delays between OUT-2 and OUT-3,
// which are 20 ms; outputs from firstOff on OFF, feedback where the mask says.
SequencerSettings settingsWith(int firstOff = 0, int feedbackMask = 0)
{
    SequencerSettings settings = SequencerSettings::defaults();
    for (int output = 1; output <= SequencerSettings::OutputCount; ++output) {
        settings.outputs[output - 1] =
            firstOff != 0 && output >= firstOff ? Output::Off : Output::NormallyOpen;
        settings.feedback[output - 1] = (feedbackMask >> (output - 1)) & 1;
    }
    settings.txDelay.fill(Delay100ms);
    settings.rxDelay.fill(Delay100ms);
    settings.txDelay[1] = Delay20ms;
    settings.rxDelay[1] = Delay20ms;
    return settings;
}

// Preamp bypass, coax relay, amplifier, exciter on OUT-1 to OUT-4; the
// relay's times as given.
StationDescription stationWith(std::optional<int> relayOperate, std::optional<int> relayRelease,
                               std::optional<int> amplifierRelease = 5)
{
    StationDescription station;
    station.station = QStringLiteral("K1ABC");
    station.output(1) = {QStringLiteral("Preamp bypass"), 10, 10};
    station.output(2) = {QStringLiteral("Coax relay"), relayOperate, relayRelease};
    station.output(3) = {QStringLiteral("Amplifier"), 5, amplifierRelease};
    station.output(4) = {QStringLiteral("Exciter"), std::nullopt, std::nullopt};
    return station;
}

} // namespace

class TestSwitchingCheck : public QObject
{
    Q_OBJECT

private slots:
    void findsHotSwitches_data();
    void findsHotSwitches();
    void givesEveryStepItsMargin();
};

void TestSwitchingCheck::findsHotSwitches_data()
{
    QTest::addColumn<SequencerSettings>("settings");
    QTest::addColumn<StationDescription>("station");
    QTest::addColumn<QStringList>("hot");
    QTest::addColumn<QString>("said");

    QTest::newRow("relay slower than the TX delay")
        << settingsWith() << stationWith(25, 15)
        << QStringList{"TX: OUT-2 Coax relay needs 25 ms; OUT-3 Amplifier switches 20 ms after "
                       "it: 5 ms short"}
        << "OUT-2 Coax relay -> OUT-3 Amplifier: 20 ms after it; operate 25 ms; margin -5 ms: "
           "hot switch";
    QTest::newRow("relay as fast as the delay")
        << settingsWith() << stationWith(20, 15) << QStringList() << "margin 0 ms\n";
    QTest::newRow("relay faster") << settingsWith() << stationWith(10, 15) << QStringList()
                                  << "operate 10 ms; margin 10 ms";
    // Back down, OUT-3 switches first: its release counts, not the relay's.
    QTest::newRow("RX checks the output that switched")
        << settingsWith() << stationWith(10, 90, 30)
        << QStringList{"RX: OUT-3 Amplifier needs 30 ms; OUT-2 Coax relay switches 20 ms after "
                       "it: 10 ms short"}
        << "OUT-2 Coax relay -> OUT-1 Preamp bypass: 100 ms after it; release 90 ms; margin "
           "10 ms\n";
    QTest::newRow("feedback makes the sequencer wait")
        << settingsWith(0, 0b10) << stationWith(25, 15) << QStringList()
        << "margin -5 ms; output feedback on: the sequencer waits for it\n";
    QTest::newRow("feedback alarm beyond its wait")
        << settingsWith(0, 0b10) << stationWith(201, 15) << QStringList()
        << "output feedback on: the sequencer waits for it, but only 200 ms, so the feedback "
           "alarm would sound";
    QTest::newRow("no time given")
        << settingsWith() << stationWith(std::nullopt, std::nullopt) << QStringList()
        << "OUT-2 Coax relay -> OUT-3 Amplifier: 20 ms after it; no "
           "operate time given for OUT-2: not checked";
    // With OUT-3 OFF the relay is last in TX: nothing switches after it.
    QTest::newRow("OFF outputs take no part")
        << settingsWith(3) << stationWith(500, 15) << QStringList()
        << "TX sequence (PTT keyed)\n  OUT-1 Preamp bypass -> OUT-2 Coax relay: 100 ms after "
           "it; operate 10 ms; margin 90 ms\n\nRX";
    SequencerSettings slow = settingsWith();
    slow.txDelay[1] = Delay300ms;
    QTest::newRow("longer delay") << slow << stationWith(250, 15) << QStringList()
                                  << "margin 50 ms";
    StationDescription escaped = stationWith(25, 15);
    escaped.output(3).drives = QStringLiteral("Amp\nlifier");
    QTest::newRow("outside text escaped")
        << settingsWith() << escaped
        << QStringList{"TX: OUT-2 Coax relay needs 25 ms; OUT-3 Amp\\nlifier switches 20 ms "
                       "after it: 5 ms short"}
        << "Hot switches:\n  TX: OUT-2";
}

void TestSwitchingCheck::findsHotSwitches()
{
    QFETCH(SequencerSettings, settings);
    QFETCH(StationDescription, station);
    QFETCH(QStringList, hot);
    QFETCH(QString, said);
    const SwitchingCheck check = SwitchingCheck::of(settings, station);
    QCOMPARE(check.hotSwitches(), hot);
    QCOMPARE(check.hasHotSwitch(), !hot.isEmpty());
    const QString text = check.text();
    QVERIFY2(text.contains(said), qPrintable(text));
    QCOMPARE(text.endsWith(QLatin1String("\nNo hot switch.\n")), hot.isEmpty());
}

// One step for each pair of outputs that switch one after the other, TX
// then RX, with the margin of the output that switched first.
void TestSwitchingCheck::givesEveryStepItsMargin()
{
    const SwitchingCheck check = SwitchingCheck::of(settingsWith(5), stationWith(25, 15));
    QStringList steps;
    for (const SwitchingCheck::Step &step : check.steps)
        steps << QStringLiteral("%1>%2:%3")
                     .arg(step.output)
                     .arg(step.next)
                     .arg(step.margin() ? QString::number(*step.margin()) : QStringLiteral("-"));
    QCOMPARE(steps, QStringList({"1>2:90", "2>3:-5", "3>4:95", "4>3:-", "3>2:15", "2>1:85"}));
    QVERIFY(
        SwitchingCheck::of(settingsWith(), StationDescription())
            .text()
            .contains(
                "OUT-1 -> OUT-2: 100 ms after it; no operate time given for OUT-1: not checked"));
}

QTEST_GUILESS_MAIN(TestSwitchingCheck)
#include "tst_switchingcheck.moc"
