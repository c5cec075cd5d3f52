// TiHyperLink.cpp - CTiHyperLink.
//
// Index:
//   1. Attributes
//   2. Hot-testing and colours
//   3. Opening the address
//   4. Message handlers
#include "TiHyperLink.h"

#include "draw/TiDCScope.h"

#include <shellapi.h>

namespace {

// Hover polling every 10 ms while the cursor may be over the text; the id only has to differ from
// this window's other timers.
const UINT_PTR kHoverTimer = 211;
const UINT kHoverPeriod = 10;

// Colour indexes 0 normal, 1 hover and 2 visited, set in the constructor and read by GetLinkColor.
const COLORREF kLinkColor = RGB(0x00, 0x00, 0x80);
const COLORREF kHoverColor = RGB(0x00, 0x00, 0xFF);
const COLORREF kVisitedColor = RGB(0x80, 0x00, 0x80);

} // namespace

IMPLEMENT_DYNAMIC(CTiHyperLink, CTiStatic)

CTiHyperLink::CTiHyperLink()
{
    SetTextColor(kLinkColor, 0);
    SetTextColor(kHoverColor, 1);
    SetTextColor(kVisitedColor, 2);
    // OnSetCursor shows this hand while the cursor is over the link.
    tiSetCursor(::LoadCursorW(nullptr, IDC_HAND), TI_INDEX_HOT);
}

CTiHyperLink::~CTiHyperLink() = default;

// ===========================================================================
// 1. Attributes
// ===========================================================================

void CTiHyperLink::SetURL(LPCTSTR lpszURL)
{
    // Null becomes empty, and a tooltip already made shows the URL from then on.
    m_strURL = lpszURL ? lpszURL : _T("");
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.UpdateTipText(m_strURL, this);
}

void CTiHyperLink::SetTipText(LPCTSTR lpszText, LPCTSTR lpszLabel)
{
    m_strTipText = lpszText ? lpszText : _T("");
    // Before the tooltip exists only the text is kept; PreSubclassWindow adds the tool with it.
    if (!m_toolTip.GetSafeHwnd())
        return;
    if (lpszLabel)
        m_toolTip.SetLabelText(lpszLabel);
    m_toolTip.UpdateTipText(m_strTipText, this);
}

void CTiHyperLink::SetVisited(BOOL bVisited)
{
    m_bVisited = bVisited != FALSE;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CTiHyperLink::SetUnderline(BOOL bUnderline)
{
    m_bUnderline = bUnderline != FALSE;
    // Without a window, PreSubclassWindow's ApplyFont applies the underline later.
    if (m_hWnd)
        ApplyFont();
}

void CTiHyperLink::EnableToolTips(BOOL bEnable)
{
    m_bToolTips = bEnable != FALSE;
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.Activate(m_bToolTips);
}

BOOL CTiHyperLink::IsTextControl() const
{
    // Static types 0 to 2 are SS_LEFT, SS_CENTER and SS_RIGHT; every other type counts as a
    // picture.
    return (GetStyle() & SS_TYPEMASK) < 3;
}

void CTiHyperLink::ApplyFont()
{
    m_logFont.lfUnderline = m_bUnderline ? TRUE : FALSE;
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_logFont);
    // SetFont goes through OnSetFont, which clears the cached text width.
    SetFont(&m_font);
    Invalidate(FALSE);
}

// ===========================================================================
// 2. Hot-testing and colours
// ===========================================================================

