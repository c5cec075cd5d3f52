// TiListBox.h - the library's owner-drawn list boxes.
//
// Classes: CTiListBoxEx, CTiCheckListBox, CTiListBox.
//
// CTiListBoxEx keeps a record per item (text and back colour, bold, image,
// enabled) that travels with its item when items are inserted, deleted or
// moved; the records follow the list box's own string messages, so items added
// with AddString or InsertString get one too. CTiCheckListBox adds a check
// box per item; CTiListBox is a plain owner-drawn list that can sort itself.
// All three paint through the visual manager. Create them with
// LBS_OWNERDRAWFIXED and LBS_HASSTRINGS (Create adds both), or subclass a
// dialog's list box that has them.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

#include "draw/TiGdiHelper.h"
#include "windows/TiWndBase.h"

// Sent to the parent in WM_COMMAND when a check box of a CTiCheckListBox changes.
#define TI_CLBN_CHKCHANGE 40

// An owner-drawn list box with per-item colours, bold text, images and enable flags.
class AFX_EXT_CLASS CTiListBoxEx : public CListBox, public CTiWndBase
{
    DECLARE_DYNAMIC(CTiListBoxEx)
public:
    CTiListBoxEx();
    ~CTiListBoxEx() override;

// Attributes
    // Item colours (TI_CLR_NONE: the visual manager's).
    BOOL SetItemTextColor(int nIndex, COLORREF clr);
    COLORREF GetItemTextColor(int nIndex) const;
    BOOL SetItemBackColor(int nIndex, COLORREF clr);
    COLORREF GetItemBackColor(int nIndex) const;
    BOOL SetItemBold(int nIndex, BOOL bBold);
    BOOL GetItemBold(int nIndex) const;
    // An item's image from the list set with SetImageList (-1 none).
    BOOL SetItemImage(int nIndex, int nImage);
    int GetItemImage(int nIndex) const;
    // The images of the items; the list stays the caller's.
    void SetImageList(CImageList* pImageList) { m_pImages = pImageList; }
    // A disabled item is drawn grey and cannot be selected.
    BOOL EnableItem(int nIndex, BOOL bEnable = TRUE);
    BOOL IsItemEnabled(int nIndex) const;
    // The row height (0: from the font).
    void SetRowHeight(int nHeight);

// Operations
    // Creates the list box, owner-drawn with strings.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Moves an item with its data and record; each returns the new index, or -1.
    int MoveUp(int nIndex);
    int MoveDown(int nIndex);
    int MoveTop(int nIndex);
    int MoveBottom(int nIndex);
    // Moves an item to nTo; the new index, or -1.
    int MoveItem(int nFrom, int nTo);

// Overridables
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    // The room left of the text that a derived class draws into; 0 here.
    virtual int GetLeadingWidth() const { return 0; }
    // Paints what a derived class shows in the leading room.
    virtual void DrawLeading(CDC* pDC, int nIndex, const CRect& rect, DWORD dwState);

// Message map and handlers
protected:
    void PreSubclassWindow() override;
    LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertString(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteString(WPARAM wParam, LPARAM lParam);
    LRESULT OnResetContent(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    BOOL OnSelChange();
    DECLARE_MESSAGE_MAP()

// Implementation
protected:
    struct ItemInfo
    {
        COLORREF clrText = TI_CLR_NONE;
        COLORREF clrBack = TI_CLR_NONE;
        bool bBold = false;
        bool bEnabled = true;
        int nImage = -1;
        int nCheck = 0;
    };
    BOOL IsValid(int nIndex) const { return nIndex >= 0 && nIndex < static_cast<int>(m_items.size()); }
    void FillRecords();

    std::vector<ItemInfo> m_items;
    CImageList* m_pImages = nullptr;
    int m_nRowHeight = 0;
    int m_nLastSel = -1;
};

// A CTiListBoxEx with a check box per item.
class AFX_EXT_CLASS CTiCheckListBox : public CTiListBoxEx
{
    DECLARE_DYNAMIC(CTiCheckListBox)
public:
    CTiCheckListBox();
    ~CTiCheckListBox() override;

// Attributes
    // 0 unchecked, 1 checked; FALSE for no such item.
    BOOL SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    // Checking an item unchecks every other one.
    void EnableExclusive(BOOL bExclusive = TRUE) { m_bExclusive = bExclusive != FALSE; }
    BOOL IsExclusive() const { return m_bExclusive; }

// Operations
    // Unchecks every item but nIndex.
    void UnOtherCheck(int nIndex);

// Overridables
    int GetLeadingWidth() const override;
    void DrawLeading(CDC* pDC, int nIndex, const CRect& rect, DWORD dwState) override;

// Message map and handlers
protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

// Implementation
protected:
    // Toggles the item's check and tells the parent.
    void ToggleCheck(int nIndex);

    BOOL m_bExclusive = FALSE;
};

// A simple owner-drawn list box that can sort its items by text.
class AFX_EXT_CLASS CTiListBox : public CListBox, public CTiWndBase
{
    DECLARE_DYNAMIC(CTiListBox)
public:
    CTiListBox();
    ~CTiListBox() override;

// Operations
    // Creates the list box, owner-drawn with strings.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Sorts the items by text, case-insensitive, keeping their data values;
    // the selected item stays selected.
    void Dynamic2Sort(bool bAscending = true);

// Overridables
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};
