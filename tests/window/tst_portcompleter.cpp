// SPDX-License-Identifier: GPL-3.0-or-later
// The port selector offers the serial ports found while the user types, and
// "Find Port..." puts the adapter plugged in into it; the numbered entries
// and what they select stay exactly as they were.
#include "app/FindPortAction.h"
#include "app/PortCompleter.h"
#include "tests/support/WindowsFixture.h"
#include "transfer/line/TQCCom32.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Only the device and the description are set here; every other field keeps its default. A port
// with no description, such as /dev/ttyUSB1, is offered as its device alone.
PortCompleter::Port port(const QString &device, const QString &description = QString())
{
    return PortCompleter::Port(device, description);
}

// Builds a port as Windows reports it. For 7 and "USB Serial Port" the device is \\.\COM7,
// portNumber is 7 and the friendly name is "USB Serial Port (COM7)". It is offered as "COM7  USB
// Serial Port (COM7)".
PortCompleter::Port windowsPort(int number, const QString &description)
{
    PortCompleter::Port port(QStringLiteral("\\\\.\\COM%1").arg(number), description);
    port.portNumber = number;
    port.friendlyName = description + QStringLiteral(" (COM%1)").arg(number);
    return port;
}

} // namespace

class TestPortCompleter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fixture.destroy(); }

    void typedNumberStillSelectsThatPort_data();
    void typedNumberStillSelectsThatPort();
    void completionInsertsTheDeviceOnly();
    void completionsMatchEveryNameOfAPort_data();
    void completionsMatchEveryNameOfAPort();
    void windowsPortGoesInAsItsNumber();
    void networkPortTypedIsUsedAndOfferedOnceUsed();
    void portsAreLookedUpWhenTheyCanHaveChanged();
    void findPortPutsThePluggedInAdapterIntoTheSelector();
    void findPortGivesUpAfterAMinute();

private:
    // The port selector is the line edit of combo 11. Its numbered list holds 255 entries, as the
    // tests check after each completion.
    static QLineEdit *edit() { return WindowsFixture::combo(11)->lineEdit(); }
    static QAbstractItemView *popup() { return Main_Form->portCompleter().completer()->popup(); }
    static void type(const QString &text)
    {
        edit()->clear();
        QTest::keyClicks(edit(), text);
    }
    // The rows are read from column 0 of the popup's model, so they are the texts as displayed:
    // the device, two spaces, then the details joined by ", ".
    static QStringList offered()
    {
        QStringList rows;
        for (int row = 0; row < popup()->model()->rowCount(); ++row)
            rows << popup()->model()->index(row, 0).data().toString();
        return rows;
    }
    // The selector loses the focus and gains it again, as when the user
    // comes back to it.
    static void refocus()
    {
        // Moving the focus away first makes the focus-in on the edit real, because setFocus on a
        // widget that already has the focus sends no event. portsAreLookedUpWhenTheyCanHaveChanged
        // counts one look-up for each such return.
        Main_Form->BitBtn4->setFocus();
        edit()->setFocus();
    }

    WindowsFixture m_fixture;
    // The completer's lister returns this list. Tests append to it or replace it between look-ups,
    // and the next look-up sees the change.
    QList<PortCompleter::Port> m_ports;
};

void TestPortCompleter::init()
{
    QVERIFY(m_fixture.create());
    PortCompleter::Port usb =
        port(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"));
    // The USB port carries every detail the completer shows. 0x0403 and 0x6001 appear as "USB
    // 0403:6001" in the offered row.
    usb.manufacturer = QStringLiteral("FTDI");
    usb.vendorId = 0x0403;
    usb.productId = 0x6001;
    usb.serialNumber = QStringLiteral("A10K3XQ2");
    usb.stableName =
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3XQ2-if00-port0");
    m_ports = {port(QStringLiteral("/dev/ttyS0"), QStringLiteral("16550A")), usb,
               port(QStringLiteral("/dev/ttyUSB1"))};
    // The lambda captures this rather than a copy of the list, so each look-up returns m_ports as
    // it stands at that moment.
    Main_Form->portCompleter().setPortLister([this] { return m_ports; });
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet6);
    Main_Form->activateWindow();
    // Key clicks and focus changes only take effect once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(Main_Form));
    edit()->setFocus();
}

void TestPortCompleter::typedNumberStillSelectsThatPort_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port");
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("7") << "7" << 7;
    QTest::newRow("255") << "255" << 255;
    // There are 255 numbered entries, so 256 selects none and Port() reads 0.
    QTest::newRow("256") << "256" << 0;
}

void TestPortCompleter::typedNumberStillSelectsThatPort()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    // A COM7 port is listed, yet typing 7 must still pick numbered entry 7 and leave the popup
    // closed.
    m_ports << windowsPort(7, QStringLiteral("USB Serial Port"));
    refocus();
    type(text);
    QCOMPARE(edit()->text(), text);
    QCOMPARE(Main_Form->QCCom321->Port(), port);
    // An empty device name is what a numbered selection leaves behind.
    QCOMPARE(Main_Form->QCCom321->DeviceName(), QString());
    QCOMPARE(WindowsFixture::combo(11)->count(), 255);
    QVERIFY(!popup()->isVisible());
}

