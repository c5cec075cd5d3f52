// MessagePump.cpp - test pumping through AfxPumpMessage.
#include "MessagePump.h"

void PumpPending()
{
    MSG msg;
    // Peeks without removing, so AfxPumpMessage takes and dispatches the message itself; a WM_QUIT
    // is left in the queue for the caller's loop.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT || !AfxPumpMessage())
            return;
    }
}

bool PumpUntil(const std::function<bool()>& bDone, DWORD nTimeoutMs)
{
    const DWORD dwStart = ::GetTickCount();
    while (!bDone()) {
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
        if (::GetTickCount() - dwStart >= nTimeoutMs)
            return false;
        MSG msg;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (msg.message == WM_QUIT || !AfxPumpMessage())
                return bDone();
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    return true;
}

void PostKey(HWND hWnd, UINT nVirtKey)
{
    // The low word of lParam is the repeat count of 1 and the scan code goes above it; the key-up
    // adds the previous-state and transition flags.
    const UINT nScan = ::MapVirtualKeyW(nVirtKey, MAPVK_VK_TO_VSC);
    ::PostMessageW(hWnd, WM_KEYDOWN, nVirtKey, MAKELPARAM(1, nScan));
    ::PostMessageW(hWnd, WM_KEYUP, nVirtKey, MAKELPARAM(1, nScan | KF_REPEAT | KF_UP));
}

void PostClick(HWND hWnd, POINT ptClient)
{
    // Client coordinates pack into lParam's low and high words; the button-up carries no held
    // buttons.
    const LPARAM lParam = MAKELPARAM(ptClient.x, ptClient.y);
    ::PostMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    ::PostMessageW(hWnd, WM_LBUTTONUP, 0, lParam);
}
