// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Drawing.h"

void Drawing::addBox(const QRectF &rect, const QColor &fill)
{
    Shape shape;
    shape.kind = Shape::Kind::Box;
    shape.rect = rect;
    shape.colour = fill;
    // Shapes are painted in the order they were added, so a later shape covers an earlier one
    // where they meet.
    shapes << shape;
}

void Drawing::addHatchedBox(const QRectF &rect, const QColor &colour)
{
    addBox(rect, colour);
    // Relies on addBox having just appended the box as the last shape.
    shapes.last().hatched = true;
}

void Drawing::addLine(const QLineF &line, const QColor &colour, qreal width, bool dashed)
{
    Shape shape;
    shape.kind = Shape::Kind::Line;
    shape.line = line;
    shape.colour = colour;
    shape.size = width;
    shape.dashed = dashed;
    shapes << shape;
}

void Drawing::addText(const QRectF &rect, const QString &text, const QColor &colour, qreal fontSize,
                      bool bold, Qt::Alignment alignment)
{
    Shape shape;
    shape.kind = Shape::Kind::Text;
    shape.rect = rect;
    shape.text = text;
    shape.colour = colour;
    shape.size = fontSize;
    shape.bold = bold;
    shape.alignment = alignment;
    shapes << shape;
}

// Each shape is a copy and both its rect and its line are moved whatever its kind. The other
// drawing's size is not carried over.
void Drawing::addDrawing(const Drawing &other, QPointF offset)
{
    for (Shape shape : other.shapes) {
        shape.rect.translate(offset);
        shape.line.translate(offset);
        shapes << shape;
    }
}

void Drawing::addDrawing(const Drawing &other, QPointF offset, qreal scale)
{
    for (Shape shape : other.shapes) {
        // Scaling is about the other drawing's origin and comes before the move: at scale 0.5 and
        // offset (48, 200), a rect at (100, 40) of 200 × 20 becomes one at (98, 220) of 100 × 10.
        shape.rect = QRectF(shape.rect.topLeft() * scale, shape.rect.size() * scale);
        shape.line = QLineF(shape.line.p1() * scale, shape.line.p2() * scale);
        shape.size *= scale;
        shape.rect.translate(offset);
        shape.line.translate(offset);
        shapes << shape;
    }
}

QStringList Drawing::texts() const
{
    QStringList all;
    for (const Shape &shape : shapes) {
        if (shape.kind == Shape::Kind::Text)
            all << shape.text;
    }
    return all;
}

QList<QLineF> Drawing::hatchLines(const QRectF &rect)
{
    // Lines rising to the right, x + y = c, each cut to the rectangle.
    QList<QLineF> lines;
    // Normalized so that a rectangle given with a negative width or height is hatched the same.
    const QRectF r = rect.normalized();
    // Starting one spacing in from the top-left corner and stopping before the bottom-right one
    // leaves out the lines that would touch only a corner. For a 10 × 10 rectangle at the origin,
    // c is 4, 8, 12 and 16, and c = 12 gives the line from (2, 10) to (10, 2).
    for (qreal c = r.left() + r.top() + HatchSpacing; c < r.right() + r.bottom();
         c += HatchSpacing) {
        const qreal top = qMax(r.top(), c - r.right());
        const qreal bottom = qMin(r.bottom(), c - r.left());
        if (top < bottom)
            lines << QLineF(c - bottom, bottom, c - top, top);
    }
    return lines;
}
