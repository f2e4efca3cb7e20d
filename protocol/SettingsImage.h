// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/SequencerSettings.h"

#include <QString>

#include <functional>

class MessageSink;
class SettingsPanel;

// The two operations that move the sequencer's 16 configuration bytes
// between the settings panel and the settings: gather takes the panel's
// choices as a value, apply sets them from the 32-digit image text an
// answer carries (ImageLayout says where each setting sits).
namespace SettingsImage {

// Image of the start-up settings.
inline const QString DefaultImageText = SequencerSettings::defaults().encode();

// The panel's choices as a value. Positions outside the lists are kept (up
// to a byte), so the value's encode() is the image the panel holds and its
// problem() says what the sequencer could not take.
SequencerSettings gather(const SettingsPanel &panel);

// Sets the panel's choices from an image text. betweenTailAndDelays runs
// after the OFF tail has been applied and before the delay lists are set.
void apply(const QString &imageText, SettingsPanel &panel, MessageSink &sink,
           const std::function<void()> &betweenTailAndDelays = {});

// Sets the panel from a whole copy of the settings (a settings file, a
// console's read) as apply does, and then sets its timeout too: apply leaves
// the timeout list alone while the timeout tone is off, but the copy's
// timeout belongs in the panel, so that gathering again gives the same image.
void applyCopy(const SequencerSettings &copy, SettingsPanel &panel, MessageSink &sink);

} // namespace SettingsImage
