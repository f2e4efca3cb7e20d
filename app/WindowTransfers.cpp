// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowTransfers.h"

#include "app/InputBlocker.h"
#include "app/UiTexts.h"
#include "colours/Colours.h"
#include "protocol/PrintableText.h"
#include "protocol/SettingsImage.h"
#include "widgets/Announce.h"

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace {

using Direction = TransferProcedures::Direction;

// What each step adds to the bar; a transfer that succeeds fills it.
constexpr int ReadProgressStep = 20;
constexpr int WriteProgressStep = 17;

} // namespace

WindowTransfers::WindowTransfers(TQCCom32 &com, const Widgets &widgets, SettingsPanel &panel,
                                 MessageSink &sink, QObject *parent)
    : QObject(parent), m_widgets(widgets), m_panel(panel), m_sink(&sink),
      m_procedures(com, m_realWait)
{
    connect(&m_procedures, &TransferProcedures::started, this, &WindowTransfers::start);
    connect(&m_procedures, &TransferProcedures::stepped, this, &WindowTransfers::step);
    connect(&m_procedures, &TransferProcedures::finished, this, &WindowTransfers::finish);
}

void WindowTransfers::read()
{
    m_procedures.read();
}

void WindowTransfers::write()
{
    if (isRunning())
        return;
    m_procedures.write(SettingsImage::gather(m_panel));
}

// The new status shows before the line is busy: the window is painted at
// once, then takes no input until a result window lets it go.
void WindowTransfers::start(Direction direction)
{
    const bool reading = direction == Direction::Read;
    m_progressStep = reading ? ReadProgressStep : WriteProgressStep;
    setStatus(reading ? UiTexts::ReadInProgress : UiTexts::WriteInProgress, Colours::InProgress);
    emit transferStarted(direction);
    m_widgets.window->repaint();
    m_widgets.window->setEnabled(false);
}

void WindowTransfers::step()
{
    QProgressBar *bar = m_widgets.progressBar;
    bar->setValue(qMin(bar->maximum(), bar->value() + m_progressStep));
    Announce::progressChanged(bar);
}

// A read's settings go into the panel, the firmware text between the OFF
// tail and the delay lists; a write's answer only names the firmware. The
// firmware characters are two bytes from the line, one character each,
// shown as they came but for control and invisible characters.
// The answer's image is applied as the line carried it, so that its faults
// show as they always have (HexToBits' messages among them).
void WindowTransfers::showAnswer(const TransferReport &report)
{
    const auto showFirmware = [this, &report] {
        setFirmwareText(PrintableText::fromFirmware(report.firmware.toLatin1()));
    };
    if (report.direction == Direction::Read)
        SettingsImage::apply(report.answerImage, m_panel, *m_sink, showFirmware);
    else
        showFirmware();
}

// Input that arrived during the transfer is dropped before a result window
// shows, so none of it acts on that window. A failed read leaves the bar
// where it stopped; a write fills it either way.
void WindowTransfers::finish(const TransferReport &report)
{
    if (report.succeeded()) {
        showAnswer(report);
        InputBlocker::discardPendingInput();
        emit transferSucceeded();
        setStatus(UiTexts::TransferSucceeded, Colours::Succeeded);
        fillProgress();
        return;
    }
    InputBlocker::discardPendingInput();
    emit transferFailed();
    setStatus(UiTexts::TransferFailed, Colours::Failed);
    setFirmwareText(UiTexts::FirmwareUnknown);
    if (report.direction == Direction::Write)
        fillProgress();
}

void WindowTransfers::setStatus(const QString &text, const QColor &colour)
{
    QLabel *label = m_widgets.statusText;
    label->setText(text);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, Colours::shownAgainst(colour, pal.color(QPalette::WindowText)));
    label->setPalette(pal);
    Announce::textChanged(label);
}

void WindowTransfers::setFirmwareText(const QString &text)
{
    m_widgets.firmwareText->setText(text);
    Announce::textChanged(m_widgets.firmwareText);
}

void WindowTransfers::fillProgress()
{
    m_widgets.progressBar->setValue(m_widgets.progressBar->maximum());
    Announce::progressChanged(m_widgets.progressBar);
}
