// TiGdiHelperScreen.cpp - CTiGdiHelper: dialog sizes, fonts, work areas and the
// display's colour depth.
#include "TiGdiHelper.h"

#include "system/TiOSVersionInfo.h"

#include <vector>

// ---------------------------------------------------------------------------
// Dialog templates
// ---------------------------------------------------------------------------

namespace {

// Returning FALSE for every message leaves all handling to the dialog manager, so creating the
// measuring dialog runs no application code.
INT_PTR CALLBACK SilentDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

} // namespace

// Loads the template from whichever module AfxFindResourceHandle picks, builds a hidden throwaway
// dialog from a patched copy, and returns its outer size in pixels (frame included), or 0,0 when
// the resource is missing or creation fails.
CSize CTiGdiHelper::GetDialogSize(UINT nIDTemplate)
{
    LPCTSTR name = MAKEINTRESOURCE(nIDTemplate);
    HINSTANCE hInst = AfxFindResourceHandle(name, RT_DIALOG);
    HRSRC hRes = hInst ? ::FindResourceW(hInst, name, RT_DIALOG) : nullptr;
    HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    const void* pData = hData ? ::LockResource(hData) : nullptr;
    if (!pData)
        return CSize(0, 0);
    // A hidden copy of the template: the size is what the dialog manager makes
    // of it with the template's own font.
    const DWORD size = ::SizeofResource(hInst, hRes);
    std::vector<BYTE> copy(static_cast<const BYTE*>(pData), static_cast<const BYTE*>(pData) + size);
    // An extended template has 0xFFFF as its second WORD; its style DWORD follows dlgVer,
    // signature, helpID and exStyle at byte 12, while a plain template starts with the style at
    // byte 0.
    const bool extended = size >= 4 && reinterpret_cast<const WORD*>(copy.data())[1] == 0xFFFF;
    // Clearing WS_VISIBLE keeps the dialog off screen. Swapping WS_CHILD for WS_POPUP lets it be
    // created with a null parent, which a child window cannot have. The copy is edited because
    // locked resource memory is read-only.
    DWORD* style = reinterpret_cast<DWORD*>(copy.data() + (extended ? 12 : 0));
    *style &= ~static_cast<DWORD>(WS_VISIBLE | WS_CHILD);
    *style |= WS_POPUP;
    HWND hDlg = ::CreateDialogIndirectParamW(hInst, reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()), nullptr,
                                             SilentDialogProc, 0);
    if (!hDlg)
        return CSize(0, 0);
    RECT rc;
    ::GetWindowRect(hDlg, &rc);
    ::DestroyWindow(hDlg);
    return CSize(rc.right - rc.left, rc.bottom - rc.top);
}

// ---------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------

CString CTiGdiHelper::GetDefaultFontName()
{
    // Face name of the stock DEFAULT_GUI_FONT.
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    return CString(lf.lfFaceName);
}

BOOL CTiGdiHelper::GetSysLogFont(LOGFONT& lf, int nWhich, int nWeight)
{
    NONCLIENTMETRICSW ncm = {};
    ncm.cbSize = sizeof(ncm);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0))
        return FALSE;
    // nWhich picks a non-client font: 1 caption, 3 message, 4 small caption, 5 status; 2 and any
    // other value give the menu font.
    switch (nWhich) {
    case 1: lf = ncm.lfCaptionFont; break;
    case 3: lf = ncm.lfMessageFont; break;
    case 4: lf = ncm.lfSmCaptionFont; break;
    case 5: lf = ncm.lfStatusFont; break;
    default: lf = ncm.lfMenuFont; break;
    }
    // -1 keeps the system weight; for example, nWeight 700 (FW_BOLD) turns the message font bold.
    if (nWeight != -1)
        lf.lfWeight = nWeight;
    return TRUE;
}

BOOL CTiGdiHelper::GetParentLogFont(CWnd* pWnd, LOGFONT& lf, int nWeight)
{
    HWND hWnd = pWnd->GetSafeHwnd();
    HWND hParent = hWnd ? ::GetParent(hWnd) : nullptr;
    // A parent that answers WM_GETFONT with null, or no parent at all, falls through to the menu
    // font via GetSysLogFont(2, ...).
    HFONT hFont = hParent ? reinterpret_cast<HFONT>(::SendMessageW(hParent, WM_GETFONT, 0, 0)) : nullptr;
    if (hFont && ::GetObjectW(hFont, sizeof(lf), &lf) == sizeof(lf)) {
        if (nWeight != -1)
            lf.lfWeight = nWeight;
        return TRUE;
    }
    return GetSysLogFont(lf, 2, nWeight);
}

namespace {

// Returning 0 stops the enumeration once a family matches case-insensitively; returning 1 asks for
// the next one.
int CALLBACK FoundFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    auto* wanted = reinterpret_cast<std::pair<LPCWSTR, bool>*>(lParam);
    if (lstrcmpiW(lf->lfFaceName, wanted->first) == 0) {
        wanted->second = true;
        return 0;
    }
    return 1;
}

} // namespace

