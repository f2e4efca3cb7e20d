#pragma once

#include "EventLoopWait.h"
#include "OutputInterlocks.h"
#include "TransferHost.h"
#include "TransferProcedures.h"
#include "WindowSettingsPanel.h"

#include <QWidget>

#include <memory>

class HintController;
class MessageSink;
class OpenFailurePrompt;
class PortCompleter;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class RadioGroup;
class SettingsFileActions;
class TQCCom32;
class TransferWait;

// The main window: every setting of the sequencer is one of its controls,
// and there is no other copy of them.
class TMain_Form : public QWidget, public WindowSettingsPanel, public TransferHost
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
    TransferProcedures &transfers() { return m_transfers; }
    SettingsFileActions &settingsFileActions() { return *m_fileActions; }
    PortCompleter &portCompleter() { return *m_portCompleter; }

    // Replaceable for tests: the transfer's wait, the open-failure prompt
    // and where messages go.
    void setTransferWait(TransferWait &wait) { m_transfers.setWait(wait); }
    void setOpenFailurePrompt(OpenFailurePrompt &prompt);
    void setMessageSink(MessageSink &sink) { m_sink = &sink; }

    // Handlers.
    void FormCreate();
    void CheckBox7Click();
    void ComboBox11Chg();
    void BitBtn4Click();
    void BitBtn3Click();
    // "Close Window" on the success window.
    void emptyProgress();

    // TransferHost
    SettingsPanel &settingsPanel() override { return *this; }
    MessageSink &messageSink() override { return *m_sink; }
    void hideConfirmation(Confirmation which) override;
    void repaintMainWindow() override;
    void setMainWindowEnabled(bool enabled) override;
    void setProgressStep(int step) override { m_progressStep = step; }
    void stepProgress() override;
    void fillProgress() override;
    void setStatus(const QString &text, Status status) override;
    void setFirmwareText(const QString &text) override;
    void showSuccessWindow() override;
    void showErrorWindow() override;

signals:
    // The window has disabled itself; the confirmation is to show.
    void readConfirmationWanted();
    void writeConfirmationWanted();
    // A transfer is under way or has ended.
    void confirmationToBeHidden(TransferHost::Confirmation which);
    void successWindowWanted();
    void errorWindowWanted();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void addPages();
    void connectHandlers();

    std::unique_ptr<HintController> m_hints;
    std::unique_ptr<MessageSink> m_defaultSink;
    std::unique_ptr<OpenFailurePrompt> m_defaultPrompt;
    MessageSink *m_sink = nullptr;
    EventLoopWait m_realWait;
    TransferProcedures m_transfers;
    std::unique_ptr<OutputInterlocks> m_interlocks;
    SettingsFileActions *m_fileActions = nullptr;
    PortCompleter *m_portCompleter = nullptr;
    int m_progressStep = 1;
    bool m_placed = false;
};

extern TMain_Form *Main_Form;
