// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/FaultTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What the trseq-sim command line asks for.
struct SimOptions
{
    QByteArray image;
    QByteArray firmware;
    SequencerFault fault = SequencerFault::None;
    QString link; // empty: no link
    bool replaceLink = false;
    bool trace = false;

    // Reads the arguments into options. When there is nothing more to do
    // (help, version, a usage error) it has printed what it had to and
    // returns the exit status.
    static std::optional<int> parse(const QStringList &arguments, SimOptions *options);
};
