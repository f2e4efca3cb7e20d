// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows serial path: how ports are named, what the user is told when
// one will not open, and a read and a write through the window over a real
// COM port to the simulated sequencer, timed on the wire.
//
// The COM-port cases need a simulated sequencer behind the port and its
// trace: TRSEQ_WINCOM_PORT (the port number, 7 when unset) and
// TRSEQ_WINCOM_TRACE (the trace file of `trseq-sim --trace`), as
// scripts/windows/stage.sh sets them. Without them those cases skip.
#include "app/PortCompleter.h"
#include "protocol/SettingsFrames.h"
#include "protocol/SettingsImage.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/WindowsFixture.h"
#include "transfer/line/TQCCom32.h"
#include "transfer/line/WinSerialLine.h"
#include "transfer/ports/PortNaming.h"
#include "transfer/ports/SerialPortListing.h"

#include "dialogs/Confirm_Read_Form.h"
#include "dialogs/Confirm_Write_Form.h"
#include "dialogs/Success_Popup_Form.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <qt_windows.h>

namespace {

// One line of the simulator's trace: what it received or sent, and when.
struct TraceEntry
{
    qint64 at;
    bool received;
    QString text; // as the trace prints it: \r and \n escaped
};

QList<TraceEntry> readTrace(const QString &path)
{
    QList<TraceEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    static const QRegularExpression line(QStringLiteral("^\\s*(\\d+)\\.(\\d{3}) (<-|->) (.*)$"));
    while (!file.atEnd()) {
        const QRegularExpressionMatch m =
            line.match(QString::fromLatin1(file.readLine()).trimmed());
        if (!m.hasMatch())
            continue;
        const qint64 at = m.captured(1).toLongLong() * 1000 + m.captured(2).toLongLong();
        const bool received = m.captured(3) == QLatin1String("<-");
        // An answer may reach the line in pieces; they belong together.
        if (!received && !entries.isEmpty() && !entries.last().received)
            entries.last().text += m.captured(4);
        else
            entries.append({at, received, m.captured(4)});
    }
    return entries;
}

QList<TraceEntry> received(const QList<TraceEntry> &entries)
{
    QList<TraceEntry> lines;
    for (const TraceEntry &e : entries)
        if (e.received)
            lines.append(e);
    return lines;
}

// The answer the simulator sent after the given received line.
QString answerAfter(const QList<TraceEntry> &entries, const TraceEntry &request)
{
    for (qsizetype i = 0; i + 1 < entries.size(); ++i)
        if (entries[i].received && entries[i].at == request.at && entries[i].text == request.text)
            return entries[i + 1].received ? QString() : entries[i + 1].text;
    return QString();
}

QString escaped(const QByteArray &bytes)
{
    QString text = QString::fromLatin1(bytes);
    text.replace(QLatin1String("\r"), QLatin1String("\\r"));
    text.replace(QLatin1String("\n"), QLatin1String("\\n"));
    return text;
}

// The fixed waits stretch by the time the sends and the window take; under
// Wine on a busy machine that is a few hundred milliseconds at most.
constexpr qint64 EarlyTolerance = 50;
constexpr qint64 LateTolerance = 500;

void verifyGap(const TraceEntry &from, const TraceEntry &to, qint64 expected)
{
    const qint64 gap = to.at - from.at;
    QVERIFY2(gap >= expected - EarlyTolerance && gap <= expected + LateTolerance,
             qPrintable(QStringLiteral("%1 -> %2: %3 ms, expected %4")
                            .arg(from.text, to.text)
                            .arg(gap)
                            .arg(expected)));
}

} // namespace

class TestWinSerial : public QObject
{
    Q_OBJECT

private slots:
    void portNamesReachEveryComPort_data();
    void portNamesReachEveryComPort();
    void portNumberOpensItsComPath();
    void missingPortNamesItAndListsPorts();
    void systemErrorsGiveTheirHints_data();
    void systemErrorsGiveTheirHints();
    void readAndWriteThroughComPort();
    void comPortIsListedAndOffered();

private:
    static int linePort()
    {
        const int port = qEnvironmentVariableIntValue("TRSEQ_WINCOM_PORT");
        return port > 0 ? port : 7;
    }
    static QString tracePath() { return qEnvironmentVariable("TRSEQ_WINCOM_TRACE"); }
};

