#pragma once

#include <memory>

class TConfirm_Read;
class TConfirm_Write;
class TError_Popup;
class TMain_Form;
class TSuccess_Popup;

// The program's five windows, created in their start-up order and bound to
// their program-wide references; released in reverse order.
class AppWindows
{
public:
    AppWindows();
    ~AppWindows();
    AppWindows(const AppWindows &) = delete;
    AppWindows &operator=(const AppWindows &) = delete;

    static void applyApplicationFont();

private:
    void connectWindows();

    std::unique_ptr<TMain_Form> m_main;
    std::unique_ptr<TConfirm_Write> m_confirmWrite;
    std::unique_ptr<TConfirm_Read> m_confirmRead;
    std::unique_ptr<TError_Popup> m_error;
    std::unique_ptr<TSuccess_Popup> m_success;
};
