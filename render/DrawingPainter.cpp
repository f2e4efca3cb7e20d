// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DrawingPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

namespace DrawingPainter {

QFont font(qreal size, bool bold)
{
    QFont font = QGuiApplication::font();
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qMax(1, qRound(size)));
    font.setBold(bold);
    // No ligatures: a PDF's text stays the words it shows ("off", not "o\uFB00").
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

qreal textWidth(const Drawing::Shape &text)
{
    return QFontMetricsF(font(text.size, text.bold)).horizontalAdvance(text.text);
}

void paint(QPainter &painter, const Drawing &drawing)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Drawing::Shape &shape : drawing.shapes) {
        switch (shape.kind) {
        case Drawing::Shape::Kind::Box:
            painter.fillRect(shape.rect, shape.colour);
            break;
        case Drawing::Shape::Kind::Line: {
            QPen pen(shape.colour, shape.size);
            pen.setCapStyle(Qt::FlatCap);
            if (shape.dashed)
                pen.setStyle(Qt::DashLine);
            painter.setPen(pen);
            painter.drawLine(shape.line);
            break;
        }
        case Drawing::Shape::Kind::Text:
            painter.setPen(shape.colour);
            painter.setFont(font(shape.size, shape.bold));
            painter.drawText(shape.rect, int(shape.alignment) | Qt::TextSingleLine, shape.text);
            break;
        }
    }
    painter.restore();
}

void paintFitted(QPainter &painter, const Drawing &drawing, const QRectF &target)
{
    if (drawing.size.isEmpty() || target.isEmpty())
        return;
    const qreal scale =
        qMin(target.width() / drawing.size.width(), target.height() / drawing.size.height());
    const QSizeF fitted = drawing.size * scale;
    painter.save();
    painter.translate(target.left() + (target.width() - fitted.width()) / 2,
                      target.top() + (target.height() - fitted.height()) / 2);
    painter.scale(scale, scale);
    paint(painter, drawing);
    painter.restore();
}

} // namespace DrawingPainter
