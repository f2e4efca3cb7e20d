// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HintController.h"
#include "protocol/SettingsImage.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/WindowsFixture.h"
#include "transfer/line/TQCCom32.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolTip>

#include "dialogs/Confirm_Read_Form.h"

// Checks the main window as built at start-up: its frame, pages, choices, texts, hints, settings
// round trips and port selector. init and cleanup give each test function a freshly created set of
// windows.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_fixture.create()); }
    void cleanup() { m_fixture.destroy(); }

    void windowFrame();
    void pagesInTabOrder();
    void outputChoices();
    void delayAndTimeoutLists();
    void otherChoicesAtStart();
    void transferPageAtStart();
    void pageTexts_data();
    void pageTexts();
    void everyTextFitsItsControl();
    void gatherOfStartUpWindow();
    void applyThenGather_data();
    void applyThenGather();
    void applySetsChoices();
    void applyMessagesReachTheSink();
    void hintsSitOnTheirControls_data();
    void hintsSitOnTheirControls();
    void aboutAndHelpShowNoHints();
    void hintsFollowTheSwitch();
    void hintsFollowTheBoxHoweverItChanges();
    void hintShowsOnlyWhereItBelongs_data();
    void hintShowsOnlyWhereItBelongs();
    void cutDevicePathShowsWholeOnHover();
    void hintsWrapAndStayOnTheScreen();
    void portNumberFollowsSelector_data();
    void portNumberFollowsSelector();
    void enterReadsOnlyOnTransferPage();

private:
    WindowsFixture m_fixture;
};

// The window must have the name, title and fixed 627 × 211 size it opens with. Its serial
// component must start at 2400 baud on port 1, with no handshaking and with errors shown.
void TestMainWindow::windowFrame()
{
    QCOMPARE(Main_Form->objectName(), QStringLiteral("Main_Form"));
    QCOMPARE(Main_Form->windowTitle(),
             QStringLiteral("Varnok's \"Kelvane\" T/R Sequencer Setup Tool"));
    QCOMPARE(Main_Form->size(), QSize(627, 211));
    QCOMPARE(Main_Form->minimumSize(), Main_Form->maximumSize());
    // Checked first, so a missing component fails here instead of crashing on the reads below.
    QVERIFY(Main_Form->QCCom321);
    QCOMPARE(Main_Form->QCCom321->objectName(), QStringLiteral("QCCom321"));
    QCOMPARE(Main_Form->QCCom321->Baud(), 2400);
    QCOMPARE(Main_Form->QCCom321->Port(), 1);
    QCOMPARE(Main_Form->QCCom321->Handshaking(), TQCCom32::hsNone);
    QVERIFY(Main_Form->QCCom321->ShowErrors());
}

void TestMainWindow::pagesInTabOrder()
{
    auto *pages = WindowsFixture::control<QTabWidget>(QStringLiteral("PageControl1"));
    QVERIFY(pages);
    // The tab order differs from the name order: TabSheet8 (" About...") comes before TabSheet7 ("
    // Help "). The captions keep their padding spaces exactly.
    const QStringList names = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4",
                               "TabSheet5", "TabSheet6", "TabSheet8", "TabSheet7"};
    const QStringList captions = {"   Output Config.   ",
                                  " Sequence Delays ",
                                  " Output Feedback ",
                                  " PTT Logic ",
                                  " Tones ",
                                  " Settings Transfer",
                                  " About...",
                                  " Help "};
    QCOMPARE(pages->count(), 8);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(pages->widget(i)->objectName(), names[i]);
        QCOMPARE(pages->tabText(i), captions[i]);
    }
    // The window opens on the About page, not on the first page.
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet8"));
    // All tabs visible at once, none behind scroll buttons.
    const QRect last = pages->tabBar()->tabRect(7);
    // The last tab's right edge lying inside the bar means the bar needs no scroll buttons.
    QVERIFY(last.right() <= pages->tabBar()->width());
}

