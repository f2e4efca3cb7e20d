// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>
#include <utility>

// The sequencer the benchmark's transfers talk to.
class Sequencer
{
public:
    virtual ~Sequencer() = default;
    // What the port selector is given.
    virtual QString port() const = 0;
    virtual void beforeTransfer() {}
    // Bytes on the wire during the last transfer; -1 when they cannot be seen.
    virtual qint64 wireBytes() { return -1; }
};

// One behind a port another program serves (--port).
class ExternalSequencer : public Sequencer
{
public:
    explicit ExternalSequencer(QString port) : m_port(std::move(port)) {}
    QString port() const override { return m_port; }

private:
    QString m_port;
};

// The simulated sequencer in this process, on a pseudo-terminal where the
// system has them (one back end a system); empty, with the reason in error,
// where it cannot start.
std::unique_ptr<Sequencer> startInProcessSequencer(QString *error);
