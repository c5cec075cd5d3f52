// TiHeaderCtrl.cpp - CTiHeaderCtrl.
//
// Sections: 1. Attributes and operations  2. Fitting  3. Painting
//           4. Mouse, cursor and column menu  5. Width bookkeeping
#include "TiHeaderCtrl.h"

#include <afxcview.h>

#include <algorithm>

#include "draw/TiDCScope.h"
#include "draw/TiVisualManager.h"

IMPLEMENT_DYNAMIC(CTiHeaderCtrl, CHeaderCtrl)

CTiHeaderCtrl::CTiHeaderCtrl() : m_hArrow(::LoadCursorW(nullptr, IDC_ARROW)) {}

CTiHeaderCtrl::~CTiHeaderCtrl() = default;

// ===========================================================================
// 1. Attributes and operations
// ===========================================================================

int CTiHeaderCtrl::GetSortedCol(bool* pbAscending) const
{
    // The direction is written only when a pointer is given; the column, -1 when no arrow is set,
    // is returned either way.
    if (pbAscending)
        *pbAscending = m_bAscending;
    return m_nSortCol;
}

BOOL CTiHeaderCtrl::IsColFrozen(int nColumn) const
{
    // A linear search of the frozen list; nothing here checks that nColumn is an existing column.
    return std::find(m_frozen.begin(), m_frozen.end(), nColumn) != m_frozen.end();
}

int CTiHeaderCtrl::GetItemWidth(int nColumn) const
{
    HDITEMW item = {};
    item.mask = HDI_WIDTH;
    // Gives 0 both without a window and when GetItem fails, so a hidden column (width 0) and a
    // missing one read the same.
    return m_hWnd && GetItem(nColumn, &item) ? item.cxy : 0;
}

BOOL CTiHeaderCtrl::SetItemWidth(int nColumn, int nWidth)
{
    HDITEMW item = {};
    item.mask = HDI_WIDTH;
    item.cxy = nWidth;
    // HDM_SETITEM passes through OnSetItem, which remembers the width read back. The
    // HDN_ITEMCHANGING the control raises is reflected to OnItemChanging, which refuses it for a
    // frozen column and raises a small positive width to the minimum.
    return m_hWnd && SetItem(nColumn, &item);
}

int CTiHeaderCtrl::GetRememberedWidth(int nColumn) const
{
    const auto it = m_widths.find(nColumn);
    // 0 means no width seen: RememberWidth stores only positive widths, so a stored entry is never
    // 0.
    return it == m_widths.end() ? 0 : it->second;
}

int CTiHeaderCtrl::SetSortImage(int nColumn, bool bAscending, int bRedraw)
{
    const int nPrevious = m_nSortCol;
    // The column is not checked against the item count; DrawItem only compares indexes, so -1
    // shows no arrow.
    m_nSortCol = nColumn;
    m_bAscending = bAscending;
    // RDW_FRAME repaints the non-client part as well; RDW_UPDATENOW paints before returning.
    if (bRedraw && m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    return nPrevious;
}

void CTiHeaderCtrl::FreezeColumn(int nColumn)
{
    // Keeps the list free of duplicates, so GetFrozenColWidth adds each frozen column once.
    if (!IsColFrozen(nColumn))
        m_frozen.push_back(nColumn);
}

// Removes every entry equal to nColumn; an index that was never frozen changes nothing.
void CTiHeaderCtrl::ThawColumn(int nColumn) { m_frozen.remove(nColumn); }

void CTiHeaderCtrl::ThawAllColumns() { m_frozen.clear(); }

void CTiHeaderCtrl::RecalcLayout()
{
    CWnd* pParent = GetParent();
    // The layout rectangle is the parent's client area, so both the window and a parent are
    // needed.
    if (!m_hWnd || !pParent)
        return;
    CRect client;
    pParent->GetClientRect(&client);
    WINDOWPOS pos = {};
    HDLAYOUT layout = {&client, &pos};
    // Layout sends HDM_LAYOUT, which OnLayout answers through the visual manager, filling pos with
    // the header's place and z-order.
    if (Layout(&layout))
        SetWindowPos(CWnd::FromHandle(pos.hwndInsertAfter), pos.x, pos.y, pos.cx, pos.cy,
                     pos.flags | SWP_SHOWWINDOW);
    // The parent lays its header out only when its size changes: one pixel
    // larger, then back, so that it ends where it was.
    CRect window;
    pParent->GetWindowRect(&window);
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    pParent->SetWindowPos(nullptr, 0, 0, window.Width() + 1, window.Height() + 1, flags);
    pParent->SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), flags);
    // Erases and repaints the parent with all its children at once, so the new layout shows
    // without waiting.
    pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