void TestPortCompleter::completionInsertsTheDeviceOnly()
{
    // "/dev/ttyU" matches both USB ports and not /dev/ttyS0.
    type(QStringLiteral("/dev/ttyU"));
    QTRY_VERIFY(popup()->isVisible());
    QCOMPARE(offered(),
             (QStringList{QStringLiteral("/dev/ttyUSB0  FT232R USB UART, FTDI, USB 0403:6001, "
                                         "serial A10K3XQ2, /dev/serial/by-id/"
                                         "usb-FTDI_FT232R_USB_UART_A10K3XQ2-if00-port0"),
                          QStringLiteral("/dev/ttyUSB1")}));
    // Down highlights the first row and Return accepts it.
    QTest::keyClick(popup(), Qt::Key_Down);
    QTest::keyClick(popup(), Qt::Key_Return);
    // Only the device goes into the edit, not the details shown beside it.
    QCOMPARE(edit()->text(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(Main_Form->QCCom321->DeviceName(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(WindowsFixture::combo(11)->count(), 255);
    // An index of -1 means no numbered entry is selected, while the device name carries the
    // choice.
    QCOMPARE(WindowsFixture::combo(11)->currentIndex(), -1);
}

void TestPortCompleter::completionsMatchEveryNameOfAPort_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("inserted");
    // "/dev/tty" matches ttyS0, ttyUSB0 and ttyUSB1. It does not match the cu. port or the by-id
    // name.
    QTest::newRow("/dev/tty") << "/dev/tty" << 3 << "/dev/ttyS0";
    QTest::newRow("ttyUSB") << "ttyUSB" << 2 << "/dev/ttyUSB0";
    // Matching ignores case, so "TTYs" finds ttyS0 but not ttyUSB0 or ttyUSB1.
    QTest::newRow("tty, any case") << "TTYs" << 1 << "/dev/ttyS0";
    // Here the match is on the stable name, and that stable name is what gets inserted instead of
    // the device.
    QTest::newRow("by-id") << "/dev/serial" << 1
                           << "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3XQ2-if00-port0";
    QTest::newRow("macOS cu.") << "cu." << 1 << "/dev/cu.usbserial-1420";
}

void TestPortCompleter::completionsMatchEveryNameOfAPort()
{
    QFETCH(QString, typed);
    QFETCH(int, rows);
    QFETCH(QString, inserted);
    m_ports << port(QStringLiteral("/dev/cu.usbserial-1420"), QStringLiteral("FT232R"));
    refocus();
    type(typed);
    QTRY_VERIFY(popup()->isVisible());
    QCOMPARE(popup()->model()->rowCount(), rows);
    QTest::keyClick(popup(), Qt::Key_Down);
    QTest::keyClick(popup(), Qt::Key_Return);
    QCOMPARE(edit()->text(), inserted);
    QCOMPARE(Main_Form->QCCom321->DeviceName(), inserted);
}

// A network port cannot be found, only typed; once in the history it is
// offered by its URL among the ports found.
void TestPortCompleter::networkPortTypedIsUsedAndOfferedOnceUsed()
{
    // A URL that is typed is used as the device name as typed, while systemDevice holds it in
    // lower case.
    type(QStringLiteral("RFC2217://Shack:2000"));
    QCOMPARE(Main_Form->QCCom321->DeviceName(), QStringLiteral("RFC2217://Shack:2000"));
    QCOMPARE(Main_Form->QCCom321->systemDevice(), QStringLiteral("rfc2217://shack:2000"));
    QStringList used{QStringLiteral("rfc2217://shack:2000"), QStringLiteral("tcp://shack:2001")};
    // The used list stands in for the history of network ports.
    Main_Form->portCompleter().setNetworkPortLister([&used] { return used; });
    refocus();
    type(QStringLiteral("RFC"));
    QTRY_VERIFY(popup()->isVisible());
    QCOMPARE(offered(), QStringList{QStringLiteral("rfc2217://shack:2000")});
    QTest::keyClick(popup(), Qt::Key_Down);
    QTest::keyClick(popup(), Qt::Key_Return);
    QCOMPARE(edit()->text(), QStringLiteral("rfc2217://shack:2000"));
    QCOMPARE(Main_Form->QCCom321->DeviceName(), QStringLiteral("rfc2217://shack:2000"));
}

// Windows names a port COM7 and "USB Serial Port (COM7)"; choosing it
// selects the numbered entry, as typing 7 would.
void TestPortCompleter::windowsPortGoesInAsItsNumber()
{
    m_ports = {windowsPort(1, QStringLiteral("Communications Port")),
               windowsPort(7, QStringLiteral("USB Serial Port"))};
    refocus();
    type(QStringLiteral("COM"));
    QTRY_VERIFY(popup()->isVisible());
    QCOMPARE(offered(), (QStringList{QStringLiteral("COM1  Communications Port (COM1)"),
                                     QStringLiteral("COM7  USB Serial Port (COM7)")}));
    // Two presses of Down reach the second row, COM7.
    QTest::keyClick(popup(), Qt::Key_Down);
    QTest::keyClick(popup(), Qt::Key_Down);
    QTest::keyClick(popup(), Qt::Key_Return);
    // A Windows port goes in as its number, exactly as if 7 had been typed.
    QCOMPARE(edit()->text(), QStringLiteral("7"));
    QCOMPARE(Main_Form->QCCom321->Port(), 7);
    QCOMPARE(Main_Form->QCCom321->DeviceName(), QString());

    // The friendly name is matched anywhere in it and regardless of case, so "usb ser" finds only
    // COM7.
    type(QStringLiteral("usb ser"));
    QTRY_VERIFY(popup()->isVisible());
    QCOMPARE(offered(), QStringList{QStringLiteral("COM7  USB Serial Port (COM7)")});
}

void TestPortCompleter::portsAreLookedUpWhenTheyCanHaveChanged()
{
    PortCompleter &completer = Main_Form->portCompleter();
    const int before = completer.lookUps();
    // Typing on its own triggers no look-up. The list read earlier has no /dev/ttyA port, so
    // nothing is offered.
    type(QStringLiteral("/dev/ttyA"));
    QCOMPARE(completer.lookUps(), before);
    QVERIFY(!popup()->isVisible());

    m_ports.append(port(QStringLiteral("/dev/ttyACM0"), QStringLiteral("Sequencer adapter")));
    // Returning to the selector triggers exactly one look-up, and that look-up sees /dev/ttyACM0.
    refocus();
    QCOMPARE(completer.lookUps(), before + 1);
    // The text becomes "/dev/ttyAC" and is matched against the list just read.
    QTest::keyClick(edit(), Qt::Key_C);
    QTRY_VERIFY(popup()->isVisible());
    QCOMPARE(offered(), QStringList{QStringLiteral("/dev/ttyACM0  Sequencer adapter")});

    // While the selector keeps the focus the list is read again now and
    // then; the next key press completes from what was read.
    m_ports.removeLast();
    // Each refresh counts one look-up.
    completer.refresh();
    QCOMPARE(completer.lookUps(), before + 2);
    // "/dev/ttyACM" now matches nothing, because the port is gone from the list read by the
    // refresh.
    QTest::keyClick(edit(), Qt::Key_M);
    QCOMPARE(completer.completer()->completionModel()->rowCount(), 0);
    QTRY_VERIFY(!popup()->isVisible());
}

void TestPortCompleter::findPortPutsThePluggedInAdapterIntoTheSelector()
{
    FindPortAction &find = Main_Form->findPortAction();
    QPushButton *button = WindowsFixture::control<QPushButton>(QStringLiteral("FindPortButton"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Find Port..."));
    QVERIFY(button->accessibleName().startsWith(QStringLiteral("Find Port: select the port")));

    const PortCompleter::Port adapter = m_ports.at(1);
    // Each look-up returns the next snapshot: twice only ttyS0, then ttyS0 together with the
    // adapter. The port that appears is the one Find Port selects.
    RecordedPortList ports({{m_ports.at(0)}, {m_ports.at(0)}, {m_ports.at(0), adapter}});
    find.setPortSource(ports);
    // A short poll interval keeps the test fast.
    find.setPollInterval(1);
    m_fixture.messageBoxes().expectBoxes();
    button->click();
    QVERIFY(find.box());
    QVERIFY(find.box()->text().startsWith(
        QStringLiteral("Unplug the adapter (or leave it out), then plug it in")));
    QTRY_COMPARE(edit()->text(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(Main_Form->QCCom321->DeviceName(), QStringLiteral("/dev/ttyUSB0"));
    QVERIFY2(find.box()->text().contains(QStringLiteral("The adapter is on /dev/ttyUSB0  FT232R")),
             qPrintable(find.box()->text()));
    // One look-up is made per snapshot, and polling stops once the new port has appeared.
    QCOMPARE(ports.lookUps(), 3);
    find.box()->button(QMessageBox::Ok)->click();
    // Ok closes the box, and box() then returns null.
    QTRY_VERIFY(!find.box());
}

void TestPortCompleter::findPortGivesUpAfterAMinute()
{
    FindPortAction &find = Main_Form->findPortAction();
    // The single snapshot never changes, so no new port can appear.
    RecordedPortList ports({{m_ports.at(0)}});
    find.setPortSource(ports);
    find.setPollInterval(0);
    m_fixture.messageBoxes().expectBoxes();
    const QString before = edit()->text();
    find.start();
    QTRY_VERIFY(find.box()->text().startsWith(QStringLiteral("No new serial port appeared")));
    // One first look-up is made, then Patience / PollInterval polls. The count comes from
    // PortFinder's constants, not from the interval of 0 set above.
    QCOMPARE(ports.lookUps(), 1 + PortFinder::Patience / PortFinder::PollInterval);
    // Giving up leaves the selector as it was.
    QCOMPARE(edit()->text(), before);
    find.box()->button(QMessageBox::Ok)->click();
}

QTEST_MAIN(TestPortCompleter)
#include "tst_portcompleter.moc"
