// TiDialogBase.cpp - CTiDialogBase.
//
// Sections:
//   1. Construction, showing and closing
//   2. Keys, colours and dragging
//   3. Placement
//   4. Docking
#include "TiDialogBase.h"

#include "TiPlacementManager.h"
#include "draw/TiGdiHelper.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTiDialogBase, CDialog)

BEGIN_MESSAGE_MAP(CTiDialogBase, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_MOVE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_ENTERSIZEMOVE()
    ON_WM_EXITSIZEMOVE()
END_MESSAGE_MAP()

// ===========================================================================
// 1. Construction, showing and closing
// ===========================================================================

CTiDialogBase::CTiDialogBase() { InitData(); }

// Keeps the template id as m_nDialogID, the value PostNcDestroy sends to the listeners.
CTiDialogBase::CTiDialogBase(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd)
{
    InitData();
    m_nDialogID = nIDTemplate;
}

CTiDialogBase::CTiDialogBase(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog(lpszTemplateName, pParentWnd)
{
    InitData();
    // Only a MAKEINTRESOURCE name carries an id; a string template name leaves m_nDialogID at 0.
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nDialogID = LOWORD(reinterpret_cast<UINT_PTR>(lpszTemplateName));
}

CTiDialogBase::~CTiDialogBase() = default;

// Shared by every constructor. Snap 6 and strip 3 are pixels, and the bottom side is in neither
// mask, so by default a dialog never docks at the bottom.
void CTiDialogBase::InitData()
{
    m_dwBackground = TI_DLGBK_PAINT;
    m_rcStart.SetRectEmpty();
    m_strPlacement.Empty();
    m_bInited = FALSE;
    m_bTopmost = FALSE;
    m_nDialogID = 0;
    m_strInitName.Empty();
    m_bDragByClient = FALSE;
    m_bAllowEscape = TRUE;
    m_bAllowEnter = TRUE;
    m_bTransparentStatics = FALSE;
    m_brStatic.DeleteObject();
    m_clrStaticBack = TI_CLR_NONE;
    m_nDockSide = TI_DOCK_NONE;
    m_nSnap = 6;
    m_nStrip = 3;
    m_bDockEnabled = FALSE;
    m_bHidden = FALSE;
    m_dwShowMask = TI_DOCK_TOP | TI_DOCK_LEFT | TI_DOCK_RIGHT;
    m_dwHideMask = TI_DOCK_TOP | TI_DOCK_LEFT | TI_DOCK_RIGHT;
    m_hWndDockParent = nullptr;
    m_rcDockOffset.SetRectEmpty();
    m_rcDocked.SetRectEmpty();
    m_bModal = TRUE;
    m_bNotifyOnClose = FALSE;
    m_lNotifyValue = 0;
}

INT_PTR CTiDialogBase::ShowDialog(BOOL bModal, CWnd* pParent, int nCmdShow, BOOL bCenter, BOOL bNotify,
                                  LPARAM lValue)
{
    m_bModal = bModal;
    m_bNotifyOnClose = bNotify;
    m_lNotifyValue = lValue;
    // GetSafeHwnd also accepts a null pParent, in which case no listener is added.
    if (pParent->GetSafeHwnd() != nullptr)
        AddListener(pParent->m_hWnd);
    // With -1 only the close notice and the listener are set up; no window is made and 0 is
    // returned.
    if (nCmdShow == -1)
        return 0;
    if (bModal) {
        m_pParentWnd = pParent;
        return DoModal();
    }
    // A dialog that never got its window stays the caller's.
    m_bCreating = true;
    // m_bCreating makes PostNcDestroy skip its delete while Create runs.
    const BOOL bCreated = Create(m_lpszTemplateName, pParent);
    m_bCreating = false;
    if (!bCreated)
        return FALSE;
    if (bCenter)
        CenterWindow(pParent);
    ShowWindow(nCmdShow);
    return TRUE;
}

void CTiDialogBase::CloseDialog(int nResult)
{
    // EndDialog would only hide a modeless dialog, so that one is destroyed instead.
    if (m_bModal)
        EndDialog(nResult);
    else
        DestroyWindow();
}

void CTiDialogBase::OnOK()
{
    // Only a modal dialog exchanges its data, and a failed validation keeps it open; a modeless
    // one closes without UpdateData.
    if (m_bModal && !UpdateData(TRUE))
        return;
    CloseDialog(IDOK);
}

void CTiDialogBase::OnCancel() { CloseDialog(IDCANCEL); }

void CTiDialogBase::OnClose()
{
    // A modal dialog gets the default dialog handling of WM_CLOSE; a modeless one goes through
    // OnCancel, which destroys the window.
    if (m_bModal)
        Default();
    else
        OnCancel();
}

void CTiDialogBase::PostNcDestroy()
{
    // The notice carries the dialog id as wParam and the caller's value from ShowDialog as lParam.
    if (m_bNotifyOnClose)
        SendMessageToListeners(WM_TI_DIALOGCLOSED, m_nDialogID, m_lNotifyValue);
    // Last: a modeless dialog shown by ShowDialog came from new.
    if (!m_bModal && !m_bCreating)
        delete this;
}

BOOL CTiDialogBase::OnInitDialog()
{
    // m_bInited also gates docking in OnMove and OnSize, so moves made while the dialog is being
    // created do not snap.
    m_bInited = CDialog::OnInitDialog();
    // The first screen rectangle, to which RestoreDialogToOriginal returns.
    GetWindowRect(&m_rcStart);
    // A name set before creation replaces the template's caption; otherwise the caption becomes
    // the name that SetWindowTextEx builds on.
    if (m_strInitName.IsEmpty())
        GetWindowText(m_strInitName);
    else
        SetWindowText(m_strInitName);
    if (m_bTopmost)
        SetTopmostWnd(TRUE);
    // Starts the dock watch at 300 ms; it does nothing until AdjustPosition has found a side.
    if (m_bDockEnabled)
        DockDialog(TRUE, 300);
    return m_bInited;
}

void CTiDialogBase::RestoreDialogToOriginal()
{
    m_bHidden = FALSE;
    m_nDockSide = TI_DOCK_NONE;
    // With m_bHidden cleared first, the WM_MOVE of this move runs AdjustPosition, so a start
    // position near an edge docks again.
    SetWindowPos(nullptr, m_rcStart.left, m_rcStart.top, m_rcStart.Width(), m_rcStart.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

CString CTiDialogBase::SetWindowTextEx(LPCTSTR lpszArgument, LPCTSTR lpszFormat)
{
    CString tail;
    // lpszFormat takes lpszArgument once: name "Editor", format " - %s" and argument "a.txt" give
    // "Editor - a.txt".
    tail.Format(lpszFormat, lpszArgument);
    SetWindowText(m_strInitName + tail);
    return m_strInitName;
}

void CTiDialogBase::SetTopmostWnd(BOOL bTopmost)
{
    // Kept so that OnInitDialog can apply it to a window not yet made, and so ShowDockWindow knows
    // whether to drop topmost.
    m_bTopmost = bTopmost;
    if (m_hWnd != nullptr)
        SetWindowPos(bTopmost ? &wndTopMost : &wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ===========================================================================
// 2. Keys, colours and dragging
// ===========================================================================

BOOL CTiDialogBase::PreTranslateMessage(MSG* pMsg)
{
    // Swallowing the key-down keeps the dialog manager from turning it into IDCANCEL or IDOK.
    if (pMsg->message == WM_KEYDOWN &&
        ((pMsg->wParam == VK_ESCAPE && !m_bAllowEscape) || (pMsg->wParam == VK_RETURN && !m_bAllowEnter)))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CTiDialogBase::OnEraseBkgnd(CDC* pDC)
{
    if (m_dwBackground & TI_DLGBK_ERASE) {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, GetBkColor(0));
    }
    // Always TRUE, so the system never erases; with the default TI_DLGBK_PAINT the fill happens in
    // OnPaint instead.
    return TRUE;
}

void CTiDialogBase::OnPaint()
{
    CPaintDC dc(this);
    if (m_dwBackground & TI_DLGBK_PAINT) {
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, GetBkColor(0));
    }
}

HBRUSH CTiDialogBase::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetTextColor(GetTextColor(0));
    // Only enabled statics become transparent; disabled ones get the solid background brush.
    if (m_bTransparentStatics && pWnd->IsWindowEnabled()) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    }
    const COLORREF clrBack = m_clrStaticBack != TI_CLR_NONE ? m_clrStaticBack : GetBkColor(0);
    pDC->SetBkColor(clrBack);
    // The brush must outlive the return, hence a member; the previous one is deleted first, so
    // only one is held at a time.
    m_brStatic.DeleteObject();
    m_brStatic.CreateSolidBrush(clrBack);
    return m_brStatic;
}

void CTiDialogBase::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_bDragByClient) {
        CDialog::OnLButtonDown(nFlags, point);
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    // A caption hit posted as a non-client click makes the system drag the window; non-client
    // messages carry screen coordinates, hence the conversion.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
}

// ===========================================================================
// 3. Placement
// ===========================================================================

BOOL CTiDialogBase::AutoLoadPlacement(LPCTSTR lpszName)
{
    // Turns on automatic saving and remembers the name that OnDestroy and SaveDockedPlacement save
    // under.
    AutoPlacement(TRUE);
    m_strPlacement = lpszName;
    return LoadPlacement(lpszName);
}

BOOL CTiDialogBase::SavePlacement(const wchar_t* lpszName) { return CTiWindowPos::SaveWindowPos(this, lpszName); }

BOOL CTiDialogBase::LoadPlacement(const wchar_t* lpszName) { return CTiWindowPos::LoadWindowPos(this, lpszName); }

void CTiDialogBase::OnDestroy()
{
    DockDialog(FALSE);
    // A hidden dialog is only a strip: that is no place to come back to.
    if (IsAutoPlacement() && !m_strPlacement.IsEmpty() && !(m_nDockSide != TI_DOCK_NONE && m_bHidden))
        SavePlacement(m_strPlacement);
    CDialog::OnDestroy();
}

void CTiDialogBase::SaveDockedPlacement()
{
    if (!IsAutoPlacement() || m_strPlacement.IsEmpty())
        return;
    // Inside the system's move loop every mouse move is a WM_MOVE: write once, when it ends.
    if (m_bInSizeMove)
        m_bPlacementPending = true;
    else
        SavePlacement(m_strPlacement);
}

void CTiDialogBase::OnEnterSizeMove()
{
    m_bInSizeMove = true;
    CDialog::OnEnterSizeMove();
}

void CTiDialogBase::OnExitSizeMove()
{
    m_bInSizeMove = false;
    // A save asked for during the move loop is written once, here.
    if (m_bPlacementPending) {
        m_bPlacementPending = false;
        SaveDockedPlacement();
    }
    CDialog::OnExitSizeMove();
}

// ===========================================================================
// 4. Docking
// ===========================================================================

BOOL CTiDialogBase::CheckBound(int nValue, int nReference, int nTolerance)
{
    // An inclusive band: reference 0 with tolerance 6 accepts -6 through 6.
    return nValue >= nReference - nTolerance && nValue <= nReference + nTolerance;
}

void CTiDialogBase::SetDockProperty(int nSnap, int nStrip)
{
    m_nSnap = nSnap;
    m_nStrip = nStrip;
}

CRect CTiDialogBase::GetDockParentRect() const
{
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CRect rect = work;
    // A dock parent, while its window exists, replaces the work area.
    if (m_hWndDockParent != nullptr && ::IsWindow(m_hWndDockParent))
        ::GetWindowRect(m_hWndDockParent, &rect);
    // Clamped to 0 and to the work area's right and bottom: a parent at (-50, 20, 800, 2000) in a
    // work area of (0, 0, 1920, 1040) gives (0, 20, 800, 1040), and then m_rcDockOffset is taken
    // off each side.
    rect.left = std::max<LONG>(rect.left, 0);
    rect.top = std::max<LONG>(rect.top, 0);
    rect.right = std::min(rect.right, work.right);
    rect.bottom = std::min(rect.bottom, work.bottom);
    rect.DeflateRect(&m_rcDockOffset);
    return rect;
}

void CTiDialogBase::AdjustPosition()
{
    if (m_bAdjusting)
        return;
    const CRect dock = GetDockParentRect();
    CRect window;
    GetWindowRect(&window);
    int x = window.left, y = window.top;
    m_nDockSide = TI_DOCK_NONE;
    // The sides are tried top, left, right, bottom, and the first match wins, so a window in a
    // corner docks at the top or the left.
    if ((m_dwShowMask & TI_DOCK_TOP) && CheckBound(window.top, dock.top, m_nSnap)) {
        y = dock.top;
        m_nDockSide = TI_DOCK_TOP;
    } else if ((m_dwShowMask & TI_DOCK_LEFT) && CheckBound(window.left, dock.left, m_nSnap)) {
        x = dock.left;
        m_nDockSide = TI_DOCK_LEFT;
    } else if ((m_dwShowMask & TI_DOCK_RIGHT) && CheckBound(window.right + m_nSnap, dock.right, m_nSnap)) {
        x = dock.right - window.Width();
        m_nDockSide = TI_DOCK_RIGHT;
    } else if ((m_dwShowMask & TI_DOCK_BOTTOM) && CheckBound(window.bottom + m_nSnap, dock.bottom, m_nSnap)) {
        y = dock.bottom - window.Height();
        m_nDockSide = TI_DOCK_BOTTOM;
    }
    if (m_nDockSide != TI_DOCK_NONE) {
        // The move below comes back here through WM_MOVE.
        m_bAdjusting = true;
        SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_bAdjusting = false;
    }
    // The full docked rectangle, whose size ShowDockWindow restores after the window was cut down
    // to a strip.
    GetWindowRect(&m_rcDocked);
    SaveDockedPlacement();
}

void CTiDialogBase::OnMove(int x, int y)
{
    CDialog::OnMove(x, y);
    // A hidden dialog is a strip at the edge, so its moves must not snap; neither do a minimised
    // dialog's.
    if (m_bDockEnabled && m_bInited && !IsIconic() && !m_bHidden)
        AdjustPosition();
}

void CTiDialogBase::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED) {
        DockDialog(FALSE);
        return;
    }
    if (m_bDockEnabled && m_bInited && !m_bHidden)
        AdjustPosition();
}

