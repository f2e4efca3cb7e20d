// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/PrintableText.h"

#include <QChar>
#include <QList>

namespace PrintableText {

namespace {

// A name's byte that is not UTF-8 travels as a lone surrogate U+DC80 + byte.
constexpr char16_t FirstByteSurrogate = 0xDC80;
// U+DC80 to U+DCFF cover the bytes 0x80 to 0xFF.
constexpr char16_t LastByteSurrogate = 0xDCFF;

void appendEscaped(QString &out, char32_t c)
{
    if (c == '\r')
        out += QLatin1String("\\r");
    else if (c == '\n')
        out += QLatin1String("\\n");
    else if (c == '\\')
        out += QLatin1String("\\\\");
    else if (c <= 0xFF)
        out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    else
        out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
}

// Shows nothing, or moves or joins what is around it.
bool isInvisible(char32_t c)
{
    // The category is taken from the whole code point. These categories print nothing, or reorder
    // or join the text around them.
    switch (QChar::category(c)) {
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return true;
    default:
        return false;
    }
}

} // namespace

bool isControl(char32_t c)
{
    // The C0 controls, DEL and the C1 controls.
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

bool containsControl(const QString &text)
{
    // toUcs4 counts a surrogate pair as a single code point.
    for (const char32_t c : text.toUcs4()) {
        if (isControl(c))
            return true;
    }
    return false;
}

QString fromText(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        char32_t c = unit.unicode();
        // A proper pair becomes one code point. A lone surrogate in the byte range becomes its
        // byte, so U+DCE9 gives 0xE9. Any other lone surrogate is escaped by isInvisible.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(unit, text[++i]);
        else if (c >= FirstByteSurrogate && c <= LastByteSurrogate)
            c -= 0xDC00; // the byte itself
        // The last test catches a byte recovered from a surrogate, which is escaped as \xhh so it
        // can be told apart from the real character of the same value.
        if (isControl(c) || c == '\\' || isInvisible(c) ||
            (c >= 0x80 && c <= 0xFF && unit.unicode() != c))
            appendEscaped(out, c);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString withControlsEscaped(const QString &text)
{
    QString out;
    // Unlike fromText, backslashes pass through as they are and byte surrogates are not decoded;
    // lone surrogates are still escaped by their category.
    for (const char32_t c : text.toUcs4()) {
        if (isControl(c) || isInvisible(c))
            appendEscaped(out, c);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString excerpt(const QString &text, int maxLength)
{
    // maxLength counts UTF-16 units before escaping, so the shown text can be longer than it.
    if (text.size() <= maxLength)
        return fromText(text);
    qsizetype cut = maxLength;
    // Cutting after a high surrogate would split a pair, so the cut moves back one unit.
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return fromText(text.left(cut)) + QLatin1String("...");
}

QString fromBytes(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const uchar u = uchar(byte);
        // Printable ASCII other than the backslash is kept. A newline byte gives "\n", and 0x80
        // gives "\x80".
        if (u >= 0x20 && u < 0x7F && byte != '\\')
            out += QLatin1Char(byte);
        else
            appendEscaped(out, u);
    }
    return out;
}

QString fromFirmware(const QByteArray &bytes)
{
    QString out;
    for (const char byte : bytes) {
        // Each byte is read as the Latin-1 code point of the same value. Controls and invisible
        // ones, such as the soft hyphen, are escaped.
        const char32_t c = uchar(byte);
        if (isControl(c) || isInvisible(c))
            appendEscaped(out, c);
        else
            out += QChar(c);
    }
    return out;
}

} // namespace PrintableText
