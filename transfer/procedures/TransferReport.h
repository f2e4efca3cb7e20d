// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "storage/SettingsOrigin.h"

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

// Everything a transfer ended with, in one value: what was done, how it
// ended, on which port, what the sequencer answered and when. Every
// listener takes it from finished alone, so none reads a control, the
// adapter or another listener's work back.
struct TransferReport
{
    Q_GADGET

public:
    enum class Direction { Read, Write };
    Q_ENUM(Direction)
    enum class Outcome { Success, PortWillNotOpen, NoSoundAnswer, WriteNotConfirmed };
    Q_ENUM(Outcome)

    Direction direction = Direction::Read;
    Outcome outcome = Outcome::NoSoundAnswer;
    // The port as the user named it (a device as typed, or the name of a
    // port number), escaped to one printable line, and the device opened.
    QString port;
    QString device;
    // A sound answer's two firmware characters, one a byte, as they came.
    QString firmware;
    // A sound answer's image as the line carried it: the window applies
    // exactly this, its faults and messages included.
    QString answerImage;
    // The settings the answer holds: for a read those the sequencer holds
    // (decodeAnswer), for a write those it stored. None when the answer was
    // not sound, or is sound but holds no settings (settingsProblem says why).
    std::optional<SequencerSettings> settings;
    QString settingsProblem;
    // A read's timeout byte that is none of the timeouts while the timeout
    // tone is off (the settings then hold the default timeout).
    std::optional<int> unusedTimeoutByte;
    QDateTime time; // when the transfer ended

    bool succeeded() const { return outcome == Outcome::Success; }
    // Where a successful transfer's settings came from, for the files, the
    // history and the sheet: the one place an origin is made of a transfer.
    std::optional<SettingsOrigin> origin() const;
};

Q_DECLARE_METATYPE(TransferReport)
