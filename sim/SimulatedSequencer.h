#pragma once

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
class SimulatedSequencer : public QObject
{
    Q_OBJECT

public:
    enum class Fault {
        None,
        Silent,          // answers nothing
        Late,            // answers after the late delay
        Truncated,       // answer cut to 35 characters
        WrongTerminator, // 37th character is not a line feed
        LowercaseEcho,   // image in lowercase
        IgnoreWrites,    // never stores a written image
        Garbage,         // a 37-character answer of non-hex bytes
        Flood,           // megabytes of arbitrary bytes, NUL and 0xFF included
        HangUp,          // closes the line after the first line (or as many as set)
    };
    static QList<Fault> allFaults();
    static QString faultName(Fault fault);
    static std::optional<Fault> faultFromName(const QString &name);

    struct Arrival
    {
        qint64 at;
        QByteArray bytes;
    };
    struct Line
    {
        qint64 at;       // when its line feed was read
        QByteArray text; // as received, line end included
    };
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

    using Clock = std::function<qint64()>;

    static constexpr int DefaultLateDelay = 6000;
    static constexpr qint64 FloodSize = 2 * 1024 * 1024;
    // A request is not answered while this much is still waiting to go out,
    // so a peer that keeps asking during a flood cannot pile floods up.
    static constexpr qint64 MaxBacklog = FloodSize;
    // The record keeps the latest arrivals up to this many bytes in all, and
    // the latest lines up to this many.
    static constexpr qint64 MaxRecordedBytes = 1024 * 1024;
    static constexpr int MaxRecordedLines = 1000;
    inline static const QByteArray DefaultFirmware = QByteArrayLiteral("31");
    inline static const char ResponseLead = '>';

    explicit SimulatedSequencer(QObject *parent = nullptr);
    ~SimulatedSequencer() override;

    bool start(QString *error = nullptr);
    void stop();
    QString devicePath() const { return m_devicePath; }
    bool isHungUp() const { return m_hungUp; }

    QByteArray image() const { return m_image; }
    bool setImage(const QByteArray &image);
    static bool isImage(const QByteArray &image);
    // Two characters, or fewer for a sick sequencer.
    void setFirmware(const QByteArray &firmware) { m_firmware = firmware.left(2); }
    void setFault(Fault fault) { m_fault = fault; }
    Fault fault() const { return m_fault; }
    void setLateDelay(int milliseconds) { m_lateDelay = milliseconds; }
    // How many characters a truncated answer keeps (35 unless told).
    void setTruncatedLength(int length) { m_truncatedLength = length; }
    // With the hang-up fault: how many lines arrive before the line drops.
    void setHangUpAfterLines(int lines) { m_hangUpAfterLines = lines; }

    // Milliseconds; a steady clock unless a test supplies a virtual one.
    void setClock(Clock clock);
    qint64 now() const { return m_clock(); }

    // Answers by itself from the event loop, in real time.
    void setAutoPump(bool on);
    // Reads what has arrived and sends every answer that is due.
    void pump();

    LineSettings lineSettings() const;
    const QList<Arrival> &arrivals() const { return m_arrivals; }
    const QList<Line> &lines() const { return m_lines; }
    QByteArray receivedBytes() const;
    void clearRecord();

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
    void handleLine(const QByteArray &line);
    void answerSettingsRequest();
    void storeFrame(const QByteArray &content);
    QByteArray settingsResponse() const;
    qint64 backlog() const;
    void record(qint64 at, const QByteArray &bytes);
    void recordLine(qint64 at, const QByteArray &line);
    void sendDue();
    void flushOutput();
    void hangUp();
    void scheduleNextPump();
    void updateNotifiers();
    void dropNotifiers();

    int m_master = -1;
    int m_slave = -1; // held open so the line survives the client closing it
    QString m_devicePath;
    bool m_hungUp = false;

    QByteArray m_image;
    QByteArray m_firmware = DefaultFirmware;
    Fault m_fault = Fault::None;
    int m_lateDelay = DefaultLateDelay;
    int m_truncatedLength = 35;
    int m_hangUpAfterLines = 1;
    Clock m_clock;

    QByteArray m_partialLine;
    QList<Scheduled> m_scheduled;
    QByteArray m_output;
    QList<Arrival> m_arrivals;
    qint64 m_recordedBytes = 0;
    QList<Line> m_lines;
    int m_linesSeen = 0; // since the record was last cleared

    bool m_autoPump = false;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QTimer *m_dueTimer = nullptr;
};
