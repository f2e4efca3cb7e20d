// SPDX-License-Identifier: GPL-3.0-or-later
// The station description in the window: its fields in the "Timing Chart"
// window, named for screen readers and taking only what a file can hold;
// every edit drawn at once and put on the sheet; carried by "Save
// Settings..." and "Open Settings...", kept with every transfer and the
// unwritten changes, back after a restart; and the hot-switch warning
// before the write confirmation.
#include "app/SettingsFileActions.h"
#include "app/TimingChartActions.h"
#include "app/WindowDescription.h"
#include "app/WindowHistory.h"
#include "dialogs/HotSwitchWarning.h"
#include "dialogs/SequenceChartView.h"
#include "dialogs/StationDescriptionEditor.h"
#include "dialogs/Timing_Chart_Form.h"
#include "protocol/SettingsImage.h"
#include "protocol/SwitchingCheck.h"
#include "render/SequenceChart.h"
#include "storage/SettingsFile.h"
#include "tests/support/TransferFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <functional>

Q_DECLARE_METATYPE(StationDescription)

namespace {

TimingChartActions &chartActions()
{
    return *Timing_Chart->findChild<TimingChartActions *>();
}

StationDescriptionEditor *editor()
{
    return Timing_Chart->descriptionEditor();
}

const StationDescription &windowDescription()
{
    return Main_Form->stationDescription().current();
}

QAccessibleInterface *accessible(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

template <typename T> T *field(const QString &name)
{
    return Timing_Chart->findChild<T *>(name);
}

// A 25 ms coax relay on OUT-2; what OUT-3 drives.
StationDescription coaxRelayStation(std::optional<int> operate)
{
    StationDescription station;
    station.station = QStringLiteral("K1ABC 2 m EME");
    station.output(2) = {QStringLiteral("Coax relay"), operate, 15};
    station.output(3).drives = QStringLiteral("Amplifier");
    return station;
}

// Typed into a field as the user types: the old text selected and replaced.
void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

QStringList windowsTakingInput()
{
    QStringList names;
    for (QWidget *w : QList<QWidget *>{Main_Form, Confirm_Read, Confirm_Write, Error_Popup,
                                       Success_Popup, HotSwitch_Warning}) {
        if (w->isVisible() && w->isEnabled())
            names << w->objectName();
    }
    return names;
}

} // namespace

class TestStationWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::setActive(true); }
    void init();
    void cleanup() { m_f.destroy(); }

    void fieldsAreNamedAndInTabOrder();
    void fieldsTakeOnlyWhatAFileCanHold();
    void everyEditReachesTheChartAndTheSheet();
    void savedAndOpenedWithTheSettings();
    void transfersAndUnwrittenChangesKeepIt();
    void aRestartStartsWithTheNewestKept();
    void warningOnlyForAHotSwitch_data();
    void warningOnlyForAHotSwitch();
    void cancelSendsNothingAndWriteAnywayConfirms();

private:
    QString folder() const { return m_dir.filePath(QStringLiteral("history")); }
    void useHistory() { Main_Form->transferHistory().setHistory(TransferHistory(folder())); }
    void chooseFile(const QString &path)
    {
        Main_Form->settingsFileActions().setFileChooser(
            [path](QWidget *, SettingsFileActions::Purpose) { return path; });
    }
    void dismissResult()
    {
        if (Success_Popup->isVisible())
            Success_Popup->Button1->click();
        if (Error_Popup->isVisible())
            Error_Popup->Button1->click();
    }

    TransferFixture m_f;
    QTemporaryDir m_dir;
};

void TestStationWindow::init()
{
    QVERIFY(m_f.create());
    QVERIFY(m_dir.isValid());
    QDir(folder()).removeRecursively();
}

