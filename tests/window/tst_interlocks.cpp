// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/SettingsImage.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/WindowsFixture.h"

#include <QSignalSpy>
#include <QTabWidget>

namespace {

// These are the colours a group shows for items 0, 1 and 2 in turn, as coloursByState checks.
const QColor Green(0, 223, 0);
const QColor Orange(255, 128, 0);
const QColor Grey(128, 128, 128);

using Fixture = WindowsFixture;

// Transition t joins outputs t and t + 1; its lists are 2t (TX) and 2t - 1 (RX).
bool transitionEnabled(int t)
{
    // For t = 5 the lists are combo 10 and combo 9. So the combo 9 used in
    // disabledControlsKeepValues belongs to the transition that joins outputs 5 and 6.
    const bool tx = Fixture::combo(2 * t)->isEnabled();
    const bool rx = Fixture::combo(2 * t - 1)->isEnabled();
    return tx && rx;
}

bool transitionDisabled(int t)
{
    // This is not the negation of transitionEnabled. Both lists must be off, so a transition with
    // one list on and one off passes neither check.
    return !Fixture::combo(2 * t)->isEnabled() && !Fixture::combo(2 * t - 1)->isEnabled();
}

// True when the image applied without a message: QVERIFY(applyImage(...)).
[[nodiscard]] bool applyImage(const QString &image)
{
    RecordingSink sink;
    SettingsImage::apply(image, *Main_Form, sink);
    // Any message in the sink counts as failure. It is logged together with the image, so a
    // failing QVERIFY shows why.
    if (sink.messages.isEmpty())
        return true;
    qWarning("applying %s: %s", qPrintable(image),
             qPrintable(sink.messages.join(QLatin1Char(' '))));
    return false;
}

} // namespace

class TestInterlocks : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every test starts from fresh windows on TabSheet1. timeoutToneDisablesList switches to
        // TabSheet5 itself.
        QVERIFY(m_fixture.create());
        Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet1);
    }
    void cleanup() { m_fixture.destroy(); }

    void offTailAndBack_data();
    void offTailAndBack();
    void coloursByState_data();
    void coloursByState();
    void outputsOneAndTwoOnlyColour();
    void applyTailThenNoTail();
    void applyNoTailRestoresUserTail();
    void disabledControlsKeepValues();
    void timeoutToneDisablesList();
    void clickEventRules();

private:
    WindowsFixture m_fixture;
};

void TestInterlocks::offTailAndBack_data()
{
    QTest::addColumn<int>("k");
    for (int k = 3; k <= 6; ++k)
        QTest::addRow("OUT-%d", k) << k;
}

// Switch output k off from the start-up state, then bring it back as N.C.
void TestInterlocks::offTailAndBack()
{
    QFETCH(int, k);
    // Sets values on the output's check box and on its TX list, so the end of the test can show
    // they survive being disabled. For k = 4 these are check 4 and combo 6.
    Fixture::check(k)->setChecked(true);
    Fixture::combo(2 * (k - 1))->setCurrentIndex(3);

    // Trace for k = 4. Groups 4 to 6 go to item 2 and turn grey, and group 4 stays enabled. Groups
    // 5 and 6 and checks 4 to 6 are disabled. Transitions 1 and 2 stay on, and 3 to 5 go off.
    Fixture::clickItem(k, 2);
    for (int j = k; j <= 6; ++j) {
        QCOMPARE(Fixture::group(j)->itemIndex(), 2);
        QCOMPARE(Fixture::group(j)->colour(), Grey);
    }
    QVERIFY(Fixture::group(k)->isEnabled());
    for (int j = 1; j <= 6; ++j) {
        if (j != k)
            QCOMPARE(Fixture::group(j)->isEnabled(), j < k);
    }
    for (int t = 1; t <= 5; ++t) {
        if (t < k - 1)
            QVERIFY(transitionEnabled(t));
        else
            QVERIFY(transitionDisabled(t));
    }
    for (int j = 1; j <= 6; ++j)
        QCOMPARE(Fixture::check(j)->isEnabled(), j < k);

    // Item 1 on OUT-k turns transition k - 1, check k and the next group back on, and that next
    // group keeps item 2. Everything beyond it stays disabled.
    Fixture::clickItem(k, 1);
    QCOMPARE(Fixture::group(k)->colour(), Orange);
    QVERIFY(transitionEnabled(k - 1));
    QVERIFY(Fixture::check(k)->isEnabled());
    if (k < 6) {
        QVERIFY(Fixture::group(k + 1)->isEnabled());
        QCOMPARE(Fixture::group(k + 1)->itemIndex(), 2);
        QCOMPARE(Fixture::group(k + 1)->colour(), Grey);
    }
    for (int j = k + 2; j <= 6; ++j)
        QVERIFY(!Fixture::group(j)->isEnabled());
    for (int t = k; t <= 5; ++t)
        QVERIFY(transitionDisabled(t));
    for (int j = k + 1; j <= 6; ++j)
        QVERIFY(!Fixture::check(j)->isEnabled());
    // Values survive being disabled.
    QVERIFY(Fixture::check(k)->isChecked());
    QCOMPARE(Fixture::combo(2 * (k - 1))->currentIndex(), 3);
}

