// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// A serial port served over the network, as the user names it:
// rfc2217://HOST:PORT (telnet with the COM-PORT-OPTION: this program sets
// the far line) or tcp://HOST:PORT (raw bytes: the far end's own
// configuration sets the line). HOST is a name, an IPv4 address or an IPv6
// address in brackets.
struct NetworkPort
{
    enum class Protocol { Rfc2217, RawTcp };

    Protocol protocol = Protocol::Rfc2217;
    // Without brackets, as a socket takes it.
    QString host;
    quint16 port = 0;

    // Whether the text is meant as a network port at all: it starts with
    // one of the two schemes, whatever its case. Anything else is a serial
    // port's number or device.
    static bool isNetworkName(const QString &text);
    // The port the text names, or nothing with the reason in why.
    static std::optional<NetworkPort> parse(const QString &text, QString *why);

    // The one spelling of this port, for the history and the messages.
    QString url() const;

    bool operator==(const NetworkPort &other) const;
};