void TestMainWindow::outputChoices()
{
    // OUT-1 and OUT-2 offer two choices; OUT-3 to OUT-6 add "OFF". All six start on N.O., shown
    // bold and enabled in the same green that fixedPair in the legibility test exempts.
    for (int k = 1; k <= 6; ++k) {
        RadioGroup *g = WindowsFixture::group(k);
        QVERIFY(g);
        QCOMPARE(g->title(), QStringLiteral("OUT-%1 Rx").arg(k));
        QStringList items = {"N.O.", "N.C."};
        if (k >= 3)
            items << "OFF";
        QCOMPARE(g->items(), items);
        QCOMPARE(g->itemIndex(), 0);
        QVERIFY(g->button(0)->isChecked());
        QCOMPARE(g->colour(), QColor(0, 223, 0));
        QVERIFY(g->isEnabled());
        QVERIFY(g->font().bold());
    }
}

void TestMainWindow::delayAndTimeoutLists()
{
    // Each of the ten delay lists has 20 steps from 20 ms to 1000 ms, with 150 ms at index 9, and
    // starts at 100 ms. A maxVisibleItems of 20 shows a whole list without scrolling.
    for (int n = 1; n <= 10; ++n) {
        QComboBox *box = WindowsFixture::combo(n);
        QVERIFY2(box, qPrintable(QStringLiteral("ComboBox%1").arg(n)));
        QCOMPARE(box->count(), 20);
        QCOMPARE(box->itemText(0), QStringLiteral("20 ms"));
        QCOMPARE(box->itemText(9), QStringLiteral("150 ms"));
        QCOMPARE(box->itemText(19), QStringLiteral("1000 ms"));
        QCOMPARE(box->currentText(), QStringLiteral("100 ms"));
        QVERIFY(!box->isEditable());
        QCOMPARE(box->maxVisibleItems(), 20);
    }
    // ComboBox11 is the port selector, so the timeout list is number 12. It also has 20 steps,
    // from 0.5 min to 10 mins, and starts at "3 mins".
    QComboBox *timeout = WindowsFixture::combo(12);
    QCOMPARE(timeout->count(), 20);
    QCOMPARE(timeout->itemText(0), QStringLiteral("0.5 min"));
    QCOMPARE(timeout->itemText(3), QStringLiteral("2 mins"));
    QCOMPARE(timeout->itemText(19), QStringLiteral("10 mins"));
    QCOMPARE(timeout->currentText(), QStringLiteral("3 mins"));
    QVERIFY(!timeout->isEditable());
    QVERIFY(timeout->isEnabled());
}

void TestMainWindow::otherChoicesAtStart()
{
    // The six feedback boxes start unchecked. The PTT choice (group 7) and the three tone choices
    // (groups 8 to 10) start on their first item. The hints box, check 7, starts off.
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(WindowsFixture::check(n)->text(), QStringLiteral("Enable"));
        QVERIFY(!WindowsFixture::check(n)->isChecked());
    }
    QCOMPARE(WindowsFixture::group(7)->title(), QStringLiteral("Select"));
    // The items are compared letter for letter, including the runs of spaces inside them.
    QCOMPARE(WindowsFixture::group(7)->items(),
             QStringList({"Current-Keyed:        Apply Voltage/Current at PTT input to trigger "
                          "Sequencer PTT",
                          "No-Current-Keyed:  Remove Supply Voltage/Current at PTT input to "
                          "trigger PTT (NOT RECOMMENDED)"}));
    QCOMPARE(WindowsFixture::group(8)->items(), QStringList({"Tones Enabled", "Tones Disabled"}));
    QCOMPARE(WindowsFixture::group(9)->items(), QStringList({"Tone Enabled", "Tone Disabled"}));
    QCOMPARE(WindowsFixture::group(10)->items(), QStringList({"Tone Enabled", "Tone Disabled"}));
    for (int n = 7; n <= 10; ++n)
        QCOMPARE(WindowsFixture::group(n)->itemIndex(), 0);
    QCOMPARE(WindowsFixture::check(7)->text(), QStringLiteral("Enable Hints"));
    QVERIFY(!WindowsFixture::check(7)->isChecked());
}

