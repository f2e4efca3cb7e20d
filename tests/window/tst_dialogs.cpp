// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TransferFixture.h"

#include "app/WarningBoxPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <QLabel>
#include <algorithm>

using Fault = SimulatedSequencer::Fault;

namespace {

// Main_Form comes first in this list. windowsAreParentlessAndHidden skips it with mid(1) and the
// names come back in this order, so the order matters.
QList<QWidget *> allWindows()
{
    return {Main_Form, Confirm_Read, Confirm_Write, Error_Popup, Success_Popup};
}

// The windows that would take a click or a key press now.
QStringList windowsTakingInput()
{
    QStringList names;
    // A window counts only when it is both visible and enabled. This leaves out the main form when
    // a popup has disabled it but it is still on screen.
    for (QWidget *w : allWindows()) {
        if (w->isVisible() && w->isEnabled())
            names << w->objectName();
    }
    return names;
}

// A key as the user types it: to the widget that has the focus in the window.
void typeKey(QWidget *window, Qt::Key key)
{
    // When nothing in the window has the focus, the key goes to the window itself.
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key);
}

// Collects the text of every QLabel under the window, in the order findChildren returns them.
// contents compares this list exactly, so its expected lines follow that order, and any added
// label changes the result.
QStringList labelTexts(QWidget *window)
{
    QStringList texts;
    for (QLabel *label : window->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

// Each test starts from fresh windows. init creates them through the fixture and fails the test if
// that fails, and cleanup destroys them, so no window state carries over between rows.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_f.create()); }
    void cleanup() { m_f.destroy(); }

    void windowsAreParentlessAndHidden();
    void contents_data();
    void contents();
    void enterOnConfirmationAnswersNo_data();
    void enterOnConfirmationAnswersNo();
    void tabToYesStartsTransfer_data();
    void tabToYesStartsTransfer();
    void exactlyOneWindowTakesInput_data();
    void exactlyOneWindowTakesInput();
    void disabledMainWindowStaysOpen_data();
    void disabledMainWindowStaysOpen();
    void resultWindowsAndProgressBar_data();
    void resultWindowsAndProgressBar();
    void reappearsWhereLeft();
    void resultTitles_data();
    void resultTitles();
    void warningBoxOffersAbortAndRetry_data();
    void warningBoxOffersAbortAndRetry();
    void outsideTextIsShownAsItIs();

private:
    // Owns the windows and the simulated sequencer, reached as m_f.sim. The tests also call
    // runWrite and messageBoxes on it.
    TransferFixture m_f;
};

// Every popup must be a top-level window with no parent. It must stay hidden until it is asked
// for, and its size is fixed because its minimum size equals its maximum size.
void TestDialogs::windowsAreParentlessAndHidden()
{
    for (QWidget *w : allWindows().mid(1)) {
        QVERIFY(!w->parentWidget());
        QVERIFY(w->isWindow());
        QVERIFY(!w->isVisible());
        QCOMPARE(w->minimumSize(), w->maximumSize());
    }
}

void TestDialogs::contents_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("lines");
    // Each button entry is an objectName and its text joined by a colon. contents splits on the
    // colon and uses only the first two parts, so a button text cannot itself contain a colon.
    QTest::addColumn<QStringList>("buttons");

    // The name column picks the window by objectName. The caption is the expected title, which
    // differs from the name for the two result popups.
    QTest::newRow("read confirmation")
        << QString("Confirm_Read") << "Confirm_Read" << QSize(337, 124)
        << QStringList{"You are about to Overwrite this Program's current",
                       "settings with the TR Sequencer settings.", "Continue?"}
        << QStringList{"Read_YES_but:YES", "Read_NO_but:NO"};
    QTest::newRow("write confirmation")
        << QString("Confirm_Write") << "Confirm_Write" << QSize(334, 125)
        << QStringList{"You are about to Overwrite the TR Sequencer settings.", "Continue?"}
        << QStringList{"Save_YES_but:YES", "Save_NO_But:NO"};
    QTest::newRow("error") << QString("Error_Popup") << "Error!" << QSize(273, 187)
                           << QStringList{"Communication Error Reported!",
                                          "The operation did not complete successfully.",
                                          "Check the following:",
                                          "TR Sequencer Power",
                                          "RS-232 Connections",
                                          "COM Port Selection"}
                           << QStringList{"Button1:Close Window"};
    QTest::newRow("success") << QString("Success_Popup") << "Success!" << QSize(274, 118)
                             << QStringList{"Success !", "The operation completed successfully."}
                             << QStringList{"Button1:Close Window"};
}

