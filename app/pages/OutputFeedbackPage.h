// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>

class QCheckBox;

// "Output Feedback": one "Enable" box under each output's tag.
class OutputFeedbackPage : public QWidget
{
    Q_OBJECT

public:
    explicit OutputFeedbackPage(QWidget *parent = nullptr);

    QCheckBox *feedbackBox(int output) const { return m_boxes[output]; }

private:
    std::array<QCheckBox *, 7> m_boxes{}; // 1..6
};
