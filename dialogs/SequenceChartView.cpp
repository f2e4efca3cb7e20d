// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SequenceChartView.h"

#include "colours/Colours.h"
#include "render/DrawingPainter.h"

#include <QPainter>

SequenceChartView::SequenceChartView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SequenceChart"));
    setAccessibleName(QStringLiteral("Timing chart"));
    // Expanding lets the chart take every spare pixel of its container.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SequenceChartView::showChart(const Drawing &drawing, const QString &description)
{
    m_drawing = drawing;
    // The problem is cleared, so paintEvent draws the chart instead.
    m_problem.clear();
    setAccessibleDescription(description);
    // sizeHint follows the drawing's size, so the layout must ask for it again.
    updateGeometry();
    update();
}

void SequenceChartView::showProblem(const QString &problem)
{
    // An empty drawing makes sizeHint fall back to 640 × 420.
    m_drawing = Drawing();
    m_problem = problem;
    setAccessibleDescription(problem);
    update();
}

QSize SequenceChartView::sizeHint() const
{
    // This is 640 × 420 until a drawing with a non-empty size is shown.
    return m_drawing.size.isEmpty() ? QSize(640, 420) : m_drawing.size.toSize();
}

QSize SequenceChartView::minimumSizeHint() const
{
    // Half the size hint: 320 × 210 for the default size.
    return sizeHint() / 2;
}

void SequenceChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The paper is filled first, under both the problem text and the chart.
    painter.fillRect(rect(), Colours::Paper);
    // A problem takes precedence over any drawing. Its ink is adjusted for legibility only when
    // high contrast is on.
    if (!m_problem.isEmpty()) {
        painter.setPen(Colours::shownAgainst(Colours::Ink, Colours::Paper));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         m_problem);
        return;
    }
    // The chart is inset 4 pixels from the edges, against 8 pixels for the problem text.
    DrawingPainter::paintFitted(painter, m_drawing, QRectF(rect()).adjusted(4, 4, -4, -4));
}
