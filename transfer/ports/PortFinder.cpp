// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ports/PortFinder.h"

#include "transfer/procedures/TransferWait.h"

PortFinder::PortFinder(PortListSource &ports) : m_ports(ports) {}

void PortFinder::start()
{
    // Every device listed now counts as known, so a port is new only if it appears after this
    // call.
    m_known.clear();
    for (const SerialPortEntry &port : m_ports.ports())
        m_known.insert(port.device);
}

std::optional<SerialPortEntry> PortFinder::poll()
{
    const QList<SerialPortEntry> now = m_ports.ports();
    QSet<QString> present;
    for (const SerialPortEntry &port : now)
        present.insert(port.device);
    // Forget what was unplugged, so that plugging it back in is seen.
    m_known.intersect(present);
    // Returns the first unknown port in list order and records it, so that the next poll reports
    // the next new one.
    for (const SerialPortEntry &port : now) {
        if (!m_known.contains(port.device)) {
            m_known.insert(port.device);
            return port;
        }
    }
    return std::nullopt;
}

std::optional<SerialPortEntry> PortFinder::waitForNewPort(TransferWait &wait,
                                                          const std::function<bool()> &stopped)
{
    start();
    // This makes at most 60000 / 500 = 120 polls. stopped is checked before each wait, so a stop
    // takes effect within one interval.
    for (int waited = 0; waited < Patience; waited += PollInterval) {
        if (stopped && stopped())
            break;
        wait.wait(PollInterval);
        if (std::optional<SerialPortEntry> found = poll())
            return found;
    }
    return std::nullopt;
}
