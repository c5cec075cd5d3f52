// TiToolTipCtrl.cpp - CTiToolTipCtrl.
//
// Index:
//   1. Shadow and key hook (file-local)
//   2. Construction, attributes, creation
//   3. Tools and the image map
//   4. Showing: size, position, caller-shown tips, capture mode
//   5. Painting
//   6. Message handlers
#include "TiToolTipCtrl.h"

#include "shadow/TiLayeredWnd.h"
#include "shadow/TiShadowArea.h"

#include "draw/TiGdiHelper.h"
#include "draw/TiVisualManager.h"

#include <algorithm>

// These switches are shared by every tip of the process; a change shows the next time a tip is
// sized or painted.
bool CTiToolTipCtrl::s_bRounded = false;
bool CTiToolTipCtrl::s_bShadow = false;
bool CTiToolTipCtrl::s_bVisualTheme = true;

// ===========================================================================
// 1. Shadow and key hook
// ===========================================================================

namespace {

// The tip's shadow keeps 80 % of the brightness of what lies under it next to
// the tip, fading to 100 % at its outer edge.
const int kShadowMinBrightness = 80;
const int kShadowMaxBrightness = 100;

// A key press closes the tip that holds the capture. Keys go to the focus
// window, never to a capturing window that is not active, so the tip watches
// the messages its thread takes from the queue while it holds the capture.
HHOOK g_hKeyHook = nullptr;
// This is the capture-mode tip that a key press closes, served by one thread hook. ShowToolTip
// sets both, and EndCapture clears both only when called by this same tip; a later capture-mode
// show takes over g_pKeyTip while the hook stays installed.
CTiToolTipCtrl* g_pKeyTip = nullptr;

// WH_GETMESSAGE passes PM_REMOVE only when a message is actually taken from the queue, so a
// message that is only peeked does not close the tip.
LRESULT CALLBACK CaptureKeyProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // The handle is read first because HideToolTip may end the capture, which unhooks and sets
    // g_hKeyHook to null before the chain call below.
    const HHOOK hHook = g_hKeyHook;
    if (nCode == HC_ACTION && wParam == PM_REMOVE && g_pKeyTip != nullptr) {
        const UINT message = reinterpret_cast<const MSG*>(lParam)->message;
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
            g_pKeyTip->HideToolTip();
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

// Only a real string pointer counts. The text-callback marker and integer resource identifiers are
// not strings and cannot serve as image-map keys.
bool IsRealText(LPCTSTR lpszText) { return lpszText != nullptr && lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(lpszText); }

} // namespace

// ===========================================================================
// 2. Construction, attributes, creation
// ===========================================================================

IMPLEMENT_DYNAMIC(CTiToolTipCtrl, CToolTipCtrl)

CTiToolTipCtrl::CTiToolTipCtrl() = default;

CTiToolTipCtrl::~CTiToolTipCtrl()
{
    // A live capture must end here, or the hook would keep calling HideToolTip on this destroyed
    // object through g_pKeyTip.
    if (m_bCaptured)
        EndCapture();
    m_mapImages.RemoveAll();
}

void CTiToolTipCtrl::EnableBallonToolTip(BOOL bEnable)
{
    m_bBalloon = bEnable;
    // Before creation only the flag is kept; CreateEx adds TTS_BALLOON from it.
    if (m_hWnd)
        ModifyStyle(bEnable ? 0 : TTS_BALLOON, bEnable ? TTS_BALLOON : 0);
}

BOOL CTiToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    // The tooltip window class comes from the common-controls library, so the library is
    // initialised before the window is created.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    if (m_bBalloon)
        dwStyle |= TTS_BALLOON;
    if (!CWnd::CreateEx(dwExStyle | WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), nullptr))
        return FALSE;
    m_hWndOwner = pParentWnd->GetSafeHwnd();
    // The owner handle is recorded only after the window exists, so a failed creation leaves it
    // unchanged.
    return TRUE;
}

BOOL CTiToolTipCtrl::SetLayeredWnd(BOOL bEnable, int nPercent)
{
    if (!m_hWnd)
        return FALSE;
    CTiLayeredWnd::EnableWndLayered(m_hWnd, bEnable);
    // Turning layering off reports success whenever the window exists; turning it on reports
    // whether the alpha was set.
    return !bEnable || CTiLayeredWnd::LayeredWnd(m_hWnd, nPercent, 0, LWA_ALPHA);
}

