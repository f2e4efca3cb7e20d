// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/DrawingPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

namespace DrawingPainter {

namespace {

QFont fontFor(const Drawing::Shape &text)
{
    return fontOf(text.size, text.bold);
}

void paintBox(QPainter &painter, const Drawing::Shape &box)
{
    // A plain box is filled; a hatched one is not filled at all, so whatever was painted under it
    // shows between its lines.
    if (!box.hatched) {
        painter.fillRect(box.rect, box.colour);
        return;
    }
    QPen pen(box.colour, 1);
    // Flat caps end each line exactly at its end point, so hatch lines stop at the box's edge
    // instead of sticking half a pen width past it.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const QLineF &line : Drawing::hatchLines(box.rect))
        painter.drawLine(line);
    painter.drawRect(box.rect);
}

} // namespace

QFont fontOf(qreal size, bool bold)
{
    QFont font = QGuiApplication::font();
    font.setStyleHint(QFont::SansSerif);
    // A pixel size must be a whole number of at least 1, so 10.6 becomes 11 and a text scaled down
    // to 0.3 still gets a font of 1.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setBold(bold);
    // No ligatures: a PDF's text stays the words it shows ("off", not "o\uFB00").
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

qreal textWidth(const QString &text, qreal size, bool bold)
{
    // Measures with the same font that paint uses, so widths found during layout match what is
    // painted.
    return QFontMetricsF(fontOf(size, bold)).horizontalAdvance(text);
}

qreal textWidth(const Drawing::Shape &text)
{
    return QFontMetricsF(fontFor(text)).horizontalAdvance(text.text);
}

QString elided(const QString &text, qreal size, bool bold, qreal width)
{
    return QFontMetricsF(fontOf(size, bold)).elidedText(text, Qt::ElideRight, width);
}

void paint(QPainter &painter, const Drawing &drawing)
{
    // Saved and restored so that the hints, pen and font set here do not stay on the caller's
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Drawing::Shape &shape : drawing.shapes) {
        switch (shape.kind) {
        case Drawing::Shape::Kind::Box:
            paintBox(painter, shape);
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
            painter.setFont(fontFor(shape));
            // TextSingleLine keeps a text with line breaks on one row inside its rect.
            painter.drawText(shape.rect, int(shape.alignment) | Qt::TextSingleLine, shape.text);
            break;
        }
    }
    painter.restore();
}

void paintFitted(QPainter &painter, const Drawing &drawing, const QRectF &target)
{
    // An empty drawing or target paints nothing, which also keeps the division below off a zero
    // size.
    if (drawing.size.isEmpty() || target.isEmpty())
        return;
    // The smaller ratio keeps the whole drawing inside the target: 800 × 600 into 400 × 400 gives
    // 0.5, a size of 400 × 300 and a gap of 50 above and below.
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
