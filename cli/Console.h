// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>
#include <QTextStream>

// What every trseq-cli command speaks to: standard output and standard
// error, and the one layout of its failure lines.
class Console
{
public:
    Console();

    QTextStream &out() { return m_out; }
    QTextStream &err() { return m_err; }

    // "trseq-cli: MESSAGE (see --help)", exit status 2.
    int usageError(const QString &message);
    // "trseq-cli: MESSAGE", the status given.
    int fail(int status, const QString &message);
    // False, said once on standard error, when standard output took not all
    // that was written to it.
    bool outputWritten();

private:
    QFile m_standardOutput;
    QTextStream m_out;
    QTextStream m_err;
    bool m_outputFailed = false;
};

namespace CliText {

inline const QString Name = QStringLiteral("trseq-cli");

// A name or text from the command line, as it may be shown.
QString shown(const QString &text);

} // namespace CliText
