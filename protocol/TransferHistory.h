// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "protocol/SettingsOrigin.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Every successful read and confirmed write, kept as a settings file in one
// folder, so that any earlier state of a sequencer can be opened and
// written back. Each file is named by the transfer's date and time
// ("2026-12-17_11-52-03_read.trseq", "..._read_2.trseq" for a second one in
// the same second) and carries its origin as comment lines. Only the files
// kept here are ever listed or removed; the oldest go beyond Limit files.
class TransferHistory
{
public:
    static constexpr int Limit = 1000;
    // "off" keeps nothing; any other value is the folder, instead of
    // trseq-setup/history under the user's data folder.
    static constexpr char Variable[] = "TRSEQ_HISTORY";
    static constexpr char Off[] = "off";

    struct Entry
    {
        QString path;
        SettingsOrigin origin;
        SequencerSettings settings;
    };

    explicit TransferHistory(const QString &folder);

    // The history the environment asks for, or none when it is turned off.
    static std::optional<TransferHistory> fromEnvironment();
    // trseq-setup/history under $XDG_DATA_HOME (~/.local/share) on Linux,
    // under the user's application data folder elsewhere.
    static QString defaultFolder();

    QString folder() const { return m_folder; }

    // Writes one file, whole or not at all, then removes the oldest beyond
    // the limit. False, with the reason, when the file could not be kept.
    bool keep(const SequencerSettings &settings, const SettingsOrigin &origin,
              std::optional<int> unusedTimeoutByte, QString *error);

    // The kept transfers, newest first; files that are not sound settings
    // files with an origin are passed over.
    QList<Entry> entries() const;
    // The newest entry whose port is this one (as SettingsOrigin writes it).
    static std::optional<Entry> latestFor(const QList<Entry> &entries, const QString &port);

private:
    static constexpr int MaxSameSecond = 100;

    // The path of the new file, or empty with the reason.
    QString create(const SettingsOrigin &origin, const QByteArray &contents, QString *error) const;
    QString prune(const QList<Entry> &newestFirst) const;

    QString m_folder;
};
