// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/SheetText.h"

#include "render/DrawingPainter.h"

#include <QFontMetricsF>

namespace SheetText {

namespace {

// Sizes are tried in steps the painter can show: it paints whole pixels.
constexpr qreal SizeStep = 1;

QFontMetricsF metricsFor(qreal size, bool bold)
{
    return QFontMetricsF(DrawingPainter::fontOf(size, bold));
}

// The longest start of word that fits the width, at least one character.
qsizetype fittingPrefix(const QFontMetricsF &metrics, const QString &word, qreal width)
{
    // Starts from the whole word and drops one character at a time until the start fits; it stops
    // at one character even if that is still too wide, so each call to this helper moves the
    // wrapping loop forward.
    qsizetype length = word.size();
    while (length > 1 && metrics.horizontalAdvance(word.left(length)) > width)
        --length;
    return length;
}

} // namespace

Fitted fitted(const QString &text, qreal size, bool bold, qreal width)
{
    // Sizes go down in whole steps from the size asked for. For example, 12 tries 12, 11 … 7, but
    // 12.5 tries 12.5 … 7.5 and never 7 itself. A size already below SmallestSize skips the loop
    // and goes straight to the elided text.
    for (qreal tried = size; tried >= SmallestSize; tried -= SizeStep) {
        if (metricsFor(tried, bold).horizontalAdvance(text) <= width)
            return {text, tried};
    }
    return {metricsFor(SmallestSize, bold).elidedText(text, Qt::ElideMiddle, width), SmallestSize};
}

QStringList wrapped(const QString &text, qreal size, bool bold, qreal width)
{
    const QFontMetricsF metrics = metricsFor(size, bold);
    QStringList lines;
    QString line;
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        // A word too wide even alone is cut into pieces that fill whole lines; its last piece
        // starts the new line, so the next words can still join it.
        while (metrics.horizontalAdvance(word) > width) {
            const qsizetype length = fittingPrefix(metrics, word, width);
            lines << word.left(length);
            word = word.mid(length);
        }
        line = word;
    }
    // Empty or all-space text still gives one empty line, so callers always get at least one line.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

} // namespace SheetText
