// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/Drawing.h"

class QPainter;

// Paints a drawing with QPainter, in the painter's current coordinates (one
// unit of the drawing is one unit there; scale the painter to fit).
namespace DrawingPainter {

void paint(QPainter &painter, const Drawing &drawing);

// Paints the drawing scaled to fit the target, centred, keeping its shape.
void paintFitted(QPainter &painter, const Drawing &drawing, const QRectF &target);

} // namespace DrawingPainter
