// TiResize.cpp - the float records, the grip and CTiResize's anchoring,
// layout, limits and placement.
//
// Sections:
//   1. CTiResizeRect and CTiResizeItem
//   2. CTiSizeIcon
//   3. CTiResize: anchoring
//   4. CTiResize: layout and limits
//   5. CTiResize: placement
#include "TiResize.h"

#include "TiPlacementManager.h"

#include <algorithm>

// ===========================================================================
// 1. CTiResizeRect and CTiResizeItem
// ===========================================================================

CTiResizeRect::CTiResizeRect(float l, float t, float r, float b)
{
    left = l;
    top = t;
    right = r;
    bottom = b;
}

// Every constructor funnels into the four-float one, so the fields are set in one place.
CTiResizeRect::CTiResizeRect(const TI_RESIZERECT& rect) : CTiResizeRect(rect.left, rect.top, rect.right, rect.bottom) {}

// Integer edges convert exactly while they stay within float's 24-bit mantissa.
CTiResizeRect::CTiResizeRect(const RECT& rect)
    : CTiResizeRect(static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right),
                    static_cast<float>(rect.bottom))
{
}

// The first point gives the left and top anchors, the second the right and bottom.
CTiResizeRect::CTiResizeRect(const TI_RESIZEPOINT& topLeft, const TI_RESIZEPOINT& bottomRight)
    : CTiResizeRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y)
{
}

// Exact float equality: Size uses it to skip controls whose new rectangle did not change at all.
BOOL CTiResizeRect::operator==(const TI_RESIZERECT& rect) const
{
    return left == rect.left && top == rect.top && right == rect.right && bottom == rect.bottom;
}

CTiResizeRect CTiResizeRect::operator+(const TI_RESIZERECT& rect) const
{
    return CTiResizeRect(left + rect.left, top + rect.top, right + rect.right, bottom + rect.bottom);
}

// Anchors of a control added twice accumulate through this: (0,0,1,0) then (0,0,0,1) give
// (0,0,1,1).
CTiResizeRect& CTiResizeRect::operator+=(const TI_RESIZERECT& rect)
{
    *this = *this + rect;
    return *this;
}

// The overlap of two rectangles: (0,0,10,10) & (5,5,20,20) gives (5,5,10,10); when the overlap is
// not normalized the default-constructed rectangle comes back instead.
CTiResizeRect CTiResizeRect::operator&(const TI_RESIZERECT& rect) const
{
    const CTiResizeRect result(std::max(left, rect.left), std::max(top, rect.top), std::min(right, rect.right),
                               std::min(bottom, rect.bottom));
    return result.IsNormalized() ? result : CTiResizeRect();
}

CTiResizeRect::operator CRect() const
{
    // A plain cast truncates toward zero, so 10.99999 becomes 10 here, unlike the slack that
    // PixelEdge adds.
    return CRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom));
}

// The current and start rectangles begin equal; ResetResizeData copies the start back into the
// current one.
CTiResizeItem::CTiResizeItem(CWnd* pWnd, BOOL bOwnsWnd, const CTiResizeRect& anchor, const CTiResizeRect& rect)
    : m_bOwnsWnd(bOwnsWnd != FALSE), m_pWnd(pWnd), m_rcAnchor(anchor), m_rcCurrent(rect), m_rcStart(rect)
{
}

CTiResizeItem::~CTiResizeItem()
{
    // Only wrappers that AddItem made for handles without a permanent window object are owned.
    if (!m_bOwnsWnd)
        return;
    // Only attached, never subclassed: let go of the handle, not the window.
    m_pWnd->Detach();
    delete m_pWnd;
}

// ===========================================================================
// 2. CTiSizeIcon
// ===========================================================================

CRect CTiSizeIcon::GripRect(const CRect& rcClient)
{
    // With both scroll bar metrics at 17, a client of (0,0,300,200) gives the grip
    // (282,182,299,199).
    CRect rect = rcClient;
    rect.OffsetRect(-1, -1);
    rect.left = rect.right - ::GetSystemMetrics(SM_CXVSCROLL);
    rect.top = rect.bottom - ::GetSystemMetrics(SM_CYHSCROLL);
    return rect;
}

BOOL CTiSizeIcon::Create(CWnd* pParent)
{
    CRect client;
    pParent->GetClientRect(&client);
    return CScrollBar::Create(WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, GripRect(client), pParent, TI_RESIZE_GRIP_ID);
}

// ===========================================================================
// 3. CTiResize: anchoring
// ===========================================================================