// ===========================================================================
// 3. Tools and the image map
// ===========================================================================

BOOL CTiToolTipCtrl::AddToolEx(CWnd* pWnd, LPCTSTR lpszText, int nImage, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    // If the platform refuses the tool, no image is recorded.
    if (!m_hWnd || !pWnd->GetSafeHwnd() || !CToolTipCtrl::AddTool(pWnd, lpszText, lpRectTool, nIDTool))
        return FALSE;
    // The image is keyed by the text itself, so callback texts and resource identifiers get none,
    // and tools that share a text share its image.
    if (nImage != -1 && IsRealText(lpszText))
        SetToolImage(lpszText, nImage);
    return TRUE;
}

BOOL CTiToolTipCtrl::AddToolEx(CWnd* pWnd, UINT nIDText, int nImage, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString text;
    // An unknown string resource adds no tool.
    if (!text.LoadString(nIDText))
        return FALSE;
    return AddToolEx(pWnd, text, nImage, lpRectTool, nIDTool);
}

BOOL CTiToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    return AddToolEx(pWnd, lpszText, -1, lpRectTool, nIDTool);
}

void CTiToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    CString text;
    // The text is read before the tool goes, because afterwards there is nothing to look it up by.
    // The image also disappears for every other tool with the same text.
    GetText(text, pWnd, nIDTool);
    DelToolImage(text);
    CToolTipCtrl::DelTool(pWnd, nIDTool);
}

void CTiToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    CString old;
    GetText(old, pWnd, nIDTool);
    // Example: the old text "Open" has image 3 and the new text is "Open file". The key "Open" is
    // dropped and "Open file" gets 3. If "Open" had no image, nImage is -1 and SetToolImage only
    // removes any image "Open file" already had.
    const int nImage = GetToolImage(old);
    DelToolImage(old);
    CToolTipCtrl::UpdateTipText(lpszText, pWnd, nIDTool);
    if (IsRealText(lpszText))
        SetToolImage(lpszText, nImage);
}

void CTiToolTipCtrl::SetToolImage(LPCTSTR lpszText, int nImage)
{
    if (lpszText == nullptr || *lpszText == 0)
        return;
    if (nImage == -1)
        DelToolImage(lpszText);
    else
        m_mapImages.SetAt(lpszText, nImage);
}

void CTiToolTipCtrl::SetToolImage(CWnd* pWnd, UINT_PTR nIDTool, int nImage)
{
    CString text;
    GetText(text, pWnd, nIDTool);
    SetToolImage(text, nImage);
}

int CTiToolTipCtrl::GetToolImage(LPCTSTR lpszText) const
{
    int nImage = -1;
    if (lpszText == nullptr || *lpszText == 0 || !m_mapImages.Lookup(lpszText, nImage))
        return -1;
    return nImage;
}

int CTiToolTipCtrl::GetToolImage(CWnd* pWnd, UINT_PTR nIDTool) const
{
    CString text;
    GetText(text, pWnd, nIDTool);
    return GetToolImage(text);
}

void CTiToolTipCtrl::DelToolImage(LPCTSTR lpszText)
{
    if (lpszText == nullptr || *lpszText == 0)
        return;
    m_mapImages.RemoveKey(lpszText);
    if (m_mapImages.IsEmpty())
        m_mapImages.RemoveAll();
}

// ===========================================================================
// 4. Showing
// ===========================================================================

CRect CTiToolTipCtrl::GetMargins() const
{
    CRect margins(0, 0, 0, 0);
    // Without a window the margins are all zero.
    if (m_hWnd)
        ::SendMessageW(m_hWnd, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
    return margins;
}

HFONT CTiToolTipCtrl::GetTipFont() const
{
    HFONT hFont = m_hWnd ? reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)) : nullptr;
    // A tip with no font set falls back to the stock default GUI font, for measuring and drawing
    // alike.
    return hFont ? hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

COLORREF CTiToolTipCtrl::GetDrawTextColor() const
{
    if (s_bVisualTheme)
        return CTiVisualManager::GetInstance()->GetTextColor(0);
    return GetTipTextColor();
}

