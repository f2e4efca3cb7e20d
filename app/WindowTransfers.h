// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowWait.h"
#include "transfer/procedures/TransferProcedures.h"

#include <QObject>

class MessageSink;
class QLabel;
class QProgressBar;
class QWidget;
class SettingsPanel;
class QColor;
class TQCCom32;

// The read and write transfers as the window shows them. Owns the
// procedures and turns what they state into the progress bar, the status
// text and its colour and the firmware text; a read's answer goes into the
// settings panel through apply. The small windows are not its business: it
// states when a transfer has started and how it ended, and AppWindows has
// the confirmations hide and the result windows show.
class WindowTransfers : public QObject
{
    Q_OBJECT

public:
    // What a transfer shows itself in, on the main window.
    struct Widgets
    {
        QWidget *window = nullptr; // repainted and disabled as a transfer starts
        QProgressBar *progressBar = nullptr;
        QLabel *statusText = nullptr;
        QLabel *firmwareText = nullptr;
    };
    WindowTransfers(TQCCom32 &com, const Widgets &widgets, SettingsPanel &panel, MessageSink &sink,
                    QObject *parent = nullptr);

    // Replaceable for tests: the waits and where apply's messages go.
    void setWait(TransferWait &wait) { m_procedures.setWait(wait); }
    void setMessageSink(MessageSink &sink) { m_sink = &sink; }

    void read();
    void write();
    bool isRunning() const { return m_procedures.isRunning(); }
    // For others that follow the transfers: their signals come after the
    // window has shown them.
    TransferProcedures &procedures() { return m_procedures; }

signals:
    // The in-progress status shows; the confirmation has done its part.
    void transferStarted(TransferProcedures::Direction direction);
    // The window shows the outcome from here on, the result window first;
    // input that came during the transfer has been dropped.
    void transferSucceeded();
    void transferFailed();

private:
    void start(TransferProcedures::Direction direction);
    void step();
    void showAnswer(const TransferReport &report);
    void finish(const TransferReport &report);

    void setStatus(const QString &text, const QColor &colour);
    void setFirmwareText(const QString &text);
    void fillProgress();

    Widgets m_widgets;
    SettingsPanel &m_panel;
    MessageSink *m_sink;
    WindowWait m_realWait;
    TransferProcedures m_procedures;
    int m_progressStep = 1;
};
