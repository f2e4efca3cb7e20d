// SPDX-License-Identifier: GPL-3.0-or-later
// "Save Settings..." and "Open Settings..." in the main window, with the
// file dialogs replaced: saving gathers the window, opening applies as a
// read does, and a refused file changes nothing.
#include "app/SettingsFileActions.h"
#include "protocol/PrintableText.h"
#include "protocol/SettingsImage.h"
#include "storage/SettingsFile.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TestSystem.h"
#include "tests/support/WindowsFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using Purpose = SettingsFileActions::Purpose;

namespace {

QString gathered()
{
    // The window's settings are encoded as a hex image, for example 32 hex digits in
    // saveGathersTheWindow. Tests compare this image before and after an action.
    return SettingsImage::gather(*Main_Form).encode();
}

// A user's click, on the page that holds the group.
void pick(int group, int item)
{
    // The loop climbs parents until it reaches a page of PageControl1. The group must lie inside
    // one of those pages, and its page is shown before the click.
    QWidget *page = WindowsFixture::group(group);
    while (Main_Form->PageControl1->indexOf(page) < 0)
        page = page->parentWidget();
    Main_Form->PageControl1->setCurrentWidget(page);
    WindowsFixture::clickItem(group, item);
}

} // namespace

class TestSettingsFileWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fixture.destroy(); }

    void buttonsSitUnderThePortSelector();
    void saveGathersTheWindow();
    void openAppliesAsAReadDoes();
    void windowFileWindowRoundTripsExactly();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void cancelChangesNothing();
    void saveFailureIsReported();
    void outsideTextInMessagesIsEscaped_data();
    void outsideTextInMessagesIsEscaped();
    void saveOnAFullDiskKeepsTheOldFile();
    void shortcutsWorkFromEveryPageButNotWhileDisabled();

private:
    // This replaces the file dialog. Each call records the purpose it was asked for and returns
    // m_chosen, where an empty path stands for cancelling.
    void chooseFile(const QString &path)
    {
        m_chosen = path;
        Main_Form->settingsFileActions().setFileChooser([this](QWidget *, Purpose purpose) {
            m_asked << purpose;
            return m_chosen;
        });
    }
    QString writeFile(const QString &name, const QByteArray &contents)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // A short write aborts the whole run, because every test after it would read a wrong file.
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    static QPushButton *saveButton()
    {
        return WindowsFixture::control<QPushButton>(QStringLiteral("SaveSettingsButton"));
    }
    static QPushButton *openButton()
    {
        return WindowsFixture::control<QPushButton>(QStringLiteral("OpenSettingsButton"));
    }

    WindowsFixture m_fixture;
    // One test object serves all the tests, so this folder and its files last the whole run. Each
    // test therefore uses its own file names.
    QTemporaryDir m_dir;
    // The first sink receives the settings file actions' refusals; the second receives the main
    // window's own messages.
    RecordingSink m_refusals;
    RecordingSink m_hexMessages;
    QString m_chosen;
    QList<Purpose> m_asked;
};

void TestSettingsFileWindow::init()
{
    QVERIFY(m_fixture.create());
    // The sinks and the list of purposes outlive each test, so they are emptied here.
    m_refusals.messages.clear();
    m_hexMessages.messages.clear();
    m_asked.clear();
    Main_Form->settingsFileActions().setMessageSink(m_refusals);
    Main_Form->setMessageSink(m_hexMessages);
    // The default chooser returns an empty path, so a click that a test does not set up cancels.
    chooseFile(QString());
}

void TestSettingsFileWindow::buttonsSitUnderThePortSelector()
{
    QCOMPARE(saveButton()->text(), QStringLiteral("Save Settings..."));
    QCOMPARE(openButton()->text(), QStringLiteral("Open Settings..."));
    auto *setup = WindowsFixture::control<QGroupBox>(QStringLiteral("GroupBoxSetup"));
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet6);
    QVERIFY(setup->isAncestorOf(saveButton()) && setup->isAncestorOf(openButton()));
    const QRect port = WindowsFixture::combo(11)->geometry();
    // The buttons stack below the port selector: Save under the selector, Open under Save, and
    // both inside the setup group.
    QVERIFY(saveButton()->geometry().top() >= port.bottom());
    QVERIFY(openButton()->geometry().top() >= saveButton()->geometry().bottom());
    QVERIFY(setup->contentsRect().contains(openButton()->geometry()));
}

void TestSettingsFileWindow::saveGathersTheWindow()
{
    pick(2, 1);
    pick(4, 2);
    // Index 19 shows in the image as its second byte, 0x13.
    WindowsFixture::combo(2)->setCurrentIndex(19);
    pick(9, 1);
    // The chosen name has no extension, and the file is found as station.trseq.
    chooseFile(m_dir.filePath(QStringLiteral("station")));
    saveButton()->click();
    QCOMPARE(m_asked, QList<Purpose>{Purpose::Save});
    QVERIFY(m_refusals.messages.isEmpty());
    const SettingsFile::Parsed saved =
        SettingsFile::load(m_dir.filePath(QStringLiteral("station.trseq")));
    QVERIFY2(saved.settings, qPrintable(saved.refusal.message()));
    QCOMPARE(saved.settings->encode(), gathered());
    // This pins the exact image for these picks.
    QCOMPARE(gathered(), QStringLiteral("02130808080808080808080401000505"));
}

