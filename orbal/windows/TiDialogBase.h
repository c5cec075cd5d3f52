// TiDialogBase.h - the base of every dialog of the library: modal or
// modeless from one class, a close notice to listeners, its own colours,
// dragging by the client area, the Escape and Enter filters, saved placement
// and docking at an edge of the work area.
//
// Classes: CTiDialogBase. Messages: WM_TI_DIALOGCLOSED.
//
// Docking: with EnableDockWindow on, a dialog moved within the snap distance
// of a side of the work area (or of a dock parent window) sticks to it. Once
// the mouse has left a docked dialog it slides away, leaving a strip of the
// visible width; touching the strip brings it back. A timer (id 201) watches
// the mouse while the dialog is docked.
#pragma once

#include "TiWndBase.h"

// Sent to the listeners of a CTiDialogBase after its window is gone
// (template id, the caller's value).
#define WM_TI_DIALOGCLOSED 0x2B15

// Sides of the dock: the side a dialog is docked at, and the show and hide masks.
#define TI_DOCK_NONE    0x00
#define TI_DOCK_TOP     0x01
#define TI_DOCK_BOTTOM  0x02
#define TI_DOCK_LEFT    0x04
#define TI_DOCK_RIGHT   0x08

// Background flags: which handler fills the client area with background colour 0.
#define TI_DLGBK_PAINT  0x01
#define TI_DLGBK_ERASE  0x02

// Timer that watches the mouse over a docked dialog.
#define TI_DOCK_TIMER   201

