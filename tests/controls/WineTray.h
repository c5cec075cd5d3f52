// WineTray.h - finding Wine's tray and the windows that show its icons.
#pragma once

#include "MessagePump.h"

#include <windows.h>

// The tray window of Wine's explorer, once it is there (null after 10 s).
inline HWND WaitForWineTray()
{
    HWND hTray = nullptr;
    PumpUntil([&] { return (hTray = ::FindWindowW(L"Shell_TrayWnd", nullptr)) != nullptr; }, 10000);
    return hTray;
}

// The window that shows the (one) icon in Wine's tray: a child of the
// stand-alone tray when X has no tray of its own, or a window of its own
// docked into the X tray. It relays mouse messages as the icon's callback.
inline HWND FindWineIconWindow()
{
    if (HWND hStandalone = ::FindWindowW(L"__winex11_standalone_tray", nullptr))
        return ::FindWindowExW(hStandalone, nullptr, L"__winex11_tray_icon", nullptr);
    return ::FindWindowW(L"__wine_tray_icon", nullptr);
}
