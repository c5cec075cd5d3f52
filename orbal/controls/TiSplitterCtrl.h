// TiSplitterCtrl.h - a draggable bar that divides a dialog between the
// controls on its two sides, and the modal drag that moves it.
//
// Classes: CTiSplitterCtrl, CTiSplitterTracker. Records: _TISCL_CTRLINFO.
// Enumerations: TiSplitterType. Messages: WM_TI_SPLITTER_LAYOUT, WM_TI_SPLITTER_HIDE.
//
// A splitter takes over a static control of a dialog (BindControl). Controls
// are attached before (left of a vertical bar, above a horizontal one) or
// after it, each to be resized, moved or shown and hidden when the bar
// moves. A collapse button in the middle of the bar (SetHideStyle) moves the
// bar to an edge and hides that side's controls, and back. Positions are in
// the parent's client coordinates. A control that does not exist is left out
// of every layout.
#pragma once

#include <afxwin.h>

#include "TiStatic.h"

// Sent to the parent after every layout: wParam the bar's position, lParam its control id.
#define WM_TI_SPLITTER_LAYOUT 0x2B2E
// Sent to the parent after every collapse or expand: wParam the saved position, lParam the control id.
#define WM_TI_SPLITTER_HIDE 0x2B2F

// What a bar's move does to an attached control.
enum TiSplitterType
{
    TiSplitterResize = 0,   // the side toward the bar follows the bar
    TiSplitterMove = 1,     // the control moves with the bar, keeping its size
    TiSplitterShowHide = 2, // the control is hidden while the bar covers any of it
};

// One attached control: by id (hWnd null) or by window (nID 0).
struct _TISCL_CTRLINFO
{
    UINT nID;
    HWND hWnd;
    int nOffset;            // extra gap between this control and the bar
    TiSplitterType eType;
};

// The modal drag of a splitter bar: an inverted outline on the screen that
// follows the mouse along one axis within limits.
class AFX_EXT_CLASS CTiSplitterTracker
{
public:
    // bSolid inverts the outline plainly instead of with the half-tone pattern.
    explicit CTiSplitterTracker(BOOL bSolid = FALSE) : m_bSolid(bSolid) {}

    // A fixed rectangle (screen coordinates) drawn inverted during the drag; empty: none.
    void SetBoundRect(const CRect& rect) { m_rectBound = rect; }
    // Captures the mouse for pWnd and moves the outline of rectBar (screen)
    // along the axis as the mouse moves; its leading edge stays within
    // nLower..nUpper (screen). ptStart is where the button went down (screen).
    // Releasing the left button accepts (TRUE, rectResult the outline);
    // Escape, the right button or a lost capture cancel (FALSE).
    BOOL Track(CWnd* pWnd, const CRect& rectBar, CPoint ptStart, BOOL bVertical, int nLower, int nUpper,
               CRect& rectResult);

private:
    void DrawOutline(HDC hDC, const CRect& rect) const;

    BOOL m_bSolid;
    CRect m_rectBound;
};

// A static control turned into a splitter bar between attached controls.
class AFX_EXT_CLASS CTiSplitterCtrl : public CTiStatic
{
    DECLARE_DYNAMIC(CTiSplitterCtrl)
public:
    CTiSplitterCtrl();
    ~CTiSplitterCtrl() override;

// Attributes
    BOOL IsVertical() const { return m_bVertical; }
    // The least distance kept between the bar and the edge or a resized control, per side.
    void SetMinSpace(int nLeading, int nTrailing);
    // The gap kept between the bar and the attached controls.
    void SetPtOffset(int x, int y);
    // The side the bar collapses toward (1 top, 2 bottom, 4 left, 8 right; 0
    // no collapse button) and the control whose edge is the target (0: the dialog's client area).
    void SetHideStyle(int nSide, UINT nReferenceID = 0);
    int GetHideStyle() const { return m_nHideSide; }
    void EnableBorder(BOOL bBorder = TRUE);
    // 1 while collapsed.
    int GetHideState() const { return m_nHidden; }
    // The saved position while collapsed, else the bar's left (vertical) or top edge.
    int GetCurrentPos() const;
    // The collapse button's rectangle in client coordinates (empty without one).
    CRect GetButtonRect() const;
    // The drag limits of the bar's leading edge in screen coordinates; FALSE when there is no room.
    BOOL GetMouseClipRect(int& nLower, int& nUpper) const;

// Operations
    // Takes over the parent's static control nID; FALSE when there is no such control.
    BOOL BindControl(CWnd* pParent, UINT nID, BOOL bVertical = TRUE, UINT nBarCursor = 0, UINT nButtonCursor = 0);
    // Orientation and cursors (0: the system's sizing and hand cursors).
    void SetSplitterType(BOOL bVertical, UINT nBarCursor = 0, UINT nButtonCursor = 0);
    // Attaches a control before (left or above) or after the bar.
    void AttachLeftOrTop(UINT nID, TiSplitterType eType = TiSplitterResize, int nOffset = 0);
    void AttachLeftOrTop(CWnd* pWnd, TiSplitterType eType = TiSplitterResize, int nOffset = 0);
    void AttachRightOrBottom(UINT nID, TiSplitterType eType = TiSplitterResize, int nOffset = 0);
    void AttachRightOrBottom(CWnd* pWnd, TiSplitterType eType = TiSplitterResize, int nOffset = 0);
    void DetachAllCtrl();
    // Detaches everything and lets the window go.
    void UnBind();
    // Shifts the bar by nDelta along its axis, then lays out.
    void Move(int nDelta);
    // Puts the bar's leading edge at nPos, then lays out.
    void MoveTo(int nPos);
    // Collapses, or expands back to the saved position.
    void HideSplitter();
    // Lays the attached controls out around the bar and tells the parent.
    void RecalcLayout();

// Overridables
    // Saves the position and the collapsed state under "SplitterCtrl"; TRUE when both were written.
    BOOL SavePlacement(const wchar_t* lpszName) override;
    // Applies a stored position and state; TRUE when a position was stored.
    BOOL LoadPlacement(const wchar_t* lpszName) override;
    void OnDraw(CDC* pDC, const CRect& rect) override;

// Message map and handlers
protected:
    void PreSubclassWindow() override;
    UINT OnNcHitTest(CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnEnable(BOOL bEnable);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

// Implementation
protected:
    // The attached control's window, or null when it does not exist.
    HWND FindControl(const _TISCL_CTRLINFO& info) const;
    // The bar's rectangle in the parent's client coordinates.
    CRect GetBarRect() const;
    // The arrow of the collapse button (TI_DIRECTION_...; 0 none).
    int GetArrow() const;
    void LayoutSide(HDWP& hdwp, const CArray<_TISCL_CTRLINFO>& controls, BOOL bLeading, const CRect& bar);

    CArray<_TISCL_CTRLINFO> m_leading;
    CArray<_TISCL_CTRLINFO> m_trailing;
    BOOL m_bVertical = TRUE;
    int m_nMinLeading = 50;
    int m_nMinTrailing = 50;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_nHideSide = 0;
    int m_nButtonLength = 60;
    int m_nSavedPos = 0;
    BOOL m_bBorder = FALSE;
    int m_nHidden = 0;
    UINT m_nReferenceID = 0;
    CRect m_rectButton;
};