class AFX_EXT_CLASS CTiDialogBase : public CDialog, public CTiWndBase
{
    DECLARE_DYNAMIC(CTiDialogBase)
public:
// Construction
    CTiDialogBase();
    explicit CTiDialogBase(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CTiDialogBase(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CTiDialogBase() override;
    // Sets every field of this class to its default.
    void InitData();

// Showing and closing
    // Shows the dialog modal (the DoModal result) or modeless (whether it was
    // created; then it deletes itself when its window is gone, so it must
    // come from new). pParent becomes a listener and the owner; bNotify
    // sends WM_TI_DIALOGCLOSED with lValue to the listeners at the end. A
    // show command of -1 only prepares and returns 0. A modeless dialog that
    // could not be created stays the caller's.
    INT_PTR ShowDialog(BOOL bModal, CWnd* pParent = nullptr, int nCmdShow = SW_SHOW, BOOL bCenter = TRUE,
                       BOOL bNotify = FALSE, LPARAM lValue = 0);
    // Ends a modal dialog with nResult or destroys a modeless one.
    void CloseDialog(int nResult);
    BOOL IsModalDialog() const { return m_bModal; }
    // The template id.
    UINT GetDialogID() const { return m_nDialogID; }
    // Moves the window back to where it was after WM_INITDIALOG, undocked.
    void RestoreDialogToOriginal();

// Caption
    // The caption set at WM_INITDIALOG; empty takes the template's.
    void SetInitDialogName(LPCTSTR lpszName) { m_strInitName = lpszName; }
    CString GetInitDialogName() const { return m_strInitName; }
    // Sets the caption to the initial name followed by lpszFormat filled with
    // lpszArgument; returns the initial name.
    CString SetWindowTextEx(LPCTSTR lpszArgument, LPCTSTR lpszFormat = _T(" - %s"));

// Appearance and behaviour
    // TI_DLGBK_PAINT and TI_DLGBK_ERASE.
    void SetBackgroundFlags(DWORD dwFlags) { m_dwBackground = dwFlags; }
    DWORD GetBackgroundFlags() const { return m_dwBackground; }
    // Background of static controls; TI_CLR_NONE uses background colour 0.
    void SetStaticBackColor(COLORREF clr) { m_clrStaticBack = clr; }
    COLORREF GetStaticBackColor() const { return m_clrStaticBack; }
    // Enabled static controls draw without a background.
    void SetTransparentStatics(BOOL bOn = TRUE) { m_bTransparentStatics = bOn; }
    // A left click in the client area moves the window.
    void EnableDragByClient(BOOL bOn = TRUE) { m_bDragByClient = bOn; }
    // FALSE swallows Escape (or Enter) before the dialog manager sees it.
    void AllowEscape(BOOL bAllow = TRUE) { m_bAllowEscape = bAllow; }
    void AllowEnter(BOOL bAllow = TRUE) { m_bAllowEnter = bAllow; }
    BOOL IsEscapeAllowed() const { return m_bAllowEscape; }
    BOOL IsEnterAllowed() const { return m_bAllowEnter; }
    // Keeps the window above all others.
    void SetTopmostWnd(BOOL bTopmost = TRUE);
    BOOL IsTopmostWnd() const { return m_bTopmost; }

// Placement
    // Turns automatic placement on (saved at WM_DESTROY unless docked and
    // hidden) and loads the placement stored under lpszName.
    BOOL AutoLoadPlacement(LPCTSTR lpszName);
    BOOL SavePlacement(const wchar_t* lpszName) override;
    BOOL LoadPlacement(const wchar_t* lpszName) override;

// Docking
    void EnableDockWindow(BOOL bEnable = TRUE) { m_bDockEnabled = bEnable; }
    BOOL IsDockEnabled() const { return m_bDockEnabled; }
    // Snap distance and the width of the strip left visible when hidden.
    void SetDockProperty(int nSnap, int nStrip);
    // Sides on which the dialog docks and on which a docked dialog hides (TI_DOCK_...).
    void SetDockShowMask(DWORD dwMask) { m_dwShowMask = dwMask; }
    void SetDockHideMask(DWORD dwMask) { m_dwHideMask = dwMask; }
    // Docks at this window's rectangle instead of the work area.
    void SetDockParentWindow(HWND hWnd) { m_hWndDockParent = hWnd; }
    // Insets of the dock rectangle.
    void SetDockOffset(const RECT& rect) { m_rcDockOffset = rect; }
    // The side the dialog is docked at (TI_DOCK_...), or 0.
    int GetDockSide() const { return m_nDockSide; }
    BOOL DockIsHided() const { return m_bHidden; }
    // The window rectangle when the dialog last docked.
    CRect GetDockedRect() const { return m_rcDocked; }
    // Starts (nInterval 0: 200 ms and a check at once) or stops watching the mouse.
    void DockDialog(BOOL bStart, UINT nInterval = 0);
    // The rectangle the dialog docks in.
    CRect GetDockParentRect() const;
    // Snaps to a side within the snap distance, or undocks.
    void AdjustPosition();
    // Slides a docked dialog away to its strip, top-most.
    void HideDockWindow();
    // Brings a hidden dialog back to its docked size at its edge.
    void ShowDockWindow();
    // True when nValue lies within nReference plus or minus nTolerance.
    static BOOL CheckBound(int nValue, int nReference, int nTolerance);

// Overridables
    // Closes through CloseDialog: modal after saving and validating the data (result 1).
    void OnOK() override;
    // Closes through CloseDialog with result 2.
    void OnCancel() override;
    // The Escape and Enter filters, then the dialog manager.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnClose();
    void OnDestroy();
    void OnMove(int x, int y);
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    void OnEnterSizeMove();
    void OnExitSizeMove();
    DECLARE_MESSAGE_MAP()

    DWORD m_dwBackground;               // TI_DLGBK_...
    CRect m_rcStart;                    // the window rectangle after WM_INITDIALOG
    CString m_strPlacement;             // name of the automatic placement
    BOOL m_bInited;                     // the framework's OnInitDialog result
    BOOL m_bTopmost;
    UINT m_nDialogID;
    CString m_strInitName;
    BOOL m_bDragByClient;
    BOOL m_bAllowEscape;
    BOOL m_bAllowEnter;
    BOOL m_bTransparentStatics;
    CBrush m_brStatic;
    COLORREF m_clrStaticBack;
    int m_nDockSide;
    int m_nSnap;
    int m_nStrip;
    BOOL m_bDockEnabled;
    BOOL m_bHidden;
    DWORD m_dwShowMask;
    DWORD m_dwHideMask;
    HWND m_hWndDockParent;
    CRect m_rcDockOffset;
    CRect m_rcDocked;
    BOOL m_bModal;
    BOOL m_bNotifyOnClose;
    LPARAM m_lNotifyValue;

private:
    void SaveDockedPlacement();

    bool m_bDockTimer = false;          // the dock timer runs
    bool m_bInSizeMove = false;         // inside the system's move or size loop
    bool m_bPlacementPending = false;   // a docked move waits for the loop's end to be saved
    bool m_bAdjusting = false;          // AdjustPosition is moving the window
    bool m_bCreating = false;           // ShowDialog is creating the modeless window
};