CSize CTiToolTipCtrl::GetLayoutImageSize(LPCTSTR lpszText) const
{
    // Space is reserved only when images are enabled, this text has an image recorded and the
    // image list is valid.
    if (!m_bImage || GetToolImage(lpszText) == -1 || !m_imageList.ValidImageList())
        return CSize(0, 0);
    return m_imageList.GetImageList()->GetImageSize();
}

namespace {

// The label's font: the tip's font in weight 700 or 400.
void CreateLabelFont(CFont& font, HFONT hTipFont, BOOL bBold)
{
    // The LOGFONT is copied from the tip font, so face and height match the text and only the
    // weight changes.
    LOGFONTW lf = {};
    ::GetObjectW(hTipFont, sizeof(lf), &lf);
    lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    font.CreateFontIndirect(&lf);
}

int TextWidth(CDC* pDC, const CString& text, HFONT hFont)
{
    // This measures a single unwrapped line, giving the width the text needs without breaking.
    // CTiTextDC puts hFont into the DC for the measurement.
    CTiTextDC scope(pDC->GetSafeHdc(), pDC->GetTextColor(), TRANSPARENT, hFont);
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(pDC->GetSafeHdc(), text, text.GetLength(), &size);
    return size.cx;
}

} // namespace

CSize CTiToolTipCtrl::CalculateWndSize(CDC* pDC, CRect rect, LPCTSTR lpszLabel, LPCTSTR lpszText)
{
    const CString label(lpszLabel ? lpszLabel : _T("")), text(lpszText ? lpszText : _T(""));
    const CRect margins = GetMargins();
    // The margins, plus the shadow depth when the shadow is on, surround the content. Example:
    // margins of 5 on each side and a shadow of 3 give nExtraX = 13.
    int nExtraX = margins.left + margins.right, nExtraY = margins.top + margins.bottom;
    if (s_bShadow) {
        nExtraX += TI_TOOLTIP_SHADOW;
        nExtraY += TI_TOOLTIP_SHADOW;
    }
    const CSize image = GetLayoutImageSize(text);
    const int nMaxWidth = GetMaxTipWidth();
    // Free width case: text 120 wide, a wider label of 140, a 16-pixel image and nExtraX 13 give
    // rect.right = left + 169, so the wrapping below breaks no line.
    if (nMaxWidth == -1 && rect.Width() == 0) {
        int nWidth = TextWidth(pDC, text, GetTipFont());
        if (m_bLabel && !label.IsEmpty()) {
            CFont font;
            CreateLabelFont(font, GetTipFont(), m_bBoldLabel);
            nWidth = std::max(nWidth, TextWidth(pDC, label, font));
        }
        rect.right = rect.left + nWidth + image.cx + nExtraX;
    } else if (nMaxWidth != -1) {
        rect.right = rect.left - nExtraX + nMaxWidth - ((m_nImageAlign & (TI_ALIGN_LEFT | TI_ALIGN_RIGHT)) ? image.cx : 0);
    }

    // This only measures: DT_CALCRECT returns the wrapped size. The label gets twice the top
    // margin below it, which is the gap where the separator sits.
    CSize sizeLabel = DrawLabel(pDC, rect, label, TRUE);
    if (sizeLabel.cy > 0)
        sizeLabel.cy += 2 * margins.top;
    const CSize sizeText = DrawTipText(pDC, rect, text, TRUE);
    const CSize box(std::max(sizeLabel.cx, sizeText.cx), sizeLabel.cy + sizeText.cy);
    CRect all(0, 0, box.cx, box.cy);
    // The image joins the text block on the side given by m_nImageAlign, spaced by the left and
    // top margins.
    if (image.cx > 0 || image.cy > 0)
        all = CTiGdiHelper::UnionRect(box, image, m_nImageAlign, CSize(margins.left, margins.top));
    return CSize(all.Width() + nExtraX, all.Height() + nExtraY);
}

