// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HintController.h"
#include "protocol/SettingsImage.h"
#include "tests/support/TransferFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>

#include <QTabWidget>
#include <algorithm>

#include <vector>

// What a screen reader learns of every window through Qt's accessibility
// interfaces, and the whole of a read and a write done from the keyboard.

namespace {

// Starts of the descriptions controls give; controls() only checks that a description begins with
// one of them.
const QString OutputHint = QStringLiteral("Select the default state for each of the outputs.");
const QString DelayHint = QStringLiteral("This tab sets the delays inserted by the TR Sequencer");
const QString FeedbackHint = QStringLiteral("Output Feedback allows to detect when the output");
const QString PttHint = QStringLiteral("Puhs-To-Talk input logic can be selected based on the "
                                       "type of device used to trigger a RX-TX transition.");
const QString SwitchingHint = QStringLiteral("The Output Switching Tones provide an audible");
const QString AlarmHint = QStringLiteral("These buttons enable the Audible feedback alarm.");
const QString TimeoutHint = QStringLiteral("The Tx Timeout Tone provide an audible alarm");
const QString TransferHint = QStringLiteral("These buttons trigger the setting transfer");
const QString PortHint = QStringLiteral("This control selects the RS-232 (serial) port");
const QString FileHint = QStringLiteral("These buttons keep a copy of the settings in a file");
const QString ResultsHint = QStringLiteral("This box shows setting transfer result, progress");

// Finds a top-level window by object name, or nullptr when none has it.
QWidget *windowNamed(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}

QAccessibleInterface *accessible(QObject *object)
{
    // The interface Qt hands to assistive technology for this object.
    return QAccessible::queryAccessibleInterface(object);
}

// A screen reader names a control after the label that points to it, where
// there is one (on Linux a list's own name is its value), else by its name.
QString spokenName(QAccessibleInterface *iface)
{
    // Only a label with the role StaticText counts; other label relations fall through to the
    // control's own name.
    const auto labels = iface->relations(QAccessible::Label);
    for (const auto &label : labels) {
        if (label.first->role() == QAccessible::StaticText)
            return label.first->text(QAccessible::Name);
    }
    return iface->text(QAccessible::Name);
}

// Every widget a user can reach with the keyboard, in every window.
QList<QWidget *> focusableControls(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Tab focus is required; a widget with a focus proxy is skipped because focus goes to the
        // proxy; tab bars are left to pageKeys; w->window() == window drops widgets of another
        // window parented here.
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !qobject_cast<QTabBar *>(w) &&
            w->window() == window)
            controls << w;
    }
    return controls;
}

// Names of the widgets focus passes through: the first, then each one Tab reaches, steps names in
// all; the widget reached by the last Tab is not recorded.
QStringList focusChain(QWidget *first, int steps)
{
    QStringList names;
    QWidget *w = first;
    for (int i = 0; i < steps; ++i) {
        names << w->objectName();
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
    }
    return names;
}

void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The key goes where a keypress would: the focused widget, else the active window when nothing
    // has focus.
    QWidget *target =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
}

// The name is copied when the event arrives, since the interface's text may change before the test
// looks; the object pointer is only compared.
struct RecordedEvent
{
    QObject *object;
    QAccessible::Event type;
    QString name;
    QVariant value;
};
// A plain global, since QAccessible::installUpdateHandler takes a function pointer that cannot
// carry state.
std::vector<RecordedEvent> recorded;

void recordEvent(QAccessibleEvent *event)
{
    RecordedEvent r{event->object(), event->type(), QString(), QVariant()};
    if (QAccessibleInterface *iface = event->accessibleInterface())
        r.name = iface->text(QAccessible::Name);
    // The value is kept only for ValueChanged events, whose type is what makes the cast to
    // QAccessibleValueChangeEvent hold.
    if (event->type() == QAccessible::ValueChanged)
        r.value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
    recorded.push_back(r);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // Switched on once, before init creates the first windows.
    void initTestCase() { QAccessible::setActive(true); }
    // Each test gets freshly made windows and leaves none behind.
    void init() { QVERIFY(m_f.create()); }
    void cleanup() { m_f.destroy(); }

    void controls_data();
    void controls();
    void containersAreNoWindows();
    void windowsAndTheirTexts_data();
    void windowsAndTheirTexts();
    void everyReachableControlHasItsOwnName();
    void statusTextsCarryTheirCaption();
    void listNamesFollowTheirValue();
    void tabFollowsTheSettingsTransferPage();
    void pageKeys_data();
    void pageKeys();
    void readAndWriteFromTheKeyboard();
    void transferIsAnnounced();

private:
    TransferFixture m_f;
};

