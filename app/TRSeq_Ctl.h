// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A map of the program, for a first look.
//
//  app/main.cpp          start-up: options, the application, AppWindows
//  app/AppWindows        creates the five windows in their start-up order and
//                        wires the small windows (dialogs/) to the main one,
//                        its transfers and the chart window
//  app/TRSeq_Ctl         TMain_Form, this window: the eight pages (app/pages/),
//                        its handlers, and the settings panel its controls make
//  app/WindowTransfers   a read or write as the window shows it: progress bar,
//                        status text and colour, firmware text; says when the
//                        result windows are due
//  app/OutputInterlocks  the outputs kept consistent (the OFF tail) and coloured
//  app/SettingsFileActions  "Save Settings..." and "Open Settings..."
//  app/WindowHistory     each sound read and confirmed write kept in the history
//  app/TimingChartActions   the "Timing Chart" window following this one
//  app/WindowDescription    the station description the windows work with
//  colours/Colours.h     every colour the program shows, and high contrast
//  dialogs/              the two confirmations, the two result windows, the
//                        hot-switch warning and the "Timing Chart" window
//                        with the station description's fields
//  render/               the timing chart and station sheet as drawings, files
//  widgets/              what every window is built from (WidgetFactory)
//  protocol/             the settings value and its defaults, the 16-byte image
//                        (ImageLayout.h), gather/apply, the line frames, files
//  transfer/             TransferProcedures: the exchanges and waits of a read
//                        and a write, stated by signals; TQCCom32, the line
//  cli/                  trseq-cli, the same transfers for a console
//  sim/                  the simulated sequencer the tests talk to
//
// A setting travels: control -> SettingsPanel (WindowSettingsPanel) ->
// SettingsImage::gather -> TransferProcedures::write -> the line; and back by
// TransferProcedures::finished (its TransferReport) -> SettingsImage::apply ->
// the controls.
// docs/architecture.md draws the libraries and where a new feature goes.

#include "app/OutputInterlocks.h"
#include "app/WindowSettingsPanel.h"
#include "app/WindowTransfers.h"

#include <QWidget>

#include <memory>

class HintController;
class MessageSink;
class OpenFailurePrompt;
class FindPortAction;
class PortCompleter;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class RadioGroup;
class SettingsFileActions;
class SettingsTransferPage;
class TQCCom32;
class TransferWait;
class WindowDescription;
class WindowHistory;

// The main window: every setting of the sequencer is one of its controls,
// and there is no other copy of them.
class TMain_Form : public QWidget, public WindowSettingsPanel
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 627;
    static constexpr int ClientHeight = 211;

    explicit TMain_Form(QWidget *parent = nullptr);
    ~TMain_Form() override;

    // Controls, under the names the rest of the program knows them by.
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr,
            *TabSheet5 = nullptr, *TabSheet6 = nullptr, *TabSheet7 = nullptr, *TabSheet8 = nullptr;
    // RadioGroups, ComboBoxes and CheckBoxes come with WindowSettingsPanel.
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label10 = nullptr;
    // "Timing Chart..." on the "Sequence Delays" page.
    QPushButton *TimingChartButton = nullptr;
    TQCCom32 *QCCom321 = nullptr;

    HintController &hints() { return *m_hints; }
    WindowTransfers &transfers() { return *m_transfers; }
    // What gather and apply see of this window, and where apply's messages go.
    SettingsPanel &settingsPanel() { return *this; }
    MessageSink &messageSink() { return *m_sink; }
    SettingsFileActions &settingsFileActions() { return *m_fileActions; }
    WindowHistory &transferHistory() { return *m_history; }
    // The station description the window works with (not a setting).
    WindowDescription &stationDescription() { return *m_description; }
    PortCompleter &portCompleter() { return *m_portCompleter; }
    FindPortAction &findPortAction() { return *m_findPort; }
    // Whether a file action may start: not while a confirmation, a transfer
    // or a result window is in charge.
    bool mayStartAction() const;

    // Replaceable for tests: the transfer's wait, the open-failure prompt
    // and where messages go.
    void setTransferWait(TransferWait &wait);
    void setOpenFailurePrompt(OpenFailurePrompt &prompt);
    void setMessageSink(MessageSink &sink);

    // Handlers.
    void FormCreate();
    void CheckBox7Click();
    void ComboBox11Chg();
    void BitBtn4Click();
    void BitBtn3Click();
    // "Close Window" on the success window.
    void emptyProgress();

signals:
    // The window has disabled itself; the confirmation is to show.
    void readConfirmationWanted();
    void writeConfirmationWanted();
    // An output choice, delay list or feedback box changed, by a click or
    // from code (apply), after the interlocks have run for it.
    void sequenceSettingsChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The network ports in the history, offered as completions.
    QStringList networkPortsUsed() const;
    void addPages();
    void addSettingsFileActions(SettingsTransferPage *page);
    void connectHandlers();
    void showStartChoices();

    std::unique_ptr<HintController> m_hints;
    std::unique_ptr<MessageSink> m_defaultSink;
    std::unique_ptr<OpenFailurePrompt> m_defaultPrompt;
    MessageSink *m_sink = nullptr;
    WindowDescription *m_description = nullptr;
    std::unique_ptr<OutputInterlocks> m_interlocks;
    std::unique_ptr<WindowTransfers> m_transfers;
    SettingsFileActions *m_fileActions = nullptr;
    WindowHistory *m_history = nullptr;
    PortCompleter *m_portCompleter = nullptr;
    FindPortAction *m_findPort = nullptr;
    bool m_placed = false;
};

extern TMain_Form *Main_Form;
