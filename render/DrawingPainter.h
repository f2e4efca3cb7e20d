// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/Drawing.h"

#include <QFont>

class QPainter;

// Paints a drawing with QPainter, in the painter's current coordinates (one
// unit of the drawing is one unit there; scale the painter to fit).
namespace DrawingPainter {

void paint(QPainter &painter, const Drawing &drawing);

// The font a text of this size is painted in, so that a drawing can measure
// its texts as they will show.
QFont fontOf(qreal size, bool bold);
qreal textWidth(const QString &text, qreal size, bool bold);
// How wide a text shape shows, in the drawing's units.
qreal textWidth(const Drawing::Shape &text);
// The text whole if it fits the width, else cut short with an ellipsis, "…".
QString elided(const QString &text, qreal size, bool bold, qreal width);

// Paints the drawing scaled to fit the target, centred, keeping its shape.
void paintFitted(QPainter &painter, const Drawing &drawing, const QRectF &target);

} // namespace DrawingPainter
