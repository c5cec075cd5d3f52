// TiListBase.cpp - CTiListBase.
//
// Sections: 1. Attributes  2. Sorting  3. Rows and columns  4. Persistence
//           5. Geometry  6. Painting  7. Message entry points
#include "TiListBase.h"

#include <cwchar>
#include <vector>

#include "draw/TiDCScope.h"
#include "draw/TiVisualManager.h"
#include "windows/TiPlacementManager.h"

namespace {

// The section and the entry name under which column widths are stored through the placement
// manager; the entry is further combined with the list's control id and a caller's name.
const wchar_t kSection[] = L"ListCtrl";
const wchar_t kWidthEntry[] = L"Columns Width";

} // namespace

// The sorted column's shade is computed here from the window base's background colour at index 1;
// DrawItemImpl paints the sort column with it unless it is TI_CLR_NONE.
CTiListBase::CTiListBase() : m_clrSortCol(CTiGdiHelper::HLS_TRANSFORM(GetBkColor(1), 90, 0)) {}

CTiListBase::~CTiListBase()
{
    // Releases the subclassed header window before the owned header object is destroyed, leaving
    // the window itself to the list.
    if (m_pHeader && m_pHeader->GetSafeHwnd())
        m_pHeader->UnsubclassWindow();
}

// ===========================================================================
// 1. Attributes
// ===========================================================================

TiSortType CTiListBase::GetColumnSortStype(int nColumn) const
{
    const auto it = m_sortTypes.find(nColumn);
    // A column with no entry of its own sorts by m_eDefaultSort.
    return it == m_sortTypes.end() ? m_eDefaultSort : it->second;
}

