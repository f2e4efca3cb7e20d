// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ChartCommands.h"

#include "protocol/PrintableText.h"
#include "render/ChartFiles.h"

#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstring>

namespace ChartCommands {

bool mayDraw(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "chart") == 0 || std::strcmp(argv[i], "sheet") == 0)
            return true;
    }
    return false;
}

QString outputProblem(const QString &command, const QString &output)
{
    if (command == Chart && !ChartFiles::chartFormatOf(output))
        return output.isEmpty() ? QStringLiteral("chart needs -o FILE.svg or -o FILE.png")
                                : QStringLiteral("chart writes .svg or .png files, not \"%1\"")
                                      .arg(QFileInfo(output).fileName());
    if (command == Sheet && output.isEmpty())
        return QStringLiteral("sheet needs -o FILE.pdf");
    return QString();
}

bool write(const QString &command, const SequencerSettings &settings, const QString &source,
           const std::optional<SettingsOrigin> &origin, const QString &output, QString *error)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (error)
            *error =
                QStringLiteral("%1 cannot draw here: no graphics support was started").arg(command);
        return false;
    }
    if (command == Chart)
        return ChartFiles::saveChart(output, *ChartFiles::chartFormatOf(output), settings, error);
    StationSheet::Facts facts;
    facts.date = QDate::currentDate();
    facts.source = StationSheet::Source{PrintableText::fromText(source), origin, false};
    return ChartFiles::saveSheet(output, settings, facts, error);
}

} // namespace ChartCommands
