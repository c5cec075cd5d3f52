// TiSkinDialog.cpp - CTiSkinDialog: frame metrics, window shape, painting,
// hit testing, the caption buttons' mouse handling and their commands.
//
// Sections:
//   1. Construction and skin settings
//   2. Caption buttons
//   3. Frame metrics and window shape
//   4. Painting
//   5. Hit testing and caption mouse handling
//   6. Commands, timer and the redraw worker
#include "TiSkinDialog.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "draw/TiBitmap.h"
#include "draw/TiGdiHelper.h"
#include "draw/TiImageHelper.h"

namespace {

// Sent (as a notify message) by the redraw worker: the dialog turns
// redrawing on again on its own thread, so the worker never waits for it.
const UINT s_msgRedrawWorker = ::RegisterWindowMessageW(L"OrbalSkinDialogRedraw");

// Undocumented messages some systems send to paint the caption themselves.
constexpr UINT WM_TI_NCUAHDRAWCAPTION = 0xAE;
constexpr UINT WM_TI_NCUAHDRAWFRAME = 0xAF;

// The caption's mouse events.
constexpr int kEventDown = 32;
constexpr int kEventMove = 64;
constexpr int kEventUp = 128;

// OnNcHitTest returns HTOBJECT over a caption button and HTCAPTION over the rest of the caption,
// so the mouse handling treats both as the caption.
bool IsCaptionHit(UINT nHitTest) { return nHitTest == HTOBJECT || nHitTest == HTCAPTION; }

} // namespace

IMPLEMENT_DYNAMIC(CTiSkinDialog, CTiResizeDialog)

BEGIN_MESSAGE_MAP(CTiSkinDialog, CTiResizeDialog)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_INITMENU()
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_NCMOUSEMOVE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_TI_NCUAHDRAWCAPTION, &CTiSkinDialog::OnUndocumentedNcPaint)
    ON_MESSAGE(WM_TI_NCUAHDRAWFRAME, &CTiSkinDialog::OnUndocumentedNcPaint)
    ON_MESSAGE(WM_TI_SOFTBUTTONCLICK, &CTiSkinDialog::WmClickButton)
    ON_REGISTERED_MESSAGE(s_msgRedrawWorker, &CTiSkinDialog::OnRedrawWorker)
END_MESSAGE_MAP()

// ===========================================================================
// 1. Construction and skin settings
// ===========================================================================

