// PanelPage.cpp - the painted panel and the page it fills.
#include "PanelPage.h"

// ---------------------------------------------------------------------------
// CShowcasePanel
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CShowcasePanel, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

void PaintOffScreen(CWnd* pWnd, const std::function<void(CDC* pDC, const CRect& rect)>& paint)
{
    // The CPaintDC stays alive to the end of the function, so the paint cycle is closed even when
    // the off-screen DC cannot be made and nothing is drawn.
    CPaintDC dc(pWnd);
    CRect client;
    pWnd->GetClientRect(&client);
    CTiMemDC mem(dc.GetSafeHdc(), client.Width(), client.Height());
    if (!mem.IsValid())
        return;
    // The memory DC has its own origin, so paint always gets a rectangle starting at 0,0 with the
    // client's size; one BitBlt then shows the finished picture.
    paint(&mem, CRect(0, 0, client.Width(), client.Height()));
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
}

void CShowcasePanel::OnPaint() { PaintOffScreen(this, m_pfnPaint); }

// Nothing is erased, because the copy in OnPaint covers every pixel of the client area; erasing
// first would make the panel flicker.
BOOL CShowcasePanel::OnEraseBkgnd(CDC*) { return TRUE; }

void CShowcasePanel::OnSysColorChange()
{
    // The colour manager refreshes first, then the visual manager updates, and Invalidate repaints
    // the panel with the new colours.
    CTiColorManager::Instance()->RefreshColors(FALSE);
    CTiVisualManager::GetInstance()->OnUpdateSystemColors();
    Invalidate();
}

// ---------------------------------------------------------------------------
// CPanelPage
// ---------------------------------------------------------------------------

namespace {

// An empty child dialog: DLGTEMPLATE, then no menu, the default class and no title.
struct EmptyChildTemplate
{
    DLGTEMPLATE header;
    WORD menu, windowClass, title;
};

} // namespace

BOOL CreateEmptyChildPage(CDialog* pPage, CWnd* pParentWnd)
{
    // Static, so the template outlives the call; DLGTEMPLATE has to be DWORD-aligned; the three
    // zero WORDs after it mean no menu, the default class and no title.
    alignas(4) static const EmptyChildTemplate kTemplate = {
        {WS_CHILD | DS_CONTROL | WS_CLIPCHILDREN, 0, 0, 0, 0, 330, 170}, 0, 0, 0};
    return pPage->CreateIndirect(&kTemplate.header, pParentWnd);
}

void CopyParentFont(CWnd* pPage, CFont& font)
{
    LOGFONTW lf = {};
    // pPage must already have a parent, since GetParent() is used unchecked; lf starts zeroed.
    if (CFont* pFont = pPage->GetParent()->GetFont())
        pFont->GetLogFont(&lf);
    else
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    font.CreateFontIndirect(&lf);
}

BOOL CPanelPage::Create(UINT, CWnd* pParentWnd) { return CreateEmptyChildPage(this, pParentWnd); }

BEGIN_MESSAGE_MAP(CPanelPage, CShowcasePage)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CPanelPage::OnInitDialog()
{
    CShowcasePage::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // The panel starts at the page's client size with id 1; WS_CLIPSIBLINGS keeps it from painting
    // over sibling windows placed above it.
    m_panel.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, this, 1);
    return TRUE;
}

void CPanelPage::OnSize(UINT nType, int cx, int cy)
{
    CShowcasePage::OnSize(nType, cx, cy);
    // WM_SIZE can come before OnInitDialog has made the panel, hence the handle check.
    if (m_panel.GetSafeHwnd())
        m_panel.MoveWindow(0, 0, cx, cy);
}