void TestDialogs::contents()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QWidget *window = nullptr;
    // The window is found by objectName. If none matches, window stays null and QVERIFY ends the
    // row.
    for (QWidget *w : allWindows()) {
        if (w->objectName() == name)
            window = w;
    }
    QVERIFY(window);
    QFETCH(QSize, size);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, buttons);

    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->size(), size);
    QCOMPARE(labelTexts(window), lines);
    // Every label in the window must be bold, not only the title.
    for (QLabel *label : window->findChildren<QLabel *>())
        QVERIFY(label->font().bold());
    for (const QString &entry : buttons) {
        // For example, "Read_YES_but:YES" gives the parts Read_YES_but and YES. The first goes to
        // findChild, and if the button is missing the failure message names it.
        const QStringList parts = entry.split(QLatin1Char(':'));
        auto *button = window->findChild<QPushButton *>(parts[0]);
        QVERIFY2(button, qPrintable(parts[0]));
        QCOMPARE(button->text(), parts[1]);
    }
    // Geometry is checked only after show and processEvents, once layout has placed the labels.
    // Each label's bottom edge must fall inside the window height, so a line pushed past the fixed
    // size fails with its own text as the message.
    window->show();
    QApplication::processEvents();
    for (QLabel *label : window->findChildren<QLabel *>())
        QVERIFY2(label->geometry().bottom() < window->height(), qPrintable(label->text()));
    window->hide();
}

void TestDialogs::enterOnConfirmationAnswersNo_data()
{
    QTest::addColumn<bool>("write");
    QTest::newRow("read") << false;
    QTest::newRow("write") << true;
}

void TestDialogs::enterOnConfirmationAnswersNo()
{
    QFETCH(bool, write);
    // BitBtn3 opens the write confirmation and BitBtn4 the read one. The static_cast gives both
    // branches of the conditional the common PopupWindow type.
    QPushButton *button = write ? Main_Form->BitBtn3 : Main_Form->BitBtn4;
    PopupWindow *confirmation = write ? static_cast<PopupWindow *>(Confirm_Write) : Confirm_Read;
    QPushButton *no = write ? Confirm_Write->Save_NO_But : Confirm_Read->Read_NO_but;
    QPushButton *yes = write ? Confirm_Write->Save_YES_but : Confirm_Read->Read_YES_but;

    // Rounds 0 and 2 press Return. Round 1 moves the focus to YES and then uses the close box.
    // Round 2 therefore also shows that the focus is back on NO at the next opening.
    for (int round = 0; round < 3; ++round) {
        button->click();
        QVERIFY(confirmation->isVisible());
        QVERIFY(!Main_Form->isEnabled());
        // NO holds the focus on every opening, which is why Return answers no.
        QCOMPARE(confirmation->focusWidget(), no);
        if (round == 1)
            yes->setFocus(); // moved away, then the window closed by its close box
        if (round == 1) {
            confirmation->close();
        } else {
            typeKey(confirmation, Qt::Key_Return);
        }
        QVERIFY(!confirmation->isVisible());
        QVERIFY(Main_Form->isEnabled());
    }
    // Over all three rounds nothing reached the simulated sequencer, so neither Return nor the
    // close box started a transfer.
    QVERIFY(m_f.sim->lines().isEmpty());
}

void TestDialogs::tabToYesStartsTransfer_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("key");
    QTest::newRow("read, Enter") << false << int(Qt::Key_Return);
    QTest::newRow("read, Space") << false << int(Qt::Key_Space);
    QTest::newRow("write, Enter") << true << int(Qt::Key_Return);
    QTest::newRow("write, Space") << true << int(Qt::Key_Space);
}

void TestDialogs::tabToYesStartsTransfer()
{
    QFETCH(bool, write);
    QFETCH(int, key);
    QWidget *confirmation = write ? static_cast<QWidget *>(Confirm_Write) : Confirm_Read;
    QWidget *yes = write ? Confirm_Write->Save_YES_but : Confirm_Read->Read_YES_but;
    (write ? Main_Form->BitBtn3 : Main_Form->BitBtn4)->click();

    // Backtab from NO lands on YES, so YES comes just before NO in the tab chain. Return and Space
    // both press it.
    typeKey(confirmation, Qt::Key_Backtab);
    QCOMPARE(confirmation->focusWidget(), yes);
    typeKey(confirmation, Qt::Key(key));

    QVERIFY(!confirmation->isVisible());
    QVERIFY(Success_Popup->isVisible());
    // Answering yes sends traffic to the simulated sequencer, unlike the empty list in
    // enterOnConfirmationAnswersNo.
    QCOMPARE(m_f.sim->lines().isEmpty(), false);

    // Return presses the focused Close Window button. Leaving the success popup that way resets
    // the progress bar to 0, as resultWindowsAndProgressBar also shows.
    typeKey(Success_Popup, Qt::Key_Return);
    QVERIFY(!Success_Popup->isVisible());
    QVERIFY(Main_Form->isEnabled());
    QCOMPARE(Main_Form->ProgressBar1->value(), 0);
}