CTiSkinDialog::CCaptionWnd::CCaptionWnd()
{
    CTiGdiHelper::GetSysLogFont(m_logFont, 1, FW_NORMAL);
    // Colour slot 0 is the first colour DrawCaptionText passes to DrawTextW, and slot 4 is the
    // second.
    SetTextColor(RGB(255, 255, 255), 0);
    SetTextColor(0xA8A8A8, 4);
    SetTextFormat(DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
    // DrawCaption adds this offset to the text rectangle's left and top, so the text sits one
    // pixel lower.
    SetTextOffset(0, 1);
}

// Every constructor ends in InitSkinData, so all three start from the same skin defaults.
CTiSkinDialog::CTiSkinDialog() { InitSkinData(); }

CTiSkinDialog::CTiSkinDialog(UINT nIDTemplate, CWnd* pParentWnd) : CTiResizeDialog(nIDTemplate, pParentWnd)
{
    InitSkinData();
}

CTiSkinDialog::CTiSkinDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : CTiResizeDialog(lpszTemplateName, pParentWnd)
{
    InitSkinData();
}

// The redraw worker's lambda holds this pointer and reads m_bStopRedraw, so it is joined before
// any member is destroyed.
CTiSkinDialog::~CTiSkinDialog() { JoinRedrawWorker(); }

void CTiSkinDialog::InitSkinData()
{
    m_clrCaption = 0x845823;
    m_nRoundMax = 4;
    // The system edge width is the default inset for the left, right and bottom; OnCreate and
    // OnNcCalcSize size the frame by it.
    m_nBorders = ::GetSystemMetrics(SM_CXEDGE);
    // Only the first non-caption move over a sizable frame redraws the window; _OnNcMouseStatus
    // then clears this, and within this class only InitSkinData sets it again.
    m_bNeedRedraw = TRUE;
    m_nPieceWidth = 30;
    // SetCaptionImage, SetSkinBackImage and UseSkinDialog replace this system default.
    m_nCaptionHeight = ::GetSystemMetrics(SM_CYCAPTION);
    m_rcStandard.SetRectEmpty();
    m_bUseSkin = FALSE;
    m_hIcon = nullptr;
}

// If the skin was inactive at creation, OnCreate returned before measuring the frame, and
// OnNcCalcSize keeps the standard frame for as long as m_bFrameMeasured stays FALSE.
void CTiSkinDialog::UseSkinDialog(int nCaptionHeight, BOOL bUseSkin)
{
    m_nCaptionHeight = nCaptionHeight;
    m_bUseSkin = bUseSkin;
}

BOOL CTiSkinDialog::ValidSkinDialog() const
{
    // Any one of the three conditions is enough. Each handler below checks this first and falls
    // back to CTiResizeDialog when it is FALSE.
    return m_caption.GetImages().ValidImageList() || m_rgnShape.GetSafeHandle() != nullptr || m_bUseSkin;
}

BOOL CTiSkinDialog::SetCaptionImage(UINT nIDBitmap, int cx, int cy, COLORREF clrMask)
{
    // On failure nothing changes. On success the cell size drives the layout: a strip of 30 by 24
    // cells gives a 24-pixel caption drawn in 30-pixel tiles.
    if (!m_caption.GetImages().SetImage(nIDBitmap, cx, cy, clrMask))
        return FALSE;
    m_nPieceWidth = cx;
    m_nCaptionHeight = cy;
    return TRUE;
}

BOOL CTiSkinDialog::SetCaptionImage(LPCTSTR lpszFileName, int cx, int cy, COLORREF clrMask)
{
    if (!m_caption.GetImages().SetImage(lpszFileName, cx, cy, clrMask))
        return FALSE;
    m_nPieceWidth = cx;
    m_nCaptionHeight = cy;
    return TRUE;
}

BOOL CTiSkinDialog::SetSkinBackImage(HBITMAP hBitmap, COLORREF clrTransparent)
{
    if (!hBitmap)
        return FALSE;
    // The region is built before the bitmap is handed over. A failure of either deletes the new
    // region and leaves m_rgnShape as it was.
    HRGN hShape = CTiImageHelper::GetBitmapRgn(hBitmap, clrTransparent, TRUE);
    if (!hShape || !m_back.tiSetBitmap(hBitmap)) {
        if (hShape)
            ::DeleteObject(hShape);
        return FALSE;
    }
    m_rgnShape.DeleteObject();
    m_rgnShape.Attach(hShape);
    // A zero caption height makes DrawDialog skip the caption and OnNcCalcSize add no caption
    // band. A zero piece width makes DrawCaption draw no middle tiles and DrawBorders draw no
    // image pieces.
    m_nPieceWidth = 0;
    m_nCaptionHeight = 0;
    // Before the window exists the shape is only stored; OnCreate applies it.
    if (m_hWnd) {
        CRect window;
        GetWindowRect(&window);
        ApplyWindowRegion(window.Width(), window.Height());
        // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again so that the zeroed caption
        // height takes effect. Before the frame was measured, OnNcCalcSize would ignore it anyway.
        if (m_bFrameMeasured)
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return TRUE;
}

BOOL CTiSkinDialog::SetSkinBackImage(UINT nIDBitmap, COLORREF clrTransparent)
{
    // A zero id gives a null handle, which the HBITMAP overload rejects. The handle loaded here is
    // deleted after the call, whether or not it succeeded.
    HBITMAP hBitmap = nIDBitmap ? CTiImageHelper::LoadBitmapW(nIDBitmap) : nullptr;
    const BOOL bSet = SetSkinBackImage(hBitmap, clrTransparent);
    if (hBitmap)
        ::DeleteObject(hBitmap);
    return bSet;
}

BOOL CTiSkinDialog::SetSkinBackImage(LPCTSTR lpszFileName, COLORREF clrTransparent)
{
    CTiBitmap bitmap;
    if (!lpszFileName || !bitmap.LoadImageEx(lpszFileName))
        return FALSE;
    return SetSkinBackImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()), clrTransparent);
}

// ===========================================================================
// 2. Caption buttons
// ===========================================================================

CTiSoftButtonEx* CTiSkinDialog::AddButton(UINT nID, HBITMAP hBitmap, int nImageWidth, UINT nAlign,
                                          COLORREF clrTransparent, CPoint ptOffset)
{
    BITMAP info{};
    // GetObjectW supplies bmHeight, which becomes each state image's height; a bad handle is
    // rejected before any button is allocated.
    if (!hBitmap || !::GetObjectW(hBitmap, sizeof(info), &info))
        return nullptr;
    auto* pButton = new CTiSoftButtonEx(nID);
    pButton->SetButtonAlign(nAlign);
    pButton->SetButtonOffset(ptOffset);
    // The strip carries the whole look; a face shows behind it only while hovered or pressed.
    pButton->SetWithoutBack(TRUE);
    pButton->GetImageAbet().SetImage(hBitmap, nImageWidth, info.bmHeight, clrTransparent);
    return AddButton(pButton);
}

