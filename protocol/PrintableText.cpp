#include "PrintableText.h"

#include <QList>

namespace PrintableText {

namespace {

void appendEscaped(QString &out, char32_t c)
{
    if (c == '\r')
        out += QLatin1String("\\r");
    else if (c == '\n')
        out += QLatin1String("\\n");
    else if (c == '\\')
        out += QLatin1String("\\\\");
    else
        out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
}

} // namespace

bool isControl(char32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

bool containsControl(const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        if (isControl(c))
            return true;
    }
    return false;
}

QString fromText(const QString &text)
{
    QString out;
    for (const char32_t c : text.toUcs4()) {
        if (isControl(c) || c == '\\')
            appendEscaped(out, c);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString withControlsEscaped(const QString &text)
{
    QString out;
    for (const char32_t c : text.toUcs4()) {
        if (isControl(c))
            appendEscaped(out, c);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString fromBytes(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const uchar u = uchar(byte);
        if (u >= 0x20 && u < 0x7F && byte != '\\')
            out += QLatin1Char(byte);
        else
            appendEscaped(out, u);
    }
    return out;
}

} // namespace PrintableText
