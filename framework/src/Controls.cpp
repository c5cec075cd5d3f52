// Controls.cpp - the control wrappers of afxwin.h and afxcmn.h.
#include "HandleMap.h"
#include "afxcmn.h"

namespace {

// The common-control classes, registered once per process.
void InitCommonControlClasses()
{
    // The lambda runs once per process on first use, with thread-safe static initialization. Its
    // result is kept but never checked, so a failed registration is not retried.
    static const BOOL bDone = [] {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        return ::InitCommonControlsEx(&icc);
    }();
    (void)bDone;
}

// The reflected WM_DRAWITEM of an owner-drawn control that answers nothing else itself.
template <class TControl>
BOOL DrawItemNotify(TControl* pControl, UINT message, LPARAM lParam, LRESULT* pResult)
{
    // Only WM_DRAWITEM is taken; anything else returns FALSE and counts as unhandled.
    if (message != WM_DRAWITEM)
        return FALSE;
    pControl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // pResult may be null; otherwise TRUE reports that the item was drawn.
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}

BOOL CreateControl(CWnd* pWnd, LPCTSTR lpszClass, LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    InitCommonControlClasses();
    // The classes are registered first so the common-control class names resolve. The qualified
    // call binds to CWnd's own Create, so no derived override of Create is entered again.
    return pWnd->CWnd::Create(lpszClass, lpszText, dwStyle, rect, pParentWnd, nID);
}

} // namespace

// ---------------------------------------------------------------------------
// afxwin.h controls

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_STATICW, lpszText, dwStyle, rect, pParentWnd, nID);
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_BUTTONW, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// Left empty, so an owner-drawn button paints nothing unless a derived class overrides DrawItem.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A map entry (ON_WM_DRAWITEM_REFLECT, ...) comes first; the virtual otherwise.
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return DrawItemNotify(this, message, lParam, pResult);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_EDITW, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    ::SendMessageW(m_hWnd, EM_SETSEL, nStartChar, nEndChar);
    // EM_SETSEL only moves the selection; EM_SCROLLCARET then scrolls it into view unless
    // bNoScroll is set.
    if (!bNoScroll)
        ::SendMessageW(m_hWnd, EM_SCROLLCARET, 0, 0);
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_LISTBOXW, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    // LB_GETTEXTLEN counts without the terminator and gives LB_ERR for a bad index, which leaves
    // the string empty.
    const int nLen = (int)::SendMessageW(m_hWnd, LB_GETTEXTLEN, nIndex, 0);
    if (nLen == LB_ERR) {
        rString.Empty();
        return;
    }
    ::SendMessageW(m_hWnd, LB_GETTEXT, nIndex, (LPARAM)rString.GetBufferSetLength(nLen));
    // GetBufferSetLength(nLen) leaves room for nLen characters plus the terminator that LB_GETTEXT
    // writes. ReleaseBuffer then takes the length from that terminator.
    rString.ReleaseBuffer();
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    // The low word is the nearest item's index. A non-zero high word means the point lies outside
    // the client area.
    const DWORD dw = (DWORD)::SendMessageW(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    bOutside = HIWORD(dw) != 0;
    return LOWORD(dw);
}

