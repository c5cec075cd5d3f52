// TiLayeredWnd.cpp - layered style and attributes of a window.
#include "TiLayeredWnd.h"

#include <algorithm>

// The lookup runs once, on the first call, and its result is kept for every later call, a null one
// included, so a platform without the function is never searched again.
TiSetLayeredWindowAttributesProc CTiLayeredWnd::GetSetLayeredWindowAttributes()
{
    static const TiSetLayeredWindowAttributesProc pfn = [] {
        HMODULE hUser = ::GetModuleHandleW(L"USER32.DLL");
        return hUser ? reinterpret_cast<TiSetLayeredWindowAttributesProc>(
                           reinterpret_cast<void*>(::GetProcAddress(hUser, "SetLayeredWindowAttributes")))
                     : nullptr;
    }();
    return pfn;
}

BOOL CTiLayeredWnd::EnableWndLayered(HWND hWnd, BOOL bLayered)
{
    if (!::IsWindow(hWnd))
        return FALSE;
    const LONG dwExStyle = ::GetWindowLongW(hWnd, GWL_EXSTYLE);
    const bool bIsLayered = (dwExStyle & WS_EX_LAYERED) != 0;
    // When the style already matches the request, the window is left untouched and FALSE tells the
    // caller nothing changed.
    if (bIsLayered == (bLayered != FALSE))
        return FALSE;
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, bLayered ? (dwExStyle | WS_EX_LAYERED) : (dwExStyle & ~WS_EX_LAYERED));
    return TRUE;
}

BYTE CTiLayeredWnd::PercentToAlpha(int nPercent)
{
    // Whole-number arithmetic: 100 percent is fully opaque (255), 50 is 127.
    return static_cast<BYTE>(std::clamp(nPercent, 0, 100) * 255 / 100);
}

BOOL CTiLayeredWnd::LayeredWnd(HWND hWnd, int nPercent, COLORREF clrKey, DWORD dwFlags)
{
    TiSetLayeredWindowAttributesProc pfn = GetSetLayeredWindowAttributes();
    if (pfn == nullptr || !::IsWindow(hWnd))
        return FALSE;
    // The percentage is taken into range before conversion, so 150 gives alpha 255 and -5 gives 0.
    return pfn(hWnd, clrKey, PercentToAlpha(nPercent), dwFlags);
}
