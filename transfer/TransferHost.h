#pragma once

#include <QString>

class MessageSink;
class SettingsPanel;

// What a transfer needs from the windows: the settings, the progress bar,
// the two result labels and the confirmation and result windows.
class TransferHost
{
public:
    enum class Confirmation { Read, Write };
    // What the status text reports; the window gives each its colour.
    enum class Status { InProgress, Success, Failure };

    virtual ~TransferHost() = default;

    virtual SettingsPanel &settingsPanel() = 0;
    virtual MessageSink &messageSink() = 0;

    virtual void hideConfirmation(Confirmation which) = 0;
    // Paints the main window at once so the new status shows before the
    // line is busy.
    virtual void repaintMainWindow() = 0;
    virtual void setMainWindowEnabled(bool enabled) = 0;

    virtual void setProgressStep(int step) = 0;
    virtual void stepProgress() = 0;
    virtual void fillProgress() = 0;

    virtual void setStatus(const QString &text, Status status) = 0;
    virtual void setFirmwareText(const QString &text) = 0;

    virtual void showSuccessWindow() = 0;
    virtual void showErrorWindow() = 0;
};
