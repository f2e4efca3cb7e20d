#include "TRSeq_Ctl.h"

#include "AppIcon.h"
#include "ArrowPage.h"
#include "Confirm_Read_Form.h"
#include "Confirm_Write_Form.h"
#include "Error_Popup_Form.h"
#include "HintController.h"
#include "InputBlocker.h"
#include "MessageBoxSink.h"
#include "PortCompleter.h"
#include "PortNaming.h"
#include "QtColour.h"
#include "RadioGroup.h"
#include "ScreenPlacement.h"
#include "SettingsFileActions.h"
#include "SettingsWords.h"
#include "Success_Popup_Form.h"
#include "TQCCom32.h"
#include "WarningBoxPrompt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TMain_Form *Main_Form = nullptr;

namespace {

const QString Caption = QStringLiteral("Varnok's \"Kelvane\" T/R Sequencer Setup Tool");

const QString OutputHint = QStringLiteral(
    "Select the default state for each of the outputs. Default state is the output state when "
    "the TR Sequencer is in Receive mode. N.O. is normally open, N.C. is normally closed. OFF "
    "turns off the output.");
const QString DelayHint = QStringLiteral(
    "This tab sets the delays inserted by the TR Sequencer between two output transitions to let "
    "the radio components stabilize. A good example of this is a RF Relay that takes a known "
    "amount of time to switch. Times are in milliseconds.");
const QString FeedbackHint = QStringLiteral(
    "Output Feedback allows to detect when the output switch actually happens. It will wait for "
    "the switch before treating the next output. An alarm will sound and  a red LED will show "
    "which output is faulty if the switch is not detected within 200ms.");
const QString PttPageHint = QStringLiteral(
    "Puhs-To-Talk input logic can be selected based on the type of device used to trigger a "
    "TX-RX transiton.");
const QString PttChoiceHint = QStringLiteral(
    "Puhs-To-Talk input logic can be selected based on the type of device used to trigger a "
    "RX-TX transition.");
const QString SwitchingToneHint = QStringLiteral(
    "The Output Switching Tones provide an audible confirmation (short beep) that switching of "
    "each output is completed. The tone pitch increases as the sequence progresses. When the "
    "last output switch is completed, a longer tone is emitted.");
const QString AlarmToneHint = QStringLiteral(
    "These buttons enable the Audible feedback alarm. If enabled, the alarm will sound and a red "
    "LED will show which output is faulty if the switch is not detected within 200ms.");
const QString TimeoutToneHint = QStringLiteral(
    "The Tx Timeout Tone provide an audible alarm if the TR sequencer stays in Tx mode longer "
    "than the timeout delay. The timeout delay is set by selecting a duration in the pull down "
    "list. Time is listed in minutes.");
const QString TransferButtonsHint = QStringLiteral(
    "These buttons trigger the setting transfer to/from the TR sequencer. The COM port selected "
    "in the Setup box is used to transfer data.");
const QString PortHint = QStringLiteral(
    "This control selects the RS-232 (serial) port used to communicate with the TR sequencer. "
    "The Port numbers map the the standard PC COM port address mapping.");
const QString SettingsFileHint = QStringLiteral(
    "These buttons keep a copy of the settings in a file (Ctrl+S) and set the window from such a "
    "file (Ctrl+O). The TR sequencer itself is not read or written.");
const QString ResultsHint = QStringLiteral(
    "This box shows setting transfer result, progress and also displays the TR Sequencer "
    "Firmware (software) version after a Read or Write operation");

const QStringList DelayItems = SettingsWords::delayTexts();
const QStringList TimeoutItems = SettingsWords::timeoutTexts();

const QColor Navy(0, 0, 128);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Teal(0, 128, 128);
const QColor Maroon(128, 0, 0);
const QColor ButtonFace(240, 240, 240);

constexpr int DefaultDelayPosition = 8;   // "100 ms"
constexpr int DefaultTimeoutPosition = 5; // "3 mins"
constexpr int HintHideDelay = 20000;

QLabel *makeLabel(const QString &name, const QString &text, QWidget *parent,
                  const QColor &colour = QColor(), bool bold = true)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    if (colour.isValid()) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colour);
        label->setPalette(pal);
    }
    return label;
}

