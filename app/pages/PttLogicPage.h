// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class RadioGroup;

// "PTT Logic": how the sequencer's push-to-talk input is keyed.
class PttLogicPage : public QWidget
{
    Q_OBJECT

public:
    explicit PttLogicPage(QWidget *parent = nullptr);

    RadioGroup *pttChoice() const { return m_choice; }

private:
    RadioGroup *m_choice = nullptr;
};
