// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/ArrowPage.h"

#include <array>

class RadioGroup;

// "Output Config.": the six output choices between the transmit and receive
// arrows.
class OutputConfigPage : public ArrowPage
{
    Q_OBJECT

public:
    explicit OutputConfigPage(QWidget *parent = nullptr);

    RadioGroup *output(int number) const { return m_outputs[number]; }

private:
    std::array<RadioGroup *, 7> m_outputs{}; // 1..6
};
