#pragma once

#include <QString>

#include <functional>

class MessageSink;
class SettingsPanel;

// The sequencer's 16 configuration bytes and the two operations that move
// them between the settings panel and the 32-digit image text.
namespace SettingsImage {

inline constexpr int ByteCount = 16;
inline constexpr int TextLength = 2 * ByteCount;
inline constexpr int ListLength = 20; // entries of the delay and timeout lists

// Image of the window's start-up choices.
inline const QString DefaultImageText = QStringLiteral("00080808080808080808082001000705");

QString gather(const SettingsPanel &panel);

// Sets the panel's choices from an image text. betweenTailAndDelays runs
// after the OFF tail has been applied and before the delay lists are set.
void apply(const QString &imageText, SettingsPanel &panel, MessageSink &sink,
           const std::function<void()> &betweenTailAndDelays = {});

} // namespace SettingsImage
