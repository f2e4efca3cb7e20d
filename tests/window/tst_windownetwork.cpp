// SPDX-License-Identifier: GPL-3.0-or-later
// The window's transfers over the network: a URL typed into the port
// selector, and a read and a confirmed write through Debian's ser2net on
// 127.0.0.1 in front of the simulated sequencer, with the real waits (the
// bytes pass through another process, which a virtual wait does not let
// run).
#include "app/PortCompleter.h"
#include "app/WindowWait.h"
#include "protocol/SettingsImage.h"
#include "tests/support/Ser2Net.h"
#include "tests/support/TransferFixture.h"
#include "transfer/line/TQCCom32.h"

#include <QLineEdit>

namespace {

QByteArray gathered()
{
    return SettingsImage::gather(*Main_Form).encode().toLatin1();
}

} // namespace

class TestWindowNetwork : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readThroughRfc2217ShowsTheSettings();
    void writeThroughRawTcpIsConfirmed();

private:
    // As the user types it into the selector.
    static void typePort(const QString &url)
    {
        QLineEdit *edit = WindowsFixture::combo(11)->lineEdit();
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, url);
    }

    TransferFixture m_f;
    WindowWait m_realWait;
    std::unique_ptr<Ser2Net> m_server;
};

void TestWindowNetwork::init()
{
    if (!Ser2Net::installed())
        QSKIP("ser2net is not installed (Debian package ser2net)");
    QVERIFY(m_f.create());
    m_f.useRealTime(m_realWait);
    Main_Form->portCompleter().setPortLister([] { return QList<PortCompleter::Port>(); });
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet6);
    Main_Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main_Form));
    m_server = std::make_unique<Ser2Net>();
    QVERIFY(m_server->start(m_f.sim->devicePath()));
}

void TestWindowNetwork::cleanup()
{
    m_server.reset();
    m_f.destroy();
}

// The settings the sequencer holds reach the window, and the far line was
// set to the sequencer's speed though the server had another.
void TestWindowNetwork::readThroughRfc2217ShowsTheSettings()
{
    const QByteArray image = "0B0102030405060708090A0801290613";
    QVERIFY(gathered() != image);
    m_f.sim->setImage(image);
    const QString url = Ser2Net::url("rfc2217", m_server->rfc2217);
    typePort(url);
    QCOMPARE(Main_Form->QCCom321->DeviceName(), url);
    // The far line's speed as the request arrives: once the connection
    // ends, ser2net closes the device and the terminal may fall back.
    QList<int> speeds;
    const QMetaObject::Connection noting =
        connect(m_f.sim.get(), &SimulatedSequencer::lineReceived, this,
                [this, &speeds] { speeds << m_f.sim->lineSettings().baud; });

    m_f.runRead();
    QVERIFY2(m_f.prompt.asked.isEmpty(), qPrintable(m_f.prompt.asked.value(0).reason));
    QVERIFY(Success_Popup->isVisible());
    QCOMPARE(gathered(), image);
    QCOMPARE(m_f.firmware(), QStringLiteral("31"));
    disconnect(noting);
    QVERIFY(!speeds.isEmpty());
    for (const int speed : speeds)
        QCOMPARE(speed, 2400);
    Success_Popup->Button1->click();
}

// The sequencer holds what the window wrote, and reported it back.
void TestWindowNetwork::writeThroughRawTcpIsConfirmed()
{
    typePort(Ser2Net::url("tcp", m_server->raw));
    RadioGroup *output2 = m_f.group(2);
    output2->setItemIndex(output2->itemIndex() == 0 ? 1 : 0);
    const QByteArray written = gathered();
    QVERIFY(m_f.sim->image() != written);

    m_f.runWrite();
    QVERIFY2(m_f.prompt.asked.isEmpty(), qPrintable(m_f.prompt.asked.value(0).reason));
    QVERIFY(Success_Popup->isVisible());
    QCOMPARE(m_f.sim->image(), written);
    Success_Popup->Button1->click();
}

QTEST_MAIN(TestWindowNetwork)
#include "tst_windownetwork.moc"
