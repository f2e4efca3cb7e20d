// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// Where a set of settings came from: the transfer that read them from a
// sequencer or wrote them to one, on which port, with which firmware, when
// and by which program. A settings file carries it as comment lines under
// its first line, which the file's reader skips as it does every comment:
//
//   # read from: /dev/ttyUSB0
//   # firmware: 31
//   # time: 2026-12-17T11:52:03.120+01:00
//   # by: trseq-cli 1.0.0
struct SettingsOrigin
{
    enum class Transfer { Read, Write };

    Transfer transfer = Transfer::Read;
    QString port;     // the device opened, escaped to one printable line
    QString firmware; // the two firmware characters, escaped
    QDateTime time;
    QString tool; // the program and its version, "trseq-cli 1.0.0"

    // port and firmware are escaped here: they come from outside.
    // How two of the comment lines begin, for whoever rewrites them.
    inline static const QString WrittenToLead = QStringLiteral("# written to: ");
    inline static const QString FirmwareLead = QStringLiteral("# firmware: ");

    static SettingsOrigin of(Transfer transfer, const QString &device, const QByteArray &firmware,
                             const QDateTime &time, const QString &tool);

    // A device as port names it: escaped, and without the \\.\ that
    // Windows names its serial devices with (\\.\COM7 is COM7).
    static QString portName(const QString &device);

    // This program and its version, as tool names it.
    static QString thisProgram();

    // "read" or "write".
    QString transferWord() const;
    // The comment lines, each ending in a line feed.
    QString commentLines() const;
    // The origin named by a settings file's leading comments, if it names
    // one; every text from the file shown escaped.
    static std::optional<SettingsOrigin> fromFile(const QByteArray &contents);

    friend bool operator==(const SettingsOrigin &a, const SettingsOrigin &b);
};
