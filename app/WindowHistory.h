// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "storage/TransferHistory.h"
#include "transfer/procedures/TransferProcedures.h"

#include <QObject>
#include <QString>

#include <optional>

class SettingsFileActions;

// The window's sound reads and confirmed writes: each kept in the history
// (when there is one), and named to the file actions as where the window's
// settings came from, for the settings files they save; and the window's
// unwritten changes as it closes. Nothing the window shows changes; a
// failure to keep goes to the serial trace.
class WindowHistory : public QObject
{
    Q_OBJECT

public:
    WindowHistory(TransferProcedures &procedures, SettingsFileActions &fileActions,
                  QObject *parent = nullptr);

    // None keeps nothing, as at start.
    void setHistory(std::optional<TransferHistory> history);
    const std::optional<TransferHistory> &history() const { return m_history; }

    // As the window closes: settings that match neither the last transfer
    // (the start-up settings before any) nor the last file saved or opened
    // are kept as unwritten changes, so that nothing typed is lost.
    // The port is the one the window would use, which the entry names.
    void keepUnwrittenChanges(const SequencerSettings &windowSettings, const QString &port);

private:
    void finish(const TransferReport &report);

    SettingsFileActions &m_fileActions;
    std::optional<TransferHistory> m_history;
    SequencerSettings m_transferSettings = SequencerSettings::defaults();
};