void TestInterlocks::coloursByState_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("byApply");
    for (int k = 1; k <= 6; ++k) {
        QTest::addRow("OUT-%d click", k) << k << false;
        QTest::addRow("OUT-%d apply", k) << k << true;
    }
}

void TestInterlocks::coloursByState()
{
    QFETCH(int, k);
    QFETCH(bool, byApply);
    // bit is the output's flag in the mask. For k = 3 it is 4.
    const int bit = 1 << (k - 1);
    const auto setState = [&](int item) {
        if (!byApply) {
            Fixture::clickItem(k, item);
            return true;
        }
        // Worked example for k = 5 and item 1: ncMask 16 and tail 0x20 give "10", then ten "08",
        // then "20", then "01000705", a 32-character image. For item 2 the tail is 1 << (k - 2),
        // which is 8 for k = 5.
        const int ncMask = item == 1 ? bit : 0;
        const int tail = item == 2 ? 1 << (k - 2) : 0x20;
        const QString hex2 = QStringLiteral("%1");
        return applyImage(hex2.arg(ncMask, 2, 16, QLatin1Char('0')).toUpper() +
                          QStringLiteral("08").repeated(10) +
                          hex2.arg(tail, 2, 16, QLatin1Char('0')).toUpper() +
                          QStringLiteral("01000705"));
    };
    QVERIFY(setState(1));
    QCOMPARE(Fixture::group(k)->colour(), Orange);
    // Item 2 is tried only from OUT-3 on. The states run 1, then 2, then back to 0.
    if (k >= 3) {
        QVERIFY(setState(2));
        QCOMPARE(Fixture::group(k)->colour(), Grey);
    }
    QVERIFY(setState(0));
    QCOMPARE(Fixture::group(k)->colour(), Green);
}

void TestInterlocks::outputsOneAndTwoOnlyColour()
{
    // Toggling outputs 1 and 2 to item 1 and back must leave every widget on the form enabled.
    const QList<QWidget *> all = Main_Form->findChildren<QWidget *>();
    for (int k = 1; k <= 2; ++k) {
        Fixture::clickItem(k, 1);
        Fixture::clickItem(k, 0);
    }
    for (QWidget *w : all)
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
}

void TestInterlocks::applyTailThenNoTail()
{
    // This has the form coloursByState builds for OUT-3 with item 2: mask 00 and tail 02, which is
    // 1 << (3 - 2).
    QVERIFY(applyImage(QStringLiteral("00080808080808080808080201000705")));
    for (int k = 3; k <= 6; ++k) {
        QCOMPARE(Fixture::group(k)->itemIndex(), 2);
        QCOMPARE(Fixture::group(k)->colour(), Grey);
    }
    // The first tail output stays enabled so the user can bring it back.
    QVERIFY(Fixture::group(3)->isEnabled());
    for (int k = 4; k <= 6; ++k)
        QVERIFY(!Fixture::group(k)->isEnabled());
    for (int t = 2; t <= 5; ++t)
        QVERIFY(transitionDisabled(t));

    // Mask 0x14 is 4 + 16, the flags of OUT-3 and OUT-5, hence the two oranges. The tail is 0x20,
    // as coloursByState uses for items other than 2.
    QVERIFY(applyImage(QStringLiteral("14080808080808080808082001000705")));
    const QList<QColor> expected = {Green, Green, Orange, Green, Orange, Green};
    for (int k = 1; k <= 6; ++k) {
        QCOMPARE(Fixture::group(k)->colour(), expected[k - 1]);
        QVERIFY(Fixture::group(k)->isEnabled());
    }
    for (QWidget *w : Main_Form->findChildren<QWidget *>())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));

    // And the user can switch OUT-3 off and on again after a tail was read.
    QVERIFY(applyImage(QStringLiteral("00080808080808080808080201000705")));
    Fixture::clickItem(3, 0);
    QCOMPARE(Fixture::group(3)->itemIndex(), 0);
    QVERIFY(Fixture::group(4)->isEnabled());
}

