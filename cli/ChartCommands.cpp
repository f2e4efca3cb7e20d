// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ChartCommands.h"

#include "protocol/PrintableText.h"
#include "render/ChartFiles.h"
#include "storage/LocalFiles.h"

#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Turns a command-line name into a filesystem path: LocalFiles::toLocalName gives the local form,
// and its UTF-8 bytes from toStdString are read back with u8path, so names with non-ASCII letters
// reach the same file.
std::filesystem::path localPath(const QString &name)
{
    return std::filesystem::u8path(LocalFiles::toLocalName(name).toStdString());
}

// Whether two names reach one file, compared by the file itself: a link, a
// "./" or any other path to it is the same file. False when either is not
// there.
bool isSameFile(const QString &a, const QString &b)
{
    std::error_code error;
    // The error_code overload of equivalent reports a missing or unreadable path in error instead
    // of throwing, so an output file that does not exist yet, the usual case, simply yields false.
    const bool same = std::filesystem::equivalent(localPath(a), localPath(b), error);
    return same && !error;
}

} // namespace

namespace ChartCommands {

// Every argument from argv[1] on is looked at, not only the first word, so an option placed before
// the command still counts; any argument spelled "chart" or "sheet" is enough to answer true.
bool mayDraw(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "chart") == 0 || std::strcmp(argv[i], "sheet") == 0)
            return true;
    }
    return false;
}

// The checks run in this order: the chart's picture format, the sheet's missing -o, the sheet's
// suffix, and last whether the output is the source. Example: chart with -o plan.pdf fails the
// first check and names "plan.pdf".
QString outputProblem(const QString &command, const QString &source, const QString &output)
{
    // Only the file name part is quoted, passed through PrintableText, so the message carries no
    // directory and no unprintable characters.
    const QString outputName = PrintableText::fromText(QFileInfo(output).fileName());
    if (command == Chart && !ChartFiles::chartFormatOf(output))
        return output.isEmpty()
                   ? QStringLiteral("chart needs -o FILE.svg or -o FILE.png")
                   : QStringLiteral("chart writes .svg or .png files, not \"%1\"").arg(outputName);
    if (command == Sheet && output.isEmpty())
        return QStringLiteral("sheet needs -o FILE.pdf");
    // The suffix is lowercased, so "Plan.PDF" passes, while "plan.pdf.bak" has the suffix "bak"
    // and is refused.
    if (command == Sheet && QFileInfo(output).suffix().toLower() != QLatin1String("pdf"))
        return QStringLiteral("sheet writes .pdf files, not \"%1\"").arg(outputName);
    // A settings file named like a picture is still the user's settings.
    if (isSameFile(source, output))
        return QStringLiteral("%1 would write over its own input, \"%2\": name another file")
            .arg(command, PrintableText::fromText(source));
    return QString();
}

bool write(const QString &command, const SequencerSettings &settings,
           const StationDescription &description, const QString &source,
           const std::optional<SettingsOrigin> &origin, const QString &output,
           StationSheet::Paper paper, QString *error)
{
    // Drawing needs a QGuiApplication; when only a QCoreApplication was started, the command is
    // refused with a message instead of drawing.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (error)
            *error =
                QStringLiteral("%1 cannot draw here: no graphics support was started").arg(command);
        return false;
    }
    // chartFormatOf is dereferenced unchecked, so the output name must have passed outputProblem
    // before write is called.
    if (command == Chart)
        return ChartFiles::saveChart(output, *ChartFiles::chartFormatOf(output), settings,
                                     description, error);
    StationSheet::Facts facts;
    // The sheet is dated with the day it is written, not the day the settings were read.
    facts.date = QDate::currentDate();
    facts.source = StationSheet::Source{PrintableText::fromText(source), origin, false};
    facts.description = description;
    facts.paper = paper;
    return ChartFiles::saveSheet(output, settings, facts, error);
}

} // namespace ChartCommands
