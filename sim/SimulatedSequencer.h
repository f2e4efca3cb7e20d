// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/ExchangeRecord.h"
#include "sim/FaultTable.h"
#include "sim/FirmwareModel.h"
#include "sim/PseudoTerminal.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QSocketNotifier;
class QTimer;

// Plays the sequencer's firmware on the master side of a pseudo-terminal:
// answers "S" with a settings response, stores the image of a "U" frame
// whose checksum is right and ignores "R". The bytes received are recorded
// with the time they were read, the most recent ones only (see the limits
// below). Fault modes misbehave on purpose.
//
// This class runs the exchange, by itself from the event loop or when
// pumped: the firmware (FirmwareModel, its faults named in FaultTable), the
// line (PseudoTerminal) and the record (ExchangeRecord) are its parts.
class SimulatedSequencer : public QObject
{
    Q_OBJECT

public:
    using Fault = SequencerFault;
    static QList<Fault> allFaults() { return FaultTable::all(); }
    static QString faultName(Fault fault) { return FaultTable::name(fault); }
    static std::optional<Fault> faultFromName(const QString &name)
    {
        return FaultTable::fromName(name);
    }

    using Arrival = ExchangeRecord::Arrival;
    using Line = ExchangeRecord::Line;
    using LineSettings = PseudoTerminal::LineSettings;

    using Clock = std::function<qint64()>;

    static constexpr int DefaultLateDelay = FirmwareModel::DefaultLateDelay;
    static constexpr qint64 FloodSize = FirmwareModel::FloodSize;
    // A request is not answered while this much is still waiting to go out,
    // so a peer that keeps asking during a flood cannot pile floods up.
    static constexpr qint64 MaxBacklog = FloodSize;
    // The record keeps the latest arrivals up to this many bytes in all, and
    // the latest lines up to this many.
    static constexpr qint64 MaxRecordedBytes = ExchangeRecord::MaxBytes;
    static constexpr int MaxRecordedLines = ExchangeRecord::MaxLines;
    inline static const QByteArray DefaultFirmware = FirmwareModel::DefaultFirmware;
    inline static const char ResponseLead = FirmwareModel::ResponseLead;

    explicit SimulatedSequencer(QObject *parent = nullptr);
    ~SimulatedSequencer() override;

    bool start(QString *error = nullptr);
    void stop();
    QString devicePath() const { return m_line.devicePath(); }
    bool isHungUp() const { return m_hungUp; }

    QByteArray image() const { return m_firmware.image(); }
    bool setImage(const QByteArray &image) { return m_firmware.setImage(image); }
    static bool isImage(const QByteArray &image) { return FirmwareModel::isImage(image); }
    // Two characters, or fewer for a sick sequencer.
    void setFirmware(const QByteArray &firmware) { m_firmware.setFirmware(firmware); }
    void setFault(Fault fault) { m_firmware.setFault(fault); }
    Fault fault() const { return m_firmware.fault(); }
    void setLateDelay(int milliseconds) { m_firmware.setLateDelay(milliseconds); }
    // How many characters a truncated answer keeps (35 unless told).
    void setTruncatedLength(int length) { m_firmware.setTruncatedLength(length); }
    // With the hang-up fault: how many lines arrive before the line drops.
    void setHangUpAfterLines(int lines) { m_firmware.setHangUpAfterLines(lines); }

    // Milliseconds; a steady clock unless a test supplies a virtual one.
    void setClock(Clock clock);
    qint64 now() const { return m_clock(); }

    // Answers by itself from the event loop, in real time.
    void setAutoPump(bool on);
    // Reads what has arrived and sends every answer that is due.
    void pump();

    LineSettings lineSettings() const { return m_line.lineSettings(); }
    const QList<Arrival> &arrivals() const { return m_record.arrivals(); }
    const QList<Line> &lines() const { return m_record.lines(); }
    QByteArray receivedBytes() const { return m_record.receivedBytes(); }
    void clearRecord() { m_record.clear(); }

signals:
    void lineReceived(qint64 at, const QByteArray &line);
    void bytesSent(qint64 at, const QByteArray &bytes);

private:
    struct Scheduled
    {
        qint64 due;
        QByteArray bytes;
    };

    void readAvailable();
    void takeIn(qint64 at, const QByteArray &bytes);
    void handleLine(qint64 at, const QByteArray &line);
    void scheduleAnswer();
    qint64 backlog() const;
    void sendDue();
    void hangUp();
    void scheduleNextPump();
    void updateNotifiers();
    void dropNotifiers();

    PseudoTerminal m_line;
    FirmwareModel m_firmware;
    ExchangeRecord m_record;
    bool m_hungUp = false;
    Clock m_clock;

    QByteArray m_partialLine;
    QList<Scheduled> m_scheduled;
    QByteArray m_output;

    bool m_autoPump = false;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QTimer *m_dueTimer = nullptr;
};