void TestWinSerial::portNamesReachEveryComPort_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("path");
    QTest::newRow("COM1") << "COM1"
                          << "\\\\.\\COM1";
    QTest::newRow("COM10") << "COM10"
                           << "\\\\.\\COM10";
    QTest::newRow("COM255") << "COM255"
                            << "\\\\.\\COM255";
    QTest::newRow("lower case") << "com12"
                                << "\\\\.\\com12";
    QTest::newRow("already a path") << "\\\\.\\COM12"
                                    << "\\\\.\\COM12";
    QTest::newRow("other device") << "\\\\.\\CNCA0"
                                  << "\\\\.\\CNCA0";
    QTest::newRow("not a port") << "COM"
                                << "COM";
}

void TestWinSerial::portNamesReachEveryComPort()
{
    QFETCH(QString, device);
    QFETCH(QString, path);
    QCOMPARE(PortNaming::windowsDevicePath(device), path);
}

void TestWinSerial::portNumberOpensItsComPath()
{
    TQCCom32 com;
    com.SetPort(10);
    QCOMPARE(com.systemDevice(), QStringLiteral("\\\\.\\COM10"));
    QCOMPARE(com.portLabel(), QStringLiteral("COM10"));
}

void TestWinSerial::missingPortNamesItAndListsPorts()
{
    TQCCom32 com;
    ScriptedPrompt prompt;
    com.setPrompt(&prompt);
    com.SetPort(250);

    QVERIFY(!com.Open());
    QVERIFY(!com.isOpen());
    QCOMPARE(prompt.asked.size(), 1);
    const OpenFailure failure = prompt.asked.first();
    QCOMPARE(failure.text, QStringLiteral("Error opening COM250: "));
    QVERIFY(!failure.reason.isEmpty());
    QVERIFY2(failure.hint.contains(QStringLiteral("Serial ports found")) ||
                 failure.hint.contains(QStringLiteral("No serial ports")),
             qPrintable(failure.hint));

    // Every later operation on the closed port asks again; purge and close
    // stay silent.
    QVERIFY(!com.Send("S\r\n"));
    QVERIFY(com.Receive().isEmpty());
    com.Purge();
    com.Close();
    QCOMPARE(prompt.asked.size(), 3);
}

// A port held by another program is refused with "access denied". Wine does
// not refuse a second open of a device, so the system's answer is given here.
void TestWinSerial::systemErrorsGiveTheirHints_data()
{
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QString>("hint");
    QTest::newRow("access denied") << quint32(ERROR_ACCESS_DENIED) << "Another program";
    QTest::newRow("sharing violation") << quint32(ERROR_SHARING_VIOLATION) << "Another program";
    QTest::newRow("file not found") << quint32(ERROR_FILE_NOT_FOUND) << "Serial ports";
    QTest::newRow("path not found") << quint32(ERROR_PATH_NOT_FOUND) << "Serial ports";
    QTest::newRow("device failure") << quint32(ERROR_GEN_FAILURE) << "";
}

void TestWinSerial::systemErrorsGiveTheirHints()
{
    QFETCH(quint32, code);
    QFETCH(QString, hint);
    const OpenFailure failure = OpenFailure::describe(
        QStringLiteral("COM7"), WinSerialLine::openErrorFor(code), QStringLiteral("reason"));
    QCOMPARE(failure.text, QStringLiteral("Error opening COM7: "));
    if (hint.isEmpty())
        QVERIFY2(failure.hint.isEmpty(), qPrintable(failure.hint));
    else if (hint == QLatin1String("Serial ports"))
        QVERIFY2(failure.hint.contains(QStringLiteral("Serial ports found")) ||
                     failure.hint.contains(QStringLiteral("No serial ports")),
                 qPrintable(failure.hint));
    else
        QVERIFY2(failure.hint.contains(hint), qPrintable(failure.hint));
}

