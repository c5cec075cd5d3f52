// TiCoolMenuHook.cpp - subclassed menu windows: border and own shadow.
#include "TiCoolMenuHook.h"

#include "draw/TiDCScope.h"
#include "draw/TiVisualManager.h"
#include "shadow/TiShadowArea.h"

// Thread hook handle. It is non-null only between a successful InstallHook and UnInstallHook, and
// WindowHook passes it to CallNextHookEx.
HHOOK CTiCoolMenuHook::m_hMenuHook = nullptr;
// Maps each subclassed menu window handle to its hook object. The first AddWndHook creates it, and
// the destructor that leaves it empty deletes it, so null means no window is subclassed.
CMapPtrToPtr* CTiCoolMenuHook::m_WndMenuMap = nullptr;

namespace {

const UINT kMenuSizeMessage = 0x1E2;   // MN_SIZEWINDOW
const int kThemeFrame = 54;
const int kThemeMenu = 40;

// True only for windows whose class name is exactly "#32768". A longer class name is cut to 15
// characters by the 16-character buffer, so it never compares equal.
bool IsMenuWindow(HWND hWnd)
{
    wchar_t szClass[16] = {};
    return ::GetClassNameW(hWnd, szClass, 16) > 0 && lstrcmpW(szClass, L"#32768") == 0;
}

// Returns the previous window procedure that AddWndHook stored. Null marks a window that is not
// subclassed, and WindowHook and AddWndHook rely on this to never subclass a window twice.
WNDPROC OldProc(HWND hWnd) { return reinterpret_cast<WNDPROC>(::GetPropW(hWnd, TI_COOLMENU_PROP)); }

} // namespace

CTiCoolMenuHook::CTiCoolMenuHook(HWND hWnd) : m_hWnd(hWnd) {}

CTiCoolMenuHook::~CTiCoolMenuHook()
{
    // Restores the previous procedure and drops the property, then frees the screen copy and
    // leaves the map. The loop in UnInstallHook ends only because this RemoveKey shrinks the map.
    if (WNDPROC pfnOld = OldProc(m_hWnd)) {
        // Only when nobody subclassed the window after us.
        if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == &CoolMenuProc)
            ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
        ::RemovePropW(m_hWnd, TI_COOLMENU_PROP);
    }
    delete m_pBackground;
    if (m_WndMenuMap != nullptr) {
        m_WndMenuMap->RemoveKey(m_hWnd);
        if (m_WndMenuMap->IsEmpty()) {
            delete m_WndMenuMap;
            m_WndMenuMap = nullptr;
        }
    }
}

// Read fresh on every call. If the system setting changes while a menu is open, that changes
// whether sizes are widened and whether the own shadow is drawn.
BOOL CTiCoolMenuHook::IsSystemShadow()
{
    BOOL bShadow = FALSE;
    ::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &bShadow, 0);
    return bShadow;
}

// Sets a WH_CALLWNDPROC hook for the calling thread only. A second call keeps the first hook, and
// the result is FALSE only when no hook could be set.
BOOL CTiCoolMenuHook::InstallHook()
{
    if (m_hMenuHook == nullptr)
        m_hMenuHook = ::SetWindowsHookExW(WH_CALLWNDPROC, &WindowHook, nullptr, ::GetCurrentThreadId());
    return m_hMenuHook != nullptr;
}

void CTiCoolMenuHook::UnInstallHook()
{
    // Each pass deletes the object of the first entry, so the map shrinks every time round. The
    // map pointer itself turns null when the last entry goes.
    while (m_WndMenuMap != nullptr && !m_WndMenuMap->IsEmpty()) {
        POSITION pos = m_WndMenuMap->GetStartPosition();
        void* pKey = nullptr;
        void* pValue = nullptr;
        m_WndMenuMap->GetNextAssoc(pos, pKey, pValue);
        delete static_cast<CTiCoolMenuHook*>(pValue);   // takes itself out of the map
    }
    if (m_hMenuHook != nullptr)
        ::UnhookWindowsHookEx(m_hMenuHook);
    m_hMenuHook = nullptr;
}

CTiCoolMenuHook* CTiCoolMenuHook::GetWndHook(HWND hWnd)
{
    void* pValue = nullptr;
    return m_WndMenuMap != nullptr && m_WndMenuMap->Lookup(hWnd, pValue) ? static_cast<CTiCoolMenuHook*>(pValue)
                                                                          : nullptr;
}

