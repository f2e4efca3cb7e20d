// SPDX-License-Identifier: GPL-3.0-or-later
// The window's transfers in the history: a sound read and a confirmed write
// kept, a failed one not, saved files naming where their settings came
// from, a folder that cannot be written changing nothing the window shows,
// the history folder among the open dialog's places, and the settings the
// window held as it closed, unless a transfer or a file has them.
#include "app/PortCompleter.h"
#include "app/SettingsFileActions.h"
#include "app/WindowHistory.h"
#include "protocol/PrintableText.h"
#include "protocol/SettingsImage.h"
#include "storage/SettingsFile.h"
#include "tests/support/TransferFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

using Fault = SimulatedSequencer::Fault;
using Transfer = SettingsOrigin::Transfer;

namespace {

const QByteArray SimImage = "0B0102030405060708090A0801290613";

QStringList serialTrace;

void catchSerialTrace(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QLatin1String(context.category) == QLatin1String("trseq.serial"))
        serialTrace << message;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestWindowHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_f.destroy(); }

    void soundReadAndConfirmedWriteAreKept();
    void failedTransfersAreNotKept_data();
    void failedTransfersAreNotKept();
    void savedFileNamesWhereItsSettingsCameFrom();
    void folderThatCannotBeWrittenChangesNothingShown();
    void openDialogOffersTheHistoryFolder();
    void closingKeepsUnwrittenChanges();
    void networkPortsKeptAreOfferedInTheSelector();

private:
    QString folder() const { return m_dir.filePath(QStringLiteral("history")); }
    void useHistory(const QString &path)
    {
        Main_Form->transferHistory().setHistory(TransferHistory(path));
    }
    void dismissResult()
    {
        if (Success_Popup->isVisible())
            Success_Popup->Button1->click();
        if (Error_Popup->isVisible())
            Error_Popup->Button1->click();
    }
    QString device() const { return PrintableText::fromText(m_f.sim->devicePath()); }

    TransferFixture m_f;
    QTemporaryDir m_dir;
};

void TestWindowHistory::init()
{
    QVERIFY(m_f.create());
    QVERIFY(m_dir.isValid());
    QDir(folder()).removeRecursively();
    useHistory(folder());
}

void TestWindowHistory::soundReadAndConfirmedWriteAreKept()
{
    QVERIFY(m_f.sim->setImage(SimImage));
    m_f.sim->setFirmware("4C");
    m_f.runRead();
    QCOMPARE(m_f.status(), QStringLiteral(" Success "));
    dismissResult();
    m_f.combo(2)->setCurrentIndex(19);
    m_f.runWrite();
    QCOMPARE(m_f.status(), QStringLiteral(" Success "));
    dismissResult();

    const QList<TransferHistory::Entry> entries = TransferHistory(folder()).entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[1].origin.transfer, Transfer::Read);
    QCOMPARE(entries[1].settings.encode().toLatin1(), SimImage);
    QCOMPARE(entries[0].origin.transfer, Transfer::Write);
    QCOMPARE(entries[0].settings.encode(), SettingsImage::gather(*Main_Form).encode());
    QCOMPARE(entries[0].settings.encode().toLatin1(), m_f.sim->image());
    for (const TransferHistory::Entry &entry : entries) {
        QCOMPARE(entry.origin.port, device());
        QCOMPARE(entry.origin.firmware, QStringLiteral("4C"));
        QCOMPARE(entry.origin.tool, SettingsOrigin::thisProgram());
    }
    QCOMPARE(SettingsFile::changes(entries[1].settings, entries[0].settings),
             QStringList{QStringLiteral("tx-delay out-1 -> out-2: 30 ms -> 1000 ms")});
}

void TestWindowHistory::failedTransfersAreNotKept_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<Fault>("fault");
    QTest::newRow("read, no answer") << false << Fault::Silent;
    QTest::newRow("write not confirmed") << true << Fault::IgnoreWrites;
}