void TestStationWindow::fieldsAreNamedAndInTabOrder()
{
    QStringList expectedOrder{QStringLiteral("StationNameEdit")};
    QHash<QString, QString> names{
        {QStringLiteral("StationNameEdit"), QStringLiteral("Station name")}};
    for (int n = 1; n <= SequencerSettings::OutputCount; ++n) {
        const QString key = QStringLiteral("Out%1").arg(n);
        const QString word = QStringLiteral("OUT-%1").arg(n);
        names.insert(key + "DrivesEdit", word + " drives");
        names.insert(key + "OperateBox", word + " operate time in milliseconds");
        names.insert(key + "ReleaseBox", word + " release time in milliseconds");
        expectedOrder << key + "DrivesEdit" << key + "OperateBox" << key + "ReleaseBox";
    }
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        QWidget *control = field<QWidget>(it.key());
        QVERIFY2(control, qPrintable(it.key()));
        QCOMPARE(accessible(control)->text(QAccessible::Name), it.value());
        // A screen reader speaks a label that points to a field in place of
        // its name: none may, or "OUT-2" would stand for "OUT-2 drives".
        for (const auto &label : accessible(control)->relations(QAccessible::Label))
            QVERIFY2(label.first->role() != QAccessible::StaticText, qPrintable(it.key()));
        QVERIFY(control->focusPolicy() & Qt::TabFocus);
    }
    // A time not given says so, to the eye and to a screen reader.
    auto *operate = field<QSpinBox>(QStringLiteral("Out2OperateBox"));
    QCOMPARE(accessible(operate)->text(QAccessible::Value), StationDescriptionEditor::NotGiven);
    QCOMPARE(operate->text(), StationDescriptionEditor::NotGiven);

    // Output by output, then the window's buttons as before.
    expectedOrder << QStringLiteral("SaveSheetButton") << QStringLiteral("SaveChartButton")
                  << QStringLiteral("CloseButton");
    QStringList order;
    QWidget *at = editor()->stationNameEdit();
    while (order.size() < expectedOrder.size()) {
        order << at->objectName();
        do
            at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus) || at->objectName().startsWith("qt_"));
    }
    QCOMPARE(order, expectedOrder);
}

// The lengths, control characters and "#" the file refuses are refused as
// they are typed; a value's spaces run together as the file reads them.
void TestStationWindow::fieldsTakeOnlyWhatAFileCanHold()
{
    Timing_Chart->showBesideOwner();
    QVERIFY(QTest::qWaitForWindowActive(Timing_Chart));
    QLineEdit *drives = editor()->drivesEdit(2);
    typeInto(drives, QStringLiteral("Coax # relay"));
    QCOMPARE(drives->text(), QStringLiteral("Coax  relay"));
    drives->selectAll();
    drives->insert(QStringLiteral("Coax\trelay"));
    QCOMPARE(drives->text(), QStringLiteral("Coax  relay"));
    QCOMPARE(windowDescription().output(2).drives, QStringLiteral("Coax relay"));

    QLineEdit *name = editor()->stationNameEdit();
    typeInto(name, QString(StationDescription::StationNameLength + 5, QLatin1Char('K')));
    QCOMPARE(name->text().size(), StationDescription::StationNameLength);
    // Enter ends nothing: the edit is taken already, and the window stays.
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(Timing_Chart->isVisible());

    QSpinBox *release = editor()->releaseBox(2);
    typeInto(release, QStringLiteral("1500"));
    QVERIFY(release->value() <= StationDescription::LongestSwitchingTime);
    typeInto(release, QStringLiteral("15"));
    QCOMPARE(windowDescription().output(2).release, std::optional<int>(15));
    release->setValue(0);
    QTest::keyClick(release, Qt::Key_Down);
    QCOMPARE(windowDescription().output(2).release, std::nullopt);

    QVERIFY(SettingsFile::parse(SettingsFile::write(SettingsImage::gather(*Main_Form), std::nullopt,
                                                    std::nullopt, windowDescription())
                                    .toUtf8())
                .description == windowDescription());
}

// Drawn at once with the settings, and kept while the settings cannot be
// charted, to be drawn as soon as they can again.
void TestStationWindow::everyEditReachesTheChartAndTheSheet()
{
    const auto chartedNow = [] {
        const SequencerSettings settings = SettingsImage::gather(*Main_Form);
        return Timing_Chart->chart()->accessibleDescription() ==
                   SequenceChart::accessibleDescription(settings, windowDescription()) &&
               Timing_Chart->chart()->drawing().texts() ==
                   SequenceChart::draw(settings, windowDescription()).texts();
    };
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet2);
    Main_Form->TimingChartButton->click();
    QVERIFY(QTest::qWaitForWindowActive(Timing_Chart));
    typeInto(editor()->drivesEdit(2), QStringLiteral("Coax relay"));
    typeInto(editor()->operateBox(2), QStringLiteral("25"));
    QCOMPARE(windowDescription().output(2).drives, QStringLiteral("Coax relay"));
    QCOMPARE(windowDescription().output(2).operate, std::optional<int>(25));
    QVERIFY(chartedNow());
    QVERIFY(chartActions().sheetFacts().description == windowDescription());

    // OUT-4 on behind an OFF OUT-3, past the interlocks: nothing to chart.
    Main_Form->selectOutputChoice(3, SettingsPanel::Off);
    {
        const QSignalBlocker unheard(WindowsFixture::group(4));
        Main_Form->selectOutputChoice(4, SettingsPanel::NormallyOpen);
    }
    WindowsFixture::combo(2)->setCurrentIndex(5);
    QVERIFY(!Timing_Chart->chart()->problem().isEmpty());
    typeInto(editor()->drivesEdit(3), QStringLiteral("Amplifier"));
    QVERIFY(!Timing_Chart->chart()->problem().isEmpty());
    Main_Form->selectOutputChoice(3, SettingsPanel::NormallyOpen);
    QVERIFY(Timing_Chart->chart()->problem().isEmpty());
    QCOMPARE(windowDescription().output(3).drives, QStringLiteral("Amplifier"));
    QVERIFY(chartedNow());
    QVERIFY(chartActions().sheetFacts().description == windowDescription());
}

