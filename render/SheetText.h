// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Texts made to fit the room a page gives them, measured in the font they
// are painted in (DrawingPainter::fontOf), so that nothing runs off the page.
namespace SheetText {

// Texts wider than their room shrink down to this size, no further.
inline constexpr qreal SmallestSize = 7;

struct Fitted
{
    QString text;
    qreal size;
};

// The text at the largest size from size down to SmallestSize at which it
// fits the width; when even that does not, at SmallestSize with its middle
// left out ("...").
Fitted fitted(const QString &text, qreal size, bool bold, qreal width);

// The text broken at spaces into lines that fit the width; a word wider
// than the width is broken where it must be.
QStringList wrapped(const QString &text, qreal size, bool bold, qreal width);

} // namespace SheetText
