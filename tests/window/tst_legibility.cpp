// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/WindowsFixture.h"

#include "colours/Colours.h"

#include "dialogs/Confirm_Read_Form.h"
#include "dialogs/Confirm_Write_Form.h"
#include "dialogs/Error_Popup_Form.h"
#include "dialogs/Success_Popup_Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>
#include <functional>
#include <utility>

// Every text shows whole with a larger desktop font and keeps its contrast
// under light, dark and high-contrast desktop palettes; with high contrast
// asked for, every text stands at least 4.5 : 1 from its background.

namespace {

// The four dialog windows that showEverything visits one at a time, after all the tab pages of the
// main window.
QList<QWidget *> smallWindows()
{
    return {Confirm_Read, Confirm_Write, Error_Popup, Success_Popup};
}

// Relative luminance of a colour in the sRGB way. Each 0–255 channel is scaled to 0–1 and then
// linearised: a plain division by 12.92 up to 0.04045, the 2.4 power curve above it. The channels
// are then weighted so that green counts most and blue least. White gives 1.0 and black gives 0.0.
double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// Adds 0.05 to each luminance and divides the lighter by the darker, so the order of the arguments
// does not matter. Equal colours give 1. White on black gives 1.05 / 0.05 = 21.
double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a widget's text sits on: its own filled background or the
// nearest filled one behind it.
QColor backgroundOf(QWidget *w, QPalette::ColorRole role)
{
    // A push button paints its own face, so its text sits on the Button colour whatever its
    // parents fill.
    if (role == QPalette::Button)
        return w->palette().color(QPalette::Button);
    // Climbs the parent chain to the first widget that fills its own background. A top-level
    // window always counts, so the climb stops at the latest at the widget's window.
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(QPalette::Window);
    }
    return w->palette().color(QPalette::Window);
}

// The texts whose colours are fixed together with their background, as the
// window has always shown them, below 4.5 : 1 by design unless high contrast
// is asked for.
bool fixedPair(const QColor &text, const QColor &background)
{
    // Fills of the output tags and choices. White text on any of these is taken as it stands.
    const QList<QColor> outputColours = {QColor(0, 223, 0), QColor(255, 128, 0),
                                         QColor(128, 128, 128)}; // N.O., N.C., OFF
    const QList<QColor> onLightGrey = {QColor(255, 0, 0),        // the red headings
                                       QColor(0, 128, 128)}; // "Read From Sequencer", "Success !"
    // Light grey means a grey value of at least 230 that is not pure white. The light desktop's
    // (240, 240, 240) qualifies; a white panel does not.
    const bool lightGrey = qGray(background.rgb()) >= 230 && background != Qt::white;
    // Only these two combinations are exempt. Any other text colour on the same backgrounds is
    // still measured.
    return (text == Qt::white && outputColours.contains(background)) ||
           (lightGrey && onLightGrey.contains(text));
}

// A dark desktop: dark grey window and button faces, near-white text, and an even darker Base for
// entry fields.
QPalette darkPalette()
{
    QPalette p(QColor(53, 53, 53), QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    return p;
}

// Black faces with white text and yellow button text. Both reach 21 : 1 and 19.56 : 1 against
// black, far above the 4.5 : 1 bar.
QPalette highContrastPalette()
{
    QPalette p(Qt::black, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::yellow);
    p.setColor(QPalette::Base, Qt::black);
    return p;
}

// Calls check on each visible widget of every tab page, then on each small window while it is
// shown. A widget counts only while its page is current or its dialog is open.
void showEverything(const std::function<void(QWidget *)> &check)
{
    auto *pages = Main_Form->PageControl1;
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        // Lets the page switch run its show and layout events, so that isVisible and the sizes
        // describe the page now shown.
        QApplication::processEvents();
        for (QWidget *w : pages->widget(i)->findChildren<QWidget *>()) {
            if (w->isVisible())
                check(w);
        }
    }
    for (QWidget *window : smallWindows()) {
        window->show();
        QApplication::processEvents();
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (w->isVisible())
                check(w);
        }
        // Hiding each dialog again means the next one is checked on its own.
        window->hide();
    }
}

// Only labels and buttons (push, check and radio) carry text here. Any other widget yields an
// empty string, which both callers skip.
QString textOf(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    return QString();
}

} // namespace

class TestLegibility : public QObject
{
    Q_OBJECT

private slots:
    // Every test function starts with freshly created windows.
    void init() { QVERIFY(m_f.create()); }
    void cleanup()
    {
        m_f.destroy();
        // Puts back the default palette and switches high contrast off, so a contrast row leaves
        // nothing behind for the next row.
        QApplication::setPalette(QPalette());
        Colours::setHighContrast(false);
    }

    void nothingCutOff_data();
    void nothingCutOff();
    void contrast_data();
    void contrast();

private:
    WindowsFixture m_f;
};