CTiSoftButtonEx* CTiSkinDialog::AddButton(UINT nID, UINT nIDBitmap, int nImageWidth, UINT nAlign,
                                          COLORREF clrTransparent, CPoint ptOffset)
{
    HBITMAP hBitmap = nIDBitmap ? CTiImageHelper::LoadBitmapW(nIDBitmap) : nullptr;
    CTiSoftButtonEx* pButton = AddButton(nID, hBitmap, nImageWidth, nAlign, clrTransparent, ptOffset);
    if (hBitmap)
        ::DeleteObject(hBitmap);
    return pButton;
}

CTiSoftButtonEx* CTiSkinDialog::AddButton(UINT nID, LPCTSTR lpszFileName, int nImageWidth, UINT nAlign,
                                          COLORREF clrTransparent, CPoint ptOffset)
{
    CTiBitmap bitmap;
    if (!lpszFileName || !bitmap.LoadImageEx(lpszFileName))
        return nullptr;
    return AddButton(nID, static_cast<HBITMAP>(bitmap.GetSafeHandle()), nImageWidth, nAlign, clrTransparent,
                     ptOffset);
}

CTiSoftButtonEx* CTiSkinDialog::AddButton(CTiSoftButtonEx* pButton)
{
    m_buttons.AddButton(pButton);
    return pButton;
}

CTiSoftButtonEx* CTiSkinDialog::GetButton(CPoint point) const { return m_buttons.GetButton(point); }

CTiSoftButtonEx* CTiSkinDialog::GetButton(UINT nID) const { return m_buttons.GetButtonByID(nID); }

// ===========================================================================
// 3. Frame metrics and window shape
// ===========================================================================

int CTiSkinDialog::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CTiResizeDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!ValidSkinDialog())
        return 0;
    // AdjustWindowRectEx on an empty rectangle yields the standard frame as a negative left and
    // top and a positive right and bottom. Negating left and top stores all four as thicknesses.
    CRect frame(0, 0, 0, 0);
    ::AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
    m_rcStandard.SetRect(-frame.left, -frame.top, frame.right, frame.bottom);
    m_bFrameMeasured = TRUE;
    // The client keeps its size under the new frame.
    CRect window;
    GetWindowRect(&window);
    // Example: a 400 by 300 window, borders 2, standard frame (3, 26, 3, 3), caption 24. cx = 400
    // + 4 - 6 = 398 and cy = 300 + 24 + 2 - 29 = 297, so the client stays 394 by 271.
    const int cx = window.Width() + 2 * m_nBorders - m_rcStandard.left - m_rcStandard.right;
    const int cy = window.Height() + m_nCaptionHeight + m_nBorders - m_rcStandard.top - m_rcStandard.bottom;
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Without a shape, the resize above already passed through OnWindowPosChanging, which set the
    // rounded region. A shaped window gets its copy here.
    if (m_rgnShape.GetSafeHandle())
        ApplyWindowRegion(cx, cy);
    OnAttachShadow();
    return 0;
}

void CTiSkinDialog::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The base fits the client inside the standard frame. Each edge is then moved by the skin
    // inset minus the standard one; for example, the top moves by 24 - 26 = -2, so it ends up 24
    // pixels down.
    CTiResizeDialog::OnNcCalcSize(bCalcValidRects, lpncsp);
    if (!m_bFrameMeasured || !ValidSkinDialog())
        return;
    RECT& client = lpncsp->rgrc[0];
    client.top += m_nCaptionHeight - m_rcStandard.top;
    client.left += m_nBorders - m_rcStandard.left;
    client.right += m_rcStandard.right - m_nBorders;
    client.bottom += m_rcStandard.bottom - m_nBorders;
}

void CTiSkinDialog::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CTiResizeDialog::OnWindowPosChanging(lpwndpos);
    // Only a real size change of an unshaped window is reshaped, because the rounded region
    // follows the new size. A bitmap shape keeps its fixed outline.
    if (!(lpwndpos->flags & SWP_NOSIZE) && ValidSkinDialog() && !m_rgnShape.GetSafeHandle())
        ApplyWindowRegion(lpwndpos->cx, lpwndpos->cy);
}