void CTiListBase::SetItemHeight(int nHeight, int bApply)
{
    // Stored even when not applied: MeasureItemImpl hands it to the platform each time rows are
    // measured, where -1 leaves the platform's own height.
    m_nItemHeight = nHeight;
    if (!bApply || !IsLive())
        return;
    // A position change with the list's own size makes the platform measure the rows again.
    CRect rect;
    m_pList->GetWindowRect(&rect);
    WINDOWPOS pos = {};
    pos.hwnd = m_pList->GetSafeHwnd();
    pos.cx = rect.Width();
    pos.cy = rect.Height();
    pos.flags = SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOMOVE;
    m_pList->SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

COLORREF CTiListBase::GetRowBackColor(int nRow) const
{
    const auto it = m_rows.find(nRow);
    // TI_CLR_NONE means no colour of the row's own; the painting code then falls back to the
    // visual manager's palette.
    return it == m_rows.end() ? TI_CLR_NONE : it->second.clrBack;
}

COLORREF CTiListBase::GetRowTextColor(int nRow) const
{
    const auto it = m_rows.find(nRow);
    return it == m_rows.end() ? TI_CLR_NONE : it->second.clrText;
}

BOOL CTiListBase::GetRowTextBold(int nRow) const
{
    const auto it = m_rows.find(nRow);
    return it != m_rows.end() && it->second.bBold;
}

int CTiListBase::DelRowProperty(int nRow)
{
    // Erasing by key removes at most one entry, so the result is 0 or 1; when the last entry goes,
    // DelAllRowProperty also frees the table's storage.
    const int nErased = static_cast<int>(m_rows.erase(nRow));
    if (m_rows.empty())
        DelAllRowProperty();
    return nErased;
}

void CTiListBase::DelAllRowProperty()
{
    // Swapped with an empty table, so that the storage goes too.
    std::unordered_map<int, RowProperty>().swap(m_rows);
}

void CTiListBase::SetExtendedStyleBit(DWORD dwBit, BOOL bOn)
{
    if (!IsLive())
        return;
    const DWORD dwStyle = m_pList->GetExtendedStyle();
    // Read-modify-write of the extended style: only the given bits change. Example: style 0x21
    // with bit 0x20 turned off becomes 0x01.
    m_pList->SetExtendedStyle(bOn ? (dwStyle | dwBit) : (dwStyle & ~dwBit));
}

BOOL CTiListBase::GetExtendedStyleBit(DWORD dwBit) const
{
    // Reports FALSE while the list has no live window, whatever the bits were.
    return IsLive() && (m_pList->GetExtendedStyle() & dwBit) != 0;
}

void CTiListBase::SetHeaderCtrl(CTiHeaderCtrl* pHeader)
{
    // Passing the header already held must return here, since resetting the owner to the same
    // pointer would delete the object still in use.
    if (m_pHeader.get() == pHeader)
        return;
    if (m_pHeader && m_pHeader->GetSafeHwnd())
        m_pHeader->UnsubclassWindow();
    // The list takes ownership; a null pointer just drops the current header.
    m_pHeader.reset(pHeader);
    // A header that already has a window is kept as it is; only a window-less one is attached to
    // the list's own header.
    if (!pHeader || !IsLive() || pHeader->GetSafeHwnd())
        return;
    HWND hHeader = reinterpret_cast<HWND>(m_pList->SendMessage(LVM_GETHEADER));
    if (hHeader)
        pHeader->SubclassWindow(hHeader);
}

// ===========================================================================
// 2. Sorting
// ===========================================================================

void CTiListBase::SortList(int nColumn, bool bAscending, int bRedraw)
{
    // Out-of-range columns, or no live list, leave the sort state untouched.
    if (!IsLive() || nColumn < 0 || nColumn >= GetColumnCount())
        return;
    m_nSortCol = nColumn;
    m_bAscending = bAscending;
    {
        CTiSortClass sorter(m_pList, nColumn);
        sorter.Sort(bAscending, GetColumnSortStype(nColumn));
    }
    // The header shows the sort arrow for the column and direction just applied.
    if (m_pHeader)
        m_pHeader->SetSortImage(nColumn, bAscending, bRedraw);
    if (bRedraw)
        InvalidatePro();
}

int CTiListBase::AbateSort(int bRedraw)
{
    const int nPrevious = m_nSortCol;
    // Only the column is cleared; m_bAscending keeps the last direction. The previous column is
    // returned so a caller can sort by it again.
    m_nSortCol = -1;
    if (m_pHeader)
        m_pHeader->SetSortImage(-1, true, bRedraw);
    if (bRedraw && IsLive())
        InvalidatePro();
    return nPrevious;
}

// Empty hooks; OnColumnclickImpl calls them just before and just after a click-driven sort.
void CTiListBase::OnSortColumnBegin(int, bool) {}

void CTiListBase::OnSortColumnEnd(int, bool) {}

// ===========================================================================
// 3. Rows and columns
// ===========================================================================

BOOL CTiListBase::SetItemValue(int nRow, int nColumn, int nValue, const wchar_t* lpszFormat)
{
    CString text;
    // Without a format the value is written as a plain integer; example: 42 with L"%05d" gives
    // "00042". FALSE when the list is not live or the cell can't be set.
    text.Format(lpszFormat ? lpszFormat : L"%d", nValue);
    return IsLive() && m_pList->SetItemText(nRow, nColumn, text);
}

BOOL CTiListBase::SetItemValue(int nRow, int nColumn, double dValue, const wchar_t* lpszFormat)
{
    CString text;
    // The default keeps two decimals: 3.14159 becomes "3.14".
    text.Format(lpszFormat ? lpszFormat : L"%.2f", dValue);
    return IsLive() && m_pList->SetItemText(nRow, nColumn, text);
}

// Linear scan from the top that returns the first row whose text in the column matches exactly,
// with case; -1 for no match, a null text or no live list.
int CTiListBase::FindRow(const wchar_t* lpszText, int nColumn) const
{
    if (!IsLive() || !lpszText)
        return -1;
    const int nCount = m_pList->GetItemCount();
    for (int i = 0; i < nCount; ++i)
        if (m_pList->GetItemText(i, nColumn) == lpszText)
            return i;
    return -1;
}

int CTiListBase::FindColum(const wchar_t* lpszCaption) const
{
    const int nCount = GetColumnCount();
    // Captions are compared as GetColumnName reads them, so a null caption or no columns gives -1.
    for (int i = 0; lpszCaption && i < nCount; ++i)
        if (GetColumnName(i) == lpszCaption)
            return i;
    return -1;
}

int CTiListBase::GetColumnCount() const
{
    if (!IsLive())
        return 0;
    HWND hHeader = reinterpret_cast<HWND>(m_pList->SendMessage(LVM_GETHEADER));
    // The header's item count is the column count; 0 without a live list or header.
    return hHeader ? static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

CString CTiListBase::GetColumnName(int nColumn) const
{
    wchar_t caption[256] = {};
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT;
    column.pszText = caption;
    // One place short of the buffer so the caption stays terminated; longer captions come back
    // truncated.
    column.cchTextMax = 255;
    if (!IsLive() || !m_pList->GetColumn(nColumn, &column))
        return CString();
    return CString(caption);
}

void CTiListBase::DeleteAllColumns()
{
    // Column 0 is deleted count times because the remaining columns shift down after each
    // deletion.
    for (int nCount = GetColumnCount(); nCount > 0; --nCount)
        m_pList->DeleteColumn(0);
}

// Maps a display position to a column index. Example: order array {2,0,1} puts column 2 first, so
// position 0 gives 2; an out-of-range position gives -1.
int CTiListBase::OrderToIndex(int nOrder) const
{
    const int nCount = GetColumnCount();
    if (nOrder < 0 || nOrder >= nCount)
        return -1;
    std::vector<int> order(static_cast<size_t>(nCount));
    return m_pList->GetColumnOrderArray(order.data(), nCount) ? order[static_cast<size_t>(nOrder)] : -1;
}

// The inverse of OrderToIndex: with {2,0,1}, column 0 sits at position 1; -1 when the column is
// absent or the array can't be read.
int CTiListBase::IndexToOrder(int nIndex) const
{
    const int nCount = GetColumnCount();
    std::vector<int> order(static_cast<size_t>(nCount));
    if (nCount == 0 || !m_pList->GetColumnOrderArray(order.data(), nCount))
        return -1;
    for (int i = 0; i < nCount; ++i)
        if (order[static_cast<size_t>(i)] == nIndex)
            return i;
    return -1;
}

BOOL CTiListBase::SelectItem(int nRow, BOOL bEnsureVisible)
{
    if (!IsLive() || nRow < 0 || nRow >= m_pList->GetItemCount())
        return FALSE;
    const UINT nBits = LVIS_SELECTED | LVIS_FOCUSED;
    // Selected and focused are set together; other rows keep their selection.
    if (!m_pList->SetItemState(nRow, nBits, nBits))
        return FALSE;
    if (bEnsureVisible)
        m_pList->EnsureVisible(nRow, FALSE);
    return TRUE;
}

void CTiListBase::UnSelectAllItem()
{
    if (IsLive())
        m_pList->SetItemState(-1, 0, LVIS_SELECTED);
}

BOOL CTiListBase::IsSelectItem(int nRow) const
{
    return IsLive() && (m_pList->GetItemState(nRow, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

// Invalidates only the client area below a visible header, without erasing, so the header inside
// the list's client area is not repainted.
void CTiListBase::InvalidatePro()
{
    if (!IsLive())
        return;
    CRect client;
    m_pList->GetClientRect(&client);
    HWND hHeader = reinterpret_cast<HWND>(m_pList->SendMessage(LVM_GETHEADER));
    if (hHeader && ::IsWindowVisible(hHeader)) {
        CRect header;
        ::GetWindowRect(hHeader, &header);
        m_pList->ScreenToClient(&header);
        // Header coordinates are turned into client ones before the top is clipped to its bottom
        // edge.
        client.top = std::max(client.top, header.bottom);
    }
    m_pList->InvalidateRect(&client, FALSE);
}

// ===========================================================================
// 4. Persistence
// ===========================================================================

int CTiListBase::GetListId() const { return IsLive() ? m_pList->GetDlgCtrlID() : 0; }

BOOL CTiListBase::SavePlacement(const wchar_t* lpszName)
{
    if (!IsLive())
        return FALSE;
    CString text, field;
    const int nCount = GetColumnCount();
    // Widths in column-index order, comma-separated, e.g. "120,80,200".
    for (int i = 0; i < nCount; ++i) {
        field.Format(L"%d,", m_pList->GetColumnWidth(i));
        text += field;
    }
    text.TrimRight(L',');
    // The storage entry combines the width entry name, the list's control id and the caller's
    // name, so lists and names keep separate records.
    const CString entry = CTiPlacementManager::CreateSectionString(kWidthEntry, GetListId(), lpszName ? lpszName : L"");
    return CTiPlacementManager::GetInstance()->PutString(kSection, entry, text);
}

BOOL CTiListBase::LoadPlacement(const wchar_t* lpszName)
{
    if (!IsLive())
        return FALSE;
    const CString entry = CTiPlacementManager::CreateSectionString(kWidthEntry, GetListId(), lpszName ? lpszName : L"");
    const CString text = CTiPlacementManager::GetInstance()->GetString(kSection, entry, L"");
    // Nothing stored returns FALSE; otherwise TRUE even when no field was applied.
    if (text.IsEmpty())
        return FALSE;
    const int nCount = GetColumnCount();
    int nStart = 0;
    // Walks the fields one per column; empty fields leave that column's width. Trace "120,80":
    // field "120", nStart 4; no comma left, so field "80", nStart 7 past the length ends the loop.
    // Extra fields are ignored.
    for (int i = 0; i < nCount && nStart <= text.GetLength(); ++i) {
        int nEnd = text.Find(L',', nStart);
        if (nEnd < 0)
            nEnd = text.GetLength();
        const CString field = text.Mid(nStart, nEnd - nStart);
        if (!field.IsEmpty())
            m_pList->SetColumnWidth(i, _wtoi(field));
        nStart = nEnd + 1;
    }
    return TRUE;
}

BOOL CTiListBase::SaveOrLoadColumnOrder(int bSave)
{
    // m_pColumnOrder points at the text the order is kept in; without it, or a live list, nothing
    // happens.
    if (!m_pColumnOrder || !IsLive())
        return FALSE;
    const int nCount = GetColumnCount();
    std::vector<int> order(static_cast<size_t>(nCount));
    if (bSave) {
        CString text, field;
        if (nCount > 0 && m_pList->GetColumnOrderArray(order.data(), nCount)) {
            // Saved as column indexes in display order separated by spaces, e.g. "2 0 1".
            for (int nColumn : order) {
                field.Format(L"%d ", nColumn);
                text += field;
            }
        }
        text.TrimRight(L' ');
        *m_pColumnOrder = text;
        return TRUE;
    }
    // Decimal numbers separated by anything else; the first nCount of them
    // are applied when they name every column once.
    std::vector<int> numbers;
    const wchar_t* p = *m_pColumnOrder;
    while (*p && static_cast<int>(numbers.size()) < nCount) {
        if (*p < L'0' || *p > L'9') {
            ++p;
            continue;
        }
        long long nValue = 0;
        while (*p >= L'0' && *p <= L'9') {
            // Digits stop accumulating once the value passes the column count, so a long run can't
            // overflow and still ends at or above the count. Example with 3 columns: "100" stops
            // at 10, giving -1.
            if (nValue <= nCount)
                nValue = nValue * 10 + (*p - L'0');
            ++p;
        }
        // Any value not below the count is kept as -1 so the check below rejects the whole order.
        numbers.push_back(nValue < nCount ? static_cast<int>(nValue) : -1);
    }
    // Fewer numbers than columns, or no columns, loads nothing.
    if (nCount == 0 || static_cast<int>(numbers.size()) != nCount)
        return FALSE;
    std::vector<bool> seen(static_cast<size_t>(nCount), false);
    for (int nColumn : numbers) {
        // A rejected or repeated column fails the load: "0 0 1" is refused, "2 0 1" is applied.
        if (nColumn < 0 || seen[static_cast<size_t>(nColumn)])
            return FALSE;
        seen[static_cast<size_t>(nColumn)] = true;
    }
    if (!m_pList->SetColumnOrderArray(nCount, numbers.data()))
        return FALSE;
    // The whole list, header included, is redrawn in the new order.
    m_pList->Invalidate();
    return TRUE;
}

// ===========================================================================
// 5. Geometry
// ===========================================================================

CRect CTiListBase::GetRealSubItemRect(int nRow, int nColumn) const
{
    CRect rect;
    if (!IsLive() || !m_pList->GetSubItemRect(nRow, nColumn, LVIR_BOUNDS, rect))
        return CRect();
    if (nColumn == 0) {
        // Column 0's bounds are the whole row: take its own span from the header.
        HWND hHeader = reinterpret_cast<HWND>(m_pList->SendMessage(LVM_GETHEADER));
        const int nFirst = OrderToIndex(0);
        CRect first, zero;
        if (hHeader && nFirst >= 0 && ::SendMessageW(hHeader, HDM_GETITEMRECT, nFirst, reinterpret_cast<LPARAM>(&first)) &&
            ::SendMessageW(hHeader, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&zero))) {
            // The difference between the row's left and the first displayed column's header left
            // is the horizontal scroll; column 0's header span moved by it gives its place in the
            // client area. Example: scrolled 30, header span 100..180 becomes 70..150.
            const int nOffset = rect.left - first.left;
            rect.left = zero.left + nOffset;
            rect.right = zero.right + nOffset;
        } else {
            // Without the header rects, column 0 is taken to start at the row's left with its own
            // width.
            rect.right = rect.left + m_pList->GetColumnWidth(0);
        }
    }
    return rect;
}

CRect CTiListBase::GetStateIconRect(int nRow) const
{
    if (!IsLive() || !IsCheckBox())
        return CRect();
    // The label column is the first displayed one when m_bKeepLabelLeft is set, else column 0; a
    // failed lookup falls back to 0.
    const int nLabel = m_bKeepLabelLeft ? OrderToIndex(0) : 0;
    const CRect cell = GetRealSubItemRect(nRow, nLabel < 0 ? 0 : nLabel);
    if (cell.IsRectEmpty())
        return CRect();
    // The box is the small-icon width but no taller than the cell minus one pixel above and below.
    // Example: icon 16, cell 20 high, left 0, offset 2 gives 2..18.
    const int nBox = std::min(::GetSystemMetrics(SM_CXSMICON), cell.Height() - 2);
    CRect rect(cell.left + m_nCheckBoxXOff, cell.top + 1, 0, cell.bottom - 1);
    const int nIconLeft = rect.left + nBox + 1;
    // When the box would pass the cell's right edge, it is clipped there.
    rect.right = nIconLeft - 1 < cell.right ? nIconLeft - 1 : cell.right + 1;
    return rect;
}

int CTiListBase::GetLabelWidth() const
{
    if (!IsLive())
        return 0;
    const int nLabel = m_bKeepLabelLeft ? OrderToIndex(0) : 0;
    return m_pList->GetColumnWidth(nLabel < 0 ? 0 : nLabel);
}

void CTiListBase::JustifyFirstColumn()
{
    // Only column 0 is fitted, to its text or caption, whichever the platform finds wider.
    if (IsLive() && GetColumnCount() > 0)
        m_pList->SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
}

int CTiListBase::HitTest(CPoint point, UINT* pFlags) const
{
    if (!IsLive())
        return -1;
    LVHITTESTINFO info = {};
    info.pt = point;
    const int nItem = m_pList->HitTest(&info);
    UINT nFlags = info.flags;
    // The platform doesn't know where the owner-drawn check box sits, so for such lists the flags
    // are recomputed: state icon first, then icon, then label; otherwise the platform's flags
    // stand.
    if (nItem >= 0 && (m_pList->GetStyle() & LVS_OWNERDRAWFIXED) && IsCheckBox()) {
        CRect label, icon;
        m_pList->GetItemRect(nItem, &label, LVIR_LABEL);
        m_pList->GetItemRect(nItem, &icon, LVIR_ICON);
        if (GetStateIconRect(nItem).PtInRect(point))
            nFlags = TI_LVHT_ONITEMSTATEICON;
        else if (icon.PtInRect(point))
            nFlags = LVHT_ONITEMICON;
        else if (label.PtInRect(point))
            nFlags = LVHT_ONITEMLABEL;
    }
    if (pFlags)
        *pFlags = nFlags;
    return nItem;
}

// ===========================================================================
// 6. Painting
// ===========================================================================

void CTiListBase::DrawStateIcon(CDC* pDC, LVITEMW* pItem, CRect rect, DWORD dwState)
{
    const int nBox = std::min(rect.Width(), rect.Height());
    // The box is capped at 13 pixels and centred; 2 pixels or less draws nothing.
    if (nBox <= 2)
        return;
    const int nSide = std::min(nBox, 13);
    const CRect box = CTiGdiHelper::GetBoxFromRect(rect, CSize(nSide, nSide), TI_ALIGN_HCENTER | TI_ALIGN_VCENTER);
    // State image index 2 in bits 12 and up draws checked, any other unchecked; the selected bit
    // is dropped so the box keeps its unselected look.
    const int nCheck = ((pItem->state & LVIS_STATEIMAGEMASK) >> 12) == 2 ? 1 : 0;
    CTiVisualManager::GetInstance()->DrawCheckFlag(pDC, box, nCheck, dwState & ~TI_STATE_SELECTED);
}

void CTiListBase::DrawSmallIcon(CDC* pDC, LVITEMW* pItem, CRect rect, DWORD)
{
    CImageList* pImages = m_pList->GetImageList(LVSIL_SMALL);
    // Nothing without a small image list, an image index or width; the icon is left-aligned and
    // centred vertically.
    if (!pImages || !pImages->GetSafeHandle() || pItem->iImage < 0 || rect.Width() <= 0)
        return;
    int cx = 0, cy = 0;
    ::ImageList_GetIconSize(pImages->GetSafeHandle(), &cx, &cy);
    ::ImageList_Draw(pImages->GetSafeHandle(), pItem->iImage, pDC->GetSafeHdc(), rect.left,
                     rect.top + (rect.Height() - cy) / 2, ILD_TRANSPARENT);
}

void CTiListBase::DrawSubItemText(CDC* pDC, LVITEMW* pItem, LVCOLUMNW* pColumn, CRect rect, DWORD dwState)
{
    if (!pItem->pszText || !*pItem->pszText || rect.Width() <= 0)
        return;
    UINT nFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    const int nJustify = pColumn->fmt & LVCFMT_JUSTIFYMASK;
    // The column's format picks the alignment: LVCFMT_RIGHT gives DT_RIGHT, centre gives
    // DT_CENTER, anything else left.
    nFormat |= nJustify == LVCFMT_CENTER ? DT_CENTER : nJustify == LVCFMT_RIGHT ? DT_RIGHT : DT_LEFT;
    COLORREF clr = GetRowTextColor(pItem->iItem);
    // A selected row, or one without its own text colour, takes the palette's colour for its
    // state.
    if (clr == TI_CLR_NONE || (dwState & TI_STATE_SELECTED))
        clr = CTiVisualManager::GetInstance()->GetListPalette().GetDrawTextColor(dwState);
    DrawTextW(pDC, rect, pItem->pszText, clr, TI_CLR_NONE, nFormat);
}

void CTiListBase::DrawItemImpl(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An item id that reads negative as an int is skipped.
    if (!IsLive() || static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const int nRow = static_cast<int>(lpDrawItemStruct->itemID);
    CTiVisualManager* pManager = CTiVisualManager::GetInstance();

    // 1. The item and the row's state.
    wchar_t text[1025] = {};
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE | LVIF_PARAM;
    item.iItem = nRow;
    // All state bits are requested, including the state image bits the check box uses.
    item.stateMask = 0xFFFF;
    item.pszText = text;
    item.cchTextMax = 1024;
    m_pList->GetItem(&item);
    DWORD dwState = m_pList->IsWindowEnabled() ? TI_STATE_ENABLED : 0;
    // Focused is drawn only while the list itself holds the keyboard focus.
    if ((item.state & LVIS_FOCUSED) && ::GetFocus() == m_pList->GetSafeHwnd())
        dwState |= TI_STATE_FOCUSED;
    if (item.state & LVIS_SELECTED)
        dwState |= TI_STATE_SELECTED;
    const BOOL bFullRow = IsFullRowSel();
    const BOOL bSelected = (dwState & TI_STATE_SELECTED) != 0;

    // 2. The row.
    CRect row(lpDrawItemStruct->rcItem);
    // Leaves the bottom pixel for the grid line.
    if (IsGridLines())
        row.bottom -= 1;

    // 3. The background.
    const COLORREF clrBack = GetRowBackColor(nRow);
    // A row colour of its own wins unless selected; a selected row without full-row selection gets
    // the plain background here, its selection drawn later on the label cell only.
    if (clrBack == TI_CLR_NONE || bSelected) {
        if (bFullRow)
            pManager->DrawListItemBk(pDC, row, dwState);
        else
            pManager->FillSolid(pDC, row, pManager->GetListPalette().GetBkColor(0));
    } else {
        pManager->FillSolid(pDC, row, clrBack);
    }

    // 4. The font.
    HFONT hListFont = reinterpret_cast<HFONT>(m_pList->SendMessage(WM_GETFONT));
    CFont bold;
    // The bold font copies the list font, or the default GUI font, with only the weight changed.
    if (GetRowTextBold(nRow)) {
        LOGFONTW lf = {};
        ::GetObjectW(hListFont ? static_cast<HGDIOBJ>(hListFont) : ::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        lf.lfWeight = FW_BOLD;
        bold.CreateFontIndirect(&lf);
    }
    // The scope object is declared after the bold font, so on return it goes first, before the
    // font it selected.
    CSelectObjectScope font(pDC->GetSafeHdc(), bold.GetSafeHandle() ? bold.GetSafeHandle() : hListFont);

    // 5. The cells in display order.
    const int nCount = GetColumnCount();
    std::vector<int> order(static_cast<size_t>(nCount));
    // Without columns only the background is drawn.
    if (nCount == 0 || !m_pList->GetColumnOrderArray(order.data(), nCount))
        return;
    const int nLabel = m_bKeepLabelLeft ? order[0] : 0;
    const int nSpacing = m_nColumnSpacing;
    // Without full-row selection the selected bit is cleared once the label cell is drawn, so the
    // cells after it draw their text unselected.
    DWORD dwCellState = dwState;
    for (int nPos = 0; nPos < nCount; ++nPos) {
        const int nColumn = order[static_cast<size_t>(nPos)];
        CRect cell = GetRealSubItemRect(nRow, nColumn);
        cell.top = row.top;
        cell.bottom = row.bottom;
        // The first displayed cell reaches the row's left edge.
        if (nPos == 0)
            cell.left = row.left;
        if (cell.Width() <= 0)
            continue;
        const BOOL bIsLabel = nColumn == nLabel;
        // The sort shade is painted unless the row is selected, except for non-label cells without
        // full-row selection, which get no selection background.
        if (nColumn == m_nSortCol && m_clrSortCol != TI_CLR_NONE &&
            (!bSelected || (!bFullRow && !bIsLabel)))
            pManager->FillSolid(pDC, cell, m_clrSortCol);
        CRect textRect = cell;
        if (bIsLabel) {
            if (bSelected && !bFullRow)
                pManager->DrawListItemBk(pDC, cell, dwState);
            int nLeft = cell.left + 2;
            if (IsCheckBox()) {
                CRect state = GetStateIconRect(nRow);
                // Aligns the check box to this cell's left edge plus m_nCheckBoxXOff, keeping the
                // vertical span from GetStateIconRect.
                state.OffsetRect(cell.left + m_nCheckBoxXOff - state.left, 0);
                if (!state.IsRectEmpty()) {
                    DrawStateIcon(pDC, &item, state, dwState);
                    nLeft = state.right + 3;
                }
            }
            CImageList* pImages = m_pList->GetImageList(LVSIL_SMALL);
            if (pImages && pImages->GetSafeHandle() && item.iImage >= 0) {
                int cx = 0, cy = 0;
                ::ImageList_GetIconSize(pImages->GetSafeHandle(), &cx, &cy);
                // The icon is clipped to the cell's right edge, and the text starts 2 pixels after
                // it.
                DrawSmallIcon(pDC, &item, CRect(nLeft, cell.top, std::min(nLeft + cx, static_cast<int>(cell.right)), cell.bottom), dwState);
                nLeft += cx + 2;
            }
            textRect.left = nLeft;
            // The first displayed cell keeps a 2-pixel right margin, others the column spacing.
            textRect.right -= nPos == 0 ? 2 : nSpacing;
            if (!bFullRow)
                dwCellState &= ~TI_STATE_SELECTED;
        } else {
            textRect.DeflateRect(nSpacing, 0);
        }
        wchar_t cellText[1025] = {};
        LVITEMW sub = item;
        sub.iSubItem = nColumn;
        sub.pszText = cellText;
        // Column 0's text came with the item; other cells are asked for by subitem.
        if (nColumn == 0) {
            wcsncpy(cellText, text, 1024);
        } else {
            LVITEMW query = {};
            query.iSubItem = nColumn;
            query.pszText = cellText;
            query.cchTextMax = 1024;
            m_pList->SendMessage(LVM_GETITEMTEXTW, nRow, reinterpret_cast<LPARAM>(&query));
        }
        LVCOLUMNW column = {};
        column.mask = LVCF_FMT;
        m_pList->GetColumn(nColumn, &column);
        DrawSubItemText(pDC, &sub, &column, textRect, bIsLabel ? dwState : dwCellState);
    }
}

// ===========================================================================
// 7. Message entry points
// ===========================================================================

void CTiListBase::PreSubclassWindowImpl()
{
    if (!IsLive())
        return;
    // Owner drawing makes the list call DrawItemImpl and MeasureItemImpl; full-row selection
    // starts on and the list's font is taken over.
    m_pList->ModifyStyle(0, LVS_OWNERDRAWFIXED);
    EnableFullRowSel(TRUE);
    if (CFont* pFont = m_pList->GetFont())
        tiSetFont(*pFont);
    if (m_pHeader && m_pHeader->GetSafeHwnd())
        return;
    HWND hHeader = reinterpret_cast<HWND>(m_pList->SendMessage(LVM_GETHEADER));
    if (!hHeader)
        return;
    // A header object without a window is attached to the list's header; with none, a new one is
    // created and SetHeaderCtrl attaches it.
    if (m_pHeader)
        m_pHeader->SubclassWindow(hHeader);
    else
        SetHeaderCtrl(new CTiHeaderCtrl);
}

LRESULT CTiListBase::OnColumnclickImpl(NMHDR* pNMHDR)
{
    if (!m_bHeaderSort)
        return 0;
    const int nColumn = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    bool bAscending = !m_bAscending;
    // With a header, the direction is the opposite of the flag GetSortedCol writes into bShown;
    // without one, the opposite of the last sort's, for whichever column is clicked.
    if (m_pHeader) {
        bool bShown = true;
        m_pHeader->GetSortedCol(&bShown);
        bAscending = !bShown;
    }
    OnSortColumnBegin(nColumn, bAscending);
    SortList(nColumn, bAscending, TRUE);
    OnSortColumnEnd(nColumn, bAscending);
    return 0;
}

BOOL CTiListBase::ToggleCheckAt(CPoint point)
{
    UINT nFlags = 0;
    const int nItem = HitTest(point, &nFlags);
    if (nItem < 0 || nFlags != TI_LVHT_ONITEMSTATEICON)
        return FALSE;
    const UINT nState = m_pList->GetItemState(nItem, LVIS_STATEIMAGEMASK);
    // Index 2 becomes 1 and any other becomes 2, so an unchecked or image-less row turns checked.
    // TRUE tells the caller the click was handled.
    const UINT nNew = ((nState >> 12) == 2 ? 1u : 2u) << 12;
    m_pList->SetItemState(nItem, nNew, LVIS_STATEIMAGEMASK);
    return TRUE;
}

BOOL CTiListBase::OnLButtonDownImpl(UINT, CPoint point) { return ToggleCheckAt(point); }

// The second press of a double click arrives here, so it also toggles once.
BOOL CTiListBase::OnLButtonDblClkImpl(UINT, CPoint point) { return ToggleCheckAt(point); }

// Focus changes repaint the rows because the focused state depends on the list holding focus.
void CTiListBase::OnSetFocusImpl() { InvalidatePro(); }

void CTiListBase::OnKillFocusImpl() { InvalidatePro(); }

void CTiListBase::OnDestroyImpl()
{
    // Widths are saved under the empty name, the one LoadPlacement(L"") reads.
    if (IsAutoPlacement())
        SavePlacement(L"");
}

void CTiListBase::MeasureItemImpl(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // -1 leaves the height the platform proposed.
    if (m_nItemHeight > -1)
        lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nItemHeight);
}
