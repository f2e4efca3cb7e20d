// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/Drawing.h"

#include <QByteArray>
#include <QString>

// A drawing as a standalone SVG document: boxes, lines and texts, with a
// title and a description for readers that cannot see it.
namespace SvgWriter {

QByteArray write(const Drawing &drawing, const QString &title, const QString &description);

} // namespace SvgWriter