void TestWindowHistory::failedTransfersAreNotKept()
{
    QFETCH(bool, write);
    QFETCH(Fault, fault);
    m_f.sim->setFault(fault);
    m_f.combo(2)->setCurrentIndex(19); // not what the sequencer holds already
    write ? m_f.runWrite() : m_f.runRead();
    QCOMPARE(m_f.status(), QStringLiteral(" Failure "));
    QVERIFY(TransferHistory(folder()).entries().isEmpty());
}

// While the window holds what a transfer left in it, a saved file says
// where that came from; once a setting changes it says nothing; an opened
// file's origin goes on to the next file saved.
void TestWindowHistory::savedFileNamesWhereItsSettingsCameFrom()
{
    QVERIFY(m_f.sim->setImage(SimImage));
    m_f.runRead();
    dismissResult();
    SettingsFileActions &actions = Main_Form->settingsFileActions();
    QString chosen;
    actions.setFileChooser([&chosen](QWidget *, SettingsFileActions::Purpose) { return chosen; });
    chosen = m_dir.filePath(QStringLiteral("read.trseq"));
    actions.saveSettings();
    const QByteArray saved = contentsOf(chosen);
    QVERIFY2(
        saved.startsWith("# T/R sequencer settings.\n# read from: " + device().toUtf8() + '\n'),
        saved.constData());
    QCOMPARE(SettingsFile::parse(saved).origin,
             TransferHistory(folder()).entries().value(0).origin);

    m_f.combo(2)->setCurrentIndex(19);
    chosen = m_dir.filePath(QStringLiteral("edited.trseq"));
    actions.saveSettings();
    QVERIFY(contentsOf(chosen).startsWith("# T/R sequencer settings.\nformat = 1\n"));

    chosen = m_dir.filePath(QStringLiteral("read.trseq"));
    actions.openSettings();
    chosen = m_dir.filePath(QStringLiteral("again.trseq"));
    actions.saveSettings();
    QCOMPARE(contentsOf(chosen), saved);
}

// Nothing the user sees tells a transfer that was kept from one that could
// not be: the trace says it.
void TestWindowHistory::folderThatCannotBeWrittenChangesNothingShown()
{
    const QString file = m_dir.filePath(QStringLiteral("a-file"));
    QVERIFY(SettingsFile::save(file, SequencerSettings::defaults(), nullptr));
    useHistory(file + QStringLiteral("/history"));
    QVERIFY(m_f.sim->setImage(SimImage));
    serialTrace.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("trseq.serial.debug=true"));
    const QtMessageHandler before = qInstallMessageHandler(catchSerialTrace);
    m_f.runRead();
    qInstallMessageHandler(before);
    QLoggingCategory::setFilterRules(QString());

    QCOMPARE(m_f.status(), QStringLiteral(" Success "));
    QCOMPARE(m_f.progress(), 100);
    QVERIFY(Success_Popup->isVisible());
    QVERIFY(!Error_Popup->isVisible());
    QCOMPARE(SettingsImage::gather(*Main_Form).encode().toLatin1(), SimImage);
    QVERIFY2(serialTrace.filter(QStringLiteral("not kept in the history")).size() == 1,
             qPrintable(serialTrace.join(u'\n')));
}

// The history folder is a place of this dialog alone: offered each time,
// once, and never stored in the settings every Qt program of the user reads.
void TestWindowHistory::openDialogOffersTheHistoryFolder()
{
    QVERIFY(QDir().mkpath(folder()));
    const QUrl place = QUrl::fromLocalFile(folder());
    // Run with a configuration folder of its own (tests/CMakeLists.txt).
    QVERIFY(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
    const QString sharedQtSettings =
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/QtProject.conf");
    const QString ownQtSettings =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
        QStringLiteral("/QtProject.conf");
    const QString before = SettingsImage::gather(*Main_Form).encode();
    for (int time = 1; time <= 2; ++time) {
        QList<QUrl> places;
        QTimer::singleShot(0, this, [&places] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            places = dialog->sidebarUrls();
            dialog->reject();
        });
        Main_Form->settingsFileActions().openSettings();
        QCOMPARE(places.count(place), 1);
        QVERIFY2(!QFile::exists(sharedQtSettings), qPrintable(contentsOf(sharedQtSettings)));
        QVERIFY(!contentsOf(ownQtSettings).contains(QFile::encodeName(folder())));
    }
    QCOMPARE(SettingsImage::gather(*Main_Form).encode(), before);

    // Opened once more with no history, the dialog offers no such place.
    Main_Form->settingsFileActions().setHistoryFolder(QString());
    QList<QUrl> places{place};
    QTimer::singleShot(0, this, [&places] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            places = dialog->sidebarUrls();
            dialog->reject();
        }
    });
    Main_Form->settingsFileActions().openSettings();
    QVERIFY(!places.contains(place));
}

