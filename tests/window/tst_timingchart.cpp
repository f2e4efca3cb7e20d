// SPDX-License-Identifier: GPL-3.0-or-later
// The "Timing Chart" window: opened from the "Sequence Delays" page, it
// follows every change of the main window, stays out of the way of the
// confirmation, transfer and result windows, and saves the sheet and the
// chart with the file dialogs replaced.
#include "app/SettingsFileActions.h"
#include "app/TimingChartActions.h"
#include "app/UiTexts.h"
#include "app/WindowTransfers.h"
#include "dialogs/Confirm_Read_Form.h"
#include "dialogs/Error_Popup_Form.h"
#include "dialogs/SequenceChartView.h"
#include "dialogs/Success_Popup_Form.h"
#include "dialogs/Timing_Chart_Form.h"
#include "protocol/SettingsImage.h"
#include "protocol/SwitchingSequence.h"
#include "storage/SettingsFile.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/WindowsFixture.h"
#include "transfer/line/TQCCom32.h"
#include "transfer/procedures/TransferReport.h"
#include "widgets/ScreenPlacement.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using Purpose = TimingChartActions::Purpose;

namespace {

// Finds the chart window's TimingChartActions child by type and dereferences it unchecked, so
// every caller relies on the fixture having built Timing_Chart with that child.
TimingChartActions &actions()
{
    return *Timing_Chart->findChild<TimingChartActions *>();
}

// The text the chart view offers screen readers; tests compare it with windowDescription() to show
// the chart was redrawn from what the main window holds now.
QString described()
{
    return Timing_Chart->chart()->accessibleDescription();
}

// What the window holds, charted as the console charts it.
QString windowDescription()
{
    // Gathers the settings the main window shows at this moment and describes them through
    // SwitchingSequence, apart from the chart view, so a match with described() means the chart
    // caught up with the latest change.
    return SwitchingSequence::description(SettingsImage::gather(*Main_Form));
}

QString shown(const QRect &r)
{
    // Formats a rectangle as "x,y wxh" for failure messages; QRect(10, 20, 300, 200) gives "10,20
    // 300x200".
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The button sits on TabSheet2, so that page is made current first and the click then goes through
// the button as a user's would.
void openChart()
{
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet2);
    QTest::mouseClick(Main_Form->TimingChartButton, Qt::LeftButton);
}

} // namespace

// Each slot starts from a freshly created fixture (init) that cleanup destroys; chooseFile stands
// in for the file dialog, and m_sink collects the reports both action objects would otherwise
// show.
class TestTimingChart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fixture.destroy(); }

    void buttonOpensTheWindowBesideTheMainWindow();
    void neverCoversTheMainWindow_data();
    void neverCoversTheMainWindow();
    void followsEveryChange();
    void takesNoInputWhileTheMainWindowIsDisabled();
    void escapeAndTheCloseBoxHideIt();
    void savesTheSheetAndTheChart();
    void failedSavesAreReported();
    void sheetSaysWhereItsSettingsCameFrom();

private:
    // The chooser reads m_chosen when it is called, not when it is set, so a later chooseFile
    // changes the answer; every call records its Purpose in m_asked, and an empty path plays the
    // user cancelling the dialog.
    void chooseFile(const QString &path)
    {
        m_chosen = path;
        actions().setFileChooser([this](QWidget *, Purpose purpose) {
            m_asked << purpose;
            return m_chosen;
        });
    }

    WindowsFixture m_fixture;
    RecordingSink m_sink;
    QString m_chosen;
    // Purposes in the order the chooser was asked; empty means no save ever reached the dialog.
    QList<Purpose> m_asked;
};

// The sink and the purpose list outlive each slot, so they are cleared here; the sinks are set
// after create() because create() builds the objects that take them.
void TestTimingChart::init()
{
    QVERIFY(m_fixture.create());
    m_sink.messages.clear();
    m_asked.clear();
    actions().setMessageSink(m_sink);
    Main_Form->settingsFileActions().setMessageSink(m_sink);
}

