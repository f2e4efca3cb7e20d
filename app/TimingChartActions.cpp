// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TimingChartActions.h"

#include "app/MessageBoxSink.h"
#include "app/WindowDescription.h"
#include "dialogs/StationDescriptionEditor.h"
#include "dialogs/Timing_Chart_Form.h"
#include "protocol/PrintableText.h"
#include "protocol/SettingsImage.h"
#include "render/ChartFiles.h"
#include "transfer/procedures/TransferReport.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// The filter text also identifies the chosen type: askWithDialog compares the filter the dialog
// hands back with PngFilter, so these strings must stay exactly as they are passed to the dialog.
const QString SheetFilter = QStringLiteral("PDF files (*.pdf)");
const QString SvgFilter = QStringLiteral("SVG pictures (*.svg)");
const QString PngFilter = QStringLiteral("PNG pictures (*.png)");

// A path that already has a suffix, or that names an existing file, is returned as it is; any
// other path gets the default suffix. For example, "plan" becomes "plan.pdf" for a sheet, while
// "plan.txt" is kept and later rejected by the chart format check.
QString withSuffix(const QString &path, const QString &suffix)
{
    if (!QFileInfo(path).suffix().isEmpty() || QFileInfo::exists(path))
        return path;
    return path + QLatin1Char('.') + suffix;
}

} // namespace

// The chart window is the parent, so this object lives as long as that window. The real file
// dialogs and a message box are the defaults, both replaceable through the setters, and m_sink
// points into m_defaultSink until then. The source settings start as the defaults.
TimingChartActions::TimingChartActions(const SettingsPanel &panel, WindowDescription &description,
                                       MayStart mayStart, TTiming_Chart &chart)
    : QObject(&chart), m_panel(panel), m_description(description), m_mayStart(std::move(mayStart)),
      m_chart(chart), m_chooser(&TimingChartActions::askWithDialog),
      m_defaultSink(std::make_unique<MessageBoxSink>(TTiming_Chart::Caption)),
      m_sink(m_defaultSink.get()), m_sourceSettings(SequencerSettings::defaults())
{
    // The chart window's save requests come back here, where the mayStart check, the file choice
    // and the reporting happen.
    connect(&m_chart, &TTiming_Chart::sheetToBeSaved, this, &TimingChartActions::saveSheet);
    connect(&m_chart, &TTiming_Chart::chartToBeSaved, this, &TimingChartActions::saveChart);
    // The editor shows the current description before any connection is made, so its fields start
    // out matching the window's copy.
    StationDescriptionEditor *editor = m_chart.descriptionEditor();
    editor->showDescription(m_description.current());
    // WindowDescription::set emits changed only for a different description, so an edit that
    // echoes back to showDescription ends there instead of looping.
    connect(editor, &StationDescriptionEditor::edited, &m_description, &WindowDescription::set);
    // A description from elsewhere (a file, the history) shows in the fields.
    connect(&m_description, &WindowDescription::changed, editor,
            &StationDescriptionEditor::showDescription);
    // A description change redraws the chart too, together with the settings.
    connect(&m_description, &WindowDescription::changed, this, &TimingChartActions::followWindow);
    // The first drawing happens during construction, so the chart has content before it is first
    // opened.
    followWindow();
}

TimingChartActions::~TimingChartActions() = default;

// problem must not be null. It is always assigned, and is left empty when the gathered settings
// are usable. A non-empty problem means no settings are returned.
std::optional<SequencerSettings> TimingChartActions::windowSettings(QString *problem) const
{
    const SequencerSettings settings = SettingsImage::gather(m_panel);
    *problem = settings.problem();
    if (!problem->isEmpty())
        return std::nullopt;
    return settings;
}

void TimingChartActions::followWindow()
{
    QString problem;
    if (const std::optional<SequencerSettings> settings = windowSettings(&problem))
        m_chart.showSettings(*settings, m_description.current());
    else
        m_chart.showProblem(QStringLiteral("The window's settings cannot be charted: ") + problem);
}

void TimingChartActions::openChart()
{
    // The chart is redrawn before it is shown, so the window opens on what the panel holds now.
    followWindow();
    m_chart.showBesideOwner();
}

