// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class TConfirm_Read;
class TConfirm_Write;
class TError_Popup;
class THotSwitchWarning;
class TMain_Form;
class TSuccess_Popup;
class TTiming_Chart;

// The program's five windows, created in their start-up order and bound to
// their program-wide references, then the hot-switch warning and the timing
// chart window that the main window owns; released in reverse order.
class AppWindows
{
public:
    AppWindows();
    ~AppWindows();
    AppWindows(const AppWindows &) = delete;
    AppWindows &operator=(const AppWindows &) = delete;

    static void applyApplicationFont();
    static void keepDialogMemoryInOwnFolder();

private:
    void connectWindows();
    void askBeforeWrite();
    void connectTimingChart();

    std::unique_ptr<TMain_Form> m_main;
    std::unique_ptr<TConfirm_Write> m_confirmWrite;
    std::unique_ptr<TConfirm_Read> m_confirmRead;
    std::unique_ptr<TError_Popup> m_error;
    std::unique_ptr<TSuccess_Popup> m_success;
    std::unique_ptr<THotSwitchWarning> m_hotSwitchWarning;
    std::unique_ptr<TTiming_Chart> m_timingChart;
};