void TestMainWindow::transferPageAtStart()
{
    QComboBox *port = WindowsFixture::combo(11);
    // The port selector is editable and lists 1 to 255. It starts with no item chosen (index -1)
    // and the edit text " 1" with a leading space, while windowFrame still finds port 1 set on the
    // component.
    QVERIFY(port->isEditable());
    QCOMPARE(port->count(), 255);
    QCOMPARE(port->itemText(0), QStringLiteral("1"));
    QCOMPARE(port->itemText(254), QStringLiteral("255"));
    QCOMPARE(port->currentText(), QStringLiteral(" 1"));
    QCOMPARE(port->currentIndex(), -1);

    auto *read = WindowsFixture::control<QPushButton>(QStringLiteral("BitBtn4"));
    auto *write = WindowsFixture::control<QPushButton>(QStringLiteral("BitBtn3"));
    QCOMPARE(read->text(), QStringLiteral("Read From Sequencer"));
    QCOMPARE(write->text(), QStringLiteral("Write to Sequencer"));
    // The read button is teal, one of fixedPair's exempt colours; the write button is dark red.
    // Neither is bold.
    QCOMPARE(read->palette().color(QPalette::ButtonText), QColor(0, 128, 128));
    QCOMPARE(write->palette().color(QPalette::ButtonText), QColor(128, 0, 0));
    QVERIFY(!read->font().bold());
    QVERIFY(!write->font().bold());

    auto *bar = WindowsFixture::control<QProgressBar>(QStringLiteral("ProgressBar1"));
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 0);
    // The result label fills its own background, so backgroundOf stops at it rather than at the
    // page. It reads "None" and the firmware label reads "Unknown" until a transfer.
    auto *status = WindowsFixture::control<QLabel>(QStringLiteral("Label13"));
    QCOMPARE(status->text(), QStringLiteral("None"));
    QVERIFY(status->autoFillBackground());
    QCOMPARE(WindowsFixture::control<QLabel>(QStringLiteral("Label10"))->text(),
             QStringLiteral("Unknown"));
}

void TestMainWindow::pageTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("bold");

    // The default-constructed none is an invalid colour, so pageTexts skips the colour check for
    // rows that use it.
    const QColor red(255, 0, 0), navy(0, 0, 128), blue(0, 0, 255), white(Qt::white), none;
    QTest::newRow("tx order") << "LabelTxOrder"
                              << "TX SEQUENCE ORDER" << red << true;
    QTest::newRow("rx order") << "LabelRxOrder"
                              << "RX SEQUENCE ORDER" << navy << true;
    QTest::newRow("tx delays") << "LabelTxDelays"
                               << "TX SEQUENCE DELAYS" << red << true;
    QTest::newRow("rx delays") << "LabelRxDelays"
                               << "RX SEQUENCE DELAYS" << navy << true;
    // Twelve tags, OUT-n and OUT-n FB, all white and bold. pageTexts also checks their navy fill
    // and sunken frame.
    for (int k = 1; k <= 6; ++k) {
        QTest::addRow("tag %d", k) << QStringLiteral("LabelOut%1").arg(k)
                                   << QStringLiteral("OUT-%1").arg(k) << white << true;
        QTest::addRow("fb tag %d", k) << QStringLiteral("LabelFb%1").arg(k)
                                      << QStringLiteral("OUT-%1 FB").arg(k) << white << true;
    }
    QTest::newRow("feedback") << "LabelFeedback"
                              << "TX / RX OUTPUT FEEDBACK" << blue << true;
    QTest::newRow("ptt") << "LabelPtt"
                         << "SEQUENCER PUSH-TO-TALK INPUT LOGIC" << blue << true;
    QTest::newRow("switching") << "LabelSwitchingTones"
                               << "SWITCHING TONES" << blue << true;
    QTest::newRow("alarm") << "LabelAlarmTone"
                           << "FB ALARM TONE" << blue << true;
    QTest::newRow("timeout") << "LabelTimeoutTone"
                             << "TX TIMEOUT TONE" << blue << true;
    QTest::newRow("timeout delay") << "LabelTimeoutDelay"
                                   << "Timeout Delay" << none << false;
    QTest::newRow("com port") << "LabelComPort"
                              << "Select COM Port" << none << true;
    QTest::newRow("progress") << "LabelProgress"
                              << "Transfer Progress" << none << true;
    // Texts are compared exactly, trailing spaces included.
    QTest::newRow("result") << "LabelResult"
                            << "Transfer Result: " << none << true;
    QTest::newRow("firmware") << "LabelFirmware"
                              << "Firmware Version: " << none << true;
    QTest::newRow("title") << "LabelTitle"
                           << "Varnok's TR Sequencer Setup Tool  Version 3, September 2023" << navy
                           << true;
    QTest::newRow("help heading") << "LabelHelpHeading"
                                  << "HELP USING HINTS" << blue << true;
    QTest::newRow("help 1")
        << "LabelHelp1"
        << "To obtain help on the various fields available to the user in this software:" << none
        << false;
    QTest::newRow("help 2") << "LabelHelp2"
                            << "- Enable the hints by putting a checkmark here." << none << false;
    QTest::newRow("help 3")
        << "LabelHelp3"
        << "- Simply move the mouse pointer over the field(s)     for which you "
           "want additional help."
        << none << false;
}

