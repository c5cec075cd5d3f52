// afxcmn.h - wrappers of the common controls.
//
// Classes: CImageList, CProgressCtrl, CSliderCtrl, CTabCtrl, CHeaderCtrl,
// CListCtrl, CToolTipCtrl.
//
// Each wrapper is a thin layer over the control's messages; the semantics
// are the control's own.
#pragma once

#include "afxwin.h"

// Owns an image list and destroys it when destroyed (unless detached).
class AFX_FRAMEWORK_API CImageList : public CObject
{
    // DECLARE_DYNCREATE lets the framework create this class from its run-time class, while the
    // control wrappers below only declare DECLARE_DYNAMIC and are created through their Create
    // methods.
    DECLARE_DYNCREATE(CImageList)
public:
// Attributes
    HIMAGELIST m_hImageList = nullptr;

    // The handle starts null, so no list exists until Create or Attach has run.
    CImageList() = default;
    ~CImageList() override;

    // Lets a CImageList be passed wherever the API wants an HIMAGELIST; it yields null before
    // Create or Attach.
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return this == nullptr ? nullptr : m_hImageList; }
    // A permanent or temporary object for the handle; null for null.
    static CImageList* PASCAL FromHandle(HIMAGELIST hImageList);
    // Each inline wrapper here forwards m_hImageList to the matching ImageList_ function, so
    // Create or Attach must have run first.
    int GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const { return ::ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo); }
    COLORREF SetBkColor(COLORREF cr) { return ::ImageList_SetBkColor(m_hImageList, cr); }
    COLORREF GetBkColor() const { return ::ImageList_GetBkColor(m_hImageList); }

