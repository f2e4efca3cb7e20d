#pragma once

#include "TransferHost.h"

#include <QByteArray>
#include <QString>

class TQCCom32;
class TransferWait;

// The read and write transfers: one straight sequence each on the caller's
// thread, with the sequencer's fixed waits between the serial operations.
class TransferProcedures
{
public:
    static constexpr int ReadAnswerWait = 5500;
    static constexpr int ReadAfterRWait = 1500;
    static constexpr int WriteStoreWait = 5500;
    static constexpr int WriteAfterRWait = 1500;
    static constexpr int WriteAnswerWait = 1000;

    TransferProcedures(TQCCom32 &com, TransferHost &host, TransferWait &wait);

    void setWait(TransferWait &wait) { m_wait = &wait; }

    void read();
    void write();

    bool isRunning() const { return m_running; }
    // What the sequencer answered in the last transfer, exactly as received.
    const QByteArray &response() const { return m_response; }

private:
    class RunningFlag;

    void begin(const QString &status, int step, TransferHost::Confirmation confirmation);
    void failRead();
    void finishWrite(bool confirmed);

    TQCCom32 &m_com;
    TransferHost &m_host;
    TransferWait *m_wait;
    bool m_running = false;
    QByteArray m_frame;
    QByteArray m_response;
};
