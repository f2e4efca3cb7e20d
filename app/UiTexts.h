// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "protocol/SettingsWords.h"

// Every text the main window shows, in one place, exactly as the user sees
// it (spaces and spelling included).
namespace UiTexts {

// The escaped quotes are part of the title as the window shows it.
inline const QString Caption = QStringLiteral("Varnok's \"Kelvane\" T/R Sequencer Setup Tool");

// Page captions, in tab order.
inline const QString OutputConfigCaption = QStringLiteral("   Output Config.   ");
// Captions keep the padding the tabs show: the first page has three spaces on each side, most
// pages one, and Settings Transfer and About... have a leading space only.
inline const QString SequenceDelaysCaption = QStringLiteral(" Sequence Delays ");
inline const QString OutputFeedbackCaption = QStringLiteral(" Output Feedback ");
inline const QString PttLogicCaption = QStringLiteral(" PTT Logic ");
inline const QString TonesCaption = QStringLiteral(" Tones ");
inline const QString SettingsTransferCaption = QStringLiteral(" Settings Transfer");
inline const QString AboutCaption = QStringLiteral(" About...");
inline const QString HelpCaption = QStringLiteral(" Help ");

// Output Config.
inline const QString TxOrderHeading = QStringLiteral("TX SEQUENCE ORDER");
inline const QString RxOrderHeading = QStringLiteral("RX SEQUENCE ORDER");
// The number is inserted as given: 3 gives "OUT-3 Rx".
inline QString outputCaption(int output)
{
    return QStringLiteral("OUT-%1 Rx").arg(output);
}
// These are the abbreviations OutputHint explains as normally open and normally closed.
inline const QString NormallyOpenItem = QStringLiteral("N.O.");
inline const QString NormallyClosedItem = QStringLiteral("N.C.");
inline const QString OffItem = QStringLiteral("OFF");

// Sequence Delays
inline const QString TxDelaysHeading = QStringLiteral("TX SEQUENCE DELAYS");
inline const QString RxDelaysHeading = QStringLiteral("RX SEQUENCE DELAYS");
// Same form as outputCaption without the Rx: 2 gives "OUT-2".
inline QString outputTag(int output)
{
    return QStringLiteral("OUT-%1").arg(output);
}
// The delay list texts come from SettingsWords instead of being written here, so the lists show
// the words the settings code uses.
inline const QStringList DelayItems = SettingsWords::delayTexts();
inline const QString TimingChartButton = QStringLiteral("Timing Chart...");

// Output Feedback
inline const QString FeedbackHeading = QStringLiteral("TX / RX OUTPUT FEEDBACK");
// 4 gives "OUT-4 FB".
inline QString feedbackTag(int output)
{
    return QStringLiteral("OUT-%1 FB").arg(output);
}
inline const QString FeedbackBox = QStringLiteral("Enable");

// PTT Logic
inline const QString PttHeading = QStringLiteral("SEQUENCER PUSH-TO-TALK INPUT LOGIC");
// The caption of the box that holds PttItems.
inline const QString SelectCaption = QStringLiteral("Select");
// Two items, each split over literals that join into one string. The runs of spaces after each
// colon are part of the shown text and line up the two descriptions.
inline const QStringList PttItems = {
    QStringLiteral("Current-Keyed:        Apply Voltage/Current at PTT input to trigger "
                   "Sequencer PTT"),
    QStringLiteral("No-Current-Keyed:  Remove Supply Voltage/Current at PTT input to trigger PTT "
                   "(NOT RECOMMENDED)")};

// Tones
inline const QString SwitchingTonesHeading = QStringLiteral("SWITCHING TONES");
// The alarm and timeout tones share ToneItems (singular wording), while the switching tones use
// the plural list. In both lists Enabled comes first.
inline const QString AlarmToneHeading = QStringLiteral("FB ALARM TONE");
inline const QString TimeoutToneHeading = QStringLiteral("TX TIMEOUT TONE");
inline const QStringList SwitchingTonesItems = {QStringLiteral("Tones Enabled"),
                                                QStringLiteral("Tones Disabled")};
inline const QStringList ToneItems = {QStringLiteral("Tone Enabled"),
                                      QStringLiteral("Tone Disabled")};
inline const QString TimeoutDelayLabel = QStringLiteral("Timeout Delay");
// TimeoutToneHint tells the user these durations are in minutes.
inline const QStringList TimeoutItems = SettingsWords::timeoutTexts();

// Settings Transfer
inline const QString SetupGroup = QStringLiteral("Setup");
inline const QString PortLabel = QStringLiteral("Select COM Port");
// The leading space is part of the port number the selector starts with.
inline const QString PortAtStart = QStringLiteral(" 1");
inline const QString FindPortButton = QStringLiteral("Find Port...");
inline const QString FindPortCaption = QStringLiteral("Find Port");
// This text, FindPortWatching and TransferButtonsHint all tell the user what is or is not sent, so
// a change in that behaviour means changing these texts too.
inline const QString FindPortHint = QStringLiteral(
    "Finds the serial port of the adapter: unplug it, press this button, plug it in, and its "
    "port goes into the box above. Nothing is sent to any port.");
// It starts with a period and a blank line, so it reads as the end of a sentence shown just before
// it.
inline const QString FindPortWatching = QStringLiteral(
    ".\n\nThe port that appears within a minute goes into the port selector. Nothing is sent "
    "to any port.");
// %1 takes the port name through QString::arg.
inline const QString FindPortFound =
    QStringLiteral("The adapter is on %1. It is now in the port selector.");
// The minute here matches the one promised in FindPortWatching.
inline const QString FindPortNoneAppeared =
    QStringLiteral("No new serial port appeared within a minute. Check the cable and that the "
                   "adapter's driver is installed, then try again.");
inline const QString TransferGroup = QStringLiteral("Settings Transfer");
inline const QString ReadButton = QStringLiteral("Read From Sequencer");
inline const QString WriteButton = QStringLiteral("Write to Sequencer");
inline const QString ResultsGroup = QStringLiteral("Transfer Results");
inline const QString ProgressLabel = QStringLiteral("Transfer Progress");
inline const QString ResultLabel = QStringLiteral("Transfer Result: ");
inline const QString StatusAtStart = QStringLiteral("None");
inline const QString FirmwareLabel = QStringLiteral("Firmware Version: ");
inline const QString FirmwareAtStart = QStringLiteral("Unknown");
// The status and firmware texts a transfer leaves, their spaces as the
// sequencer tool has always shown them.
inline const QString ReadInProgress = QStringLiteral("In Progress ");
// It differs from ReadInProgress only by its leading space.
inline const QString WriteInProgress = QStringLiteral(" In Progress ");
inline const QString TransferSucceeded = QStringLiteral(" Success ");
inline const QString TransferFailed = QStringLiteral(" Failure ");
// It differs from FirmwareAtStart by a space on each side: the start text has none, the text a
// failed transfer leaves has both.
inline const QString FirmwareUnknown = QStringLiteral(" Unknown ");

// About...
inline const QString AboutTitle =
    QStringLiteral("Varnok's TR Sequencer Setup Tool  Version 3, September 2023");
// The line break puts the credit and the invitation on separate lines.
inline const QString AboutAuthor =
    QStringLiteral("Written for the Varnok T/R sequencer by its setup tool team.\n"
                   "Questions, ideas and bug reports are welcome on the project's issue tracker.");
inline const QString AboutFreeware =
    QStringLiteral("This tool is free: you may copy it and give it away freely.");

// Help
inline const QString HelpHeading = QStringLiteral("HELP USING HINTS");
// The three help lines are shown in order and read as one instruction.
inline const QString HelpLine1 =
    QStringLiteral("To obtain help on the various fields available to the user in this software:");
inline const QString HelpLine2 = QStringLiteral("- Enable the hints by putting a checkmark here.");
// The run of spaces after "field(s)" is kept as it is shown.
inline const QString HelpLine3 = QStringLiteral(
    "- Simply move the mouse pointer over the field(s)     for which you want additional help.");
// This is the box HelpLine2 means by "here".
inline const QString HintsBox = QStringLiteral("Enable Hints");

// Hints
inline const QString OutputHint = QStringLiteral(
    "Select the default state for each of the outputs. Default state is the output state when "
    "the TR Sequencer is in Receive mode. N.O. is normally open, N.C. is normally closed. OFF "
    "turns off the output.");
// This text states the unit of the delay lists, milliseconds; TimeoutToneHint uses minutes for the
// timeout list.
inline const QString DelayHint = QStringLiteral(
    "This tab sets the delays inserted by the TR Sequencer between two output transitions to let "
    "the radio components stabilize. A good example of this is a RF Relay that takes a known "
    "amount of time to switch. Times are in milliseconds.");
// The 200ms limit appears here and in AlarmToneHint, so a change to it needs both texts.
inline const QString FeedbackHint = QStringLiteral(
    "Output Feedback allows to detect when the output switch actually happens. It will wait for "
    "the switch before treating the next output. An alarm will sound and  a red LED will show "
    "which output is faulty if the switch is not detected within 200ms.");
// PttPageHint and PttChoiceHint differ only in the direction of the transition they name.
inline const QString PttPageHint = QStringLiteral(
    "Puhs-To-Talk input logic can be selected based on the type of device used to trigger a "
    "TX-RX transiton.");
inline const QString PttChoiceHint = QStringLiteral(
    "Puhs-To-Talk input logic can be selected based on the type of device used to trigger a "
    "RX-TX transition.");
// This hint describes the switching tones that SwitchingTonesItems turn on and off.
inline const QString SwitchingToneHint = QStringLiteral(
    "The Output Switching Tones provide an audible confirmation (short beep) that switching of "
    "each output is completed. The tone pitch increases as the sequence progresses. When the "
    "last output switch is completed, a longer tone is emitted.");
inline const QString AlarmToneHint = QStringLiteral(
    "These buttons enable the Audible feedback alarm. If enabled, the alarm will sound and a red "
    "LED will show which output is faulty if the switch is not detected within 200ms.");
// The timeout delay it mentions is the list labelled TimeoutDelayLabel.
inline const QString TimeoutToneHint = QStringLiteral(
    "The Tx Timeout Tone provide an audible alarm if the TR sequencer stays in Tx mode longer "
    "than the timeout delay. The timeout delay is set by selecting a duration in the pull down "
    "list. Time is listed in minutes.");
// This hint refers to the Setup box, SetupGroup, by its caption, so renaming one means renaming
// the other.
inline const QString TransferButtonsHint = QStringLiteral(
    "These buttons trigger the setting transfer to/from the TR sequencer. The COM port selected "
    "in the Setup box is used to transfer data.");
// This hint goes with PortLabel's selector.
inline const QString PortHint = QStringLiteral(
    "This control selects the RS-232 (serial) port used to communicate with the TR sequencer. "
    "The Port numbers map the the standard PC COM port address mapping.");
// The keyboard shortcuts are named inside the text, so the text has to change along with them.
inline const QString SettingsFileHint = QStringLiteral(
    "These buttons keep a copy of the settings in a file (Ctrl+S) and set the window from such a "
    "file (Ctrl+O). The TR sequencer itself is not read or written.");
// This hint describes the Transfer Results group, ResultsGroup, with its status, progress and
// firmware fields.
inline const QString ResultsHint = QStringLiteral(
    "This box shows setting transfer result, progress and also displays the TR Sequencer "
    "Firmware (software) version after a Read or Write operation");

} // namespace UiTexts
