// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/Drawing.h"

#include <QWidget>

// Shows a timing chart drawing, scaled to the widget and keeping its shape.
// Its accessible description is the chart as text, for a screen reader.
class SequenceChartView : public QWidget
{
    Q_OBJECT

public:
    explicit SequenceChartView(QWidget *parent = nullptr);

    void showChart(const Drawing &drawing, const QString &description);
    // In place of a chart: why there is none.
    void showProblem(const QString &problem);

    const Drawing &drawing() const { return m_drawing; }
    QString problem() const { return m_problem; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Drawing m_drawing;
    QString m_problem;
};
