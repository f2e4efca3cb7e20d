// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A picture as a list of plain shapes in its own units (a pixel at 96 dots
// per inch), laid out once and then painted on a widget, an image or a PDF
// page, or written as SVG. What a picture shows can be checked in its
// shapes without looking at pixels.
struct Drawing
{
    struct Shape
    {
        enum class Kind { Box, Line, Text };
        Kind kind = Kind::Box;
        QRectF rect; // a box; for a text, the box it is aligned in
        QLineF line;
        QColor colour; // a box's fill, a line's stroke, a text's colour
        QString text;
        qreal size = 1; // a text's font size, a line's width
        bool bold = false;
        bool dashed = false;
        // A box drawn as its outline filled with diagonal lines, both in its
        // colour, so that it stands apart from filled boxes without colour.
        bool hatched = false;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    QSizeF size;
    QList<Shape> shapes;

    void addBox(const QRectF &rect, const QColor &fill);
    void addHatchedBox(const QRectF &rect, const QColor &colour);
    void addLine(const QLineF &line, const QColor &colour, qreal width = 1, bool dashed = false);
    void addText(const QRectF &rect, const QString &text, const QColor &colour, qreal fontSize,
                 bool bold = false, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // Another drawing's shapes, moved by offset.
    void addDrawing(const Drawing &other, QPointF offset);
    // Another drawing made smaller or larger by scale (its texts and lines
    // too), then moved by offset.
    void addDrawing(const Drawing &other, QPointF offset, qreal scale);

    // Every text, in the order drawn.
    QStringList texts() const;

    // The diagonal lines that fill a hatched box, inside its rectangle; the
    // same on the screen, on paper and in SVG.
    static constexpr qreal HatchSpacing = 4;
    static QList<QLineF> hatchLines(const QRectF &rect);
};
