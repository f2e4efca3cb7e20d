// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/line/NetworkSocket.h"
#include "transfer/line/Rfc2217Codec.h"
#include "transfer/line/SerialLine.h"
#include "transfer/ports/NetworkPort.h"

#include <memory>
#include <optional>

// A serial port served over the network (NetworkPort): raw bytes over TCP,
// or telnet with the COM-PORT-OPTION, where this program sets the far line
// itself, on the NetworkSocket of the system built for. Synchronous like the serial back ends, with
// the same limits: at most inputLimit bytes kept, everything written on its way before write()
// returns, and a server that drops the connection let go like a hung-up
// device. Connects only to the host the user named, listens nowhere.
class NetworkLine : public SerialLine
{
public:
    NetworkLine(QObject *owner, qint64 inputLimit);
    ~NetworkLine() override;

    bool open(const QString &device, int baud) override;
    bool isOpen() const override;
    void close() override;
    QSerialPort::SerialPortError openError() const override { return m_openError; }
    QString openReason() const override { return m_openReason; }
    QString openedPath() const override;
    void purge() override;
    QByteArray heldInput() override { return m_input; }
    qint64 write(const QByteArray &bytes) override;
    QByteArray readWaiting() override;

    // How long a connection may take to complete, the host's look-up included.
    static constexpr int ConnectMilliseconds = 5000;

private:
    bool connectTo(const NetworkPort &port);
    bool awaitServerReady();
    bool refuseOpen(QSerialPort::SerialPortError error, const QString &reason);
    void takeArrived();
    void sendNow(const QByteArray &bytes);

    std::unique_ptr<NetworkSocket> m_socket;
    const qint64 m_inputLimit;
    std::optional<NetworkPort> m_port;
    std::optional<Rfc2217Codec> m_codec;
    QByteArray m_input;
    QSerialPort::SerialPortError m_openError = QSerialPort::NoError;
    QString m_openReason;
};