void TestAccessibility::controls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("description"); // its start

    const QString main = QStringLiteral("Main_Form");
    // The lambda names each row "<window> <control>", for example "Main_Form BitBtn4".
    const auto row = [](const QString &window, const QString &control, QAccessible::Role role,
                        const QString &name, const QString &value, const QString &description) {
        QTest::addRow("%s %s", qPrintable(window), qPrintable(control))
            << window << control << int(role) << name << value << description;
    };
    const QStringList outputItems = {QStringLiteral("N.O."), QStringLiteral("N.C."),
                                     QStringLiteral("OFF")};
    // Output groups 1 and 2 have two items and groups 3 to 6 three, the third being OFF; for
    // example k = 3, i = 2 gives RadioGroup3_item2 named "OUT-3 Rx: OFF".
    for (int k = 1; k <= 6; ++k) {
        for (int i = 0; i < (k <= 2 ? 2 : 3); ++i) {
            row(main, QStringLiteral("RadioGroup%1_item%2").arg(k).arg(i), QAccessible::RadioButton,
                QStringLiteral("OUT-%1 Rx: %2").arg(k).arg(outputItems[i]), QString(), OutputHint);
        }
    }
    // Even combo numbers are TX delays and odd ones RX delays between neighbouring outputs: t = 2
    // gives ComboBox4, "TX delay OUT-2 to OUT-3, 100 ms", and ComboBox3, "RX delay OUT-3 to OUT-2,
    // 100 ms". Each name ends with the list's current value.
    for (int t = 1; t <= 5; ++t) {
        row(main, QStringLiteral("ComboBox%1").arg(2 * t), QAccessible::ComboBox,
            QStringLiteral("TX delay OUT-%1 to OUT-%2, 100 ms").arg(t).arg(t + 1),
            QStringLiteral("100 ms"), DelayHint);
        row(main, QStringLiteral("ComboBox%1").arg(2 * t - 1), QAccessible::ComboBox,
            QStringLiteral("RX delay OUT-%1 to OUT-%2, 100 ms").arg(t + 1).arg(t),
            QStringLiteral("100 ms"), DelayHint);
    }
    for (int k = 1; k <= 6; ++k) {
        row(main, QStringLiteral("CheckBox%1").arg(k), QAccessible::CheckBox,
            QStringLiteral("Output feedback OUT-%1").arg(k), QString(), FeedbackHint);
    }
    row(main, QStringLiteral("RadioGroup7_item0"), QAccessible::RadioButton,
        QStringLiteral("PTT input logic: Current-Keyed: Apply Voltage/Current at PTT input to "
                       "trigger Sequencer PTT"),
        QString(), PttHint);
    row(main, QStringLiteral("RadioGroup7_item1"), QAccessible::RadioButton,
        QStringLiteral("PTT input logic: No-Current-Keyed: Remove Supply Voltage/Current at PTT "
                       "input to trigger PTT (NOT RECOMMENDED)"),
        QString(), PttHint);
    row(main, QStringLiteral("RadioGroup8_item0"), QAccessible::RadioButton,
        QStringLiteral("Switching tones: Tones Enabled"), QString(), SwitchingHint);
    row(main, QStringLiteral("RadioGroup8_item1"), QAccessible::RadioButton,
        QStringLiteral("Switching tones: Tones Disabled"), QString(), SwitchingHint);
    row(main, QStringLiteral("RadioGroup10_item0"), QAccessible::RadioButton,
        QStringLiteral("FB alarm tone: Tone Enabled"), QString(), AlarmHint);
    row(main, QStringLiteral("RadioGroup10_item1"), QAccessible::RadioButton,
        QStringLiteral("FB alarm tone: Tone Disabled"), QString(), AlarmHint);
    row(main, QStringLiteral("RadioGroup9_item0"), QAccessible::RadioButton,
        QStringLiteral("TX timeout tone: Tone Enabled"), QString(), TimeoutHint);
    row(main, QStringLiteral("RadioGroup9_item1"), QAccessible::RadioButton,
        QStringLiteral("TX timeout tone: Tone Disabled"), QString(), TimeoutHint);
    row(main, QStringLiteral("ComboBox12"), QAccessible::ComboBox,
        QStringLiteral("Timeout delay, 3 mins"), QStringLiteral("3 mins"), TimeoutHint);
    // An empty value column, as here, means the value is not checked.
    row(main, QStringLiteral("ComboBox11"), QAccessible::ComboBox,
        QStringLiteral("Select COM Port"), QString(), PortHint);
    row(main, QStringLiteral("FindPortButton"), QAccessible::Button,
        QStringLiteral("Find Port: select the port of the adapter plugged in next"), QString(),
        QStringLiteral("Finds the serial port of the adapter"));
    row(main, QStringLiteral("SaveSettingsButton"), QAccessible::Button,
        QStringLiteral("Save Settings..."), QString(), FileHint);
    row(main, QStringLiteral("OpenSettingsButton"), QAccessible::Button,
        QStringLiteral("Open Settings..."), QString(), FileHint);
    row(main, QStringLiteral("BitBtn4"), QAccessible::Button, QStringLiteral("Read From Sequencer"),
        QString(), TransferHint);
    row(main, QStringLiteral("BitBtn3"), QAccessible::Button, QStringLiteral("Write to Sequencer"),
        QString(), TransferHint);
    row(main, QStringLiteral("ProgressBar1"), QAccessible::ProgressBar,
        QStringLiteral("Transfer Progress"), QStringLiteral("0"), ResultsHint);
    // An empty description column means the control must have no description at all.
    row(main, QStringLiteral("CheckBox7"), QAccessible::CheckBox, QStringLiteral("Enable Hints"),
        QString(), QString());

    // The dialogs' buttons are looked up inside their own windows; both popups have a Button1.
    row(QStringLiteral("Confirm_Read"), QStringLiteral("Read_YES_but"), QAccessible::Button,
        QStringLiteral("YES"), QString(), QString());
    row(QStringLiteral("Confirm_Read"), QStringLiteral("Read_NO_but"), QAccessible::Button,
        QStringLiteral("NO"), QString(), QString());
    row(QStringLiteral("Confirm_Write"), QStringLiteral("Save_YES_but"), QAccessible::Button,
        QStringLiteral("YES"), QString(), QString());
    row(QStringLiteral("Confirm_Write"), QStringLiteral("Save_NO_But"), QAccessible::Button,
        QStringLiteral("NO"), QString(), QString());
    row(QStringLiteral("Error_Popup"), QStringLiteral("Button1"), QAccessible::Button,
        QStringLiteral("Close Window"), QString(), QString());
    row(QStringLiteral("Success_Popup"), QStringLiteral("Button1"), QAccessible::Button,
        QStringLiteral("Close Window"), QString(), QString());
}

