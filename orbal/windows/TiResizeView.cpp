// TiResizeView.cpp - CTiResizeView and CTiResizeFormView: the resizer's
// message wiring in views.
#include "TiResizeView.h"

namespace {

// What both views do on the initial update: no grip without a sizing frame.
void InitViewResizer(CWnd* pView, CTiResize& resize)
{
    // Shared by both views: without a sizing frame the flag is set before InitResizeData, which is
    // what creates the grip.
    if (!(pView->GetStyle() & WS_THICKFRAME))
        resize.SetFlag(TI_RESIZE_NOGRIP);
    // This drops any earlier items and records the view's present rectangle, which becomes the
    // minimum unless TI_RESIZE_NOMINSIZE is set.
    resize.InitResizeData();
}

} // namespace

// ---------------------------------------------------------------------------
// CTiResizeView
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTiResizeView, CView)

BEGIN_MESSAGE_MAP(CTiResizeView, CView)
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_TI_SPLITTERMOVED, &CTiResizeView::WmSplitterCtrlMove)
END_MESSAGE_MAP()

CTiResizeView::CTiResizeView() : m_resize(this) {}
CTiResizeView::~CTiResizeView() = default;

void CTiResizeView::OnInitialUpdate()
{
    // The resizer starts after the base. A derived class must anchor its controls after calling
    // this, because InitResizeData drops all items.
    CView::OnInitialUpdate();
    InitViewResizer(this, m_resize);
}

void CTiResizeView::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    CView::OnGetMinMaxInfo(pInfo);
    // The base fills in its values first, so the resizer's fixed dimensions and limits overwrite
    // them.
    m_resize.GetMinMaxInfo(pInfo);
}

void CTiResizeView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A minimised view is skipped.
    if (nType != SIZE_MINIMIZED)
        m_resize.Size();
}

void CTiResizeView::OnDestroy()
{
    // The placement is saved before the base handler destroys the view.
    m_resize.OnDestroyImpl();
    CView::OnDestroy();
}

LRESULT CTiResizeView::WmSplitterCtrlMove(WPARAM, LPARAM)
{
    // A splitter that moved controls itself sends this; the resizer re-reads the item rectangles.
    m_resize.UpdateResizeData();
    return 0;
}

// ---------------------------------------------------------------------------
// CTiResizeFormView
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTiResizeFormView, CFormView)

BEGIN_MESSAGE_MAP(CTiResizeFormView, CFormView)
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_TI_SPLITTERMOVED, &CTiResizeFormView::WmSplitterCtrlMove)
END_MESSAGE_MAP()

CTiResizeFormView::CTiResizeFormView(UINT nIDTemplate) : CFormView(nIDTemplate), m_resize(this) {}
CTiResizeFormView::CTiResizeFormView(LPCTSTR lpszTemplateName) : CFormView(lpszTemplateName), m_resize(this) {}
CTiResizeFormView::~CTiResizeFormView() = default;

void CTiResizeFormView::OnInitialUpdate()
{
    // The form's controls come from its template; the resizer is set up after the base, and
    // anchoring must follow this call.
    CFormView::OnInitialUpdate();
    InitViewResizer(this, m_resize);
}

void CTiResizeFormView::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    CFormView::OnGetMinMaxInfo(pInfo);
    // The resizer's limits are applied last, over the base's values.
    m_resize.GetMinMaxInfo(pInfo);
}

void CTiResizeFormView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // A minimised form view is skipped, so its items keep their rectangles.
    if (nType != SIZE_MINIMIZED)
        m_resize.Size();
}

void CTiResizeFormView::OnDestroy()
{
    // The placement is saved before the base handler runs.
    m_resize.OnDestroyImpl();
    CFormView::OnDestroy();
}

LRESULT CTiResizeFormView::WmSplitterCtrlMove(WPARAM, LPARAM)
{
    // This re-reads the item rectangles after a splitter has moved controls itself.
    m_resize.UpdateResizeData();
    return 0;
}
