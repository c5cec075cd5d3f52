// TiCoolMenuHook.h - a flat three-line border and a soft shadow for every
// pop-up menu window of the thread, by subclassing menu windows as they are
// created.
//
// Classes: CTiCoolMenuHook.
//
// Call InstallHook once on the user-interface thread (and UnInstallHook
// before it ends). The own shadow is drawn only while the system draws no
// menu shadow itself (SPI_GETDROPSHADOW, read each time).
#pragma once

#include <afxwin.h>
#include <afxcoll.h>

// The property that holds a subclassed menu window's previous procedure.
#define TI_COOLMENU_PROP L"TiCoolMenu_OldProc"
// How much room the own shadow takes on the right and at the bottom.
#define TI_COOLMENU_SHADOW 4

// One subclassed menu window; lives from the window's creation to its hiding or destruction.
class AFX_EXT_CLASS CTiCoolMenuHook
{
public:
    ~CTiCoolMenuHook();
    CTiCoolMenuHook(const CTiCoolMenuHook&) = delete;
    CTiCoolMenuHook& operator=(const CTiCoolMenuHook&) = delete;

// Attributes
    // The menu window.
    HWND GetHwnd() const { return m_hWnd; }
    // True once the own shadow has been drawn.
    BOOL IsPainted() const { return m_bPainted; }
    // True while the system draws menu shadows itself.
    static BOOL IsSystemShadow();
    // True while the thread hook is installed.
    static BOOL IsHookInstalled() { return m_hMenuHook != nullptr; }

// Operations
    // Hooks window creation on this thread (once).
    static BOOL InstallHook();
    // Lets go of every menu window and removes the thread hook.
    static void UnInstallHook();
    // The hook object of a menu window, or null.
    static CTiCoolMenuHook* GetWndHook(HWND hWnd);
    // Subclasses a menu window (null when that fails or it is subclassed already).
    static CTiCoolMenuHook* AddWndHook(HWND hWnd);

    // The thread hook: subclasses "#32768" windows as they are created.
    static LRESULT CALLBACK WindowHook(int nCode, WPARAM wParam, LPARAM lParam);
    // The procedure of subclassed menu windows.
    static LRESULT CALLBACK CoolMenuProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Handlers
protected:
    void OnWindowPosChanging(WINDOWPOS* pPos);
    void OnNcCalcsize(RECT* pRect);
    void OnNcPaint();
    // Draws the border (and on the first paint the own shadow) into pDC, window coordinates.
    void OnPrint(CDC* pDC);

// Implementation
private:
    explicit CTiCoolMenuHook(HWND hWnd);

    HWND m_hWnd;
    BOOL m_bPainted = FALSE;
    CDC* m_pBackground = nullptr;   // the screen under the window before it showed (a CTiMemDC)

    static HHOOK m_hMenuHook;
    static CMapPtrToPtr* m_WndMenuMap;
};
