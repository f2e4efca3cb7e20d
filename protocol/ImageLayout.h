// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where each setting sits in the 16-byte image; bytes are numbered from 1
// in the order they travel.
namespace ImageLayout {

inline constexpr int ByteCount = 16;
inline constexpr int TextLength = 2 * ByteCount; // two hex digits a byte
// Entries of the delay list and of the timeout list; a delay or timeout
// byte holds a position in its list.
inline constexpr int ListLength = 20;

inline constexpr int ClosedMaskByte = 1;   // bit k - 1 set: OUT-k is "N.C."
inline constexpr int FirstTxDelayByte = 2; // transitions 1..5 ascending
inline constexpr int FirstRxDelayByte = 7; // transitions 5..1 descending
inline constexpr int DelayByteCount = 10;  // bytes 2..11
inline constexpr int TailByte = 12;        // the first OFF output's marker
inline constexpr int PttByte = 13;
inline constexpr int FeedbackByte = 14; // bit k - 1 set: feedback on OUT-k
inline constexpr int ToneByte = 15;
inline constexpr int TimeoutByte = 16;

inline constexpr int NoTailMarker = 0x20;

inline constexpr int CurrentKeyedBit = 0; // of the PTT byte
inline constexpr int SwitchingTonesBit = 0;
inline constexpr int TimeoutToneBit = 1;
inline constexpr int FeedbackAlarmToneBit = 2;
inline constexpr int SwitchingTonesFlag = 1 << SwitchingTonesBit;
inline constexpr int TimeoutToneFlag = 1 << TimeoutToneBit;
inline constexpr int FeedbackAlarmToneFlag = 1 << FeedbackAlarmToneBit;

} // namespace ImageLayout