BOOL CTiToolTipCtrl::CalculatePopupPos(CPoint& ptPos, CSize size)
{
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    // This is the work area of the monitor that holds the window's top-left corner.
    const CRect work = CTiGdiHelper::GetWorkArea(CRect(rectWnd.TopLeft(), CSize(1, 1)));
    const int nCursorHeight = ::GetSystemMetrics(SM_CYCURSOR);

    BOOL bMoved = FALSE;
    // The tip overflows when its bottom, placed either under the cursor or at its current top plus
    // 2, falls below the work area. Example: work bottom 1040, cursor y 1000, cursor height 32,
    // size.cy 40 gives 1072 > 1040, so y becomes 1000 - 40 - 1 = 959, above the cursor.
    const int nBottom = std::max(ptCursor.y + nCursorHeight + size.cy, rectWnd.top + size.cy + 2);
    if (nBottom > work.bottom) {
        ptPos.y = ptCursor.y - size.cy - 1;
        bMoved = TRUE;
    } else {
        ptPos.y = rectWnd.top;
    }
    // If the tip is too wide at its current left, a tip that kept its vertical place is pulled in
    // to end one pixel inside the work area's right edge. A tip already flipped above the cursor
    // goes to the cursor's left instead.
    if (rectWnd.left + size.cx + 2 > work.right) {
        if (!bMoved) {
            ptPos.x = work.right - size.cx - 1;
            bMoved = TRUE;
        } else {
            ptPos.x = ptCursor.x - size.cx - 1;
        }
    } else {
        ptPos.x = rectWnd.left;
    }
    // FALSE means the window keeps its current position on both axes.
    return bMoved;
}

void CTiToolTipCtrl::ApplyRoundRegion(CSize size)
{
    // Balloon tips and square tips carry no window region; any earlier region is removed.
    if (!s_bRounded || m_bBalloon) {
        SetWindowRgn(nullptr, FALSE);
        return;
    }
    // The 5 by 5 corners match the rounded border that DrawBack draws.
    HRGN hRgn = ::CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, 5, 5);
    // The window owns the region from here on.
    if (hRgn && !SetWindowRgn(hRgn, FALSE))
        ::DeleteObject(hRgn);
}

