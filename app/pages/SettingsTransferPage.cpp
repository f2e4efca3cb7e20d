// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/SettingsTransferPage.h"

#include "app/AccessibleTexts.h"
#include "app/ControlNumbers.h"
#include "app/UiTexts.h"
#include "app/pages/PageParts.h"
#include "colours/Colours.h"
#include "transfer/ports/PortNaming.h"
#include "widgets/Accessibility.h"
#include "widgets/WidgetFactory.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

namespace {

constexpr int ButtonHeight = 30;
// The longest of the usual short device names; longer ones show whole on hover.
const QString TypicalDevicePath = QStringLiteral("/dev/ttyUSB0");

// The transfer results must stay legible while a transfer disables the window.
void keepReadableWhileDisabled(QWidget *widget)
{
    QPalette pal = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Highlight, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
    widget->setPalette(pal);
}

// Fonts and styles differ between systems (the Windows style draws a wider
// arrow), so the width a device name needs is asked of the style rather than
// left to the page's proportions.
int widthShowingWhole(const QComboBox *combo, const QString &text)
{
    constexpr int textMargins = 2 * 2; // the text field's own margin on either side
    const QFontMetrics metrics = combo->fontMetrics();
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = true;
    const QSize contents(metrics.horizontalAdvance(text) + textMargins + 1, metrics.height());
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo).width();
}

} // namespace

SettingsTransferPage::SettingsTransferPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet6"));
    buildSetupGroup();
    buildTransferGroup();
    buildResultsGroup();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    // Wide enough for a typed device path such as /dev/ttyUSB0.
    row->addWidget(m_setup, 3);
    row->addWidget(m_buttons, 2);
    row->addWidget(m_results, 3);
}

void SettingsTransferPage::buildSetupGroup()
{
    m_setup = new QGroupBox(UiTexts::SetupGroup, this);
    m_setup->setObjectName(QStringLiteral("GroupBoxSetup"));
    m_setupColumn = new QVBoxLayout(m_setup);
    QLabel *portLabel =
        WidgetFactory::label(QStringLiteral("LabelComPort"), UiTexts::PortLabel, m_setup);
    m_port = new QComboBox(m_setup);
    m_port->setObjectName(QStringLiteral("ComboBox%1").arg(ControlNumbers::PortSelector));
    m_port->setEditable(true);
    m_port->setInsertPolicy(QComboBox::NoInsert);
    for (int n = 1; n <= PortNaming::HighestPort; ++n)
        m_port->addItem(QString::number(n));
    m_port->setCurrentIndex(-1);
    m_port->setEditText(UiTexts::PortAtStart);
    m_port->setMinimumWidth(widthShowingWhole(m_port, TypicalDevicePath));
    // The text field inside is what a screen reader lands on.
    m_port->setAccessibleName(AccessibleTexts::Port);
    m_port->lineEdit()->setAccessibleName(AccessibleTexts::Port);
    portLabel->setBuddy(m_port);
    m_setupColumn->addWidget(portLabel);
    m_setupColumn->addWidget(m_port);
    m_setupColumn->addStretch();
    m_lastInSetup = m_port;
    PageParts::setHint(UiTexts::PortHint, {m_setup, portLabel, m_port, m_port->lineEdit()});
}

void SettingsTransferPage::addSetupButton(QWidget *button)
{
    m_setupColumn->addWidget(button);
    // Tab reaches it where it is seen: under the port selector, before the
    // transfer buttons.
    QWidget::setTabOrder(m_lastInSetup, button);
    m_lastInSetup = button;
}

void SettingsTransferPage::buildTransferGroup()
{
    m_buttons = new QGroupBox(UiTexts::TransferGroup, this);
    m_buttons->setObjectName(QStringLiteral("GroupBoxTransfer"));
    auto *column = new QVBoxLayout(m_buttons);
    m_read = WidgetFactory::button(QStringLiteral("BitBtn4"), UiTexts::ReadButton, m_buttons,
                                   Colours::Teal);
    m_write = WidgetFactory::button(QStringLiteral("BitBtn3"), UiTexts::WriteButton, m_buttons,
                                    Colours::Maroon);
    // Drawn as the default button; Enter reaches it through the main window.
    m_read->setDefault(true);
    m_read->setMinimumHeight(ButtonHeight);
    m_write->setMinimumHeight(ButtonHeight);
    column->addWidget(m_read);
    column->addWidget(m_write);
    column->addStretch();
    PageParts::setHint(UiTexts::TransferButtonsHint, {m_buttons, m_read, m_write});
}

void SettingsTransferPage::buildResultsGroup()
{
    m_results = new QGroupBox(UiTexts::ResultsGroup, this);
    m_results->setObjectName(QStringLiteral("GroupBoxResults"));
    auto *grid = new QGridLayout(m_results);
    QLabel *progressLabel =
        WidgetFactory::label(QStringLiteral("LabelProgress"), UiTexts::ProgressLabel, m_results);
    m_progress = new QProgressBar(m_results);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    // Windows' own style asks for a bar far wider than the page has room
    // for; any width shows how far a transfer has come.
    m_progress->setMinimumWidth(m_progress->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    m_progress->setAccessibleName(AccessibleTexts::Progress);
    progressLabel->setBuddy(m_progress);
    QLabel *resultLabel =
        WidgetFactory::label(QStringLiteral("LabelResult"), UiTexts::ResultLabel, m_results);
    m_status = WidgetFactory::label(QStringLiteral("Label13"), UiTexts::StatusAtStart, m_results,
                                    {}, false);
    m_status->setAutoFillBackground(true);
    QLabel *firmwareLabel =
        WidgetFactory::label(QStringLiteral("LabelFirmware"), UiTexts::FirmwareLabel, m_results);
    m_firmware = WidgetFactory::label(QStringLiteral("Label10"), UiTexts::FirmwareAtStart,
                                      m_results, {}, false);
    Accessibility::setCaptionedText(m_status, AccessibleTexts::Status);
    Accessibility::setCaptionedText(m_firmware, AccessibleTexts::Firmware);
    keepReadableWhileDisabled(m_status);
    keepReadableWhileDisabled(m_firmware);
    keepReadableWhileDisabled(m_progress);
    grid->addWidget(progressLabel, 0, 0, 1, 2);
    grid->addWidget(m_progress, 1, 0, 1, 2);
    grid->addWidget(resultLabel, 2, 0);
    grid->addWidget(m_status, 2, 1, Qt::AlignLeft);
    grid->addWidget(firmwareLabel, 3, 0);
    grid->addWidget(m_firmware, 3, 1, Qt::AlignLeft);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    PageParts::setHint(UiTexts::ResultsHint, {m_results, progressLabel, m_progress, resultLabel,
                                              m_status, firmwareLabel, m_firmware});
}
