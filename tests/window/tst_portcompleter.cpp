// SPDX-License-Identifier: GPL-3.0-or-later
// The port selector offers the serial ports found while the user types;
// the numbered entries and what they select stay exactly as they were.
#include "app/PortCompleter.h"
#include "tests/support/WindowsFixture.h"
#include "transfer/TQCCom32.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>

class TestPortCompleter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fixture.destroy(); }

    void typedNumberStillSelectsThatPort_data();
    void typedNumberStillSelectsThatPort();
    void completionInsertsTheDeviceOnly();
    void portsAreLookedUpOnEveryEdit();

private:
    static QLineEdit *edit() { return WindowsFixture::combo(11)->lineEdit(); }
    static void type(const QString &text)
    {
        edit()->clear();
        QTest::keyClicks(edit(), text);
    }

    WindowsFixture m_fixture;
    QList<PortCompleter::Port> m_ports;
};

void TestPortCompleter::init()
{
    QVERIFY(m_fixture.create());
    m_ports = {{QStringLiteral("/dev/ttyS0"), QStringLiteral("16550A")},
               {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART")},
               {QStringLiteral("/dev/ttyUSB1"), QString()}};
    Main_Form->portCompleter().setPortLister([this] { return m_ports; });
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet6);
    Main_Form->activateWindow();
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
    QTest::newRow("256") << "256" << 0;
}

void TestPortCompleter::typedNumberStillSelectsThatPort()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    type(text);
    QCOMPARE(edit()->text(), text);
    QCOMPARE(Main_Form->QCCom321->Port(), port);
    QCOMPARE(Main_Form->QCCom321->DeviceName(), QString());
    QCOMPARE(WindowsFixture::combo(11)->count(), 255);
    QVERIFY(!Main_Form->portCompleter().completer()->popup()->isVisible());
}

void TestPortCompleter::completionInsertsTheDeviceOnly()
{
    type(QStringLiteral("/dev/ttyU"));
    QAbstractItemView *popup = Main_Form->portCompleter().completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->model()->rowCount(), 2);
    QCOMPARE(popup->model()->index(0, 0).data().toString(),
             QStringLiteral("/dev/ttyUSB0  FT232R USB UART"));
    QCOMPARE(popup->model()->index(1, 0).data().toString(), QStringLiteral("/dev/ttyUSB1"));
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(edit()->text(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(Main_Form->QCCom321->DeviceName(), QStringLiteral("/dev/ttyUSB0"));
}

void TestPortCompleter::portsAreLookedUpOnEveryEdit()
{
    PortCompleter &completer = Main_Form->portCompleter();
    const int before = completer.lookUps();
    type(QStringLiteral("/dev/ttyA"));
    QCOMPARE(completer.lookUps(), before + 9);
    QVERIFY(!completer.completer()->popup()->isVisible());

    m_ports.append({QStringLiteral("/dev/ttyACM0"), QStringLiteral("Sequencer adapter")});
    QTest::keyClick(edit(), Qt::Key_C);
    QTRY_VERIFY(completer.completer()->popup()->isVisible());
    QCOMPARE(completer.completer()->popup()->model()->rowCount(), 1);
}

QTEST_MAIN(TestPortCompleter)
#include "tst_portcompleter.moc"