void TestAccessibility::controls()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, description);
    QWidget *top = windowNamed(window);
    QVERIFY(top);
    auto *widget = top->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *iface = accessible(widget);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Role(role));
    QCOMPARE(spokenName(iface), name);
    if (!value.isEmpty())
        QCOMPARE(iface->text(QAccessible::Value), value);
    const QString said = iface->text(QAccessible::Description);
    if (description.isEmpty())
        QVERIFY2(said.isEmpty(), qPrintable(said));
    else
        QVERIFY2(said.startsWith(description), qPrintable(said));
    // Hints switched off change nothing a screen reader hears.
    QCOMPARE(Main_Form->hints().hintsShown(), false);
}

// A frame reported as "frame" poses as a window, and screen readers skip
// everything in a window that is not the active one.
void TestAccessibility::containersAreNoWindows()
{
    // Breadth-first walk of the whole accessible tree below Main_Form; only the window itself may
    // carry a window role.
    QList<QAccessibleInterface *> pending{accessible(Main_Form)};
    int seen = 0;
    while (!pending.isEmpty()) {
        QAccessibleInterface *iface = pending.takeFirst();
        ++seen;
        if (iface->object() != Main_Form) {
            // For the failure message: the object name, or the interface's name when it has no
            // object.
            const QString what =
                iface->object() ? iface->object()->objectName() : iface->text(QAccessible::Name);
            QVERIFY2(iface->role() != QAccessible::Border && iface->role() != QAccessible::Window &&
                         iface->role() != QAccessible::Dialog,
                     qPrintable(what));
        }
        for (int i = 0; i < iface->childCount(); ++i) {
            if (QAccessibleInterface *child = iface->child(i))
                pending << child;
        }
    }
    // More than 100 interfaces seen shows the walk went through the whole form rather than
    // stopping near the top.
    QVERIFY(seen > 100);
}