// A file that describes the station replaces the window's description; one
// that says nothing of it leaves it. Neither counts as a changed setting.
void TestStationWindow::savedAndOpenedWithTheSettings()
{
    const StationDescription station = coaxRelayStation(25);
    Main_Form->stationDescription().set(station);
    QCOMPARE(editor()->drivesEdit(2)->text(), QStringLiteral("Coax relay"));
    const QString described = m_dir.filePath(QStringLiteral("described.trseq"));
    chooseFile(described);
    Main_Form->settingsFileActions().saveSettings();
    QVERIFY(SettingsFile::load(described).description == station);

    typeInto(editor()->stationNameEdit(), QStringLiteral("W1AW"));
    QCOMPARE(windowDescription().station, QStringLiteral("W1AW"));
    Main_Form->settingsFileActions().openSettings();
    QVERIFY(windowDescription() == station);
    QCOMPARE(editor()->stationNameEdit()->text(), station.station);
    QCOMPARE(editor()->operateBox(2)->value(), 25);

    SequencerSettings other = SequencerSettings::defaults();
    other.txDelay[0] = 19;
    const QString bare = m_dir.filePath(QStringLiteral("bare.trseq"));
    QVERIFY(SettingsFile::save(bare, other, nullptr));
    chooseFile(bare);
    Main_Form->settingsFileActions().openSettings();
    QCOMPARE(SettingsImage::gather(*Main_Form), other);
    QVERIFY(windowDescription() == station);

    typeInto(editor()->drivesEdit(4), QStringLiteral("Exciter"));
    QVERIFY(!chartActions().sheetFacts().source->changedSince);
}

void TestStationWindow::transfersAndUnwrittenChangesKeepIt()
{
    useHistory();
    const auto kept = [this] { return TransferHistory(folder()).entries(); };
    const StationDescription read = coaxRelayStation(10);
    Main_Form->stationDescription().set(read);
    m_f.runRead();
    QCOMPARE(m_f.status(), QStringLiteral(" Success "));
    dismissResult();
    QCOMPARE(kept().size(), 1);
    QVERIFY(kept()[0].description == read);

    StationDescription written = read;
    written.station = QStringLiteral("K1ABC 70 cm");
    Main_Form->stationDescription().set(written);
    m_f.runWrite();
    QCOMPARE(m_f.status(), QStringLiteral(" Success "));
    dismissResult();
    QCOMPARE(kept().size(), 2);
    QVERIFY(kept()[0].description == written);

    // Closing with what the write kept keeps nothing; a description typed
    // since, with the settings as they were, is unwritten changes.
    QVERIFY(Main_Form->close());
    Main_Form->show();
    QCOMPARE(kept().size(), 2);
    typeInto(editor()->drivesEdit(5), QStringLiteral("Rotator brake"));
    QVERIFY(Main_Form->close());
    Main_Form->show();
    QCOMPARE(kept().size(), 3);
    QVERIFY(kept()[0].unwritten);
    QCOMPARE(kept()[0].settings, SettingsImage::gather(*Main_Form));
    QVERIFY(kept()[0].description == windowDescription());
    QCOMPARE(kept()[0].description.output(5).drives, QStringLiteral("Rotator brake"));
}

// What was typed, kept as the window closed, is back in a new window on
// the same history; with no history a new window starts with none.
void TestStationWindow::aRestartStartsWithTheNewestKept()
{
    useHistory();
    typeInto(editor()->stationNameEdit(), QStringLiteral("K1ABC 2 m EME"));
    typeInto(editor()->operateBox(2), QStringLiteral("25"));
    const StationDescription typed = windowDescription();
    QVERIFY(Main_Form->close());

    m_f.destroy();
    QVERIFY(m_f.create());
    QVERIFY(windowDescription().isEmpty());
    useHistory();
    QVERIFY(windowDescription() == typed);
    QCOMPARE(editor()->stationNameEdit()->text(), typed.station);
    QCOMPARE(editor()->operateBox(2)->value(), 25);
    // Nothing changed since the start: closing keeps nothing more.
    QVERIFY(Main_Form->close());
    QCOMPARE(TransferHistory(folder()).entries().size(), 1);
}