void CTiDialogBase::DockDialog(BOOL bStart, UINT nInterval)
{
    if (m_hWnd == nullptr)
        return;
    if (!bStart) {
        if (m_bDockTimer)
            KillTimer(TI_DOCK_TIMER);
        m_bDockTimer = false;
        return;
    }
    // Interval 0 means a 200 ms timer plus one check at once, which the mouse-move handlers use to
    // react without delay.
    m_bDockTimer = SetTimer(TI_DOCK_TIMER, nInterval != 0 ? nInterval : 200) != 0;
    if (nInterval == 0)
        OnTimer(TI_DOCK_TIMER);
}

void CTiDialogBase::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TI_DOCK_TIMER) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // Not docked: there is nothing to hide or show, and the timer keeps running.
    if (m_nDockSide == TI_DOCK_NONE)
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    if (window.PtInRect(cursor)) {
        ShowDockWindow();
    } else if (::GetCapture() == nullptr) {
        HideDockWindow();
        DockDialog(FALSE);
    }
}

void CTiDialogBase::OnMouseMove(UINT nFlags, CPoint point)
{
    // The mouse on the strip of a hidden dialog starts the watch again.
    if (m_bDockEnabled && m_nDockSide != TI_DOCK_NONE && !m_bDockTimer)
        DockDialog(TRUE, 0);
    CDialog::OnMouseMove(nFlags, point);
}