void TestDialogs::exactlyOneWindowTakesInput_data()
{
    // The step words mean the following. fail sets a silent fault on the simulator. read and write
    // press the main form's buttons. yes and no answer the confirmation. close uses the close box,
    // and button presses Button1. expected holds one window name per step, so the two lists must
    // be the same length.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected"); // window taking input after each step

    const QStringList readYes = {"read", "yes"};
    QTest::newRow("read, NO") << QStringList{"read", "no"}
                              << QStringList{"Confirm_Read", "Main_Form"};
    QTest::newRow("read, close box")
        << QStringList{"read", "close"} << QStringList{"Confirm_Read", "Main_Form"};
    QTest::newRow("write, NO") << QStringList{"write", "no"}
                               << QStringList{"Confirm_Write", "Main_Form"};
    QTest::newRow("write, close box")
        << QStringList{"write", "close"} << QStringList{"Confirm_Write", "Main_Form"};
    QTest::newRow("read, success, Close Window")
        << QStringList{"read", "yes", "button"}
        << QStringList{"Confirm_Read", "Success_Popup", "Main_Form"};
    QTest::newRow("read, success, close box")
        << QStringList{"read", "yes", "close"}
        << QStringList{"Confirm_Read", "Success_Popup", "Main_Form"};
    QTest::newRow("write, success, Close Window")
        << QStringList{"write", "yes", "button"}
        << QStringList{"Confirm_Write", "Success_Popup", "Main_Form"};
    // A fail step changes only the simulator, so Main_Form still takes input after it. The silent
    // fault then sends yes to Error_Popup instead of Success_Popup.
    QTest::newRow("read, error, Close Window")
        << QStringList{"fail", "read", "yes", "button"}
        << QStringList{"Main_Form", "Confirm_Read", "Error_Popup", "Main_Form"};
    QTest::newRow("write, error, close box")
        << QStringList{"fail", "write", "yes", "close"}
        << QStringList{"Main_Form", "Confirm_Write", "Error_Popup", "Main_Form"};
    // After an error, the read confirmation opens again and no returns control to Main_Form, so
    // the error leaves no window stuck.
    QTest::newRow("error, then read again")
        << QStringList{"fail", "read", "yes", "button", "read", "no"}
        << QStringList{"Main_Form", "Confirm_Read", "Error_Popup",
                       "Main_Form", "Confirm_Read", "Main_Form"};
}

void TestDialogs::exactlyOneWindowTakesInput()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    // Before any step, only the main form takes input.
    QCOMPARE(windowsTakingInput(), QStringList{"Main_Form"});
    // shown is the popup that the next step acts on. After yes it becomes whichever result popup
    // turned visible, so no, close and button only work after a step that has set it.
    PopupWindow *shown = nullptr;
    for (int i = 0; i < steps.size(); ++i) {
        const QString step = steps[i];
        if (step == "fail") {
            m_f.sim->setFault(Fault::Silent);
        } else if (step == "read") {
            Main_Form->BitBtn4->click();
            shown = Confirm_Read;
        } else if (step == "write") {
            Main_Form->BitBtn3->click();
            shown = Confirm_Write;
        } else if (step == "yes") {
            // Button names must match exactly, including the different case of Read_NO_but and
            // Save_NO_But used below.
            shown->findChild<QPushButton *>(shown == Confirm_Read ? "Read_YES_but" : "Save_YES_but")
                ->click();
            shown = Success_Popup->isVisible() ? static_cast<PopupWindow *>(Success_Popup)
                                               : Error_Popup;
        } else if (step == "no") {
            shown->findChild<QPushButton *>(shown == Confirm_Read ? "Read_NO_but" : "Save_NO_But")
                ->click();
        } else if (step == "close") {
            shown->close();
        } else if (step == "button") {
            shown->findChild<QPushButton *>("Button1")->click();
        }
        // After each step exactly one window takes input, and it is the expected one.
        QCOMPARE(windowsTakingInput(), QStringList{expected[i]});
    }
}

