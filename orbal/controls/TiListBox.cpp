// TiListBox.cpp - CTiListBoxEx, CTiCheckListBox and CTiListBox.
#include "TiListBox.h"

#include <algorithm>
#include <cwchar>

#include "draw/TiDCScope.h"
#include "draw/TiVisualManager.h"

namespace {

// The state word of a list box item being drawn.
DWORD ItemState(const DRAWITEMSTRUCT* pDis, BOOL bEnabled)
{
    // Enabled only when the caller's flag is set and Windows did not mark the item ODS_DISABLED;
    // for example, ODS_SELECTED|ODS_FOCUS with bEnabled TRUE gives
    // TI_STATE_ENABLED|TI_STATE_SELECTED|TI_STATE_FOCUSED.
    DWORD dwState = bEnabled && !(pDis->itemState & ODS_DISABLED) ? TI_STATE_ENABLED : 0;
    if (pDis->itemState & ODS_SELECTED)
        dwState |= TI_STATE_SELECTED;
    if (pDis->itemState & ODS_FOCUS)
        dwState |= TI_STATE_FOCUSED;
    return dwState;
}

// The text of a list box item.
CString ItemText(const CListBox& box, int nIndex)
{
    CString text;
    box.GetText(nIndex, text);
    return text;
}

// The font's height plus room above and below: the default row height.
int RowHeightFromFont(CWnd* pWnd)
{
    // WM_GETFONT returns null while the control uses the system font, so the metrics fall back to
    // DEFAULT_GUI_FONT.
    HFONT hFont = reinterpret_cast<HFONT>(pWnd->SendMessage(WM_GETFONT));
    HDC hDC = ::GetDC(pWnd->GetSafeHwnd());
    TEXTMETRICW tm = {};
    {
        // The scope puts the previous font back before the DC is released.
        CSelectObjectScope font(hDC, hFont ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(DEFAULT_GUI_FONT));
        ::GetTextMetricsW(hDC, &tm);
    }
    ::ReleaseDC(pWnd->GetSafeHwnd(), hDC);
    // Six pixels of padding above the text height; a 13-pixel font gives 19-pixel rows.
    return tm.tmHeight + 6;
}

} // namespace

// ===========================================================================
// CTiListBoxEx
// ===========================================================================

IMPLEMENT_DYNAMIC(CTiListBoxEx, CListBox)

CTiListBoxEx::CTiListBoxEx() = default;

CTiListBoxEx::~CTiListBoxEx() = default;

BOOL CTiListBoxEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The styles are added to whatever the caller passes. LBS_NOTIFY is needed because without it
    // the list box sends no LBN_SELCHANGE, and OnSelChange never runs.
    return CListBox::Create(dwStyle | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, rect, pParentWnd, nID);
}

// Each item setter returns FALSE for an index with no record and otherwise repaints without
// erasing, so the new look shows at once.
BOOL CTiListBoxEx::SetItemTextColor(int nIndex, COLORREF clr)
{
    if (!IsValid(nIndex))
        return FALSE;
    m_items[static_cast<size_t>(nIndex)].clrText = clr;
    Invalidate(FALSE);
    return TRUE;
}

COLORREF CTiListBoxEx::GetItemTextColor(int nIndex) const
{
    return IsValid(nIndex) ? m_items[static_cast<size_t>(nIndex)].clrText : TI_CLR_NONE;
}

BOOL CTiListBoxEx::SetItemBackColor(int nIndex, COLORREF clr)
{
    if (!IsValid(nIndex))
        return FALSE;
    m_items[static_cast<size_t>(nIndex)].clrBack = clr;
    Invalidate(FALSE);
    return TRUE;
}

COLORREF CTiListBoxEx::GetItemBackColor(int nIndex) const
{
    return IsValid(nIndex) ? m_items[static_cast<size_t>(nIndex)].clrBack : TI_CLR_NONE;
}

BOOL CTiListBoxEx::SetItemBold(int nIndex, BOOL bBold)
{
    if (!IsValid(nIndex))
        return FALSE;
    m_items[static_cast<size_t>(nIndex)].bBold = bBold != FALSE;
    Invalidate(FALSE);
    return TRUE;
}

// An index with no record reads as not bold.
BOOL CTiListBoxEx::GetItemBold(int nIndex) const { return IsValid(nIndex) && m_items[static_cast<size_t>(nIndex)].bBold; }

