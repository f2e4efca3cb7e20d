// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/SimulatedSequencer.h"
#include "transfer/procedures/TransferWait.h"

#include <QList>

#include <functional>

// A wait that takes no real time: it lets the simulated sequencer read what
// was sent, moves a virtual clock on, and lets the sequencer answer.
class VirtualWait : public TransferWait
{
public:
    explicit VirtualWait(SimulatedSequencer *sim = nullptr) : m_sim(sim)
    {
        if (m_sim)
            m_sim->setClock([this] { return m_now; });
    }

    void wait(int milliseconds) override
    {
        waits.append(milliseconds);
        if (m_sim)
            m_sim->pump();
        if (duringWait)
            duringWait(milliseconds);
        m_now += milliseconds;
        if (m_sim)
            m_sim->pump();
    }

    qint64 now() const { return m_now; }

    QList<int> waits;
    // Runs inside each wait, after the sequencer has read what was sent.
    std::function<void(int)> duringWait;

private:
    SimulatedSequencer *m_sim;
    qint64 m_now = 0;
};