void TestStationWindow::warningOnlyForAHotSwitch_data()
{
    QTest::addColumn<StationDescription>("station");
    QTest::addColumn<bool>("warned");
    QTest::newRow("no description") << StationDescription() << false;
    QTest::newRow("no operate time") << coaxRelayStation(std::nullopt) << false;
    QTest::newRow("10 ms relay, 20 ms step") << coaxRelayStation(10) << false;
    QTest::newRow("25 ms relay, 20 ms step") << coaxRelayStation(25) << true;
}

void TestStationWindow::warningOnlyForAHotSwitch()
{
    QFETCH(StationDescription, station);
    QFETCH(bool, warned);
    WindowsFixture::combo(4)->setCurrentIndex(0); // TX OUT-2 -> OUT-3: 20 ms
    Main_Form->stationDescription().set(station);
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet6);
    Main_Form->BitBtn3->click();
    QVERIFY(!Main_Form->isEnabled());
    QCOMPARE(windowsTakingInput(), QStringList{warned ? QStringLiteral("HotSwitchWarning")
                                                      : QStringLiteral("Confirm_Write")});
    if (!warned)
        return;
    const QStringList hotSwitches =
        SwitchingCheck::of(SettingsImage::gather(*Main_Form), station).hotSwitches();
    QCOMPARE(hotSwitches, QStringList{QStringLiteral(
                              "TX: OUT-2 Coax relay needs 25 ms; OUT-3 Amplifier switches 20 ms "
                              "after it: 5 ms short")});
    QCOMPARE(HotSwitch_Warning->hotSwitchText(), hotSwitches.join(QLatin1Char('\n')));
    QCOMPARE(HotSwitch_Warning->windowTitle(), THotSwitchWarning::Caption);
    QAccessibleInterface *window = accessible(HotSwitch_Warning);
    QCOMPARE(window->text(QAccessible::Name), THotSwitchWarning::Caption);
    QVERIFY(window->text(QAccessible::Description).contains(hotSwitches[0]));
    QVERIFY(HotSwitch_Warning->CancelButton->isDefault());
    QCOMPARE(HotSwitch_Warning->focusWidget(), HotSwitch_Warning->CancelButton);
    QCOMPARE(HotSwitch_Warning->WriteAnywayButton->text(), QStringLiteral("Write Anyway"));
    QCOMPARE(HotSwitch_Warning->CancelButton->text(), QStringLiteral("Cancel"));
    QVERIFY(HotSwitch_Warning->isVisible() && !HotSwitch_Warning->parentWidget());
    // The main window and the chart window it owns wait for the answer.
    QVERIFY(!Timing_Chart->isEnabled());
    QVERIFY(!Main_Form->close());
    QVERIFY(Main_Form->isVisible());
}

// Escape, the close box and "Cancel" send nothing and give the main window
// back; "Write Anyway" leads to the usual confirmation, whose "YES" writes.
void TestStationWindow::cancelSendsNothingAndWriteAnywayConfirms()
{
    WindowsFixture::combo(4)->setCurrentIndex(0);
    Main_Form->stationDescription().set(coaxRelayStation(25));
    const QByteArray before = m_f.sim->image();
    const std::function<void()> ways[] = {
        [] { QTest::keyClick(HotSwitch_Warning->focusWidget(), Qt::Key_Escape); },
        [] { HotSwitch_Warning->close(); },
        [] { QTest::keyClick(HotSwitch_Warning->focusWidget(), Qt::Key_Return); },
        [] { HotSwitch_Warning->CancelButton->click(); },
    };
    for (const std::function<void()> &cancel : ways) {
        Main_Form->BitBtn3->click();
        QVERIFY(HotSwitch_Warning->isVisible());
        cancel();
        QCOMPARE(windowsTakingInput(), QStringList{QStringLiteral("Main_Form")});
        QVERIFY(!Confirm_Write->isVisible());
    }
    QVERIFY(m_f.sim->receivedBytes().isEmpty());
    QCOMPARE(m_f.sim->image(), before);

    Main_Form->BitBtn3->click();
    HotSwitch_Warning->WriteAnywayButton->click();
    QCOMPARE(windowsTakingInput(), QStringList{QStringLiteral("Confirm_Write")});
    QVERIFY(!Main_Form->isEnabled());
    QCOMPARE(Confirm_Write->focusWidget(), Confirm_Write->Save_NO_But);
    QVERIFY(m_f.sim->receivedBytes().isEmpty());
    Confirm_Write->Save_YES_but->click();
    QCOMPARE(m_f.status(), QStringLiteral(" Success "));
    QCOMPARE(m_f.sim->image(), SettingsImage::gather(*Main_Form).encode().toLatin1());
}

QTEST_MAIN(TestStationWindow)
#include "tst_stationwindow.moc"
