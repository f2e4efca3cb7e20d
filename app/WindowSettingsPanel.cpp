// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowSettingsPanel.h"

#include "app/OutputInterlocks.h"
#include "widgets/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>

using namespace ControlNumbers;

int WindowSettingsPanel::outputChoice(int output) const
{
    // output is used directly as an index into RadioGroups, so it must name a group that is set.
    return RadioGroups[output]->itemIndex();
}

void WindowSettingsPanel::selectOutputChoice(int output, int item)
{
    RadioGroups[output]->setItemIndex(item);
}

// The interlocks decide how the OFF tail shows, so setInterlocks must have been called before
// this.
void WindowSettingsPanel::showOffTail(int firstOff)
{
    m_interlocks->showOffTail(firstOff);
}

int WindowSettingsPanel::delayPosition(int list) const
{
    // Delay lists and TimeoutList share the one ComboBoxes index space.
    return ComboBoxes[list]->currentIndex();
}

void WindowSettingsPanel::selectDelayPosition(int list, int position)
{
    ComboBoxes[list]->setCurrentIndex(position);
}

bool WindowSettingsPanel::feedbackChecked(int output) const
{
    // CheckBoxes is indexed by the output number given.
    return CheckBoxes[output]->isChecked();
}

void WindowSettingsPanel::setFeedbackChecked(int output, bool checked)
{
    CheckBoxes[output]->setChecked(checked);
}

int WindowSettingsPanel::pttChoice() const
{
    return RadioGroups[PttGroup]->itemIndex();
}

void WindowSettingsPanel::selectPttChoice(int item)
{
    RadioGroups[PttGroup]->setItemIndex(item);
}

// Each tone maps to its own group. Callers use the result without checking it, so only the three
// named tones may be passed.
RadioGroup *WindowSettingsPanel::toneGroup(Tone tone) const
{
    switch (tone) {
    case Tone::Switching:
        return RadioGroups[SwitchingTonesGroup];
    case Tone::Timeout:
        return RadioGroups[TimeoutToneGroup];
    case Tone::FeedbackAlarm:
        return RadioGroups[AlarmToneGroup];
    }
    return nullptr;
}

int WindowSettingsPanel::toneChoice(Tone tone) const
{
    return toneGroup(tone)->itemIndex();
}

void WindowSettingsPanel::selectToneChoice(Tone tone, int item)
{
    toneGroup(tone)->setItemIndex(item);
}

int WindowSettingsPanel::timeoutPosition() const
{
    return ComboBoxes[TimeoutList]->currentIndex();
}

void WindowSettingsPanel::selectTimeoutPosition(int position)
{
    ComboBoxes[TimeoutList]->setCurrentIndex(position);
}

// Disabling the list instead of hiding it leaves its position readable through timeoutPosition.
void WindowSettingsPanel::showTimeoutListInUse(bool inUse)
{
    ComboBoxes[TimeoutList]->setEnabled(inUse);
}
