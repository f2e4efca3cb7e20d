// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QComboBox;
class RadioGroup;

// "Tones": switching tones, the feedback alarm tone and the transmit timeout
// tone with its timeout list, side by side.
class TonesPage : public QWidget
{
    Q_OBJECT

public:
    explicit TonesPage(QWidget *parent = nullptr);

    RadioGroup *switchingTones() const { return m_switching; }
    RadioGroup *alarmTone() const { return m_alarm; }
    RadioGroup *timeoutTone() const { return m_timeout; }
    QComboBox *timeoutList() const { return m_timeoutList; }

private:
    RadioGroup *m_switching = nullptr;
    RadioGroup *m_alarm = nullptr;
    RadioGroup *m_timeout = nullptr;
    QComboBox *m_timeoutList = nullptr;
};
