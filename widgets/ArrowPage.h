// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

// A page whose background shows the sequence: red arrows left to right on
// the transmit row, blue arrows right to left on the receive row, one arrow
// between each pair of neighbouring stops.
class ArrowPage : public QWidget
{
    Q_OBJECT

public:
    explicit ArrowPage(QWidget *parent = nullptr);

    // Arrows join the centres of the stops; each row sits at the vertical
    // centre of its band widget.
    void setArrows(const QList<QWidget *> &stops, QWidget *transmitBand, QWidget *receiveBand,
                   bool roundedCorners);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawArrow(QPainter &painter, int fromX, int toX, int y, const QColor &colour) const;

    QList<QPointer<QWidget>> m_stops;
    QPointer<QWidget> m_transmitBand;
    QPointer<QWidget> m_receiveBand;
    bool m_rounded = true;
};
