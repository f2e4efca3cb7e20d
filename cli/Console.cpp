// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Console.h"

#include "cli/ExitCode.h"
#include "protocol/PrintableText.h"

using CliText::Name;

// Standard error is written directly, while standard output goes through a QFile so outputWritten
// can report that file's error string.
Console::Console() : m_err(stderr)
{
    m_standardOutput.open(stdout, QIODevice::WriteOnly);
    m_out.setDevice(&m_standardOutput);
}

int Console::usageError(const QString &message)
{
    m_err << Name << ": " << message << " (see --help)\n";
    m_err.flush();
    return ExitCode::BadUsageOrFile;
}

int Console::fail(int status, const QString &message)
{
    m_err << Name << ": " << message << '\n';
    m_err.flush();
    return status;
}

// Flushing first makes buffered text reach standard output before the status is checked; the
// failure is printed only the first time, and later calls just return false.
bool Console::outputWritten()
{
    m_out.flush();
    if (m_out.status() == QTextStream::Ok)
        return true;
    if (!m_outputFailed)
        fail(ExitCode::Other,
             QStringLiteral("cannot write to standard output: ") + m_standardOutput.errorString());
    m_outputFailed = true;
    return false;
}

namespace CliText {

QString shown(const QString &text)
{
    return PrintableText::fromText(text);
}

} // namespace CliText