// A transfer that brought no settings (a failed one) leaves them where
// they came from.
void TimingChartActions::noteTransfer(const TransferReport &report)
{
    const std::optional<SettingsOrigin> origin = report.origin();
    if (!origin)
        return;
    // A transfer carries no path, only its origin. changedSince starts false here and is worked
    // out again in sheetFacts.
    m_source = StationSheet::Source{QString(), origin, false};
    // report.settings may hold nothing even when there is an origin. The panel's settings then
    // never equal it, and the sheet reports them as changed.
    m_sourceSettings = report.settings;
}

void TimingChartActions::noteOpenedFile(const QString &path, const SequencerSettings &settings,
                                        const std::optional<SettingsOrigin> &origin)
{
    // The path as the system writes it: on Windows its backslashes are the
    // separators and are shown as they are, only control characters escaped.
    m_source = StationSheet::Source{
        PrintableText::withControlsEscaped(QDir::toNativeSeparators(path)), origin, false};
    m_sourceSettings = settings;
}

StationSheet::Facts TimingChartActions::sheetFacts() const
{
    StationSheet::Facts facts;
    // The sheet is dated the day it is written, not the day the settings arrived.
    facts.date = QDate::currentDate();
    facts.source = m_source;
    // Assigning m_source gives facts.source a value, so this access has a Source to reach. The
    // flag is recomputed on every call by comparing the panel now with what the source gave; when
    // there are no source settings, the comparison is always unequal.
    facts.source->changedSince = SettingsImage::gather(m_panel) != m_sourceSettings;
    facts.description = m_description.current();
    facts.paper = StationSheet::defaultPaper();
    return facts;
}

// The sheet dialog offers only PDF. The chart dialog offers SVG first and then PNG, and the filter
// the user ends on picks the default suffix: typing "plan" with the PNG filter selected gives
// "plan.png".
QString TimingChartActions::askWithDialog(QWidget *parent, Purpose purpose)
{
    if (purpose == Purpose::Sheet)
        return withSuffix(QFileDialog::getSaveFileName(parent, QStringLiteral("Save Sheet"),
                                                       QString(), SheetFilter),
                          QStringLiteral("pdf"));
    QString filter = SvgFilter;
    const QString path =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Save Chart"), QString(),
                                     SvgFilter + QStringLiteral(";;") + PngFilter, &filter);
    // A cancelled chart dialog returns empty without a suffix, so the caller's empty check sees
    // the cancel.
    if (path.isEmpty())
        return path;
    return withSuffix(path, filter == PngFilter ? QStringLiteral("png") : QStringLiteral("svg"));
}

void TimingChartActions::saveSheet()
{
    // mayStart is checked before any dialog opens, so no file is asked for when a save may not
    // start now.
    if (!m_mayStart())
        return;
    const QString path = m_chooser(&m_chart, Purpose::Sheet);
    if (path.isEmpty())
        return;
    QString problem;
    // Settings are gathered after the dialog closes, so the sheet holds what the panel shows at
    // that moment. Both kinds of failure reach the user through the same sink with the same
    // opening words.
    const std::optional<SequencerSettings> settings = windowSettings(&problem);
    if (!settings)
        m_sink->showMessage(QStringLiteral("The sheet was not saved: ") + problem);
    else if (!ChartFiles::saveSheet(path, *settings, sheetFacts(), &problem))
        m_sink->showMessage(QStringLiteral("The sheet was not saved: ") + problem);
}

void TimingChartActions::saveChart()
{
    if (!m_mayStart())
        return;
    const QString path = m_chooser(&m_chart, Purpose::Chart);
    if (path.isEmpty())
        return;
    // The format comes from the path's suffix. A name the user typed with another suffix, such as
    // "plan.txt", gives none and is reported by its file name.
    const std::optional<ChartFiles::ChartFormat> format = ChartFiles::chartFormatOf(path);
    QString problem;
    const std::optional<SequencerSettings> settings = windowSettings(&problem);
    // The format is checked first, so a wrong suffix is reported even when the settings also have
    // a problem.
    if (!format)
        m_sink->showMessage(
            QStringLiteral("The chart was not saved: a chart is saved as .svg or .png, not as %1")
                .arg(QFileInfo(path).fileName()));
    else if (!settings)
        m_sink->showMessage(QStringLiteral("The chart was not saved: ") + problem);
    else if (!ChartFiles::saveChart(path, *format, *settings, m_description.current(), &problem))
        m_sink->showMessage(QStringLiteral("The chart was not saved: ") + problem);
}