void CTiSkinDialog::ApplyWindowRegion(int cx, int cy)
{
    // The window owns the region it is given: it always gets a region of its
    // own, and the shape kept here stays ours.
    CRgn region;
    if (m_rgnShape.GetSafeHandle()) {
        // CopyRgn needs an existing destination region, so an empty one is made first.
        region.CreateRectRgn(0, 0, 0, 0);
        region.CopyRgn(&m_rgnShape);
    } else if (!CreateRoundRectRgn(region, CRect(0, 0, cx + 1, cy + 1), m_nRoundMax, m_nRoundMax)) {
        return;
    }
    // Once SetWindowRgn succeeds the system owns the region, so the CRgn gives up its handle. On
    // failure the CRgn deletes it at scope end.
    if (::SetWindowRgn(m_hWnd, static_cast<HRGN>(region.GetSafeHandle()), TRUE))
        region.Detach();
}

BOOL CTiSkinDialog::CreateRoundRectRgn(CRgn& rgn, const CRect& rect, int nWidth, int nHeight)
{
    // Clearing first lets the same CRgn be rebuilt for each new size.
    rgn.DeleteObject();
    if (!rgn.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, nWidth, nHeight))
        return FALSE;
    // Square bottom corners: the lower half of the rectangle joins the rounded one.
    const CPoint centre = rect.CenterPoint();
    CRgn lower;
    // Example: rect (0, 0, 401, 301) has its centre at y 150, so rows 150 to 301 become fully
    // rectangular and only the top corners stay rounded.
    lower.CreateRectRgn(rect.left, centre.y, rect.right, rect.bottom);
    return rgn.CombineRgn(&rgn, &lower, RGN_OR) != ERROR;
}

// ===========================================================================
// 4. Painting
// ===========================================================================

void CTiSkinDialog::OnNcPaint()
{
    if (!ValidSkinDialog()) {
        CTiResizeDialog::OnNcPaint();
        return;
    }
    CWindowDC dc(this);
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    // Both rectangles are moved into window coordinates, where the window DC's origin lies.
    // Excluding the client then limits the painting to the frame.
    client.OffsetRect(-window.TopLeft());
    window.OffsetRect(-window.TopLeft());
    dc.ExcludeClipRect(&client);
    DrawDialog(&dc, window);
}

void CTiSkinDialog::RepaintFrame()
{
    // This guards calls made before the window exists or while the skin is off.
    if (m_hWnd && ValidSkinDialog())
        OnNcPaint();
}

BOOL CTiSkinDialog::OnNcActivate(BOOL bActive)
{
    // Returning TRUE without calling the base skips the default activation paint. OnActivate and
    // OnActivateApp repaint the skinned frame instead.
    if (!ValidSkinDialog())
        return CTiResizeDialog::OnNcActivate(bActive);
    // The system would draw its own caption here.
    return TRUE;
}

void CTiSkinDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CTiResizeDialog::OnActivate(nState, pWndOther, bMinimized);
    RepaintFrame();
}

void CTiSkinDialog::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CTiResizeDialog::OnActivateApp(bActive, dwThreadID);
    RepaintFrame();
}

LRESULT CTiSkinDialog::OnUndocumentedNcPaint(WPARAM, LPARAM)
{
    if (!ValidSkinDialog())
        return Default();
    // Returning 1 without Default keeps the system from painting over the skinned frame.
    OnNcPaint();
    return 1;
}

void CTiSkinDialog::OnInitMenu(CMenu* pMenu)
{
    CTiResizeDialog::OnInitMenu(pMenu);
    // While the skin is active, opening a menu is followed by a full repaint of the window, its
    // frame and its children.
    if (ValidSkinDialog())
        RedrawWindowEx();
}