void TestMainWindow::pageTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(bool, bold);
    auto *label = WindowsFixture::control<QLabel>(name);
    QVERIFY2(label, qPrintable(name));
    QCOMPARE(label->text(), text);
    QCOMPARE(label->font().bold(), bold);
    if (colour.isValid())
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    // The tags are picked out by name prefix. Only they get the navy fill and sunken frame.
    if (name.startsWith(QLatin1String("LabelOut")) || name.startsWith(QLatin1String("LabelFb"))) {
        QCOMPARE(label->palette().color(QPalette::Window), QColor(0, 0, 128));
        QCOMPARE(label->frameShadow(), QFrame::Sunken);
    }
}

// Every label, button and radio item shows its whole text at the size the
// layout gave it, whichever stand-in font the desktop supplied.
void TestMainWindow::everyTextFitsItsControl()
{
    // Each page is made current and its events processed, so only that page's widgets are visible
    // and laid out. Hidden widgets and empty texts are skipped.
    auto *pages = WindowsFixture::control<QTabWidget>(QStringLiteral("PageControl1"));
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        const auto widgets = pages->widget(i)->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            QString text;
            if (auto *label = qobject_cast<QLabel *>(w))
                text = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                text = button->text();
            if (text.isEmpty() || !w->isVisible())
                continue;
            QVERIFY2(w->width() >= w->sizeHint().width(),
                     qPrintable(w->objectName() + QStringLiteral(" is clipped")));
        }
    }
}

void TestMainWindow::gatherOfStartUpWindow()
{
    // Gathering the untouched window must give this 32-digit hex image, the same one as the
    // "defaults" row below.
    QCOMPARE(SettingsImage::gather(*Main_Form).encode(),
             QStringLiteral("00080808080808080808082001000705"));
}

// Each row is one whole image in upper-case hex, the case encode writes. Applying it and gathering
// again must give it back digit for digit, so every field it carries survives the trip through the
// controls.
void TestMainWindow::applyThenGather_data()
{
    QTest::addColumn<QString>("image");
    QTest::newRow("defaults") << "00080808080808080808082001000705";
    QTest::newRow("OUT-1,2 N.C.") << "03080808080808080808082001000705";
    QTest::newRow("all N.C.") << "3F080808080808080808082001000705";
    QTest::newRow("tail OUT-3") << "03000102030405060708090201000705";
    QTest::newRow("tail OUT-4") << "07080808080808080808080401000705";
    QTest::newRow("tail OUT-5") << "0F080808080808080808080801000705";
    QTest::newRow("tail OUT-6") << "1F080808080808080808081001000705";
    QTest::newRow("delays 0") << "00000000000000000000002001000705";
    QTest::newRow("delays 19") << "00131313131313131313132001000705";
    QTest::newRow("timeout 0") << "00080808080808080808082001000700";
    QTest::newRow("timeout 19") << "00080808080808080808082001000713";
    QTest::newRow("no-current PTT") << "00080808080808080808082000000705";
    QTest::newRow("feedback all") << "000808080808080808080820013F0705";
    QTest::newRow("feedback some") << "00080808080808080808082001150705";
    QTest::newRow("tones off, timeout kept") << "00080808080808080808082001000005";
    QTest::newRow("alarm and switching") << "00080808080808080808082001000505";
}

void TestMainWindow::applyThenGather()
{
    QFETCH(QString, image);
    // The sink collects every message apply sends. A valid image must send none.
    RecordingSink sink;
    SettingsImage::apply(image, *Main_Form, sink);
    QCOMPARE(SettingsImage::gather(*Main_Form).encode(), image);
    QVERIFY(sink.messages.isEmpty());
}

