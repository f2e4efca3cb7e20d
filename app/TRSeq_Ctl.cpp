// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TRSeq_Ctl.h"

#include "app/AppIcon.h"
#include "app/ControlNumbers.h"
#include "app/FindPortAction.h"
#include "app/HintController.h"
#include "app/MessageBoxSink.h"
#include "app/PortCompleter.h"
#include "app/SettingsFileActions.h"
#include "app/UiTexts.h"
#include "app/WarningBoxPrompt.h"
#include "app/WindowDescription.h"
#include "app/WindowHistory.h"
#include "app/WindowTransfers.h"
#include "app/pages/AboutPage.h"
#include "app/pages/HelpPage.h"
#include "app/pages/OutputConfigPage.h"
#include "app/pages/OutputFeedbackPage.h"
#include "app/pages/PageParts.h"
#include "app/pages/PttLogicPage.h"
#include "app/pages/SequenceDelaysPage.h"
#include "app/pages/SettingsTransferPage.h"
#include "app/pages/TonesPage.h"
#include "protocol/SettingsImage.h"
#include "protocol/SettingsValuePanel.h"
#include "transfer/line/TQCCom32.h"
#include "transfer/ports/NetworkPort.h"
#include "transfer/ports/PortNaming.h"
#include "widgets/Accessibility.h"
#include "widgets/Announce.h"
#include "widgets/FittedSize.h"
#include "widgets/PageSwitchKeys.h"
#include "widgets/RadioGroup.h"
#include "widgets/ScreenPlacement.h"
#include "widgets/TightTabs.h"
#include "widgets/WidgetFactory.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The destructor clears this pointer only while it still points at the window being destroyed.
TMain_Form *Main_Form = nullptr;

namespace {

using namespace ControlNumbers;

using Tone = SettingsPanel::Tone;

// Passed to the hint controller as its hide delay in FormCreate.
constexpr int HintHideDelay = 20000;

} // namespace

// Steps depend on each other in order. m_sink and m_description exist before addPages, which
// builds the file actions from them. addPages fills the control arrays that the interlocks need.
// WindowHistory dereferences m_fileActions, so it must follow addPages. FormCreate runs last, once
// every handler is connected.
TMain_Form::TMain_Form(QWidget *parent)
    : QWidget(parent), QCCom321(new TQCCom32(this)), m_hints(std::make_unique<HintController>()),
      m_defaultSink(std::make_unique<MessageBoxSink>(QStringLiteral("TRSeq_Ctl"))),
      m_defaultPrompt(std::make_unique<WarningBoxPrompt>()), m_sink(m_defaultSink.get()),
      m_description(new WindowDescription(this))
{
    setObjectName(QStringLiteral("Main_Form"));
    QCCom321->setObjectName(QStringLiteral("QCCom321"));
    // The prompt is owned by m_defaultPrompt; setOpenFailurePrompt can point the line elsewhere
    // while the default stays alive.
    QCCom321->setPrompt(m_defaultPrompt.get());
    setWindowTitle(UiTexts::Caption);
    Accessibility::setRole(this, QAccessible::Window);
    setWindowIcon(AppIcon::icon());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The captions carry their own spaces; all eight tabs must fit the width.
    useTightTabs(PageControl1->tabBar());
    PageControl1->setUsesScrollButtons(false);
    addPageSwitchKeys(PageControl1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PageControl1);

    addPages();
    FittedSize::keep(this, QSize(ClientWidth, ClientHeight));
    // The designer's first page is the active one until FormCreate moves on.
    PageControl1->setCurrentWidget(TabSheet1);

    // The controls are filled under the same 1-based numbers the window's arrays use.
    OutputInterlocks::Controls controls;
    for (int k = 1; k <= OutputCount; ++k) {
        controls.outputs[k] = RadioGroups[k];
        controls.feedback[k] = CheckBoxes[k];
    }
    for (int list = 1; list <= DelayListCount; ++list)
        controls.delays[list] = ComboBoxes[list];
    controls.timeoutTone = RadioGroups[TimeoutToneGroup];
    controls.timeoutList = ComboBoxes[TimeoutList];
    m_interlocks = std::make_unique<OutputInterlocks>(controls);
    setInterlocks(*m_interlocks);
    // The transfers are given the sink current at construction; setMessageSink later passes any
    // replacement on to them.
    m_transfers = std::make_unique<WindowTransfers>(
        *QCCom321, WindowTransfers::Widgets{this, ProgressBar1, Label13, Label10}, *this, *m_sink);
    m_history = new WindowHistory(m_transfers->procedures(), *m_fileActions, *m_description, this);

    connectHandlers();
    FormCreate();
}

