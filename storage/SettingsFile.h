// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"
#include "protocol/StationDescription.h"
#include "storage/SettingsOrigin.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

// The settings as a text file a person can read and edit: one
// "key = value" line for every setting in words, "#" comments, a format
// version first and the 32-digit image text last. The words and the image
// must agree; a file where they do not is refused, as is anything else
// that is not exactly a set of settings the sequencer can hold.
namespace SettingsFile {

inline constexpr int FormatVersion = 1;
inline constexpr qint64 SizeLimit = 64 * 1024;
inline constexpr char Suffix[] = "trseq";

// Why a file was refused. Line 0 stands for the file as a whole.
struct Refusal
{
    int line = 0;
    QString reason;

    // "line 7: ..." or the reason alone for the file as a whole.
    QString message() const;
};

struct Parsed
{
    std::optional<SequencerSettings> settings; // set when the file is sound
    Refusal refusal;
    std::optional<SettingsOrigin> origin; // where a sound file says it came from
    StationDescription description;       // empty when the file says none
};

// The file for settings that have no problem(); the same settings always
// give the same bytes. unusedTimeoutByte: the timeout byte a sequencer
// reported that is none of the timeouts (see decodeAnswer), named in a
// comment above the timeout. origin: where the settings came from, as
// comment lines under the first line. description: the station, as its
// own lines under the format line; an empty one writes nothing, so that
// the file is the same as one made without it.
QString write(const SequencerSettings &settings,
              std::optional<int> unusedTimeoutByte = std::nullopt,
              const std::optional<SettingsOrigin> &origin = std::nullopt,
              const StationDescription &description = {});

// The file's "key = value" lines for these settings, in the file's order
// with the image last, without its comments and format line.
QStringList settingLines(const SequencerSettings &settings);

// The settings that differ, in the file's order, one line each as
// "tx-delay out-1 -> out-2: 100 ms -> 150 ms"; the image is left out.
QStringList changes(const SequencerSettings &before, const SequencerSettings &after);

// The description's "key = value" lines in the file's order, only what it
// says; outside text escaped, for showing.
QStringList descriptionLines(const StationDescription &description);

// The description's keys whose values differ, in the file's order: each as
// its "key = value" line before (absent when it said nothing) and after.
struct DescriptionChange
{
    QString key;
    QString before; // "out-2 operate = 25 ms", or empty
    QString after;
};
QList<DescriptionChange> descriptionChanges(const StationDescription &before,
                                            const StationDescription &after);

Parsed parse(const QByteArray &contents);

// Refuses a device larger than the limit before reading it.
Parsed read(QIODevice &device);
Parsed load(const QString &path);

// Writes the whole file or nothing: an existing file is only replaced once
// the new one is complete.
bool save(const QString &path, const SequencerSettings &settings, QString *error,
          std::optional<int> unusedTimeoutByte = std::nullopt,
          const std::optional<SettingsOrigin> &origin = std::nullopt,
          const StationDescription &description = {});
// Why save would refuse the path whatever it writes (it names a folder, a
// device, a named pipe), or nothing.
QString whyNotSaved(const QString &path);

} // namespace SettingsFile