CSize CTiToolTipCtrl::ShowToolTip(LPCTSTR lpszText, const CRect& rect, LPCTSTR lpszLabel, int nImage, BOOL bNotShow)
{
    if (!m_hWnd)
        return CSize(0, 0);
    // The stored text and label are what the next paint draws; null becomes empty.
    m_strTipText = lpszText ? lpszText : _T("");
    m_strLabel = lpszLabel ? lpszLabel : _T("");
    // The image is recorded against the text, so it also applies to later shows of the same text
    // until changed.
    if (nImage != -1)
        SetToolImage(m_strTipText, nImage);
    CSize size;
    {
        CClientDC dc(this);
        size = CalculateWndSize(&dc, rect, m_strLabel, m_strTipText);
    }
    if (m_bBalloon) {
        const CRect margins = GetMargins();
        // Balloon tips get the vertical margins added a second time.
        size.cy += margins.top + margins.bottom;
    }
    // With bNotShow the size is returned before the window is touched, but the text, label and any
    // image are already stored.
    if (bNotShow)
        return size;

    // A visible tip hides first, so that the shadow sees what lies under its new place.
    if (s_bShadow && IsWindowVisible())
        ShowWindow(SW_HIDE);
    // The region is set before the window shows at its new size, so the first paint is already
    // clipped.
    ApplyRoundRegion(size);
    SetWindowPos(&wndTopMost, rect.left, rect.top, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate(FALSE);
    // This runs only on the first capture-mode show; a later show while captured just moves and
    // resizes. The hook is installed only while none exists, and g_pKeyTip now points at this tip,
    // so any key press taken from this thread's queue closes it.
    if (m_bCaptureMode && !m_bCaptured) {
        m_bCaptured = TRUE;
        SetCapture();
        if (g_hKeyHook == nullptr)
            g_hKeyHook = ::SetWindowsHookExW(WH_GETMESSAGE, &CaptureKeyProc, nullptr, ::GetCurrentThreadId());
        g_pKeyTip = this;
    }
    return size;
}

CSize CTiToolTipCtrl::ShowToolTip(LPCTSTR lpszText, CPoint point, LPCTSTR lpszLabel, int nImage, BOOL bNotShow)
{
    // A point becomes a rectangle of no width, so the tip is as wide as its text needs, unless a
    // maximum width applies.
    return ShowToolTip(lpszText, CRect(point, point), lpszLabel, nImage, bNotShow);
}

void CTiToolTipCtrl::HideToolTip()
{
    // A captured tip hides through EndCapture, which also releases the mouse and the hook.
    if (m_bCaptured)
        EndCapture();
    else if (m_hWnd)
        ShowWindow(SW_HIDE);
}

void CTiToolTipCtrl::EndCapture()
{
    // The flag is cleared first because ReleaseCapture sends WM_CAPTURECHANGED, and
    // OnCaptureChanged must not end the capture a second time.
    m_bCaptured = FALSE;
    // Only the tip the hook serves removes the hook; another tip's hook is left in place.
    if (g_pKeyTip == this) {
        g_pKeyTip = nullptr;
        if (g_hKeyHook)
            ::UnhookWindowsHookEx(g_hKeyHook);
        g_hKeyHook = nullptr;
    }
    if (m_hWnd) {
        // The capture is released only if this window still holds it.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        ShowWindow(SW_HIDE);
    }
}

// ===========================================================================
// 5. Painting
// ===========================================================================

void CTiToolTipCtrl::DrawToolTip(CDC* pDC, const CRect& rectClient)
{
    const CRect margins = GetMargins();
    CRect rect = rectClient;
    const int nImage = GetToolImage(m_strTipText);

    if (s_bShadow) {
        // The shadow takes the right and bottom TI_TOOLTIP_SHADOW pixels, and the body is painted
        // in what is left.
        rect.right -= TI_TOOLTIP_SHADOW;
        rect.bottom -= TI_TOOLTIP_SHADOW;
        // The strips first show what lay under the tip (or the dialog face), then darken.
        const CRect strips[2] = {CRect(rect.right, rectClient.top, rectClient.right, rectClient.bottom),
                                 CRect(rectClient.left, rect.bottom, rect.right, rectClient.bottom)};
        for (const CRect& strip : strips) {
            // The saved backdrop is used only when it was taken at the client's size. The source
            // offset maps client coordinates into that saved screen copy.
            if (m_pBackdrop && m_rectBackdrop.Size() == rectClient.Size())
                ::BitBlt(pDC->GetSafeHdc(), strip.left, strip.top, strip.Width(), strip.Height(), *m_pBackdrop,
                         strip.left - rectClient.left, strip.top - rectClient.top, SRCCOPY);
            else
                pDC->FillSolidRect(&strip, ::GetSysColor(COLOR_BTNFACE));
        }
        CTiShadowArea().Paint(pDC, rect, TI_TOOLTIP_SHADOW, kShadowMinBrightness, kShadowMaxBrightness);
    }

    DrawBack(pDC, rect);
    // Content is laid out inside the margins, while the background also covers the margins.
    rect.DeflateRect(&margins);

    if (nImage != -1 && m_bImage && m_imageList.ValidImageList()) {
        const CRect box = CTiGdiHelper::GetBoxFromRect(rect, m_imageList.GetImageList()->GetImageSize(), m_nImageAlign);
        DrawImage(pDC, box, nImage);
        // The text keeps the space left beside the image box, one margin apart from it.
        rect = CTiGdiHelper::SubtractRect(rect, box, m_nImageAlign, CSize(margins.left, margins.top));
    }

    const CSize label = DrawLabel(pDC, rect, m_strLabel, FALSE);
    if (label.cy > 0) {
        // Example: label top 5, height 16, top margin 5. The text starts at 31 and the separator
        // runs at 26, five pixels below the label's bottom at 21.
        rect.top += label.cy + 2 * margins.top;
        if (m_bSeparator)
            DrawSeparator(pDC, rect.left, rect.right, rect.top - margins.top);
    }
    DrawTipText(pDC, rect, m_strTipText, FALSE);
}

void CTiToolTipCtrl::DrawBack(CDC* pDC, const CRect& rect)
{
    // With the theme on, the visual manager paints the whole background and border, and the
    // colours below go unused.
    if (s_bVisualTheme) {
        CTiVisualManager::GetInstance()->DrawToolTipBack(pDC, rect);
        return;
    }
    const COLORREF clrBack = GetTipBkColor();
    // The border colour is derived from the background, so it follows SetTipBkColor.
    const COLORREF clrBorder = CTiGdiHelper::HLS_TRANSFORM(clrBack, -60, -50);
    if (m_clrGradientEnd != TI_CLR_NONE)
        CTiGdiHelper::PaintGradientRect(pDC, rect, m_clrGradientEnd, clrBack, !m_bGradientWay);
    else
        pDC->FillSolidRect(&rect, clrBack);
    if (s_bRounded)
        CTiGdiHelper::DrawRound(pDC, rect, CPoint(5, 5), clrBorder);
    else
        pDC->Draw3dRect(&rect, clrBorder, clrBorder);
}

void CTiToolTipCtrl::DrawImage(CDC* pDC, const CRect& rect, int nImage)
{
    // The image is drawn at the box's top-left at the list's own size; without a list nothing is
    // drawn.
    if (CImageList* pList = m_imageList.GetImageList())
        pList->Draw(pDC, nImage, rect.TopLeft(), ILD_TRANSPARENT);
}

void CTiToolTipCtrl::DrawSeparator(CDC* pDC, int nLeft, int nRight, int y)
{
    if (s_bVisualTheme) {
        CTiVisualManager::GetInstance()->DrawToolTipSeparator(pDC, nLeft, nRight, y);
        return;
    }
    const COLORREF clrLine = CTiGdiHelper::HLS_TRANSFORM(GetTipBkColor(), -60, -40);
    // Over a gradient the line is a one-pixel split gradient; otherwise it is a plain line in the
    // derived colour.
    if (m_clrGradientEnd != TI_CLR_NONE) {
        CTiGdiHelper::DrawSplitGradientRect(pDC, CRect(nLeft, y, nRight, y + 1), m_clrGradientEnd, clrLine, TRUE, 1,
                                            0.2f);
    } else {
        CTiPenDC pen(pDC->GetSafeHdc(), clrLine);
        CTiGdiHelper::Line(pDC, CPoint(nLeft, y), CPoint(nRight, y));
    }
}

CSize CTiToolTipCtrl::DrawLabel(CDC* pDC, CRect rect, LPCTSTR lpszLabel, BOOL bCalc)
{
    if (!m_bLabel || lpszLabel == nullptr || *lpszLabel == 0)
        return CSize(0, 0);
    CFont font;
    CreateLabelFont(font, GetTipFont(), m_bBoldLabel);
    // The label uses the colour set with SetLabelColor, or else the text colour.
    const COLORREF clr = m_clrLabel != TI_CLR_NONE ? m_clrLabel : GetDrawTextColor();
    CTiTextDC scope(pDC->GetSafeHdc(), clr, TRANSPARENT, font);
    // With bCalc, DT_CALCRECT shrinks or grows rect to the wrapped extent and draws nothing, so
    // the returned width is measured. When drawing, the returned width is the one passed in.
    const int nHeight = pDC->DrawText(lpszLabel, -1, &rect, DT_WORDBREAK | (bCalc ? DT_CALCRECT : 0));
    return CSize(rect.Width(), nHeight);
}

CSize CTiToolTipCtrl::DrawTipText(CDC* pDC, CRect rect, LPCTSTR lpszText, BOOL bCalc)
{
    CString text(lpszText ? lpszText : _T(""));
    // Tabs become four spaces because DrawText is called without DT_EXPANDTABS.
    text.Replace(_T("\t"), _T("    "));
    CTiTextDC scope(pDC->GetSafeHdc(), GetDrawTextColor(), TRANSPARENT, GetTipFont());
    const int nHeight = pDC->DrawText(text, &rect, DT_WORDBREAK | (bCalc ? DT_CALCRECT : 0));
    return CSize(rect.Width(), nHeight);
}

// ===========================================================================
// 6. Message handlers
// ===========================================================================

BEGIN_MESSAGE_MAP(CTiToolTipCtrl, CToolTipCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, &CTiToolTipCtrl::OnPrintClient)
    ON_WM_WINDOWPOSCHANGING()
    ON_NOTIFY_REFLECT(TTN_SHOW, &CTiToolTipCtrl::OnShow)
    ON_WM_LBUTTONDOWN()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

int CTiToolTipCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CToolTipCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The platform's border is removed because DrawBack draws its own.
    ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
    // Defaults set here: a 5-pixel margin on every side, the tip background colour and no
    // layering.
    CRect margins(5, 5, 5, 5);
    SetMargin(&margins);
    SetTipBkColor(RGB(0xDE, 0xDE, 0xFF));
    SetLayeredWnd(FALSE);
    return 0;
}