CTiResize::CTiResize(CWnd* pParent, DWORD dwFlags) : m_dwFlags(dwFlags), m_pParent(pParent) {}

// Owned wrappers let go of their handles here; the controls themselves stay.
CTiResize::~CTiResize() { RemoveAllControls(); }

CRect CTiResize::ChildRect(HWND hWnd) const
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    // Window rectangles are mapped into the parent's client coordinates, the space every item
    // rectangle lives in.
    m_pParent->ScreenToClient(&rect);
    return rect;
}

int CTiResize::FindItem(HWND hWnd) const
{
    // AddItem merges duplicates, so each handle appears at most once.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        if (m_items[i]->m_pWnd->GetSafeHwnd() == hWnd)
            return i;
    }
    return -1;
}

CTiResizeItem* CTiResize::GetItem(int nIndex) const
{
    // An index out of range gives null instead of touching the vector.
    return nIndex >= 0 && nIndex < GetItemCount() ? m_items[nIndex] : nullptr;
}

BOOL CTiResize::AddItem(UINT nID, CWnd* pWnd, const CTiResizeRect& anchor, const RECT* pRect)
{
    // A given window wins over nID; nID is only looked up among the parent's direct children.
    HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : ::GetDlgItem(m_pParent->GetSafeHwnd(), static_cast<int>(nID));
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return FALSE;
    const int nExisting = FindItem(hWnd);
    // A control added again keeps its first rectangle and only sums the anchors; pRect is ignored
    // then.
    if (nExisting >= 0) {
        m_items[nExisting]->m_rcAnchor += anchor;
        return TRUE;
    }

    bool bOwns = false;
    // A window object already attached elsewhere is used as is and never deleted by this class;
    // otherwise a wrapper is made and owned.
    CWnd* pItemWnd = CWnd::FromHandlePermanent(hWnd);
    if (pItemWnd == nullptr) {
        pItemWnd = new CWnd;
        pItemWnd->Attach(hWnd);
        bOwns = true;
    }
    // An empty rectangle means the control's present position, which is how InitResizeData's empty
    // rectangle places the grip.
    const CRect rect = pRect != nullptr && !::IsRectEmpty(pRect) ? CRect(*pRect) : ChildRect(hWnd);

    // Grow by an eighth of the count, at least 4 and at most 1024 items.
    if (m_items.size() == m_items.capacity())
        m_items.reserve(m_items.size() + std::clamp<size_t>(m_items.size() / 8, 4, 1024));
    m_items.push_back(new CTiResizeItem(pItemWnd, bOwns, anchor, CTiResizeRect(rect)));
    return TRUE;
}

BOOL CTiResize::SetResize(UINT nID, float left, float top, float right, float bottom)
{
    return AddItem(nID, nullptr, CTiResizeRect(left, top, right, bottom), nullptr);
}

BOOL CTiResize::SetResize(UINT nID, const TI_RESIZERECT& anchor) { return AddItem(nID, nullptr, anchor, nullptr); }

BOOL CTiResize::SetResize(UINT nID, const TI_RESIZEPOINT& topLeft, const TI_RESIZEPOINT& bottomRight)
{
    return AddItem(nID, nullptr, CTiResizeRect(topLeft, bottomRight), nullptr);
}

BOOL CTiResize::SetResize(UINT nID, CWnd* pWnd, const TI_RESIZEPOINT& topLeft, const TI_RESIZEPOINT& bottomRight)
{
    return AddItem(nID, pWnd, CTiResizeRect(topLeft, bottomRight), nullptr);
}

BOOL CTiResize::SetResize(CWnd* pWnd, const TI_RESIZERECT& anchor, const RECT& rect)
{
    // A null window fails here instead of falling through to a lookup of control id 0.
    return pWnd != nullptr && AddItem(0, pWnd, anchor, &rect);
}

void CTiResize::RemoveItem(int nIndex)
{
    // The index must be valid; callers pass one found by a search.
    delete m_items[nIndex];
    m_items.erase(m_items.begin() + nIndex);
}