BOOL CTiHeaderCtrl::SetItemImage(int nColumn, int nImage)
{
    HDITEMW item = {};
    item.mask = HDI_FORMAT;
    // The current format is read first so that only HDF_IMAGE changes and the alignment flags are
    // kept.
    if (!m_hWnd || !GetItem(nColumn, &item))
        return FALSE;
    item.mask = HDI_IMAGE | HDI_FORMAT;
    item.iImage = nImage;
    // A negative index clears HDF_IMAGE; DrawItem draws an image only with that bit and an index
    // of 0 or more, so SetItemImage(2, -1) hides column 2's image.
    item.fmt = nImage >= 0 ? (item.fmt | HDF_IMAGE) : (item.fmt & ~HDF_IMAGE);
    return SetItem(nColumn, &item);
}

int CTiHeaderCtrl::HitTest(CPoint point, UINT* pFlags)
{
    HDHITTESTINFO info = {};
    info.pt = point;
    // Without a window the result is -1 and *pFlags is 0.
    const int nItem = m_hWnd ? CHeaderCtrl::HitTest(&info) : -1;
    if (pFlags)
        *pFlags = info.flags;
    return nItem;
}

void CTiHeaderCtrl::ToggleColumn(int nColumn)
{
    // A shown column (width 1 or more) goes to 0. A hidden one gets its remembered width, which is
    // 0 when none was ever seen, so such a column stays hidden. A frozen column's change is
    // refused in OnItemChanging.
    if (nColumn < 0 || nColumn >= GetItemCount())
        return;
    SetItemWidth(nColumn, GetItemWidth(nColumn) >= 1 ? 0 : GetRememberedWidth(nColumn));
}

void CTiHeaderCtrl::SendNotify(int nColumn)
{
    CWnd* pParent = GetParent();
    // Only a parent whose MFC runtime class is CListCtrl or CListView, or derived from one, gets
    // the notification.
    if (!pParent || !(pParent->IsKindOf(RUNTIME_CLASS(CListCtrl)) || pParent->IsKindOf(RUNTIME_CLASS(CListView))))
        return;
    wchar_t caption[257] = {};
    HDITEMW item = {};
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_WIDTH | HDI_LPARAM;
    item.pszText = caption;
    // 256 characters at most, so the 257th element always stays the terminator.
    item.cchTextMax = 256;
    GetItem(nColumn, &item);
    NMHEADERW notify = {};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    notify.hdr.code = HDN_ITEMCLICKW;
    notify.iItem = nColumn;
    notify.iButton = 1;
    notify.pitem = &item;
    const LPARAM lParam = reinterpret_cast<LPARAM>(&notify);
    // Both sends are synchronous, so the stack structures stay valid. The parent gets it first,
    // then every descendant at any depth (TRUE); the header itself is among them.
    pParent->SendMessage(WM_NOTIFY, notify.hdr.idFrom, lParam);
    pParent->SendMessageToDescendants(WM_NOTIFY, notify.hdr.idFrom, lParam, TRUE);
}

// ===========================================================================
// 2. Fitting
// ===========================================================================

