// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/ports/SerialPortListing.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class TransferWait;

// Finds the adapter the user plugs in: the port that appears in the list
// after the search started. A port unplugged meanwhile counts as new when
// it comes back. Only the list is read; nothing is sent to any port.
class PortFinder
{
public:
    static constexpr int PollInterval = 500; // ms
    static constexpr int Patience = 60000;   // ms: a minute to plug it in
    static inline const QString Instruction =
        QStringLiteral("Unplug the adapter (or leave it out), then plug it in");

    explicit PortFinder(PortListSource &ports);

    // Takes the ports there are now as the ones already known.
    void start();
    // Looks once; the new port, if one has appeared.
    std::optional<SerialPortEntry> poll();

    // Polls through the wait until a port appears, the patience runs out or
    // stopped() says so.
    std::optional<SerialPortEntry> waitForNewPort(TransferWait &wait,
                                                  const std::function<bool()> &stopped = {});

private:
    PortListSource &m_ports;
    QSet<QString> m_known;
};