void TestMainWindow::applySetsChoices()
{
    RecordingSink sink;
    // This image is in lower case, so apply must also take lower-case hex, unlike the upper case
    // gather writes.
    SettingsImage::apply(QStringLiteral("2a0a0b0c0d0e0f10111213060100070a"), *Main_Form, sink);
    QCOMPARE(WindowsFixture::group(1)->itemIndex(), 0);
    QCOMPARE(WindowsFixture::group(2)->itemIndex(), 1);
    for (int k = 3; k <= 6; ++k)
        QCOMPARE(WindowsFixture::group(k)->itemIndex(), 2);
    QCOMPARE(WindowsFixture::combo(2)->currentText(), QStringLiteral("200 ms"));
    QCOMPARE(WindowsFixture::combo(1)->currentText(), QStringLiteral("1000 ms"));
    QCOMPARE(WindowsFixture::combo(12)->currentText(), QStringLiteral("5.5 mins"));

    // Each tail is spliced into a 33-digit template (22 + 2 + 9) and cut back to 32 digits by
    // left(32), which drops the final "0". Whatever the tail, all six outputs must read N.C.
    for (const char *tail : {"00", "01", "20", "40"}) {
        SettingsImage::apply(QStringLiteral("3F08080808080808080808%1010007050").arg(tail).left(32),
                             *Main_Form, sink);
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(WindowsFixture::group(k)->itemIndex(), 1);
    }
    // One sink serves all five applies and must still be empty.
    QVERIFY(sink.messages.isEmpty());
}

void TestMainWindow::applyMessagesReachTheSink()
{
    RecordingSink sink;
    // Apply is handed the window's own panel and sink. The messages reach the test only if
    // messageSink returns the sink given to setMessageSink.
    Main_Form->setMessageSink(sink);
    SettingsImage::apply(QStringLiteral("X0080808080808080808082001000705"),
                         Main_Form->settingsPanel(), Main_Form->messageSink());
    // The leading 'X' is not hex. Exactly six identical messages must arrive, and all six outputs
    // must stay on N.O.
    QCOMPARE(sink.messages, QStringList(6, QStringLiteral("This is not hexadecimal number")));
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(WindowsFixture::group(k)->itemIndex(), 0);
}

void TestMainWindow::hintsSitOnTheirControls_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("controls");

    // Each row gives the start of one hint and every control that must carry it; only the start is
    // compared. The feedback hint covers CheckBox1–6 but only the tags LabelFb3–6.
    QStringList outputs{"OutputFrame"}, delays{"DelayFrame", "LabelTxDelays", "LabelRxDelays"};
    QStringList feedback{"FeedbackFrame", "LabelFeedback"};
    for (int k = 1; k <= 6; ++k) {
        outputs << QStringLiteral("RadioGroup%1").arg(k);
        delays << QStringLiteral("LabelOut%1").arg(k);
        feedback << QStringLiteral("CheckBox%1").arg(k);
        if (k >= 3)
            feedback << QStringLiteral("LabelFb%1").arg(k);
    }
    for (int n = 1; n <= 10; ++n)
        delays << QStringLiteral("ComboBox%1").arg(n);

    QTest::newRow("outputs") << "Select the default state" << outputs;
    QTest::newRow("delays") << "This tab sets the delays" << delays;
    QTest::newRow("feedback") << "Output Feedback allows" << feedback;
    QTest::newRow("ptt page") << "Puhs-To-Talk input logic can be selected based on the type of "
                                 "device used to trigger a TX-RX transiton."
                              << QStringList{"PttFrame", "LabelPtt"};
    QTest::newRow("ptt choice") << "Puhs-To-Talk input logic can be selected based on the type of "
                                   "device used to trigger a RX-TX transition."
                                << QStringList{"RadioGroup7"};
    QTest::newRow("switching") << "The Output Switching Tones"
                               << QStringList{"RadioGroup8", "LabelSwitchingTones",
                                              "FrameSwitchingTones", "LabelAlarmTone"};
    QTest::newRow("alarm") << "These buttons enable the Audible"
                           << QStringList{"RadioGroup10", "FrameAlarmTone"};
    QTest::newRow("timeout") << "The Tx Timeout Tone"
                             << QStringList{"RadioGroup9", "ComboBox12", "LabelTimeoutDelay",
                                            "LabelTimeoutTone", "FrameTimeoutTone"};
    QTest::newRow("buttons") << "These buttons trigger"
                             << QStringList{"GroupBoxTransfer", "BitBtn4", "BitBtn3"};
    QTest::newRow("port") << "This control selects the RS-232"
                          << QStringList{"GroupBoxSetup", "LabelComPort", "ComboBox11"};
    QTest::newRow("results") << "This box shows setting transfer result"
                             << QStringList{"GroupBoxResults", "LabelProgress", "ProgressBar1",
                                            "LabelResult",     "Label13",       "LabelFirmware",
                                            "Label10"};
}

