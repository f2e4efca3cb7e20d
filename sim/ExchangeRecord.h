// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

// What the simulated sequencer received, with the time it was read: the
// latest arrivals and the latest whole lines, within fixed limits, so that a
// flooding client cannot fill memory.
class ExchangeRecord
{
public:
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

    // The latest arrivals up to this many bytes in all, and the latest
    // lines up to this many.
    static constexpr qint64 MaxBytes = 1024 * 1024;
    static constexpr int MaxLines = 1000;

    void addArrival(qint64 at, const QByteArray &bytes);
    void addLine(qint64 at, const QByteArray &line);
    void clear();

    const QList<Arrival> &arrivals() const { return m_arrivals; }
    const QList<Line> &lines() const { return m_lines; }
    QByteArray receivedBytes() const;
    // Lines received since the record was last cleared, those dropped included.
    int linesSeen() const { return m_linesSeen; }

private:
    QList<Arrival> m_arrivals;
    qint64 m_bytes = 0;
    QList<Line> m_lines;
    int m_linesSeen = 0;
};