BOOL CTiResize::RemoveResize(UINT nID)
{
    // Only the last item with this control id is removed when several share it.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        if (m_items[i]->m_pWnd->GetSafeHwnd() != nullptr &&
            static_cast<UINT>(::GetDlgCtrlID(m_items[i]->m_pWnd->m_hWnd)) == nID) {
            RemoveItem(i);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CTiResize::RemoveResize(CWnd* pWnd)
{
    // A null window gives FALSE instead of searching for a null handle.
    const int nIndex = pWnd != nullptr ? FindItem(pWnd->GetSafeHwnd()) : -1;
    if (nIndex < 0)
        return FALSE;
    RemoveItem(nIndex);
    return TRUE;
}

void CTiResize::RemoveAllControls()
{
    for (CTiResizeItem* pItem : m_items)
        delete pItem;
    m_items.clear();
}

void CTiResize::EnableResizeWnd(BOOL bWidth, BOOL bHeight)
{
    // TRUE clears the fixed flag for that dimension, FALSE sets it; GetMinMaxInfo reads these
    // flags.
    m_dwFlags = bWidth ? m_dwFlags & ~TI_RESIZE_FIXEDWIDTH : m_dwFlags | TI_RESIZE_FIXEDWIDTH;
    m_dwFlags = bHeight ? m_dwFlags & ~TI_RESIZE_FIXEDHEIGHT : m_dwFlags | TI_RESIZE_FIXEDHEIGHT;
}

// ===========================================================================
// 4. CTiResize: layout and limits
// ===========================================================================

namespace {

// A float edge truncated to a pixel. Fractions such as 0.1 or 1/3 are not
// exact in binary: after many steps an edge that belongs on pixel 11 may
// stand at 10.99999. A slack far below any fraction that anchors produce
// keeps such an edge on its pixel.
int PixelEdge(float fEdge)
{
    constexpr float kSlack = 1.0f / 256.0f;
    // The slack pulls each edge away from zero before truncation: 10.99999 gives 11 and -3.99999
    // gives -4, while 10.5 still gives 10.
    return static_cast<int>(fEdge >= 0.0f ? fEdge + kSlack : fEdge - kSlack);
}

} // namespace

void CTiResize::InitResizeData()
{
    // Every control added before this call is dropped, so anchors must be set after it.
    RemoveAllControls();
    m_pParent->GetWindowRect(&m_rcLast);
    m_rcInitial = m_rcLast;
    if (!HasFlag(TI_RESIZE_NOMINSIZE))
        m_sizeMin = m_rcInitial.Size();
    if (!HasFlag(TI_RESIZE_NOCLIPCHILDREN))
        m_pParent->ModifyStyle(0, WS_CLIPCHILDREN);
    if (HasFlag(TI_RESIZE_NOGRIP))
        return;
    // The grip is created once; if creation fails the dialog simply has none.
    if (m_sizeIcon.GetSafeHwnd() == nullptr && !m_sizeIcon.Create(m_pParent))
        return;
    // Raised to the top of the z-order so it draws above the controls.
    m_sizeIcon.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // All four anchors at 1 move the grip with the bottom-right corner at a constant size.
    SetResize(&m_sizeIcon, CTiResizeRect(1.0f, 1.0f, 1.0f, 1.0f), CRect());
}

void CTiResize::ResetResizeData()
{
    // Cleared flags make the next Size apply the whole change since InitResizeData to the start
    // rectangles.
    for (CTiResizeItem* pItem : m_items) {
        pItem->m_rcCurrent = pItem->m_rcStart;
        pItem->m_bLaidOut = false;
    }
}

void CTiResize::UpdateResizeData()
{
    for (CTiResizeItem* pItem : m_items) {
        // Adopts positions that something else gave the controls, so later steps start from where
        // they really stand.
        if (::IsWindow(pItem->m_pWnd->GetSafeHwnd()))
            pItem->m_rcCurrent = CTiResizeRect(ChildRect(pItem->m_pWnd->m_hWnd));
    }
}

void CTiResize::Size()
{
    CRect rcWindow;
    m_pParent->GetWindowRect(&rcWindow);
    // The step since the last layout, and below the change since InitResizeData, which a control's
    // first layout uses.
    const float dx = static_cast<float>(rcWindow.Width() - m_rcLast.Width());
    const float dy = static_cast<float>(rcWindow.Height() - m_rcLast.Height());
    const float dxInitial = static_cast<float>(rcWindow.Width() - m_rcInitial.Width());
    const float dyInitial = static_cast<float>(rcWindow.Height() - m_rcInitial.Height());

    // The count is only a hint for the batch; a null batch is handled per control below.
    HDWP hDwp = ::BeginDeferWindowPos(GetItemCount());
    for (CTiResizeItem* pItem : m_items) {
        HWND hWnd = pItem->m_pWnd->GetSafeHwnd();
        if (hWnd == nullptr || !::IsWindow(hWnd))
            continue;
        // The first layout catches up with every change since the data was made.
        const bool bFirst = !pItem->m_bLaidOut;
        const float fx = bFirst ? dxInitial : dx;
        const float fy = bFirst ? dyInitial : dy;
        pItem->m_bLaidOut = true;
        const CTiResizeRect& anchor = pItem->m_rcAnchor;
        // Each edge moves by its anchor's share of the change: 100 pixels wider with anchors
        // (0.5,0,0.5,0) shifts the control 50 right at the same width.
        const CTiResizeRect next = pItem->m_rcCurrent + CTiResizeRect(fx * anchor.left, fy * anchor.top,
                                                                      fx * anchor.right, fy * anchor.bottom);
        // A first layout always places the control: after ResetResizeData it
        // may stand somewhere else than its starting rectangle.
        if (!bFirst && next == pItem->m_rcCurrent)
            continue;
        pItem->m_rcCurrent = next;

        // Every edge is the truncation of its own float position, so the
        // control's right and bottom edges keep their distance to the
        // parent's exactly, whatever fraction the left and top carry.
        const CRect target(PixelEdge(next.left), PixelEdge(next.top), PixelEdge(next.right), PixelEdge(next.bottom));
        const CRect present = ChildRect(hWnd);
        UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
        if (target.TopLeft() == present.TopLeft())
            nFlags |= SWP_NOMOVE;
        // A new size discards the old client bits so the control repaints instead of showing
        // shifted pixels.
        if (target.Size() == present.Size())
            nFlags |= SWP_NOSIZE;
        else
            nFlags |= SWP_NOCOPYBITS;
        // A parent shrunk below the layout can push right edges past left ones; the size is
        // clamped at zero.
        const int cx = std::max(target.Width(), 0), cy = std::max(target.Height(), 0);
        HDWP hNext = hDwp != nullptr ? ::DeferWindowPos(hDwp, hWnd, nullptr, target.left, target.top, cx, cy, nFlags)
                                     : nullptr;
        // A batch that failed is gone: the rest move one by one.
        if (hNext == nullptr)
            ::SetWindowPos(hWnd, nullptr, target.left, target.top, cx, cy, nFlags);
        hDwp = hNext;
    }
    if (hDwp != nullptr)
        ::EndDeferWindowPos(hDwp);
    // Updated after the loop, so every control in this pass used the same step.
    m_rcLast = rcWindow;
}

void CTiResize::GetMinMaxInfo(MINMAXINFO* pInfo) const
{
    // The fixed caps need a known last size; before InitResizeData the rectangle is empty and
    // nothing is capped.
    if (!m_rcLast.IsRectEmpty()) {
        if (HasFlag(TI_RESIZE_FIXEDWIDTH))
            pInfo->ptMaxSize.x = pInfo->ptMaxTrackSize.x = m_rcLast.Width();
        if (HasFlag(TI_RESIZE_FIXEDHEIGHT))
            pInfo->ptMaxSize.y = pInfo->ptMaxTrackSize.y = m_rcLast.Height();
    }
    // Each limit only in the dimension that has one.
    if (m_sizeMin.cx > 0)
        pInfo->ptMinTrackSize.x = m_sizeMin.cx;
    if (m_sizeMin.cy > 0)
        pInfo->ptMinTrackSize.y = m_sizeMin.cy;
    if (m_sizeMax.cx > 0)
        pInfo->ptMaxTrackSize.x = m_sizeMax.cx;
    if (m_sizeMax.cy > 0)
        pInfo->ptMaxTrackSize.y = m_sizeMax.cy;
}

void CTiResize::OnDestroyImpl()
{
    // Saved before the controls are released, while the parent window still exists.
    if (!m_strPlacement.IsEmpty())
        _Resize_SavePlacement(m_strPlacement);
    // The controls go with the parent: keep no window objects of dead handles.
    RemoveAllControls();
}

// ===========================================================================
// 5. CTiResize: placement
// ===========================================================================

BOOL CTiResize::_Resize_AutoLoadPlacement(LPCTSTR lpszName)
{
    // Remembered so OnDestroyImpl saves under the same name.
    m_strPlacement = lpszName;
    return _Resize_LoadPlacement(lpszName);
}

// The parent's placement goes through the process-wide store under the "WindowPos" section.
BOOL CTiResize::_Resize_LoadPlacement(LPCTSTR lpszName) { return CTiWindowPos::LoadWindowPos(m_pParent, lpszName); }

BOOL CTiResize::_Resize_SavePlacement(LPCTSTR lpszName) { return CTiWindowPos::SaveWindowPos(m_pParent, lpszName); }
