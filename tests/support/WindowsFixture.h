// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/AppWindows.h"
#include "app/TRSeq_Ctl.h"
#include "tests/support/MessageBoxGuard.h"
#include "widgets/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

// The five windows, created afresh for each test, and short ways to reach
// the main window's controls by the names the program gives them.
class WindowsFixture
{
public:
    // False (with the reason in the test log) when the windows could not
    // be set up: QVERIFY(fixture.create()).
    [[nodiscard]] bool create()
    {
        m_boxGuard = std::make_unique<MessageBoxGuard>();
        m_windows = std::make_unique<AppWindows>();
        Main_Form->show();
        if (QTest::qWaitForWindowExposed(Main_Form))
            return true;
        qWarning("the main window was never exposed");
        return false;
    }
    void destroy()
    {
        m_windows.reset();
        m_boxGuard.reset();
    }
    MessageBoxGuard &messageBoxes() { return *m_boxGuard; }

    template <typename T = QWidget> static T *control(const QString &name)
    {
        return Main_Form->findChild<T *>(name);
    }
    static RadioGroup *group(int n)
    {
        return control<RadioGroup>(QStringLiteral("RadioGroup%1").arg(n));
    }
    static QComboBox *combo(int n)
    {
        return control<QComboBox>(QStringLiteral("ComboBox%1").arg(n));
    }
    static QCheckBox *check(int n)
    {
        return control<QCheckBox>(QStringLiteral("CheckBox%1").arg(n));
    }

    // A click on one item of a group, as the user makes it.
    // It lands on the round indicator: a button's middle can lie beyond
    // its caption, where a narrower font leaves nothing to click.
    static void clickItem(int groupNumber, int item)
    {
        QRadioButton *button = group(groupNumber)->button(item);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect indicator =
            button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
        QTest::mouseClick(button, Qt::LeftButton, {}, indicator.center());
    }

private:
    std::unique_ptr<MessageBoxGuard> m_boxGuard;
    std::unique_ptr<AppWindows> m_windows;
};