// Three desktop font scales. A row's percent multiplies the application font's point size: a 10 pt
// font becomes 15 pt at 150 %.
void TestLegibility::nothingCutOff_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("125 %") << 125;
    QTest::newRow("150 %") << 150;
}

void TestLegibility::nothingCutOff()
{
    QFETCH(int, percent);
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * percent / 100.0);
    QApplication::setFont(font);
    QApplication::processEvents();

    // At 100 % the window keeps exactly 627 × 211. Larger fonts may enlarge it but must never make
    // it smaller.
    const QSize size = Main_Form->size();
    if (percent == 100)
        QCOMPARE(size, QSize(627, 211));
    QVERIFY(size.width() >= 627 && size.height() >= 211);
    // Equal minimum and maximum sizes keep the window fixed at whatever size the layout chose.
    QCOMPARE(Main_Form->minimumSize(), Main_Form->maximumSize());

    QTabBar *tabs = Main_Form->PageControl1->tabBar();
    // Each tab must be at least as wide as its caption in the current font and must end inside the
    // window, so no caption is squeezed or scrolled away.
    for (int i = 0; i < tabs->count(); ++i) {
        QVERIFY2(tabs->tabRect(i).width() >=
                     tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)),
                 qPrintable(tabs->tabText(i)));
        QVERIFY2(tabs->tabRect(i).right() < Main_Form->width(), qPrintable(tabs->tabText(i)));
    }
    showEverything([](QWidget *w) {
        // A combo box is judged by its minimum size hint, since the text it shows is only its
        // current item.
        if (auto *box = qobject_cast<QComboBox *>(w)) {
            QVERIFY2(box->width() >= box->minimumSizeHint().width(), qPrintable(box->objectName()));
            return;
        }
        const QString text = textOf(w);
        if (text.isEmpty())
            return;
        const QString what = w->window()->objectName() + QLatin1Char('/') + w->objectName();
        const auto *label = qobject_cast<QLabel *>(w);
        // A wrapping label may be narrower than its one-line text. It only needs the height its
        // text takes when wrapped at its present width.
        if (label && label->wordWrap()) {
            QVERIFY2(w->height() >= label->heightForWidth(w->width()), qPrintable(what));
            return;
        }
        // Every other text needs its full one-line width and at least one line of height.
        QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(what + " is cut off"));
        QVERIFY2(w->height() >= w->fontMetrics().height(), qPrintable(what + " is cut off"));
    });
}

void TestLegibility::contrast_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("highContrast");
    // Each of the three desktop palettes is run twice, with and without the application's own
    // high-contrast switch: six rows in all.
    const QList<std::pair<const char *, QPalette>> desktops = {
        {"light", QPalette(QColor(240, 240, 240))},
        {"dark", darkPalette()},
        {"high contrast", highContrastPalette()}};
    for (const auto &[name, palette] : desktops) {
        QTest::addRow("%s desktop", name) << palette << false;
        QTest::addRow("%s desktop, high contrast asked for", name) << palette << true;
    }
}

void TestLegibility::contrast()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, highContrast);
    // The windows from init are thrown away and built again after the palette and the switch are
    // set, so they start life under the row's settings.
    m_f.destroy();
    QApplication::setPalette(palette);
    Colours::setHighContrast(highContrast);
    QVERIFY(m_f.create());
    // All three colours of an output choice: OUT-3 "N.C.", OUT-5 and OUT-6 "OFF".
    WindowsFixture::group(3)->setItemIndex(1);
    // OUT-5 moves to its third item. OUT-6 stays and OUT-3 moves, as the comment above says, so
    // every output colour appears on screen.
    WindowsFixture::group(5)->setItemIndex(2);
    showEverything([highContrast](QWidget *w) {
        const QString text = textOf(w);
        // Disabled controls are skipped; their greyed text is not held to the bar.
        if (text.isEmpty() || !w->isEnabled())
            return;
        // Only push buttons take ButtonText on the Button face. Check boxes and radio buttons draw
        // their text on the surrounding background, as labels do.
        const bool button = qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLabel *>(w) &&
                            w->inherits("QPushButton");
        const QPalette::ColorRole fg = button ? QPalette::ButtonText : QPalette::WindowText;
        const QColor text_ = w->palette().color(fg);
        const QColor bg = backgroundOf(w, button ? QPalette::Button : QPalette::Window);
        // Without high contrast the fixed pairs keep their look. With it asked for, every pair,
        // these included, must reach 4.5 : 1.
        if (!highContrast && fixedPair(text_, bg))
            return;
        const double ratio = contrastRatio(text_, bg);
        // Reports the window, the widget, both colours and the ratio to two decimals. White on
        // #808080, for example, gives about 3.95 : 1 and fails.
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1/%2: %3 on %4, %5 : 1")
                                              .arg(w->window()->objectName(), w->objectName(),
                                                   text_.name(), bg.name())
                                              .arg(ratio, 0, 'f', 2)));
    });
}

QTEST_MAIN(TestLegibility)
#include "tst_legibility.moc"