BOOL CTiListBoxEx::SetItemImage(int nIndex, int nImage)
{
    if (!IsValid(nIndex))
        return FALSE;
    m_items[static_cast<size_t>(nIndex)].nImage = nImage;
    Invalidate(FALSE);
    return TRUE;
}

int CTiListBoxEx::GetItemImage(int nIndex) const
{
    return IsValid(nIndex) ? m_items[static_cast<size_t>(nIndex)].nImage : -1;
}

BOOL CTiListBoxEx::EnableItem(int nIndex, BOOL bEnable)
{
    if (!IsValid(nIndex))
        return FALSE;
    m_items[static_cast<size_t>(nIndex)].bEnabled = bEnable != FALSE;
    // Clearing the selection goes through OnSetCurSel, which lets -1 pass and resets m_nLastSel to
    // -1, so OnSelChange cannot restore this item later.
    if (!bEnable && GetCurSel() == nIndex)
        CListBox::SetCurSel(-1);
    Invalidate(FALSE);
    return TRUE;
}

BOOL CTiListBoxEx::IsItemEnabled(int nIndex) const
{
    return IsValid(nIndex) && m_items[static_cast<size_t>(nIndex)].bEnabled;
}

// The height is always stored. Before the window exists, PreSubclassWindow applies it; zero or
// less means the font's height plus padding.
void CTiListBoxEx::SetRowHeight(int nHeight)
{
    m_nRowHeight = nHeight;
    if (m_hWnd)
        CListBox::SetItemHeight(0, static_cast<UINT>(nHeight > 0 ? nHeight : RowHeightFromFont(this)));
}

int CTiListBoxEx::MoveItem(int nFrom, int nTo)
{
    const int nCount = GetCount();
    // Rejects a bad source or target and any LBS_SORT list box. Because nTo < nCount, the target
    // is still a valid insert position after the delete.
    if (!IsValid(nFrom) || nTo < 0 || nTo >= nCount || (GetStyle() & LBS_SORT))
        return -1;
    if (nFrom == nTo)
        return nTo;
    // Text, data, record and selection are read before DeleteString drops the item. OnDeleteString
    // erases the record and OnInsertString adds a blank one at nNew, which the saved record then
    // overwrites.
    const CString text = ItemText(*this, nFrom);
    const DWORD_PTR dwData = GetItemData(nFrom);
    const ItemInfo info = m_items[static_cast<size_t>(nFrom)];
    const BOOL bSelected = GetCurSel() == nFrom;
    SetRedraw(FALSE);
    DeleteString(static_cast<UINT>(nFrom));
    // The index is taken after the delete. With 5 items, moving 1 to 3 leaves 4 items, and
    // inserting at 3 puts the item at index 3; moving to 4 appends it at index 4.
    const int nNew = InsertString(nTo, text);
    if (nNew >= 0) {
        SetItemData(nNew, dwData);
        m_items[static_cast<size_t>(nNew)] = info;
        if (bSelected)
            CListBox::SetCurSel(nNew);
    }
    SetRedraw(TRUE);
    Invalidate(FALSE);
    return nNew;
}

// The top item cannot move up. MoveDown on the last item asks for index GetCount(), which MoveItem
// rejects with -1.
int CTiListBoxEx::MoveUp(int nIndex) { return nIndex > 0 ? MoveItem(nIndex, nIndex - 1) : -1; }

int CTiListBoxEx::MoveDown(int nIndex) { return MoveItem(nIndex, nIndex + 1); }

int CTiListBoxEx::MoveTop(int nIndex) { return MoveItem(nIndex, 0); }

int CTiListBoxEx::MoveBottom(int nIndex) { return MoveItem(nIndex, GetCount() - 1); }

void CTiListBoxEx::DrawLeading(CDC*, int, const CRect&, DWORD) {}

void CTiListBoxEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const int nIndex = static_cast<int>(lpDrawItemStruct->itemID);
    // itemID arrives as -1 when an empty list draws its focus. The record check also skips items
    // that have no record.
    if (nIndex < 0 || !IsValid(nIndex))
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const ItemInfo& info = m_items[static_cast<size_t>(nIndex)];
    const DWORD dwState = ItemState(lpDrawItemStruct, IsWindowEnabled() && info.bEnabled);
    CTiVisualManager* pManager = CTiVisualManager::GetInstance();
    CRect rect(lpDrawItemStruct->rcItem);
    // A disabled item keeps the list's background; only its text turns grey.
    if ((dwState & TI_STATE_SELECTED) || info.clrBack == TI_CLR_NONE)
        pManager->DrawListItemBk(pDC, rect, IsWindowEnabled() ? (dwState | TI_STATE_ENABLED) : dwState);
    else
        pManager->FillSolid(pDC, rect, info.clrBack);

    CRect content = rect;
    content.left += 3;
    // The leading room starts 3 pixels in, and the content moves 2 pixels past it.
    // CTiCheckListBox's hit test relies on this same offset.
    const int nLeading = GetLeadingWidth();
    if (nLeading > 0) {
        DrawLeading(pDC, nIndex, CRect(content.left, rect.top, content.left + nLeading, rect.bottom), dwState);
        content.left += nLeading + 2;
    }
    // The icon is centred vertically; a disabled item's icon is blended to half strength.
    if (m_pImages && m_pImages->GetSafeHandle() && info.nImage >= 0) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(m_pImages->GetSafeHandle(), &cx, &cy);
        ::ImageList_Draw(m_pImages->GetSafeHandle(), info.nImage, pDC->GetSafeHdc(), content.left,
                         rect.top + (rect.Height() - cy) / 2, info.bEnabled ? ILD_TRANSPARENT : ILD_BLEND50);
        content.left += cx + 3;
    }
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    CFont bold;
    if (info.bBold) {
        // The bold font is the current font's LOGFONT with only its weight changed.
        LOGFONTW lf = {};
        ::GetObjectW(hFont ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        lf.lfWeight = FW_BOLD;
        bold.CreateFontIndirect(&lf);
    }
    // Declared after bold, so this scope is destroyed first: the old font is reselected before the
    // bold CFont deletes its handle.
    CSelectObjectScope font(pDC->GetSafeHdc(), bold.GetSafeHandle() ? bold.GetSafeHandle() : hFont);
    COLORREF clr = info.clrText;
    // The item's own text colour is used only when the item is enabled and not selected; otherwise
    // the palette colour for dwState applies.
    if (clr == TI_CLR_NONE || (dwState & TI_STATE_SELECTED) || !(dwState & TI_STATE_ENABLED))
        clr = pManager->GetListPalette().GetDrawTextColor(dwState);
    DrawTextW(pDC, content, ItemText(*this, nIndex), clr, TI_CLR_NONE,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CTiListBoxEx::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // An 18-pixel fallback. PreSubclassWindow then sets the real height through SetItemHeight.
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nRowHeight > 0 ? m_nRowHeight : 18);
}

void CTiListBoxEx::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    // Strings the list box held before subclassing never passed through OnAddString, so every
    // existing item gets a default record here.
    FillRecords();
    if (CFont* pFont = GetFont())
        tiSetFont(*pFont);
    // Dialog list boxes are measured before they are subclassed.
    CListBox::SetItemHeight(0, static_cast<UINT>(m_nRowHeight > 0 ? m_nRowHeight : RowHeightFromFont(this)));
}

void CTiListBoxEx::FillRecords()
{
    // Asks the window directly. An LB_ERR count is clamped to zero records.
    const int nCount = m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0)) : 0;
    m_items.assign(static_cast<size_t>(std::max(nCount, 0)), ItemInfo());
}

BEGIN_MESSAGE_MAP(CTiListBoxEx, CListBox)
    ON_MESSAGE(LB_ADDSTRING, &CTiListBoxEx::OnAddString)
    ON_MESSAGE(LB_INSERTSTRING, &CTiListBoxEx::OnInsertString)
    ON_MESSAGE(LB_DELETESTRING, &CTiListBoxEx::OnDeleteString)
    ON_MESSAGE(LB_RESETCONTENT, &CTiListBoxEx::OnResetContent)
    ON_MESSAGE(LB_SETCURSEL, &CTiListBoxEx::OnSetCurSel)
    ON_CONTROL_REFLECT_EX(LBN_SELCHANGE, &CTiListBoxEx::OnSelChange)
END_MESSAGE_MAP()

LRESULT CTiListBoxEx::OnAddString(WPARAM, LPARAM)
{
    // Default lets the list box add the string and returns its index, sorted position included, or
    // a negative error. A record is inserted only at a real index, keeping m_items parallel to the
    // items.
    const LRESULT lResult = Default();
    if (lResult >= 0 && lResult <= static_cast<LRESULT>(m_items.size()))
        m_items.insert(m_items.begin() + lResult, ItemInfo());
    return lResult;
}