void TestDialogs::disabledMainWindowStaysOpen_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("read confirmation") << QStringList{"read"};
    QTest::newRow("write confirmation") << QStringList{"write"};
    QTest::newRow("success window") << QStringList{"read", "yes"};
    QTest::newRow("error window") << QStringList{"fail", "write", "yes"};
}

// The title-bar box of a disabled main window does nothing; once the small
// window is dismissed it closes the main window again.
void TestDialogs::disabledMainWindowStaysOpen()
{
    QFETCH(QStringList, steps);
    // inCharge ends as the last popup that opened. After yes it is whichever result popup became
    // visible.
    PopupWindow *inCharge = nullptr;
    for (const QString &step : steps) {
        if (step == "fail") {
            m_f.sim->setFault(Fault::Silent);
        } else if (step == "read") {
            Main_Form->BitBtn4->click();
            inCharge = Confirm_Read;
        } else if (step == "write") {
            Main_Form->BitBtn3->click();
            inCharge = Confirm_Write;
        } else if (step == "yes") {
            (inCharge == Confirm_Read ? Confirm_Read->Read_YES_but : Confirm_Write->Save_YES_but)
                ->click();
            inCharge = Success_Popup->isVisible() ? static_cast<PopupWindow *>(Success_Popup)
                                                  : Error_Popup;
        }
    }
    QVERIFY(inCharge->isVisible());
    QVERIFY(!Main_Form->isEnabled());

    // close() returns false because the disabled main form refuses to close. The form stays
    // visible, and only the popup takes input.
    QVERIFY(!Main_Form->close());
    QVERIFY(Main_Form->isVisible());
    QCOMPARE(windowsTakingInput(), QStringList{inCharge->objectName()});

    inCharge->close();
    QVERIFY(Main_Form->isEnabled());
    // Once the popup is dismissed, the same call succeeds and hides the main form.
    QVERIFY(Main_Form->close());
    QVERIFY(!Main_Form->isVisible());
}

void TestDialogs::resultWindowsAndProgressBar_data()
{
    QTest::addColumn<bool>("fail");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<int>("barAfter");
    // The progress bar is cleared only when a success is dismissed with Close Window. The close
    // box, or any error, leaves it at 100.
    QTest::newRow("success, Close Window") << false << false << 0;
    QTest::newRow("success, close box") << false << true << 100;
    QTest::newRow("error, Close Window") << true << false << 100;
    QTest::newRow("error, close box") << true << true << 100;
}

void TestDialogs::resultWindowsAndProgressBar()
{
    QFETCH(bool, fail);
    QFETCH(bool, closeBox);
    QFETCH(int, barAfter);
    if (fail)
        m_f.sim->setFault(Fault::Silent);
    // runWrite runs a full write through the fixture. With or without the fault, the bar reads 100
    // once the result popup is shown.
    m_f.runWrite();
    QCOMPARE(Main_Form->ProgressBar1->value(), 100);
    PopupWindow *result = fail ? static_cast<PopupWindow *>(Error_Popup) : Success_Popup;
    QVERIFY(result->isVisible());
    // Button1 holds the focus, so the Space key below presses it.
    QCOMPARE(result->focusWidget(), result->findChild<QWidget *>("Button1"));
    if (closeBox)
        result->close();
    else
        typeKey(result, Qt::Key_Space);
    QVERIFY(!result->isVisible());
    QVERIFY(Main_Form->isEnabled());
    QCOMPARE(Main_Form->ProgressBar1->value(), barAfter);
}

void TestDialogs::reappearsWhereLeft()
{
    Main_Form->BitBtn4->click();
    // The first opening places the window at the position stored as centred. The test then moves
    // it by 40, 30.
    const QPoint centred = Confirm_Read->pos();
    Confirm_Read->move(centred + QPoint(40, 30));
    // The position is read back from pos() rather than computed, so the comparison uses where the
    // window actually went.
    const QPoint moved = Confirm_Read->pos();
    Confirm_Read->Read_NO_but->click();
    Main_Form->BitBtn4->click();
    // Reopening after NO keeps the moved position instead of placing the window again.
    QCOMPARE(Confirm_Read->pos(), moved);
}

void TestDialogs::resultTitles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("error") << "Error_Popup" << QColor(255, 0, 0);
    QTest::newRow("success") << "Success_Popup" << QColor(0, 128, 128);
}

void TestDialogs::resultTitles()
{
    QFETCH(QString, window);
    QFETCH(QColor, colour);
    QWidget *popup = window == "Error_Popup" ? static_cast<QWidget *>(Error_Popup) : Success_Popup;
    // Label1 is the title label in both result popups. It must have the given colour, 10 points
    // and bold.
    auto *title = popup->findChild<QLabel *>(QStringLiteral("Label1"));
    QCOMPARE(title->palette().color(QPalette::WindowText), colour);
    QCOMPARE(title->font().pointSize(), 10);
    QVERIFY(title->font().bold());
}

