// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/SettingsValuePanel.h"

using Output = SequencerSettings::Output;
using PttLogic = SequencerSettings::PttLogic;

int SettingsValuePanel::outputChoice(int output) const
{
    // Output's values equal the panel's item positions, so the cast gives 0, 1 or 2 directly.
    return int(m_settings.output(output));
}

void SettingsValuePanel::selectOutputChoice(int output, int item)
{
    m_settings.outputs[output - 1] = Output(item);
}

template <typename Settings> auto &SettingsValuePanel::delayOfList(Settings &settings, int list)
{
    // List 7 gives transition 4, and since it is not txDelayList(4) = 8, the result is rxDelay[3].
    const int index = transitionOfList(list) - 1;
    // The reference is const for a const value and writable for m_settings, so one body serves
    // both delayPosition and selectDelayPosition.
    return isTxDelayList(list) ? settings.txDelay[index] : settings.rxDelay[index];
}

int SettingsValuePanel::delayPosition(int list) const
{
    return delayOfList(m_settings, list);
}

void SettingsValuePanel::selectDelayPosition(int list, int position)
{
    delayOfList(m_settings, list) = position;
}

bool SettingsValuePanel::feedbackChecked(int output) const
{
    return m_settings.feedback[output - 1];
}

void SettingsValuePanel::setFeedbackChecked(int output, bool checked)
{
    m_settings.feedback[output - 1] = checked;
}

int SettingsValuePanel::pttChoice() const
{
    // Item 0 is current keyed and item 1 is no current keyed, matching gather's reading.
    return m_settings.ptt == PttLogic::CurrentKeyed ? 0 : 1;
}

void SettingsValuePanel::selectPttChoice(int item)
{
    m_settings.ptt = item == 0 ? PttLogic::CurrentKeyed : PttLogic::NoCurrentKeyed;
}

template <typename Settings> auto &SettingsValuePanel::toneFlag(Settings &settings, Tone tone)
{
    switch (tone) {
    case Tone::Switching:
        return settings.switchingTones;
    case Tone::Timeout:
        return settings.timeoutTone;
    case Tone::FeedbackAlarm:
        // FeedbackAlarm breaks out to the final return, which also serves any other value.
        break;
    }
    return settings.feedbackAlarmTone;
}

int SettingsValuePanel::toneChoice(Tone tone) const
{
    return toneFlag(m_settings, tone) ? 0 : 1;
}

void SettingsValuePanel::selectToneChoice(Tone tone, int item)
{
    // Only item 0 turns the tone on; 1 or -1 turns it off.
    toneFlag(m_settings, tone) = item == 0;
}
