// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppWindows.h"

#include "app/SettingsFileActions.h"
#include "app/TRSeq_Ctl.h"
#include "app/TimingChartActions.h"
#include "app/WindowDescription.h"
#include "app/WindowTransfers.h"
#include "dialogs/Confirm_Read_Form.h"
#include "dialogs/Confirm_Write_Form.h"
#include "dialogs/Error_Popup_Form.h"
#include "dialogs/HotSwitchWarning.h"
#include "dialogs/Success_Popup_Form.h"
#include "dialogs/Timing_Chart_Form.h"
#include "protocol/SettingsImage.h"
#include "protocol/SwitchingCheck.h"

#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

AppWindows::AppWindows()
{
    applyApplicationFont();
    keepDialogMemoryInOwnFolder();
    m_main = std::make_unique<TMain_Form>();
    Main_Form = m_main.get();
    m_confirmWrite = std::make_unique<TConfirm_Write>();
    Confirm_Write = m_confirmWrite.get();
    m_confirmRead = std::make_unique<TConfirm_Read>();
    Confirm_Read = m_confirmRead.get();
    m_error = std::make_unique<TError_Popup>();
    Error_Popup = m_error.get();
    m_success = std::make_unique<TSuccess_Popup>();
    Success_Popup = m_success.get();
    m_hotSwitchWarning = std::make_unique<THotSwitchWarning>();
    HotSwitch_Warning = m_hotSwitchWarning.get();
    connectWindows();
    // Owned by the main window, so it is disabled along with it.
    m_timingChart = std::make_unique<TTiming_Chart>(m_main.get());
    Timing_Chart = m_timingChart.get();
    connectTimingChart();
}

AppWindows::~AppWindows()
{
    m_timingChart.reset();
    Timing_Chart = nullptr;
    m_hotSwitchWarning.reset();
    HotSwitch_Warning = nullptr;
    m_success.reset();
    Success_Popup = nullptr;
    m_error.reset();
    Error_Popup = nullptr;
    m_confirmRead.reset();
    Confirm_Read = nullptr;
    m_confirmWrite.reset();
    Confirm_Write = nullptr;
    m_main.reset();
    Main_Form = nullptr;
}

// Whoever shows a small window has disabled the main window; every way out
// of a small window enables it again.
void AppWindows::connectWindows()
{
    TMain_Form *main = m_main.get();
    TConfirm_Read *confirmRead = m_confirmRead.get();
    TConfirm_Write *confirmWrite = m_confirmWrite.get();

    QObject::connect(main, &TMain_Form::readConfirmationWanted, confirmRead,
                     &TConfirm_Read::showConfirmation);
    QObject::connect(main, &TMain_Form::writeConfirmationWanted, confirmWrite,
                     [this] { askBeforeWrite(); });
    QObject::connect(m_hotSwitchWarning.get(), &THotSwitchWarning::writeWanted, confirmWrite,
                     &TConfirm_Write::showConfirmation);

    // A transfer hides its confirmation and shows its result window.
    WindowTransfers *transfers = &main->transfers();
    QObject::connect(transfers, &WindowTransfers::transferStarted, confirmRead,
                     [confirmRead, confirmWrite](TransferProcedures::Direction direction) {
                         if (direction == TransferProcedures::Direction::Read)
                             confirmRead->hide();
                         else
                             confirmWrite->hide();
                     });
    QObject::connect(transfers, &WindowTransfers::transferSucceeded, m_success.get(),
                     &TSuccess_Popup::showResult);
    QObject::connect(transfers, &WindowTransfers::transferFailed, m_error.get(),
                     &TError_Popup::showResult);
    QObject::connect(confirmRead, &TConfirm_Read::readConfirmed, transfers, &WindowTransfers::read);
    QObject::connect(confirmWrite, &TConfirm_Write::writeConfirmed, transfers,
                     &WindowTransfers::write);
    const auto enableMain = [main] { main->setEnabled(true); };
    QObject::connect(confirmRead, &TConfirm_Read::dismissed, main, enableMain);
    QObject::connect(confirmWrite, &TConfirm_Write::dismissed, main, enableMain);
    QObject::connect(m_hotSwitchWarning.get(), &THotSwitchWarning::dismissed, main, enableMain);
    QObject::connect(m_error.get(), &TError_Popup::dismissed, main, enableMain);
    QObject::connect(m_success.get(), &TSuccess_Popup::dismissed, main, enableMain);
    QObject::connect(m_success.get(), &TSuccess_Popup::progressToBeEmptied, main,
                     &TMain_Form::emptyProgress);
}

// The write confirmation, as always; but first, when the station
// description says the window's sequence would switch an output while the
// one before it is still switching, the warning that names each such step.
// Settings that cannot be written go to the confirmation as they are.
void AppWindows::askBeforeWrite()
{
    const SequencerSettings settings = SettingsImage::gather(m_main->settingsPanel());
    if (settings.problem().isEmpty()) {
        const SwitchingCheck check =
            SwitchingCheck::of(settings, m_main->stationDescription().current());
        if (check.hasHotSwitch()) {
            m_hotSwitchWarning->showWarning(check.hotSwitches());
            return;
        }
    }
    m_confirmWrite->showConfirmation();
}

// The chart window follows the main window's settings and hears where
// they came from: each transfer's report and each opened file.
void AppWindows::connectTimingChart()
{
    TMain_Form *main = m_main.get();
    auto *actions = new TimingChartActions(
        main->settingsPanel(), main->stationDescription(),
        [main] { return main->mayStartAction(); },
        *m_timingChart); // a child of the chart window
    QObject::connect(main->TimingChartButton, &QPushButton::clicked, actions,
                     &TimingChartActions::openChart);
    QObject::connect(main, &TMain_Form::sequenceSettingsChanged, actions,
                     &TimingChartActions::followWindow);
    QObject::connect(&main->transfers().procedures(), &TransferProcedures::finished, actions,
                     &TimingChartActions::noteTransfer);
    QObject::connect(&main->settingsFileActions(), &SettingsFileActions::settingsOpened, actions,
                     &TimingChartActions::noteOpenedFile);
}

// The windows were laid out for "MS Sans Serif" 8 pt; where it is missing
// the nearest sans-serif face of the desktop stands in.
void AppWindows::applyApplicationFont()
{
    const QString family = QStringLiteral("MS Sans Serif");
    QFont::insertSubstitutions(family,
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                                QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
    QFont font(family, 8);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}

// Qt's file dialogs remember their places, folders and view in the settings
// file that every Qt program of the user shares. This program has no
// settings of its own, so what Qt keeps for its dialogs goes to this
// program's own folder instead. (On Windows Qt keeps them in the registry,
// which no path moves.)
void AppWindows::keepDialogMemoryInOwnFolder()
{
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, own);
}