void TestTimingChart::buttonOpensTheWindowBesideTheMainWindow()
{
    QPushButton *button = Main_Form->TimingChartButton;
    QCOMPARE(button->text(), QStringLiteral("Timing Chart..."));
    QCOMPARE(button->toolTip(), UiTexts::DelayHint);
    QVERIFY(Main_Form->TabSheet2->isAncestorOf(button));
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet2);
    QCoreApplication::processEvents();
    // Under the RX row, inside the page.
    const QWidget *rxList = WindowsFixture::combo(1);
    // The button's top edge, in Main_Form coordinates, must lie below the bottom edge of the RX
    // delay list.
    QVERIFY(button->mapTo(Main_Form, QPoint(0, 0)).y() >
            rxList->mapTo(Main_Form, QPoint(0, rxList->height())).y());
    // The button's whole rectangle inside the page's rectangle, so no part of it is clipped.
    QVERIFY(Main_Form->TabSheet2->rect().contains(
        QRect(button->mapTo(Main_Form->TabSheet2, QPoint(0, 0)), button->size())));

    QVERIFY(!Timing_Chart->isVisible());
    openChart();
    QVERIFY(QTest::qWaitForWindowExposed(Timing_Chart));
    QCOMPARE(Timing_Chart->windowTitle(), QStringLiteral("Timing Chart"));
    QVERIFY(!Timing_Chart->isModal());
    QVERIFY(Main_Form->isEnabled());
    // Never over the main window, both on the screen (see neverCoversTheMainWindow).
    const QRect main = Main_Form->frameGeometry();
    const QRect chart = Timing_Chart->frameGeometry();
    const QRect screen = Main_Form->screen()->availableGeometry();
    // frameGeometry includes the desktop's frame, so the check is on what the user sees, not just
    // the client areas.
    QVERIFY2(!chart.intersects(main) && screen.contains(chart) && screen.contains(main),
             qPrintable(QStringLiteral("main %1, chart %2, screen %3")
                            .arg(shown(main), shown(chart), shown(screen))));
    // Every control that can take focus, and the chart view whatever its focus policy, must carry
    // an accessible name; the object name printed on failure tells which one lacks it.
    for (QWidget *control : Timing_Chart->findChildren<QWidget *>()) {
        if (control->focusPolicy() != Qt::NoFocus || qobject_cast<SequenceChartView *>(control))
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
    QCOMPARE(described(), windowDescription());
}

void TestTimingChart::neverCoversTheMainWindow_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("mainAt"); // where the user left the main window
    for (const QSize screen : {QSize(1280, 900), QSize(1366, 768), QSize(1024, 768)}) {
        const QByteArray size =
            QByteArray::number(screen.width()) + 'x' + QByteArray::number(screen.height());
        for (const char *at : {"centre", "top left", "bottom right"})
            QTest::newRow(size + ", main window at " + at) << screen << QString::fromLatin1(at);
    }
}

