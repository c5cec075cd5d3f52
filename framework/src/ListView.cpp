// ListView.cpp - CListView: a view that is a list control.
#include "afxcview.h"

IMPLEMENT_DYNCREATE(CListView, CView)

BEGIN_MESSAGE_MAP(CListView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CListView::CListView() = default;
CListView::~CListView() = default;

CListCtrl& CListView::GetListCtrl() const
{
    // CListCtrl adds no data to CWnd: the view's window object serves as the control's.
    return *reinterpret_cast<CListCtrl*>(const_cast<CListView*>(this));
}

BOOL CListView::PreCreateWindow(CREATESTRUCT& cs)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    cs.lpszClass = WC_LISTVIEWW;
    if (!(cs.style & LVS_TYPEMASK))
        cs.style |= LVS_REPORT;
    return CView::PreCreateWindow(cs);
}

void CListView::OnDraw(CDC*) {}

void CListView::OnPaint() { Default(); }

void CListView::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CView::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    if (message != WM_DRAWITEM)
        return FALSE;
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}