// As a read: the output choices go through their click path, so the
// interlocks undo what the user had switched off; the transfer results stay.
void TestSettingsFileWindow::openAppliesAsAReadDoes()
{
    pick(3, 2);
    // Choice 2 in group 3 switches group 4 off, and the file must bring it back.
    QVERIFY(!WindowsFixture::group(4)->isEnabled());
    const QString image = QStringLiteral("0B0102030405060708090A0801290613");
    const QString path = writeFile(QStringLiteral("a.trseq"),
                                   SettingsFile::write(*SequencerSettings::decode(image)).toUtf8());
    chooseFile(path);
    openButton()->click();
    QVERIFY(m_refusals.messages.isEmpty());
    QVERIFY(m_hexMessages.messages.isEmpty());
    // What the window gathers after opening equals the image in the file, byte for byte.
    QCOMPARE(gathered(), image);
    // Byte 12 is 0x08: OUT-5 and OUT-6 OFF, OUT-4 back and enabled.
    QVERIFY(WindowsFixture::group(4)->isEnabled());
    QVERIFY(WindowsFixture::combo(6)->isEnabled());
    QVERIFY(!WindowsFixture::group(6)->isEnabled());
    QVERIFY(!WindowsFixture::combo(10)->isEnabled());
    QCOMPARE(Main_Form->Label10->text(), QStringLiteral("Unknown"));
    QCOMPARE(Main_Form->Label13->text(), QStringLiteral("None"));
}

// The timeout list keeps the file's position even with the timeout tone
// off, so a saved window opens to exactly the same settings.
void TestSettingsFileWindow::windowFileWindowRoundTripsExactly()
{
    // Index 12 on the timeout list. The picks that follow turn the timeout tone off.
    WindowsFixture::combo(12)->setCurrentIndex(12);
    pick(9, 1);
    pick(5, 2);
    const QString before = gathered();
    const QString path = m_dir.filePath(QStringLiteral("b.trseq"));
    chooseFile(path);
    saveButton()->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    // Everything is changed before reopening, so only the file can restore it.
    pick(9, 0);
    WindowsFixture::combo(12)->setCurrentIndex(3);
    pick(5, 0);
    // The chooser still returns b.trseq.
    openButton()->click();
    QCOMPARE(gathered(), before);
    QCOMPARE(WindowsFixture::combo(12)->currentIndex(), 12);
    // The list holds index 12 while staying disabled.
    QVERIFY(!WindowsFixture::combo(12)->isEnabled());

    saveButton()->click();
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Saving again writes the same bytes as the first save.
    QCOMPARE(file.readAll(), bytes);
}

void TestSettingsFileWindow::refusedFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason");
    QByteArray file = SettingsFile::write(SequencerSettings::defaults()).toUtf8();
    QByteArray disagrees = file;
    // Only the words change, so they no longer agree with the image stored in the same file.
    disagrees.replace("out-1 = N.O.", "out-1 = N.C.");
    QTest::newRow("words and image disagree") << disagrees << "the image says out-1 = N.O.";
    QByteArray unknown = file;
    unknown.replace("timeout =", "timeout delay =");
    QTest::newRow("unknown key") << unknown << "unknown key \"timeout delay\"";
    // The explicit length of 10 keeps the zero bytes in the data.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << "line 1: not UTF-8 text";
}

void TestSettingsFileWindow::refusedFileChangesNothing()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    // These changes make before differ from the defaults, so a file that was applied would show.
    pick(6, 2);
    WindowsFixture::combo(3)->setCurrentIndex(1);
    const QString before = gathered();
    chooseFile(writeFile(QStringLiteral("bad.trseq"), contents));
    openButton()->click();
    QCOMPARE(gathered(), before);
    // Exactly one message is shown for each refusal.
    QCOMPARE(m_refusals.messages.size(), 1);
    QVERIFY2(m_refusals.messages[0].startsWith(
                 QStringLiteral("bad.trseq was not opened, and no setting was changed:\n")),
             qPrintable(m_refusals.messages[0]));
    QVERIFY2(m_refusals.messages[0].contains(reason), qPrintable(m_refusals.messages[0]));
}

void TestSettingsFileWindow::cancelChangesNothing()
{
    const QString before = gathered();
    // The file list is recorded before the clicks so the test can show that cancelling creates no
    // file.
    const QStringList files = QDir(m_dir.path()).entryList(QDir::Files);
    openButton()->click();
    saveButton()->click();
    // Both dialogs were asked for, and both were cancelled.
    QCOMPARE(m_asked, (QList<Purpose>{Purpose::Open, Purpose::Save}));
    QCOMPARE(gathered(), before);
    QVERIFY(m_refusals.messages.isEmpty());
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), files);
}