QLabel *makeHeading(const QString &name, const QString &text, QWidget *parent, const QColor &colour)
{
    QLabel *label = makeLabel(name, text, parent, colour);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// White bold text on navy in a sunken frame, as the output tags are drawn.
QLabel *makeTag(const QString &name, const QString &text, QWidget *parent)
{
    QLabel *tag = makeLabel(name, text, parent, Qt::white);
    tag->setAlignment(Qt::AlignCenter);
    tag->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    tag->setAutoFillBackground(true);
    QPalette pal = tag->palette();
    pal.setColor(QPalette::Window, Navy);
    tag->setPalette(pal);
    tag->setMinimumWidth(58);
    return tag;
}

QComboBox *makePickList(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    box->setEditable(false);
    box->setMaxVisibleItems(20);
    return box;
}

QFrame *makeFrame(const QString &name, QWidget *parent, QFrame::Shape shape = QFrame::Box)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(shape | QFrame::Sunken);
    return frame;
}

QPushButton *makeButton(const QString &name, const QString &text, const QColor &colour,
                        QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette pal = button->palette();
    pal.setColor(QPalette::Active, QPalette::ButtonText, colour);
    pal.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
    button->setPalette(pal);
    return button;
}

// The transfer results must stay legible while a transfer disables the window.
void keepReadableWhileDisabled(QWidget *widget)
{
    QPalette pal = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Highlight, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
    widget->setPalette(pal);
}

void setHint(const QString &hint, const QList<QWidget *> &widgets)
{
    for (QWidget *w : widgets)
        w->setToolTip(hint);
}

// A frameless frame filling the page, so the page's hint has a widget of its
// own, holding a column of the page's contents.
QVBoxLayout *framedColumn(QWidget *page, const QString &frameName, QFrame *&frame,
                          const QMargins &margins)
{
    frame = makeFrame(frameName, page, QFrame::NoFrame);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(margins);
    return column;
}

QWidget *makeBand(QWidget *parent, int height)
{
    auto *band = new QWidget(parent);
    band->setFixedHeight(height);
    return band;
}

// Tabs padded by their captions' own spaces rather than by the style.
class TightTabStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return 6;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

TMain_Form::TMain_Form(QWidget *parent)
    : QWidget(parent), QCCom321(new TQCCom32(this)), m_hints(std::make_unique<HintController>()),
      m_defaultSink(std::make_unique<MessageBoxSink>(QStringLiteral("TRSeq_Ctl"))),
      m_defaultPrompt(std::make_unique<WarningBoxPrompt>()), m_sink(m_defaultSink.get()),
      m_transfers(*QCCom321, *this, m_realWait)
{
    setObjectName(QStringLiteral("Main_Form"));
    QCCom321->setObjectName(QStringLiteral("QCCom321"));
    QCCom321->setPrompt(m_defaultPrompt.get());
    setWindowTitle(Caption);
    setWindowIcon(AppIcon::icon());
    setFixedSize(ClientWidth, ClientHeight);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The captions carry their own spaces; all eight tabs must fit the width.
    auto *tabStyle = new TightTabStyle;
    tabStyle->setParent(PageControl1);
    PageControl1->tabBar()->setStyle(tabStyle);
    PageControl1->setUsesScrollButtons(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PageControl1);

    buildOutputPage();
    buildDelayPage();
    buildFeedbackPage();
    buildPttPage();
    buildTonesPage();
    buildTransferPage();
    buildAboutPage();
    buildHelpPage();
    // The designer's first page is the active one until FormCreate moves on.
    PageControl1->setCurrentWidget(TabSheet1);

    OutputInterlocks::Controls controls;
    for (int i = 1; i <= 6; ++i) {
        controls.outputs[i] = RadioGroups[i];
        controls.feedback[i] = CheckBoxes[i];
    }
    for (int i = 1; i <= 10; ++i)
        controls.delays[i] = ComboBoxes[i];
    controls.timeoutTone = RadioGroups[9];
    controls.timeoutList = ComboBoxes[12];
    m_interlocks = std::make_unique<OutputInterlocks>(controls);

    connectHandlers();
    FormCreate();
}

