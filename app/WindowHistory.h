// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "storage/TransferHistory.h"
#include "transfer/procedures/TransferProcedures.h"

#include <QObject>
#include <QString>

#include <optional>

class SettingsFileActions;
class WindowDescription;

// The window's sound reads and confirmed writes: each kept in the history
// (when there is one), and named to the file actions as where the window's
// settings came from, for the settings files they save; and the window's
// unwritten changes as it closes. Each entry carries the window's station
// description, and the window starts with the newest entry's, so what was
// typed survives a restart. Nothing else the window shows changes; a
// failure to keep goes to the serial trace.
class WindowHistory : public QObject
{
    Q_OBJECT

public:
    WindowHistory(TransferProcedures &procedures, SettingsFileActions &fileActions,
                  WindowDescription &description, QObject *parent = nullptr);

    // None keeps nothing, as at start. As the window starts: the window
    // takes the station description of the newest entry, if any.
    void setHistory(std::optional<TransferHistory> history);
    const std::optional<TransferHistory> &history() const { return m_history; }

    // As the window closes: settings and description that match neither the
    // last transfer (the start-up settings and description before any) nor
    // the last file saved or opened are kept as unwritten changes, so that
    // nothing typed is lost.
    // The port is the one the window would use, which the entry names.
    void keepUnwrittenChanges(const SequencerSettings &windowSettings, const QString &port);

private:
    void finish(const TransferReport &report);

    SettingsFileActions &m_fileActions;
    WindowDescription &m_description;
    std::optional<TransferHistory> m_history;
    SequencerSettings m_transferSettings = SequencerSettings::defaults();
    StationDescription m_transferDescription;
};