void CTiDialogBase::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    // The same restart for the caption and frame.
    if (m_bDockEnabled && m_nDockSide != TI_DOCK_NONE && !m_bDockTimer)
        DockDialog(TRUE, 0);
    CDialog::OnNcMouseMove(nHitTest, point);
}

void CTiDialogBase::HideDockWindow()
{
    // Raised above other windows on every call, so the strip stays reachable even when it is
    // already hidden.
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (m_bHidden)
        return;
    m_bHidden = TRUE;
    // A side outside m_dwHideMask marks the dialog hidden without moving it, which still keeps
    // AdjustPosition from running on its moves.
    if (!(m_dwHideMask & static_cast<DWORD>(m_nDockSide)))
        return;
    const CRect dock = GetDockParentRect();
    CRect window;
    GetWindowRect(&window);
    const bool bSizing = (GetStyle() & WS_THICKFRAME) != 0;
    CRect strip = window;
    switch (m_nDockSide) {
    case TI_DOCK_TOP:
        // A resizable frame keeps its size and slides off the edge until m_nStrip pixels show:
        // with height 200, strip 3, and the edge and top both at 0, it moves to -197.
        if (bSizing)
            strip.OffsetRect(0, dock.top - (window.Height() - m_nStrip) - window.top);
        else
            strip = CRect(window.left, dock.top, window.right, dock.top + m_nStrip);
        break;
    case TI_DOCK_BOTTOM:
        // Bottom and right always shrink the window to the strip.
        strip = CRect(window.left, dock.bottom - m_nStrip, window.right, dock.bottom);
        break;
    case TI_DOCK_LEFT:
        if (bSizing)
            strip.OffsetRect(dock.left - (window.Width() - m_nStrip) - window.left, 0);
        else
            strip = CRect(dock.left, window.top, dock.left + m_nStrip, window.bottom);
        break;
    case TI_DOCK_RIGHT:
        strip = CRect(dock.right - m_nStrip, window.top, dock.right, window.bottom);
        break;
    default:
        return;
    }
    SetWindowPos(nullptr, strip.left, strip.top, strip.Width(), strip.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTiDialogBase::ShowDockWindow()
{
    if (!m_bHidden)
        return;
    m_bHidden = FALSE;
    // Drops topmost unless SetTopmostWnd asked for it.
    if (!m_bTopmost)
        SetWindowPos(&wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!(m_dwShowMask & static_cast<DWORD>(m_nDockSide)))
        return;
    const CRect dock = GetDockParentRect();
    CRect window;
    GetWindowRect(&window);
    // The size comes from m_rcDocked, which undoes both the shrink and the slide.
    const int cx = m_rcDocked.Width(), cy = m_rcDocked.Height();
    CPoint at = window.TopLeft();
    // Only the coordinate across the docked side changes; the other one stays where the window is
    // now.
    switch (m_nDockSide) {
    case TI_DOCK_TOP:
        at.y = dock.top;
        break;
    case TI_DOCK_BOTTOM:
        at.y = dock.bottom - cy;
        break;
    case TI_DOCK_LEFT:
        at.x = dock.left;
        break;
    case TI_DOCK_RIGHT:
        at.x = dock.right - cx;
        break;
    default:
        return;
    }
    SetWindowPos(nullptr, at.x, at.y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}