TMain_Form::~TMain_Form()
{
    if (Main_Form == this)
        Main_Form = nullptr;
}

void TMain_Form::setOpenFailurePrompt(OpenFailurePrompt &prompt)
{
    QCCom321->setPrompt(&prompt);
}

QWidget *TMain_Form::addPage(QWidget *page, const QString &name, const QString &caption)
{
    page->setObjectName(name);
    PageControl1->addTab(page, caption);
    return page;
}

void TMain_Form::buildOutputPage()
{
    auto *page = new ArrowPage;
    TabSheet1 = addPage(page, QStringLiteral("TabSheet1"), QStringLiteral("   Output Config.   "));
    QFrame *frame = nullptr;
    QVBoxLayout *column = framedColumn(page, QStringLiteral("OutputFrame"), frame, {6, 4, 6, 4});
    column->setSpacing(2);
    column->addWidget(makeHeading(QStringLiteral("LabelTxOrder"),
                                  QStringLiteral("TX SEQUENCE ORDER"), frame, Red));
    QWidget *transmitBand = makeBand(frame, 14);
    column->addWidget(transmitBand);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    QList<QWidget *> stops;
    for (int k = 1; k <= 6; ++k) {
        QStringList items = {QStringLiteral("N.O."), QStringLiteral("N.C.")};
        if (k >= 3)
            items << QStringLiteral("OFF");
        auto *group = new RadioGroup(QStringLiteral("RadioGroup%1").arg(k),
                                     QStringLiteral("OUT-%1 Rx").arg(k), items, frame);
        group->setColour(QColor(0, 223, 0));
        group->setFixedHeight(72);
        RadioGroups[k] = group;
        stops << group;
        row->addWidget(group);
    }
    column->addLayout(row);
    QWidget *receiveBand = makeBand(frame, 14);
    column->addWidget(receiveBand);
    column->addWidget(makeHeading(QStringLiteral("LabelRxOrder"),
                                  QStringLiteral("RX SEQUENCE ORDER"), frame, Navy));
    column->addStretch();
    page->setArrows(stops, transmitBand, receiveBand, true);
    setHint(OutputHint, stops + QList<QWidget *>{frame});
}

void TMain_Form::buildDelayPage()
{
    auto *page = new ArrowPage;
    TabSheet2 = addPage(page, QStringLiteral("TabSheet2"), QStringLiteral(" Sequence Delays "));
    QFrame *frame = nullptr;
    QVBoxLayout *column = framedColumn(page, QStringLiteral("DelayFrame"), frame, {6, 4, 6, 4});
    column->setSpacing(2);
    QLabel *txHeading = makeHeading(QStringLiteral("LabelTxDelays"),
                                    QStringLiteral("TX SEQUENCE DELAYS"), frame, Red);
    QLabel *rxHeading = makeHeading(QStringLiteral("LabelRxDelays"),
                                    QStringLiteral("RX SEQUENCE DELAYS"), frame, Navy);
    column->addWidget(txHeading);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    QList<QWidget *> tags;
    QList<QWidget *> hinted{frame, txHeading, rxHeading};
    for (int k = 1; k <= 6; ++k) {
        QLabel *tag =
            makeTag(QStringLiteral("LabelOut%1").arg(k), QStringLiteral("OUT-%1").arg(k), frame);
        grid->addWidget(tag, 2, 2 * (k - 1), 1, 2, Qt::AlignHCenter);
        tags << tag;
    }
    for (int t = 1; t <= 5; ++t) {
        QComboBox *tx = makePickList(QStringLiteral("ComboBox%1").arg(2 * t), DelayItems, frame);
        QComboBox *rx =
            makePickList(QStringLiteral("ComboBox%1").arg(2 * t - 1), DelayItems, frame);
        ComboBoxes[2 * t] = tx;
        ComboBoxes[2 * t - 1] = rx;
        grid->addWidget(tx, 0, 2 * t - 1, 1, 2);
        grid->addWidget(rx, 4, 2 * t - 1, 1, 2);
        hinted << tx << rx;
    }
    QWidget *transmitBand = makeBand(frame, 16);
    QWidget *receiveBand = makeBand(frame, 16);
    grid->addWidget(transmitBand, 1, 0, 1, 12);
    grid->addWidget(receiveBand, 3, 0, 1, 12);
    for (int c = 0; c < 12; ++c)
        grid->setColumnStretch(c, 1);
    column->addLayout(grid);
    column->addWidget(rxHeading);
    column->addStretch();
    page->setArrows(tags, transmitBand, receiveBand, false);
    setHint(DelayHint, hinted + tags);
}

