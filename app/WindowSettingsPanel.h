// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ControlNumbers.h"
#include "protocol/SettingsPanel.h"

#include <array>

class OutputInterlocks;
class QCheckBox;
class QComboBox;
class RadioGroup;

// The main window's settings controls, under the numbers in their names,
// and the settings panel that gather and apply see in them.
class WindowSettingsPanel : public SettingsPanel
{
public:
    // Indexed by the number in the control's name (see ControlNumbers).
    std::array<RadioGroup *, ControlNumbers::LastGroup + 1> RadioGroups{};
    std::array<QComboBox *, ControlNumbers::LastComboBox + 1> ComboBoxes{};
    std::array<QCheckBox *, ControlNumbers::LastCheckBox + 1> CheckBoxes{};

    int outputChoice(int output) const override;
    void selectOutputChoice(int output, int item) override;
    void showOffTail(int firstOff) override;
    int delayPosition(int list) const override;
    void selectDelayPosition(int list, int position) override;
    bool feedbackChecked(int output) const override;
    void setFeedbackChecked(int output, bool checked) override;
    int pttChoice() const override;
    void selectPttChoice(int item) override;
    int toneChoice(Tone tone) const override;
    void selectToneChoice(Tone tone, int item) override;
    int timeoutPosition() const override;
    void selectTimeoutPosition(int position) override;
    void showTimeoutListInUse(bool inUse) override;

protected:
    // An OFF tail is shown by the interlocks' rule.
    void setInterlocks(OutputInterlocks &interlocks) { m_interlocks = &interlocks; }

private:
    RadioGroup *toneGroup(Tone tone) const;

    OutputInterlocks *m_interlocks = nullptr;
};