CTiCoolMenuHook* CTiCoolMenuHook::AddWndHook(HWND hWnd)
{
    // Refuses dead windows and windows that are already subclassed. The old procedure is stored
    // before the new one is set, so CoolMenuProc finds it from the very first message it gets.
    if (!::IsWindow(hWnd) || OldProc(hWnd) != nullptr || GetWndHook(hWnd) != nullptr)
        return nullptr;
    ::SetPropW(hWnd, TI_COOLMENU_PROP, reinterpret_cast<HANDLE>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)));
    // SetWindowLongPtrW returns the previous procedure, or 0 on failure. On 0 the property is
    // taken back, so the window again counts as not subclassed.
    if (::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CoolMenuProc)) == 0) {
        ::RemovePropW(hWnd, TI_COOLMENU_PROP);
        return nullptr;
    }
    if (m_WndMenuMap == nullptr)
        m_WndMenuMap = new CMapPtrToPtr;
    auto* pHook = new CTiCoolMenuHook(hWnd);
    m_WndMenuMap->SetAt(hWnd, pHook);
    return pHook;
}

LRESULT CALLBACK CTiCoolMenuHook::WindowHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION) {
        const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The hook sees a message before the target procedure does. A menu window is therefore
        // subclassed at WM_CREATE or at the size message, before it handles them.
        if ((pMsg->message == WM_CREATE || pMsg->message == kMenuSizeMessage) && IsMenuWindow(pMsg->hwnd) &&
            OldProc(pMsg->hwnd) == nullptr) {
            // Inside the framework's entry guard, as every procedure of the library.
            AfxCallGuarded(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam, [pMsg]() -> LRESULT {
                AddWndHook(pMsg->hwnd);
                return 0;
            });
        }
    }
    // Called for every code, including the ones not handled here, so other hooks on the thread
    // still get the message.
    return ::CallNextHookEx(m_hMenuHook, nCode, wParam, lParam);
}

LRESULT CALLBACK CTiCoolMenuHook::CoolMenuProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfnOld = OldProc(hWnd);
    // Without a stored procedure there is nothing to hand the message back to, so it gets default
    // handling.
    if (pfnOld == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return AfxCallGuarded(hWnd, message, wParam, lParam, [=]() -> LRESULT {
        CTiCoolMenuHook* pHook = GetWndHook(hWnd);
        if (pHook == nullptr)
            return ::CallWindowProcW(pfnOld, hWnd, message, wParam, lParam);
        switch (message) {
        // The previous procedure computes the client rectangle first, and OnNcCalcsize then takes
        // the shadow strips off it.
        case WM_NCCALCSIZE: {
            const LRESULT lResult = ::CallWindowProcW(pfnOld, hWnd, message, wParam, lParam);
            pHook->OnNcCalcsize(reinterpret_cast<RECT*>(lParam));
            return lResult;
        }
        case WM_WINDOWPOSCHANGING:
            // Breaks rather than returns, so the widened WINDOWPOS still reaches the previous
            // procedure at the end.
            pHook->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
            break;
        case WM_NCPAINT:
            // The previous procedure never sees WM_NCPAINT: the border is drawn in its place.
            pHook->OnNcPaint();
            return 0;
        case WM_PRINT: {
            const LRESULT lResult = ::CallWindowProcW(pfnOld, hWnd, message, wParam, lParam);
            pHook->OnPrint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
            return lResult;
        }
        case WM_PAINT: {
            // Where the platform paints the menu's own edge in the client area,
            // the border goes on top of it again.
            const LRESULT lResult = ::CallWindowProcW(pfnOld, hWnd, message, wParam, lParam);
            pHook->OnNcPaint();
            return lResult;
        }
        case WM_SHOWWINDOW:
            // pfnOld was captured before the delete, so the final CallWindowProcW still reaches
            // the previous procedure after the destructor has put it back. A later show passes
            // through WindowHook again, which subclasses any window whose property is gone.
            if (!wParam)
                delete pHook;   // gives the window its procedure back
            break;
        case WM_NCDESTROY:
            delete pHook;
            break;
        default:
            break;
        }
        return ::CallWindowProcW(pfnOld, hWnd, message, wParam, lParam);
    });
}

