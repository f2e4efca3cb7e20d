// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowHistory.h"

#include "app/SettingsFileActions.h"
#include "app/WindowDescription.h"
#include "transfer/line/SerialLog.h"

WindowHistory::WindowHistory(TransferProcedures &procedures, SettingsFileActions &fileActions,
                             WindowDescription &description, QObject *parent)
    : QObject(parent), m_fileActions(fileActions), m_description(description)
{
    // Only finished is followed, because the start and the steps of a transfer leave the history
    // unchanged.
    connect(&procedures, &TransferProcedures::finished, this, &WindowHistory::finish);
}

void WindowHistory::setHistory(std::optional<TransferHistory> history)
{
    m_history = std::move(history);
    // The file actions learn the history folder, or an empty path when there is no history, before
    // the early returns below.
    m_fileActions.setHistoryFolder(m_history ? m_history->folder() : QString());
    if (!m_history)
        return;
    // The first entry is taken as the newest one: the window starts with its description.
    const QList<TransferHistory::Entry> entries = m_history->entries();
    if (entries.isEmpty())
        return;
    // Known as the start-up state is: closing with it keeps nothing new.
    m_transferDescription = entries.first().description;
    // set emits changed when the description differs, which refills the chart window's fields and
    // redraws the chart.
    m_description.set(m_transferDescription);
}

// The settings as a read's answer or a write's image gives them; an answer
// whose image holds no settings (bad digits) leaves the window's settings
// of no known origin and is not kept.
void WindowHistory::finish(const TransferReport &report)
{
    // A failed transfer changes nothing, not even the origin the file actions hold.
    if (!report.succeeded())
        return;
    const std::optional<SettingsOrigin> origin = report.origin();
    // A successful transfer without settings still resets the file actions' origin to none with
    // default settings.
    if (!origin || !report.settings) {
        m_fileActions.noteOrigin(std::nullopt, SequencerSettings::defaults());
        qCDebug(lcSerial) << "transfer not kept in the history:" << report.settingsProblem;
        return;
    }
    m_fileActions.noteOrigin(origin, *report.settings);
    // This becomes the baseline keepUnwrittenChanges compares against, and it is updated even when
    // there is no history.
    m_transferSettings = *report.settings;
    m_transferDescription = m_description.current();
    if (!m_history)
        return;
    QString error;
    // keep may succeed and still return an error text, so the two are read apart: any error is
    // logged, worded by kept.
    const bool kept = m_history->keep(*report.settings, *origin, report.unusedTimeoutByte, &error,
                                      m_transferDescription);
    if (!error.isEmpty())
        qCDebug(lcSerial) << (kept ? "transfer kept in the history,"
                                   : "transfer not kept in the history:")
                          << error;
}

void WindowHistory::keepUnwrittenChanges(const SequencerSettings &windowSettings,
                                         const QString &port)
{
    const StationDescription &description = m_description.current();
    // For example, a window unchanged since the last read is asTransferred and keeps nothing. A
    // delay changed after saving a file makes both checks false, so an entry is kept with the
    // current time and this program as origin.
    const bool asTransferred =
        windowSettings == m_transferSettings && description == m_transferDescription;
    const bool asFiled = windowSettings == m_fileActions.fileSettings() &&
                         description == m_fileActions.fileDescription();
    if (!m_history || asTransferred || asFiled)
        return;
    QString error;
    const bool kept = m_history->keepUnwritten(windowSettings, port, QDateTime::currentDateTime(),
                                               SettingsOrigin::thisProgram(), &error, description);
    if (!error.isEmpty())
        qCDebug(lcSerial) << (kept ? "unwritten changes kept," : "unwritten changes not kept:")
                          << error;
}
