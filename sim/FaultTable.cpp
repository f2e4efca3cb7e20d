// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/FaultTable.h"

namespace {

// A fault paired with its command-line name. all(), name() and fromName() each read the same
// table, so a fault without a row has no name and cannot be chosen.
struct Entry
{
    SequencerFault fault;
    const char *name;
};

// In the order --help lists them.
constexpr Entry Table[] = {
    {SequencerFault::None, "none"},
    {SequencerFault::Silent, "silent"},
    {SequencerFault::Late, "late"},
    {SequencerFault::Truncated, "truncated"},
    {SequencerFault::WrongTerminator, "wrong-terminator"},
    {SequencerFault::LowercaseEcho, "lowercase-echo"},
    {SequencerFault::IgnoreWrites, "ignore-writes"},
    {SequencerFault::Garbage, "garbage"},
    {SequencerFault::Flood, "flood"},
    {SequencerFault::HangUp, "hang-up"},
};

} // namespace

namespace FaultTable {

QList<SequencerFault> all()
{
    QList<SequencerFault> faults;
    for (const Entry &entry : Table)
        faults.append(entry.fault);
    return faults;
}

// Linear search through the table; a fault missing from it yields an empty string.
QString name(SequencerFault fault)
{
    for (const Entry &entry : Table) {
        if (entry.fault == fault)
            return QLatin1String(entry.name);
    }
    return QString();
}

// Exact, case-sensitive match against the table's names: "late" gives SequencerFault::Late, while
// "Late" or "late " gives nullopt.
std::optional<SequencerFault> fromName(const QString &name)
{
    for (const Entry &entry : Table) {
        if (name == QLatin1String(entry.name))
            return entry.fault;
    }
    return std::nullopt;
}

} // namespace FaultTable
