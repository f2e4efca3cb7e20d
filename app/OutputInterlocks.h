// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class RadioGroup;

// Keeps the outputs consistent with the sequencer's rule that outputs 3 to
// 6 switch off only as a tail, and colours each output choice by state.
// Runs on every selection change, from the user or from code.
class OutputInterlocks
{
public:
    struct Controls
    {
        std::array<RadioGroup *, 7> outputs{}; // 1..6
        std::array<QComboBox *, 11> delays{};  // 1..10
        std::array<QCheckBox *, 7> feedback{}; // 1..6
        RadioGroup *timeoutTone = nullptr;
        QComboBox *timeoutList = nullptr;
    };

    explicit OutputInterlocks(const Controls &controls) : m_c(controls) {}

    void RadioGroup1Click() { outputClicked(1); }
    void RadioGroup2Click() { outputClicked(2); }
    void RadioGroup3Click() { outputClicked(3); }
    void RadioGroup4Click() { outputClicked(4); }
    void RadioGroup5Click() { outputClicked(5); }
    void RadioGroup6Click() { outputClicked(6); }
    void RadioGroup9Click();

    void outputClicked(int output);
    // After apply has set outputs firstOff..6 to "OFF": they show grey, and
    // every output after the first is disabled, as a click on the first
    // output's "OFF" leaves them.
    void showOffTail(int firstOff);

private:
    void outputOn(int output);
    void outputOff(int output);
    void disableOutputsAfter(int output);
    // Transition t joins outputs t and t + 1.
    void enableTransition(int transition, bool enabled);

    Controls m_c;
};