void CTiSkinDialog::DrawDialog(CDC* pDC, const CRect& rect)
{
    if (!pDC || !pDC->GetSafeHdc() || rect.IsRectEmpty())
        return;
    if (IsIconic())
        CTiGdiHelper::PaintGradientRect(pDC, rect, GetBkColor(0), RGB(255, 255, 255), FALSE);
    const CRect caption(rect.left, rect.top, rect.right, rect.top + m_nCaptionHeight);
    if (m_nCaptionHeight > 0) {
        CRect layout = caption;
        // The layout excludes m_nBorders + 1 pixels at each side. AdjustButton places the buttons
        // inside it, and its result becomes the text area.
        layout.DeflateRect(m_nBorders + 1, 0);
        const CRect text = m_buttons.AdjustButton(layout);
        // The caption is composed off screen and copied in one step; the
        // buffer is kept while the caption keeps its size.
        if (!m_pCaptionBuffer || m_pCaptionBuffer->Width() != caption.Width() ||
            m_pCaptionBuffer->Height() != caption.Height())
            m_pCaptionBuffer = std::make_unique<CTiMemDC>(caption.Width(), caption.Height());
        CTiMemDC& buffer = *m_pCaptionBuffer;
        if (buffer.IsValid()) {
            {
                CTiClipDC saved(buffer.GetSafeHdc());
                ::SetViewportOrgEx(buffer.GetSafeHdc(), -caption.left, -caption.top, nullptr);
                DrawCaption(&buffer, caption, text);
                // Buttons are drawn after the caption, so they sit on top of it.
                m_buttons.DrawButton(&buffer, nullptr);
            }
            pDC->BitBlt(caption.left, caption.top, caption.Width(), caption.Height(), &buffer, 0, 0, SRCCOPY);
        }
    }
    // The borders get everything below the caption; with a zero caption height that is the whole
    // window.
    DrawBorders(pDC, CRect(rect.left, caption.bottom, rect.right, rect.bottom));
}

void CTiSkinDialog::DrawCaption(CDC* pDC, const CRect& rectCaption, CRect rectText)
{
    CImageList* pImages = m_caption.GetImages().GetImageList();
    const BOOL bImages = m_caption.GetImages().ValidImageList();
    if (bImages) {
        const int w = m_nPieceWidth;
        // The middle tile covers the full width first, one piece past the right edge, and the four
        // end pieces are drawn over it. For width 400 and w 30 that gives 15 tiles, LEFT2 at 30,
        // RIGHT2 at 340 and RIGHT at 370. The w > 0 test keeps a zero width from looping forever.
        for (int x = rectCaption.left; w > 0 && x < rectCaption.right + w; x += w)
            pImages->Draw(pDC, TI_SKIN_CAPTION_MIDDLE, CPoint(x, rectCaption.top), ILD_TRANSPARENT);
        pImages->Draw(pDC, TI_SKIN_CAPTION_LEFT, CPoint(rectCaption.left, rectCaption.top), ILD_TRANSPARENT);
        pImages->Draw(pDC, TI_SKIN_CAPTION_LEFT2, CPoint(rectCaption.left + w, rectCaption.top), ILD_TRANSPARENT);
        pImages->Draw(pDC, TI_SKIN_CAPTION_RIGHT2, CPoint(rectCaption.right - 2 * w, rectCaption.top),
                      ILD_TRANSPARENT);
        pImages->Draw(pDC, TI_SKIN_CAPTION_RIGHT, CPoint(rectCaption.right - w, rectCaption.top), ILD_TRANSPARENT);
    } else {
        CTiGdiHelper::PaintGradientRect(pDC, rectCaption, CTiGdiHelper::HLS_TRANSFORM(m_clrCaption, 20, 0),
                                        m_clrCaption, FALSE);
        if (m_hIcon) {
            // At (5, 5), or centred in a caption too low for that.
            const int y = std::max(0, std::min(5, (rectCaption.Height() - 16) / 2));
            ::DrawIconEx(pDC->GetSafeHdc(), rectCaption.left + 5, rectCaption.top + y, m_hIcon, 16, 16, 0, nullptr,
                         DI_NORMAL);
        }
        // The same line colour edges the caption on the left, top and right here, and the three
        // borders in DrawBorders.
        const COLORREF clrLine = CTiGdiHelper::HLS_TRANSFORM(m_clrCaption, -12, 0);
        pDC->FillSolidRect(rectCaption.left, rectCaption.top, 2, rectCaption.Height(), clrLine);
        pDC->FillSolidRect(rectCaption.left, rectCaption.top, rectCaption.Width(), 1, clrLine);
        pDC->FillSolidRect(rectCaption.right - 2, rectCaption.top, 2, rectCaption.Height(), clrLine);
    }
    // Example: borders 2 and offset x 0 move the text 6 pixels in, and an image strip or icon adds
    // one small-icon width.
    rectText.left += m_nBorders + 4 + m_caption.GetTextOffset().x;
    if (bImages || m_hIcon)
        rectText.left += ::GetSystemMetrics(SM_CXSMICON);
    rectText.top += m_caption.GetTextOffset().y;
    DrawCaptionText(pDC, rectText);
}

