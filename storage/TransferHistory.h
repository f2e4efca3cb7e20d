// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "protocol/StationDescription.h"
#include "storage/SettingsOrigin.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Every successful read and confirmed write, kept as a settings file in one
// folder, so that any earlier state of a sequencer can be opened and
// written back; and the window's unwritten changes when it was closed. Each
// file is named by the date and time of the real clock
// ("2026-12-17_11-52-03_read.trseq", "..._read_2.trseq" for a second one in
// the same second, "..._unwritten.trseq") and carries its origin as comment
// lines, and the number it was kept as: the order of the entries, whatever
// the clock said. Only the regular files kept here are ever opened, listed
// or removed; the oldest go beyond Limit files.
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
        // For unwritten changes: the window's port, the time and the program.
        SettingsOrigin origin;
        SequencerSettings settings;
        // The station as the file that was written described it.
        StationDescription description;
        // Settings the window held and no sequencer was given: never a
        // sequencer's state.
        bool unwritten = false;
        // The order kept in, 0 for a file that does not say.
        qint64 number = 0;

        // "read", "write" or "unwritten".
        QString word() const;
        // The file's name without its suffix: the entry's handle, which
        // never changes while others are kept and removed.
        QString name() const;
    };

    explicit TransferHistory(const QString &folder);

    // The history the environment asks for, or none when it is turned off.
    static std::optional<TransferHistory> fromEnvironment();
    // trseq-setup/history under $XDG_DATA_HOME (~/.local/share when it is
    // unset or not an absolute path) on Linux, under the user's application
    // data folder elsewhere.
    static QString defaultFolder();

    QString folder() const { return m_folder; }

    // Writes one file, whole or not at all, then removes the oldest beyond
    // the limit. False, with the reason, when the file could not be kept;
    // true when it was, with *error saying what else went wrong (an old
    // file that could not be removed), if anything did.
    // description: the station, kept beside the settings.
    bool keep(const SequencerSettings &settings, const SettingsOrigin &origin,
              std::optional<int> unusedTimeoutByte, QString *error,
              const StationDescription &description = {});
    // The window's settings that match no transfer and no file, on port,
    // as keep keeps a transfer, with the window's description.
    bool keepUnwritten(const SequencerSettings &settings, const QString &port,
                       const QDateTime &time, const QString &tool, QString *error,
                       const StationDescription &description = {});

    // Newest kept first; files that are not sound settings files with an
    // origin are passed over.
    QList<Entry> entries() const;
    // The newest transfer on this port, named as SettingsOrigin names it or
    // by any other name of the same device; unwritten changes are no
    // transfer, unless asked for (the newest description of a station).
    enum class Unwritten { Passed, Included };
    static std::optional<Entry> latestFor(const QList<Entry> &entries, const QString &port,
                                          Unwritten unwritten = Unwritten::Passed);
    // The entry with this name (with or without the suffix, or its path).
    static std::optional<qsizetype> indexOf(const QList<Entry> &entries, const QString &name);

    // Removes the entries beyond the limit: what went wrong, or nothing. A
    // file another program removed a moment before is no failure.
    static QString prune(const QList<Entry> &newestFirst);

private:
    // The path of the new file, or empty with the reason.
    QString create(const QString &stem, const QByteArray &contents, QString *error) const;
    bool keepFile(const QString &word, const QString &fileText, Entry entry, QString *error);

    QString m_folder;
};
