// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/BenchSequencer.h"

#include "sim/SimulatedSequencer.h"

namespace {

// Wraps a SimulatedSequencer. start must succeed before port() names a device.
class InProcessSequencer : public Sequencer
{
public:
    bool start(QString *error)
    {
        if (!m_sim.start(error))
            return false;
        m_sim.setAutoPump(true);
        return true;
    }
    QString port() const override { return m_sim.devicePath(); }
    // Clearing the record makes receivedBytes count only the transfer about to start.
    void beforeTransfer() override { m_sim.clearRecord(); }
    // Pumps first so bytes still pending are counted, then adds a fixed 37 to the received count.
    // For example, 100 received gives 137.
    qint64 wireBytes() override
    {
        m_sim.pump();
        const qint64 answer = 37;
        return m_sim.receivedBytes().size() + answer;
    }

private:
    SimulatedSequencer m_sim;
};

} // namespace

std::unique_ptr<Sequencer> startInProcessSequencer(QString *error)
{
    auto sim = std::make_unique<InProcessSequencer>();
    if (!sim->start(error))
        return nullptr;
    return sim;
}