void CTiSkinDialog::DrawCaptionText(CDC* pDC, const CRect& rect)
{
    CString text;
    GetWindowText(text);
    if (text.IsEmpty() || rect.IsRectEmpty())
        return;
    const LOGFONTW& lf = m_caption.tiGetLogFont();
    // The font is rebuilt only when the description differs byte for byte from the copy kept in
    // m_lfCaptionMade.
    if (!m_captionFont.GetSafeHandle() || std::memcmp(&lf, &m_lfCaptionMade, sizeof(lf)) != 0) {
        m_captionFont.DeleteObject();
        m_captionFont.CreateFontIndirect(&lf);
        m_lfCaptionMade = lf;
    }
    // The font stays selected only for the draw call and is deselected at scope end.
    CSelectObjectScope font(pDC, &m_captionFont);
    m_caption.DrawTextW(pDC, rect, text, m_caption.GetTextColor(0), m_caption.GetTextColor(4),
                        m_caption.GetTextFormat());
}

void CTiSkinDialog::DrawBorders(CDC* pDC, const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    if (m_caption.GetImages().ValidImageList()) {
        CImageList* pImages = m_caption.GetImages().GetImageList();
        const int w = m_nPieceWidth, h = m_nCaptionHeight;
        // A zero cell size, as after SetSkinBackImage, would make the tiling loops below endless.
        if (w <= 0 || h <= 0)
            return;
        // The side pieces tile downward in steps of one cell height, and the bottom row tiles from
        // m_nBorders to one cell before the right edge. The two corners are drawn last, over the
        // final row.
        for (int y = rect.top; y < rect.bottom - h; y += h) {
            pImages->Draw(pDC, TI_SKIN_BORDER_LEFT, CPoint(rect.left, y), ILD_TRANSPARENT);
            pImages->Draw(pDC, TI_SKIN_BORDER_RIGHT, CPoint(rect.right - w, y), ILD_TRANSPARENT);
        }
        for (int x = rect.left + m_nBorders; x < rect.right - w; x += w)
            pImages->Draw(pDC, TI_SKIN_BORDER_BOTTOM, CPoint(x, rect.bottom - h), ILD_TRANSPARENT);
        pImages->Draw(pDC, TI_SKIN_CORNER_BOTTOMLEFT, CPoint(rect.left, rect.bottom - h), ILD_TRANSPARENT);
        pImages->Draw(pDC, TI_SKIN_CORNER_BOTTOMRIGHT, CPoint(rect.right - w, rect.bottom - h), ILD_TRANSPARENT);
        return;
    }
    const COLORREF clrLine = CTiGdiHelper::HLS_TRANSFORM(m_clrCaption, -12, 0);
    // The lines are at least one pixel wide even when the border width is zero or negative.
    const int n = std::max(m_nBorders, 1);
    pDC->FillSolidRect(rect.left, rect.top, n, rect.Height(), clrLine);
    pDC->FillSolidRect(rect.right - n, rect.top, n, rect.Height(), clrLine);
    pDC->FillSolidRect(rect.left, rect.bottom - n, rect.Width(), n, clrLine);
}

void CTiSkinDialog::DrawBitmapBack(CDC* pDC, const CRect& rect)
{
    // The bitmap is laid over the window so that its pixels meet the shape it gave the window.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    // This is the client's offset inside the window. Example: with the client at (3, 26), the
    // client rectangle (0, 0, 394, 271) becomes (-3, -26, 394, 271), so the bitmap starts at the
    // window's corner.
    const CPoint origin = client.TopLeft() - window.TopLeft();
    CRect target = rect;
    target.left -= origin.x;
    target.top -= origin.y;
    m_back.DrawBitmap(pDC, target);
}

