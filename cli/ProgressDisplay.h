// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdio>

// A progress bar on a terminal, moved on by the clock while a transfer
// waits for the sequencer. It draws nothing unless its stream is a
// terminal, so scripts and log files see no control characters.
class ProgressDisplay : public QObject
{
    Q_OBJECT

public:
    static constexpr int Width = 30;
    static constexpr int RedrawInterval = 100;

    explicit ProgressDisplay(std::FILE *stream, QObject *parent = nullptr);

    bool isShown() const { return m_shown; }

    // The bar fills over the expected time; the fixed waits of a transfer
    // make it known in advance.
    void begin(const QString &label, int expectedMilliseconds);
    void end();

    // The line the bar shows after the given time, without control characters.
    static QString barText(const QString &label, qint64 elapsed, int expected);

private:
    void redraw();

    std::FILE *m_stream;
    bool m_shown;
    QString m_label;
    int m_expected = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
};
