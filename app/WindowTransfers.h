// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowWait.h"
#include "transfer/TransferProcedures.h"

#include <QObject>

class MessageSink;
class QLabel;
class QProgressBar;
class QWidget;
class SettingsPanel;
class TConfirm_Read;
class QColor;
class TConfirm_Write;
class TError_Popup;
class TQCCom32;
class TSuccess_Popup;

// The read and write transfers as the window shows them. Owns the
// procedures and turns what they state into the progress bar, the status
// text and its colour, the firmware text and the result windows; a read's
// answer goes into the settings panel through apply.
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
    // The small windows, created after the main window.
    struct SmallWindows
    {
        TConfirm_Read *confirmRead = nullptr;
        TConfirm_Write *confirmWrite = nullptr;
        TSuccess_Popup *success = nullptr;
        TError_Popup *error = nullptr;
    };

    WindowTransfers(TQCCom32 &com, const Widgets &widgets, SettingsPanel &panel, MessageSink &sink,
                    QObject *parent = nullptr);

    void setSmallWindows(const SmallWindows &windows) { m_small = windows; }
    // Replaceable for tests: the waits and where apply's messages go.
    void setWait(TransferWait &wait) { m_procedures.setWait(wait); }
    void setMessageSink(MessageSink &sink) { m_sink = &sink; }

    void read();
    void write();
    bool isRunning() const { return m_procedures.isRunning(); }
    // For others that follow the transfers: their signals come after the
    // window has shown them.
    TransferProcedures &procedures() { return m_procedures; }

private:
    void start(TransferProcedures::Direction direction);
    void step();
    void showAnswer(const QString &imageText, const QString &firmware);
    void finish(TransferProcedures::Outcome outcome);

    void setStatus(const QString &text, const QColor &colour);
    void setFirmwareText(const QString &text);
    void fillProgress();
    void showSuccessWindow();
    void showErrorWindow();

    Widgets m_widgets;
    SmallWindows m_small;
    SettingsPanel &m_panel;
    MessageSink *m_sink;
    WindowWait m_realWait;
    TransferProcedures m_procedures;
    TransferProcedures::Direction m_direction = TransferProcedures::Direction::Read;
    int m_progressStep = 1;
};