void TestMainWindow::hintsSitOnTheirControls()
{
    QFETCH(QString, start);
    QFETCH(QStringList, controls);
    for (const QString &name : controls) {
        // A missing control fails with its name. A wrong hint fails with the control's name and
        // its actual tooltip.
        QWidget *w = WindowsFixture::control(name);
        QVERIFY2(w, qPrintable(name));
        QVERIFY2(w->toolTip().startsWith(start), qPrintable(name + ": " + w->toolTip()));
    }
}

void TestMainWindow::aboutAndHelpShowNoHints()
{
    // TabSheet7 (Help) and TabSheet8 (About), with every widget on them, carry no tooltip. So do
    // the window, the page control and LabelFb1.
    for (QWidget *page : {Main_Form->TabSheet7, Main_Form->TabSheet8}) {
        QVERIFY(page->toolTip().isEmpty());
        for (QWidget *w : page->findChildren<QWidget *>())
            QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
    }
    QVERIFY(Main_Form->toolTip().isEmpty());
    QVERIFY(Main_Form->PageControl1->toolTip().isEmpty());
    QVERIFY(WindowsFixture::control(QStringLiteral("LabelFb1"))->toolTip().isEmpty());
}

void TestMainWindow::hintsFollowTheSwitch()
{
    // Hints stay up for 20000 ms, that is 20 s.
    QCOMPARE(Main_Form->hints().hideDelay(), 20000);
    auto *pages = WindowsFixture::control<QTabWidget>(QStringLiteral("PageControl1"));
    pages->setCurrentIndex(0);
    RadioGroup *target = WindowsFixture::group(3);
    QVERIFY(target->toolTip().startsWith(QStringLiteral("Select the default state")));
    // The help event is sent straight to group 3, as hovering would, so no real mouse is needed.
    const auto askForHint = [target] {
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &help);
    };

    askForHint();
    // With hints off, a request shows nothing even though the control has a tooltip.
    QVERIFY(!QToolTip::isVisible());

    // The hints box is on the Help page, index 7, which must be current for the click to land on a
    // visible box.
    pages->setCurrentIndex(7);
    QTest::mouseClick(WindowsFixture::check(7), Qt::LeftButton);
    QVERIFY(Main_Form->hints().hintsShown());
    pages->setCurrentIndex(0);
    askForHint();
    // QTRY_VERIFY keeps polling while events run, so a tooltip that appears a little later still
    // passes.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), target->toolTip());

    pages->setCurrentIndex(7);
    QTest::mouseClick(WindowsFixture::check(7), Qt::LeftButton);
    QVERIFY(!Main_Form->hints().hintsShown());
    // Switching hints off also takes down a tooltip that is already showing.
    QVERIFY(!QToolTip::isVisible());
}

// What a screen reader does: toggle the box without a click.
void TestMainWindow::hintsFollowTheBoxHoweverItChanges()
{
    QCheckBox *box = WindowsFixture::check(7);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    QVERIFY(accessible && accessible->actionInterface());
    // Both the accessible toggle and setChecked change the box without a click. Hints must follow
    // the box's state, not only mouse clicks.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(box->isChecked());
    QVERIFY(Main_Form->hints().hintsShown());

    box->setChecked(false);
    QVERIFY(!Main_Form->hints().hintsShown());
}