void TestAccessibility::windowsAndTheirTexts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // An empty description, as for the main window, is not checked.
    QTest::newRow("main") << "Main_Form" << int(QAccessible::Window)
                          << "Varnok's \"Kelvane\" T/R Sequencer Setup Tool" << QString();
    QTest::newRow("read") << "Confirm_Read" << int(QAccessible::Dialog) << "Confirm_Read"
                          << "You are about to Overwrite this Program's current settings with "
                             "the TR Sequencer settings. Continue?";
    QTest::newRow("write") << "Confirm_Write" << int(QAccessible::Dialog) << "Confirm_Write"
                           << "You are about to Overwrite the TR Sequencer settings. Continue?";
    QTest::newRow("error") << "Error_Popup" << int(QAccessible::Dialog) << "Error!"
                           << "Communication Error Reported! The operation did not complete "
                              "successfully. Check the following: TR Sequencer Power RS-232 "
                              "Connections COM Port Selection";
    QTest::newRow("success") << "Success_Popup" << int(QAccessible::Dialog) << "Success!"
                             << "Success ! The operation completed successfully.";
}

void TestAccessibility::windowsAndTheirTexts()
{
    QFETCH(QString, window);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QAccessibleInterface *iface = accessible(windowNamed(window));
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Role(role));
    QCOMPARE(iface->text(QAccessible::Name), name);
    if (!description.isEmpty())
        QCOMPARE(iface->text(QAccessible::Description), description);
}

// No control is unnamed, named by its value, or named like another.
void TestAccessibility::everyReachableControlHasItsOwnName()
{
    for (QWidget *window :
         {static_cast<QWidget *>(Main_Form), static_cast<QWidget *>(Confirm_Read),
          static_cast<QWidget *>(Confirm_Write), static_cast<QWidget *>(Error_Popup),
          static_cast<QWidget *>(Success_Popup)}) {
        // Names need be unique within one window only: owners is made anew for each window, so
        // both popups may have a "Close Window" button.
        QHash<QString, QString> owners;
        const QList<QWidget *> controls = focusableControls(window);
        QVERIFY(!controls.isEmpty());
        for (QWidget *control : controls) {
            QAccessibleInterface *iface = accessible(control);
            const QString name = spokenName(iface);
            const QString what = window->objectName() + QLatin1Char('/') + control->objectName();
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(what));
            // A list or edit named by its value would sound like its content; the delay lists pass
            // because their names add a caption to the value.
            if (iface->role() == QAccessible::ComboBox ||
                iface->role() == QAccessible::EditableText)
                QVERIFY2(name != iface->text(QAccessible::Value), qPrintable(what));
            // A name already owned by another control fails with both controls named.
            QVERIFY2(!owners.contains(name) || owners.value(name) == what,
                     qPrintable(what + QStringLiteral(" and ") + owners.value(name)));
            owners.insert(name, what);
        }
    }
    // The port list's edit field speaks the same name as the list, so focus on either says "Select
    // COM Port".
    QCOMPARE(accessible(m_f.combo(11)->lineEdit())->text(QAccessible::Name),
             QStringLiteral("Select COM Port"));
}

