// TiTabControl.h - CTiTabControl, a child window that is a strip of tabs and a
// tabbed container: it shows the page window of the selected tab, hides the
// others and tells its parent when the selection changes.
//
// Classes: CTiTabControl.
//
// The control owns its paint manager (PropertyPage2003 tabs without the Luna
// colours, "&" marking mnemonics) and an image list for the tab icons. Page
// windows stay the caller's; they may be the control's children (give the
// control WS_CLIPCHILDREN then) or its siblings.
//
// Notification: WM_NOTIFY to the owner (else the parent) with the control's id
// and code TCN_SELCHANGE (-551) after the selected tab changed.
//
// Tooltips: the control enables the framework's tooltips; a tab with a
// tooltip text (CTiTabManagerItem::SetTooltip) shows it under the mouse.
//
// While something is dragged over the strip (OLE drag and drop, when the
// thread has initialised OLE), the tab under the cursor comes to the front so
// that the drop can reach its page; the strip itself accepts no drop.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>
#include <ole2.h>

#include "TiTabManager.h"
#include "draw/TiImageAbet.h"

// A strip of tabs in a window of its own, showing the selected tab's page.
class AFX_EXT_CLASS CTiTabControl : public CWnd, public CTiTabManager
{
public:
    CTiTabControl();
    ~CTiTabControl() override;

    using CWnd::GetClientRect;
    using CTiTabManager::GetClientRect;

// Attributes
    // The icons of the tabs (an item's image index picks one).
    CTiImageListAbet* GetImageList() { return &m_imageList; }
    // Shows the icons of an image list that stays the caller's; FALSE for a null or empty list.
    BOOL SetImageList(CImageList* pImageList);
    CTiTabPaintManager* GetPaintManager() override { return m_pPaintManager; }
    // Installs pPaintManager (owned from now on; the previous one is destroyed).
    void SetPaintManager(CTiTabPaintManager* pPaintManager) override;

// Operations
    // Creates the control as a child of pParentWnd.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Adds a tab with a caption, a page window (hidden until its tab is
    // selected) and an image index (-1: none). A tab that becomes the first
    // one is selected. Returns the new item.
    CTiTabManagerItem* InsertItem(int nIndex, LPCTSTR lpszCaption, HWND hWndPage = nullptr, int nImage = -1);

// Overridables
    // Lays the strip out over the client area and moves the shown page into the page area.
    void Reposition() override;
    void RedrawControl() override;
    BOOL DrawIcon(CDC* pDC, CPoint pt, CTiTabManagerItem* pItem, BOOL bDraw, CSize& size) override;
    // Hides the old page, selects, shows the new page and notifies the owner.
    void SetSelectedItem(CTiTabManagerItem* pItem) override;
    // The close button deletes the selected tab.
    void OnNavigateButtonClick(UINT nID) override;
    // The tab under the point when it has a tooltip (its text malloc'ed, freed by the framework).
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

// Message handlers
protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    // Paints the strip into the device context in wParam (PrintWindow, screenshots).
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseLeave();
    void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

// Implementation
protected:
    IDropTarget* m_pDropTarget = nullptr;   // registered while the window lives and OLE allows

private:
    CTiImageListAbet m_imageList;
    HWND m_hWndShown = nullptr;
    CTiTabPaintManager* m_pPaintManager;
};