// The close asks nothing: settings a transfer or a file already holds are
// let go, anything else is kept as unwritten changes.
void TestWindowHistory::closingKeepsUnwrittenChanges()
{
    const auto closedAndShown = [] {
        const bool closed = Main_Form->close();
        Main_Form->show();
        return closed;
    };
    const auto kept = [this] { return TransferHistory(folder()).entries(); };
    QVERIFY(closedAndShown());
    QVERIFY(kept().isEmpty());

    QVERIFY(m_f.sim->setImage(SimImage));
    m_f.runRead();
    dismissResult();
    QVERIFY(closedAndShown());
    QCOMPARE(kept().size(), 1);

    m_f.combo(2)->setCurrentIndex(19);
    QVERIFY(closedAndShown());
    QCOMPARE(kept().size(), 2);
    const TransferHistory::Entry unwritten = kept().first();
    QVERIFY(unwritten.unwritten);
    QCOMPARE(unwritten.settings.encode(), SettingsImage::gather(*Main_Form).encode());
    QCOMPARE(unwritten.origin.port, device());
    QCOMPARE(TransferHistory::latestFor(kept(), device())->settings.encode().toLatin1(), SimImage);

    SettingsFileActions &actions = Main_Form->settingsFileActions();
    const QString file = m_dir.filePath(QStringLiteral("saved.trseq"));
    actions.setFileChooser([&file](QWidget *, SettingsFileActions::Purpose) { return file; });
    m_f.combo(2)->setCurrentIndex(18);
    actions.saveSettings();
    QVERIFY(closedAndShown());
    m_f.combo(2)->setCurrentIndex(17);
    actions.openSettings();
    QVERIFY(closedAndShown());
    QCOMPARE(kept().size(), 2);
}

// A network port cannot be found, only remembered: those in the history,
// each once, are offered as the user starts typing one; serial devices kept
// are found instead.
void TestWindowHistory::networkPortsKeptAreOfferedInTheSelector()
{
    TransferHistory history(folder());
    QString error;
    const QDateTime noon(QDate(2026, 5, 1), QTime(12, 0));
    for (const QString &port :
         {QStringLiteral("rfc2217://shack:2000"), QStringLiteral("/dev/ttyUSB0"),
          QStringLiteral("tcp://shack:2001"), QStringLiteral("rfc2217://shack:2000")})
        QVERIFY2(history.keep(SequencerSettings::defaults(),
                              SettingsOrigin::of(Transfer::Read, port, "4C", noon,
                                                 SettingsOrigin::thisProgram()),
                              std::nullopt, &error),
                 qPrintable(error));
    PortCompleter &completer = Main_Form->portCompleter();
    completer.setPortLister([] { return QList<PortCompleter::Port>(); });
    QLineEdit *edit = m_f.combo(11)->lineEdit();
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet6);
    Main_Form->show();
    Main_Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main_Form));
    edit->setFocus();
    completer.refresh();
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("rfc"));
    QAbstractItemView *popup = completer.completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->model()->rowCount(), 1);
    QCOMPARE(popup->model()->index(0, 0).data().toString(), QStringLiteral("rfc2217://shack:2000"));
}

QTEST_MAIN(TestWindowHistory)
#include "tst_windowhistory.moc"
