// TiShadowWndManager.h - drop shadows cast by top-level windows: two strip
// windows (one along the right edge, one along the bottom) that stay glued
// to their owner, drawn with per-pixel alpha where the platform has layered
// windows and as a darkened snapshot of the screen otherwise.
//
// Classes: CTiShadowWndManager, CTShadowWnd.
//
// A window gets its shadow with one call:
//     CTiShadowWndManager::GetInstance()->SetShadow(pDialog);
// The strips follow every move and resize of the window, hide with it and are
// taken back into the manager's pool when it is destroyed, so a shadow never
// outlives the window that casts it. Strip windows are made once and reused.
#pragma once

#include <afxwin.h>
#include <afxcoll.h>

// Between a window and its shadow strips (posted by the owner's hook).
#define WM_TI_SHADOW_UPDATE   (WM_USER + 500)   // the owner moved, resized, showed or hid
#define WM_TI_SHADOW_DESTROY  (WM_USER + 501)   // the owner is being destroyed

// Strip sides.
#define TI_SHADOW_RIGHT   0
#define TI_SHADOW_BOTTOM  1

// How deep the strips are, in pixels.
#define TI_SHADOW_DEPTH   4

// The platform's UpdateLayeredWindow, as the manager calls it.
typedef BOOL(WINAPI* TiUpdateLayeredWindowProc)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                                                DWORD);

class CTShadowOwnerHook;