void TestAccessibility::statusTextsCarryTheirCaption()
{
    // The accessible name joins caption and text, as in "Transfer result: None".
    QCOMPARE(accessible(Main_Form->Label13)->text(QAccessible::Name),
             QStringLiteral("Transfer result: None"));
    QCOMPARE(accessible(Main_Form->Label10)->text(QAccessible::Name),
             QStringLiteral("Firmware version: Unknown"));
    // The window shows the texts alone.
    QCOMPARE(Main_Form->Label13->text(), QStringLiteral("None"));
    QCOMPARE(Main_Form->Label10->text(), QStringLiteral("Unknown"));
}

void TestAccessibility::listNamesFollowTheirValue()
{
    // Index 9 of a delay list shows 150 ms and index 19 of the timeout list 10 mins; the names
    // must be rebuilt with the new values.
    m_f.combo(2)->setCurrentIndex(9);
    m_f.combo(12)->setCurrentIndex(19);
    QCOMPARE(spokenName(accessible(m_f.combo(2))),
             QStringLiteral("TX delay OUT-1 to OUT-2, 150 ms"));
    QCOMPARE(spokenName(accessible(m_f.combo(12))), QStringLiteral("Timeout delay, 10 mins"));
}

void TestAccessibility::tabFollowsTheSettingsTransferPage()
{
    // TabSheet6 is the Settings Transfer page; the chain starts in the port list's edit field and,
    // after BitBtn3, reaches the tab bar.
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet6);
    m_f.combo(11)->setFocus();
    QCOMPARE(
        focusChain(m_f.combo(11)->lineEdit(), 7),
        QStringList({QString(), "FindPortButton", "SaveSettingsButton", "OpenSettingsButton",
                     "BitBtn4", "BitBtn3", "qt_tabwidget_tabbar"})
            .replaceInStrings(QRegularExpression("^$"), m_f.combo(11)->lineEdit()->objectName()));
}

void TestAccessibility::pageKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Modifiers are kept as int to fit the int column.
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << 0 << 1;
    // Pages run from 0 to 7, so Tab past the last returns to the first and Backtab before the
    // first goes to the last.
    QTest::newRow("Ctrl+Tab wraps") << int(Qt::Key_Tab) << ctrl << 7 << 0;
    // Ctrl+Shift+Tab arrives as Key_Backtab with Shift held, as Qt delivers it.
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << ctrlShift << 3 << 2;
    QTest::newRow("Ctrl+Shift+Tab wraps") << int(Qt::Key_Backtab) << ctrlShift << 0 << 7;
    QTest::newRow("Ctrl+PageDown") << int(Qt::Key_PageDown) << ctrl << 5 << 6;
    QTest::newRow("Ctrl+PageUp") << int(Qt::Key_PageUp) << ctrl << 6 << 5;
}

void TestAccessibility::pageKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, from);
    QFETCH(int, to);
    QTabWidget *pages = Main_Form->PageControl1;
    pages->setCurrentIndex(from);
    // From a control inside the page, where a list might take the key itself.
    QWidget *inside = focusableControls(pages->currentWidget()).value(0, pages);
    inside->setFocus();
    QTest::keyClick(inside, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pages->currentIndex(), to);
}

