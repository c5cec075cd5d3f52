// TiWndHook.h - window-procedure hooks that subclass a window without deriving
// from its class, and the process-wide map of hooked windows.
//
// Classes: CTiWndHook, CTiWindowMap.
//
// Several hooks may sit on one window: messages reach the newest first, each
// passes on to the next older one, and the oldest to the window's own
// procedure. All hooks of a window are removed when it receives WM_NCDESTROY.
// Hooks are installed and removed on the thread that owns the window.
#pragma once

#include <afxwin.h>
#include <afxcoll.h>

// One hook on one window. Derive, override WindowProc, and call the base
// version (or Default) for what you do not handle.
class AFX_EXT_CLASS CTiWndHook : public CObject
{
    DECLARE_DYNAMIC(CTiWndHook)
public:
    CTiWndHook() = default;
    // Unhooks the window if it is still hooked.
    ~CTiWndHook() override;
    CTiWndHook(const CTiWndHook&) = delete;
    CTiWndHook& operator=(const CTiWndHook&) = delete;

// Attributes
    // True when a handle is held and it is a live window.
    virtual BOOL IsWindowHooked() const;
    // The hooked window, or null.
    HWND GetHookedWnd() const { return m_hWnd; }

// Operations
    // Hooks hWnd (this hook first leaves any window it was on); with null, unhooks. TRUE.
    virtual BOOL HookWindow(HWND hWnd);
    virtual BOOL HookWindow(CWnd* pWnd);

// Overridables
    // Passes the message to the next older hook, or to the window's own procedure.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // WindowProc with the message being handled (the framework's per-thread record).
    LRESULT Default();

private:
    friend class CTiWindowMap;

    HWND m_hWnd = nullptr;              // the hooked window
    WNDPROC m_pOldWndProc = nullptr;    // the window's procedure before the chain was installed
    CTiWndHook* m_pNext = nullptr;      // the next older hook of the same window, or null
};

// Window handle to the newest hook of its chain. There is one map for the
// process (Instance), alive while the library is loaded.
class AFX_EXT_CLASS CTiWindowMap : public CMapPtrToPtr
{
public:
    CTiWindowMap() = default;
    ~CTiWindowMap() override = default;

    // The map that every hook uses.
    static CTiWindowMap* Instance();

    // Makes pHook the newest hook of hWnd; the first hook subclasses the window.
    void Add(HWND hWnd, CTiWndHook* pHook);
    // Takes pHook out of its window's chain; the last one gives the window its
    // procedure back if nobody has subclassed the window after the chain.
    void Remove(CTiWndHook* pHook);
    // Unhooks every hook of hWnd, newest first.
    void RemoveAll(HWND hWnd);
    // The newest hook of hWnd, or null.
    CTiWndHook* Lookup(HWND hWnd) const;

    // The window procedure that the chain installs.
    static LRESULT CALLBACK HookWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};