// Two steps run here: the global pointer is cleared only if it is this window, and every child is
// then cut off from this window's slots.
TMain_Form::~TMain_Form()
{
    if (Main_Form == this)
        Main_Form = nullptr;
    // Closing the QWidget part below moves the focus away, and the port
    // field answers by reporting a changed index; by then this window is no
    // longer a TMain_Form, so its controls must not reach its handlers.
    for (QObject *control : findChildren<QObject *>())
        control->disconnect(this);
}

void TMain_Form::setTransferWait(TransferWait &wait)
{
    m_transfers->setWait(wait);
}

void TMain_Form::setOpenFailurePrompt(OpenFailurePrompt &prompt)
{
    QCCom321->setPrompt(&prompt);
}

// Where apply's messages go, for a read and for an opened file alike.
void TMain_Form::setMessageSink(MessageSink &sink)
{
    // The same sink goes to three users: the window, the transfers and the file actions' panel
    // sink. The file actions' own refusal sink is left as it is.
    m_sink = &sink;
    m_transfers->setMessageSink(sink);
    m_fileActions->setPanelMessageSink(sink);
}

// The pages build their controls; the window knows them by their numbers.
void TMain_Form::addPages()
{
    // The pages are created without a parent; addTab reparents each one into the tab widget.
    auto *outputs = new OutputConfigPage;
    auto *delays = new SequenceDelaysPage;
    auto *feedback = new OutputFeedbackPage;
    auto *ptt = new PttLogicPage;
    auto *tones = new TonesPage;
    auto *transfer = new SettingsTransferPage;
    auto *about = new AboutPage;
    auto *help = new HelpPage;
    TabSheet1 = outputs;
    TabSheet2 = delays;
    TabSheet3 = feedback;
    TabSheet4 = ptt;
    TabSheet5 = tones;
    TabSheet6 = transfer;
    // The About page is added seventh and the Help page eighth, yet they are named TabSheet8 and
    // TabSheet7, so the numbers do not follow tab order.
    TabSheet8 = about;
    TabSheet7 = help;
    PageControl1->addTab(outputs, UiTexts::OutputConfigCaption);
    PageControl1->addTab(delays, UiTexts::SequenceDelaysCaption);
    PageControl1->addTab(feedback, UiTexts::OutputFeedbackCaption);
    PageControl1->addTab(ptt, UiTexts::PttLogicCaption);
    PageControl1->addTab(tones, UiTexts::TonesCaption);
    PageControl1->addTab(transfer, UiTexts::SettingsTransferCaption);
    PageControl1->addTab(about, UiTexts::AboutCaption);
    PageControl1->addTab(help, UiTexts::HelpCaption);
    for (int i = 0; i < PageControl1->count(); ++i)
        WidgetFactory::keepDesignColours(PageControl1->widget(i));

    for (int k = 1; k <= OutputCount; ++k) {
        RadioGroups[k] = outputs->output(k);
        CheckBoxes[k] = feedback->feedbackBox(k);
    }
    for (int list = 1; list <= DelayListCount; ++list)
        ComboBoxes[list] = delays->delayList(list);
    RadioGroups[PttGroup] = ptt->pttChoice();
    RadioGroups[SwitchingTonesGroup] = tones->switchingTones();
    RadioGroups[TimeoutToneGroup] = tones->timeoutTone();
    RadioGroups[AlarmToneGroup] = tones->alarmTone();
    ComboBoxes[TimeoutList] = tones->timeoutList();
    ComboBoxes[PortSelector] = transfer->portSelector();
    TimingChartButton = delays->timingChartButton();
    BitBtn4 = transfer->readButton();
    BitBtn3 = transfer->writeButton();
    ProgressBar1 = transfer->progressBar();
    Label13 = transfer->statusText();
    Label10 = transfer->firmwareText();
    // The network lister is read lazily, and at this point m_history is still null;
    // networkPortsUsed returns an empty list in that case.
    m_portCompleter = new PortCompleter(transfer->portSelector());
    m_portCompleter->setNetworkPortLister([this] { return networkPortsUsed(); });
    m_findPort = new FindPortAction(transfer->portSelector());
    transfer->addSetupButton(m_findPort->button());
    PageParts::setHint(UiTexts::FindPortHint, {m_findPort->button()});
    addSettingsFileActions(transfer);
    CheckBoxes[HintsBox] = help->hintsBox();
}