void TestSettingsFileWindow::saveFailureIsReported()
{
    // The missing folder makes the write fail, and the message names the full path.
    const QString path = m_dir.filePath(QStringLiteral("no-such-folder/c.trseq"));
    chooseFile(path);
    saveButton()->click();
    QCOMPARE(m_refusals.messages.size(), 1);
    QVERIFY2(m_refusals.messages[0].startsWith(
                 QStringLiteral("The settings were not saved: cannot write ") + path),
             qPrintable(m_refusals.messages[0]));
}

void TestSettingsFileWindow::outsideTextInMessagesIsEscaped_data()
{
    QTest::addColumn<QString>("name"); // in a folder of that name when saving
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("shown");
    const QByteArray file = SettingsFile::write(SequencerSettings::defaults()).toUtf8();
    // ESC and BEL inside the name must appear as the text \x1b and \x07.
    QTest::newRow("file name with a terminal title")
        << QStringLiteral("bad\x1b]0;owned\x07.trseq")
        << QByteArray(file).replace("timeout =", "timeout delay =") << false
        << QStringLiteral("bad\\x1b]0;owned\\x07.trseq was not opened");
    QTest::newRow("file name with a line break")
        << QStringLiteral("bad\nname.trseq") << QByteArray(file).replace("timeout =", "x =")
        << false << QStringLiteral("bad\\nname.trseq was not opened");
    QTest::newRow("value that clears the screen")
        << QStringLiteral("v.trseq") << QByteArray(file).replace("out-1 = N.O.", "out-1 = \x1b[2J")
        << false << QStringLiteral("\\x1b[2J");
    QTest::newRow("value with a C1 control and backspaces")
        << QStringLiteral("c.trseq")
        << QByteArray(file).replace("out-1 = N.O.", "out-1 = \xc2\x9b\x08\x08OK") << false
        << QStringLiteral("\\x9b\\x08\\x08OK");
    QTest::newRow("save into a folder with a line break")
        << QStringLiteral("no\nfolder") << QByteArray() << true << QStringLiteral("no\\nfolder");
}

// File names and quoted values reach the message boxes escaped: only the
// message's own line break is left.
void TestSettingsFileWindow::outsideTextInMessagesIsEscaped()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(bool, save);
    QFETCH(QString, shown);
    // Only the open rows write a file under the name, so only those rows are skipped where names
    // cannot hold controls.
    if (!TestSystem::namesMayHoldControls() && !save && PrintableText::containsControl(name))
        QSKIP("Windows names cannot hold control characters");
    if (save) {
        // The folder does not exist, so the save fails with the folder name in its message.
        chooseFile(m_dir.filePath(name + QStringLiteral("/s.trseq")));
        saveButton()->click();
    } else {
        chooseFile(writeFile(name, contents));
        openButton()->click();
    }
    QCOMPARE(m_refusals.messages.size(), 1);
    const QString message = m_refusals.messages[0];
    QVERIFY2(message.contains(shown), qPrintable(message));
    QString withoutOwnBreak = message;
    // The open refusal's own line break after "changed:" is removed before checking that no other
    // control is left.
    if (!save)
        withoutOwnBreak.replace(QStringLiteral("changed:\n"), QStringLiteral("changed: "));
    QVERIFY2(!PrintableText::containsControl(withoutOwnBreak), qPrintable(message));
}

// The window saves through the settings file's own save: a disk that fills
// up while it writes leaves the old file and says so in the message box.
void TestSettingsFileWindow::saveOnAFullDiskKeepsTheOldFile()
{
    if (!TestSystem::FileSizeLimit::possible())
        QSKIP("the full disk is made with a file size limit");
    const QByteArray old = "# an older copy\n";
    const QString path = writeFile(QStringLiteral("d.trseq"), old);
    chooseFile(path);
    {
        // The limit lasts only for this block, so reading the file back afterwards is not limited.
        const TestSystem::FileSizeLimit full{100};
        saveButton()->click();
    }
    // The message ends with the system's error text for the write that went over the limit.
    QCOMPARE(m_refusals.messages,
             QStringList{QStringLiteral("The settings were not saved: cannot write %1: File too "
                                        "large")
                             .arg(path)});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old 16-byte file is unchanged.
    QCOMPARE(file.readAll(), old);
}

void TestSettingsFileWindow::shortcutsWorkFromEveryPageButNotWhileDisabled()
{
    Main_Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main_Form));
    // TabSheet8 is not the page with the buttons, so this shows the shortcuts work from another
    // page.
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet8);
    QTest::keySequence(Main_Form, QKeySequence::Save);
    QTest::keySequence(Main_Form, QKeySequence::Open);
    QCOMPARE(m_asked, (QList<Purpose>{Purpose::Save, Purpose::Open}));

    // Clicking this button disables the whole window, as checked on the next line.
    Main_Form->BitBtn4->click(); // the read confirmation is in charge now
    QVERIFY(!Main_Form->isEnabled());
    Main_Form->settingsFileActions().saveSettings();
    Main_Form->settingsFileActions().openSettings();
    // Calling the actions directly while the window is disabled asks for no file, so the count
    // stays at the two shortcut requests.
    QCOMPARE(m_asked.size(), 2);
}

QTEST_MAIN(TestSettingsFileWindow)
#include "tst_settingsfilewindow.moc"
