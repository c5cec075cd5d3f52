// TiHeaderCtrl.h - the header of the library's report lists: painted by the
// visual manager, with a sort arrow, frozen columns, a column menu and
// automatic fitting of the column widths.
//
// Classes: CTiHeaderCtrl.
//
// The header is made by subclassing a list's own header (CTiListBase does it).
// It paints every item itself (DrawBack, then DrawItem per item), answers the
// layout request through the visual manager and remembers the last positive
// width of every column, so that a column hidden through the menu comes back
// at its width. Frozen columns refuse every width change.
#pragma once

#include <afxcmn.h>

#include <list>
#include <map>
#include <vector>

#include "draw/TiImageAbet.h"
#include "windows/TiWndBase.h"

// Command id of the column menu's first entry (one entry per column).
#define TI_HEADER_MENU_FIRST 1000

// A list's header with sort arrow, frozen columns, a column menu and fitting.
class AFX_EXT_CLASS CTiHeaderCtrl : public CHeaderCtrl, public CTiWndBase
{
    DECLARE_DYNAMIC(CTiHeaderCtrl)
public:
    CTiHeaderCtrl();
    ~CTiHeaderCtrl() override;

// Attributes
    // Header images; a column shows one set with SetItemImage.
    CTiImageListAbet& GetImageAbet() { return m_imageList; }
    // The column showing the sort arrow (-1 none); *pbAscending, when given, its direction.
    int GetSortedCol(bool* pbAscending = nullptr) const;
    bool GetAscending() const { return m_bAscending; }
    // Captions narrower than nMinSize pixels are not drawn; no column gets narrower.
    void SetMinSize(int nMinSize) { m_nMinSize = nMinSize; }
    int GetMinSize() const { return m_nMinSize; }
    // Refit the columns whenever the header's width changes.
    void EnableAutoSize(BOOL bEnable = TRUE) { m_bAutoSize = bEnable != FALSE; }
    // The sorted column's caption in bold.
    void EnableSelItemBold(BOOL bEnable = TRUE) { m_bSelItemBold = bEnable != FALSE; }
    // A right-button release offers the column menu.
    void EnableControlItemShow(BOOL bEnable = TRUE) { m_bControlItemShow = bEnable != FALSE; }
    // True while the column menu is tracked.
    BOOL IsMenuUp() const { return m_bMenuUp; }
    BOOL IsColFrozen(int nColumn) const;
    int GetItemWidth(int nColumn) const;
    // Sets a column's width; a positive one is remembered. FALSE when refused (frozen) or no such column.
    BOOL SetItemWidth(int nColumn, int nWidth);
    // The last positive width of a column, 0 when none was seen.
    int GetRememberedWidth(int nColumn) const;

// Operations
    // Shows the arrow on nColumn (-1: none); with bRedraw repaints. Returns the previous column.
    int SetSortImage(int nColumn, bool bAscending, int bRedraw = TRUE);
    void FreezeColumn(int nColumn);
    void ThawColumn(int nColumn);
    void ThawAllColumns();
    // Shares the header's width among the columns that are not frozen.
    void ResizeColumnsToFit() { FitFieldWidths(0); }
    // Lays the header out in its parent and has the parent lay itself out
    // again; the parent keeps its size.
    void RecalcLayout();
    // The image (index into GetImageAbet's list, -1 none) shown in a column's caption.
    BOOL SetItemImage(int nColumn, int nImage);
    // The column under a client point (-1 none); *pFlags, when given, the HHT_ flags.
    int HitTest(CPoint point, UINT* pFlags = nullptr);
    // What choosing a column's entry of the column menu does: hides a shown
    // column (width 0), shows a hidden one at its remembered width.
    void ToggleColumn(int nColumn);
    // Sends the parent list, then its descendants, the header item-click notification for nColumn.
    void SendNotify(int nColumn);

// Overridables
    // True while the left button is held over that column.
    virtual BOOL ItemPressed(int nColumn) const;
    // Sets a column's caption alignment (HDF_LEFT, HDF_CENTER, HDF_RIGHT).
    virtual BOOL SetAlingment(int nColumn, int nFormat);
    // True for a mirrored (right-to-left) header.
    virtual BOOL DetermineRTL() const;
    // Gives every column that is not frozen an equal share of nWidth.
    virtual void ApplyFieldWidths(int nWidth);
    // Fits the columns into nWidth (below 1: the header's width) less the
    // parent's vertical scroll bar and the frozen columns.
    virtual void FitFieldWidths(int nWidth);
    // The frozen columns' total width.
    virtual int GetFrozenColWidth() const;
    // The header's background behind the items.
    virtual void DrawBack(CDC* pDC, CRect rect);
    // One item: image, caption and sort arrow.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

// Message map and handlers
protected:
    void PreSubclassWindow() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItem(WPARAM wParam, LPARAM lParam);
    BOOL OnItemChanging(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

// Implementation
protected:
    // The column menu at a screen point; the chosen entry toggles its column.
    void TrackColumnMenu(CPoint ptScreen);
    void RememberWidth(int nColumn, int nWidth);
    // The font of the list, bold when asked.
    HFONT GetListFont() const;

    CTiImageListAbet m_imageList;
    std::list<int> m_frozen;
    std::map<int, int> m_widths;
    int m_nMinSize = 0;
    int m_nSortCol = -1;
    bool m_bAscending = true;
    bool m_bAutoSize = false;
    bool m_bSelItemBold = true;
    bool m_bControlItemShow = true;
    bool m_bMenuUp = false;
    bool m_bRTL = false;
    HCURSOR m_hArrow;
    int m_nLastWidth = -1;
};
