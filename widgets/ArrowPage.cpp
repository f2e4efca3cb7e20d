// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ArrowPage.h"

#include "colours/Colours.h"

#include <QPainter>
#include <QPainterPath>

ArrowPage::ArrowPage(QWidget *parent) : QWidget(parent) {}

void ArrowPage::setArrows(const QList<QWidget *> &stops, QWidget *transmitBand,
                          QWidget *receiveBand, bool roundedCorners)
{
    // The stops are held as QPointers, so a deleted stop becomes null and paintEvent skips every
    // pair that includes it.
    m_stops.clear();
    for (QWidget *stop : stops)
        m_stops.append(stop);
    m_transmitBand = transmitBand;
    m_receiveBand = receiveBand;
    m_rounded = roundedCorners;
    // A repaint is scheduled so the new arrows show.
    update();
}

void ArrowPage::paintEvent(QPaintEvent *)
{
    // Nothing is drawn with fewer than two stops or without both band widgets.
    if (m_stops.size() < 2 || !m_transmitBand || !m_receiveBand)
        return;
    QPainter painter(this);
    // Antialiasing follows the rounded setting, so square corners keep hard edges.
    painter.setRenderHint(QPainter::Antialiasing, m_rounded);
    // Centres are mapped into this page's coordinates, as the stops and bands may sit inside
    // nested child widgets.
    const auto centreX = [this](QWidget *w) { return w->mapTo(this, w->rect().center()).x(); };
    const auto centreY = [this](QWidget *w) { return w->mapTo(this, w->rect().center()).y(); };
    const int transmitY = centreY(m_transmitBand);
    const int receiveY = centreY(m_receiveBand);
    for (int i = 0; i + 1 < m_stops.size(); ++i) {
        if (!m_stops[i] || !m_stops[i + 1])
            continue;
        const int left = centreX(m_stops[i]);
        const int right = centreX(m_stops[i + 1]);
        // Each arrow ends 6 pixels short of both centres: stops at x 100 and 200 give a transmit
        // arrow from 106 to 194 and a receive arrow from 194 back to 106.
        drawArrow(painter, left + 6, right - 6, transmitY, Colours::TransmitArrow);
        drawArrow(painter, right - 6, left + 6, receiveY, Colours::ReceiveArrow);
    }
}

void ArrowPage::drawArrow(QPainter &painter, int fromX, int toX, int y, const QColor &colour) const
{
    // The sign turns the head so that its tip lies at toX whichever way the arrow runs.
    const int direction = toX > fromX ? 1 : -1;
    const int head = 9;
    const int shaft = 2;
    QPainterPath path;
    // The outline traces a shaft from y-2 to y+2 that widens into a head 9 pixels long, spanning
    // y-6 to y+6, with its tip at (toX, y).
    path.moveTo(fromX, y - shaft);
    path.lineTo(toX - direction * head, y - shaft);
    path.lineTo(toX - direction * head, y - shaft - 4);
    path.lineTo(toX, y);
    path.lineTo(toX - direction * head, y + shaft + 4);
    path.lineTo(toX - direction * head, y + shaft);
    path.lineTo(fromX, y + shaft);
    path.closeSubpath();
    // The outline colour comes from the fill, and the pen's caps and joins follow the rounded
    // setting.
    const QColor outline = Colours::arrowOutline(colour);
    painter.setPen(m_rounded ? QPen(outline, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                             : QPen(outline, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(colour);
    painter.drawPath(path);
}