int CTiHyperLink::GetTextWidth() const
{
    // -1 marks the cache stale; OnSetText and OnSetFont set it.
    if (m_nTextWidth >= 0)
        return m_nTextWidth;
    CString text;
    GetWindowText(text);
    HDC hDC = ::GetDC(m_hWnd);
    {
        // Measured with the control's own font; the inner block ends the scope before the DC is
        // released.
        CTiTextDC scope(hDC, RGB(0, 0, 0), TRANSPARENT,
                        reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
        SIZE size = {0, 0};
        ::GetTextExtentPoint32W(hDC, text, text.GetLength(), &size);
        m_nTextWidth = size.cx;
    }
    ::ReleaseDC(m_hWnd, hDC);
    return m_nTextWidth;
}

CRect CTiHyperLink::GetLinkRect() const
{
    CRect rect;
    GetWindowRect(&rect);
    // A picture static is hot over its whole window; the rectangle is in screen coordinates.
    if (!IsTextControl())
        return rect;
    const int nText = GetTextWidth();
    switch (GetStyle() & SS_TYPEMASK) {
    case SS_CENTER: {
        // A window 200 wide with text 120 wide loses 40 on each side.
        const int nSide = (rect.Width() - nText) / 2;
        rect.DeflateRect(nSide, 0);
        break;
    }
    case SS_RIGHT:
        rect.left = rect.right - nText;
        break;
    default:
        rect.right = rect.left + nText;
        break;
    }
    return rect;
}

BOOL CTiHyperLink::IsLinkHot(CPoint ptScreen) const
{
    return GetLinkRect().PtInRect(ptScreen);
}

BOOL CTiHyperLink::IsLinkHot() const
{
    CPoint pt;
    return ::GetCursorPos(&pt) && IsLinkHot(pt);
}

COLORREF CTiHyperLink::GetLinkColor() const
{
    // Hover wins over visited.
    if (m_bHot)
        return GetTextColor(1);
    return GetTextColor(m_bVisited ? 2 : 0);
}

void CTiHyperLink::OnDraw(CDC* pDC, const CRect& rect)
{
    if (!IsTextControl()) {
        // An image static: the platform draws its picture.
        DefWindowProc(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_CLIENT);
        return;
    }
    CString text;
    GetWindowText(text);
    const DWORD dwStyle = GetStyle();
    // Wraps words and expands tabs, aligned by the static style like a plain static.
    UINT nFormat = DT_WORDBREAK | DT_EXPANDTABS;
    switch (dwStyle & SS_TYPEMASK) {
    case SS_CENTER: nFormat |= DT_CENTER; break;
    case SS_RIGHT: nFormat |= DT_RIGHT; break;
    default: nFormat |= DT_LEFT; break;
    }
    if (dwStyle & SS_NOPREFIX)
        nFormat |= DT_NOPREFIX;
    CTiTextDC scope(pDC->GetSafeHdc(), GetLinkColor(), TRANSPARENT,
                    reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    CRect rectText = rect;
    pDC->DrawText(text, &rectText, nFormat);
}

// ===========================================================================
// 3. Opening the address
// ===========================================================================

BOOL CTiHyperLink::GotoURL(LPCTSTR lpszURL, int nShowCmd)
{
    // Null means the stored URL.
    const CString url = lpszURL ? CString(lpszURL) : m_strURL;
    const auto nResult = reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, L"open", url, nullptr, nullptr, nShowCmd));
    // ShellExecute returns a value above 32 on success; anything else is an error code handed to
    // ReportError.
    if (nResult > 32)
        return TRUE;
    ReportError(static_cast<int>(nResult));
    return FALSE;
}

void CTiHyperLink::ReportError(int) {}

// ===========================================================================
// 4. Message handlers
// ===========================================================================

BEGIN_MESSAGE_MAP(CTiHyperLink, CTiStatic)
    ON_WM_NCHITTEST()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETTEXT, &CTiHyperLink::OnSetText)
    ON_MESSAGE(WM_SETFONT, &CTiHyperLink::OnSetFont)
END_MESSAGE_MAP()

