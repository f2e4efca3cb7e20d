// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>

// The ways the simulated sequencer misbehaves on purpose.
enum class SequencerFault {
    None,
    Silent,          // answers nothing
    Late,            // answers after the late delay
    Truncated,       // answer cut to 35 characters
    WrongTerminator, // 37th character is not a line feed
    LowercaseEcho,   // image in lowercase
    IgnoreWrites,    // never stores a written image
    Garbage,         // a 37-character answer of non-hex bytes
    Flood,           // megabytes of arbitrary bytes, NUL and 0xFF included
    HangUp,          // closes the line after the first line (or as many as set)
};

// Each fault with the name the command line and the documents use for it.
namespace FaultTable {

QList<SequencerFault> all();
QString name(SequencerFault fault);
std::optional<SequencerFault> fromName(const QString &name);

} // namespace FaultTable
