// TiSplitterCtrl.cpp - CTiSplitterTracker and CTiSplitterCtrl.
//
// Sections: 1. The drag  2. Binding and attaching  3. Moving and layout
//           4. Collapsing  5. Placement  6. Painting and mouse
#include "TiSplitterCtrl.h"

#include <algorithm>

#include "draw/TiDCScope.h"
#include "draw/TiImageHelper.h"
#include "draw/TiVisualManager.h"
#include "windows/TiPlacementManager.h"

namespace {

// Section name under which SavePlacement and LoadPlacement store each splitter's keys; the keys
// themselves are built from the placement name and the control id.
const wchar_t kSection[] = L"SplitterCtrl";

// The window base's cursor slots of the bar and of the collapse button.
const int kBarCursor = 1;
const int kButtonCursor = 2;

// A cursor of our own (the slots destroy what they hold): a resource, or a copy of a system cursor.
HCURSOR OwnCursor(UINT nID, LPCTSTR lpszSystem)
{
    // A zero id means the system cursor named by lpszSystem. That cursor is shared, so it is
    // copied before it goes into a slot.
    if (nID != 0)
        return CTiImageHelper::LoadCursorW(nID);
    return static_cast<HCURSOR>(::CopyIcon(::LoadCursorW(nullptr, lpszSystem)));
}

} // namespace

// ===========================================================================
// 1. The drag
// ===========================================================================

void CTiSplitterTracker::DrawOutline(HDC hDC, const CRect& rect) const
{
    // Either way the drawing is an inversion, so drawing the same rectangle a second time erases
    // it.
    if (m_bSolid) {
        ::InvertRect(hDC, &rect);
        return;
    }
    // A 50 % grey pattern inverted onto the screen: drawing twice restores it.
    static const WORD kPattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(8, 8, 1, 1, kPattern));
    CBrush brush;
    brush.Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap.GetSafeHandle())));
    // Locals are destroyed in reverse order, so this scope deselects the brush before the brush
    // and then the bitmap are deleted.
    CSelectObjectScope select(hDC, brush.GetSafeHandle());
    ::PatBlt(hDC, rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
}

BOOL CTiSplitterTracker::Track(CWnd* pWnd, const CRect& rectBar, CPoint ptStart, BOOL bVertical, int nLower,
                               int nUpper, CRect& rectResult)
{
    // The result starts as the unchanged bar, so a caller that ignores the return value still gets
    // a usable rectangle after a cancel or a failure.
    rectResult = rectBar;
    if (!pWnd || !::IsWindow(pWnd->GetSafeHwnd()) || nLower > nUpper)
        return FALSE;
    const int nStartEdge = bVertical ? rectBar.left : rectBar.top;
    // nGrip is the distance from the bar's leading edge to the press. For example, with the bar's
    // left edge at 300 and the press at x 303, nGrip is 3, and the edge then stays 3 pixels behind
    // the cursor.
    const int nGrip = (bVertical ? ptStart.x : ptStart.y) - nStartEdge;
    // The screen DC lets the outline be drawn across any window. The bound rectangle is inverted
    // first here and inverted again at the end, which removes it.
    HDC hDC = ::GetDC(nullptr);
    pWnd->SetCapture();
    if (!m_rectBound.IsRectEmpty())
        DrawOutline(hDC, m_rectBound);
    CRect outline = rectBar;
    DrawOutline(hDC, outline);

    BOOL bAccept = FALSE, bDone = FALSE;
    MSG msg;
    // The loop also ends when another window takes the capture or when GetMessageW returns zero.
    // In those cases bAccept stays FALSE.
    while (!bDone && ::GetCapture() == pWnd->GetSafeHwnd() && ::GetMessageW(&msg, nullptr, 0, 0)) {
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            // The message's own point: the cursor may have moved on since.
            CPoint point(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            ::ClientToScreen(msg.hwnd, &point);
            // For example, with nGrip 3 and the mouse at x 400, the edge is 397. With limits
            // 170..645 it stays 397, and with the mouse at 700 it clamps to 645.
            const int nEdge = std::clamp(static_cast<int>(bVertical ? point.x : point.y) - nGrip, nLower, nUpper);
            const int nOld = bVertical ? outline.left : outline.top;
            // The old outline is inverted away before the new one is drawn. Skipping equal
            // positions avoids erasing and redrawing in the same place.
            if (nEdge != nOld) {
                DrawOutline(hDC, outline);
                outline.OffsetRect(bVertical ? nEdge - nOld : 0, bVertical ? 0 : nEdge - nOld);
                DrawOutline(hDC, outline);
            }
            break;
        }
        // Releases, right clicks and keys are handled here and never dispatched. As a result, the
        // release that ends a drag does not reach the bar's OnLButtonUp.
        case WM_LBUTTONUP:
            bAccept = bDone = TRUE;
            break;
        case WM_RBUTTONDOWN:
            bDone = TRUE;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                bDone = TRUE;
            break;
        default:
            ::DispatchMessageW(&msg);
            break;
        }
    }
    // Erases the outline and then the bound rectangle, in reverse order of drawing, before the DC
    // is released.
    DrawOutline(hDC, outline);
    if (!m_rectBound.IsRectEmpty())
        DrawOutline(hDC, m_rectBound);
    ::ReleaseDC(nullptr, hDC);
    // The capture is released only if it is still this window's, so a capture taken by another
    // window is left alone.
    if (::GetCapture() == pWnd->GetSafeHwnd())
        ::ReleaseCapture();
    if (bAccept)
        rectResult = outline;
    return bAccept;
}