// Read, change a setting and write, never touching the mouse.
void TestAccessibility::readAndWriteFromTheKeyboard()
{
    // The simulator's image is set first so the read brings known settings to compare with.
    QVERIFY(m_f.sim->setImage("0B0102030405060708090A0801290613"));
    Main_Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main_Form));
    QTabWidget *pages = Main_Form->PageControl1;
    // The window opens on TabSheet8, the About page.
    QCOMPARE(pages->currentWidget(), Main_Form->TabSheet8);

    keyToFocus(Qt::Key_PageUp, Qt::ControlModifier); // About -> Settings Transfer
    QCOMPARE(pages->currentWidget(), Main_Form->TabSheet6);
    // Return opens Confirm_Read, so the read is the page's default button.
    keyToFocus(Qt::Key_Return); // the page's default button
    QVERIFY(Confirm_Read->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Confirm_Read));
    // Backtab from the dialog's first focus reaches YES, as checked for Confirm_Write below, and
    // Space presses it.
    keyToFocus(Qt::Key_Backtab);
    keyToFocus(Qt::Key_Space);
    QVERIFY(Success_Popup->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Success_Popup));
    // Return closes the success popup; the form is usable again and holds the simulator's
    // settings.
    keyToFocus(Qt::Key_Return);
    QVERIFY(Main_Form->isEnabled());
    QCOMPARE(SettingsImage::gather(*Main_Form).encode(),
             QStringLiteral("0B0102030405060708090A0801290613"));

    // Tones: Tab reaches "Tones Enabled", Space picks it.
    Main_Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main_Form));
    keyToFocus(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(pages->currentWidget(), Main_Form->TabSheet5);
    // Tab until focus lands in group 8, the switching tones, whose item 1 is Tones Disabled.
    while (!QApplication::focusWidget() ||
           !QApplication::focusWidget()->objectName().startsWith("RadioGroup8"))
        keyToFocus(Qt::Key_Tab);
    const int before = m_f.group(8)->itemIndex();
    QCOMPARE(before, 1);
    // Focus is on item 0 although item 1 is checked, so Space picks Tones Enabled.
    QCOMPARE(QApplication::focusWidget(), m_f.group(8)->button(0));
    keyToFocus(Qt::Key_Space);
    QCOMPARE(m_f.group(8)->itemIndex(), 0);
    // The image after the edit, which the write must leave in the simulator.
    const QString edited = SettingsImage::gather(*Main_Form).encode();

    // Ctrl+PageDown goes back to Settings Transfer.
    keyToFocus(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pages->currentWidget(), Main_Form->TabSheet6);
    // Tab to BitBtn3, the write, then press it with Space.
    while (QApplication::focusWidget() != Main_Form->BitBtn3)
        keyToFocus(Qt::Key_Tab);
    keyToFocus(Qt::Key_Space);
    QVERIFY(QTest::qWaitForWindowActive(Confirm_Write));
    keyToFocus(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), Confirm_Write->Save_YES_but);
    keyToFocus(Qt::Key_Return);
    QVERIFY(QTest::qWaitForWindowActive(Success_Popup));
    keyToFocus(Qt::Key_Space);
    QVERIFY(Main_Form->isEnabled());
    // The simulator's image must equal the edited form.
    QCOMPARE(QString::fromLatin1(m_f.sim->image()), edited);
}

void TestAccessibility::transferIsAnnounced()
{
    // Events are recorded through recordEvent for the read only; the handler is removed right
    // after so later tests record nothing.
    recorded.clear();
    QAccessible::installUpdateHandler(recordEvent);
    m_f.runRead();
    QAccessible::installUpdateHandler(nullptr);

    // What the events carry: the texts with their captions.
    QCOMPARE(accessible(Main_Form->Label13)->text(QAccessible::Name),
             QStringLiteral("Transfer result: Success"));
    QCOMPARE(accessible(Main_Form->Label10)->text(QAccessible::Name),
             QStringLiteral("Firmware version: ") + m_f.firmware().trimmed());
    // Qt reports events only while an assistive technology listens, which
    // it never does on the offscreen platform.
    if (!QAccessible::isActive())
        QSKIP("no assistive technology listening on this platform");

    // An empty name matches an event of that object and type whatever its name.
    const auto saw = [](QObject *object, QAccessible::Event type, const QString &name) {
        return std::any_of(recorded.begin(), recorded.end(), [&](const RecordedEvent &e) {
            return e.object == object && e.type == type && (name.isEmpty() || e.name == name);
        });
    };
    QVERIFY(saw(Main_Form->Label13, QAccessible::NameChanged,
                QStringLiteral("Transfer result: Success")));
    QVERIFY(saw(Main_Form->Label10, QAccessible::NameChanged, QString()));
    // The success popup announces itself with an Alert carrying its name.
    QVERIFY(saw(Success_Popup, QAccessible::Alert, QStringLiteral("Success!")));
    QList<int> values;
    // Progress values the bar reported, in the order they came.
    for (const RecordedEvent &e : recorded) {
        if (e.object == Main_Form->ProgressBar1 && e.type == QAccessible::ValueChanged)
            values << e.value.toInt();
    }
    // At least two steps, ending at 100 and never going back.
    QVERIFY(values.size() >= 2);
    QCOMPARE(values.last(), 100);
    QVERIFY(std::is_sorted(values.begin(), values.end()));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