// The file actions start only while the window takes input and no transfer
// runs: not while a confirmation, a transfer or a result window is in charge.
void TMain_Form::addSettingsFileActions(SettingsTransferPage *page)
{
    // The window is passed twice, once as the widget that holds the buttons and once as the
    // settings panel. The lambda lets the file actions ask mayStartAction each time.
    m_fileActions = new SettingsFileActions(*this, *this, *m_description, *m_sink,
                                            [this] { return mayStartAction(); });
    page->addSetupButton(m_fileActions->saveButton());
    page->addSetupButton(m_fileActions->openButton());
    PageParts::setHint(UiTexts::SettingsFileHint,
                       {m_fileActions->saveButton(), m_fileActions->openButton()});
}

void TMain_Form::connectHandlers()
{
    for (int k = 1; k <= OutputCount; ++k) {
        connect(RadioGroups[k], &RadioGroup::groupClicked, this,
                [this, k] { m_interlocks->outputClicked(k); });
    }
    connect(RadioGroups[TimeoutToneGroup], &RadioGroup::groupClicked, this,
            [this] { m_interlocks->RadioGroup9Click(); });
    connect(CheckBoxes[HintsBox], &QCheckBox::toggled, this, &TMain_Form::CheckBox7Click);
    // Both typed text and a chosen entry go to ComboBox11Chg, so either way updates the line's
    // device.
    connect(ComboBoxes[PortSelector], &QComboBox::editTextChanged, this,
            &TMain_Form::ComboBox11Chg);
    connect(ComboBoxes[PortSelector], &QComboBox::currentIndexChanged, this,
            &TMain_Form::ComboBox11Chg);
    connect(BitBtn4, &QPushButton::clicked, this, &TMain_Form::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TMain_Form::BitBtn3Click);
    // Last, so that whoever follows the sequences sees the interlocks' work.
    for (int k = 1; k <= OutputCount; ++k) {
        // Qt calls the slots for one signal in the order they were connected; this is why these
        // come after the interlocks' connections.
        connect(RadioGroups[k], &RadioGroup::groupClicked, this,
                &TMain_Form::sequenceSettingsChanged);
        connect(CheckBoxes[k], &QCheckBox::toggled, this, &TMain_Form::sequenceSettingsChanged);
    }
    for (int list = 1; list <= DelayListCount; ++list)
        connect(ComboBoxes[list], &QComboBox::currentIndexChanged, this,
                &TMain_Form::sequenceSettingsChanged);
}

bool TMain_Form::mayStartAction() const
{
    // BitBtn3Click and BitBtn4Click disable the window, so this stays false from a click until the
    // window is enabled again.
    return isEnabled() && !m_transfers->isRunning();
}

void TMain_Form::FormCreate()
{
    m_hints->setHintsShown(false);
    m_hints->setHideDelay(HintHideDelay);
    // TabSheet8 is the About page, so the window opens on it.
    PageControl1->setCurrentWidget(TabSheet8);
    showStartChoices();
}