// The two windows as they are, framed as a desktop frames them, on a screen
// with a panel along its foot: the chart beside the main window when the
// screen has room for both side by side, else below or above it, else both
// moved, and never over it.
void TestTimingChart::neverCoversTheMainWindow()
{
    QFETCH(QSize, screen);
    QFETCH(QString, mainAt);
    // The panel takes 40 px off the foot: a 1366x768 screen leaves 1366x728 at 0,0.
    const QRect available(QPoint(0, 0), screen - QSize(0, 40));
    // A 4 px border on each side and a 30 px title bar: 8 px wider and 34 px taller than the
    // client area.
    const QSize frame(2 * 4, 30 + 4);
    const QSize mainSize = Main_Form->size() + frame;
    // The chart's size hint is first bounded so that, framed, it still fits the available area; a
    // chart taller than 728 - 34 = 694 px on a 1366x768 screen is cut to 694 before the frame is
    // added.
    const QSize chartSize = Timing_Chart->sizeHint().boundedTo(available.size() - frame) + frame;
    // "top left" needs no move: the rectangle already starts at the available area's origin.
    QRect main(QPoint(0, 0), mainSize);
    if (mainAt == QLatin1String("centre"))
        main.moveCenter(available.center());
    else if (mainAt == QLatin1String("bottom right"))
        main.moveBottomRight(available.bottomRight());

    const ScreenPlacement::Arrangement placed =
        ScreenPlacement::arrangeBeside(main, chartSize, available);
    const QString shownAll =
        QStringLiteral("main %1 -> %2, chart %3, screen %4")
            .arg(shown(main), shown(placed.anchor), shown(placed.window), shown(available));
    QVERIFY2(!placed.window.intersects(placed.anchor), qPrintable(shownAll));
    QVERIFY2(available.contains(placed.window) && available.contains(placed.anchor),
             qPrintable(shownAll));
    // The main window may be moved but is never resized.
    QCOMPARE(placed.anchor.size(), mainSize);
    // Room beside means the chart's width plus an 8 px gap fits to the left or to the right of the
    // main window; above or below is measured the same way with heights.
    const bool roomBeside = main.left() - available.left() >= chartSize.width() + 8 ||
                            available.right() - main.right() >= chartSize.width() + 8;
    const bool roomAboveOrBelow = main.top() - available.top() >= chartSize.height() + 8 ||
                                  available.bottom() - main.bottom() >= chartSize.height() + 8;
    // With room in any direction the main window stays where the user left it and the chart keeps
    // its full size; with none, only the two checks above hold.
    if (roomBeside || roomAboveOrBelow) {
        QVERIFY2(placed.anchor == main, qPrintable(shownAll));
        QCOMPARE(placed.window.size(), chartSize);
    }
    // Room beside must be used: the chart wholly left or wholly right of the main window, not
    // merely below it.
    if (roomBeside)
        QVERIFY2(placed.window.left() > main.right() || placed.window.right() < main.left(),
                 qPrintable(shownAll));
}

void TestTimingChart::followsEveryChange()
{
    openChart();
    // Re-reads the drawing on every call, so each check sees the redraw made by the step just
    // before it.
    const auto drawnTexts = [] { return Timing_Chart->chart()->drawing().texts(); };
    // The default settings chart a 500 ms TX sequence.
    QVERIFY(drawnTexts().contains(QStringLiteral("TX sequence (PTT keyed): 500 ms in all")));

    // A delay list: TX OUT-1 -> OUT-2 from 100 ms to 1000 ms.
    WindowsFixture::combo(2)->setCurrentIndex(19);
    // Raising that step from 100 ms to 1000 ms adds 900 ms: 500 becomes 1400.
    QVERIFY(drawnTexts().contains(QStringLiteral("TX sequence (PTT keyed): 1400 ms in all")));
    QVERIFY(described().contains(QStringLiteral("TX sequence (PTT keyed): 1400 ms in all")));
    QCOMPARE(described(), windowDescription());

    // OUT-4 switched off by a click takes OUT-4 to OUT-6 out.
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet1);
    WindowsFixture::clickItem(4, 2);
    QVERIFY(described().contains(QStringLiteral("OUT-4, OUT-5 and OUT-6 are OFF")));
    QVERIFY(drawnTexts().contains(QStringLiteral("RX sequence (PTT released): 200 ms in all")));
    QCOMPARE(described(), windowDescription());

    // A feedback box.
    WindowsFixture::check(2)->setChecked(true);
    QVERIFY(described().contains(QStringLiteral("Output feedback on OUT-2:")));
    QVERIFY(drawnTexts().contains(QStringLiteral("FB")));

    // Apply, as a read does: OUT-5 and OUT-6 OFF, OUT-1 and OUT-4 with feedback.
    RecordingSink readMessages;
    SettingsImage::apply(QStringLiteral("0B0102030405060708090A0801290613"), *Main_Form,
                         readMessages);
    QCOMPARE(described(), windowDescription());
    QVERIFY(described().startsWith(QStringLiteral("TX sequence (PTT keyed): 120 ms in all")));
    QVERIFY(described().contains(QStringLiteral("RX sequence (PTT released): 450 ms in all")));
    QVERIFY(described().contains(QStringLiteral("Output feedback on OUT-1 and OUT-4:")));

    // An opened settings file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("station.trseq"));
    SequencerSettings opened = SequencerSettings::defaults();
    opened.rxDelay = {0, 0, 0, 0, 19};
    QVERIFY(SettingsFile::save(path, opened, nullptr));
    // Stands in for the open dialog, returning the file just saved.
    Main_Form->settingsFileActions().setFileChooser(
        [path](QWidget *, SettingsFileActions::Purpose) { return path; });
    Main_Form->settingsFileActions().openSettings();
    // Opening a file this program saved must report nothing; any message is printed on failure.
    QVERIFY2(m_sink.messages.isEmpty(), qPrintable(m_sink.messages.join(QLatin1Char('\n'))));
    // Compared with the file's own settings, so this also shows the opened file reached the window
    // before the chart was redrawn.
    QCOMPARE(described(), SwitchingSequence::description(opened));
    QVERIFY(drawnTexts().contains(QStringLiteral("RX sequence (PTT released): 1080 ms in all")));
}

