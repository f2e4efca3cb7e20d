// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OutputInterlocks.h"

#include "colours/Colours.h"
#include "protocol/SequencerSettings.h"
#include "protocol/SettingsPanel.h"
#include "widgets/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// Outputs and transitions count from 1, so slot 0 of each control array is unused.
constexpr int LastOutput = SequencerSettings::OutputCount;
constexpr int LastTransition = SequencerSettings::TransitionCount;

} // namespace

void OutputInterlocks::outputClicked(int output)
{
    // A group with no choice selected has an index below zero and is left unchanged.
    const int item = m_c.outputs[output]->itemIndex();
    if (item < 0)
        return;
    m_c.outputs[output]->setColour(Colours::ofOutputChoice(item));
    // Earlier outputs only change colour and never enable or disable other controls.
    if (output < SequencerSettings::FirstOutputThatCanBeOff)
        return;
    if (item == SettingsPanel::Off)
        outputOff(output);
    else
        outputOn(output);
}

void OutputInterlocks::outputOn(int output)
{
    // For example, switching output 4 on enables output 5, the delay lists of transition 3
    // (outputs 3 and 4), and feedback box 4.
    if (output < LastOutput)
        m_c.outputs[output + 1]->setEnabled(true);
    enableTransition(output - 1, true);
    m_c.feedback[output]->setEnabled(true);
}

void OutputInterlocks::outputOff(int output)
{
    disableOutputsAfter(output);
    // Each later output's own behaviour runs as it is switched off, so the
    // tail switches itself off nearest first.
    for (int later = output + 1; later <= LastOutput; ++later)
        m_c.outputs[later]->setItemIndex(SettingsPanel::Off);
    // Every delay list from the transition into this output to the last is disabled, as is every
    // feedback box from this output on.
    for (int transition = output - 1; transition <= LastTransition; ++transition)
        enableTransition(transition, false);
    for (int box = output; box <= LastOutput; ++box)
        m_c.feedback[box]->setEnabled(false);
}

void OutputInterlocks::showOffTail(int firstOff)
{
    for (int output = firstOff; output <= LastOutput; ++output)
        m_c.outputs[output]->setColour(Colours::SwitchedOff);
    disableOutputsAfter(firstOff);
}

void OutputInterlocks::disableOutputsAfter(int output)
{
    for (int later = output + 1; later <= LastOutput; ++later)
        m_c.outputs[later]->setEnabled(false);
}

void OutputInterlocks::enableTransition(int transition, bool enabled)
{
    // Each transition has a TX list and an RX list, and SettingsPanel maps the transition number
    // to their slots in delays.
    m_c.delays[SettingsPanel::txDelayList(transition)]->setEnabled(enabled);
    m_c.delays[SettingsPanel::rxDelayList(transition)]->setEnabled(enabled);
}

void OutputInterlocks::RadioGroup9Click()
{
    // The timeout delay list is disabled only while the timeout-tone group has index 1 selected.
    m_c.timeoutList->setEnabled(m_c.timeoutTone->itemIndex() != 1);
}