void CTiSkinDialog::OnPaint()
{
    // Without a background bitmap the base paints the client.
    if (!ValidSkinDialog() || !m_back.ValidBitmap()) {
        CTiResizeDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawBitmapBack(&dc, client);
}

// ===========================================================================
// 5. Hit testing and caption mouse handling
// ===========================================================================

CPoint CTiSkinDialog::ToWindow(CPoint ptScreen) const
{
    CRect window;
    ::GetWindowRect(m_hWnd, &window);
    // Window coordinates are what the button layout and the caption height test use.
    return ptScreen - window.TopLeft();
}

UINT CTiSkinDialog::OnNcHitTest(CPoint point)
{
    UINT nHit = CTiResizeDialog::OnNcHitTest(point);
    if (!ValidSkinDialog())
        return nHit;
    // The system's own caption parts are folded into the caption, so they never respond on a
    // skinned dialog.
    if (nHit == HTSYSMENU || nHit == HTMINBUTTON || nHit == HTMAXBUTTON || nHit == HTCLOSE)
        nHit = HTCAPTION;
    const CPoint local = ToWindow(point);
    if (local.y >= m_nCaptionHeight)
        return nHit;
    // A button takes precedence over a sizing edge that overlaps it.
    if (m_buttons.GetButton(local))
        return HTOBJECT;
    // Sizing edges inside the caption band keep their codes, so the top edge and corners still
    // resize the window.
    if (nHit >= HTLEFT && nHit <= HTBOTTOMRIGHT)
        return nHit;
    return HTCAPTION;
}

BOOL CTiSkinDialog::_OnNcMouseStatus(int nEvent, UINT nHitTest, CPoint point)
{
    const CPoint local = ToWindow(point);
    CTiSoftButtonEx* pClicked = nullptr;
    switch (nEvent) {
    case kEventDown:
        // A press on a button consumes the message, so the system's move loop never starts.
        if (IsCaptionHit(nHitTest) && m_buttons.CheckButtonState(local, TI_SOFTBTN_EVENT_DOWN, pClicked, nullptr)) {
            RepaintFrame();
            return TRUE;
        }
        // The system's move or size loop runs next; the worker has the dialog
        // repaint itself from inside that loop, over whatever the system drew
        // on entering it. Redrawing is not switched off first: a window with
        // redrawing off counts as hidden, and the system will not move it.
        StartRedrawWorker();
        return FALSE;
    case kEventMove:
        // While the dialog is docked, every non-client move calls DockDialog first.
        if (IsDockEnabled() && GetDockSide() != TI_DOCK_NONE)
            DockDialog(TRUE, 0);
        if (!IsCaptionHit(nHitTest)) {
            if ((GetStyle() & WS_THICKFRAME) && m_bNeedRedraw) {
                m_bNeedRedraw = FALSE;
                RedrawWindowEx();
            }
            return FALSE;
        }
        if (m_buttons.CheckButtonState(local, TI_SOFTBTN_EVENT_MOVE, pClicked, nullptr)) {
            RepaintFrame();
            // A change in hover state starts the one-second timer, which keeps checking until no
            // button is hovered.
            SetTimer(TI_SKIN_HOVER_TIMER, 1000, nullptr);
        }
        return FALSE;
    case kEventUp:
        if (!IsCaptionHit(nHitTest))
            return FALSE;
        // The release is consumed only when CheckButtonState reports a change. If it also yields a
        // clicked button, that button is reset and repainted before the synchronous SendMessage,
        // so the command runs with the button already back to normal.
        if (m_buttons.CheckButtonState(local, TI_SOFTBTN_EVENT_UP, pClicked, nullptr)) {
            RepaintFrame();
            if (pClicked) {
                pClicked->ResetButton(nullptr);
                RepaintFrame();
                SendMessage(WM_TI_SOFTBUTTONCLICK, reinterpret_cast<WPARAM>(pClicked), 0);
            }
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

void CTiSkinDialog::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // The base gets the press unless a button consumed it.
    if (ValidSkinDialog() && _OnNcMouseStatus(kEventDown, nHitTest, point))
        return;
    CTiResizeDialog::OnNcLButtonDown(nHitTest, point);
}

void CTiSkinDialog::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    if (!ValidSkinDialog()) {
        CTiResizeDialog::OnNcMouseMove(nHitTest, point);
        return;
    }
    // Moves that nothing consumed go straight to the default window procedure rather than to the
    // base handler.
    if (!_OnNcMouseStatus(kEventMove, nHitTest, point))
        Default();
}

void CTiSkinDialog::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    if (ValidSkinDialog() && _OnNcMouseStatus(kEventUp, nHitTest, point))
        return;
    CTiResizeDialog::OnNcLButtonUp(nHitTest, point);
}

void CTiSkinDialog::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (!ValidSkinDialog()) {
        CTiResizeDialog::OnNcLButtonDblClk(nHitTest, point);
        return;
    }
    // The second press of a quick double click on a button is a press like the first.
    if (nHitTest == HTOBJECT) {
        _OnNcMouseStatus(kEventDown, nHitTest, point);
        return;
    }
    // On the rest of the caption, a double click toggles maximize only through an enabled maximize
    // button. Otherwise it is swallowed, so the system's own double-click maximize never runs.
    if (nHitTest == HTCAPTION) {
        const CTiSoftButtonEx* pMaximize = GetButton(static_cast<UINT>(TI_SKINBTN_MAXIMIZE));
        if (pMaximize && pMaximize->GetEnable())
            OnBtnMaximize();
        return;
    }
    CTiResizeDialog::OnNcLButtonDblClk(nHitTest, point);
}

// ===========================================================================
// 6. Commands, timer and the redraw worker
// ===========================================================================

