// afxcview.h - views whose window is a common control: CListView.
// Library code includes this header as it would on Windows.
#pragma once

#include "afxcmn.h"
#include "afxext.h"

// A view whose window is the platform's list control.
class AFX_FRAMEWORK_API CListView : public CView
{
    DECLARE_DYNCREATE(CListView)
public:
    CListView();
    ~CListView() override;

    // The view's window as a list control (the same window).
    CListCtrl& GetListCtrl() const;
    // Makes the window a list control (report style unless another view style is given).
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    // The control paints itself.
    void OnDraw(CDC* pDC) override;
    void OnPaint();
    // The parent's owner-draw messages reach the map's reflection entries, else DrawItem.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Paints an owner-drawn item; the default does nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    DECLARE_MESSAGE_MAP()
};