// ===========================================================================
// 2. Binding and attaching
// ===========================================================================

IMPLEMENT_DYNAMIC(CTiSplitterCtrl, CTiStatic)

CTiSplitterCtrl::CTiSplitterCtrl() { SetBkColor(TI_CLR_NONE, 0); }

CTiSplitterCtrl::~CTiSplitterCtrl() = default;

void CTiSplitterCtrl::SetMinSpace(int nLeading, int nTrailing)
{
    m_nMinLeading = nLeading;
    m_nMinTrailing = nTrailing;
}

void CTiSplitterCtrl::SetPtOffset(int x, int y)
{
    m_nOffsetX = x;
    m_nOffsetY = y;
}

void CTiSplitterCtrl::SetHideStyle(int nSide, UINT nReferenceID)
{
    m_nHideSide = nSide;
    m_nReferenceID = nReferenceID;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CTiSplitterCtrl::EnableBorder(BOOL bBorder)
{
    m_bBorder = bBorder;
    if (m_hWnd)
        Invalidate(FALSE);
}

BOOL CTiSplitterCtrl::BindControl(CWnd* pParent, UINT nID, BOOL bVertical, UINT nBarCursor, UINT nButtonCursor)
{
    if (!m_hWnd) {
        // The parent must already own the static control. An already attached window skips
        // subclassing and only gets its orientation and cursors reapplied.
        if (!pParent || !::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID)))
            return FALSE;
        if (!SubclassDlgItem(nID, pParent))
            return FALSE;
    }
    SetSplitterType(bVertical, nBarCursor, nButtonCursor);
    return TRUE;
}

void CTiSplitterCtrl::SetSplitterType(BOOL bVertical, UINT nBarCursor, UINT nButtonCursor)
{
    m_bVertical = bVertical;
    // The default bar cursor follows the orientation: a vertical bar gets the west-east sizing
    // cursor, and a horizontal bar gets the north-south one.
    tiSetCursor(OwnCursor(nBarCursor, bVertical ? IDC_SIZEWE : IDC_SIZENS), kBarCursor);
    tiSetCursor(OwnCursor(nButtonCursor, IDC_HAND), kButtonCursor);
    if (m_hWnd)
        Invalidate(FALSE);
}

void CTiSplitterCtrl::AttachLeftOrTop(UINT nID, TiSplitterType eType, int nOffset)
{
    // An id entry is resolved again at every layout through FindControl, so the control may be
    // created after it is attached.
    m_leading.Add(_TISCL_CTRLINFO{nID, nullptr, nOffset, eType});
}

void CTiSplitterCtrl::AttachLeftOrTop(CWnd* pWnd, TiSplitterType eType, int nOffset)
{
    m_leading.Add(_TISCL_CTRLINFO{0, pWnd ? pWnd->GetSafeHwnd() : nullptr, nOffset, eType});
}

void CTiSplitterCtrl::AttachRightOrBottom(UINT nID, TiSplitterType eType, int nOffset)
{
    m_trailing.Add(_TISCL_CTRLINFO{nID, nullptr, nOffset, eType});
}

void CTiSplitterCtrl::AttachRightOrBottom(CWnd* pWnd, TiSplitterType eType, int nOffset)
{
    m_trailing.Add(_TISCL_CTRLINFO{0, pWnd ? pWnd->GetSafeHwnd() : nullptr, nOffset, eType});
}