void TestInterlocks::applyNoTailRestoresUserTail()
{
    Fixture::clickItem(3, 2);
    // The user first sets item 2 on OUT-3 by hand. The image's mask 04 is OUT-3's flag and its
    // tail is 0x20. OUT-3 ends at item 1 and the later outputs back at item 0, all enabled.
    QVERIFY(applyImage(QStringLiteral("04080808080808080808082001000705")));
    QCOMPARE(Fixture::group(3)->itemIndex(), 1);
    QCOMPARE(Fixture::group(3)->colour(), Orange);
    for (int k = 4; k <= 6; ++k) {
        QCOMPARE(Fixture::group(k)->itemIndex(), 0);
        QCOMPARE(Fixture::group(k)->colour(), Green);
        QVERIFY(Fixture::group(k)->isEnabled());
    }
    for (int t = 1; t <= 5; ++t)
        QVERIFY(transitionEnabled(t));
    for (int k = 1; k <= 6; ++k)
        QVERIFY(Fixture::check(k)->isEnabled());
}

void TestInterlocks::disabledControlsKeepValues()
{
    // Combo 9 is the RX list of transition 5. Its index 19 appears below as hex 13.
    Fixture::combo(9)->setCurrentIndex(19);
    Fixture::check(6)->setChecked(true);
    Fixture::clickItem(4, 2);
    QVERIFY(!Fixture::combo(9)->isEnabled());
    const QString image = SettingsImage::gather(*Main_Form).encode();
    QCOMPARE(image.mid(12, 2), QStringLiteral("13")); // byte 7: RX OUT-6 -> OUT-5
    // Characters 22 and 23 are byte 11, where coloursByState puts its tail value. For OUT-4 that
    // value is 1 << 2 = 4.
    QCOMPARE(image.mid(22, 2), QStringLiteral("04"));
    QCOMPARE(image.mid(26, 2), QStringLiteral("20"));
}

void TestInterlocks::timeoutToneDisablesList()
{
    Main_Form->PageControl1->setCurrentWidget(Main_Form->TabSheet5);
    Fixture::combo(12)->setCurrentIndex(11);
    Fixture::clickItem(9, 1);
    QVERIFY(!Fixture::combo(12)->isEnabled());
    QCOMPARE(Fixture::combo(12)->currentIndex(), 11);
    // Index 11 appears as 0B in the last byte of the gathered image, even though the list is
    // disabled.
    QCOMPARE(SettingsImage::gather(*Main_Form).encode().right(4), QStringLiteral("050B"));

    // This image ends in a value other than 0B, yet the disabled list keeps index 11.
    QVERIFY(applyImage(QStringLiteral("00080808080808080808082001000513")));
    QVERIFY(!Fixture::combo(12)->isEnabled());
    QCOMPARE(Fixture::combo(12)->currentIndex(), 11);

    Fixture::clickItem(9, 0);
    QVERIFY(Fixture::combo(12)->isEnabled());
}

void TestInterlocks::clickEventRules()
{
    RadioGroup *out4 = Fixture::group(4);
    // Counts groupClicked emissions, to tell which changes run the group's behaviour.
    QSignalSpy clicks(out4, &RadioGroup::groupClicked);

    // Neither clicking the current item nor setting it again from code emits.
    Fixture::clickItem(4, 0); // already selected
    out4->setItemIndex(0);
    QCOMPARE(clicks.count(), 0);

    out4->setEnabled(false);
    out4->setItemIndex(2); // from code while disabled: behaviour runs
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(out4->colour(), Grey);
    QCOMPARE(Fixture::group(5)->itemIndex(), 2);
    QVERIFY(!Fixture::group(5)->isEnabled());

    // Index -1 still emits, but the colour stays grey.
    out4->setItemIndex(-1); // no item: the behaviour does nothing
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(out4->colour(), Grey);
}

QTEST_MAIN(TestInterlocks)
#include "tst_interlocks.moc"