void CTiToolTipCtrl::OnDestroy()
{
    // The capture and hook end while the window handle still exists.
    if (m_bCaptured)
        EndCapture();
    // The screen copy belongs only to the last show.
    m_pBackdrop.reset();
    CToolTipCtrl::OnDestroy();
}

void CTiToolTipCtrl::OnPaint()
{
    // Balloon tips are painted by the platform.
    if (m_bBalloon) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The tip is painted off-screen and copied in one blit to avoid flicker. If the memory DC
    // cannot be made, nothing is drawn.
    CTiMemDC mem(client.Width(), client.Height());
    if (!mem.IsValid())
        return;
    DrawToolTip(&mem, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
}

BOOL CTiToolTipCtrl::OnEraseBkgnd(CDC* pDC)
{
    // Non-balloon painting covers the whole client area, so erasing is skipped.
    return m_bBalloon ? CToolTipCtrl::OnEraseBkgnd(pDC) : TRUE;
}

LRESULT CTiToolTipCtrl::OnPrintClient(WPARAM wParam, LPARAM)
{
    if (m_bBalloon)
        return Default();
    CRect client;
    GetClientRect(&client);
    // WM_PRINTCLIENT supplies a DC in wParam, and the same drawing fills it without buffering.
    DrawToolTip(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), client);
    return 0;
}