void TMain_Form::buildFeedbackPage()
{
    TabSheet3 =
        addPage(new QWidget, QStringLiteral("TabSheet3"), QStringLiteral(" Output Feedback "));
    QFrame *frame = nullptr;
    QVBoxLayout *column =
        framedColumn(TabSheet3, QStringLiteral("FeedbackFrame"), frame, {8, 10, 8, 8});
    QLabel *heading = makeHeading(QStringLiteral("LabelFeedback"),
                                  QStringLiteral("TX / RX OUTPUT FEEDBACK"), frame, Blue);
    column->addWidget(heading);
    column->addSpacing(16);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    QList<QWidget *> hinted{frame, heading};
    for (int k = 1; k <= 6; ++k) {
        auto *cell = new QVBoxLayout;
        QLabel *tag =
            makeTag(QStringLiteral("LabelFb%1").arg(k), QStringLiteral("OUT-%1 FB").arg(k), frame);
        auto *box = new QCheckBox(QStringLiteral("Enable"), frame);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(k));
        CheckBoxes[k] = box;
        cell->addWidget(tag);
        cell->addWidget(box, 0, Qt::AlignHCenter);
        row->addLayout(cell);
        hinted << box;
        if (k >= 3)
            hinted << tag;
    }
    column->addLayout(row);
    column->addStretch();
    setHint(FeedbackHint, hinted);
}

void TMain_Form::buildPttPage()
{
    TabSheet4 = addPage(new QWidget, QStringLiteral("TabSheet4"), QStringLiteral(" PTT Logic "));
    QFrame *frame = nullptr;
    QVBoxLayout *column = framedColumn(TabSheet4, QStringLiteral("PttFrame"), frame, {8, 10, 8, 8});
    QLabel *heading =
        makeHeading(QStringLiteral("LabelPtt"),
                    QStringLiteral("SEQUENCER PUSH-TO-TALK INPUT LOGIC"), frame, Blue);
    column->addWidget(heading);
    column->addSpacing(8);
    auto *group = new RadioGroup(
        QStringLiteral("RadioGroup7"), QStringLiteral("Select"),
        {QStringLiteral("Current-Keyed:        Apply Voltage/Current at PTT input to trigger "
                        "Sequencer PTT"),
         QStringLiteral("No-Current-Keyed:  Remove Supply Voltage/Current at PTT input to "
                        "trigger PTT (NOT RECOMMENDED)")},
        frame);
    group->layout()->setContentsMargins(8, 6, 8, 6);
    group->layout()->setSpacing(6);
    RadioGroups[7] = group;
    column->addWidget(group);
    column->addStretch();
    setHint(PttPageHint, {frame, heading});
    setHint(PttChoiceHint, {group});
}