void TestMainWindow::hintShowsOnlyWhereItBelongs_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hintOf"); // the control whose hint shows, or none

    // Bare controls have no hint of their own. Asking over them must show nothing, not a parent's
    // hint. A radio item shows its group's hint, the port field shows the selector's, and LabelFb3
    // shows its own.
    for (const char *bare : {"LabelFb1", "LabelFb2", "LabelTxOrder", "LabelRxOrder",
                             "OutputTxArrows", "OutputRxArrows", "DelayTxArrows", "DelayRxArrows"})
        QTest::newRow(bare) << bare << QString();
    QTest::newRow("item of a group") << "RadioGroup3_item1"
                                     << "RadioGroup3";
    QTest::newRow("port text field") << "ComboBox11:edit"
                                     << "ComboBox11";
    QTest::newRow("tag with its hint") << "LabelFb3"
                                       << "LabelFb3";
}

void TestMainWindow::hintShowsOnlyWhereItBelongs()
{
    QFETCH(QString, control);
    QFETCH(QString, hintOf);
    // The ":edit" suffix stands for the line edit inside the port selector, which is reached
    // through the combo, not by name.
    QWidget *target = control.endsWith(QLatin1String(":edit"))
                          ? WindowsFixture::combo(11)->lineEdit()
                          : WindowsFixture::control(control);
    QVERIFY2(target, qPrintable(control));
    // Switches to the page that holds the target, so the target is shown and can take the help
    // event.
    for (int i = 0; i < Main_Form->PageControl1->count(); ++i) {
        if (Main_Form->PageControl1->widget(i)->isAncestorOf(target))
            Main_Form->PageControl1->setCurrentIndex(i);
    }
    WindowsFixture::check(7)->setChecked(true);
    // Any tooltip left from earlier is hidden and waited out, so whatever shows next comes from
    // this event alone.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    const QPoint inside = target->rect().center();
    QHelpEvent help(QEvent::ToolTip, inside, target->mapToGlobal(inside));
    QApplication::sendEvent(target, &help);
    if (hintOf.isEmpty()) {
        // A failure prints the tooltip that showed when none should have.
        QVERIFY2(!QToolTip::isVisible(), qPrintable(QToolTip::text()));
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), WindowsFixture::control(hintOf)->toolTip());
    }
}

void TestMainWindow::cutDevicePathShowsWholeOnHover()
{
    // The port field sits on the Settings Transfer page.
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet6);
    QLineEdit *field = WindowsFixture::combo(11)->lineEdit();
    const auto hover = [field] {
        // Each hover first hides and waits out the previous tooltip, so an old one is never
        // mistaken for a new one.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(field, &help);
    };
    field->setText(QStringLiteral("/dev/ttyUSB0"));
    hover();
    // A short path fits the field, so no tooltip appears.
    QVERIFY(!QToolTip::isVisible());

    const QString path = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00");
    field->setText(path);
    hover();
    // A path too long for the field shows whole in a tooltip.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), path);
}

// Every hint, asked for at the screen's far corner: shown whole and as
// written, no wider than a readable width, wrapped where it is longer, and
// on the screen.
void TestMainWindow::hintsWrapAndStayOnTheScreen()
{
    // Hints are switched on once. Every widget with a tooltip is then tried in turn.
    WindowsFixture::check(7)->setChecked(true);
    const QRect screen = Main_Form->screen()->availableGeometry();
    int wrapped = 0;
    for (QWidget *target : Main_Form->findChildren<QWidget *>()) {
        if (target->toolTip().isEmpty())
            continue;
        for (int i = 0; i < Main_Form->PageControl1->count(); ++i) {
            if (Main_Form->PageControl1->widget(i)->isAncestorOf(target))
                Main_Form->PageControl1->setCurrentIndex(i);
        }
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        // Two pixels inside the bottom-right corner of the available area, so an unplaced tooltip
        // would run off the screen. The local position may lie far outside the target.
        const QPoint corner = screen.bottomRight() - QPoint(2, 2);
        QHelpEvent help(QEvent::ToolTip, target->mapFromGlobal(corner), corner);
        QApplication::sendEvent(target, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), target->toolTip());
        QLabel *label = nullptr;
        // Qt shows its tooltip as a top-level QLabel named "qtooltip_label". Finding it among the
        // visible top-levels gives the frame to measure.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->objectName() == QLatin1String("qtooltip_label"))
                label = qobject_cast<QLabel *>(window);
        }
        QVERIFY(label);
        const QRect shown = label->frameGeometry();
        // The tooltip must be no wider than MaxHintWidth and lie wholly on the available screen. A
        // failure reports its size, its place and the screen size.
        QVERIFY2(shown.width() <= HintController::MaxHintWidth && screen.contains(shown),
                 qPrintable(QStringLiteral("%1: %2x%3 at %4,%5 on %6x%7")
                                .arg(target->objectName())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(screen.width())
                                .arg(screen.height())));
        // A hint wider than MaxHintWidth on one line must word-wrap and stand at least two lines
        // tall.
        const int oneLine = label->fontMetrics().horizontalAdvance(target->toolTip());
        if (oneLine > HintController::MaxHintWidth) {
            QVERIFY2(label->wordWrap(), qPrintable(target->objectName()));
            QVERIFY(shown.height() >= 2 * label->fontMetrics().lineSpacing());
            ++wrapped;
        }
    }
    // At least one hint must be long enough to wrap, so the wrap checks above really ran.
    QVERIFY(wrapped > 0);
    QToolTip::hideText();
}

