// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowHistory.h"

#include "app/SettingsFileActions.h"
#include "transfer/SerialLog.h"
#include "transfer/TQCCom32.h"

#include <QDateTime>

WindowHistory::WindowHistory(TransferProcedures &procedures, const TQCCom32 &com,
                             SettingsFileActions &fileActions, QObject *parent)
    : QObject(parent), m_com(com), m_fileActions(fileActions)
{
    connect(&procedures, &TransferProcedures::started, this,
            [this](TransferProcedures::Direction direction) {
                m_direction = direction;
                m_imageText.clear();
                m_firmware.clear();
            });
    connect(&procedures, &TransferProcedures::answered, this, &WindowHistory::recordAnswer);
    connect(&procedures, &TransferProcedures::finished, this, &WindowHistory::finish);
}

void WindowHistory::setHistory(std::optional<TransferHistory> history)
{
    m_history = std::move(history);
    m_fileActions.setHistoryFolder(m_history ? m_history->folder() : QString());
}

void WindowHistory::recordAnswer(const QString &imageText, const QString &firmware)
{
    m_imageText = imageText;
    m_firmware = firmware;
}

// The settings as a read's answer or a write's image gives them; an answer
// whose image holds no settings (bad digits) leaves the window's settings
// of no known origin and is not kept.
void WindowHistory::finish(TransferProcedures::Outcome outcome)
{
    if (outcome != TransferProcedures::Outcome::Success)
        return;
    const bool read = m_direction == TransferProcedures::Direction::Read;
    std::optional<int> unusedTimeoutByte;
    QString problem;
    const std::optional<SequencerSettings> settings =
        read ? SequencerSettings::decodeAnswer(m_imageText, &unusedTimeoutByte, &problem)
             : SequencerSettings::decode(m_imageText, &problem);
    if (!settings) {
        m_fileActions.noteOrigin(std::nullopt, SequencerSettings::defaults());
        qCDebug(lcSerial) << "transfer not kept in the history:" << problem;
        return;
    }
    const SettingsOrigin origin =
        SettingsOrigin::of(read ? SettingsOrigin::Transfer::Read : SettingsOrigin::Transfer::Write,
                           m_com.systemDevice(), m_firmware.toLatin1(),
                           QDateTime::currentDateTime(), SettingsOrigin::thisProgram());
    m_fileActions.noteOrigin(origin, *settings);
    m_transferSettings = *settings;
    if (!m_history)
        return;
    QString error;
    const bool kept = m_history->keep(*settings, origin, unusedTimeoutByte, &error);
    if (!error.isEmpty())
        qCDebug(lcSerial) << (kept ? "transfer kept in the history,"
                                   : "transfer not kept in the history:")
                          << error;
}

void WindowHistory::keepUnwrittenChanges(const SequencerSettings &windowSettings)
{
    if (!m_history || windowSettings == m_transferSettings ||
        windowSettings == m_fileActions.fileSettings())
        return;
    QString error;
    const bool kept =
        m_history->keepUnwritten(windowSettings, m_com.systemDevice(), QDateTime::currentDateTime(),
                                 SettingsOrigin::thisProgram(), &error);
    if (!error.isEmpty())
        qCDebug(lcSerial) << (kept ? "unwritten changes kept," : "unwritten changes not kept:")
                          << error;
}
