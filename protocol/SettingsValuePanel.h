// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "protocol/SettingsPanel.h"

// A settings panel that is nothing but a settings value: what gather and
// apply see of it is the value, and colours and enabling do not exist.
class SettingsValuePanel : public SettingsPanel
{
public:
    explicit SettingsValuePanel(const SequencerSettings &settings = SequencerSettings::defaults())
        : m_settings(settings)
    {
    }

    const SequencerSettings &settings() const { return m_settings; }
    void setSettings(const SequencerSettings &settings) { m_settings = settings; }

    int outputChoice(int output) const override;
    void selectOutputChoice(int output, int item) override;
    void showOffTail(int) override {}
    int delayPosition(int list) const override;
    void selectDelayPosition(int list, int position) override;
    bool feedbackChecked(int output) const override;
    void setFeedbackChecked(int output, bool checked) override;
    int pttChoice() const override;
    void selectPttChoice(int item) override;
    int toneChoice(Tone tone) const override;
    void selectToneChoice(Tone tone, int item) override;
    int timeoutPosition() const override { return m_settings.timeoutIndex; }
    void selectTimeoutPosition(int position) override { m_settings.timeoutIndex = position; }
    void showTimeoutListInUse(bool) override {}

private:
    // Work on a const value and on the panel's own alike.
    template <typename Settings> static auto &delayOfList(Settings &settings, int list);
    template <typename Settings> static auto &toneFlag(Settings &settings, Tone tone);

    SequencerSettings m_settings;
};
