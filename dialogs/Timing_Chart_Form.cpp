// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Timing_Chart_Form.h"

#include "dialogs/SequenceChartView.h"
#include "dialogs/StationDescriptionEditor.h"
#include "render/SequenceChart.h"
#include "widgets/ScreenPlacement.h"
#include "widgets/WidgetFactory.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TTiming_Chart *Timing_Chart = nullptr;

const QString TTiming_Chart::Caption = QStringLiteral("Timing Chart");

namespace {

QPushButton *makeButton(const QString &name, const QString &text, const QString &accessibleName,
                        QWidget *parent)
{
    QPushButton *button = WidgetFactory::button(name, text, parent);
    button->setAccessibleName(accessibleName);
    // With autoDefault off, a focused button does not become the default, so Close, set as default
    // in the constructor, stays the one Enter presses.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// CustomizeWindowHint drops the default title-bar buttons, leaving only the title and the close
// button.
TTiming_Chart::TTiming_Chart(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      m_chart(new SequenceChartView(this)), m_editor(new StationDescriptionEditor(this)),
      m_saveSheet(makeButton(QStringLiteral("SaveSheetButton"), QStringLiteral("Save Sheet..."),
                             QStringLiteral("Save sheet"), this)),
      m_saveChart(makeButton(QStringLiteral("SaveChartButton"), QStringLiteral("Save Chart..."),
                             QStringLiteral("Save chart"), this)),
      m_close(makeButton(QStringLiteral("CloseButton"), QStringLiteral("Close"),
                         QStringLiteral("Close"), this))
{
    setObjectName(QStringLiteral("Timing_Chart"));
    setWindowTitle(Caption);
    setAccessibleName(Caption);
    // Not modal, so the owner stays usable while the chart is open.
    setModal(false);
    m_close->setDefault(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    // Only the chart stretches: extra height goes to it, while the editor and the button row keep
    // their natural height.
    column->addWidget(m_chart, 1);
    column->addWidget(m_editor);
    auto *row = new QHBoxLayout;
    row->addWidget(m_saveSheet);
    row->addWidget(m_saveChart);
    row->addStretch();
    row->addWidget(m_close);
    column->addLayout(row);

    // The fields first, then the buttons, as they stand.
    setTabOrder(m_editor->lastField(), m_saveSheet);
    setTabOrder(m_saveSheet, m_saveChart);
    setTabOrder(m_saveChart, m_close);

    connect(m_saveSheet, &QPushButton::clicked, this, &TTiming_Chart::sheetToBeSaved);
    connect(m_saveChart, &QPushButton::clicked, this, &TTiming_Chart::chartToBeSaved);
    // Close rejects the dialog, which hides it.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void TTiming_Chart::showSettings(const SequencerSettings &settings,
                                 const StationDescription &description)
{
    // The drawing and its spoken description come from the same settings and description.
    m_chart->showChart(SequenceChart::draw(settings, description),
                       SequenceChart::accessibleDescription(settings, description));
    growToFitChart();
}

// A described chart is taller than the bare one the window was first sized
// for: the window grows with it (as far as the screen allows) rather than
// shrinking the chart's texts, and never shrinks under the user's hand.
void TTiming_Chart::growToFitChart()
{
    // Does nothing before the first showBesideOwner or while hidden; the first placement sizes the
    // window itself.
    if (!m_placed || !isVisible())
        return;
    // expandedTo only grows the window. A hint of 600x700 against a size of 800x500 gives 800x700:
    // the width is kept and the height grows.
    QSize wanted = sizeHint().expandedTo(size());
    // It never grows past the screen's available area.
    if (screen())
        wanted = wanted.boundedTo(screen()->availableSize());
    if (wanted != size())
        resize(wanted);
}

void TTiming_Chart::showProblem(const QString &problem)
{
    m_chart->showProblem(problem);
}

void TTiming_Chart::showBesideOwner()
{
    if (!m_placed) {
        // Only the first time: the window is sized from its hint within the screen and placed
        // beside the owner's top-level window. m_placed stops later calls from moving it.
        resize(screen() ? sizeHint().boundedTo(screen()->availableSize()) : sizeHint());
        if (parentWidget())
            ScreenPlacement::placeBeside(this, parentWidget()->window());
        m_placed = true;
    }
    // Raising and activating also brings forward a window that is already open; the focus then
    // goes to Close.
    show();
    raise();
    activateWindow();
    m_close->setFocus(Qt::OtherFocusReason);
}

// The close box, like every other input, waits while the owner is disabled.
void TTiming_Chart::closeEvent(QCloseEvent *event)
{
    // The window is disabled while its owner is. Ignoring the event keeps it open.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
