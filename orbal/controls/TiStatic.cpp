// TiStatic.cpp - CTiStatic.
#include "TiStatic.h"

#include "draw/TiDCScope.h"

IMPLEMENT_DYNAMIC(CTiStatic, CStatic)

CTiStatic::CTiStatic() = default;

CTiStatic::~CTiStatic() = default;

void CTiStatic::EnableNotify(BOOL bEnable)
{
    // The first argument is removed and the second added, so exactly one of them carries
    // SS_NOTIFY.
    ModifyStyle(bEnable ? 0 : SS_NOTIFY, bEnable ? SS_NOTIFY : 0);
}

void CTiStatic::SetSunken(BOOL bSunken)
{
    ModifyStyleEx(bSunken ? 0 : WS_EX_STATICEDGE, bSunken ? WS_EX_STATICEDGE : 0, SWP_FRAMECHANGED);
}

void CTiStatic::SetBorder(BOOL bBorder)
{
    ModifyStyle(bBorder ? 0 : WS_BORDER, bBorder ? WS_BORDER : 0, SWP_FRAMECHANGED);
}

void CTiStatic::OnDraw(CDC*, const CRect&) {}

BOOL CTiStatic::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                         int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // The creation hook subclasses the window before it has its text and font.
    m_bCreating = TRUE;
    const BOOL bCreated = CStatic::CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                                            hWndParent, nIDorHMenu, lpParam);
    m_bCreating = FALSE;
    return bCreated;
}

void CTiStatic::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // During CreateEx the window has no text or font yet. OnCreate clears the flag and calls this
    // again afterwards.
    if (m_bCreating)
        return;
    // A derived class decides the notify style for itself.
    if (!IsDrawnByOnDraw())
        ModifyStyle(0, SS_NOTIFY);
    if (CFont* pFont = GetFont())
        tiSetFont(*pFont);
}

BEGIN_MESSAGE_MAP(CTiStatic, CStatic)
    ON_WM_CREATE()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CTiStatic::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    const int nResult = CStatic::OnCreate(lpCreateStruct);
    // The flag is cleared before the call so that PreSubclassWindow does not return early again. A
    // failed creation (-1) skips the setup.
    if (m_bCreating) {
        m_bCreating = FALSE;
        if (nResult != -1)
            PreSubclassWindow();
    }
    return nResult;
}

void CTiStatic::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The parent is notified before the framework's own handling of the release.
    tiSendMessage(::GetParent(m_hWnd), WM_TI_STATIC_CLICK, reinterpret_cast<WPARAM>(m_hWnd),
                  static_cast<LPARAM>(GetDlgCtrlID()));
    CStatic::OnLButtonUp(nFlags, point);
}

void CTiStatic::OnPaint()
{
    if (IsDrawnByOnDraw())
        PaintOffScreen();
    else
        Default();
}

BOOL CTiStatic::OnEraseBkgnd(CDC* pDC)
{
    // A derived class paints every pixel itself.
    return IsDrawnByOnDraw() ? TRUE : CStatic::OnEraseBkgnd(pDC);
}

void CTiStatic::PaintOffScreen()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // CPaintDC has already validated the update region, so an empty client area simply paints
    // nothing.
    if (client.IsRectEmpty())
        return;
    CTiMemDC mem(dc.GetSafeHdc(), client.Width(), client.Height());
    if (!mem.IsValid())
        return;
    // OnDraw always starts from a surface filled with the button face.
    mem.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    OnDraw(&mem, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
}
