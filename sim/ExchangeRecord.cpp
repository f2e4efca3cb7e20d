// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/ExchangeRecord.h"

// Stamps the bytes with the time they were read and adds their size to the running total, so the
// total is kept as arrivals come and go.
void ExchangeRecord::addArrival(qint64 at, const QByteArray &bytes)
{
    m_arrivals.append({at, bytes});
    m_bytes += bytes.size();
    // Drops the oldest arrivals until the total is back within MaxBytes, but always keeps the
    // newest one, so a single arrival larger than the limit is still recorded whole.
    while (m_bytes > MaxBytes && m_arrivals.size() > 1) {
        m_bytes -= m_arrivals.first().bytes.size();
        m_arrivals.removeFirst();
    }
}

void ExchangeRecord::addLine(qint64 at, const QByteArray &line)
{
    ++m_linesSeen;
    m_lines.append({at, line});
    // One line in and at most one out keeps the list at MaxLines, while m_linesSeen goes on
    // counting the dropped lines.
    if (m_lines.size() > MaxLines)
        m_lines.removeFirst();
}

void ExchangeRecord::clear()
{
    m_arrivals.clear();
    m_bytes = 0;
    m_lines.clear();
    m_linesSeen = 0;
}

QByteArray ExchangeRecord::receivedBytes() const
{
    QByteArray all;
    for (const Arrival &a : m_arrivals)
        all += a.bytes;
    return all;
}
