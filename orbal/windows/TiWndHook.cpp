// TiWndHook.cpp - CTiWndHook and CTiWindowMap.
//
// The window's original procedure is also kept in a window property while the
// chain's procedure is installed. When the last hook goes but another subclass
// was installed on top of ours, our procedure stays in the window's chain (we
// must not cut the later one out); it then finds no hook and passes every
// message straight to that original procedure.
#include "TiWndHook.h"

namespace {

const wchar_t kOriginalProcProp[] = L"Orbal.WndHook.OriginalProc";

// The map lives as long as the library is loaded.
CTiWindowMap g_windowMap;

WNDPROC CurrentProc(HWND hWnd) { return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)); }

} // namespace

// ===========================================================================
// CTiWndHook
// ===========================================================================

IMPLEMENT_DYNAMIC(CTiWndHook, CObject)

CTiWndHook::~CTiWndHook()
{
    // Also for a window that died unnoticed: the map must not keep a pointer to us.
    if (m_hWnd)
        HookWindow(static_cast<HWND>(nullptr));
}

BOOL CTiWndHook::IsWindowHooked() const { return m_hWnd && ::IsWindow(m_hWnd); }

BOOL CTiWndHook::HookWindow(HWND hWnd)
{
    if (m_hWnd) {
        CTiWindowMap::Instance()->Remove(this);
        m_pOldWndProc = nullptr;
        m_hWnd = nullptr;
    }
    if (hWnd) {
        m_hWnd = hWnd;
        CTiWindowMap::Instance()->Add(hWnd, this);
    }
    return TRUE;
}

BOOL CTiWndHook::HookWindow(CWnd* pWnd) { return HookWindow(pWnd->GetSafeHwnd()); }

LRESULT CTiWndHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pNext)
        return m_pNext->WindowProc(message, wParam, lParam);
    if (m_pOldWndProc)
        return ::CallWindowProcW(m_pOldWndProc, m_hWnd, message, wParam, lParam);
    // Unhooked while handling this message: the window's own procedure gets
    // it (never the chain again, which would hand it to newer hooks twice).
    HWND hWnd = AfxGetThreadState()->m_lastSentMsg.hwnd;
    if (!hWnd)
        return 0;
    auto original = reinterpret_cast<WNDPROC>(::GetPropW(hWnd, kOriginalProcProp));
    return ::CallWindowProcW(original ? original : CurrentProc(hWnd), hWnd, message, wParam, lParam);
}

LRESULT CTiWndHook::Default()
{
    // The base class's pass-on: a derived WindowProc that calls Default()
    // must not be entered again with the same message.
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return CTiWndHook::WindowProc(msg.message, msg.wParam, msg.lParam);
}

// ===========================================================================
// CTiWindowMap
// ===========================================================================

CTiWindowMap* CTiWindowMap::Instance() { return &g_windowMap; }

CTiWndHook* CTiWindowMap::Lookup(HWND hWnd) const
{
    void* pHook = nullptr;
    return CMapPtrToPtr::Lookup(hWnd, pHook) ? static_cast<CTiWndHook*>(pHook) : nullptr;
}

void CTiWindowMap::Add(HWND hWnd, CTiWndHook* pHook)
{
    CTiWndHook* pNewest = Lookup(hWnd);
    pHook->m_pNext = pNewest;
    if (pNewest) {
        pHook->m_pOldWndProc = pNewest->m_pOldWndProc;
    } else if (auto orphanOriginal = reinterpret_cast<WNDPROC>(::GetPropW(hWnd, kOriginalProcProp))) {
        // Our procedure is still in the window's chain below a later subclass:
        // it will see the messages, so the window is not subclassed twice.
        pHook->m_pOldWndProc = orphanOriginal;
    } else {
        pHook->m_pOldWndProc = CurrentProc(hWnd);
        ::SetPropW(hWnd, kOriginalProcProp, reinterpret_cast<HANDLE>(pHook->m_pOldWndProc));
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CTiWindowMap::HookWndProc));
    }
    SetAt(hWnd, pHook);
}

void CTiWindowMap::Remove(CTiWndHook* pHook)
{
    HWND hWnd = pHook->m_hWnd;
    CTiWndHook* pNewest = Lookup(hWnd);
    if (!pNewest)
        return;
    if (pNewest == pHook) {
        if (pHook->m_pNext) {
            SetAt(hWnd, pHook->m_pNext);
        } else {
            RemoveKey(hWnd);
            // Only while our procedure is the window's: a later subclass keeps its place.
            if (::IsWindow(hWnd) && CurrentProc(hWnd) == &CTiWindowMap::HookWndProc) {
                ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pHook->m_pOldWndProc));
                ::RemovePropW(hWnd, kOriginalProcProp);
            }
        }
    } else {
        for (CTiWndHook* p = pNewest; p; p = p->m_pNext) {
            if (p->m_pNext == pHook) {
                p->m_pNext = pHook->m_pNext;
                break;
            }
        }
    }
    pHook->m_pNext = nullptr;
}

void CTiWindowMap::RemoveAll(HWND hWnd)
{
    while (CTiWndHook* pHook = Lookup(hWnd))
        pHook->HookWindow(static_cast<HWND>(nullptr));
}

LRESULT CALLBACK CTiWindowMap::HookWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The framework's entry guard keeps the per-thread record of the current
    // message (Default() reads it), keeps temporary objects alive and stops
    // any exception before it reaches the system.
    return AfxCallGuarded(hWnd, message, wParam, lParam, [=]() -> LRESULT {
        CTiWndHook* pHook = g_windowMap.Lookup(hWnd);
        if (!pHook) {
            // The chain is gone but our procedure is still below a later subclass.
            auto original = reinterpret_cast<WNDPROC>(::GetPropW(hWnd, kOriginalProcProp));
            if (message == WM_NCDESTROY)
                ::RemovePropW(hWnd, kOriginalProcProp);
            return original ? ::CallWindowProcW(original, hWnd, message, wParam, lParam)
                            : ::DefWindowProcW(hWnd, message, wParam, lParam);
        }
        if (message == WM_NCDESTROY) {
            const WNDPROC original = pHook->m_pOldWndProc;
            g_windowMap.RemoveAll(hWnd);
            ::RemovePropW(hWnd, kOriginalProcProp);
            return ::CallWindowProcW(original, hWnd, message, wParam, lParam);
        }
        return pHook->WindowProc(message, wParam, lParam);
    });
}