void CTiToolTipCtrl::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CToolTipCtrl::OnWindowPosChanging(lpwndpos);
    // The screen is saved only for a hidden tip about to show with shadows on; moves of a visible
    // tip keep the old copy. ShowToolTip hides a visible shadowed tip first, so each of its shows
    // passes here.
    if (!s_bShadow || (lpwndpos->flags & SWP_SHOWWINDOW) == 0 || IsWindowVisible())
        return;
    // About to appear: keep what the screen shows under the tip for its shadow.
    CRect rect;
    GetWindowRect(&rect);
    // The target rectangle starts from the current one and takes the new position unless
    // SWP_NOMOVE is set, and the new size unless SWP_NOSIZE is set.
    if ((lpwndpos->flags & SWP_NOMOVE) == 0)
        rect.OffsetRect(lpwndpos->x - rect.left, lpwndpos->y - rect.top);
    if ((lpwndpos->flags & SWP_NOSIZE) == 0) {
        rect.right = rect.left + lpwndpos->cx;
        rect.bottom = rect.top + lpwndpos->cy;
    }
    // The old copy is dropped first, so a failed copy leaves none and DrawToolTip falls back to
    // the button-face colour.
    m_pBackdrop.reset();
    if (rect.IsRectEmpty())
        return;
    auto pBackdrop = std::make_unique<CTiMemDC>(rect.Width(), rect.Height());
    HDC hScreen = ::GetDC(nullptr);
    // The screen is read while the tip is still hidden, so the copy holds only what lies under it.
    const BOOL bCopied = pBackdrop->IsValid() &&
                         ::BitBlt(*pBackdrop, 0, 0, rect.Width(), rect.Height(), hScreen, rect.left, rect.top, SRCCOPY);
    ::ReleaseDC(nullptr, hScreen);
    if (bCopied) {
        m_pBackdrop = std::move(pBackdrop);
        m_rectBackdrop = rect;
    }
}

void CTiToolTipCtrl::OnShow(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (m_bBalloon)
        return;
    CRect client;
    GetClientRect(&client);
    // The text about to be shown is read back from the window, so any image recorded for that text
    // applies.
    GetWindowText(m_strTipText);
    CSize size;
    {
        CClientDC dc(this);
        // The tip is sized for its current client width.
        size = CalculateWndSize(&dc, client, m_strLabel, m_strTipText);
    }
    CPoint ptPos;
    const BOOL bMoved = CalculatePopupPos(ptPos, size);
    // When the position is kept, only the size changes.
    SetWindowPos(nullptr, ptPos.x, ptPos.y, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (bMoved ? 0 : SWP_NOMOVE));
    ApplyRoundRegion(size);
    // A non-zero result tells the tooltip control the tip is already positioned, so the control
    // does not place it again.
    if (bMoved)
        *pResult = 1;
}

void CTiToolTipCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // While captured, every click reaches the tip wherever it lands, and any click closes it.
    if (m_bCaptured) {
        EndCapture();
        return;
    }
    CToolTipCtrl::OnLButtonDown(nFlags, point);
}

void CTiToolTipCtrl::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse: a capture-mode tip has lost its way to close.
    if (m_bCaptured && pWnd != this)
        EndCapture();
    CToolTipCtrl::OnCaptureChanged(pWnd);
}