// One strip window of a shadow. Made and recycled by CTiShadowWndManager only.
class AFX_EXT_CLASS CTShadowWnd : public CWnd
{
    DECLARE_DYNAMIC(CTShadowWnd)
public:
    CTShadowWnd();
    ~CTShadowWnd() override;

// Attributes
    // 0 right strip, 1 bottom strip.
    int GetSide() const { return m_nSide; }
    // The window that casts the shadow, or null while idle.
    HWND GetOwnerWnd() const { return m_hOwner; }
    // True when the strip moves with its owner.
    BOOL IsFollowing() const { return m_bFollowOwner; }
    // True when drawn with per-pixel alpha; false for the darkened snapshot.
    BOOL IsAlphaMode() const { return m_bAlpha; }
    BOOL IsPseudoMode() const { return m_bPseudo; }
    // The snapshot shown in pseudo mode (null otherwise, or before it is taken).
    CDC* GetSnapshot() const;

// Operations (the strip geometry and shading, also used on their own)
    // The screen rectangle of a strip for an owner rectangle.
    static CRect StripRect(int nSide, const CRect& rectOwner, int nDepth = TI_SHADOW_DEPTH);
    // The alpha (0-255) of pixel (x, y) of a strip cx by cy in alpha mode.
    static BYTE StripAlpha(int nSide, int x, int y, int cx, int cy);
    // How much pixel (x, y) of a strip cx by cy is darkened in pseudo mode.
    static int StripDarkening(int nSide, int x, int y, int cx, int cy);
    // Darkens pBits (cx by cy, 0x00RRGGBB, top-down) as a pseudo-mode strip;
    // pixels inside rectExclude (strip coordinates) stay as they are.
    static void DarkenStrip(DWORD* pBits, int nSide, int cx, int cy, const CRect& rectExclude);

// Message map and handlers
protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTimer(UINT_PTR nIDEvent);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    UINT OnNcHitTest(CPoint point);
    LRESULT OnOwnerChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnOwnerDestroyed(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

// Implementation
private:
    friend class CTiShadowWndManager;

    // Creates the window the first time, or moves the pooled one.
    BOOL Place(const CRect& rect, BOOL bAlpha);
    // Builds the strip's image for the current mode and rectangle.
    void PrepareImage();
    // Alpha mode: hands the per-pixel image to the platform.
    BOOL UpdateAlphaImage();
    // Pseudo mode: copies and darkens the screen under the strip.
    void TakeSnapshot();
    // Shows the strip without activating anything (pseudo mode through timer 1).
    void ShowStrip();
    // Follows the owner's current rectangle and visibility.
    void FollowOwner();
    // The excluded rectangle in strip coordinates.
    CRect ExcludedInStrip() const;

    int m_nDepth = TI_SHADOW_DEPTH;
    BOOL m_bFollowOwner = FALSE;
    int m_nSide = TI_SHADOW_RIGHT;
    BOOL m_bAlpha = FALSE;
    BOOL m_bPseudo = FALSE;
    HWND m_hOwner = nullptr;
    CRect m_rectExclude;              // screen coordinates; empty for none
    CDC* m_pSnapshot = nullptr;       // pseudo mode only (a CTiMemDC)
    CTShadowOwnerHook* m_pOwnerHook = nullptr;
    CRect m_rectOwner;                // the owner rectangle the strip was last laid out for
};

// The process-wide keeper of shadow strips (GetInstance).
class AFX_EXT_CLASS CTiShadowWndManager
{
public:
    ~CTiShadowWndManager();
    CTiShadowWndManager(const CTiShadowWndManager&) = delete;
    CTiShadowWndManager& operator=(const CTiShadowWndManager&) = delete;

// Attributes
    // The one manager of the process, made on first use.
    static CTiShadowWndManager* GetInstance();
    // True when strips are drawn with per-pixel alpha (UpdateLayeredWindow exists).
    BOOL AlphaShadow() const { return m_pfnUpdateLayeredWindow != nullptr; }
    // True when strips are darkened snapshots of the screen.
    BOOL PseudoShadow() const { return !AlphaShadow(); }
    // The strip of one side that pWnd casts, or null.
    CTShadowWnd* GetShadow(HWND hOwner, int nSide) const;
    // Strips in use and strips kept for reuse.
    int GetActiveCount() const { return static_cast<int>(m_active.GetCount()); }
    int GetIdleCount() const { return static_cast<int>(m_idle.GetCount()); }

// Operations
    // Gives the window a shadow that follows it (lpExclude: a screen area left
    // unshaded, or null). TRUE when both strips are shown; a window that has
    // one already keeps it and gets it re-laid out.
    BOOL SetShadow(CWnd* pWnd, LPCRECT lpExclude = nullptr);
    BOOL SetShadow(HWND hWnd, LPCRECT lpExclude = nullptr);
    // A shadow for a fixed screen rectangle that does not move; hidden when
    // hOwner (if any) is destroyed.
    BOOL SetShadow(const CRect& rect, HWND hOwner);
    // Takes the window's shadow away now (it goes by itself when the window is destroyed).
    void RemoveShadow(HWND hOwner);
    // Destroys every strip window, active or idle (library unload, or a test's clean slate).
    void DestroyAll();
    // Replaces the platform's UpdateLayeredWindow (null: pseudo mode), for
    // platforms and tests without layered windows; strips made afterwards use the new mode.
    void SetUpdateLayeredWindowPtr(TiUpdateLayeredWindowProc pfn) { m_pfnUpdateLayeredWindow = pfn; }
    // The platform's UpdateLayeredWindow, or null where it is absent.
    static TiUpdateLayeredWindowProc PlatformUpdateLayeredWindow();
    // The function strips use now.
    TiUpdateLayeredWindowProc GetUpdateLayeredWindowPtr() const { return m_pfnUpdateLayeredWindow; }

// Implementation
private:
    friend class CTShadowWnd;

    CTiShadowWndManager();

    CTShadowWnd* CreateShadow(int nSide, const CRect& rect, const CRect& rectExclude, HWND hOwner, BOOL bFollow);
    void DestroyShadow(CTShadowWnd* pShadow);

    CList<CTShadowWnd*, CTShadowWnd*> m_active;
    CList<CTShadowWnd*, CTShadowWnd*> m_idle;
    TiUpdateLayeredWindowProc m_pfnUpdateLayeredWindow = nullptr;
};