void TestTimingChart::takesNoInputWhileTheMainWindowIsDisabled()
{
    openChart();
    QVERIFY(QTest::qWaitForWindowExposed(Timing_Chart));
    // An empty path: a save that wrongly got through would be recorded in m_asked yet write
    // nothing.
    chooseFile(QString());
    // Called directly, it raises the read confirmation, which disables the main window and with it
    // the chart window.
    Main_Form->BitBtn4Click(); // the read confirmation is in charge
    QVERIFY(Confirm_Read->isVisible());
    QVERIFY(!Timing_Chart->isEnabled());
    // Neither Escape nor close() may hide the window while it is disabled.
    QTest::keyClick(Timing_Chart, Qt::Key_Escape);
    Timing_Chart->close();
    QVERIFY(Timing_Chart->isVisible());
    QTest::mouseClick(Timing_Chart->saveSheetButton(), Qt::LeftButton);
    // No chooser call shows the click on the save button was not acted on.
    QVERIFY(m_asked.isEmpty());

    // Answering the confirmation gives the chart back.
    Confirm_Read->findChild<QPushButton *>(QStringLiteral("Read_NO_but"))->click();
    QVERIFY(Main_Form->isEnabled());
    QVERIFY(Timing_Chart->isEnabled());
    QVERIFY(!Confirm_Read->isVisible());
}

void TestTimingChart::escapeAndTheCloseBoxHideIt()
{
    openChart();
    QVERIFY(QTest::qWaitForWindowExposed(Timing_Chart));
    QTest::keyClick(Timing_Chart, Qt::Key_Escape);
    QVERIFY(!Timing_Chart->isVisible());
    QVERIFY(Main_Form->isVisible());

    openChart();
    QVERIFY(Timing_Chart->isVisible());
    // A window closed and reopened comes back where it was, not placed anew.
    const QPoint placed = Timing_Chart->pos();
    QVERIFY(Timing_Chart->close());
    QVERIFY(!Timing_Chart->isVisible());
    openChart();
    QCOMPARE(Timing_Chart->pos(), placed);
    QTest::mouseClick(Timing_Chart->closeButton(), Qt::LeftButton);
    QVERIFY(!Timing_Chart->isVisible());
}

