// SPDX-License-Identifier: GPL-3.0-or-later
#include "colours/Colours.h"
#include "colours/DesktopContrast.h"

#include <QPalette>
#include <QTest>

// High contrast darkens or lightens a hue just as far as a text needs, and
// is asked for by a desktop palette of high contrast only.

namespace {

// A palette made of these colours, the disabled texts in their own.
QPalette palette(const QColor &window, const QColor &text, const QColor &highlight,
                 const QColor &highlightedText, const QColor &disabledText)
{
    // The constructor fills the roles the loop leaves alone; the loop then sets the same colours
    // in all three groups, so the Disabled group differs only in its texts.
    QPalette p(window, window);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled texts get their own colour, so a palette can be sharp in its active texts and
        // dim in its disabled ones, as the third desktop row needs.
        const QColor shown = group == QPalette::Disabled ? disabledText : text;
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::Base, window);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::WindowText, shown);
        p.setColor(group, QPalette::Text, shown);
        p.setColor(group, QPalette::ButtonText, shown);
        p.setColor(group, QPalette::Highlight, highlight);
        p.setColor(group, QPalette::HighlightedText, highlightedText);
    }
    return p;
}

} // namespace

class TestColours : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function, so the high contrast that shownAsSpecifiedUnlessAsked
    // switches on never carries over into later tests or rows.
    void cleanup() { Colours::setHighContrast(false); }

    void legibleAgainst_data();
    void legibleAgainst();
    void shownAsSpecifiedUnlessAsked();
    void desktopPalette_data();
    void desktopPalette();
};

void TestColours::legibleAgainst_data()
{
    QTest::addColumn<QColor>("hue");
    QTest::addColumn<QColor>("other");
    QTest::addColumn<bool>("darker");

    // Every row must start below LegibleContrast, since legibleAgainst checks that first; a row
    // that already reads would prove nothing.
    const QColor fusionPage(239, 239, 239);
    QTest::newRow("red heading on the page") << Colours::Red << fusionPage << true;
    QTest::newRow("teal on the classic face") << Colours::Teal << Colours::ClassicFace << true;
    QTest::newRow("green under white") << Colours::Green << Colours::White << true;
    QTest::newRow("orange under white") << Colours::Orange << Colours::White << true;
    QTest::newRow("grey under white") << Colours::Grey << Colours::White << true;
    QTest::newRow("grey text on paper") << Colours::ChartGrey << Colours::Paper << true;
    // Dark hues on black can only gain contrast by getting lighter, so these rows expect darker to
    // be false.
    QTest::newRow("navy on black") << Colours::Navy << Colours::Black << false;
    QTest::newRow("maroon on black") << Colours::Maroon << Colours::Black << false;
}

void TestColours::legibleAgainst()
{
    QFETCH(QColor, hue);
    QFETCH(QColor, other);
    QFETCH(bool, darker);
    // Precondition of the row, not of the code under test: the pair must be illegible before the
    // hue is adjusted.
    QVERIFY(Colours::contrastRatio(hue, other) < Colours::LegibleContrast);

    const QColor shown = Colours::legibleAgainst(hue, other);
    const double ratio = Colours::contrastRatio(shown, other);
    QVERIFY2(ratio >= Colours::LegibleContrast, qPrintable(shown.name()));
    // Only as far as needed, and the same hue.
    QVERIFY2(ratio < Colours::LegibleContrast + 0.15, qPrintable(QString::number(ratio)));
    QCOMPARE(shown.lightness() < hue.lightness(), darker);
    // Qt's hsvHue gives -1 for achromatic colours, so the grey rows skip the hue check.
    if (hue.hsvHue() >= 0)
        QVERIFY(qAbs(shown.hsvHue() - hue.hsvHue()) <= 2);
}

void TestColours::shownAsSpecifiedUnlessAsked()
{
    const QColor page(239, 239, 239);
    // High contrast is off after cleanup, so an illegible red comes back exactly as given.
    QCOMPARE(Colours::shownAgainst(Colours::Red, page), Colours::Red);
    QCOMPARE(Colours::shownAgainst(Colours::Green, Colours::White), Colours::Green);
    Colours::setHighContrast(true);
    QVERIFY(Colours::shownAgainst(Colours::Red, page) != Colours::Red);
    // What reads already stays as it is.
    QCOMPARE(Colours::shownAgainst(Colours::Navy, page), Colours::Navy);
    QCOMPARE(Colours::shownAgainst(Colours::Failed, Colours::Black), Colours::Failed);
}

void TestColours::desktopPalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("high");

    const QColor black(0, 0, 0), white(255, 255, 255);
    QTest::newRow("usual light") << palette(QColor(239, 239, 239), black, QColor(48, 140, 198),
                                            white, QColor(190, 190, 190))
                                 << false;
    QTest::newRow("usual dark") << palette(QColor(53, 53, 53), QColor(230, 230, 230),
                                           QColor(42, 130, 218), white, QColor(127, 127, 127))
                                << false;
    // Same window and text as the black-on-white row; only the highlight and the disabled texts
    // differ, and they alone make this row false.
    QTest::newRow("sharp texts, dim disabled ones")
        << palette(white, black, QColor(0, 0, 128), white, QColor(160, 160, 160)) << false;
    QTest::newRow("white on black")
        << palette(black, white, QColor(26, 235, 255), black, QColor(63, 242, 63)) << true;
    QTest::newRow("black on white")
        << palette(white, black, QColor(55, 0, 110), white, QColor(96, 0, 0)) << true;
}

void TestColours::desktopPalette()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, high);
    // The two queries must agree on every row: a palette asks for high contrast exactly when it is
    // one.
    QCOMPARE(DesktopContrast::isHighContrast(palette), high);
    QCOMPARE(DesktopContrast::asksForHighContrast(palette), high);
}

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
