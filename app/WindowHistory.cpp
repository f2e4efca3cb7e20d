// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowHistory.h"

#include "app/SettingsFileActions.h"
#include "transfer/line/SerialLog.h"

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
    m_transferSettings = *report.settings;
    if (!m_history)
        return;
    QString error;
    const bool kept = m_history->keep(*report.settings, *origin, report.unusedTimeoutByte, &error);
    if (!error.isEmpty())
        qCDebug(lcSerial) << (kept ? "transfer kept in the history,"
                                   : "transfer not kept in the history:")
                          << error;
}

void WindowHistory::keepUnwrittenChanges(const SequencerSettings &windowSettings,
                                         const QString &port)
{
    if (!m_history || windowSettings == m_transferSettings ||
        windowSettings == m_fileActions.fileSettings())
        return;
    QString error;
    const bool kept = m_history->keepUnwritten(windowSettings, port, QDateTime::currentDateTime(),
                                               SettingsOrigin::thisProgram(), &error);
    if (!error.isEmpty())
        qCDebug(lcSerial) << (kept ? "unwritten changes kept," : "unwritten changes not kept:")
                          << error;
}