void TestTimingChart::savesTheSheetAndTheChart()
{
    QTemporaryDir dir;
    openChart();
    // A .pdf path for the sheet; the chooser must be asked once, for the sheet.
    chooseFile(dir.filePath(QStringLiteral("station.pdf")));
    QTest::mouseClick(Timing_Chart->saveSheetButton(), Qt::LeftButton);
    QCOMPARE(m_asked, QList<Purpose>{Purpose::Sheet});
    QFile sheet(m_chosen);
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    // Every PDF file begins with "%PDF-".
    QVERIFY(sheet.readAll().startsWith("%PDF-"));

    chooseFile(dir.filePath(QStringLiteral("chart.png")));
    QTest::mouseClick(Timing_Chart->saveChartButton(), Qt::LeftButton);
    // QImage loads the PNG back; a null image would mean no readable file.
    QVERIFY(!QImage(m_chosen).isNull());
    chooseFile(dir.filePath(QStringLiteral("chart.svg")));
    QTest::mouseClick(Timing_Chart->saveChartButton(), Qt::LeftButton);
    QFile svg(m_chosen);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    // The SVG carries the chart's screen-reader description in its desc element.
    QVERIFY(svg.readAll().contains("<desc>TX sequence (PTT keyed): 500 ms in all"));
    QVERIFY2(m_sink.messages.isEmpty(), qPrintable(m_sink.messages.join(QLatin1Char('\n'))));

    // Cancelling writes nothing and says nothing.
    chooseFile(QString());
    QTest::mouseClick(Timing_Chart->saveSheetButton(), Qt::LeftButton);
    QVERIFY(m_sink.messages.isEmpty());
    // Only the three files saved above, the PDF, the PNG and the SVG; the cancelled save added
    // none.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

void TestTimingChart::failedSavesAreReported()
{
    QTemporaryDir dir;
    openChart();
    // The subfolder "missing" does not exist, so the write itself fails.
    chooseFile(dir.filePath(QStringLiteral("missing/station.pdf")));
    QTest::mouseClick(Timing_Chart->saveSheetButton(), Qt::LeftButton);
    chooseFile(dir.filePath(QStringLiteral("missing/chart.svg")));
    QTest::mouseClick(Timing_Chart->saveChartButton(), Qt::LeftButton);
    // A .gif path is refused by its extension alone, as the third message shows.
    chooseFile(dir.filePath(QStringLiteral("chart.gif")));
    QTest::mouseClick(Timing_Chart->saveChartButton(), Qt::LeftButton);
    QCOMPARE(m_sink.messages.size(), 3);
    QVERIFY(
        m_sink.messages[0].startsWith(QStringLiteral("The sheet was not saved: cannot write ")));
    QVERIFY(
        m_sink.messages[1].startsWith(QStringLiteral("The chart was not saved: cannot write ")));
    QCOMPARE(m_sink.messages[2],
             QStringLiteral("The chart was not saved: a chart is saved as .svg or .png, not as "
                            "chart.gif"));
    // No file anywhere in the folder: each of the three failures left nothing behind.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// A transfer that brought settings, as the procedures report it; the window
// applies its image, which is what it holds already.
TransferReport reportOfRead(TransferReport::Outcome outcome)
{
    // Only a successful read carries firmware and settings; a failed one leaves them unset, so the
    // sheet has nothing of it to show.
    TransferReport report;
    report.direction = TransferReport::Direction::Read;
    report.outcome = outcome;
    report.port = QStringLiteral("/dev/ttyUSB0");
    report.device = report.port;
    // A fixed time, so the sheet's line can be compared word for word.
    report.time = QDateTime(QDate(2026, 12, 17), QTime(11, 52, 3));
    if (outcome == TransferReport::Outcome::Success) {
        report.firmware = QStringLiteral("31");
        report.settings = SettingsImage::gather(*Main_Form);
        // The answer image is the encoding of the same settings, so applying it leaves the window
        // unchanged.
        report.answerImage = report.settings->encode();
    }
    return report;
}

// Where the sheet says the window's settings came from: the start-up
// settings, the last transfer that brought some or the last file opened,
// or changed in the window since; a failed transfer changes nothing of it.
void TestTimingChart::sheetSaysWhereItsSettingsCameFrom()
{
    // Keeps only the sheet's provenance lines, found by their three prefixes, so the rest of the
    // sheet's content cannot affect these comparisons.
    const auto sheetSource = [] {
        QStringList lines;
        for (const QString &text :
             StationSheet::draw(SettingsImage::gather(*Main_Form), actions().sheetFacts())
                 .texts()) {
            if (text.startsWith(QStringLiteral("Settings from: ")) ||
                text.startsWith(QStringLiteral("As the file records: ")) ||
                text.startsWith(QStringLiteral("Last transfer")))
                lines << text;
        }
        return lines;
    };
    // Today's date, also when the test runs across midnight.
    const QDate before = QDate::currentDate();
    const QDate date = actions().sheetFacts().date;
    QVERIFY(date == before || date == QDate::currentDate());
    QCOMPARE(sheetSource(), QStringList{"Settings from: the start-up settings"});
    // Any change in the window turns the source into "changed in the window since" what came
    // before.
    WindowsFixture::combo(2)->setCurrentIndex(19);
    QCOMPARE(sheetSource(), QStringList{"Settings from: changed in the window since start-up"});

    TransferProcedures &procedures = Main_Form->transfers().procedures();
    const QString read =
        QStringLiteral("the read from /dev/ttyUSB0, firmware version 31, 2026-12-17 11:52:03");
    // Emitting finished plays the end of a transfer without any device; the result window must be
    // dismissed before the next step.
    emit procedures.finished(reportOfRead(TransferReport::Outcome::Success));
    Success_Popup->Button1->click();
    QCOMPARE(sheetSource(), QStringList{"Settings from: " + read});
    // A failed read keeps the source the successful read set.
    emit procedures.finished(reportOfRead(TransferReport::Outcome::NoSoundAnswer));
    Error_Popup->Button1->click();
    QCOMPARE(sheetSource(), QStringList{"Settings from: " + read});
    WindowsFixture::combo(2)->setCurrentIndex(3);
    QCOMPARE(sheetSource(), QStringList{"Settings from: changed in the window since " + read});

    // An old kept file opened after a failed transfer: the file and what it
    // records, nothing of the transfer.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.trseq"));
    SequencerSettings kept = SequencerSettings::defaults();
    kept.txDelay[0] = 12;
    // The file records the transfer its settings came from; the sheet shows that on a line of its
    // own.
    const SettingsOrigin written = SettingsOrigin::of(
        SettingsOrigin::Transfer::Write, QStringLiteral("COM7"), "4C",
        QDateTime(QDate(2026, 11, 2), QTime(9, 5, 0)), QStringLiteral("trseq-cli 1.0.0"));
    QString error;
    QVERIFY2(SettingsFile::save(path, kept, &error, std::nullopt, written), qPrintable(error));
    // A failed transfer just before opening, to show the sheet then names only the file.
    emit procedures.finished(reportOfRead(TransferReport::Outcome::PortWillNotOpen));
    Error_Popup->Button1->click();
    // The chooser's Purpose is ignored; any open request gets this path.
    Main_Form->settingsFileActions().setFileChooser([&](QWidget *, auto) { return path; });
    Main_Form->settingsFileActions().openSettings();
    QCOMPARE(SettingsImage::gather(*Main_Form), kept);
    // The sheet shows the path with the platform's own separators.
    const QString shownPath = QDir::toNativeSeparators(path);
    QCOMPARE(sheetSource(),
             (QStringList{"Settings from: " + shownPath,
                          "As the file records: the write to COM7, firmware version 4C, "
                          "2026-11-02 09:05:00"}));
    // Changing a setting after opening keeps the file's name but drops the line of what it
    // records.
    WindowsFixture::combo(2)->setCurrentIndex(0);
    QCOMPARE(sheetSource(), QStringList{"Settings from: changed in the window since " + shownPath +
                                        " was opened"});
}

// Builds the application object the windows need and runs every private slot of TestTimingChart.
QTEST_MAIN(TestTimingChart)
#include "tst_timingchart.moc"
