// SPDX-License-Identifier: GPL-3.0-or-later
// The few tests that take the sequencer's real waits: a read and a write
// through the window against the simulated sequencer answering in real time.
#include "app/WindowWait.h"
#include "protocol/SettingsFrames.h"
#include "protocol/SettingsImage.h"
#include "tests/support/TransferFixture.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

namespace {

// Counts the main window's paints while a transfer runs.
class PaintCounter : public QObject
{
public:
    // Raised once for each Paint event delivered to Main_Form; readInRealTime wants more than 20
    // over one read.
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == Main_Form)
            ++paints;
        // Returning false passes every event on to its target, so counting changes nothing the
        // window does.
        return false;
    }
};

} // namespace

class TestRealTime : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_f.destroy(); }

    void readInRealTime();
    void writeInRealTime();

private:
    TransferFixture m_f;
    // Handed to the fixture in init, so the transfers here take their waits in real time.
    WindowWait m_realWait;
};

void TestRealTime::init()
{
    QVERIFY(m_f.create());
    m_f.useRealTime(m_realWait);
}

void TestRealTime::readInRealTime()
{
    const QByteArray image = "0B0102030405060708090A0801290613";
    m_f.sim->setImage(image);

    // Input arriving during the waits must not act once the result shows.
    QTimer::singleShot(3000, [] {
        // Posted at 3 s, while the read is still inside its waits, to the button that would close
        // the success popup.
        QCoreApplication::postEvent(Success_Popup->Button1,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
        QCoreApplication::postEvent(
            Success_Popup->Button1,
            new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier));
    });
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    QTimer repaints;
    // An update every 100 ms: a read of at least 7000 ms asks for about 70 repaints, so the bound
    // of more than 20 leaves room for updates Qt merges.
    connect(&repaints, &QTimer::timeout, Main_Form, [] { Main_Form->update(); });
    repaints.start(100);

    QElapsedTimer elapsed;
    elapsed.start();
    m_f.runRead();
    const qint64 took = elapsed.elapsed();
    repaints.stop();
    qApp->removeEventFilter(&counter);

    QVERIFY(Success_Popup->isVisible());
    QCOMPARE(SettingsImage::gather(*Main_Form).encode().toLatin1(), image);
    QCOMPARE(m_f.firmware(), QStringLiteral("31"));
    // The read's two waits, 5500 and 1500 ms, add up to 7000.
    QVERIFY2(took >= 7000, qPrintable(QString::number(took)));
    // The window went on painting through the waits.
    QVERIFY2(counter.paints > 20, qPrintable(QString::number(counter.paints)));
    // Delivers any key event still queued; the popup must stay up afterwards.
    QCoreApplication::processEvents();
    QVERIFY(Success_Popup->isVisible());
}

void TestRealTime::writeInRealTime()
{
    m_f.clickItem(2, 1);
    const QByteArray frame =
        SettingsFrames::buildWriteFrame(SettingsImage::gather(*Main_Form).encode().toLatin1());
    m_f.runWrite();
    // Polls, running the event loop, until the frame and the three commands after it are all
    // recorded.
    QTRY_COMPARE(m_f.sim->lines().size(), 4);

    QVERIFY(Success_Popup->isVisible());
    QCOMPARE(m_f.sim->receivedBytes(), frame + "R\r\n" + "S\r\n" + "R\r\n");
    const QList<SimulatedSequencer::Line> lines = m_f.sim->lines();
    // Gap i lies between line i and line i+1 and may be 50 ms early or 250 ms late, so the first
    // must fall between 5450 and 5750 ms.
    const qint64 expected[] = {5500, 1500, 1000};
    for (int i = 0; i < 3; ++i) {
        const qint64 gap = lines[i + 1].at - lines[i].at;
        QVERIFY2(gap >= expected[i] - 50 && gap <= expected[i] + 250,
                 qPrintable(QStringLiteral("gap %1: %2 ms").arg(i).arg(gap)));
    }
}

QTEST_MAIN(TestRealTime)
#include "tst_realtime.moc"
