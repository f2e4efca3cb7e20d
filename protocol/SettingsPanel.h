// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The few operations gather and apply need from whatever holds the
// settings (the main window in the program, a fake panel in tests).
//
// Outputs are numbered 1 to 6. Delay lists are numbered 1 to 10 as the
// window numbers its lists (list 2 is TX OUT-1 -> OUT-2, list 1 is RX
// OUT-2 -> OUT-1, and so on). Choices are item positions counted from 0;
// -1 means no item is selected.
class SettingsPanel
{
public:
    enum class Tone { Switching, Timeout, FeedbackAlarm };

    // Item positions of an output choice.
    static constexpr int NormallyOpen = 0;
    static constexpr int NormallyClosed = 1;
    static constexpr int Off = 2;

    // Transition t (1 to 5) joins OUT-t and OUT-(t+1): its TX delay is list
    // 2t, its RX delay list 2t - 1.
    static constexpr int txDelayList(int transition) { return 2 * transition; }
    static constexpr int rxDelayList(int transition) { return 2 * transition - 1; }
    static constexpr int transitionOfList(int list) { return (list + 1) / 2; }
    static constexpr bool isTxDelayList(int list)
    {
        return list == txDelayList(transitionOfList(list));
    }

    virtual ~SettingsPanel() = default;

    virtual int outputChoice(int output) const = 0;
    // Goes through the choice's normal selection path, so whatever the
    // holder does on a changed selection happens here too.
    virtual void selectOutputChoice(int output, int item) = 0;
    // Apply has just set outputs firstOff..6 to "OFF": the holder shows
    // them as switched off, in its own colours and enabling.
    virtual void showOffTail(int firstOff) = 0;

    virtual int delayPosition(int list) const = 0;
    virtual void selectDelayPosition(int list, int position) = 0;

    virtual bool feedbackChecked(int output) const = 0;
    virtual void setFeedbackChecked(int output, bool checked) = 0;

    virtual int pttChoice() const = 0;
    virtual void selectPttChoice(int item) = 0;

    virtual int toneChoice(Tone tone) const = 0;
    virtual void selectToneChoice(Tone tone, int item) = 0;

    virtual int timeoutPosition() const = 0;
    virtual void selectTimeoutPosition(int position) = 0;
    // The timeout list matters only while the timeout tone is on; the
    // holder shows whether it is in use (the window enables it or not).
    virtual void showTimeoutListInUse(bool inUse) = 0;
};
