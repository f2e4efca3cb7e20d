// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressDisplay.h"

#include "cli/Terminal.h"

// m_shown is fixed here; when it is false, begin only starts the clock and end does nothing.
ProgressDisplay::ProgressDisplay(std::FILE *stream, QObject *parent)
    : QObject(parent), m_stream(stream), m_shown(Terminal::isTerminal(stream))
{
    m_timer.setInterval(RedrawInterval);
    connect(&m_timer, &QTimer::timeout, this, &ProgressDisplay::redraw);
}

QString ProgressDisplay::barText(const QString &label, qint64 elapsed, int expected)
{
    // Elapsed time is clamped to the expected time, so a wait that runs over shows a full bar;
    // e.g. 3500 of 7000 ms fills 3500 * 30 / 7000 = 15 cells.
    const qint64 shown = qBound(qint64(0), elapsed, qint64(expected));
    const int filled = expected > 0 ? int(shown * Width / expected) : Width;
    return QStringLiteral("%1 [%2%3] %4 s / %5 s")
        .arg(label, QString(filled, QLatin1Char('#')), QString(Width - filled, QLatin1Char('.')))
        .arg(double(shown) / 1000, 0, 'f', 1)
        .arg(double(expected) / 1000, 0, 'f', 1);
}

void ProgressDisplay::begin(const QString &label, int expectedMilliseconds)
{
    m_label = label;
    m_expected = expectedMilliseconds;
    m_clock.start();
    if (!m_shown)
        return;
    redraw();
    m_timer.start();
}

void ProgressDisplay::end()
{
    // Testing the timer makes a second end, or an end without begin, print no extra newline.
    if (!m_shown || !m_timer.isActive())
        return;
    m_timer.stop();
    redraw();
    std::fputc('\n', m_stream);
    std::fflush(m_stream);
}

void ProgressDisplay::redraw()
{
    const QByteArray line = barText(m_label, m_clock.elapsed(), m_expected).toLocal8Bit();
    // The carriage return puts each redraw over the previous bar on the same line.
    std::fprintf(m_stream, "\r%s", line.constData());
    std::fflush(m_stream);
}