void TestMainWindow::portNumberFollowsSelector_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("device");
    // A plain number sets Port to that number with no device name. "abc", " 1" and empty text
    // leave port 0 and no device. For device texts only DeviceName is compared, so their port
    // column of 1 is not checked.
    QTest::newRow("entry 7") << "7" << 7 << "";
    QTest::newRow("entry 255") << "255" << 255 << "";
    QTest::newRow("no entry") << "abc" << 0 << "";
    QTest::newRow("leading space") << " 1" << 0 << "";
    QTest::newRow("empty") << "" << 0 << "";
    QTest::newRow("device path") << "/dev/ttyUSB0" << 1 << "/dev/ttyUSB0";
    QTest::newRow("device name") << "ttyUSB0" << 1 << "ttyUSB0";
    QTest::newRow("mac device") << "cu.usbserial-1420" << 1 << "cu.usbserial-1420";
    QTest::newRow("windows name") << "COM12" << 1 << "COM12";
    QTest::newRow("windows path") << "\\\\.\\COM12" << 1 << "\\\\.\\COM12";
    QTest::newRow("by-id link") << "/dev/serial/by-id/usb-FTDI_0-if00" << 1
                                << "/dev/serial/by-id/usb-FTDI_0-if00";
}

void TestMainWindow::portNumberFollowsSelector()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    QFETCH(QString, device);
    QComboBox *selector = WindowsFixture::combo(11);
    // Setting "xx" first makes the row's text always a change from what the field held, for
    // example from the starting " 1".
    selector->setEditText(QStringLiteral("xx"));
    selector->setEditText(text);
    if (device.isEmpty())
        QCOMPARE(Main_Form->QCCom321->Port(), port);
    QCOMPARE(Main_Form->QCCom321->DeviceName(), device);

    // Index 41 holds "42", since the items run from 1. Choosing from the list sets port 42 and
    // clears any device name, without opening the port.
    selector->setCurrentIndex(41);
    QCOMPARE(Main_Form->QCCom321->Port(), 42);
    QCOMPARE(Main_Form->QCCom321->DeviceName(), QString());
    QVERIFY(!Main_Form->QCCom321->isOpen());
}

void TestMainWindow::enterReadsOnlyOnTransferPage()
{
    Main_Form->activateWindow();
    // On the starting About page, Return does nothing: the window stays enabled and no read dialog
    // opens.
    QTest::keyClick(Main_Form, Qt::Key_Return);
    QVERIFY(Main_Form->isEnabled());
    QVERIFY(!Confirm_Read->isVisible());

    auto *pages = WindowsFixture::control<QTabWidget>(QStringLiteral("PageControl1"));
    pages->setCurrentWidget(Main_Form->TabSheet6);
    // Focus is put on the page control before Return is pressed on the Settings Transfer page.
    pages->setFocus();
    QTest::keyClick(Main_Form, Qt::Key_Return);
    // There Return opens Confirm_Read, and the main window is disabled while the dialog is up.
    QVERIFY(!Main_Form->isEnabled());
    QVERIFY(Confirm_Read->isVisible());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