BOOL CTiHeaderCtrl::ItemPressed(int nColumn) const
{
    // The mouse-down flag is set by OnLButtonDown and cleared by OnLButtonUp. The live cursor is
    // hit-tested, not the press point, so an item held but left by the mouse stops looking
    // pressed.
    if (!IsMouseDown() || !m_hWnd)
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    HDHITTESTINFO info = {};
    info.pt = point;
    // HDM_HITTEST is sent directly because the class's own HitTest is not const.
    const int nItem = static_cast<int>(::SendMessageW(m_hWnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    // Only HHT_ONHEADER counts; a divider or the strip past the last item gives FALSE.
    return nItem == nColumn && (info.flags & HHT_ONHEADER);
}

BOOL CTiHeaderCtrl::SetAlingment(int nColumn, int nFormat)
{
    HDITEMW item = {};
    item.mask = HDI_FORMAT;
    if (!m_hWnd || !GetItem(nColumn, &item))
        return FALSE;
    // Only the justification bits are replaced and nFormat's other bits are dropped: HDF_RIGHT |
    // HDF_IMAGE sets right alignment and leaves the image flag as it was.
    item.fmt = (item.fmt & ~HDF_JUSTIFYMASK) | (nFormat & HDF_JUSTIFYMASK);
    return SetItem(nColumn, &item);
}

BOOL CTiHeaderCtrl::DetermineRTL() const
{
    // PreSubclassWindow stores this in m_bRTL, which OnSetCursor reads.
    return m_hWnd && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

void CTiHeaderCtrl::ApplyFieldWidths(int nWidth)
{
    const int nCount = GetItemCount();
    int nShared = 0;
    for (int i = 0; i < nCount; ++i)
        nShared += IsColFrozen(i) ? 0 : 1;
    // Every column frozen: nothing to share.
    if (nShared == 0)
        return;
    // Integer division leaves the remainder unused: 500 pixels over 3 free columns gives 166 each,
    // and 2 pixels stay empty.
    const int nShare = nWidth / nShared;
    // A share at or below the minimum changes no column at all, including a share of 0 or less.
    // With m_nMinSize 20, a share of 20 leaves every width as it was.
    if (nShare <= m_nMinSize)
        return;
    for (int i = 0; i < nCount; ++i)
        if (!IsColFrozen(i))
            SetItemWidth(i, nShare);
}

void CTiHeaderCtrl::FitFieldWidths(int nWidth)
{
    if (!m_hWnd)
        return;
    // A width below 1 means the header's own client width, which is what ResizeColumnsToFit asks
    // for with 0.
    if (nWidth < 1) {
        CRect client;
        GetClientRect(&client);
        nWidth = client.Width();
    }
    if (CWnd* pParent = GetParent(); pParent && (pParent->GetStyle() & WS_VSCROLL))
        nWidth -= ::GetSystemMetrics(SM_CXVSCROLL);
    // The frozen columns keep their widths and only the rest is shared: 600, less a 17-pixel
    // scroll bar, less 100 frozen, leaves 483 for ApplyFieldWidths.
    ApplyFieldWidths(nWidth - GetFrozenColWidth());
}

int CTiHeaderCtrl::GetFrozenColWidth() const
{
    int nWidth = 0;
    const int nCount = m_hWnd ? GetItemCount() : 0;
    // FreezeColumn takes any index, so frozen indexes outside the current columns are skipped.
    for (int nColumn : m_frozen)
        if (nColumn >= 0 && nColumn < nCount)
            nWidth += GetItemWidth(nColumn);
    return nWidth;
}

// ===========================================================================
// 3. Painting
// ===========================================================================

void CTiHeaderCtrl::DrawBack(CDC* pDC, CRect rect)
{
    CTiVisualManager* pManager = CTiVisualManager::GetInstance();
    // The same background and state as an unpressed item in DrawItem, so the strip past the last
    // item matches the items.
    pManager->DrawHeadBack(pDC, rect, pManager->GetBkColor(0), 128);
}

HFONT CTiHeaderCtrl::GetListFont() const
{
    HWND hSource = ::GetParent(m_hWnd);
    auto hFont = reinterpret_cast<HFONT>(::SendMessageW(hSource ? hSource : m_hWnd, WM_GETFONT, 0, 0));
    // Tries the parent list's font, then the header's own, then the stock GUI font, so a font
    // handle is always returned.
    return hFont ? hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

void CTiHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const int nColumn = static_cast<int>(lpDrawItemStruct->itemID);
    const BOOL bPressed = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    CTiVisualManager* pManager = CTiVisualManager::GetInstance();
    CRect rect(lpDrawItemStruct->rcItem);
    // ODS_SELECTED comes from ItemPressed in OnPaint. A pressed item gets the down state, and its
    // content moves one pixel right and down.
    pManager->DrawHeadBack(pDC, rect, pManager->GetBkColor(0), bPressed ? TI_STATE_ENABLED | TI_STATE_DOWN : 128);

    wchar_t caption[256] = {};
    HDITEMW item = {};
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
    item.pszText = caption;
    item.cchTextMax = 255;
    // A failed GetItem leaves an empty caption and fmt 0, so only the background (and a sort
    // arrow) is drawn.
    GetItem(nColumn, &item);
    // The content is inset on each side by the system edge width plus 2.
    const int nEdge = ::GetSystemMetrics(SM_CXEDGE) + 2;
    rect.DeflateRect(nEdge, 0);
    if (bPressed)
        rect.OffsetRect(1, 1);
    const int nAlign = item.fmt & HDF_JUSTIFYMASK;

    // The image, placed by the column's alignment; its box leaves the text room.
    if (m_imageList.ValidImageList() && (item.fmt & HDF_IMAGE) && item.iImage >= 0) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(m_imageList.GetImageList()->GetSafeHandle(), &cx, &cy);
        // The image is drawn only when the box is wider than the icon; otherwise the text keeps
        // the whole box.
        if (rect.Width() > cx) {
            const UINT nPlace = (nAlign == HDF_RIGHT ? TI_ALIGN_RIGHT : TI_ALIGN_LEFT) | TI_ALIGN_VCENTER;
            const CRect box = CTiGdiHelper::GetBoxFromRect(rect, CSize(cx, cy), nPlace);
            // ImageList_GetIcon makes a new icon on each call, so it is destroyed once drawn.
            HICON hIcon = ::ImageList_GetIcon(m_imageList.GetImageList()->GetSafeHandle(), item.iImage, ILD_NORMAL);
            if (hIcon) {
                pManager->DrawItemIcon(pDC, box.TopLeft(), CSize(cx, cy), hIcon, TI_STATE_ENABLED, 0);
                ::DestroyIcon(hIcon);
            }
            // The text area ends 2 pixels short of the image, on the side away from it.
            if (nAlign == HDF_RIGHT)
                rect.right = box.left - 2;
            else
                rect.left = box.right + 2;
        }
    }

    // The sort arrow at the far side.
    const BOOL bSorted = nColumn == m_nSortCol;
    // Opposite the alignment: at the right for left and centred captions, at the left for
    // right-aligned ones. The arrow needs more than 8 pixels and takes 8 plus a 4-pixel gap.
    if (bSorted && rect.Width() > 8) {
        const bool bRight = nAlign != HDF_RIGHT;
        CRect arrow(0, 0, 8, 8);
        // Centred vertically: a rectangle at top 0 and 20 high puts the arrow at y 6.
        arrow.OffsetRect(bRight ? rect.right - 8 : rect.left, rect.top + (rect.Height() - 8) / 2);
        pManager->DrawSortArrow(pDC, arrow, TI_STATE_ENABLED, m_bAscending ? TI_DIRECTION_UP : TI_DIRECTION_DOWN);
        if (bRight)
            rect.right = arrow.left - 4;
        else
            rect.left = arrow.right + 4;
    }

    // Nothing more is drawn when the width left is under the minimum or not positive, or when the
    // caption is empty.
    if (rect.Width() < m_nMinSize || rect.Width() <= 0 || !caption[0])
        return;
    LOGFONTW lf = {};
    ::GetObjectW(GetListFont(), sizeof(lf), &lf);
    // A copy of the list font's LOGFONT is changed, so the list's own font stays as it is.
    if (bSorted && m_bSelItemBold)
        lf.lfWeight = FW_BOLD;
    CFont font;
    font.CreateFontIndirect(&lf);
    CTiTextDC text(pDC->GetSafeHdc(), pManager->GetDrawTextColor(IsWindowEnabled() ? TI_STATE_ENABLED : 0),
                   TRANSPARENT, static_cast<HFONT>(font.GetSafeHandle()));
    UINT nFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    nFormat |= nAlign == HDF_RIGHT ? DT_RIGHT : nAlign == HDF_CENTER ? DT_CENTER : DT_LEFT;
    // A single line, centred vertically, with an ellipsis when too long and ampersands shown as
    // written.
    pDC->DrawText(caption, -1, &rect, nFormat);
}

void CTiHeaderCtrl::PreSubclassWindow()
{
    CHeaderCtrl::PreSubclassWindow();
    m_bRTL = DetermineRTL() != FALSE;
    const int nCount = GetItemCount();
    // Columns made before subclassing are remembered, so the column menu can bring them back.
    for (int i = 0; i < nCount; ++i)
        RememberWidth(i, GetItemWidth(i));
    CRect client;
    GetClientRect(&client);
    // Seeds m_nLastWidth, so OnWindowPosChanged refits only when the width really changes.
    m_nLastWidth = client.Width();
}

BEGIN_MESSAGE_MAP(CTiHeaderCtrl, CHeaderCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(HDM_LAYOUT, &CTiHeaderCtrl::OnLayout)
    ON_MESSAGE(HDM_INSERTITEMW, &CTiHeaderCtrl::OnInsertItem)
    ON_MESSAGE(HDM_SETITEMW, &CTiHeaderCtrl::OnSetItem)
    ON_NOTIFY_REFLECT_EX(HDN_ITEMCHANGINGW, &CTiHeaderCtrl::OnItemChanging)
END_MESSAGE_MAP()

void CTiHeaderCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    // Everything is drawn off screen and copied once; with OnEraseBkgnd doing nothing, the header
    // is never seen half drawn.
    CTiMemDC mem(paint.GetSafeHdc(), client.Width(), client.Height());
    DrawBack(&mem, client);
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i) {
        CRect rect;
        // Hidden columns (width 0) and items with no rectangle are skipped.
        if (!GetItemRect(i, &rect) || rect.Width() <= 0)
            continue;
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_HEADER;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
        dis.itemID = static_cast<UINT>(i);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ItemPressed(i) ? ODS_SELECTED : 0;
        dis.hwndItem = m_hWnd;
        dis.hDC = mem.GetSafeHdc();
        dis.rcItem = rect;
        // DrawItem is called directly rather than through WM_DRAWITEM, so the parent never sees
        // these draws.
        DrawItem(&dis);
    }
    paint.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
}

// Erasing is skipped because OnPaint covers the whole client area.
BOOL CTiHeaderCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CTiHeaderCtrl::OnLayout(WPARAM, LPARAM lParam)
{
    // The visual manager decides the header's size and place; Layout in RecalcLayout arrives here.
    return CTiVisualManager::GetInstance()->HeaderCtrLayout(reinterpret_cast<HDLAYOUT*>(lParam), this);
}

// ===========================================================================
// 4. Mouse, cursor and column menu
// ===========================================================================

void CTiHeaderCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Set before the default handling, so that while a click or divider drag is tracked, OnSetItem
    // and OnItemChanging do not record the passing widths.
    SetMouseDown(TRUE);
    CHeaderCtrl::OnLButtonDown(nFlags, point);
}

void CTiHeaderCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    SetMouseDown(FALSE);
    CHeaderCtrl::OnLButtonUp(nFlags, point);
    // A drag of a divider ends here: the width it left is the one to keep.
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i)
        RememberWidth(i, GetItemWidth(i));
    Invalidate(FALSE);
}

void CTiHeaderCtrl::OnRButtonUp(UINT nFlags, CPoint point)
{
    CHeaderCtrl::OnRButtonUp(nFlags, point);
    // Default handling runs either way; the menu needs EnableControlItemShow.
    if (!m_bControlItemShow)
        return;
    ClientToScreen(&point);
    TrackColumnMenu(point);
}

void CTiHeaderCtrl::TrackColumnMenu(CPoint ptScreen)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i) {
        wchar_t caption[256] = {};
        HDITEMW item = {};
        item.mask = HDI_TEXT;
        item.pszText = caption;
        item.cchTextMax = 255;
        GetItem(i, &item);
        // Each column's id is TI_HEADER_MENU_FIRST plus its index (column 3 is 1003), checked when
        // its width is 1 or more.
        menu.AppendMenu(MF_STRING | (GetItemWidth(i) >= 1 ? MF_CHECKED : MF_UNCHECKED), TI_HEADER_MENU_FIRST + i,
                        caption);
    }
    // While this is set, OnSetCursor keeps the arrow cursor.
    m_bMenuUp = true;
    // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, and 0 when the menu is
    // dismissed.
    const UINT nChoice = ::TrackPopupMenu(menu.GetSafeHmenu(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                          ptScreen.x, ptScreen.y, 0, m_hWnd, nullptr);
    m_bMenuUp = false;
    // 0 and ids outside the columns' range are ignored.
    if (nChoice >= TI_HEADER_MENU_FIRST && nChoice < TI_HEADER_MENU_FIRST + static_cast<UINT>(nCount))
        ToggleColumn(static_cast<int>(nChoice - TI_HEADER_MENU_FIRST));
}