BOOL CTiGdiHelper::FontExists(LPCTSTR lpszFaceName)
{
    // lfFaceName holds LF_FACESIZE characters including the terminator, so longer names could
    // never match and are rejected before enumerating.
    if (!lpszFaceName || !*lpszFaceName || lstrlenW(lpszFaceName) >= LF_FACESIZE)
        return FALSE;
    LOGFONTW lf = {};
    // DEFAULT_CHARSET enumerates the named face in every character set rather than only ANSI.
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    std::pair<LPCWSTR, bool> wanted(lpszFaceName, false);
    HDC hDC = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(hDC, &lf, FoundFamily, reinterpret_cast<LPARAM>(&wanted), 0);
    ::ReleaseDC(nullptr, hDC);
    return wanted.second;
}

// Returns the GUI font's own face when its charset is above SYMBOL_CHARSET on NT 5 or later;
// otherwise Tahoma (only if requested and Arial is also installed), then Arial, then the GUI face
// again.
CString CTiGdiHelper::GetVerticalFontName(BOOL bPreferTahoma)
{
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    const CTiOSVersionInfo* version = TiOSVersionInfo();
    const bool nt5 = version->dwPlatformId == VER_PLATFORM_WIN32_NT && version->dwMajorVersion > 4;
    if (lf.lfCharSet > SYMBOL_CHARSET && nt5)
        return CString(lf.lfFaceName);
    const BOOL arial = FontExists(_T("Arial"));
    if (bPreferTahoma && arial && FontExists(_T("Tahoma")))
        return _T("Tahoma");
    if (arial)
        return _T("Arial");
    return CString(lf.lfFaceName);
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

namespace {

typedef HMONITOR(WINAPI* MonitorFromPointFn)(POINT, DWORD);
typedef HMONITOR(WINAPI* MonitorFromRectFn)(LPCRECT, DWORD);
typedef HMONITOR(WINAPI* MonitorFromWindowFn)(HWND, DWORD);
typedef BOOL(WINAPI* GetMonitorInfoFn)(HMONITOR, LPMONITORINFO);

// The multiple-monitor entry points, looked up once; null where the system lacks them.
struct MonitorApi
{
    MonitorFromPointFn fromPoint = nullptr;
    MonitorFromRectFn fromRect = nullptr;
    MonitorFromWindowFn fromWindow = nullptr;
    GetMonitorInfoFn info = nullptr;

    // Any export user32 lacks leaves its pointer null, and every caller checks before use.
    MonitorApi()
    {
        if (HMODULE user = ::GetModuleHandleW(L"user32.dll")) {
            fromPoint = reinterpret_cast<MonitorFromPointFn>(::GetProcAddress(user, "MonitorFromPoint"));
            fromRect = reinterpret_cast<MonitorFromRectFn>(::GetProcAddress(user, "MonitorFromRect"));
            fromWindow = reinterpret_cast<MonitorFromWindowFn>(::GetProcAddress(user, "MonitorFromWindow"));
            info = reinterpret_cast<GetMonitorInfoFn>(::GetProcAddress(user, "GetMonitorInfoW"));
        }
    }
};

const MonitorApi& Monitors()
{
    // Constructed on the first call and shared by all later ones, so the lookups run once.
    static const MonitorApi api;
    return api;
}

CRect PrimaryWorkArea()
{
    CRect rc;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

CRect MonitorWorkArea(HMONITOR hMonitor)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    // A null monitor, a missing GetMonitorInfoW or a failed call all fall back to the primary work
    // area.
    if (hMonitor && Monitors().info && Monitors().info(hMonitor, &mi))
        return CRect(mi.rcWork);
    return PrimaryWorkArea();
}

} // namespace

CRect CTiGdiHelper::GetWorkArea()
{
    POINT pt;
    if (!Monitors().fromPoint || !::GetCursorPos(&pt))
        return PrimaryWorkArea();
    // Uses the monitor under the mouse cursor, or the nearest one.
    return MonitorWorkArea(Monitors().fromPoint(pt, MONITOR_DEFAULTTONEAREST));
}

CRect CTiGdiHelper::GetWorkArea(const CRect& rect)
{
    if (!Monitors().fromRect)
        return PrimaryWorkArea();
    // The monitor overlapping most of the rectangle, or the nearest one if none does.
    return MonitorWorkArea(Monitors().fromRect(&rect, MONITOR_DEFAULTTONEAREST));
}

CRect CTiGdiHelper::GetWorkArea(CWnd* pWnd)
{
    HWND hWnd = pWnd->GetSafeHwnd();
    // Without a window handle there is no monitor to ask, so the primary work area is used.
    if (!Monitors().fromWindow || !hWnd)
        return PrimaryWorkArea();
    return MonitorWorkArea(Monitors().fromWindow(hWnd, MONITOR_DEFAULTTONEAREST));
}

BOOL CTiGdiHelper::IsLowResolution(HDC hDC)
{
    // When no DC is given, the screen DC is borrowed and released before returning.
    HDC hScreen = hDC ? nullptr : ::GetDC(nullptr);
    HDC hRef = hDC ? hDC : hScreen;
    // Bits per pixel times planes, e.g. 8 × 1 = 8 gives TRUE and 16 × 1 = 16 gives FALSE; a result
    // of 0 also gives FALSE.
    const int bits = ::GetDeviceCaps(hRef, BITSPIXEL) * ::GetDeviceCaps(hRef, PLANES);
    if (hScreen)
        ::ReleaseDC(nullptr, hScreen);
    return bits >= 1 && bits <= 8;
}