void CTiHyperLink::PreSubclassWindow()
{
    CTiStatic::PreSubclassWindow();
    if (IsCreating())
        return;
    // A text link without a URL uses its caption as the address.
    if (IsTextControl() && m_strURL.IsEmpty())
        GetWindowText(m_strURL);
    // SS_NOTIFY makes the static send its click notifications.
    ModifyStyle(0, SS_NOTIFY);
    if (m_strTipText.IsEmpty())
        m_strTipText = m_strURL;
    // GetSafeHwnd keeps the tooltip from being created twice.
    if (!m_toolTip.GetSafeHwnd() && m_toolTip.CreateEx(this)) {
        m_toolTip.AddToolEx(this, m_strTipText);
        m_toolTip.Activate(m_bToolTips);
    }
    ApplyFont();
}

BOOL CTiHyperLink::PreTranslateMessage(MSG* pMsg)
{
    // Relayed only while tooltips are enabled.
    if (m_bToolTips && m_toolTip.GetSafeHwnd())
        m_toolTip.RelayEvent(pMsg);
    return CTiStatic::PreTranslateMessage(pMsg);
}

UINT CTiHyperLink::OnNcHitTest(CPoint)
{
    // A static lets the mouse through to its parent; a link wants it.
    return HTCLIENT;
}

void CTiHyperLink::OnMouseMove(UINT nFlags, CPoint point)
{
    CTiStatic::OnMouseMove(nFlags, point);
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // Started only over the text; OnTimer kills it once the cursor leaves.
    if (IsTextControl() && IsLinkHot(ptScreen))
        SetTimer(kHoverTimer, kHoverPeriod);
}

void CTiHyperLink::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHoverTimer) {
        CTiStatic::OnTimer(nIDEvent);
        return;
    }
    const bool bHot = IsLinkHot() != FALSE;
    if (!bHot)
        KillTimer(kHoverTimer);
    // The text changes colour only when the cursor comes or goes.
    if (bHot != m_bHot) {
        m_bHot = bHot;
        // Painted at once, so the colour follows the cursor without delay.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void CTiHyperLink::OnLButtonUp(UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // A release outside the link text gets plain static handling.
    if (!IsLinkHot(ptScreen)) {
        CTiStatic::OnLButtonUp(nFlags, point);
        return;
    }
    if (m_bShellExecute) {
        // Marked visited only when the shell opened the address.
        SetVisited(GotoURL(nullptr, SW_SHOWNORMAL));
        return;
    }
    // Without shell execution the link is marked visited, and the click goes on to the static's
    // handling.
    SetVisited(TRUE);
    CTiStatic::OnLButtonUp(nFlags, point);
}

BOOL CTiHyperLink::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    HCURSOR hHand = tiGetCursor(TI_INDEX_HOT);
    if (hHand && IsLinkHot()) {
        ::SetCursor(hHand);
        return TRUE;
    }
    return CTiStatic::OnSetCursor(pWnd, nHitTest, message);
}

HBRUSH CTiHyperLink::CtlColor(CDC* pDC, UINT)
{
    // Null for a picture static leaves its colours alone.
    if (!IsTextControl())
        return nullptr;
    pDC->SetTextColor(GetLinkColor());
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CTiHyperLink::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CTiStatic::OnWindowPosChanged(lpwndpos);
    // The whole control repaints after a move or resize.
    Invalidate(FALSE);
}

void CTiHyperLink::OnPaint()
{
    // A transparent link is painted by the default static painting instead of CTiStatic's.
    if (GetExStyle() & WS_EX_TRANSPARENT)
        Default();
    else
        CTiStatic::OnPaint();
}

void CTiHyperLink::OnDestroy()
{
    // No hover tick can arrive for a window that is gone.
    KillTimer(kHoverTimer);
    m_bHot = false;
    CTiStatic::OnDestroy();
}

LRESULT CTiHyperLink::OnSetText(WPARAM, LPARAM)
{
    // Cleared before the text changes, so the next GetTextWidth measures the new text.
    m_nTextWidth = -1;
    const LRESULT lResult = Default();
    Invalidate(FALSE);
    return lResult;
}

LRESULT CTiHyperLink::OnSetFont(WPARAM, LPARAM)
{
    m_nTextWidth = -1;
    return Default();
}