void TestDialogs::warningBoxOffersAbortAndRetry_data()
{
    QTest::addColumn<int>("answer"); // a button, or 0 for the close box
    QTest::addColumn<bool>("retry");
    QTest::newRow("Abort") << int(QMessageBox::Abort) << false;
    QTest::newRow("Retry") << int(QMessageBox::Retry) << true;
    QTest::newRow("close box") << 0 << false;
    // A negative answer presses Return on the focused button. Abort holds the focus, so Enter
    // behaves like Abort, and the close box likewise gives no retry.
    QTest::newRow("Enter") << -1 << false;
}

void TestDialogs::warningBoxOffersAbortAndRetry()
{
    QFETCH(int, answer);
    QFETCH(bool, retry);
    // describe builds the failure from a port name, a QSerialPort error and a system text. The
    // test reads each of these back from the box.
    const OpenFailure failure =
        OpenFailure::describe(QStringLiteral("COM7"), QSerialPort::DeviceNotFoundError,
                              QStringLiteral("No such file or directory"));
    QString caption, text, informative;
    QList<int> buttons;
    bool abortHasFocus = false;
    m_f.messageBoxes().expectBoxes();
    // The zero-delay timer is queued before ask is called, so it fires inside the box's modal
    // event loop, while the box is the active modal widget. It records what the box shows and then
    // answers it, which lets ask return.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        informative = box->informativeText();
        for (QAbstractButton *b : box->buttons())
            buttons << int(box->standardButton(b));
        abortHasFocus = box->focusWidget() == box->button(QMessageBox::Abort);
        if (answer > 0)
            box->button(QMessageBox::StandardButton(answer))->click();
        else if (answer == 0)
            box->close();
        else
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    WarningBoxPrompt prompt;
    const auto result = prompt.ask(failure);
    // ask must return Retry for the Retry button and something else for every other way out.
    QCOMPARE(result == OpenFailurePrompt::Answer::Retry, retry);
    QCOMPARE(caption, QStringLiteral("Warning"));
    // The port name goes in the main text, which ends with a colon and a space. The system text
    // starts the informative text, which must also mention serial ports.
    QCOMPARE(text, QStringLiteral("Error opening COM7: "));
    QVERIFY(informative.startsWith(QStringLiteral("No such file or directory")));
    QVERIFY(informative.contains(QStringLiteral("serial ports"), Qt::CaseInsensitive));
    // Sorting makes the check independent of the order in which the box lays out its buttons.
    // Exactly Abort and Retry must be present.
    std::sort(buttons.begin(), buttons.end());
    QCOMPARE(buttons, (QList<int>{int(QMessageBox::Abort), int(QMessageBox::Retry)}));
    QVERIFY(abortHasFocus);
}

// A port name, a system text and a firmware answer are never read as markup:
// an image tag pointing at /dev/zero would be read until memory runs out.
void TestDialogs::outsideTextIsShownAsItIs()
{
    const QString name = QStringLiteral("/dev/<img src=\"/dev/zero\"><h1>tty</h1>");
    const QString reason = QStringLiteral("<a href=\"file:///\">No such file</a>");
    const OpenFailure failure =
        OpenFailure::describe(name, QSerialPort::DeviceNotFoundError, reason);
    QString text, informative;
    QList<Qt::TextFormat> formats;
    m_f.messageBoxes().expectBoxes();
    // Records the box's own text format plus the format of each label that has text. Labels
    // without text are skipped, which leaves exactly three formats, and all must be plain text.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        text = box->text();
        informative = box->informativeText();
        formats << box->textFormat();
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                formats << label->textFormat();
        }
        box->button(QMessageBox::Abort)->click();
    });
    WarningBoxPrompt prompt;
    QVERIFY(prompt.ask(failure) == OpenFailurePrompt::Answer::Abort);
    // The name comes back character for character, tags included, so it was not parsed as markup.
    QCOMPARE(text, QStringLiteral("Error opening ") + name + QStringLiteral(": "));
    QVERIFY(informative.startsWith(reason));
    QCOMPARE(formats.size(), 3);
    QCOMPARE(formats, QList<Qt::TextFormat>(3, Qt::PlainText));

    // The firmware characters and the status come from the line.
    QCOMPARE(Main_Form->Label10->textFormat(), Qt::PlainText);
    QCOMPARE(Main_Form->Label13->textFormat(), Qt::PlainText);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
