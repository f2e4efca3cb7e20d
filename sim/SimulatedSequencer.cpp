// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/SimulatedSequencer.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// Longest unfinished line kept. Past it only the newer half stays, so a stream with no line feed
// cannot grow memory without bound: at 4097 bytes, the last 2048 remain.
constexpr int MaxPartialLine = 4096;

} // namespace

SimulatedSequencer::SimulatedSequencer(QObject *parent) : QObject(parent)
{
    // The shared pointer lets the lambda inside m_clock own the timer, so now() counts
    // milliseconds since construction.
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    m_clock = [steady] { return steady->elapsed(); };
}

SimulatedSequencer::~SimulatedSequencer()
{
    stop();
}

bool SimulatedSequencer::start(QString *error)
{
    // Starting again drops any earlier pair with its output, pending answers and partial line;
    // m_hungUp is cleared only once the new line is open.
    stop();
    if (!m_line.open(error)) {
        stop();
        return false;
    }
    m_hungUp = false;
    updateNotifiers();
    return true;
}

// Hanging up happens inside a notifier's own signal, so the notifiers are
// switched off now and deleted once control is back in the event loop.
void SimulatedSequencer::dropNotifiers()
{
    // Loops over the members' addresses so that each pointer is nulled after deleteLater.
    for (QSocketNotifier **notifier : {&m_readNotifier, &m_writeNotifier}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            (*notifier)->deleteLater();
            *notifier = nullptr;
        }
    }
}

void SimulatedSequencer::stop()
{
    dropNotifiers();
    m_line.close();
    // Unsent output, pending answers and a partial line are discarded, while the record is kept
    // until clearRecord().
    m_output.clear();
    m_scheduled.clear();
    m_partialLine.clear();
}

void SimulatedSequencer::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void SimulatedSequencer::setAutoPump(bool on)
{
    m_autoPump = on;
    // The timer is made once, on the first switch-on, and kept afterwards; scheduleNextPump checks
    // m_autoPump before starting it.
    if (on && !m_dueTimer) {
        m_dueTimer = new QTimer(this);
        m_dueTimer->setSingleShot(true);
        m_dueTimer->setTimerType(Qt::PreciseTimer);
        connect(m_dueTimer, &QTimer::timeout, this, &SimulatedSequencer::pump);
    }
    updateNotifiers();
}

void SimulatedSequencer::updateNotifiers()
{
    if (!m_autoPump || !m_line.isOpen()) {
        dropNotifiers();
        return;
    }
    const int master = m_line.masterDescriptor();
    if (!m_readNotifier) {
        m_readNotifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
        connect(m_readNotifier, &QSocketNotifier::activated, this, &SimulatedSequencer::pump);
    }
    if (!m_writeNotifier) {
        m_writeNotifier = new QSocketNotifier(master, QSocketNotifier::Write, this);
        connect(m_writeNotifier, &QSocketNotifier::activated, this, &SimulatedSequencer::pump);
    }
    // The write notifier is on only while output waits; a pty with room would otherwise fire it on
    // every event loop pass.
    m_writeNotifier->setEnabled(!m_output.isEmpty());
}

void SimulatedSequencer::pump()
{
    if (!m_line.isOpen())
        return;
    readAvailable();
    // A line read may have hung up, and stop() then closes the line, so nothing more is sent.
    if (!m_line.isOpen())
        return;
    // Due answers join m_output before the write, so an answer that is due now goes out in this
    // same pump.
    sendDue();
    m_line.writeSome(m_output);
    updateNotifiers();
    scheduleNextPump();
}

void SimulatedSequencer::readAvailable()
{
    while (m_line.isOpen()) {
        const QByteArray bytes = m_line.readChunk();
        if (bytes.isEmpty())
            return;
        // Each chunk is stamped when it is read, and every line it completes shares that time.
        takeIn(now(), bytes);
    }
}

// Records the bytes and acts on each line they complete, in order; after a
// hang-up the rest goes unread.
void SimulatedSequencer::takeIn(qint64 at, const QByteArray &bytes)
{
    m_record.addArrival(at, bytes);
    for (const char c : bytes) {
        m_partialLine.append(c);
        if (c == '\n') {
            // The line is taken out and m_partialLine left empty before handleLine, which may hang
            // up and call stop().
            const QByteArray line = std::exchange(m_partialLine, QByteArray());
            handleLine(at, line);
            if (!m_line.isOpen())
                return;
        } else if (m_partialLine.size() > MaxPartialLine) {
            m_partialLine = m_partialLine.right(MaxPartialLine / 2);
        }
    }
}

void SimulatedSequencer::handleLine(qint64 at, const QByteArray &line)
{
    m_record.addLine(at, line);
    emit lineReceived(at, line);
    // linesSeen counts every line since the last clearRecord, dropped ones included, so with
    // hang-up after one line the first line drops it, and clearing the record starts the count
    // again.
    switch (m_firmware.react(line, m_record.linesSeen())) {
    case FirmwareModel::Reaction::HangUp:
        hangUp();
        break;
    case FirmwareModel::Reaction::Answer:
        scheduleAnswer();
        break;
    case FirmwareModel::Reaction::Nothing:
        break;
    }
}

qint64 SimulatedSequencer::backlog() const
{
    qint64 bytes = m_output.size();
    for (const Scheduled &s : m_scheduled)
        bytes += s.bytes.size();
    return bytes;
}

void SimulatedSequencer::scheduleAnswer()
{
    // Counts unsent output and scheduled answers together: while a 2 MiB flood still waits, a
    // further request is ignored.
    if (backlog() >= MaxBacklog)
        return;
    // The answer is built now, so a later change of image or fault does not alter an answer
    // already scheduled.
    m_scheduled.append({now() + m_firmware.answerDelay(), m_firmware.answer()});
}

void SimulatedSequencer::sendDue()
{
    const qint64 t = now();
    // Sends every entry whose time has come, in scheduling order, and keeps the rest.
    for (auto it = m_scheduled.begin(); it != m_scheduled.end();) {
        if (it->due <= t) {
            m_output += it->bytes;
            emit bytesSent(t, it->bytes);
            it = m_scheduled.erase(it);
        } else {
            ++it;
        }
    }
}

void SimulatedSequencer::hangUp()
{
    // Set before stop() so isHungUp() reports the drop; only a successful start() clears it.
    m_hungUp = true;
    stop();
}

void SimulatedSequencer::scheduleNextPump()
{
    if (!m_autoPump || !m_dueTimer || m_scheduled.isEmpty())
        return;
    // Entries are not sorted by due time, since the late delay can change between requests, so the
    // earliest is found by scanning.
    qint64 next = m_scheduled.first().due;
    for (const Scheduled &s : m_scheduled)
        next = qMin(next, s.due);
    // An overdue answer gives 0 and fires at once; the wait is capped at a day so it fits in an
    // int.
    m_dueTimer->start(int(qBound(qint64(0), next - now(), qint64(24 * 3600 * 1000))));
}