LRESULT CTiListBoxEx::OnInsertString(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    if (lResult >= 0 && lResult <= static_cast<LRESULT>(m_items.size()))
        m_items.insert(m_items.begin() + lResult, ItemInfo());
    return lResult;
}

LRESULT CTiListBoxEx::OnDeleteString(WPARAM wParam, LPARAM)
{
    // wParam is the deleted index. Default returns LB_ERR if the index did not exist, and then no
    // record is removed.
    const LRESULT lResult = Default();
    if (lResult != LB_ERR && IsValid(static_cast<int>(wParam)))
        m_items.erase(m_items.begin() + static_cast<int>(wParam));
    return lResult;
}

LRESULT CTiListBoxEx::OnResetContent(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    // Clears all records at once, matching the emptied list box.
    m_items.clear();
    return lResult;
}

LRESULT CTiListBoxEx::OnSetCurSel(WPARAM wParam, LPARAM)
{
    // A disabled item cannot become the selection.
    const int nIndex = static_cast<int>(wParam);
    // Returning LB_ERR without calling Default leaves the window's selection unchanged.
    if (IsValid(nIndex) && !m_items[static_cast<size_t>(nIndex)].bEnabled)
        return LB_ERR;
    const LRESULT lResult = Default();
    // Read back after Default so OnSelChange has a selection it can revert to.
    m_nLastSel = static_cast<int>(::SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0));
    return lResult;
}

BOOL CTiListBoxEx::OnSelChange()
{
    const int nSel = GetCurSel();
    if (IsValid(nSel) && !m_items[static_cast<size_t>(nSel)].bEnabled) {
        // Back to the previous selection; the parent does not hear of the click.
        CListBox::SetCurSel(IsItemEnabled(m_nLastSel) ? m_nLastSel : -1);
        return TRUE;
    }
    // The selection is accepted, and returning FALSE lets the reflected LBN_SELCHANGE go on to the
    // parent.
    m_nLastSel = nSel;
    return FALSE;
}

// ===========================================================================
// CTiCheckListBox
// ===========================================================================

IMPLEMENT_DYNAMIC(CTiCheckListBox, CTiListBoxEx)

CTiCheckListBox::CTiCheckListBox() = default;

CTiCheckListBox::~CTiCheckListBox() = default;

BOOL CTiCheckListBox::SetCheck(int nIndex, int nCheck)
{
    if (!IsValid(nIndex))
        return FALSE;
    // Any nonzero nCheck is stored as 1. When exclusive, checking item 2 while item 0 is checked
    // unchecks item 0.
    m_items[static_cast<size_t>(nIndex)].nCheck = nCheck ? 1 : 0;
    if (nCheck && m_bExclusive)
        UnOtherCheck(nIndex);
    Invalidate(FALSE);
    return TRUE;
}

int CTiCheckListBox::GetCheck(int nIndex) const
{
    return IsValid(nIndex) ? m_items[static_cast<size_t>(nIndex)].nCheck : 0;
}

void CTiCheckListBox::UnOtherCheck(int nIndex)
{
    // An nIndex outside the records unchecks every item. The repaint is skipped when there is no
    // window.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (static_cast<int>(i) != nIndex)
            m_items[i].nCheck = 0;
    if (m_hWnd)
        Invalidate(FALSE);
}

int CTiCheckListBox::GetLeadingWidth() const { return 15; }

void CTiCheckListBox::DrawLeading(CDC* pDC, int nIndex, const CRect& rect, DWORD dwState)
{
    // A 13x13 box, left-aligned and vertically centred in the 15-pixel leading room.
    const CRect box = CTiGdiHelper::GetBoxFromRect(rect, CSize(13, 13), TI_ALIGN_LEFT | TI_ALIGN_VCENTER);
    // The box takes the item's enabled and focus bits but is never drawn in the selected look.
    CTiVisualManager::GetInstance()->DrawCheckFlag(pDC, box, GetCheck(nIndex), dwState & ~TI_STATE_SELECTED);
}

