// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair held from the master side, where the simulated
// sequencer sits; the device to open is the slave, kept open here as well
// so that the line survives its client closing it. Both sides never block.
class PseudoTerminal
{
public:
    // The slave side's settings as its client left them.
    struct LineSettings
    {
        int baud = 0;
        int dataBits = 0;
        bool parity = true;
        bool twoStopBits = true;
        bool hardwareFlow = true;
        bool softwareFlow = true;
        bool raw = false;
    };

    PseudoTerminal() = default;
    ~PseudoTerminal() { close(); }
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // On failure, error says which call failed and why.
    bool open(QString *error);
    // Closing the master hangs the line up for its client.
    void close();
    bool isOpen() const { return m_master >= 0; }

    int masterDescriptor() const { return m_master; }
    QString devicePath() const { return m_devicePath; }

    // What has arrived, up to one chunk; empty when nothing waits.
    QByteArray readChunk();
    // Writes as much of the bytes as the line takes now and removes it.
    void writeSome(QByteArray &bytes);

    LineSettings lineSettings() const;

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_devicePath;
};