BOOL CTiHeaderCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bMenuUp) {
        ::SetCursor(m_hArrow);
        return TRUE;
    }
    // Nothing is frozen: the default cursor, including the divider-sizing one, stays.
    if (!m_frozen.empty()) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        const int nColumn = HitTest(point);
        if (nColumn >= 0) {
            // A frozen column shows the arrow instead of a sizing cursor, since its width cannot
            // change.
            BOOL bArrow = IsColFrozen(nColumn);
            if (!bArrow) {
                // The half of the column that borders a frozen neighbour.
                CRect rect;
                GetItemRect(nColumn, &rect);
                const int nOrder = static_cast<int>(::SendMessageW(m_hWnd, HDM_GETITEMCOUNT, 0, 0));
                std::vector<int> order(static_cast<size_t>(nOrder));
                // The order array lists column indexes by display position, so the neighbour is
                // found where it is shown, even after columns are reordered.
                if (nOrder > 0 && GetOrderArray(order.data(), nOrder)) {
                    const auto it = std::find(order.begin(), order.end(), nColumn);
                    // The half toward the next column in display order: the right half left to
                    // right, the left half when mirrored.
                    const bool bNearRight = m_bRTL ? point.x < rect.CenterPoint().x : point.x >= rect.CenterPoint().x;
                    const auto pos = it - order.begin();
                    // With order {2,0,1} and the cursor in column 0's right half, position 1 is
                    // found and column 1 at position 2 is checked.
                    const auto next = m_bRTL ? pos - 1 : pos + 1;
                    if (it != order.end() && bNearRight && next >= 0 && next < nOrder)
                        bArrow = IsColFrozen(order[static_cast<size_t>(next)]);
                }
            }
            if (bArrow) {
                ::SetCursor(m_hArrow);
                return TRUE;
            }
        }
    }
    return CHeaderCtrl::OnSetCursor(pWnd, nHitTest, message);
}

