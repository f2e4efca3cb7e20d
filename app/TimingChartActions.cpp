// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TimingChartActions.h"

#include "app/WindowTransfers.h"

#include "app/ControlNumbers.h"
#include "app/MessageBoxSink.h"
#include "app/RadioGroup.h"
#include "app/TRSeq_Ctl.h"
#include "dialogs/Timing_Chart_Form.h"
#include "protocol/SettingsImage.h"
#include "render/ChartFiles.h"
#include "transfer/TQCCom32.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

const QString SheetFilter = QStringLiteral("PDF files (*.pdf)");
const QString SvgFilter = QStringLiteral("SVG pictures (*.svg)");
const QString PngFilter = QStringLiteral("PNG pictures (*.png)");

QString withSuffix(const QString &path, const QString &suffix)
{
    if (!QFileInfo(path).suffix().isEmpty() || QFileInfo::exists(path))
        return path;
    return path + QLatin1Char('.') + suffix;
}

} // namespace

TimingChartActions::TimingChartActions(TMain_Form &window, TTiming_Chart &chart)
    : QObject(&chart), m_window(window), m_chart(chart),
      m_chooser(&TimingChartActions::askWithDialog),
      m_defaultSink(std::make_unique<MessageBoxSink>(TTiming_Chart::Caption)),
      m_sink(m_defaultSink.get())
{
    connect(m_window.TimingChartButton, &QPushButton::clicked, this,
            &TimingChartActions::openChart);
    connect(&m_chart, &TTiming_Chart::sheetToBeSaved, this, &TimingChartActions::saveSheet);
    connect(&m_chart, &TTiming_Chart::chartToBeSaved, this, &TimingChartActions::saveChart);
    // The window shows a transfer's end before this hears of it, so the
    // firmware text is final by then.
    connect(&m_window.transfers().procedures(), &TransferProcedures::finished, this,
            [this](TransferProcedures::Outcome outcome) {
                recordTransfer(outcome == TransferProcedures::Outcome::Success);
            });
    connectSettingsControls();
    followWindow();
}

TimingChartActions::~TimingChartActions() = default;

// Every control the sequences depend on reports each change, from a click
// or from code (apply); the chart is redrawn at once.
void TimingChartActions::connectSettingsControls()
{
    using namespace ControlNumbers;
    for (int k = 1; k <= OutputCount; ++k) {
        connect(m_window.RadioGroups[k], &RadioGroup::groupClicked, this,
                &TimingChartActions::followWindow);
        connect(m_window.CheckBoxes[k], &QCheckBox::toggled, this,
                &TimingChartActions::followWindow);
    }
    for (int list = 1; list <= DelayListCount; ++list)
        connect(m_window.ComboBoxes[list], &QComboBox::currentIndexChanged, this,
                &TimingChartActions::followWindow);
}

std::optional<SequencerSettings> TimingChartActions::windowSettings(QString *problem) const
{
    return SequencerSettings::decode(SettingsImage::gather(m_window), problem);
}

void TimingChartActions::followWindow()
{
    QString problem;
    if (const std::optional<SequencerSettings> settings = windowSettings(&problem))
        m_chart.showSettings(*settings);
    else
        m_chart.showProblem(QStringLiteral("The window's settings cannot be charted: ") + problem);
}

void TimingChartActions::openChart()
{
    followWindow();
    m_chart.showBesideOwner();
}

void TimingChartActions::recordTransfer(bool succeeded)
{
    StationSheet::LastTransfer transfer;
    transfer.port = m_window.QCCom321->portLabel();
    transfer.succeeded = succeeded;
    if (succeeded)
        transfer.firmware = m_window.Label10->text().trimmed();
    m_lastTransfer = transfer;
}

StationSheet::Facts TimingChartActions::sheetFacts() const
{
    StationSheet::Facts facts;
    facts.date = QDate::currentDate();
    facts.lastTransfer = m_lastTransfer;
    return facts;
}

// Not while a confirmation, a transfer or a result window is in charge.
bool TimingChartActions::mayStart() const
{
    return m_window.isEnabled() && !m_window.transfers().isRunning();
}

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
    if (path.isEmpty())
        return path;
    return withSuffix(path, filter == PngFilter ? QStringLiteral("png") : QStringLiteral("svg"));
}

void TimingChartActions::saveSheet()
{
    if (!mayStart())
        return;
    const QString path = m_chooser(&m_chart, Purpose::Sheet);
    if (path.isEmpty())
        return;
    QString problem;
    const std::optional<SequencerSettings> settings = windowSettings(&problem);
    if (!settings)
        m_sink->showMessage(QStringLiteral("The sheet was not saved: ") + problem);
    else if (!ChartFiles::saveSheet(path, *settings, sheetFacts(), &problem))
        m_sink->showMessage(QStringLiteral("The sheet was not saved: ") + problem);
}

void TimingChartActions::saveChart()
{
    if (!mayStart())
        return;
    const QString path = m_chooser(&m_chart, Purpose::Chart);
    if (path.isEmpty())
        return;
    const std::optional<ChartFiles::ChartFormat> format = ChartFiles::chartFormatOf(path);
    QString problem;
    const std::optional<SequencerSettings> settings = windowSettings(&problem);
    if (!format)
        m_sink->showMessage(
            QStringLiteral("The chart was not saved: a chart is saved as .svg or .png, not as %1")
                .arg(QFileInfo(path).fileName()));
    else if (!settings)
        m_sink->showMessage(QStringLiteral("The chart was not saved: ") + problem);
    else if (!ChartFiles::saveChart(path, *format, *settings, &problem))
        m_sink->showMessage(QStringLiteral("The chart was not saved: ") + problem);
}