void TMain_Form::buildTonesPage()
{
    TabSheet5 = addPage(new QWidget, QStringLiteral("TabSheet5"), QStringLiteral(" Tones "));
    auto *row = new QHBoxLayout(TabSheet5);
    row->setContentsMargins(6, 6, 6, 6);

    struct Section
    {
        const char *frameName;
        const char *headingName;
        QString heading;
        int group;
        QStringList items;
    };
    const QStringList toneItems = {QStringLiteral("Tone Enabled"), QStringLiteral("Tone Disabled")};
    const Section sections[] = {
        {"FrameSwitchingTones",
         "LabelSwitchingTones",
         QStringLiteral("SWITCHING TONES"),
         8,
         {QStringLiteral("Tones Enabled"), QStringLiteral("Tones Disabled")}},
        {"FrameAlarmTone", "LabelAlarmTone", QStringLiteral("FB ALARM TONE"), 10, toneItems},
        {"FrameTimeoutTone", "LabelTimeoutTone", QStringLiteral("TX TIMEOUT TONE"), 9, toneItems},
    };
    QList<QWidget *> frames, headings;
    for (const Section &s : sections) {
        QFrame *frame = makeFrame(QString::fromLatin1(s.frameName), TabSheet5);
        auto *column = new QVBoxLayout(frame);
        column->setContentsMargins(6, 6, 6, 6);
        QLabel *heading = makeHeading(QString::fromLatin1(s.headingName), s.heading, frame, Blue);
        column->addWidget(heading);
        auto *group = new RadioGroup(QStringLiteral("RadioGroup%1").arg(s.group),
                                     QStringLiteral("Select"), s.items, frame);
        RadioGroups[s.group] = group;
        column->addWidget(group);
        frames << frame;
        headings << heading;
        row->addWidget(frame, 1);
    }
    auto *timeoutColumn = static_cast<QVBoxLayout *>(frames[2]->layout());
    QLabel *timeoutLabel =
        makeLabel(QStringLiteral("LabelTimeoutDelay"), QStringLiteral("Timeout Delay"), frames[2]);
    ComboBoxes[12] = makePickList(QStringLiteral("ComboBox12"), TimeoutItems, frames[2]);
    auto *timeoutRow = new QHBoxLayout;
    timeoutRow->addWidget(timeoutLabel);
    timeoutRow->addWidget(ComboBoxes[12], 1);
    timeoutColumn->addLayout(timeoutRow);
    for (QWidget *frame : frames)
        static_cast<QVBoxLayout *>(frame->layout())->addStretch();

    setHint(SwitchingToneHint, {RadioGroups[8], headings[0], frames[0], headings[1]});
    setHint(AlarmToneHint, {RadioGroups[10], frames[1]});
    setHint(TimeoutToneHint,
            {RadioGroups[9], ComboBoxes[12], timeoutLabel, headings[2], frames[2]});
}