// Widens any resize by TI_COOLMENU_SHADOW on both axes, so a menu asking for 120 by 80 gets a 124
// by 84 window. The screen copy is taken at most once per hook object, at the widened size, and
// only when the window shows with a size and a place.
void CTiCoolMenuHook::OnWindowPosChanging(WINDOWPOS* pPos)
{
    if (pPos == nullptr || IsSystemShadow())
        return;
    if (!(pPos->flags & SWP_NOSIZE)) {
        pPos->cx += TI_COOLMENU_SHADOW;
        pPos->cy += TI_COOLMENU_SHADOW;
    }
    // Before the window shows, the screen under it is what the shadow falls on.
    if ((pPos->flags & SWP_SHOWWINDOW) && !(pPos->flags & SWP_NOSIZE) && !(pPos->flags & SWP_NOMOVE) &&
        m_pBackground == nullptr) {
        // Copies the screen area the window will cover, shadow strips included. OnPrint reads only
        // the strips from it.
        auto* pBack = new CTiMemDC(pPos->cx, pPos->cy);
        HDC hScreen = ::GetDC(nullptr);
        ::BitBlt(pBack->GetSafeHdc(), 0, 0, pPos->cx, pPos->cy, hScreen, pPos->x, pPos->y, SRCCOPY);
        ::ReleaseDC(nullptr, hScreen);
        m_pBackground = pBack;
    }
}

// Takes the shadow strips off the client area. Together with OnWindowPosChanging, this gives the
// client area the size the menu asked for.
void CTiCoolMenuHook::OnNcCalcsize(RECT* pRect)
{
    if (pRect == nullptr || IsSystemShadow())
        return;
    pRect->right -= TI_COOLMENU_SHADOW;
    pRect->bottom -= TI_COOLMENU_SHADOW;
}

void CTiCoolMenuHook::OnNcPaint()
{
    // The window DC covers the whole window, non-client part included, in the window coordinates
    // OnPrint expects.
    HDC hDC = ::GetWindowDC(m_hWnd);
    if (hDC == nullptr)
        return;
    OnPrint(CDC::FromHandle(hDC));
    ::ReleaseDC(m_hWnd, hDC);
}

void CTiCoolMenuHook::OnPrint(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CRect rect;
    ::GetWindowRect(m_hWnd, &rect);
    // Converts to window coordinates: a window at (300,200) that is 124 by 84 gives rect
    // (0,0,124,84).
    rect.OffsetRect(-rect.left, -rect.top);
    if (!IsSystemShadow()) {
        const CRect rectWnd = rect;
        // The border goes on the menu's own area. In the example the shadow strips are x 120..124
        // and y 80..84.
        rect.right -= TI_COOLMENU_SHADOW;
        rect.bottom -= TI_COOLMENU_SHADOW;
        // m_bPainted is set below, so the strips and shadow are drawn once per hook object; later
        // paints draw only the border.
        if (!m_bPainted) {
            // The screen that was under the window first, then the shadow over it.
            if (m_pBackground != nullptr) {
                // The right strip spans the whole window height and the bottom strip the whole
                // window width. Both are copied from the same offsets in the screen copy.
                pDC->BitBlt(rect.right, 0, TI_COOLMENU_SHADOW, rectWnd.Height(), m_pBackground, rect.right, 0,
                            SRCCOPY);
                pDC->BitBlt(0, rect.bottom, rectWnd.Width(), TI_COOLMENU_SHADOW, m_pBackground, 0, rect.bottom,
                            SRCCOPY);
            }
            CTiShadowArea shadow;
            shadow.Paint(pDC, rect, TI_COOLMENU_SHADOW, 70, 100);
            m_bPainted = TRUE;
        }
    }
    // Draws three nested one-pixel rectangles: the outer one in the frame colour, the two inside
    // it in the menu colour. kThemeFrame and kThemeMenu are only passed through to GetMenuColor.
    CTiVisualManager* pVisual = CTiVisualManager::GetInstance();
    const COLORREF clrFrame = pVisual->GetMenuColor(kThemeFrame);
    const COLORREF clrMenu = pVisual->GetMenuColor(kThemeMenu);
    pVisual->DrawBorder(pDC, rect, clrFrame);
    rect.DeflateRect(1, 1);
    pVisual->DrawBorder(pDC, rect, clrMenu);
    rect.DeflateRect(1, 1);
    pVisual->DrawBorder(pDC, rect, clrMenu);
}
