// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppIcon.h"

#include "colours/Colours.h"

#include <QPainter>
#include <QPainterPath>

namespace AppIcon {

QPixmap pixmap(int size)
{
    QPixmap pm(size, size);
    pm.fill(Colours::IconGround);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing below uses a 64-unit square, and scaling by size / 64 fits it to any requested
    // size; at 16 pixels each unit becomes a quarter pixel.
    p.scale(size / 64.0, size / 64.0);

    QPainterPath body;
    body.addRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    p.fillPath(body, Colours::IconBody);

    // Six output bars stepping up like a transmit sequence.
    for (int i = 0; i < 6; ++i) {
        // The bars grow 6 units from a height of 10, so bar 0 is 10 tall and bar 5 is 40, and
        // every bar stands on the line y = 54.
        const qreal height = 10 + i * 6;
        p.fillRect(QRectF(8 + i * 8.3, 54 - height, 6, height),
                   i < 4 ? Colours::IconBarOn : Colours::IconBarOff);
    }
    QPen pen(Colours::IconArrow, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // This is the arrow's shaft; the next two strokes form its head and meet at (53, 12).
    p.drawLine(QPointF(8, 12), QPointF(52, 12));
    p.drawLine(QPointF(46, 7), QPointF(53, 12));
    p.drawLine(QPointF(46, 17), QPointF(53, 12));
    return pm;
}

QIcon icon()
{
    QIcon result;
    // The icon holds one pixmap per listed size, and Qt picks among them for each place the icon
    // appears.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        result.addPixmap(pixmap(size));
    return result;
}

} // namespace AppIcon