// Operations
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // A list from a bitmap resource found through the resource chain.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask);
    // Attach adopts an existing handle as m_hImageList, which the class rule then makes this
    // object's to destroy, unless Detach hands it back first.
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    // Both Add overloads append a bitmap, one with a separate mask bitmap and one with a colour to
    // treat as transparent; each returns the new image's index.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    // ImageList_ReplaceIcon with index -1 appends the icon instead of replacing one, and returns
    // the new index, or -1 on failure.
    int Add(HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
    // ImageList_Remove with -1 removes every image in the list.
    BOOL Remove(int nImage) { return ::ImageList_Remove(m_hImageList, nImage); }
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    // The same call as Add(HICON), but with a real index it overwrites that image in place.
    int Replace(int nImage, HICON hIcon) { return ::ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
    // ImageList_GetIcon builds a new icon, which the caller owns and must free with DestroyIcon.
    HICON ExtractIcon(int nImage) { return ::ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    // nOverlay is one-based, and drawing calls refer to it through INDEXTOOVERLAYMASK.
    BOOL SetOverlayImage(int nImage, int nOverlay) { return ::ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay); }
    // Grows or shrinks the list to exactly uNewCount images; slots added by growing hold no
    // picture until Replace fills them.
    BOOL SetImageCount(UINT uNewCount) { return ::ImageList_SetImageCount(m_hImageList, uNewCount); }
    // The size of each image, or (0, 0) without a list.
    CSize GetImageSize() const;
    // Overwrites pimldp->himl with this list, so the caller fills in everything else, including
    // cbSize, but not the list handle.
    BOOL DrawIndirect(IMAGELISTDRAWPARAMS* pimldp) { pimldp->himl = m_hImageList; return ::ImageList_DrawIndirect(pimldp); }
    // This object becomes a copy of another list (its own handle, the same images).
    BOOL Create(CImageList* pImageList);
};

// A wrapper with no state of its own beyond the window handle; every member sends a progress-bar
// message to m_hWnd.
class AFX_FRAMEWORK_API CProgressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // MAKELPARAM packs each bound into 16 bits, so this form only covers short ranges; SetRange(0,
    // 100) sends lParam 0x00640000. Use SetRange32 for wider bounds.
    void SetRange(short nLower, short nUpper) { ::SendMessageW(m_hWnd, PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
    // Sends the bounds unpacked, in wParam and lParam, so the full int range is kept.
    void SetRange32(int nLower, int nUpper) { ::SendMessageW(m_hWnd, PBM_SETRANGE32, nLower, nUpper); }
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const { return (int)::SendMessageW(m_hWnd, PBM_GETPOS, 0, 0); }
    // SetPos, OffsetPos and StepIt each return the position from before the change.
    int SetPos(int nPos) { return (int)::SendMessageW(m_hWnd, PBM_SETPOS, nPos, 0); }
    // Moves by nPos relative to the current position instead of to an absolute one.
    int OffsetPos(int nPos) { return (int)::SendMessageW(m_hWnd, PBM_DELTAPOS, nPos, 0); }
    int SetStep(int nStep) { return (int)::SendMessageW(m_hWnd, PBM_SETSTEP, nStep, 0); }
    // Advances by the increment SetStep last gave; on passing the maximum the bar wraps back to
    // the minimum.
    int StepIt() { return (int)::SendMessageW(m_hWnd, PBM_STEPIT, 0, 0); }
};

// Like CProgressCtrl, a stateless wrapper that sends trackbar messages to m_hWnd.
class AFX_FRAMEWORK_API CSliderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetPos() const { return (int)::SendMessageW(m_hWnd, TBM_GETPOS, 0, 0); }
    // wParam TRUE makes the slider redraw at the new position at once.
    void SetPos(int nPos) { ::SendMessageW(m_hWnd, TBM_SETPOS, TRUE, nPos); }
    // MAKELPARAM keeps only 16 bits of each bound; with the default bRedraw FALSE the slider is
    // not repainted until something else redraws it.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) { ::SendMessageW(m_hWnd, TBM_SETRANGE, bRedraw, MAKELPARAM(nMin, nMax)); }
    int GetRangeMin() const { return (int)::SendMessageW(m_hWnd, TBM_GETRANGEMIN, 0, 0); }
    int GetRangeMax() const { return (int)::SendMessageW(m_hWnd, TBM_GETRANGEMAX, 0, 0); }
};

// A stateless wrapper that sends tab-control messages to m_hWnd.
class AFX_FRAMEWORK_API CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const { return (int)::SendMessageW(m_hWnd, TCM_GETITEMCOUNT, 0, 0); }
    // Returns -1 when no tab is selected.
    int GetCurSel() const { return (int)::SendMessageW(m_hWnd, TCM_GETCURSEL, 0, 0); }
    // Returns the previous selection or -1; TCN_SELCHANGING and TCN_SELCHANGE are not sent for
    // this call, so the owner must switch its page itself.
    int SetCurSel(int nItem) { return (int)::SendMessageW(m_hWnd, TCM_SETCURSEL, nItem, 0); }
    // The text-only form; the TCITEM overload below takes the full item and, like this one,
    // returns the new tab's index or -1.
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem) { return (LONG)::SendMessageW(m_hWnd, TCM_INSERTITEMW, nItem, (LPARAM)pTabCtrlItem); }
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const { return (BOOL)::SendMessageW(m_hWnd, TCM_GETITEMW, nItem, (LPARAM)pTabCtrlItem); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const { return (BOOL)::SendMessageW(m_hWnd, TCM_GETITEMRECT, nItem, (LPARAM)lpRect); }
    BOOL DeleteItem(int nItem) { return (BOOL)::SendMessageW(m_hWnd, TCM_DELETEITEM, nItem, 0); }
    BOOL DeleteAllItems() { return (BOOL)::SendMessageW(m_hWnd, TCM_DELETEALLITEMS, 0, 0); }
    // bLarger: the window rectangle for a display area; else the display area of a window rectangle.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) { ::SendMessageW(m_hWnd, TCM_ADJUSTRECT, bLarger, (LPARAM)lpRect); }
    // Returns the previous list, wrapped through CImageList::FromHandle.
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const { return CImageList::FromHandle((HIMAGELIST)::SendMessageW(m_hWnd, TCM_GETIMAGELIST, 0, 0)); }
    // Returns the index of the tab under the point in pHitTestInfo, or -1, and fills its flags
    // field.
    int HitTest(TCHITTESTINFO* pHitTestInfo) const { return (int)::SendMessageW(m_hWnd, TCM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    int GetRowCount() const { return (int)::SendMessageW(m_hWnd, TCM_GETROWCOUNT, 0, 0); }
    // Width and height travel packed in one LPARAM; the CSize(DWORD) constructor unpacks the
    // returned low and high words into the old width and height.
    CSize SetItemSize(CSize size) { return CSize((DWORD)::SendMessageW(m_hWnd, TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy))); }
};

// A stateless wrapper that sends header-control messages to m_hWnd.
class AFX_FRAMEWORK_API CHeaderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const { return (int)::SendMessageW(m_hWnd, HDM_GETITEMCOUNT, 0, 0); }
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const { return (BOOL)::SendMessageW(m_hWnd, HDM_GETITEMW, nPos, (LPARAM)pHeaderItem); }
    BOOL SetItem(int nPos, HDITEM* pHeaderItem) { return (BOOL)::SendMessageW(m_hWnd, HDM_SETITEMW, nPos, (LPARAM)pHeaderItem); }
    int InsertItem(int nPos, HDITEM* phdi) { return (int)::SendMessageW(m_hWnd, HDM_INSERTITEMW, nPos, (LPARAM)phdi); }
    BOOL DeleteItem(int nPos) { return (BOOL)::SendMessageW(m_hWnd, HDM_DELETEITEM, nPos, 0); }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const { return (BOOL)::SendMessageW(m_hWnd, HDM_GETITEMRECT, nIndex, (LPARAM)lpRect); }
    BOOL Layout(HDLAYOUT* pHeaderLayout) { return (BOOL)::SendMessageW(m_hWnd, HDM_LAYOUT, 0, (LPARAM)pHeaderLayout); }
    int HitTest(HDHITTESTINFO* pHeaderHitTestInfo) { return (int)::SendMessageW(m_hWnd, HDM_HITTEST, 0, (LPARAM)pHeaderHitTestInfo); }
    // piArray must have room for iCount entries, which should be the item count, for the control
    // to fill in the left-to-right display order.
    BOOL GetOrderArray(LPINT piArray, int iCount) const { return (BOOL)::SendMessageW(m_hWnd, HDM_GETORDERARRAY, iCount, (LPARAM)piArray); }
    BOOL SetOrderArray(int iCount, LPINT piArray) { return (BOOL)::SendMessageW(m_hWnd, HDM_SETORDERARRAY, iCount, (LPARAM)piArray); }
    // Maps a display position to the item index that appears there, which can differ after the
    // user drags columns.
    int OrderToIndex(int nOrder) const { return (int)::SendMessageW(m_hWnd, HDM_ORDERTOINDEX, nOrder, 0); }
    // The argument's handle comes from GetSafeHandle, and the previous list comes back through
    // FromHandle.
    CImageList* SetImageList(CImageList* pImageList) { return CImageList::FromHandle((HIMAGELIST)::SendMessageW(m_hWnd, HDM_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle())); }
    CImageList* GetImageList() const { return CImageList::FromHandle((HIMAGELIST)::SendMessageW(m_hWnd, HDM_GETIMAGELIST, 0, 0)); }

    // Paints an owner-drawn item; the parent's WM_DRAWITEM is reflected here.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// A stateless wrapper over the list-view messages; the state of items and columns lives in the
// control itself.
class AFX_FRAMEWORK_API CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
// Attributes
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const { return (int)::SendMessageW(m_hWnd, LVM_GETITEMCOUNT, 0, 0); }
    DWORD GetExtendedStyle() const { return (DWORD)::SendMessageW(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); }
    // wParam 0 means every extended style bit is affected, so dwNewStyle replaces the whole set;
    // to add one bit, OR it with GetExtendedStyle() first. Returns the old styles.
    DWORD SetExtendedStyle(DWORD dwNewStyle) { return (DWORD)::SendMessageW(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle); }
    // The header's wrapper comes from CWnd::FromHandle and may be a temporary object, so the
    // pointer should not be kept past the current message.
    CHeaderCtrl* GetHeaderCtrl() const { return static_cast<CHeaderCtrl*>(CWnd::FromHandle((HWND)::SendMessageW(m_hWnd, LVM_GETHEADER, 0, 0))); }
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    // Item data is the application's own value stored in the item's lParam; SetItemData stores it
    // and GetItemData reads it back.
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    // Only the state bits named in nMask are returned.
    UINT GetItemState(int nItem, UINT nMask) const { return (UINT)::SendMessageW(m_hWnd, LVM_GETITEMSTATE, nItem, nMask); }
    // Changes only the bits in nMask to their values in nState: SetItemState(i, LVIS_SELECTED,
    // LVIS_SELECTED) selects item i, and SetItemState(i, 0, LVIS_SELECTED) deselects it.
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // nItem -1 starts the search before the first item; nFlags such as LVNI_SELECTED choose what
    // matches, and the result is -1 when no more items match, which ends the usual loop.
    int GetNextItem(int nItem, int nFlags) const { return (int)::SendMessageW(m_hWnd, LVM_GETNEXTITEM, nItem, MAKELPARAM(nFlags, 0)); }
    int GetSelectionMark() const { return (int)::SendMessageW(m_hWnd, LVM_GETSELECTIONMARK, 0, 0); }
    // nCode is one of LVIR_BOUNDS, LVIR_ICON or LVIR_LABEL.
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    int GetColumnWidth(int nCol) const { return (int)::SendMessageW(m_hWnd, LVM_GETCOLUMNWIDTH, nCol, 0); }
    BOOL SetColumnWidth(int nCol, int cx) { return (BOOL)::SendMessageW(m_hWnd, LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0)); }
    // nImageListType is LVSIL_NORMAL, LVSIL_SMALL or LVSIL_STATE; returns the list that was there
    // before.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    // CLR_NONE as the colour gives the control no background fill.
    COLORREF SetBkColor(COLORREF cr) { return (COLORREF)::SendMessageW(m_hWnd, LVM_SETBKCOLOR, 0, cr); }
    COLORREF SetTextBkColor(COLORREF cr) { return (COLORREF)::SendMessageW(m_hWnd, LVM_SETTEXTBKCOLOR, 0, cr); }
    COLORREF SetTextColor(COLORREF cr) { return (COLORREF)::SendMessageW(m_hWnd, LVM_SETTEXTCOLOR, 0, cr); }
    COLORREF GetBkColor() const { return (COLORREF)::SendMessageW(m_hWnd, LVM_GETBKCOLOR, 0, 0); }
    COLORREF GetTextColor() const { return (COLORREF)::SendMessageW(m_hWnd, LVM_GETTEXTCOLOR, 0, 0); }
    CImageList* GetImageList(int nImageList) const { return CImageList::FromHandle((HIMAGELIST)::SendMessageW(m_hWnd, LVM_GETIMAGELIST, nImageList, 0)); }
    // The caller sets mask, iItem and iSubItem; for LVIF_TEXT it must also supply a pszText buffer
    // and its size in cchTextMax.
    BOOL GetItem(LVITEM* pItem) const { return (BOOL)::SendMessageW(m_hWnd, LVM_GETITEMW, 0, (LPARAM)pItem); }
    BOOL SetItem(const LVITEM* pItem) { return (BOOL)::SendMessageW(m_hWnd, LVM_SETITEMW, 0, (LPARAM)pItem); }
    // Sets what nMask names (LVIF_TEXT, LVIF_IMAGE, LVIF_STATE, LVIF_PARAM, LVIF_INDENT)
    // of an item (nSubItem 0) or a subitem.
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                 LPARAM lParam);
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                 LPARAM lParam, int nIndent);
    // As with GetItem, pColumn->mask says which fields to fill, and text needs a caller buffer.
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const { return (BOOL)::SendMessageW(m_hWnd, LVM_GETCOLUMNW, nCol, (LPARAM)pColumn); }
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn) { return (BOOL)::SendMessageW(m_hWnd, LVM_SETCOLUMNW, nCol, (LPARAM)pColumn); }
    // iCount must equal the column count, and piArray must hold that many entries.
    BOOL GetColumnOrderArray(LPINT piArray, int iCount) const { return (BOOL)::SendMessageW(m_hWnd, LVM_GETCOLUMNORDERARRAY, iCount, (LPARAM)piArray); }
    BOOL SetColumnOrderArray(int iCount, LPINT piArray) { return (BOOL)::SendMessageW(m_hWnd, LVM_SETCOLUMNORDERARRAY, iCount, (LPARAM)piArray); }
    // nArea is LVIR_BOUNDS, LVIR_ICON or LVIR_LABEL.
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    int GetTopIndex() const { return (int)::SendMessageW(m_hWnd, LVM_GETTOPINDEX, 0, 0); }
    int GetCountPerPage() const { return (int)::SendMessageW(m_hWnd, LVM_GETCOUNTPERPAGE, 0, 0); }
    int GetSelectedCount() const { return (int)::SendMessageW(m_hWnd, LVM_GETSELECTEDCOUNT, 0, 0); }
    // Measures the text in pixels in the control's current font; a column sized to this value also
    // needs room for its margins.
    int GetStringWidth(LPCTSTR lpsz) const { return (int)::SendMessageW(m_hWnd, LVM_GETSTRINGWIDTHW, 0, (LPARAM)lpsz); }
    // For a virtual (LVS_OWNERDATA) list this sets the item count; for an ordinary list it only
    // reserves memory for that many items.
    void SetItemCount(int nItems) { ::SendMessageW(m_hWnd, LVM_SETITEMCOUNT, nItems, 0); }