void CTiCheckListBox::ToggleCheck(int nIndex)
{
    // Disabled items never toggle and send no notice.
    if (!IsItemEnabled(nIndex))
        return;
    SetCheck(nIndex, GetCheck(nIndex) ? 0 : 1);
    // Sent only after the record changed, so a parent that calls GetCheck while handling
    // TI_CLBN_CHKCHANGE reads the new value.
    CWnd* pParent = GetParent();
    if (pParent)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), TI_CLBN_CHKCHANGE),
                             reinterpret_cast<LPARAM>(m_hWnd));
}

BEGIN_MESSAGE_MAP(CTiCheckListBox, CTiListBoxEx)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CTiCheckListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    BOOL bOutside = TRUE;
    const int nIndex = static_cast<int>(ItemFromPoint(point, bOutside));
    CRect item;
    // The hit region matches DrawItem: the 3-pixel inset plus the leading width, so x < item.left
    // + 18.
    if (!bOutside && GetItemRect(nIndex, &item) != LB_ERR && point.x < item.left + 3 + GetLeadingWidth()) {
        ToggleCheck(nIndex);
        // A click on a disabled item's box is swallowed here, so it never reaches the list box and
        // cannot select it.
        if (!IsItemEnabled(nIndex))
            return;
    }
    CTiListBoxEx::OnLButtonDown(nFlags, point);
}

void CTiCheckListBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click is two clicks on the box, never a toggle more.
    CTiListBoxEx::OnLButtonDblClk(nFlags, point);
    // Windows sends WM_LBUTTONDBLCLK in place of the second button-down, so routing it here gives
    // that second click its toggle too.
    OnLButtonDown(nFlags, point);
}

void CTiCheckListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Space toggles the selected item and is consumed; with no selection it falls through to the
    // default handling.
    if (nChar == VK_SPACE && GetCurSel() >= 0) {
        ToggleCheck(GetCurSel());
        return;
    }
    CTiListBoxEx::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ===========================================================================
// CTiListBox
// ===========================================================================

IMPLEMENT_DYNAMIC(CTiListBox, CListBox)

CTiListBox::CTiListBox() = default;

CTiListBox::~CTiListBox() = default;

BOOL CTiListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CListBox::Create(dwStyle | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, rect, pParentWnd, nID);
}

void CTiListBox::Dynamic2Sort(bool bAscending)
{
    struct Entry
    {
        CString text;
        DWORD_PTR dwData;
        bool bSelected;
    };
    const int nCount = GetCount();
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(std::max(nCount, 0)));
    // Only the one item that GetCurSel reports is remembered as selected.
    const int nSel = GetCurSel();
    for (int i = 0; i < nCount; ++i)
        entries.push_back(Entry{ItemText(*this, i), GetItemData(i), i == nSel});
    // stable_sort keeps items that are equal ignoring case in their old order, in both directions;
    // ascending "b","A","a" becomes "A","a","b".
    std::stable_sort(entries.begin(), entries.end(), [bAscending](const Entry& a, const Entry& b) {
        const int n = _wcsicmp(a.text, b.text);
        return bAscending ? n < 0 : n > 0;
    });
    SetRedraw(FALSE);
    for (int i = 0; i < nCount; ++i) {
        const Entry& entry = entries[static_cast<size_t>(i)];
        // Each position is rewritten in place by deleting and reinserting at the same index, which
        // keeps the count and indexes steady through the loop.
        DeleteString(static_cast<UINT>(i));
        InsertString(i, entry.text);
        SetItemData(i, entry.dwData);
        if (entry.bSelected)
            SetCurSel(i);
    }
    SetRedraw(TRUE);
    Invalidate(FALSE);
}

void CTiListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const int nIndex = static_cast<int>(lpDrawItemStruct->itemID);
    // itemID is -1 when an empty list draws only its focus.
    if (nIndex < 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const DWORD dwState = ItemState(lpDrawItemStruct, IsWindowEnabled());
    CTiVisualManager* pManager = CTiVisualManager::GetInstance();
    CRect rect(lpDrawItemStruct->rcItem);
    pManager->DrawListItemBk(pDC, rect, dwState);
    CSelectObjectScope font(pDC->GetSafeHdc(), reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    rect.left += 4;
    DrawTextW(pDC, rect, ItemText(*this, nIndex), pManager->GetListPalette().GetDrawTextColor(dwState),
              TI_CLR_NONE, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CTiListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // Always the font height plus padding; this list box stores no height of its own.
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(RowHeightFromFont(this));
}