// The start-up settings, lists first and then the groups in their numbers'
// order, with the port's handshaking set between them.
void TMain_Form::showStartChoices()
{
    const SettingsValuePanel start(SequencerSettings::defaults());
    for (int list = 1; list <= DelayListCount; ++list)
        selectDelayPosition(list, start.delayPosition(list));
    selectTimeoutPosition(start.timeoutPosition());
    QCCom321->SetHandshaking(TQCCom32::hsNone);
    for (int output = 1; output <= OutputCount; ++output)
        selectOutputChoice(output, start.outputChoice(output));
    selectPttChoice(start.pttChoice());
    selectToneChoice(Tone::Switching, start.toneChoice(Tone::Switching));
    selectToneChoice(Tone::Timeout, start.toneChoice(Tone::Timeout));
    selectToneChoice(Tone::FeedbackAlarm, start.toneChoice(Tone::FeedbackAlarm));
}

void TMain_Form::CheckBox7Click()
{
    m_hints->setHintsShown(CheckBoxes[HintsBox]->isChecked());
}

// The history keeps a network port by its one spelling, newest first.
QStringList TMain_Form::networkPortsUsed() const
{
    QStringList used;
    // This covers both the call during addPages, before the history exists, and a history object
    // that holds no history.
    if (!m_history || !m_history->history())
        return used;
    for (const TransferHistory::Entry &entry : m_history->history()->entries()) {
        // contains keeps only the first spelling met, so the list follows the order of entries().
        // For example, entries A, B, A give A, B.
        if (NetworkPort::isNetworkName(entry.origin.port) && !used.contains(entry.origin.port))
            used << entry.origin.port;
    }
    return used;
}

void TMain_Form::ComboBox11Chg()
{
    const QString text = ComboBoxes[PortSelector]->currentText();
    const std::optional<PortNaming::TypedPort> port = PortNaming::portForText(text);
    // A port named by its device is opened by that name, and the port number is left alone.
    if (port && !port->device.isEmpty()) {
        QCCom321->SetDeviceName(port->device);
        return;
    }
    // The device name is cleared first, so the number set next is what selects the port.
    QCCom321->SetDeviceName(QString());
    // Port 0, for text that names no port, opens no device (see deviceForPort).
    QCCom321->SetPort(port ? port->number : 0);
}

void TMain_Form::BitBtn4Click()
{
    // The window disables itself before asking for confirmation. This blocks closeEvent and
    // mayStartAction until something enables it again.
    setEnabled(false);
    emit readConfirmationWanted();
}

void TMain_Form::BitBtn3Click()
{
    setEnabled(false);
    emit writeConfirmationWanted();
}

void TMain_Form::emptyProgress()
{
    ProgressBar1->setValue(0);
    // The bar is reset to 0 and the change is announced for assistive technology.
    Announce::progressChanged(ProgressBar1);
}

void TMain_Form::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the keypad still counts; any other modifier, such as Ctrl+Enter, goes to the normal
    // handling.
    if (!enter || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Enter clicks the focused button, else the page's default button.
    if (auto *focused = qobject_cast<QPushButton *>(focusWidget())) {
        focused->click();
        return;
    }
    // On the transfer page, Enter with no focused button clicks Read (BitBtn4).
    if (PageControl1->currentWidget() == TabSheet6) {
        BitBtn4->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMain_Form::showEvent(QShowEvent *event)
{
    // The window is centred only on its first show; later shows keep wherever the user moved it.
    if (!m_placed) {
        ScreenPlacement::centreOnScreen(this);
        m_placed = true;
    }
    QWidget::showEvent(event);
}

void TMain_Form::closeEvent(QCloseEvent *event)
{
    // While a transfer or one of the small windows is in charge, the main
    // window takes no input, its close box included.
    if (m_transfers->isRunning() || !isEnabled()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    event->accept();
    // No question is asked: what the window holds is kept instead, its
    // station description with it.
    if (const SequencerSettings settings = SettingsImage::gather(*this);
        settings.problem().isEmpty())
        m_history->keepUnwrittenChanges(settings, QCCom321->systemDevice());
    // The application quits even when nothing could be kept.
    QCoreApplication::quit();
}