void TMain_Form::buildTransferPage()
{
    TabSheet6 =
        addPage(new QWidget, QStringLiteral("TabSheet6"), QStringLiteral(" Settings Transfer"));
    auto *row = new QHBoxLayout(TabSheet6);
    row->setContentsMargins(6, 6, 6, 6);

    auto *setup = new QGroupBox(QStringLiteral("Setup"), TabSheet6);
    setup->setObjectName(QStringLiteral("GroupBoxSetup"));
    auto *setupColumn = new QVBoxLayout(setup);
    QLabel *portLabel =
        makeLabel(QStringLiteral("LabelComPort"), QStringLiteral("Select COM Port"), setup);
    auto *port = new QComboBox(setup);
    port->setObjectName(QStringLiteral("ComboBox11"));
    port->setEditable(true);
    port->setInsertPolicy(QComboBox::NoInsert);
    for (int n = 1; n <= 255; ++n)
        port->addItem(QString::number(n));
    port->setCurrentIndex(-1);
    port->setEditText(QStringLiteral(" 1"));
    ComboBoxes[11] = port;
    m_portCompleter = new PortCompleter(port);
    m_fileActions = new SettingsFileActions(*this);
    setupColumn->addWidget(portLabel);
    setupColumn->addWidget(port);
    setupColumn->addStretch();
    setupColumn->addWidget(m_fileActions->saveButton());
    setupColumn->addWidget(m_fileActions->openButton());

    auto *buttons = new QGroupBox(QStringLiteral("Settings Transfer"), TabSheet6);
    buttons->setObjectName(QStringLiteral("GroupBoxTransfer"));
    auto *buttonColumn = new QVBoxLayout(buttons);
    BitBtn4 =
        makeButton(QStringLiteral("BitBtn4"), QStringLiteral("Read From Sequencer"), Teal, buttons);
    BitBtn3 = makeButton(QStringLiteral("BitBtn3"), QStringLiteral("Write to Sequencer"), Maroon,
                         buttons);
    // Drawn as the default button; Enter reaches it through keyPressEvent.
    BitBtn4->setDefault(true);
    BitBtn4->setMinimumHeight(30);
    BitBtn3->setMinimumHeight(30);
    buttonColumn->addWidget(BitBtn4);
    buttonColumn->addWidget(BitBtn3);
    buttonColumn->addStretch();

    auto *results = new QGroupBox(QStringLiteral("Transfer Results"), TabSheet6);
    results->setObjectName(QStringLiteral("GroupBoxResults"));
    auto *grid = new QGridLayout(results);
    QLabel *progressLabel =
        makeLabel(QStringLiteral("LabelProgress"), QStringLiteral("Transfer Progress"), results);
    ProgressBar1 = new QProgressBar(results);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    QLabel *resultLabel =
        makeLabel(QStringLiteral("LabelResult"), QStringLiteral("Transfer Result: "), results);
    Label13 =
        makeLabel(QStringLiteral("Label13"), QStringLiteral("None"), results, QColor(), false);
    Label13->setAutoFillBackground(true);
    QLabel *firmwareLabel =
        makeLabel(QStringLiteral("LabelFirmware"), QStringLiteral("Firmware Version: "), results);
    Label10 =
        makeLabel(QStringLiteral("Label10"), QStringLiteral("Unknown"), results, QColor(), false);
    keepReadableWhileDisabled(Label13);
    keepReadableWhileDisabled(Label10);
    keepReadableWhileDisabled(ProgressBar1);
    grid->addWidget(progressLabel, 0, 0, 1, 2);
    grid->addWidget(ProgressBar1, 1, 0, 1, 2);
    grid->addWidget(resultLabel, 2, 0);
    grid->addWidget(Label13, 2, 1, Qt::AlignLeft);
    grid->addWidget(firmwareLabel, 3, 0);
    grid->addWidget(Label10, 3, 1, Qt::AlignLeft);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);

    row->addWidget(setup, 2);
    row->addWidget(buttons, 3);
    row->addWidget(results, 4);

    setHint(PortHint, {setup, portLabel, port});
    setHint(SettingsFileHint, {m_fileActions->saveButton(), m_fileActions->openButton()});
    setHint(TransferButtonsHint, {buttons, BitBtn4, BitBtn3});
    setHint(ResultsHint,
            {results, progressLabel, ProgressBar1, resultLabel, Label13, firmwareLabel, Label10});
}

void TMain_Form::buildAboutPage()
{
    TabSheet8 = addPage(new QWidget, QStringLiteral("TabSheet8"), QStringLiteral(" About..."));
    auto *outer = new QVBoxLayout(TabSheet8);
    outer->setContentsMargins(6, 6, 6, 6);
    QFrame *panel = makeFrame(QStringLiteral("PanelAbout"), TabSheet8, QFrame::Panel);
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ImageAbout"));
    icon->setPixmap(AppIcon::pixmap(32));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addWidget(
        makeHeading(QStringLiteral("LabelTitle"),
                    QStringLiteral("Varnok's TR Sequencer Setup Tool  Version 3, September 2023"),
                    panel, Navy));
    column->addWidget(makeHeading(
        QStringLiteral("LabelAuthor"),
        QStringLiteral("Written for the Varnok T/R sequencer by its setup tool team.\n"
                       "Questions, ideas and bug reports are welcome on the project's issue "
                       "tracker."),
        panel, Blue));
    column->addWidget(
        makeHeading(QStringLiteral("LabelFreeware"),
                    QStringLiteral("This tool is free: you may copy it and give it away freely."),
                    panel, Qt::black));
    column->addStretch();
}

