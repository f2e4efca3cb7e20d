// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/HotSwitchWarning.h"

#include "colours/Colours.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

THotSwitchWarning *HotSwitch_Warning = nullptr;

// The same caption serves as both the window title and the accessible name.
const QString THotSwitchWarning::Caption = QStringLiteral("Hot Switch Warning");

namespace {

// Heading and Question are shown as lines. They are also reused to build the spoken description in
// showWarning.
const QString Heading = QStringLiteral("This sequence switches an output while the one before "
                                       "it is still switching:");
const QString Question = QStringLiteral("Write it to the TR Sequencer anyway?");

} // namespace

THotSwitchWarning::THotSwitchWarning()
    : PopupWindow(QStringLiteral("HotSwitchWarning"), Caption, QSize(420, 150))
{
    setAccessibleName(Caption);
    addLine(QStringLiteral("HeadingLabel"), Heading, Colours::Red);
    lines()->addSpacing(4);
    // Starts empty and indented 12 pixels. showWarning fills it each time the window opens.
    m_hotSwitches = addLine(QStringLiteral("HotSwitchesLabel"), QString(), QColor(), 8, 12);
    // One hot switch a line, never broken: the window grows to hold them.
    m_hotSwitches->setWordWrap(false);
    lines()->addSpacing(4);
    addLine(QStringLiteral("QuestionLabel"), Question, Colours::Black);
    WriteAnywayButton =
        addButton(QStringLiteral("WriteAnywayButton"), QStringLiteral("Write Anyway"));
    CancelButton = addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    addButtonRow({WriteAnywayButton, CancelButton});
    connect(WriteAnywayButton, &QPushButton::clicked, this,
            &THotSwitchWarning::WriteAnywayButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &THotSwitchWarning::CancelButtonClick);
}

void THotSwitchWarning::showWarning(const QStringList &hotSwitches)
{
    // One hot switch per line; an empty list leaves the label blank.
    const QString text = hotSwitches.join(QLatin1Char('\n'));
    m_hotSwitches->setText(text);
    // Read out as the window opens: what is wrong, each hot switch, the question.
    setAccessibleDescription(Heading + QLatin1Char(' ') + hotSwitches.join(QStringLiteral(". ")) +
                             QStringLiteral(". ") + Question);
    // Resizes the window to fit the new unwrapped lines before it is shown.
    adjustSize();
    // "Cancel" takes the default and the focus, so Enter does not write.
    showWithFocus(CancelButton);
}

QString THotSwitchWarning::hotSwitchText() const
{
    // Returns whatever showWarning last put in the label, or an empty string before the first
    // call.
    return m_hotSwitches->text();
}

void THotSwitchWarning::WriteAnywayButtonClick()
{
    // The window is hidden first, so the handler of writeWanted can open the write confirmation in
    // its place.
    hide();
    emit writeWanted();
}

void THotSwitchWarning::CancelButtonClick()
{
    // Hidden before dismissed is emitted. The close box and Escape also come here by way of
    // closeBoxClicked.
    hide();
    emit dismissed();
}
