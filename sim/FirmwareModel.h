// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/FaultTable.h"

#include <QByteArray>

// The sequencer's firmware as the line sees it, with no line and no clock:
// what it makes of each line received, the settings image it holds and
// its answer to a settings request, each bent by the fault chosen.
class FirmwareModel
{
public:
    enum class Reaction {
        Nothing, // ignored, or stored without a word
        Answer,  // a settings request: answer() is due after answerDelay()
        HangUp,  // the line drops now
    };

    static constexpr int DefaultLateDelay = 6000;
    // What the flood fault sends in place of an answer.
    static constexpr qint64 FloodSize = 2 * 1024 * 1024;
    inline static const QByteArray DefaultFirmware = QByteArrayLiteral("31");
    inline static const char ResponseLead = '>';

    FirmwareModel();

    // lineNumber counts from 1: the line's place among those received.
    Reaction react(const QByteArray &line, int lineNumber);
    QByteArray answer() const;
    int answerDelay() const;

    QByteArray image() const { return m_image; }
    bool setImage(const QByteArray &image);
    // 32 hexadecimal digits, either case.
    static bool isImage(const QByteArray &image);
    // Two characters, or fewer for a sick sequencer.
    void setFirmware(const QByteArray &firmware) { m_firmware = firmware.left(2); }

    SequencerFault fault() const { return m_fault; }
    void setFault(SequencerFault fault) { m_fault = fault; }
    void setLateDelay(int milliseconds) { m_lateDelay = milliseconds; }
    void setTruncatedLength(int length) { m_truncatedLength = length; }
    void setHangUpAfterLines(int lines) { m_hangUpAfterLines = lines; }

private:
    void storeFrame(const QByteArray &content);
    QByteArray settingsResponse() const;

    QByteArray m_image;
    QByteArray m_firmware = DefaultFirmware;
    SequencerFault m_fault = SequencerFault::None;
    int m_lateDelay = DefaultLateDelay;
    int m_truncatedLength;
    int m_hangUpAfterLines = 1;
};