void TMain_Form::buildHelpPage()
{
    TabSheet7 = addPage(new QWidget, QStringLiteral("TabSheet7"), QStringLiteral(" Help "));
    auto *outer = new QVBoxLayout(TabSheet7);
    outer->setContentsMargins(6, 6, 6, 6);
    QFrame *panel = makeFrame(QStringLiteral("PanelHelp"), TabSheet7, QFrame::Panel);
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
    column->addWidget(makeHeading(QStringLiteral("LabelHelpHeading"),
                                  QStringLiteral("HELP USING HINTS"), panel, Blue));
    column->addWidget(makeLabel(
        QStringLiteral("LabelHelp1"),
        QStringLiteral("To obtain help on the various fields available to the user in this "
                       "software:"),
        panel, QColor(), false));
    auto *enableRow = new QHBoxLayout;
    enableRow->addWidget(makeLabel(
        QStringLiteral("LabelHelp2"),
        QStringLiteral("- Enable the hints by putting a checkmark here."), panel, QColor(), false));
    auto *rule = new QFrame(panel);
    rule->setObjectName(QStringLiteral("BevelHelp"));
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rule->setFixedWidth(60);
    enableRow->addWidget(rule);
    auto *enable = new QCheckBox(QStringLiteral("Enable Hints"), panel);
    enable->setObjectName(QStringLiteral("CheckBox7"));
    CheckBoxes[7] = enable;
    enableRow->addWidget(enable);
    enableRow->addStretch();
    column->addLayout(enableRow);
    column->addWidget(makeLabel(
        QStringLiteral("LabelHelp3"),
        QStringLiteral("- Simply move the mouse pointer over the field(s)     for which you want "
                       "additional help."),
        panel, QColor(), false));
    column->addStretch();
}

void TMain_Form::connectHandlers()
{
    for (int k = 1; k <= 6; ++k) {
        connect(RadioGroups[k], &RadioGroup::groupClicked, this,
                [this, k] { m_interlocks->outputClicked(k); });
    }
    connect(RadioGroups[9], &RadioGroup::groupClicked, this,
            [this] { m_interlocks->RadioGroup9Click(); });
    connect(CheckBoxes[7], &QCheckBox::clicked, this, &TMain_Form::CheckBox7Click);
    connect(ComboBoxes[11], &QComboBox::editTextChanged, this, &TMain_Form::ComboBox11Chg);
    connect(ComboBoxes[11], &QComboBox::currentIndexChanged, this, &TMain_Form::ComboBox11Chg);
    connect(BitBtn4, &QPushButton::clicked, this, &TMain_Form::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TMain_Form::BitBtn3Click);
}

void TMain_Form::FormCreate()
{
    m_hints->setHintsShown(false);
    m_hints->setHideDelay(HintHideDelay);
    PageControl1->setCurrentWidget(TabSheet8);
    for (int list = 1; list <= 10; ++list)
        ComboBoxes[list]->setCurrentIndex(DefaultDelayPosition);
    ComboBoxes[12]->setCurrentIndex(DefaultTimeoutPosition);
    QCCom321->SetHandshaking(TQCCom32::hsNone);
    for (int k = 1; k <= 6; ++k)
        RadioGroups[k]->setItemIndex(0);
    for (int group = 7; group <= 10; ++group)
        RadioGroups[group]->setItemIndex(0);
}

void TMain_Form::CheckBox7Click()
{
    m_hints->setHintsShown(CheckBoxes[7]->isChecked());
}

void TMain_Form::ComboBox11Chg()
{
    const QString text = ComboBoxes[11]->currentText();
    if (PortNaming::namesSerialDevice(text)) {
        QCCom321->SetDeviceName(text);
        return;
    }
    QCCom321->SetDeviceName(QString());
    QCCom321->SetPort(ComboBoxes[11]->findText(text, Qt::MatchExactly) + 1);
}

void TMain_Form::BitBtn4Click()
{
    setEnabled(false);
    Confirm_Read->showConfirmation();
}