void CTiHeaderCtrl::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CHeaderCtrl::OnWindowPosChanged(lpwndpos);
    // A move or z-order change without a size change is ignored.
    if (lpwndpos->flags & SWP_NOSIZE)
        return;
    const int nWidth = lpwndpos->cx;
    // m_nLastWidth follows the width even with auto size off, so turning it on refits only at the
    // next width change.
    if (nWidth != m_nLastWidth) {
        m_nLastWidth = nWidth;
        if (m_bAutoSize)
            FitFieldWidths(nWidth);
    }
}

// ===========================================================================
// 5. Width bookkeeping
// ===========================================================================

void CTiHeaderCtrl::RememberWidth(int nColumn, int nWidth)
{
    // Zero and negative widths are not stored, so a hidden column keeps its last shown width.
    if (nWidth > 0)
        m_widths[nColumn] = nWidth;
}

LRESULT CTiHeaderCtrl::OnInsertItem(WPARAM wParam, LPARAM lParam)
{
    // The insert happens first; its result is the new column's index, or -1 on failure, and wParam
    // is not used.
    const LRESULT lResult = Default();
    const auto* pItem = reinterpret_cast<const HDITEMW*>(lParam);
    if (static_cast<int>(lResult) >= 0 && pItem && (pItem->mask & HDI_WIDTH)) {
        // Columns after the new one move up by one.
        std::map<int, int> moved;
        // Widths {0:80, 1:60} and an insert at 1 give {0:80, 2:60}; then column 1 gets the new
        // width.
        for (const auto& [nColumn, nWidth] : m_widths)
            moved[nColumn >= static_cast<int>(lResult) ? nColumn + 1 : nColumn] = nWidth;
        m_widths.swap(moved);
        RememberWidth(static_cast<int>(lResult), pItem->cxy);
    }
    (void)wParam;
    return lResult;
}

LRESULT CTiHeaderCtrl::OnSetItem(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    const auto* pItem = reinterpret_cast<const HDITEMW*>(lParam);
    // The width is read back from the control, so a width that OnItemChanging raised to the
    // minimum or refused is what is kept. During a mouse press nothing is stored.
    if (lResult && pItem && (pItem->mask & HDI_WIDTH) && !IsMouseDown())
        RememberWidth(static_cast<int>(wParam), GetItemWidth(static_cast<int>(wParam)));
    return lResult;
}

BOOL CTiHeaderCtrl::OnItemChanging(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pHeader = reinterpret_cast<NMHEADERW*>(pNMHDR);
    // Returning FALSE lets the notification also reach the parent, as ON_NOTIFY_REFLECT_EX does.
    if (!pHeader->pitem || !(pHeader->pitem->mask & HDI_WIDTH))
        return FALSE;
    if (IsColFrozen(pHeader->iItem)) {
        *pResult = 1;
        return TRUE;
    }
    // A column that stays shown never gets narrower than the minimum.
    if (pHeader->pitem->cxy > 0 && pHeader->pitem->cxy < m_nMinSize)
        pHeader->pitem->cxy = m_nMinSize;
    // During a drag the width is left for OnLButtonUp to record.
    if (!IsMouseDown())
        RememberWidth(pHeader->iItem, pHeader->pitem->cxy);
    return FALSE;
}
