// TiListCtrl.h - the library's report list controls.
//
// Classes: CTiListCtrl, CTiListView.
//
// Both are the platform's list control with the CTiListBase engine: they
// route painting, row measuring, mouse, focus, column clicks and destruction
// into it. A column click sorts the list and still reaches the parent.
#pragma once

#include <afxcmn.h>
#include <afxcview.h>

#include "TiListBase.h"

// A list control with the library's rows, header, sorting and persistence.
class AFX_EXT_CLASS CTiListCtrl : public CListCtrl, public CTiListBase
{
    DECLARE_DYNAMIC(CTiListCtrl)
public:
    CTiListCtrl();
    ~CTiListCtrl() override;

    // The library's header and both hit tests; the colour calls are the list
    // control's (the window base's are CTiWndBase::SetBkColor and its kin).
    using CTiListBase::GetHeaderCtrl;
    using CListCtrl::HitTest;
    using CTiListBase::HitTest;
    using CListCtrl::SetBkColor;
    using CListCtrl::GetBkColor;
    using CListCtrl::SetTextColor;
    using CListCtrl::GetTextColor;

// Operations
    // Creates a report list with owner-drawn rows and the library's header.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

// Overridables
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Answers the row height when one is set.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

// Message map and handlers
protected:
    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnDestroy();
    BOOL OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

// A list view (a view whose window is a list control) with the same engine.
class AFX_EXT_CLASS CTiListView : public CListView, public CTiListBase
{
    DECLARE_DYNCREATE(CTiListView)
public:
    CTiListView();
    ~CTiListView() override;

// Overridables
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Answers the row height when one is set.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

// Message map and handlers
protected:
    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnDestroy();
    BOOL OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
