// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowHistory.h"

#include "app/SettingsFileActions.h"
#include "transfer/SerialLog.h"

WindowHistory::WindowHistory(TransferProcedures &procedures, SettingsFileActions &fileActions,
                             QObject *parent)
    : QObject(parent), m_fileActions(fileActions)
{
    connect(&procedures, &TransferProcedures::finished, this, &WindowHistory::finish);
}

void WindowHistory::setHistory(std::optional<TransferHistory> history)
{
    m_history = std::move(history);
    m_fileActions.setHistoryFolder(m_history ? m_history->folder() : QString());
}

// The settings as a read's answer or a write's image gives them; an answer
// whose image holds no settings (bad digits) leaves the window's settings
// of no known origin and is not kept.
void WindowHistory::finish(const TransferReport &report)
{
    if (!report.succeeded())
        return;
    const std::optional<SettingsOrigin> origin = report.origin();
    if (!origin || !report.settings) {
        m_fileActions.noteOrigin(std::nullopt, SequencerSettings::defaults());
        qCDebug(lcSerial) << "transfer not kept in the history:" << report.settingsProblem;
        return;
    }
    m_fileActions.noteOrigin(origin, *report.settings);
    if (!m_history)
        return;
    if (QString error;
        !m_history->keep(*report.settings, *origin, report.unusedTimeoutByte, &error))
        qCDebug(lcSerial) << "transfer not kept in the history:" << error;
}
