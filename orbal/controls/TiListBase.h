// TiListBase.h - the engine shared by the library's report lists: owner-drawn
// rows with their own colours, a tinted sort column, typed click-to-sort,
// check boxes drawn by the library, a header of the library's own, and saved
// column widths and order.
//
// Classes: CTiListBase.
//
// The mix-in keeps all the state; CTiListCtrl and CTiListView route their
// window messages into its ...Impl entry points. Row properties (bold, back
// and text colour) belong to row indexes: inserting, deleting or sorting rows
// leaves them where they are. Column widths are stored in the placement store
// under the section "ListCtrl" (SavePlacement, LoadPlacement); the column
// order goes to a string that the caller binds (SetColumnOrderDataPoint).
#pragma once

#include <afxcmn.h>

#include <memory>
#include <unordered_map>

#include "TiHeaderCtrl.h"
#include "TiSortClass.h"
#include "draw/TiGdiHelper.h"
#include "windows/TiWndBase.h"

// The state-icon (check box) hit of HitTest.
#define TI_LVHT_ONITEMSTATEICON 8

// The engine behind the library's report lists.
class AFX_EXT_CLASS CTiListBase : public CTiWndBase
{
public:
    CTiListBase();
    ~CTiListBase() override;
    CTiListBase(const CTiListBase&) = delete;
    CTiListBase& operator=(const CTiListBase&) = delete;

// Attributes
    // The column the list is sorted by (-1 none) and the direction.
    int GetCurSortCol() const { return m_nSortCol; }
    bool GetSortAscending() const { return m_bAscending; }
    // How a column's cells compare; columns without a type use the default type.
    void SetColumnSortStype(int nColumn, TiSortType eType) { m_sortTypes[nColumn] = eType; }
    void SetDefaultSortStype(TiSortType eType) { m_eDefaultSort = eType; }
    TiSortType GetColumnSortStype(int nColumn) const;
    // A header click sorts.
    void EnableHeaderSort(BOOL bEnable = TRUE) { m_bHeaderSort = bEnable != FALSE; }
    // The sorted column's cell colour (TI_CLR_NONE: no tint).
    void SetSortColColor(COLORREF clr) { m_clrSortCol = clr; }
    COLORREF GetSortColColor() const { return m_clrSortCol; }
    // The text inset inside each cell.
    void SetColumnSpacing(int nSpacing) { m_nColumnSpacing = nSpacing; }
    // Check box and icon stay in the leftmost shown column when column 0 moves.
    void KeepLabelLeft(BOOL bKeep = TRUE) { m_bKeepLabelLeft = bKeep != FALSE; }
    // The row height (-1: the system's); with bApply the list measures its rows again.
    void SetItemHeight(int nHeight, int bApply = TRUE);
    int GetItemHeight() const { return m_nItemHeight; }
    // Per-row colours (TI_CLR_NONE: the visual manager's) and bold text.
    void SetRowBackColor(int nRow, COLORREF clr) { m_rows[nRow].clrBack = clr; }
    COLORREF GetRowBackColor(int nRow) const;
    void SetRowTextColor(int nRow, COLORREF clr) { m_rows[nRow].clrText = clr; }
    COLORREF GetRowTextColor(int nRow) const;
    void SetRowTextBold(int nRow, BOOL bBold) { m_rows[nRow].bBold = bBold != FALSE; }
    BOOL GetRowTextBold(int nRow) const;
    // Forgets one row's properties: 1 if it had any, 0 otherwise.
    int DelRowProperty(int nRow);
    void DelAllRowProperty();
    // The extended list styles, each switched through the list's extended style.
    void EnableCheckBox(BOOL bEnable = TRUE) { SetExtendedStyleBit(LVS_EX_CHECKBOXES, bEnable); }
    BOOL IsCheckBox() const { return GetExtendedStyleBit(LVS_EX_CHECKBOXES); }
    void EnableGridLines(BOOL bEnable = TRUE) { SetExtendedStyleBit(LVS_EX_GRIDLINES, bEnable); }
    BOOL IsGridLines() const { return GetExtendedStyleBit(LVS_EX_GRIDLINES); }
    void EnableHeaderDrag(BOOL bEnable = TRUE) { SetExtendedStyleBit(LVS_EX_HEADERDRAGDROP, bEnable); }
    BOOL IsHeaderDrag() const { return GetExtendedStyleBit(LVS_EX_HEADERDRAGDROP); }
    void EnableFullRowSel(BOOL bEnable = TRUE) { SetExtendedStyleBit(LVS_EX_FULLROWSELECT, bEnable); }
    BOOL IsFullRowSel() const { return GetExtendedStyleBit(LVS_EX_FULLROWSELECT); }
    // The library's header: replaces (and destroys) the current one; the list owns it.
    void SetHeaderCtrl(CTiHeaderCtrl* pHeader);
    CTiHeaderCtrl* GetHeaderCtrl() const { return m_pHeader.get(); }
    // The string that SaveOrLoadColumnOrder writes and reads (the caller's; null: none).
    void SetColumnOrderDataPoint(CString* pOrder) { m_pColumnOrder = pOrder; }

// Operations
    // Sorts by nColumn with its type (ignored for a column that does not
    // exist); items keep their own data values; row properties stay on their rows.
    void SortList(int nColumn, bool bAscending, int bRedraw = TRUE);
    // Forgets the sort and the header's arrow; returns the previous sorted column.
    int AbateSort(int bRedraw = TRUE);
    // Writes a number into a cell with a printf format.
    BOOL SetItemValue(int nRow, int nColumn, int nValue, const wchar_t* lpszFormat = L"%d");
    BOOL SetItemValue(int nRow, int nColumn, double dValue, const wchar_t* lpszFormat = L"%.2f");
    // The first row whose cell in nColumn equals lpszText, or -1.
    int FindRow(const wchar_t* lpszText, int nColumn = 0) const;
    // The first column with that caption, or -1.
    int FindColum(const wchar_t* lpszCaption) const;
    int GetColumnCount() const;
    CString GetColumnName(int nColumn) const;
    void DeleteAllColumns();
    // Column at a display position, and the reverse; -1 on failure.
    int OrderToIndex(int nOrder) const;
    int IndexToOrder(int nIndex) const;
    // Selects (and focuses) a row; bEnsureVisible scrolls to it.
    BOOL SelectItem(int nRow, BOOL bEnsureVisible = TRUE);
    void UnSelectAllItem();
    BOOL IsSelectItem(int nRow) const;
    // Saves (bSave) the column order into the bound string, or applies the
    // stored one. Loading applies only a complete order of this list's
    // columns; FALSE when nothing is bound, or the stored text is not one.
    BOOL SaveOrLoadColumnOrder(int bSave);
    // Repaints the rows (the client area below the header).
    void InvalidatePro();

// Geometry
    // The list's hit test with the check box told apart (TI_LVHT_ONITEMSTATEICON).
    int HitTest(CPoint point, UINT* pFlags = nullptr) const;
    // A cell's rectangle; for column 0 only that column, not the whole row.
    CRect GetRealSubItemRect(int nRow, int nColumn) const;
    // The check box's rectangle in a row (empty without check boxes).
    CRect GetStateIconRect(int nRow) const;
    // The label column's width.
    int GetLabelWidth() const;
    // Widens column 0 to its texts.
    void JustifyFirstColumn();

// Overridables
    // Saves or restores the column widths under the section "ListCtrl".
    BOOL SavePlacement(const wchar_t* lpszName) override;
    BOOL LoadPlacement(const wchar_t* lpszName) override;
    // Called from the window's pre-subclass step: owner-drawn rows, full-row
    // selection and the library's header.
    virtual void PreSubclassWindowImpl();
    // Paints one row.
    virtual void DrawItemImpl(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void DrawSmallIcon(CDC* pDC, LVITEMW* pItem, CRect rect, DWORD dwState);
    virtual void DrawStateIcon(CDC* pDC, LVITEMW* pItem, CRect rect, DWORD dwState);
    virtual void DrawSubItemText(CDC* pDC, LVITEMW* pItem, LVCOLUMNW* pColumn, CRect rect, DWORD dwState);
    // Around a sort started by a header click; they do nothing here.
    virtual void OnSortColumnBegin(int nColumn, bool bAscending);
    virtual void OnSortColumnEnd(int nColumn, bool bAscending);

// Message entry points for the concrete lists
    // A column header was clicked: sorts, reversing the direction each time.
    LRESULT OnColumnclickImpl(NMHDR* pNMHDR);
    // TRUE when the click toggled a check box (handled).
    BOOL OnLButtonDownImpl(UINT nFlags, CPoint point);
    BOOL OnLButtonDblClkImpl(UINT nFlags, CPoint point);
    void OnSetFocusImpl();
    void OnKillFocusImpl();
    void OnDestroyImpl();
    // Answers the measure request when a height is set.
    void MeasureItemImpl(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

// Implementation
protected:
    // The list window served; set by the concrete class before it subclasses.
    void SetListWnd(CListCtrl* pList) { m_pList = pList; }
    CListCtrl* GetListWnd() const { return m_pList; }
    BOOL IsLive() const { return m_pList && ::IsWindow(m_pList->GetSafeHwnd()); }
    void SetExtendedStyleBit(DWORD dwBit, BOOL bOn);
    BOOL GetExtendedStyleBit(DWORD dwBit) const;
    // The control id used in placement entry names.
    int GetListId() const;
    // Toggles the check box of a row when point lies on it; TRUE when it did.
    BOOL ToggleCheckAt(CPoint point);

    struct RowProperty
    {
        bool bBold = false;
        COLORREF clrBack = TI_CLR_NONE;
        COLORREF clrText = TI_CLR_NONE;
    };

    static const int m_nCheckBoxXOff = 2;

    int m_nSortCol = -1;
    int m_nItemHeight = -1;
    int m_nColumnSpacing = 2;
    bool m_bAscending = false;
    bool m_bHeaderSort = true;
    bool m_bKeepLabelLeft = true;
    COLORREF m_clrSortCol;
    TiSortType m_eDefaultSort = TiSortString;
    CListCtrl* m_pList = nullptr;
    std::unique_ptr<CTiHeaderCtrl> m_pHeader;
    CString* m_pColumnOrder = nullptr;
    std::unordered_map<int, TiSortType> m_sortTypes;
    std::unordered_map<int, RowProperty> m_rows;
};