void TMain_Form::BitBtn3Click()
{
    setEnabled(false);
    Confirm_Write->showConfirmation();
}

void TMain_Form::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Enter clicks the focused button, else the page's default button.
    if (auto *focused = qobject_cast<QPushButton *>(focusWidget())) {
        focused->click();
        return;
    }
    if (PageControl1->currentWidget() == TabSheet6) {
        BitBtn4->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMain_Form::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        ScreenPlacement::centreOnScreen(this);
        m_placed = true;
    }
    QWidget::showEvent(event);
}

void TMain_Form::closeEvent(QCloseEvent *event)
{
    if (m_transfers.isRunning()) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

// --- SettingsPanel ---

int TMain_Form::outputChoice(int output) const
{
    return RadioGroups[output]->itemIndex();
}

void TMain_Form::selectOutputChoice(int output, int item)
{
    RadioGroups[output]->setItemIndex(item);
}

void TMain_Form::colourOutputChoice(int output, Rgb colour)
{
    RadioGroups[output]->setColour(toQColor(colour));
}

void TMain_Form::enableOutputChoice(int output, bool enabled)
{
    RadioGroups[output]->setEnabled(enabled);
}

int TMain_Form::delayPosition(int list) const
{
    return ComboBoxes[list]->currentIndex();
}

void TMain_Form::selectDelayPosition(int list, int position)
{
    ComboBoxes[list]->setCurrentIndex(position);
}

bool TMain_Form::feedbackChecked(int output) const
{
    return CheckBoxes[output]->isChecked();
}

void TMain_Form::setFeedbackChecked(int output, bool checked)
{
    CheckBoxes[output]->setChecked(checked);
}

int TMain_Form::pttChoice() const
{
    return RadioGroups[7]->itemIndex();
}

void TMain_Form::selectPttChoice(int item)
{
    RadioGroups[7]->setItemIndex(item);
}

RadioGroup *TMain_Form::toneGroup(Tone tone) const
{
    switch (tone) {
    case Tone::Switching:
        return RadioGroups[8];
    case Tone::Timeout:
        return RadioGroups[9];
    case Tone::FeedbackAlarm:
        return RadioGroups[10];
    }
    return nullptr;
}

int TMain_Form::toneChoice(Tone tone) const
{
    return toneGroup(tone)->itemIndex();
}

void TMain_Form::selectToneChoice(Tone tone, int item)
{
    toneGroup(tone)->setItemIndex(item);
}

int TMain_Form::timeoutPosition() const
{
    return ComboBoxes[12]->currentIndex();
}

void TMain_Form::selectTimeoutPosition(int position)
{
    ComboBoxes[12]->setCurrentIndex(position);
}

void TMain_Form::enableTimeoutList(bool enabled)
{
    ComboBoxes[12]->setEnabled(enabled);
}

// --- TransferHost ---

void TMain_Form::hideConfirmation(Confirmation which)
{
    if (which == Confirmation::Read)
        Confirm_Read->hide();
    else
        Confirm_Write->hide();
}

void TMain_Form::repaintMainWindow()
{
    repaint();
}

void TMain_Form::setMainWindowEnabled(bool enabled)
{
    setEnabled(enabled);
}

void TMain_Form::stepProgress()
{
    ProgressBar1->setValue(qMin(ProgressBar1->maximum(), ProgressBar1->value() + m_progressStep));
}

void TMain_Form::fillProgress()
{
    ProgressBar1->setValue(ProgressBar1->maximum());
}

void TMain_Form::setStatus(const QString &text, Rgb background)
{
    Label13->setText(text);
    QPalette pal = Label13->palette();
    pal.setColor(QPalette::Window, toQColor(background));
    Label13->setPalette(pal);
}

void TMain_Form::setFirmwareText(const QString &text)
{
    Label10->setText(text);
}

void TMain_Form::showSuccessWindow()
{
    InputBlocker::discardPendingInput();
    Success_Popup->showResult();
}

void TMain_Form::showErrorWindow()
{
    InputBlocker::discardPendingInput();
    Error_Popup->showResult();
}
