// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/line/Rfc2217Codec.h"

#include <QStringBuilder>

namespace {

// The options this program agrees to, on either side: 8-bit data,
// no go-ahead, and the serial port's own option.
bool accepted(quint8 option)
{
    return option == Rfc2217Codec::Binary || option == Rfc2217Codec::SuppressGoAhead ||
           option == Rfc2217Codec::ComPortOption;
}

QByteArray bytes(std::initializer_list<quint8> values)
{
    QByteArray out;
    for (const quint8 value : values)
        out += char(value);
    return out;
}

// One COM-PORT-OPTION command with its value, the value's IAC bytes doubled.
QByteArray comPortCommand(quint8 command, const QByteArray &value)
{
    return bytes({Rfc2217Codec::IAC, Rfc2217Codec::SB, Rfc2217Codec::ComPortOption, command}) +
           Rfc2217Codec::encodeData(value) + bytes({Rfc2217Codec::IAC, Rfc2217Codec::SE});
}

QByteArray bigEndian(quint32 value)
{
    return bytes({quint8(value >> 24), quint8(value >> 16), quint8(value >> 8), quint8(value)});
}

} // namespace

Rfc2217Codec::Rfc2217Codec(quint32 baud) : m_baud(baud)
{
    // opening() asks for these; a later DO or WILL for them is the answer,
    // not a question, and gets no reply.
    for (const quint8 option : {Binary, SuppressGoAhead, ComPortOption})
        m_weWill[option] = true;
    for (const quint8 option : {Binary, SuppressGoAhead})
        m_theyWill[option] = true;
}

QByteArray Rfc2217Codec::opening() const
{
    constexpr quint8 EightBits = 8, NoParity = 1, OneStopBit = 1, NoFlowControl = 1;
    return bytes({IAC, WILL, Binary, IAC, DO, Binary, IAC, WILL, SuppressGoAhead, IAC, DO,
                  SuppressGoAhead, IAC, WILL, ComPortOption}) +
           comPortCommand(SetBaudRate, bigEndian(m_baud)) +
           comPortCommand(SetDataSize, bytes({EightBits})) +
           comPortCommand(SetParity, bytes({NoParity})) +
           comPortCommand(SetStopSize, bytes({OneStopBit})) +
           comPortCommand(SetControl, bytes({NoFlowControl}));
}

QByteArray Rfc2217Codec::encodeData(const QByteArray &data)
{
    QByteArray out;
    out.reserve(data.size());
    for (const char c : data) {
        out += c;
        if (quint8(c) == IAC)
            out += c;
    }
    return out;
}

QByteArray Rfc2217Codec::purgeBoth()
{
    constexpr quint8 BothBuffers = 3;
    return comPortCommand(PurgeData, bytes({BothBuffers}));
}

QByteArray Rfc2217Codec::decode(const QByteArray &incoming)
{
    QByteArray data;
    for (const char c : incoming) {
        const quint8 byte = quint8(c);
        switch (m_state) {
        case State::Data:
            if (byte == IAC)
                m_state = State::Command;
            else
                data += c;
            break;
        case State::Command:
            if (byte == IAC) {
                data += c;
                m_state = State::Data;
            } else if (byte >= WILL && byte <= DONT) {
                m_verb = byte;
                m_state = State::Option;
            } else if (byte == SB) {
                m_sub.clear();
                m_subOverflow = false;
                m_state = State::Sub;
            } else {
                // NOP, go-ahead, break and the like mean nothing to a serial line.
                m_state = State::Data;
            }
            break;
        case State::Option:
            takeOption(m_verb, byte);
            m_state = State::Data;
            break;
        case State::Sub:
            if (byte == IAC)
                m_state = State::SubCommand;
            else if (m_sub.size() < SubLimit)
                m_sub += c;
            else
                m_subOverflow = true;
            break;
        case State::SubCommand:
            if (byte == IAC) {
                if (m_sub.size() < SubLimit)
                    m_sub += c;
                else
                    m_subOverflow = true;
                m_state = State::Sub;
            } else {
                // IAC SE ends it; a server that leaves out the SE has ended it
                // all the same, and the byte is read as a command of its own.
                endSub();
                m_state = State::Command;
                if (byte == SE)
                    m_state = State::Data;
                else
                    data += decode(QByteArray(1, c));
            }
            break;
        }
    }
    return data;
}

QByteArray Rfc2217Codec::takeReplies()
{
    QByteArray replies;
    replies.swap(m_replies);
    return replies;
}

void Rfc2217Codec::takeOption(quint8 verb, quint8 option)
{
    switch (verb) {
    case DO:
        if (!accepted(option))
            reply(WONT, option);
        else if (!m_weWill[option]) {
            m_weWill[option] = true;
            reply(WILL, option);
        }
        break;
    case DONT:
        // Our offer refused, or withdrawn: nothing to answer.
        if (option == ComPortOption)
            m_comPortRefused = true;
        m_weWill[option] = false;
        break;
    case WILL:
        if (!accepted(option))
            reply(DONT, option);
        else if (!m_theyWill[option]) {
            m_theyWill[option] = true;
            reply(DO, option);
        }
        break;
    case WONT:
        m_theyWill[option] = false;
        break;
    }
}

void Rfc2217Codec::endSub()
{
    if (m_subOverflow || m_sub.size() < 2 || quint8(m_sub.at(0)) != ComPortOption)
        return;
    // The server's word on the baud rate it set; notifications of line and
    // modem state and the other answers change nothing here.
    if (quint8(m_sub.at(1)) == ServerOffset + SetBaudRate && m_sub.size() == 6) {
        quint32 baud = 0;
        for (int i = 2; i < 6; ++i)
            baud = (baud << 8) | quint8(m_sub.at(i));
        m_confirmedBaud = baud;
    }
}

void Rfc2217Codec::reply(quint8 verb, quint8 option)
{
    m_replies += bytes({IAC, verb, option});
}