void TestWinSerial::readAndWriteThroughComPort()
{
    if (tracePath().isEmpty())
        QSKIP("no simulated sequencer behind a COM port (TRSEQ_WINCOM_TRACE unset)");
    WindowsFixture windows;
    QVERIFY(windows.create());
    ScriptedPrompt prompt;
    Main_Form->setOpenFailurePrompt(prompt);
    WindowsFixture::combo(11)->setCurrentIndex(linePort() - 1);
    const int linesBefore = received(readTrace(tracePath())).size();
    const QString imageBefore = SettingsImage::gather(*Main_Form).encode();

    QElapsedTimer clock;
    clock.start();
    Main_Form->BitBtn4->click();
    Confirm_Read->Read_YES_but->click();
    const qint64 readTook = clock.elapsed();
    QVERIFY(prompt.asked.isEmpty());
    QVERIFY(Success_Popup->isVisible());
    const QString imageRead = SettingsImage::gather(*Main_Form).encode();
    const QString firmwareRead = Main_Form->Label10->text();
    Success_Popup->Button1->click();

    // Output 2 to its other resting state, so the write stores something new.
    RadioGroup *output2 = WindowsFixture::group(2);
    output2->setItemIndex(output2->itemIndex() == 0 ? 1 : 0);
    const QByteArray frame =
        SettingsFrames::buildWriteFrame(SettingsImage::gather(*Main_Form).encode().toLatin1());
    QVERIFY(QString::fromLatin1(frame.mid(1, 32)) != imageRead);
    clock.restart();
    Main_Form->BitBtn3->click();
    Confirm_Write->Save_YES_but->click();
    const qint64 writeTook = clock.elapsed();
    QVERIFY(prompt.asked.isEmpty());
    QVERIFY(Success_Popup->isVisible());
    qInfo("through COM%d: read %lld ms, write %lld ms", linePort(), readTook, writeTook);

    // The write's last "R" goes out as the port closes; give the trace a moment.
    QList<TraceEntry> lines;
    QTRY_VERIFY_WITH_TIMEOUT(
        (lines = received(readTrace(tracePath())).mid(linesBefore)).size() >= 6, 5000);
    QCOMPARE(lines.size(), 6);
    const QStringList expected = {
        QStringLiteral("S\\r\\n"), QStringLiteral("R\\r\\n"), escaped(frame),
        QStringLiteral("R\\r\\n"), QStringLiteral("S\\r\\n"), QStringLiteral("R\\r\\n")};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(lines[i].text, expected[i]);

    verifyGap(lines[0], lines[1], 5500);
    // Between the read's "R" and the write's frame lie the read's last wait
    // and the clicks, so only a lower bound holds.
    QVERIFY2(lines[2].at - lines[1].at >= 1500 - EarlyTolerance,
             qPrintable(QString::number(lines[2].at - lines[1].at)));
    verifyGap(lines[2], lines[3], 5500);
    verifyGap(lines[3], lines[4], 1500);
    verifyGap(lines[4], lines[5], 1000);

    // The read applied what the sequencer answered; the write's answer
    // carries the image it sent.
    const QList<TraceEntry> all = readTrace(tracePath());
    const QString readAnswer = answerAfter(all, lines[0]);
    QVERIFY2(readAnswer.endsWith(QLatin1String("\\n")), qPrintable(readAnswer));
    QVERIFY(readAnswer.mid(3, 32) != imageBefore);
    QCOMPARE(imageRead, readAnswer.mid(3, 32));
    QCOMPARE(firmwareRead, readAnswer.mid(1, 2));
    QCOMPARE(answerAfter(all, lines[4]).mid(3, 32), QString::fromLatin1(frame.mid(1, 32)));
}

// The port behind the simulated sequencer is one Windows lists (Wine: under
// HKLM\Software\Wine\Ports), with its number, and typing "COM" in the port
// selector offers it; choosing it selects its numbered entry.
void TestWinSerial::comPortIsListedAndOffered()
{
    if (tracePath().isEmpty())
        QSKIP("no simulated sequencer behind a COM port (TRSEQ_WINCOM_TRACE unset)");
    bool listed = false;
    for (const SerialPortEntry &port : availableSerialPorts())
        listed = listed || port.portNumber == linePort();
    QVERIFY2(listed, qPrintable(QStringLiteral("COM%1 is not listed").arg(linePort())));

    WindowsFixture windows;
    QVERIFY(windows.create());
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet6);
    Main_Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main_Form));
    QLineEdit *edit = WindowsFixture::combo(11)->lineEdit();
    edit->setFocus();
    Main_Form->portCompleter().refresh();
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("COM"));
    QAbstractItemView *popup = Main_Form->portCompleter().completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    const QString wanted = QStringLiteral("COM%1").arg(linePort());
    int row = 0;
    while (row < popup->model()->rowCount() &&
           !popup->model()->index(row, 0).data().toString().startsWith(wanted + QLatin1Char(' ')))
        ++row;
    QVERIFY2(row < popup->model()->rowCount(), qPrintable(wanted + QStringLiteral(" not offered")));
    for (int down = 0; down <= row; ++down)
        QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(edit->text(), QString::number(linePort()));
    QCOMPARE(Main_Form->QCCom321->Port(), linePort());
}

QTEST_MAIN(TestWinSerial)
#include "tst_winserial.moc"