void CTiSplitterCtrl::DetachAllCtrl()
{
    m_leading.RemoveAll();
    m_trailing.RemoveAll();
}

void CTiSplitterCtrl::UnBind()
{
    DetachAllCtrl();
    if (m_hWnd)
        UnsubclassWindow();
}

HWND CTiSplitterCtrl::FindControl(const _TISCL_CTRLINFO& info) const
{
    HWND hWnd = info.hWnd;
    // A stored window handle takes precedence. An id is looked up among the splitter's siblings,
    // and a handle to a destroyed window yields null, so that entry is skipped.
    if (!hWnd && info.nID != 0 && m_hWnd)
        hWnd = ::GetDlgItem(::GetParent(m_hWnd), static_cast<int>(info.nID));
    return hWnd && ::IsWindow(hWnd) ? hWnd : nullptr;
}

// ===========================================================================
// 3. Moving and layout
// ===========================================================================

CRect CTiSplitterCtrl::GetBarRect() const
{
    CRect rect;
    if (!m_hWnd)
        return rect;
    GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int CTiSplitterCtrl::GetCurrentPos() const
{
    // While collapsed, the position reported, saved and sent to the parent is the one from before
    // the collapse, not the bar's actual place.
    if (m_nHidden)
        return m_nSavedPos;
    const CRect bar = GetBarRect();
    return m_bVertical ? bar.left : bar.top;
}

void CTiSplitterCtrl::Move(int nDelta)
{
    const CRect bar = GetBarRect();
    // Unlike GetCurrentPos, this reads the bar's actual edge, even while the bar is collapsed.
    MoveTo((m_bVertical ? bar.left : bar.top) + nDelta);
}

void CTiSplitterCtrl::MoveTo(int nPos)
{
    if (!m_hWnd)
        return;
    const CRect bar = GetBarRect();
    // Only the coordinate along the axis changes; the bar keeps its size and its other coordinate.
    SetWindowPos(nullptr, m_bVertical ? nPos : bar.left, m_bVertical ? bar.top : nPos, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RecalcLayout();
}

void CTiSplitterCtrl::LayoutSide(HDWP& hdwp, const CArray<_TISCL_CTRLINFO>& controls, BOOL bLeading,
                                 const CRect& bar)
{
    HWND hParent = ::GetParent(m_hWnd);
    const int nGap = m_bVertical ? m_nOffsetX : m_nOffsetY;
    // Collapsing toward the top (1) or left (4) hides the leading controls, and collapsing toward
    // the bottom (2) or right (8) hides the trailing ones. The other side is still laid out
    // against the moved bar.
    const BOOL bCollapsedHere = m_nHidden && (bLeading ? (m_nHideSide == 1 || m_nHideSide == 4)
                                                       : (m_nHideSide == 2 || m_nHideSide == 8));
    // The parent is redrawn with all its children after the layout: no window redraws on its own.
    const UINT nKeep = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOREDRAW;
    for (INT_PTR i = 0; i < controls.GetSize(); ++i) {
        const _TISCL_CTRLINFO& info = controls[i];
        HWND hWnd = FindControl(info);
        if (!hWnd)
            continue;
        // Only hidden; the control keeps its rectangle for when the bar expands.
        if (bCollapsedHere) {
            hdwp = ::DeferWindowPos(hdwp, hWnd, nullptr, 0, 0, 0, 0, nKeep | SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
            continue;
        }
        CRect r;
        ::GetWindowRect(hWnd, &r);
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&r), 2);
        // The edge the control keeps to, and the control's side facing the bar.
        const int nEdge = bLeading ? (m_bVertical ? bar.left : bar.top) - nGap - info.nOffset
                                   : (m_bVertical ? bar.right : bar.bottom) + nGap + info.nOffset;
        LONG& nNear = bLeading ? (m_bVertical ? r.right : r.bottom) : (m_bVertical ? r.left : r.top);
        // Example for a vertical bar spanning 300..306 with a gap of 4 and an nOffset of 2: a
        // leading control's right edge goes to 294, and a trailing control's left edge goes to
        // 312.
        switch (info.eType) {
        case TiSplitterResize:
            nNear = nEdge;
            // When the edge passes the control's far side, the width or height is clamped to zero
            // rather than becoming negative.
            hdwp = ::DeferWindowPos(hdwp, hWnd, nullptr, r.left, r.top, std::max(0, r.Width()),
                                    std::max(0, r.Height()), nKeep | SWP_SHOWWINDOW);
            break;
        case TiSplitterMove:
            // Shifts the whole rectangle so that its near side lands on the edge. For example, a
            // leading control whose right edge is at 250, with the edge at 294, moves 44 to the
            // right.
            r.OffsetRect(m_bVertical ? nEdge - nNear : 0, m_bVertical ? 0 : nEdge - nNear);
            hdwp = ::DeferWindowPos(hdwp, hWnd, nullptr, r.left, r.top, 0, 0, nKeep | SWP_NOSIZE | SWP_SHOWWINDOW);
            break;
        default: {
            const BOOL bCovered = bLeading ? nNear > nEdge : nNear < nEdge;
            // Covered means the near side reaches past the edge toward the bar. A visible control
            // is also raised to the top, since this call leaves out SWP_NOZORDER.
            if (bCovered)
                hdwp = ::DeferWindowPos(hdwp, hWnd, nullptr, 0, 0, 0, 0,
                                        nKeep | SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
            else
                hdwp = ::DeferWindowPos(hdwp, hWnd, HWND_TOP, 0, 0, 0, 0,
                                        SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOREDRAW);
            break;
        }
        }
        // A failed DeferWindowPos returns null. That ends this side, and RecalcLayout then skips
        // the other side and EndDeferWindowPos.
        if (!hdwp)
            return;
    }
}

void CTiSplitterCtrl::RecalcLayout()
{
    if (!m_hWnd)
        return;
    const CRect bar = GetBarRect();
    // The count is only a sizing hint for the deferred batch.
    HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(m_leading.GetSize() + m_trailing.GetSize()));
    if (hdwp)
        LayoutSide(hdwp, m_leading, TRUE, bar);
    if (hdwp)
        LayoutSide(hdwp, m_trailing, FALSE, bar);
    if (hdwp)
        ::EndDeferWindowPos(hdwp);
    // Every window was moved with SWP_NOREDRAW, so the parent and all its children are invalidated
    // and painted at once after the notification.
    HWND hParent = ::GetParent(m_hWnd);
    tiSendMessage(hParent, WM_TI_SPLITTER_LAYOUT, static_cast<WPARAM>(GetCurrentPos()),
                  static_cast<LPARAM>(GetDlgCtrlID()));
    ::RedrawWindow(hParent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

BOOL CTiSplitterCtrl::GetMouseClipRect(int& nLower, int& nUpper) const
{
    if (!m_hWnd)
        return FALSE;
    HWND hParent = ::GetParent(m_hWnd);
    CRect parent;
    ::GetClientRect(hParent, &parent);
    ::MapWindowPoints(hParent, nullptr, reinterpret_cast<POINT*>(&parent), 2);
    CRect bar;
    GetWindowRect(&bar);
    // These limits are in screen coordinates, the same as Track's. They keep m_nMinLeading and
    // m_nMinTrailing from the parent's client edges.
    nLower = (m_bVertical ? parent.left : parent.top) + m_nMinLeading;
    nUpper = (m_bVertical ? parent.right : parent.bottom) - m_nMinTrailing;
    for (INT_PTR i = 0; i < m_leading.GetSize(); ++i) {
        HWND hWnd = FindControl(m_leading[i]);
        if (!hWnd || m_leading[i].eType != TiSplitterResize)
            continue;
        CRect r;
        ::GetWindowRect(hWnd, &r);
        // A resized control must keep at least the minimum space. For example, with the leading
        // control's left edge at 120 and m_nMinLeading 50, the bar cannot go left of 170.
        nLower = std::max(nLower, static_cast<int>(m_bVertical ? r.left : r.top) + m_nMinLeading);
    }
    for (INT_PTR i = 0; i < m_trailing.GetSize(); ++i) {
        HWND hWnd = FindControl(m_trailing[i]);
        if (!hWnd || m_trailing[i].eType != TiSplitterResize)
            continue;
        CRect r;
        ::GetWindowRect(hWnd, &r);
        nUpper = std::min(nUpper, static_cast<int>(m_bVertical ? r.right : r.bottom) - m_nMinTrailing);
    }
    // No room for the bar at all, so no drag takes place.
    if (nLower >= nUpper)
        return FALSE;
    // From limits on the bar's two edges to limits on its leading edge.
    nUpper = nUpper - (m_bVertical ? bar.Width() : bar.Height()) + 1;
    // For example, with an upper limit of 650 and a bar 6 wide, the leading edge may go up to 645.
    // A bar wider than the room left makes this FALSE.
    return nLower <= nUpper;
}

// ===========================================================================
// 4. Collapsing
// ===========================================================================

int CTiSplitterCtrl::GetArrow() const
{
    // Only the four single sides give an arrow; any other value means there is no collapse button.
    if (m_nHideSide != 1 && m_nHideSide != 2 && m_nHideSide != 4 && m_nHideSide != 8)
        return 0;
    if (!m_nHidden)
        return m_nHideSide;
    // While collapsed, the arrow points the other way, back toward the expanded position.
    switch (m_nHideSide) {
    case 1: return 2;
    case 2: return 1;
    case 4: return 8;
    default: return 4;
    }
}

CRect CTiSplitterCtrl::GetButtonRect() const
{
    if (!m_hWnd || GetArrow() == 0)
        return CRect();
    CRect client;
    GetClientRect(&client);
    // The button is m_nButtonLength long along the bar and spans the bar's full thickness, centred
    // in the client area.
    const CSize size = m_bVertical ? CSize(client.Width(), m_nButtonLength) : CSize(m_nButtonLength, client.Height());
    return CTiGdiHelper::GetBoxFromRect(client, size, TI_ALIGN_HCENTER | TI_ALIGN_VCENTER);
}

void CTiSplitterCtrl::HideSplitter()
{
    if (!m_hWnd)
        return;
    HWND hParent = ::GetParent(m_hWnd);
    if (m_nHidden) {
        m_nHidden = 0;
        MoveTo(m_nSavedPos);
    } else {
        // Saved before the move, so that expanding and GetCurrentPos return to this position.
        m_nSavedPos = GetCurrentPos();
        m_nHidden = 1;
        CRect target;
        ::GetClientRect(hParent, &target);
        if (m_nReferenceID != 0) {
            if (HWND hRef = ::GetDlgItem(hParent, static_cast<int>(m_nReferenceID))) {
                CRect ref;
                ::GetWindowRect(hRef, &ref);
                ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&ref), 2);
                // The corners are crossed on purpose, so the bar lands against the reference's
                // near side. For a left collapse of a vertical bar with the reference spanning
                // 0..200, the position is 200; for a right collapse with the reference spanning
                // 500..700 and a bar 6 wide, it is 494.
                target.SetRect(ref.right, ref.bottom, ref.left, ref.top);
            }
        }
        const CRect bar = GetBarRect();
        int nPos;
        // Without a reference the target is the parent's client area: left (4) gives 0, and any
        // other side puts the bar's far edge on the client's right or bottom.
        if (m_bVertical)
            nPos = m_nHideSide == 4 ? target.left : target.right - bar.Width();
        else
            nPos = m_nHideSide == 1 ? target.top : target.bottom - bar.Height();
        MoveTo(nPos);
    }
    // Sent for both collapse and expand with the same saved position; GetHideState tells the
    // parent which one happened.
    tiSendMessage(hParent, WM_TI_SPLITTER_HIDE, static_cast<WPARAM>(m_nSavedPos), static_cast<LPARAM>(GetDlgCtrlID()));
    ::RedrawWindow(hParent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// ===========================================================================
// 5. Placement
// ===========================================================================

BOOL CTiSplitterCtrl::SavePlacement(const wchar_t* lpszName)
{
    if (!m_hWnd)
        return FALSE;
    // A null name is treated as an empty one, so both cases share the same keys.
    const CString name = lpszName ? lpszName : L"";
    const int nID = GetDlgCtrlID();
    CTiPlacementManager* pStore = CTiPlacementManager::GetInstance();
    const BOOL bPos = pStore->PutInt(kSection, CTiPlacementManager::CreateSectionString(name, nID, L"Last Place"),
                                     GetCurrentPos());
    const BOOL bState = pStore->PutInt(kSection, CTiPlacementManager::CreateSectionString(name, nID, L"Hide State"),
                                       m_nHidden);
    return bPos && bState;
}

BOOL CTiSplitterCtrl::LoadPlacement(const wchar_t* lpszName)
{
    if (!m_hWnd)
        return FALSE;
    const CString name = lpszName ? lpszName : L"";
    const int nID = GetDlgCtrlID();
    CTiPlacementManager* pStore = CTiPlacementManager::GetInstance();
    const int nPos = static_cast<int>(
        pStore->GetInt(kSection, CTiPlacementManager::CreateSectionString(name, nID, L"Last Place"), -1));
    const int nHidden = static_cast<int>(
        pStore->GetInt(kSection, CTiPlacementManager::CreateSectionString(name, nID, L"Hide State"), 0));
    // Only a positive stored position moves the bar; a missing one (-1) or 0 leaves it in place.
    // The collapse comes after the move, so HideSplitter saves the restored position.
    if (nPos > 0)
        MoveTo(nPos);
    if (nHidden && !m_nHidden)
        HideSplitter();
    // A stored 0 does not move the bar but still counts as stored.
    return nPos != -1;
}

// ===========================================================================
// 6. Painting and mouse
// ===========================================================================

void CTiSplitterCtrl::OnDraw(CDC* pDC, const CRect& rect)
{
    // Recomputed on each paint, so the drawn button always matches the current size and collapsed
    // state.
    m_rectButton = GetButtonRect();
    CTiVisualManager::GetInstance()->DrawSplitterCtrl(pDC, rect, m_bVertical, m_rectButton, GetArrow(),
                                                      IsWindowEnabled() ? TI_STATE_ENABLED : 0, m_bBorder,
                                                      GetBkColor(0));
}

void CTiSplitterCtrl::PreSubclassWindow()
{
    CTiStatic::PreSubclassWindow();
    // The base class sets SS_NOTIFY only for a plain CTiStatic, so the bar adds it here to receive
    // mouse clicks. During CreateEx this is skipped, because OnCreate calls this again once
    // creation is done.
    if (!IsCreating())
        ModifyStyle(0, SS_NOTIFY);
}

BEGIN_MESSAGE_MAP(CTiSplitterCtrl, CTiStatic)
    ON_WM_NCHITTEST()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_ENABLE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

UINT CTiSplitterCtrl::OnNcHitTest(CPoint) { return HTCLIENT; }

void CTiSplitterCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CTiStatic::OnLButtonDown(nFlags, point);
    // A press on the button is left for OnLButtonUp to handle. A bar collapsed with a collapse
    // side cannot be dragged.
    if (GetButtonRect().PtInRect(point) || (m_nHidden && m_nHideSide != 0))
        return;
    int nLower = 0, nUpper = 0;
    if (!GetMouseClipRect(nLower, nUpper))
        return;
    CRect bar;
    GetWindowRect(&bar);
    CPoint start = point;
    ClientToScreen(&start);
    CTiSplitterTracker tracker;
    CRect result;
    // The release that ends a successful drag is consumed by Track, so the layout below happens
    // here and not in OnLButtonUp.
    if (!tracker.Track(this, bar, start, m_bVertical, nLower, nUpper, result))
        return;
    // Track works in screen coordinates, and SetWindowPos needs the parent's client coordinates.
    CPoint topLeft = result.TopLeft();
    ::ScreenToClient(::GetParent(m_hWnd), &topLeft);
    // No redraw here, because RecalcLayout moves the attached controls and repaints the parent and
    // its children together.
    SetWindowPos(nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    RecalcLayout();
}

void CTiSplitterCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CTiStatic::OnLButtonUp(nFlags, point);
    // The base handler runs first, so the parent receives its click notification before the
    // collapse or expand.
    if (GetButtonRect().PtInRect(point))
        HideSplitter();
}

BOOL CTiSplitterCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The button gets the hand cursor, and a collapsed bar shows the arrow because it cannot be
    // dragged.
    HCURSOR hCursor = nullptr;
    if (GetButtonRect().PtInRect(point))
        hCursor = tiGetCursor(kButtonCursor);
    else if (m_nHidden && m_nHideSide != 0)
        hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    else
        hCursor = tiGetCursor(kBarCursor);
    // An empty slot falls back to the base class's handling, leaving the cursor choice to the
    // default processing.
    if (!hCursor)
        return CTiStatic::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(hCursor);
    return TRUE;
}

void CTiSplitterCtrl::OnEnable(BOOL bEnable)
{
    CTiStatic::OnEnable(bEnable);
    Invalidate(FALSE);
}

void CTiSplitterCtrl::OnDestroy()
{
    // The window's position and state are stored under an empty name while the window still
    // exists, since SavePlacement does nothing without a window.
    if (IsAutoPlacement())
        SavePlacement(L"");
    CTiStatic::OnDestroy();
}
