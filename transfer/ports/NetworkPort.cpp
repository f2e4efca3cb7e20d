// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ports/NetworkPort.h"

#include <QRegularExpression>

// The patterns end in \z, not $: $ also matches before a final line feed,
// which would let "tcp://shack:2000\n" through as a port.
namespace {

const QString Rfc2217Scheme = QStringLiteral("rfc2217://");
const QString RawTcpScheme = QStringLiteral("tcp://");

// A host name of letters, digits and hyphens in dot-separated labels; a
// name that could be read any other way (spaces, slashes, an @) is not one.
bool isHostName(const QString &host)
{
    static const QRegularExpression name(
        QStringLiteral("^(?=.{1,253}\\z)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\.?\\z"));
    return name.match(host).hasMatch();
}

bool isIPv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    static const QRegularExpression octet(
        QStringLiteral("^(25[0-5]|2[0-4][0-9]|1[0-9]{2}|[1-9]?[0-9])\\z"));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        if (!octet.match(part).hasMatch())
            return false;
    }
    return true;
}

// An IPv6 address in its text form (RFC 4291): eight groups of up to four
// hex digits, one run of them shortened to "::", the last two may be
// written as an IPv4 address. No zone: a link-local zone names an interface
// of this machine, never a remote station.
bool isIPv6(const QString &text)
{
    static const QRegularExpression group(QStringLiteral("^[0-9A-Fa-f]{1,4}\\z"));
    const auto groupsIn = [](const QString &part, bool mayEndInIPv4) -> int {
        if (part.isEmpty())
            return 0;
        const QStringList groups = part.split(QLatin1Char(':'));
        int count = 0;
        for (int i = 0; i < groups.size(); ++i) {
            if (mayEndInIPv4 && i == groups.size() - 1 && isIPv4(groups.at(i)))
                count += 2;
            else if (group.match(groups.at(i)).hasMatch())
                count += 1;
            else
                return -1;
        }
        return count;
    };
    const int shortened = text.indexOf(QStringLiteral("::"));
    if (shortened < 0)
        return groupsIn(text, true) == 8;
    if (text.indexOf(QStringLiteral("::"), shortened + 1) >= 0)
        return false;
    const int before = groupsIn(text.left(shortened), false);
    const int after = groupsIn(text.mid(shortened + 2), true);
    return before >= 0 && after >= 0 && before + after < 8;
}

std::optional<NetworkPort> refused(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return std::nullopt;
}

} // namespace

bool NetworkPort::isNetworkName(const QString &text)
{
    return text.startsWith(Rfc2217Scheme, Qt::CaseInsensitive) ||
           text.startsWith(RawTcpScheme, Qt::CaseInsensitive);
}

std::optional<NetworkPort> NetworkPort::parse(const QString &text, QString *why)
{
    NetworkPort port;
    QString rest;
    if (text.startsWith(Rfc2217Scheme, Qt::CaseInsensitive)) {
        port.protocol = Protocol::Rfc2217;
        rest = text.mid(Rfc2217Scheme.size());
    } else if (text.startsWith(RawTcpScheme, Qt::CaseInsensitive)) {
        port.protocol = Protocol::RawTcp;
        rest = text.mid(RawTcpScheme.size());
    } else {
        return refused(why, QStringLiteral("a network port starts with rfc2217:// or tcp://"));
    }

    const int colon = rest.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return refused(why, QStringLiteral("the network port needs HOST:PORT"));
    QString host = rest.left(colon);
    const QString number = rest.mid(colon + 1);

    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) {
        host = host.mid(1, host.size() - 2);
        if (!isIPv6(host))
            return refused(why, QStringLiteral("not an IPv6 address between the brackets"));
    } else if (host.contains(QLatin1Char(':'))) {
        return refused(why, QStringLiteral("an IPv6 address goes in brackets: [ADDRESS]:PORT"));
    } else if (!isHostName(host)) {
        return refused(why, QStringLiteral("not a host name or an address"));
    }

    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}\\z"));
    const int value = digits.match(number).hasMatch() ? number.toInt() : 0;
    if (value < 1 || value > 65535)
        return refused(why, QStringLiteral("the network port's number is 1 to 65535"));

    port.host = host;
    port.port = quint16(value);
    return port;
}

QString NetworkPort::url() const
{
    const QString scheme = protocol == Protocol::Rfc2217 ? Rfc2217Scheme : RawTcpScheme;
    const QString shownHost =
        host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return scheme + shownHost.toLower() + QLatin1Char(':') + QString::number(port);
}

bool NetworkPort::operator==(const NetworkPort &other) const
{
    return protocol == other.protocol && host.compare(other.host, Qt::CaseInsensitive) == 0 &&
           port == other.port;
}
