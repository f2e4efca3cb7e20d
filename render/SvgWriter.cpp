// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/SvgWriter.h"

#include "colours/Colours.h"

#include <QStringList>

namespace SvgWriter {

namespace {

QString number(qreal value)
{
    // Six significant digits are used, so 793.700787 becomes "793.701". 'g' switches to exponent
    // form only for very large or very small values.
    return QString::number(value, 'g', 6);
}

// Text content and attribute values; control characters are left out, as
// XML 1.0 cannot carry them.
QString escaped(const QString &text)
{
    // Code units are handled one at a time; the two halves of a surrogate pair are both at least
    // 0x20 and pass through unchanged in order.
    QString result;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            result += QLatin1String("&amp;");
            break;
        case '<':
            result += QLatin1String("&lt;");
            break;
        case '>':
            result += QLatin1String("&gt;");
            break;
        // Single quotes are left as they are because every attribute here is quoted with double
        // quotes.
        case '"':
            result += QLatin1String("&quot;");
            break;
        case '\n':
        case '\t':
            result += c;
            break;
        default:
            // Code units below 0x20 other than newline and tab are dropped, so the text can be
            // shorter than the input.
            if (c.unicode() >= 0x20)
                result += c;
        }
    }
    return result;
}

QString colour(const QColor &c)
{
    // The output is "#rrggbb"; any alpha in the colour is not written.
    return c.name(QColor::HexRgb);
}

// A hatched box: its outline, then its lines in a group that strokes them.
QString hatchedBox(const Drawing::Shape &shape)
{
    // The group sets the stroke, its width and no fill for every child, so the lines and the
    // outline carry no attributes of their own.
    QStringList parts;
    parts << QStringLiteral("<g stroke=\"%1\" stroke-width=\"1\" fill=\"none\">")
                 .arg(colour(shape.colour));
    for (const QLineF &l : Drawing::hatchLines(shape.rect))
        parts << QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>")
                     .arg(number(l.x1()), number(l.y1()), number(l.x2()), number(l.y2()));
    // The outline comes after the hatch lines, so it is painted over their ends.
    parts << QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>")
                 .arg(number(shape.rect.x()), number(shape.rect.y()), number(shape.rect.width()),
                      number(shape.rect.height()))
          << QStringLiteral("</g>");
    return parts.join(QLatin1Char('\n'));
}

QString box(const Drawing::Shape &shape)
{
    if (shape.hatched)
        return hatchedBox(shape);
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>")
        .arg(number(shape.rect.x()), number(shape.rect.y()), number(shape.rect.width()),
             number(shape.rect.height()), colour(shape.colour));
}

QString line(const Drawing::Shape &shape)
{
    // The shape's size is used as the stroke width here; a dashed line alternates 4 units drawn
    // with 3 left blank.
    return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                          "stroke-width=\"%6\"%7/>")
        .arg(number(shape.line.x1()), number(shape.line.y1()), number(shape.line.x2()),
             number(shape.line.y2()), colour(shape.colour), number(shape.size),
             shape.dashed ? QStringLiteral(" stroke-dasharray=\"4 3\"") : QString());
}

// SVG places a text by its baseline; the drawing aligns it in a box.
QString text(const Drawing::Shape &shape)
{
    const QRectF &r = shape.rect;
    QString anchor = QStringLiteral("start");
    qreal x = r.left();
    // HCenter is tested before Right, so an alignment with both flags is centred.
    if (shape.alignment & Qt::AlignHCenter) {
        anchor = QStringLiteral("middle");
        x = r.center().x();
    } else if (shape.alignment & Qt::AlignRight) {
        anchor = QStringLiteral("end");
        x = r.right();
    }
    // The baseline is estimated from the font size, and the default is vertically centred. For
    // example, a box from 56 to 88 with size 22 gets y = 72 + 7.7 = 79.7. With AlignTop it gets 56
    // + 19.8 = 75.8.
    qreal y = r.center().y() + shape.size * 0.35;
    if (shape.alignment & Qt::AlignTop)
        y = r.top() + shape.size * 0.9;
    else if (shape.alignment & Qt::AlignBottom)
        y = r.bottom() - shape.size * 0.25;
    // xml:space="preserve" keeps runs of spaces that readers would otherwise collapse into one.
    return QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"%3\"%4 text-anchor=\"%5\" "
                          "fill=\"%6\" xml:space=\"preserve\">%7</text>")
        .arg(number(x), number(y), number(shape.size),
             shape.bold ? QStringLiteral(" font-weight=\"bold\"") : QString(), anchor,
             colour(shape.colour), escaped(shape.text));
}

} // namespace

QByteArray write(const Drawing &drawing, const QString &title, const QString &description)
{
    // The same width and height strings go into the size and the viewBox, so one SVG user unit is
    // one drawing unit.
    const QString width = number(drawing.size.width());
    const QString height = number(drawing.size.height());
    QStringList lines;
    // The paper-coloured rectangle comes first, so every shape is painted over it.
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
          << QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
                            "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" "
                            "font-family=\"sans-serif\">")
                 .arg(width, height)
          << QStringLiteral("<title>%1</title>").arg(escaped(title))
          << QStringLiteral("<desc>%1</desc>").arg(escaped(description))
          << QStringLiteral("<rect width=\"%1\" height=\"%2\" fill=\"%3\"/>")
                 .arg(width, height, colour(Colours::Paper));
    // Shapes are written in the drawing's order, so a later shape covers an earlier one where they
    // overlap.
    for (const Drawing::Shape &shape : drawing.shapes) {
        switch (shape.kind) {
        case Drawing::Shape::Kind::Box:
            lines << box(shape);
            break;
        case Drawing::Shape::Kind::Line:
            lines << line(shape);
            break;
        case Drawing::Shape::Kind::Text:
            lines << text(shape);
            break;
        }
    }
    lines << QStringLiteral("</svg>");
    // The lines are joined with newlines, encoded as UTF-8, and the file ends with a newline.
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

} // namespace SvgWriter