LRESULT CTiSkinDialog::WmClickButton(WPARAM wParam, LPARAM)
{
    // wParam carries the button pointer sent by _OnNcMouseStatus; a zero wParam does nothing.
    const auto* pButton = reinterpret_cast<const CTiSoftButtonEx*>(wParam);
    if (!pButton)
        return 0;
    // Ids are matched exactly, so an id that combines several of these bits goes to OnBtnOther.
    switch (pButton->GetID()) {
    case TI_SKINBTN_CLOSE:
        OnBtnClose();
        break;
    case TI_SKINBTN_MAXIMIZE:
        OnBtnMaximize();
        break;
    case TI_SKINBTN_MINIMIZE:
        OnBtnMinimize();
        break;
    case TI_SKINBTN_EXTRA1:
        OnBtnExtra1();
        break;
    case TI_SKINBTN_EXTRA2:
        OnBtnExtra2();
        break;
    default:
        OnBtnOther(pButton->GetID());
        break;
    }
    return 0;
}

void CTiSkinDialog::OnBtnClose()
{
    // The hover timer is stopped before the window is asked to close.
    KillTimer(TI_SKIN_HOVER_TIMER);
    SendMessage(WM_CLOSE);
}

// The button toggles: a maximized window is restored, and any other is maximized.
void CTiSkinDialog::OnBtnMaximize() { SendMessage(WM_SYSCOMMAND, IsZoomed() ? SC_RESTORE : SC_MAXIMIZE); }

void CTiSkinDialog::OnBtnMinimize() { SendMessage(WM_SYSCOMMAND, IsIconic() ? SC_RESTORE : SC_MINIMIZE); }

void CTiSkinDialog::OnBtnOther(UINT) {}

void CTiSkinDialog::RedrawWindowEx()
{
    // Redrawing is switched on before the repaint, so a window left with redrawing off gets
    // painted too.
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void CTiSkinDialog::WatchHover()
{
    // The timer is restarted while any button still reports hover; once none does, it stays off.
    for (int i = 0; i < m_buttons.GetButtonCount(); ++i) {
        if (m_buttons.GetButton(i)->IsMouseHove()) {
            SetTimer(TI_SKIN_HOVER_TIMER, 1000, nullptr);
            return;
        }
    }
}

void CTiSkinDialog::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TI_SKIN_HOVER_TIMER) {
        CTiResizeDialog::OnTimer(nIDEvent);
        return;
    }
    // The timer fires once per start; WatchHover decides whether it runs again.
    KillTimer(TI_SKIN_HOVER_TIMER);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CTiSoftButtonEx* pClicked = nullptr;
    // The cursor's current position is fed in as a move, so a button the cursor has left loses its
    // hover.
    if (m_buttons.CheckButtonState(ToWindow(cursor), TI_SOFTBTN_EVENT_MOVE, pClicked, nullptr))
        RepaintFrame();
    // A button the cursor is still on is looked at again: the cursor may
    // leave the window without another non-client move.
    WatchHover();
}

void CTiSkinDialog::StartRedrawWorker()
{
    // A joinable std::thread must not be overwritten, so the earlier worker is joined first; that
    // join also sets the stop flag.
    JoinRedrawWorker();
    m_bStopRedraw = false;
    // The handle is copied so that the worker never reads m_hWnd.
    HWND hWnd = m_hWnd;
    try {
        // SendNotifyMessageW to another thread's window returns at once, so the worker ends
        // without waiting. The handler then runs on the dialog's thread, even inside the system's
        // move loop.
        m_redrawThread = std::thread([this, hWnd] {
            // A join that happens before this point skips the notification entirely.
            if (!m_bStopRedraw.load())
                ::SendNotifyMessageW(hWnd, s_msgRedrawWorker, 0, 0);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the request waits in the queue instead.
        ::PostMessageW(hWnd, s_msgRedrawWorker, 0, 0);
    }
}

void CTiSkinDialog::JoinRedrawWorker()
{
    // The flag is set before the join, so a worker that has not yet sent its notification sends
    // none.
    m_bStopRedraw = true;
    if (m_redrawThread.joinable())
        m_redrawThread.join();
}

LRESULT CTiSkinDialog::OnRedrawWorker(WPARAM, LPARAM)
{
    RedrawWindowEx();
    return 0;
}

void CTiSkinDialog::OnDestroy()
{
    // The timer and the worker are stopped while the handle is still valid, and the base's
    // OnDestroy runs last.
    KillTimer(TI_SKIN_HOVER_TIMER);
    JoinRedrawWorker();
    CTiResizeDialog::OnDestroy();
}