// Operations
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return (BOOL)::SendMessageW(m_hWnd, LVM_DELETECOLUMN, nCol, 0); }
    // Both text forms return the index the item actually got, which differs from nItem in a sorted
    // list, or -1 on failure.
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(const LVITEM* pItem) { return (int)::SendMessageW(m_hWnd, LVM_INSERTITEMW, 0, (LPARAM)pItem); }
    // Each later item's index drops by one after the delete.
    BOOL DeleteItem(int nItem) { return (BOOL)::SendMessageW(m_hWnd, LVM_DELETEITEM, nItem, 0); }
    BOOL DeleteAllItems() { return (BOOL)::SendMessageW(m_hWnd, LVM_DELETEALLITEMS, 0, 0); }
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) { return (BOOL)::SendMessageW(m_hWnd, LVM_ENSUREVISIBLE, nItem, bPartialOK); }
    // The callback receives the two items' item data, not their indices, plus dwData, and returns
    // a negative, zero or positive value as for any sort comparison.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) { return (BOOL)::SendMessageW(m_hWnd, LVM_SORTITEMS, dwData, (LPARAM)pfnCompare); }
    // Returns the index of the item at pHitTestInfo->pt, or -1, and sets the flags saying which
    // part was hit.
    int HitTest(LVHITTESTINFO* pHitTestInfo) const { return (int)::SendMessageW(m_hWnd, LVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    // Like HitTest, but also fills iSubItem with the column under the point.
    int SubItemHitTest(LVHITTESTINFO* pInfo) { return (int)::SendMessageW(m_hWnd, LVM_SUBITEMHITTEST, 0, (LPARAM)pInfo); }
    // Only invalidates the items; they repaint at the next WM_PAINT unless the caller forces it
    // with UpdateWindow.
    BOOL RedrawItems(int nFirst, int nLast) { return (BOOL)::SendMessageW(m_hWnd, LVM_REDRAWITEMS, nFirst, nLast); }
    BOOL Update(int nItem) { return (BOOL)::SendMessageW(m_hWnd, LVM_UPDATE, nItem, 0); }
    BOOL Scroll(CSize size) { return (BOOL)::SendMessageW(m_hWnd, LVM_SCROLL, size.cx, size.cy); }

// Overridables
    // Paints an owner-drawn item; the parent's WM_DRAWITEM is reflected here.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// A wrapper over a tooltip window; each tool is named by a window plus an id, which FillInToolInfo
// puts into the TOOLINFO that the tool methods send.
class AFX_FRAMEWORK_API CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    // A tooltip window owned by pParentWnd.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // The default LPSTR_TEXTCALLBACK text makes the tooltip ask for its text through
    // TTN_GETDISPINFO each time it is shown.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    // The tool's text, up to INFOTIPSIZE characters (empty when there is no such tool).
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    int GetToolCount() const { return (int)::SendMessageW(m_hWnd, TTM_GETTOOLCOUNT, 0, 0); }
    void Activate(BOOL bActivate) { ::SendMessageW(m_hWnd, TTM_ACTIVATE, bActivate, 0); }
    // Mouse messages must be relayed this way for tools whose windows the tooltip does not see,
    // usually from PreTranslateMessage.
    void RelayEvent(LPMSG lpMsg) { ::SendMessageW(m_hWnd, TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }
    // TTDT_AUTOMATIC derives the initial, reshow and autopop delays in proportion from this single
    // value in milliseconds.
    void SetDelayTime(UINT nDelay) { ::SendMessageW(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, nDelay); }
    // Setting a maximum width makes long tips wrap onto several lines; -1 allows any width.
    // Returns the previous value.
    int SetMaxTipWidth(int iWidth) { return (int)::SendMessageW(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth); }
    void Pop() { ::SendMessageW(m_hWnd, TTM_POP, 0, 0); }
    void Update() { ::SendMessageW(m_hWnd, TTM_UPDATE, 0, 0); }
    // Sets just one delay, named by dwDuration (TTDT_INITIAL, TTDT_RESHOW or TTDT_AUTOPOP); a
    // negative iTime returns it to its default.
    void SetDelayTime(DWORD dwDuration, int iTime) { ::SendMessageW(m_hWnd, TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0)); }
    int GetDelayTime(DWORD dwDuration) const { return (int)::SendMessageW(m_hWnd, TTM_GETDELAYTIME, dwDuration, 0); }
    int GetMaxTipWidth() const { return (int)::SendMessageW(m_hWnd, TTM_GETMAXTIPWIDTH, 0, 0); }
    void SetTipBkColor(COLORREF clr) { ::SendMessageW(m_hWnd, TTM_SETTIPBKCOLOR, clr, 0); }
    void SetTipTextColor(COLORREF clr) { ::SendMessageW(m_hWnd, TTM_SETTIPTEXTCOLOR, clr, 0); }
    COLORREF GetTipBkColor() const { return (COLORREF)::SendMessageW(m_hWnd, TTM_GETTIPBKCOLOR, 0, 0); }
    COLORREF GetTipTextColor() const { return (COLORREF)::SendMessageW(m_hWnd, TTM_GETTIPTEXTCOLOR, 0, 0); }
    void SetMargin(LPRECT lprc) { ::SendMessageW(m_hWnd, TTM_SETMARGIN, 0, (LPARAM)lprc); }
    void GetMargin(LPRECT lprc) const { ::SendMessageW(m_hWnd, TTM_GETMARGIN, 0, (LPARAM)lprc); }
    // uIcon names a standard icon such as TTI_INFO, or TTI_NONE for a title with no icon.
    BOOL SetTitle(UINT uIcon, LPCTSTR lpstrTitle) { return (BOOL)::SendMessageW(m_hWnd, TTM_SETTITLEW, uIcon, (LPARAM)lpstrTitle); }
    BOOL GetToolInfo(TOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void SetToolInfo(TOOLINFOW* pToolInfo) { ::SendMessageW(m_hWnd, TTM_SETTOOLINFOW, 0, (LPARAM)pToolInfo); }
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    // Shows or hides a tracking tooltip (TTF_TRACK) and moves it.
    void TrackActivate(BOOL bActivate, TOOLINFOW* pToolInfo) { ::SendMessageW(m_hWnd, TTM_TRACKACTIVATE, bActivate, (LPARAM)pToolInfo); }
    // x and y are screen coordinates, packed by MAKELPARAM into 16 bits each.
    void TrackPosition(int x, int y) { ::SendMessageW(m_hWnd, TTM_TRACKPOSITION, 0, MAKELPARAM(x, y)); }

protected:
    // Fills ti with what identifies the tool from pWnd and nIDTool; the protected helper behind
    // the tool methods that take those two arguments.
    void FillInToolInfo(TOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};