namespace {

// The owner-draw messages a list or combo box object answers itself.
template <class TControl>
BOOL OwnerDrawNotify(TControl* pControl, UINT message, LPARAM lParam, LRESULT* pResult)
{
    // DrawItem, MeasureItem and DeleteItem report TRUE.
    LRESULT lResult = TRUE;
    switch (message) {
    case WM_DRAWITEM:
        pControl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        pControl->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        // The result orders the two items: negative, zero or positive. The base CompareItem always
        // says 0, equal.
        lResult = pControl->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case WM_DELETEITEM:
        pControl->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    default:
        // Messages other than these four return FALSE, unhandled.
        return FALSE;
    }
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

} // namespace

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A map entry (ON_WM_DRAWITEM_REFLECT, ...) comes first; the virtuals otherwise.
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return OwnerDrawNotify(this, message, lParam, pResult);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return OwnerDrawNotify(this, message, lParam, pResult);
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_COMBOBOXW, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    const int nLen = (int)::SendMessageW(m_hWnd, CB_GETLBTEXTLEN, nIndex, 0);
    if (nLen == CB_ERR) {
        rString.Empty();
        return;
    }
    ::SendMessageW(m_hWnd, CB_GETLBTEXT, nIndex, (LPARAM)rString.GetBufferSetLength(nLen));
    rString.ReleaseBuffer();
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_SCROLLBARW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    // cbSize must be set before the call. nMask picks which fields the control fills in.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}

// ---------------------------------------------------------------------------
// afxcmn.h controls

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, PROGRESS_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    // PBM_GETRANGE fills the PBRANGE with both ends; its return value, one end chosen by wParam,
    // is not used.
    PBRANGE range{};
    ::SendMessageW(m_hWnd, PBM_GETRANGE, FALSE, (LPARAM)&range);
    nLower = range.iLow;
    nUpper = range.iHigh;
}

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, TRACKBAR_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_TABCONTROLW, nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    // Delegates to the TCITEM overload with a text-only mask, so no image or data is set.
    return InsertItem(nItem, &item);
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    // Returns a wrapper for the list the control held before, null when it had none.
    return CImageList::FromHandle((HIMAGELIST)::SendMessageW(m_hWnd, TCM_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_HEADERW, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A map entry (ON_WM_DRAWITEM_REFLECT, ...) comes first; the virtual otherwise.
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return DrawItemNotify(this, message, lParam, pResult);
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_LISTVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    LVITEMW item{};
    item.iSubItem = nSubItem;
    CString text;
    // The buffer grows 256, 1024, 4096 and so on. LVM_GETITEMTEXTW returns the characters copied,
    // and nLen - 1 means the buffer was full and the text may be cut short. A 300-character text
    // gives 255 at 256, then 300 < 1023 at 1024, which ends the loop.
    for (int nLen = 256;; nLen *= 4) {
        item.cchTextMax = nLen;
        item.pszText = text.GetBufferSetLength(nLen);
        const int nRes = (int)::SendMessageW(m_hWnd, LVM_GETITEMTEXTW, nItem, (LPARAM)&item);
        if (nRes < nLen - 1) {
            // The length comes from the returned count, not from a search for the terminator.
            text.ReleaseBuffer(nRes);
            return text;
        }
    }
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText);
    // The item index travels in wParam, so iItem stays unset.
    return (BOOL)::SendMessageW(m_hWnd, LVM_SETITEMTEXTW, nItem, (LPARAM)&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMW item{};
    // iSubItem stays 0, since the data belongs to the whole item. When the message fails, lParam
    // stays 0 and 0 is returned.
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    ::SendMessageW(m_hWnd, LVM_GETITEMW, 0, (LPARAM)&item);
    return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return (BOOL)::SendMessageW(m_hWnd, LVM_SETITEMW, 0, (LPARAM)&item);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMW item{};
    item.state = nState;
    item.stateMask = nMask;
    // Only the state bits set in nMask change; nItem -1 applies the change to every item.
    return (BOOL)::SendMessageW(m_hWnd, LVM_SETITEMSTATE, nItem, (LPARAM)&item);
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // left carries the LVIR_ code into the control, which overwrites the whole rectangle with the
    // result.
    lpRect->left = (LONG)nCode;
    return (BOOL)::SendMessageW(m_hWnd, LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // In the same way, top carries the sub-item and left the area code in.
    ref.top = iSubItem;
    ref.left = nArea;
    return (BOOL)::SendMessageW(m_hWnd, LVM_GETSUBITEMRECT, iItem, (LPARAM)&ref);
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return CImageList::FromHandle(
        (HIMAGELIST)::SendMessageW(m_hWnd, LVM_SETIMAGELIST, nImageListType, (LPARAM)pImageList->GetSafeHandle()));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPWSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // A -1 leaves the width or sub-item out of the mask, so the control uses its own value.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    // Returns the new column's index, or -1 on failure.
    return (int)::SendMessageW(m_hWnd, LVM_INSERTCOLUMNW, nCol, (LPARAM)&column);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    // The item record is zeroed, so iSubItem is 0, as insertion needs.
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A map entry (ON_WM_DRAWITEM_REFLECT, ...) comes first; the virtual otherwise.
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return DrawItemNotify(this, message, lParam, pResult);
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    InitCommonControlClasses();
    // A topmost popup owned by the parent window, created at CW_USEDEFAULT position and size.
    return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), nullptr);
}

void CToolTipCtrl::FillInToolInfo(TOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // Zeroed, so every field not set here is 0 in every message built from the record.
    ti = TOOLINFOW{};
    // Version 5 of the common controls rejects mingw's larger record.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    if (nIDTool == 0) {
        // The window itself is the tool; its parent, or the window when it has
        // none, hears the notifications.
        HWND hParent = ::GetParent(pWnd->m_hWnd);
        // uId then holds the tool window's handle, which TTF_IDISHWND tells the control.
        ti.hwnd = hParent != nullptr ? hParent : pWnd->m_hWnd;
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    } else {
        // The tool is an area of pWnd named by nIDTool, with its rectangle taken from AddTool or
        // SetToolRect.
        ti.hwnd = pWnd->m_hWnd;
        ti.uFlags = TTF_SUBCLASS;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFOW ti;
    // DelTool, UpdateTipText, GetToolInfo, SetToolRect and GetText rebuild the same hwnd and uId
    // pair, so they reach the tool AddTool registered.
    FillInToolInfo(ti, pWnd, nIDTool);
    // A null rectangle leaves the rect empty; a window tool (nIDTool 0) does not use it.
    if (lpRectTool != nullptr)
        ti.rect = *lpRectTool;
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    return (BOOL)::SendMessageW(m_hWnd, TTM_ADDTOOLW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessageW(m_hWnd, TTM_DELTOOLW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    ::SendMessageW(m_hWnd, TTM_UPDATETIPTEXTW, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    FillInToolInfo(ti, pWnd, nIDTool);
    // Returns FALSE when the control has no tool with this hwnd and uId.
    return (BOOL)::SendMessageW(m_hWnd, TTM_GETTOOLINFOW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // lpRect must not be null.
    ti.rect = *lpRect;
    ::SendMessageW(m_hWnd, TTM_NEWTOOLRECTW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    str.Empty();
    // Either window missing leaves the string empty, as set above.
    if (m_hWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // Given the buffer's size the control copies up to INFOTIPSIZE characters
    // (without one, 80).
    WCHAR szText[INFOTIPSIZE + 1] = {};
    ti.lpszText = szText;
    ::SendMessageW(m_hWnd, TTM_GETTEXTW, INFOTIPSIZE + 1, (LPARAM)&ti);
    // The buffer starts zeroed, so a tool the control does not know gives an empty string.
    str = szText;
}
