// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// The telnet side of a serial port served over the network with the
// COM-PORT-OPTION (RFC 2217), free of any socket: the bytes that open a
// session and set the far line, data with its IAC bytes doubled, and the
// decoding of what the server sends, escapes split across reads included.
// The far end is a program we did not write: everything it sends is taken
// byte by byte, within limits, and never trusted to be well formed.
class Rfc2217Codec
{
public:
    // How the far line is set: always 8 data bits, no parity, one stop bit
    // and no flow control, the only framing the sequencer speaks.
    explicit Rfc2217Codec(quint32 baud);

    // Everything a session opens with, sent in one go without waiting for a
    // reply to any of it: the options we offer, the four line settings and
    // SET-CONTROL. A server that answers late or never still gets the data.
    QByteArray opening() const;
    // Data for the line, each IAC byte doubled.
    static QByteArray encodeData(const QByteArray &data);
    // Asks the server to drop what it holds in both directions.
    static QByteArray purgeBoth();

    // Takes bytes as they arrive and returns the line's data among them.
    // Answers the protocol asks for (an option refused or agreed) gather in
    // takeReplies(), to be sent before any further data.
    QByteArray decode(const QByteArray &incoming);
    QByteArray takeReplies();

    // What the server has said of the session so far.
    bool comPortRefused() const { return m_comPortRefused; }
    std::optional<quint32> confirmedBaud() const { return m_confirmedBaud; }

    // Telnet's bytes, as RFC 854, 856, 858 and 2217 number them.
    enum : quint8 {
        SE = 240,
        SB = 250,
        WILL = 251,
        WONT = 252,
        DO = 253,
        DONT = 254,
        IAC = 255,
        Binary = 0,
        SuppressGoAhead = 3,
        ComPortOption = 44,
    };
    // COM-PORT-OPTION commands from the client; the server answers each
    // with the same number plus ServerOffset.
    enum : quint8 {
        SetBaudRate = 1,
        SetDataSize = 2,
        SetParity = 3,
        SetStopSize = 4,
        SetControl = 5,
        PurgeData = 12,
        ServerOffset = 100,
    };

private:
    enum class State { Data, Command, Option, Sub, SubCommand };
    // The longest subnegotiation kept; a longer one is read to its end and dropped.
    static constexpr int SubLimit = 64;

    void takeOption(quint8 verb, quint8 option);
    void endSub();
    void reply(quint8 verb, quint8 option);

    const quint32 m_baud;
    State m_state = State::Data;
    quint8 m_verb = 0;
    QByteArray m_sub;
    bool m_subOverflow = false;
    QByteArray m_replies;
    // Options each side has agreed to, by option number.
    bool m_weWill[256] = {};
    bool m_theyWill[256] = {};
    bool m_comPortRefused = false;
    std::optional<quint32> m_confirmedBaud;
};
