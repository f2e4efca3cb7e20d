// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers the main window's controls carry in their names (RadioGroup7,
// ComboBox12, CheckBox7, ...) and therefore in its control arrays. Outputs
// 1 to 6 are RadioGroup1..6 and CheckBox1..6; delay lists are ComboBox1..10
// (see SettingsPanel::txDelayList and rxDelayList).
namespace ControlNumbers {

inline constexpr int OutputCount = 6;
inline constexpr int DelayListCount = 10;

inline constexpr int PttGroup = 7;
inline constexpr int SwitchingTonesGroup = 8;
inline constexpr int TimeoutToneGroup = 9;
inline constexpr int AlarmToneGroup = 10;
inline constexpr int LastGroup = AlarmToneGroup;

inline constexpr int PortSelector = 11;
inline constexpr int TimeoutList = 12;
inline constexpr int LastComboBox = TimeoutList;

inline constexpr int HintsBox = 7;
inline constexpr int LastCheckBox = HintsBox;

} // namespace ControlNumbers
