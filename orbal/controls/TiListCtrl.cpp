// TiListCtrl.cpp - CTiListCtrl and CTiListView.
#include "TiListCtrl.h"

#include "draw/TiDCScope.h"
#include "draw/TiVisualManager.h"

namespace {

// Paints the list's client area off screen on the window colour, then the
// header over it: the rows come from the platform's owner-draw calls.
void PaintList(CWnd* pList)
{
    // Built before the empty-rect check: its BeginPaint/EndPaint pair validates the update region
    // even when nothing is drawn, so the list is not sent WM_PAINT again straight away.
    CPaintDC paint(pList);
    CRect client;
    pList->GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    // The fill and the rows are drawn into a surface the size of the client area and reach the
    // screen in one copy below, so the empty background never shows on its own between the fill
    // and the rows.
    CTiMemDC mem(paint.GetSafeHdc(), client.Width(), client.Height());
    CTiVisualManager* pManager = CTiVisualManager::GetInstance();
    // Nothing else clears the surface, because OnEraseBkgnd never erases; any area with no rows
    // keeps this colour.
    pManager->FillSolid(&mem, client, pManager->GetListPalette().GetBkColor(0));
    // The platform paints the rows it would paint on WM_PAINT into our surface.
    pList->DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(mem.GetSafeHdc()), 0);
    // Surface and window share the same origin, so the copy maps the whole client area one to one.
    paint.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    // A null answer means the list has no header window, and nothing is invalidated; FALSE asks
    // for no erase, so the header's own paint simply draws over what the copy just covered.
    if (HWND hHeader = reinterpret_cast<HWND>(pList->SendMessage(LVM_GETHEADER)))
        ::InvalidateRect(hHeader, nullptr, FALSE);
}

} // namespace

// ===========================================================================
// CTiListCtrl
// ===========================================================================

IMPLEMENT_DYNAMIC(CTiListCtrl, CListCtrl)

CTiListCtrl::CTiListCtrl() { SetListWnd(this); }

CTiListCtrl::~CTiListCtrl() = default;

// The caller's styles are kept and report view plus fixed owner-draw are always added, so neither
// can be left out.
BOOL CTiListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CListCtrl::Create(dwStyle | LVS_REPORT | LVS_OWNERDRAWFIXED, rect, pParentWnd, nID);
}

// Both owner-draw calls go straight to the shared engine, as they do in CTiListView, so the two
// classes draw their rows alike.
void CTiListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) { DrawItemImpl(lpDrawItemStruct); }

void CTiListCtrl::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) { MeasureItemImpl(lpMeasureItemStruct); }

// A list attached to an existing window, such as a dialog's control, gets no WM_CREATE here, so
// this is where its engine is set up, after the base class has done its own setup.
void CTiListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    PreSubclassWindowImpl();
}

// WM_MEASUREITEM is reflected from the parent back to MeasureItem; the column click uses the _EX
// reflection, whose return value decides whether the parent sees the notification too.
BEGIN_MESSAGE_MAP(CTiListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_VSCROLL()
    ON_WM_DESTROY()
    ON_WM_MEASUREITEM_REFLECT()
    ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, &CTiListCtrl::OnColumnClick)
END_MESSAGE_MAP()

int CTiListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // -1 means creation failed; the engine is then left alone and the failure goes back to the
    // platform unchanged.
    const int nResult = CListCtrl::OnCreate(lpCreateStruct);
    // A list made by Create gets its header during creation.
    if (nResult != -1)
        PreSubclassWindowImpl();
    return nResult;
}

void CTiListCtrl::OnPaint() { PaintList(this); }

// Returning TRUE claims the erase without doing it: PaintList fills the whole client area itself,
// and an erase before it would flash.
BOOL CTiListCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CTiListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The engine sees the click first; when it reports it handled the click, the list's own
    // selection handling is skipped.
    if (!OnLButtonDownImpl(nFlags, point))
        CListCtrl::OnLButtonDown(nFlags, point);
}

void CTiListCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!OnLButtonDblClkImpl(nFlags, point))
        CListCtrl::OnLButtonDblClk(nFlags, point);
}

void CTiListCtrl::OnSetFocus(CWnd* pOldWnd)
{
    // The base runs first, so the list already has focus when the engine reacts.
    CListCtrl::OnSetFocus(pOldWnd);
    OnSetFocusImpl();
}

void CTiListCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CListCtrl::OnKillFocus(pNewWnd);
    OnKillFocusImpl();
}

void CTiListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
    // Runs after the base has scrolled, so the engine works on the new position.
    InvalidatePro();
}

void CTiListCtrl::OnDestroy()
{
    // The engine is torn down while the window still exists, before the base destroys it.
    OnDestroyImpl();
    CListCtrl::OnDestroy();
}

BOOL CTiListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = OnColumnclickImpl(pNMHDR);
    // FALSE lets LVN_COLUMNCLICK go on to the parent after the engine has handled it.
    return FALSE;
}

// ===========================================================================
// CTiListView
// ===========================================================================

IMPLEMENT_DYNCREATE(CTiListView, CListView)

CTiListView::CTiListView() { SetListWnd(&GetListCtrl()); }

CTiListView::~CTiListView() = default;

void CTiListView::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) { DrawItemImpl(lpDrawItemStruct); }

void CTiListView::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) { MeasureItemImpl(lpMeasureItemStruct); }

BOOL CTiListView::PreCreateWindow(CREATESTRUCT& cs)
{
    // A view is made through its frame rather than Create, so the same two styles are added here
    // before the window exists.
    cs.style |= LVS_REPORT | LVS_OWNERDRAWFIXED;
    return CListView::PreCreateWindow(cs);
}

void CTiListView::PreSubclassWindow()
{
    CListView::PreSubclassWindow();
    // Same order as CTiListCtrl: base setup first, then the engine's.
    PreSubclassWindowImpl();
}

BEGIN_MESSAGE_MAP(CTiListView, CListView)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_VSCROLL()
    ON_WM_DESTROY()
    ON_WM_MEASUREITEM_REFLECT()
    ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, &CTiListView::OnColumnClick)
END_MESSAGE_MAP()

int CTiListView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    const int nResult = CListView::OnCreate(lpCreateStruct);
    // As in CTiListCtrl::OnCreate, the engine is set up only when creation succeeded.
    if (nResult != -1)
        PreSubclassWindowImpl();
    return nResult;
}

void CTiListView::OnPaint() { PaintList(this); }

// Same reason as CTiListCtrl::OnEraseBkgnd: PaintList covers the whole client area.
BOOL CTiListView::OnEraseBkgnd(CDC*) { return TRUE; }

void CTiListView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!OnLButtonDownImpl(nFlags, point))
        CListView::OnLButtonDown(nFlags, point);
}

void CTiListView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!OnLButtonDblClkImpl(nFlags, point))
        CListView::OnLButtonDblClk(nFlags, point);
}

void CTiListView::OnSetFocus(CWnd* pOldWnd)
{
    CListView::OnSetFocus(pOldWnd);
    OnSetFocusImpl();
}

void CTiListView::OnKillFocus(CWnd* pNewWnd)
{
    CListView::OnKillFocus(pNewWnd);
    OnKillFocusImpl();
}

void CTiListView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CListView::OnVScroll(nSBCode, nPos, pScrollBar);
    InvalidatePro();
}

void CTiListView::OnDestroy()
{
    // Engine first, while the list window still exists.
    OnDestroyImpl();
    CListView::OnDestroy();
}

BOOL CTiListView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = OnColumnclickImpl(pNMHDR);
    // FALSE passes the click on to the parent as well.
    return FALSE;
}
