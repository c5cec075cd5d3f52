// TiVisualManager.cpp - CTiVisualManager: the process-wide instance and the
// paint operations.
//
// Sections:
//   1. Instance management
//   2. Icons and basic shapes
//   3. Buttons and marks
//   4. Bars and sliders
//   5. Lists, tabs and menus
//   6. Colour sources
//
// Every colour goes through GetThemeColor, GetLightColor and Shade, and every
// fill, frame and gradient that an operation is built of goes through the
// virtual FillSolid, DrawBorder, Rectangle and GradientFill, so that a derived
// manager reaches all of them by overriding one.
#include "TiVisualManager.h"

#include "TiColorManager.h"
#include "TiDCScope.h"
#include "TiIcon.h"

#include <algorithm>

// Lets GetInstance make the plain manager through CreateObject when no other class has been
// chosen.
IMPLEMENT_DYNCREATE(CTiVisualManager, CObject)

CTiVisualManager* CTiVisualManager::s_pInstance = nullptr;
// The class GetInstance builds when there is no instance; null stands for CTiVisualManager itself.
CRuntimeClass* CTiVisualManager::s_pVisualClass = nullptr;

namespace {

// At unload, deletes an instance the library created that the application
// has not destroyed itself.
struct CInstanceAtUnload
{
    // Runs during static destruction. Only an instance flagged m_bAutoDestroy is deleted, so one
    // the application constructed and registered itself is left to the application.
    ~CInstanceAtUnload() { CTiVisualManager::DestroyInstance(TRUE); }
} g_instanceAtUnload;

// A solid fill that leaves the context's background colour as it was.
void Fill(HDC hDC, const RECT& rc, COLORREF clr)
{
    // An opaque ExtTextOut with no text fills the rectangle with the background colour, with no
    // brush to make. TI_CLR_NONE and empty or inverted rectangles paint nothing.
    if (clr == TI_CLR_NONE || rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    const COLORREF old = ::SetBkColor(hDC, clr);
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkColor(hDC, old);
}

// Narrows the clipping area to a region given in logical coordinates; the
// caller saves and restores the context around it.
void ClipToRegion(HDC hDC, HRGN hRgn)
{
    // ExtSelectClipRgn works in device units. A copy of the region is therefore moved by where
    // logical (0,0) falls in device units, and the caller's region stays unchanged. RGN_AND keeps
    // only the part that is inside the existing clip.
    POINT origin = {0, 0};
    ::LPtoDP(hDC, &origin, 1);
    HRGN hDevice = ::CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(hDevice, hRgn, nullptr, RGN_COPY);
    ::OffsetRgn(hDevice, origin.x, origin.y);
    ::ExtSelectClipRgn(hDC, hDevice, RGN_AND);
    ::DeleteObject(hDevice);
}

BOOL IsPressed(DWORD dwState) { return (dwState & TI_STATE_DOWN) != 0; }
BOOL IsEnabled(DWORD dwState) { return (dwState & TI_STATE_ENABLED) != 0; }
BOOL IsHovered(DWORD dwState) { return (dwState & TI_STATE_HOVER) != 0; }

} // namespace

// ===========================================================================
// 1. Instance management
// ===========================================================================

CTiVisualManager::CTiVisualManager(BOOL bNotShared) : m_bNotShared(bNotShared)
{
    // Colours are set before registration, so an instance that becomes current already has them.
    ResetColors();
    // A manager built with bNotShared, or built while another instance is current, never becomes
    // current here.
    if (!bNotShared && !s_pInstance)
        s_pInstance = this;
}

CTiVisualManager::~CTiVisualManager()
{
    // Only the current instance clears the pointer: an object the library has
    // already let go must not take its successor with it.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

// Builds the instance on first use from s_pVisualClass. It is flagged m_bAutoDestroy so SetVisual,
// CreateVisualManager and the unload hook may delete it. OnUpdateSystemColors runs after
// construction so that a derived class's override takes effect, which the constructor cannot do.
CTiVisualManager* CTiVisualManager::GetInstance()
{
    if (s_pInstance)
        return s_pInstance;
    CRuntimeClass* pClass = s_pVisualClass ? s_pVisualClass : RUNTIME_CLASS(CTiVisualManager);
    CObject* pObject = pClass->CreateObject();
    // A class that cannot be made dynamically falls back to the plain manager.
    auto* pNew = pObject ? static_cast<CTiVisualManager*>(pObject) : new CTiVisualManager(FALSE);
    s_pInstance = pNew;
    pNew->m_bAutoDestroy = TRUE;
    pNew->OnUpdateSystemColors();
    return pNew;
}

// A class that does not derive from the manager is ignored without any effect. Null goes back to
// the plain manager. The current instance is dropped and deleted only if it is flagged
// m_bAutoDestroy, and the next GetInstance builds one from the new class.
void CTiVisualManager::SetVisual(CRuntimeClass* pClass)
{
    if (pClass && !pClass->IsDerivedFrom(RUNTIME_CLASS(CTiVisualManager)))
        return;
    s_pVisualClass = pClass;
    CTiVisualManager* pOld = s_pInstance;
    s_pInstance = nullptr;
    if (pOld && pOld->m_bAutoDestroy)
        delete pOld;
}

void CTiVisualManager::SetVisual(CTiVisualManager* pManager)
{
    // The class is read first: the manager may be the instance about to go.
    SetVisual(pManager ? pManager->GetRuntimeClass() : nullptr);
}

// With bAutoOnly FALSE, even an instance the application made is deleted. The pointer is cleared
// before the delete, so nothing reached during destruction finds the dying object through it.
void CTiVisualManager::DestroyInstance(BOOL bAutoOnly)
{
    CTiVisualManager* pOld = s_pInstance;
    if (!pOld || (bAutoOnly && !pOld->m_bAutoDestroy))
        return;
    s_pInstance = nullptr;
    delete pOld;
}

// Unlike GetInstance, this call has no fallback: a null class, an unrelated class or one
// CreateObject cannot make gives null, and the current instance stays as it was.
CTiVisualManager* CTiVisualManager::CreateVisualManager(CRuntimeClass* pClass)
{
    if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CTiVisualManager)))
        return nullptr;
    CObject* pObject = pClass->CreateObject();
    if (!pObject)
        return nullptr;
    auto* pNew = static_cast<CTiVisualManager*>(pObject);
    // With no instance before, the new object has made itself current.
    CTiVisualManager* pOld = s_pInstance == pNew ? nullptr : s_pInstance;
    // An old instance the application owns is only dropped, not deleted. The new one then replaces
    // it whatever its constructor did.
    s_pInstance = nullptr;
    if (pOld && pOld->m_bAutoDestroy)
        delete pOld;
    s_pInstance = pNew;
    pNew->m_bAutoDestroy = TRUE;
    pNew->OnUpdateSystemColors();
    return pNew;
}

// ===========================================================================
// 2. Icons and basic shapes
// ===========================================================================

void CTiVisualManager::ResetColors()
{
    // Fixed defaults for the check mark, check face, slider or progress channel and progress bar.
    // The list palette takes the window colour as its background.
    m_clrCheck = RGB(0x00, 0xD2, 0x0A);
    m_clrCheckFace = RGB(0xC4, 0xD2, 0xE0);
    m_clrChannel = RGB(0xE4, 0xE4, 0xE4);
    m_clrBar = RGB(0x60, 0xE0, 0x60);
    InitColors();
    m_listPalette.InitColors();
    m_listPalette.SetBkColor(GetThemeColor(COLOR_WINDOW), 0);
}

// A change of system colours therefore puts every colour held here back to its defaults.
void CTiVisualManager::OnUpdateSystemColors() { ResetColors(); }

LRESULT CTiVisualManager::DrawParentBackground(CWnd* pWnd, CDC* pDC, LPCRECT lpRect)
{
    return CTiGdiHelper::DrawParentBackground(pWnd, pDC, lpRect);
}

// The shadow style draws a shadow copy offset by 2,2 and then the icon over it. Gray and fade
// styles draw a temporary icon in place of the original, and fall back to the original when it
// cannot be made. Any other style draws the icon plainly.
void CTiVisualManager::DrawStyleIcon(CDC* pDC, CPoint pt, CSize size, HICON hIcon, UINT nStyle)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || !hIcon)
        return;
    auto draw = [&](HICON h, CPoint at) { ::DrawIconEx(hDC, at.x, at.y, h, size.cx, size.cy, 0, nullptr, DI_NORMAL); };
    HICON hTemporary = nullptr;
    switch (nStyle) {
    case TI_ICON_STYLE_SHADOW:
        hTemporary = CTiIcon::GetShadowIcon(hIcon, RGB(0xA8, 0xA8, 0xA8));
        if (hTemporary)
            draw(hTemporary, pt + CPoint(2, 2));
        draw(hIcon, pt);
        break;
    case TI_ICON_STYLE_GRAY:
        hTemporary = CTiIcon::GetGrayIcon(hIcon);
        break;
    case TI_ICON_STYLE_FADE25:
        hTemporary = CTiIcon::GetFadedIcon(hIcon, 25);
        break;
    case TI_ICON_STYLE_FADE50:
        hTemporary = CTiIcon::GetFadedIcon(hIcon, 50);
        break;
    case TI_ICON_STYLE_FADE75:
        hTemporary = CTiIcon::GetFadedIcon(hIcon, 75);
        break;
    default:
        draw(hIcon, pt);
        return;
    }
    if (nStyle != TI_ICON_STYLE_SHADOW)
        draw(hTemporary ? hTemporary : hIcon, pt);
    if (hTemporary)
        ::DestroyIcon(hTemporary);
}

// A disabled state always draws gray. Selected, checked, hovered or pressed states draw FADE25
// when TI_ICON_HOT_FADE25 is set. Otherwise the cold flags are tried in the order gray, 25, 50,
// 75. When no rule applies, nFlags itself is used as the style.
void CTiVisualManager::DrawButtonIcon(CDC* pDC, CPoint pt, CSize size, HICON hIcon, DWORD dwState, UINT nFlags)
{
    UINT nStyle = nFlags;
    if (!IsEnabled(dwState))
        nStyle = TI_ICON_STYLE_GRAY;
    else if (dwState & (TI_STATE_SELECTED | TI_STATE_CHECKED | TI_STATE_HOVER | TI_STATE_DOWN))
        nStyle = (nFlags & TI_ICON_HOT_FADE25) ? TI_ICON_STYLE_FADE25 : nFlags;
    else if (nFlags & TI_ICON_COLD_GRAY)
        nStyle = TI_ICON_STYLE_GRAY;
    else if (nFlags & TI_ICON_COLD_FADE25)
        nStyle = TI_ICON_STYLE_FADE25;
    else if (nFlags & TI_ICON_COLD_FADE50)
        nStyle = TI_ICON_STYLE_FADE50;
    else if (nFlags & TI_ICON_COLD_FADE75)
        nStyle = TI_ICON_STYLE_FADE75;
    DrawStyleIcon(pDC, pt, size, hIcon, nStyle);
}

void CTiVisualManager::DrawItemIcon(CDC* pDC, CPoint pt, CSize size, HICON hIcon, DWORD dwState, UINT nFlags)
{
    DrawButtonIcon(pDC, pt, size, hIcon, dwState, nFlags);
}

void CTiVisualManager::FillSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (HDC hDC = pDC->GetSafeHdc())
        Fill(hDC, rect, clr);
}

void CTiVisualManager::GradientFill(CDC* pDC, const CRect& rect, COLORREF a, COLORREF b, BOOL bHorz, BOOL bReverse)
{
    CTiGdiHelper::PaintGradientRect(pDC, rect, a, b, bHorz, bReverse);
}

// The top line stops one pixel short of the right edge, and the left line one short of the bottom.
// The two far corners therefore take the bottom-right colour. For (0,0,10,5): top (0,0,9,1), left
// (0,0,1,4), bottom (0,4,10,5), right (9,0,10,5).
void CTiVisualManager::DrawBorder(CDC* pDC, const CRect& rect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || rect.IsRectEmpty())
        return;
    if (clrBottomRight == TI_CLR_NONE)
        clrBottomRight = clrTopLeft;
    Fill(hDC, CRect(rect.left, rect.top, rect.right - 1, rect.top + 1), clrTopLeft);
    Fill(hDC, CRect(rect.left, rect.top, rect.left + 1, rect.bottom - 1), clrTopLeft);
    Fill(hDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), clrBottomRight);
    Fill(hDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), clrBottomRight);
}

// The frame is drawn over the fill's edge pixels. A TI_CLR_NONE fill leaves a frame only, and a
// TI_CLR_NONE bottom-right colour repeats the top-left one.
void CTiVisualManager::Rectangle(CDC* pDC, const CRect& rect, COLORREF clrFill, COLORREF clrTopLeft,
                                 COLORREF clrBottomRight)
{
    FillSolid(pDC, rect, clrFill);
    DrawBorder(pDC, rect, clrTopLeft, clrBottomRight);
}

// The text colour slots used are 2 when pressed, 5 when enabled and 3 when disabled. Pressed wins
// over disabled.
COLORREF CTiVisualManager::FlagColor(DWORD dwState) const
{
    if (IsPressed(dwState))
        return GetTextColor(2);
    return IsEnabled(dwState) ? GetTextColor(5) : GetTextColor(3);
}

COLORREF CTiVisualManager::DrawCloseFlag(CDC* pDC, const CRect& rect, DWORD dwState)
{
    const COLORREF clr = FlagColor(dwState);
    HDC hDC = pDC->GetSafeHdc();
    // The cross is drawn on a square whose side is the smaller dimension of rect. The colour is
    // returned even when nothing is drawn, so callers can paint matching parts.
    const int n = std::min(rect.Width(), rect.Height());
    if (!hDC || n <= 0)
        return clr;
    // Two diagonals of a centred square, each two pixels wide.
    const int x0 = rect.left + (rect.Width() - n) / 2, y0 = rect.top + (rect.Height() - n) / 2;
    for (int i = 0; i < n; ++i) {
        // Each row paints up to two pixels on each diagonal, clipped to the square. For n = 8, row
        // 0 covers x0..x0+2 and x0+6..x0+8, and row 7 covers x0+7..x0+8 and x0..x0+1.
        Fill(hDC, CRect(x0 + i, y0 + i, std::min(x0 + i + 2, x0 + n), y0 + i + 1), clr);
        Fill(hDC, CRect(std::max(x0 + n - 2 - i, x0), y0 + i, x0 + n - i, y0 + i + 1), clr);
    }
    return clr;
}

COLORREF CTiVisualManager::DrawDropArrow(CDC* pDC, const CRect& rect, DWORD dwState, int nDirection)
{
    const COLORREF clr = FlagColor(dwState);
    CTiGdiHelper::DrawTriangle(pDC, rect, clr, nDirection);
    return clr;
}

void CTiVisualManager::DrawDragFlag(CDC* pDC, const CRect& rect, BOOL bBottom, COLORREF clr)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || rect.Width() <= 0)
        return;
    if (clr == TI_CLR_NONE)
        clr = RGB(0, 0, 0);
    // The line lies on the last row inside the bottom edge, or on the row just above the top edge.
    const int y = (bBottom ? rect.bottom : rect.top) - 1;
    Fill(hDC, CRect(rect.left, y, rect.right, y + 1), clr);
    // Wedges 7, 5 and 3 pixels tall at each end, pointing inward.
    for (int k = 0; k < 3; ++k) {
        const int half = 3 - k;
        Fill(hDC, CRect(rect.left + k, y - half, rect.left + k + 1, y + half + 1), clr);
        Fill(hDC, CRect(rect.right - 1 - k, y - half, rect.right - k, y + half + 1), clr);
    }
}

void CTiVisualManager::DrawSortArrow(CDC* pDC, const CRect& rect, DWORD, int nDirection)
{
    CTiGdiHelper::DrawTriangle(pDC, rect, GetTextColor(3), nDirection);
}

// Orientations 1 and 2 run along the top edge; every other value runs down the left edge. Style 2
// hands a second, shaded colour to DrawSolidLine, and other styles fill one pixel.
void CTiVisualManager::DrawSeparatorLine(CDC* pDC, const CRect& rect, int nStyle, int nOrientation)
{
    const COLORREF clr = Shade(GetBkColor(5), 30);
    const bool alongTop = nOrientation == 1 || nOrientation == 2;
    if (nStyle == 2) {
        const CPoint to = alongTop ? CPoint(rect.right, rect.top) : CPoint(rect.left, rect.bottom);
        CTiGdiHelper::DrawSolidLine(pDC, rect.TopLeft(), to, clr, Shade(clr, 92));
    } else {
        FillSolid(pDC, alongTop ? CRect(rect.left, rect.top, rect.right, rect.top + 1)
                                : CRect(rect.left, rect.top, rect.left + 1, rect.bottom),
                  clr);
    }
}

// ===========================================================================
// 3. Buttons and marks
// ===========================================================================

void CTiVisualManager::SplitGradient(CDC* pDC, const CRect& rect, COLORREF a, COLORREF b, BOOL bHorz,
                                     int nSplitMode, float fRatio)
{
    // The gradient runs from a to b in the first part and back from b to a in the second, so
    // colour b meets itself at the split line.
    CRect second;
    const CRect first = CTiGdiHelper::SplitRect(rect, second, nSplitMode, fRatio, 0);
    GradientFill(pDC, first, a, b, bHorz, FALSE);
    GradientFill(pDC, second, b, a, bHorz, FALSE);
}

void CTiVisualManager::DrawBtnBack(CDC* pDC, const CRect& rect, DWORD dwState, LPCRECT)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || rect.IsRectEmpty())
        return;
    // The upper half fades from a shaded colour to the face, and the lower half from a slightly
    // darker face to its own shade. Pressing lowers the shade and moves the split to 55 percent.
    const COLORREF c = GetDrawBkColor(dwState), m = Shade(c, -10);
    const int t = IsPressed(dwState) ? 50 : 60;
    const COLORREF top = Shade(c, t), low = Shade(m, t);
    CRgn outer, inner;
    // The regions reach one pixel past right and bottom because a rounded-rectangle region leaves
    // out its right and bottom edges.
    outer.CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1, 2, 1);
    inner.CreateRoundRectRgn(rect.left + 1, rect.top + 1, rect.right, rect.bottom, 2, 1);
    // The clip is held until the function returns, so both edges are drawn inside the outer region
    // as well.
    CTiClipDC clip(hDC);
    ClipToRegion(hDC, outer);
    CRect lower;
    const CRect upper = CTiGdiHelper::SplitRect(rect, lower, 0, IsPressed(dwState) ? 0.55f : 0.5f, 0);
    GradientFill(pDC, upper, top, c, FALSE, FALSE);
    GradientFill(pDC, lower, m, low, FALSE, FALSE);
    CTiGdiHelper::Draw3DRgnEdge(hDC, outer, Shade(c, -20), Shade(m, -25));
    CTiGdiHelper::Draw3DRgnEdge(hDC, inner, Shade(top, 30), Shade(low, 30));
}

void CTiVisualManager::DrawFlatBtnBack(CDC* pDC, const CRect& rect, DWORD dwState, const COLORREF* pColors,
                                       LPCRECT)
{
    // pColors needs at least four entries: normal, hot or selected, pressed and disabled. Disabled
    // wins, then pressed.
    if (!pColors)
        pColors = m_clrBk;
    COLORREF clr = pColors[0];
    if (!IsEnabled(dwState))
        clr = pColors[3];
    else if (IsPressed(dwState))
        clr = pColors[2];
    else if (dwState & (TI_STATE_SELECTED | TI_STATE_HOVER))
        clr = pColors[1];
    const COLORREF frame = Shade(clr, -30);
    Rectangle(pDC, rect, clr, frame, frame);
}

int CTiVisualManager::DrawBtnText(CDC* pDC, const CRect& rect, LPCTSTR lpszText, DWORD dwState, UINT nFormat)
{
    return CTiWndBase::DrawTextW(pDC, rect, lpszText, GetDrawTextColor(dwState), GetTextColor(4), nFormat);
}

CTiVisualManager::MarkColors CTiVisualManager::GetMarkColors(DWORD dwState) const
{
    const BOOL enabled = IsEnabled(dwState), hovered = IsHovered(dwState);
    MarkColors colors;
    colors.faceTop = enabled ? m_clrCheckFace : GetBkColor(3);
    colors.mark = enabled ? m_clrCheck : GetBkColor(5);
    colors.frame = enabled ? RGB(0x66, 0x6C, 0x8A) : GetBkColor(5);
    if (hovered)
        colors.frame = Shade(colors.frame, 16);
    // hot is set only for a hover without a press, while the frame is lightened on any hover, even
    // when disabled.
    colors.hot = hovered && !IsPressed(dwState);
    return colors;
}

void CTiVisualManager::DrawCheckFlag(CDC* pDC, const CRect& rect, int nCheck, DWORD dwState)
{
    const MarkColors c = GetMarkColors(dwState);
    // Any nonzero nCheck, 2 included, draws the mark.
    CTiGdiHelper::DrawCheckBox(pDC, rect, c.faceTop, GetLightColor(), c.mark, nCheck != 0, c.hot, c.frame,
                               RGB(0xFF, 0xDA, 0x6C), 1, 2);
}

void CTiVisualManager::DrawRadioFlag(CDC* pDC, const CRect& rect, int nCheck, DWORD dwState)
{
    const MarkColors c = GetMarkColors(dwState);
    CTiGdiHelper::DrawRadioBox(pDC, rect, c.faceTop, GetLightColor(), c.mark, nCheck != 0, c.hot, c.frame,
                               RGB(0xFF, 0xDA, 0x6C));
}

void CTiVisualManager::DrawCheckPushLike(CDC* pDC, const CRect& rect, BOOL bChecked, DWORD dwState,
                                         LPCRECT lpContent)
{
    // A checked button is drawn as pressed. An unpressed one gets an extra lighter ring just
    // inside the frame.
    const DWORD dwFace = bChecked ? (dwState | TI_STATE_DOWN) : dwState;
    DrawBtnBack(pDC, rect, dwFace, lpContent);
    if (!IsPressed(dwFace)) {
        CRect inner = rect;
        inner.DeflateRect(1, 1);
        DrawBorder(pDC, inner, Shade(GetDrawBkColor(dwFace), 50));
    }
}

// ===========================================================================
// 4. Bars and sliders
// ===========================================================================

void CTiVisualManager::DrawPrcBack(CDC* pDC, const CRect& rect, BOOL bHorz, int nLower, int nUpper, int nPos)
{
    if (!pDC->GetSafeHdc() || rect.IsRectEmpty())
        return;
    SplitGradient(pDC, rect, m_clrChannel, Shade(m_clrChannel, 50), !bHorz, bHorz ? 0 : 1, 0.5f);
    DrawBorder(pDC, rect, GetBkColor(5));
    // No bar without a range to measure it by.
    if (nUpper <= nLower)
        return;
    const int pos = std::clamp(nPos, nLower, nUpper);
    if (pos <= nLower)
        return;
    CRect bar = rect;
    bar.DeflateRect(1, 1);
    if (bar.IsRectEmpty())
        return;
    // nUpper is converted before the subtraction, so wide ranges such as INT_MIN..INT_MAX do not
    // overflow.
    const double fraction = static_cast<double>(pos - nLower) / (static_cast<double>(nUpper) - nLower);
    // The bar is at least 3 pixels and never passes the inner edge. For an inner width of 100,
    // range 0..200 and position 50, the right edge is left + 25, while position 1 still gives left
    // + 3. A vertical bar grows up from the bottom.
    if (bHorz)
        bar.right = std::min(std::max(bar.left + static_cast<int>(bar.Width() * fraction), bar.left + 3), bar.right);
    else
        bar.top = std::max(std::min(bar.bottom - static_cast<int>(bar.Height() * fraction), bar.bottom - 3), bar.top);
    if (bHorz)
        SplitGradient(pDC, bar, m_clrBar, GetLightColor(), TRUE, 1, 0.816f);
    else
        SplitGradient(pDC, bar, m_clrBar, GetLightColor(), FALSE, 0, 0.184f);
    DrawBorder(pDC, bar, Shade(m_clrBar, 62), Shade(m_clrBar, 30));
}

void CTiVisualManager::DrawSplitterCtrl(CDC* pDC, const CRect& rect, BOOL bVertical, const CRect& rectButton,
                                        int nArrow, DWORD dwArrowState, BOOL bFramed, COLORREF clr)
{
    // TI_CLR_NONE takes theme slot 30.
    const COLORREF c = clr == TI_CLR_NONE ? GetThemeColor(30) : clr;
    GradientFill(pDC, rect, Shade(c, 90), c, bVertical, FALSE);
    if (bFramed)
        DrawBorder(pDC, rect, Shade(c, -50));
    // Any other arrow value draws the bar without the button.
    if (nArrow != TI_DIRECTION_UP && nArrow != TI_DIRECTION_DOWN && nArrow != TI_DIRECTION_LEFT &&
        nArrow != TI_DIRECTION_RIGHT)
        return;
    Rectangle(pDC, rectButton, c, Shade(c, -50), TI_CLR_NONE);
    CRect inside = rectButton;
    inside.DeflateRect(1, 1);
    DrawBorder(pDC, inside, GetLightColor());
    const int h = rectButton.Height(), w = rectButton.Width();
    CRect box;
    // The arrow box is a square as tall or as wide as the button, set against the side opposite
    // the arrow. Down and left boxes are nudged one pixel toward the arrow.
    switch (nArrow) {
    case TI_DIRECTION_UP:
        box = CTiGdiHelper::GetBoxFromRect(rectButton, CSize(h, h), TI_ALIGN_BOTTOM | TI_ALIGN_HCENTER);
        break;
    case TI_DIRECTION_DOWN:
        box = CTiGdiHelper::GetBoxFromRect(rectButton, CSize(h, h), TI_ALIGN_TOP | TI_ALIGN_HCENTER) - CPoint(0, 1);
        break;
    case TI_DIRECTION_LEFT:
        box = CTiGdiHelper::GetBoxFromRect(rectButton, CSize(w, w), TI_ALIGN_RIGHT | TI_ALIGN_VCENTER) - CPoint(1, 0);
        break;
    default:
        box = CTiGdiHelper::GetBoxFromRect(rectButton, CSize(w, w), TI_ALIGN_LEFT | TI_ALIGN_VCENTER);
        break;
    }
    box.DeflateRect(1, 1);
    DrawDropArrow(pDC, box, dwArrowState, nArrow);
}

void CTiVisualManager::DrawSliderThumb(CDC* pDC, const CRect& rect, BOOL bVertical, int nTickSide, DWORD dwState)
{
    if (!pDC->GetSafeHdc() || rect.IsRectEmpty())
        return;
    const COLORREF face = Shade(GetDrawBkColor(dwState), -13);
    CRect body = rect;
    // A tick side of 0 draws no tip. Side 1 puts it at the top, or at the left when vertical; any
    // other value puts it at the bottom or right. The body keeps the rest.
    if (nTickSide != 0) {
        // The tip takes 6 or 7 pixels at one end, pointing away from the body.
        const int across = bVertical ? rect.Height() : rect.Width();
        // Half the width or height, kept between 6 and 7. For example, 11 gives 5, which becomes
        // 6, and 20 gives 10, which becomes 7.
        const int tip = std::clamp(across / 2, 6, 7);
        CRect point = rect;
        int nDirection;
        if (!bVertical && nTickSide == 1) {
            point.bottom = body.top = rect.top + tip;
            nDirection = TI_DIRECTION_UP;
        } else if (!bVertical) {
            point.top = body.bottom = rect.bottom - tip;
            nDirection = TI_DIRECTION_DOWN;
        } else if (nTickSide == 1) {
            point.right = body.left = rect.left + tip;
            nDirection = TI_DIRECTION_LEFT;
        } else {
            point.left = body.right = rect.right - tip;
            nDirection = TI_DIRECTION_RIGHT;
        }
        CTiGdiHelper::DrawTriangle(pDC, point, Shade(face, -13), nDirection);
    }
    SplitGradient(pDC, body, face, GetLightColor(), !bVertical, bVertical ? 0 : 1, 0.5f);
    DrawBorder(pDC, body, Shade(face, -20));
}

void CTiVisualManager::DrawSliderBack(CDC* pDC, const CRect& rect, DWORD)
{
    Rectangle(pDC, rect, GetBkColor(0), GetBkColor(5), TI_CLR_NONE);
}

void CTiVisualManager::DrawSliderChannel(CDC* pDC, const CRect& rect, BOOL bVertical)
{
    SplitGradient(pDC, rect, m_clrChannel, Shade(m_clrChannel, 50), bVertical, bVertical ? 1 : 0, 0.5f);
    DrawBorder(pDC, rect, GetBkColor(5));
}

void CTiVisualManager::DrawToolTipBack(CDC* pDC, const CRect& rect)
{
    GradientFill(pDC, rect, GetLightColor(), GetThemeColor(30), FALSE, FALSE);
    DrawBorder(pDC, rect, GetBkColor(5));
}

void CTiVisualManager::DrawToolTipSeparator(CDC* pDC, int nLeft, int nRight, int y)
{
    GradientFill(pDC, CRect(nLeft, y, nRight, y + 1), GetBkColor(5), GetLightColor(), TRUE, FALSE);
}

// ===========================================================================
// 5. Lists, tabs and menus
// ===========================================================================

void CTiVisualManager::DrawExpandBox(CDC* pDC, const CRect& rect, BOOL bExpanded, DWORD)
{
    if (rect.IsRectEmpty())
        return;
    CRect face = rect;
    face.DeflateRect(1, 1);
    GradientFill(pDC, face, GetLightColor(), Shade(GetBkColor(4), -30), FALSE, FALSE);
    DrawBorder(pDC, rect, GetBkColor(5));
    // The minus line and the plus bar are inset 2 pixels from the frame. For a 9 by 9 box at 0,0,
    // the line is (2,4,7,5) and the bar is (4,2,5,7). The bar is drawn only when collapsed.
    const int y = (rect.top + rect.bottom) / 2, x = (rect.left + rect.right) / 2;
    FillSolid(pDC, CRect(rect.left + 2, y, rect.right - 2, y + 1), GetBkColor(5));
    if (!bExpanded)
        FillSolid(pDC, CRect(x, rect.top + 2, x + 1, rect.bottom - 2), GetBkColor(5));
}

void CTiVisualManager::DrawDropBtn(CDC* pDC, const CRect& rect, DWORD dwState, int nDirection, BOOL)
{
    const BOOL hovered = IsHovered(dwState), pressed = IsPressed(dwState);
    COLORREF face = hovered ? GetBkColor(1) : GetBkColor(4);
    COLORREF border = hovered ? Shade(face, -12) : Shade(GetBkColor(4), -18);
    // Pressing replaces both the hover and the normal colours.
    if (pressed) {
        face = Shade(GetBkColor(1), -10);
        border = Shade(face, -8);
    }
    // Only the inner area is painted, so the outermost ring of pixels keeps whatever was under it.
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    if (inner.IsRectEmpty())
        return;
    if (pressed)
        GradientFill(pDC, inner, face, Shade(face, 40), FALSE, FALSE);
    else if (hovered)
        GradientFill(pDC, inner, Shade(face, 80), face, FALSE, FALSE);
    else
        GradientFill(pDC, inner, GetLightColor(), face, FALSE, FALSE);
    DrawBorder(pDC, inner, border);
    const CRect box = CTiGdiHelper::GetBoxFromRect(inner, m_sizeArrowBox, TI_ALIGN_HCENTER | TI_ALIGN_VCENTER);
    DrawDropArrow(pDC, box, dwState, nDirection);
}

void CTiVisualManager::DrawListItemBk(CDC* pDC, const CRect& rect, DWORD dwState)
{
    const COLORREF clr = m_listPalette.GetDrawBkColor(dwState);
    if (dwState & TI_STATE_SELECTED)
        Rectangle(pDC, rect, clr, Shade(clr, -20), TI_CLR_NONE);
    else
        FillSolid(pDC, rect, clr);
}

// Fits the header to the top of pLayout->prc, with a height of the font height plus 8. The
// header's own font is used, or DEFAULT_GUI_FONT when it has none. prc->top then moves down so the
// rest can be laid out below.
BOOL CTiVisualManager::HeaderCtrLayout(HDLAYOUT* pLayout, CWnd* pHeader)
{
    if (!pLayout || !pLayout->prc || !pLayout->pwpos)
        return FALSE;
    HWND hHeader = pHeader->GetSafeHwnd();
    HFONT hFont = hHeader ? reinterpret_cast<HFONT>(::SendMessageW(hHeader, WM_GETFONT, 0, 0)) : nullptr;
    TEXTMETRICW tm = {};
    HDC hDC = ::GetDC(hHeader);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextMetricsW(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hHeader, hDC);
    const int height = tm.tmHeight + 8;
    RECT* prc = pLayout->prc;
    WINDOWPOS* pos = pLayout->pwpos;
    pos->hwnd = hHeader;
    pos->hwndInsertAfter = nullptr;
    pos->x = prc->left;
    pos->y = prc->top;
    pos->cx = prc->right - prc->left;
    pos->cy = height;
    pos->flags = SWP_NOZORDER | SWP_NOACTIVATE;
    prc->top += height;
    return TRUE;
}

void CTiVisualManager::DrawHeadBack(CDC* pDC, const CRect& rect, COLORREF clr, DWORD dwState)
{
    if (rect.IsRectEmpty())
        return;
    const COLORREF c = clr == TI_CLR_NONE ? GetDrawBkColor(dwState) : clr, m = Shade(c, -10);
    const int t = IsPressed(dwState) ? 50 : 60;
    CRect lower;
    const CRect upper = CTiGdiHelper::SplitRect(rect, lower, 0, 0.6f, 0);
    GradientFill(pDC, upper, Shade(c, t), c, FALSE, FALSE);
    GradientFill(pDC, lower, m, Shade(m, t), FALSE, FALSE);
    DrawBorder(pDC, rect, Shade(c, 80), Shade(c, -20));
}

void CTiVisualManager::DrawFlatTabCtrlTab(CDC* pDC, const CRect& rect, BOOL bActive, BOOL bBottom,
                                          LPCTSTR lpszText)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || rect.IsRectEmpty())
        return;
    // The slanted sides each take half the height; at the bottom the tab hangs down.
    const int slant = rect.Height() / 2;
    // Top tabs rest on rect.bottom - 1 and rise to rect.top; bottom tabs rest on rect.top and hang
    // down. A height of 20 gives 10-pixel slanted sides.
    const int base = bBottom ? rect.top : rect.bottom - 1, edge = bBottom ? rect.bottom - 1 : rect.top;
    const POINT outline[4] = {{rect.left, base}, {rect.left + slant, edge}, {rect.right - 1 - slant, edge},
                              {rect.right - 1, base}};
    CRgn shape;
    shape.CreatePolygonRgn(outline, 4, ALTERNATE);
    const COLORREF fill = GetThemeColor(COLOR_WINDOW);
    {
        // The fill is clipped to the outline only inside this block. The outline, base line and
        // label are drawn without that clip.
        CTiClipDC clip(hDC);
        ClipToRegion(hDC, shape);
        if (bActive)
            FillSolid(pDC, rect, fill);
        else
            GradientFill(pDC, rect, GetBkColor(0), GetLightColor(), FALSE, bBottom);
    }
    {
        // Polyline leaves out its last point, so SetPixelV paints it in the outline colour.
        CTiPenDC pen(hDC, GetBkColor(5));
        ::Polyline(hDC, outline, 4);
        ::SetPixelV(hDC, outline[3].x, outline[3].y, GetBkColor(5));
    }
    // The active tab is open toward the page: its base line takes the fill colour.
    Fill(hDC, CRect(rect.left + 1, base, rect.right - 1, base + 1), bActive ? fill : GetBkColor(5));
    if (lpszText && *lpszText) {
        CTiTextDC text(hDC, bActive ? GetThemeColor(COLOR_WINDOWTEXT) : GetTextColor(0));
        CRect label = rect;
        ::DrawTextW(hDC, lpszText, -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
}

void CTiVisualManager::DrawFlatTabCtrlButton(CDC* pDC, const CRect& rect, DWORD dwState, int nArrow)
{
    if (rect.IsRectEmpty())
        return;
    FillSolid(pDC, rect, GetBkColor(0));
    const COLORREF light = GetThemeColor(COLOR_3DHIGHLIGHT), dark = GetBkColor(5);
    if (IsPressed(dwState))
        DrawBorder(pDC, rect, dark, light);
    else
        DrawBorder(pDC, rect, light, dark);
    CRect box = rect;
    box.DeflateRect(3, 3);
    // TI_TABBUTTON_LEFT picks a left arrow, and any other value picks a right arrow.
    // TI_TABBUTTON_RIGHT_END adds a one-pixel bar, and the arrow box shrinks by 2 pixels to leave
    // a gap beside it.
    const bool left = (nArrow & TI_TABBUTTON_LEFT) != 0, withBar = (nArrow & TI_TABBUTTON_RIGHT_END) != 0;
    CRect bar;
    if (withBar) {
        // The bar stands at the end the arrow points to.
        bar = left ? CRect(box.left, box.top, box.left + 1, box.bottom) : CRect(box.right - 1, box.top, box.right, box.bottom);
        if (left)
            box.left += 2;
        else
            box.right -= 2;
    }
    // The bar takes the colour returned for the arrow, so it follows the pressed and disabled
    // states.
    const COLORREF clr = DrawDropArrow(pDC, box, dwState, left ? TI_DIRECTION_LEFT : TI_DIRECTION_RIGHT);
    if (withBar)
        FillSolid(pDC, bar, clr);
}

void CTiVisualManager::DrawFlatTabCtrlGripper(CDC* pDC, const CRect& rect)
{
    Rectangle(pDC, rect, GetThemeColor(COLOR_BTNFACE), GetThemeColor(COLOR_3DHIGHLIGHT), GetBkColor(5));
}

void CTiVisualManager::DrawPropListLabelBack(CDC* pDC, const CRect& rect, COLORREF clr)
{
    GradientFill(pDC, rect, clr, GetLightColor(), TRUE, FALSE);
}

void CTiVisualManager::DrawPopupControlBack(CDC* pDC, const CRect& rect)
{
    // Rectangles smaller than 3 by 3 are left unpainted.
    if (rect.Width() < 3 || rect.Height() < 3)
        return;
    const COLORREF light = GetLightColor(), grip = GetThemeColor(COLOR_BTNSHADOW);
    GradientFill(pDC, rect, light, GetThemeColor(39), FALSE, FALSE);
    // The band is at most 7 rows tall, inset one pixel from the top and sides.
    const CRect band(rect.left + 1, rect.top + 1, rect.right - 1, std::min<int>(rect.top + 8, rect.bottom - 1));
    GradientFill(pDC, band, light, grip, FALSE, FALSE);
    // A 36-pixel etched grip line centred under the top edge.
    const int x0 = std::max<int>((rect.left + rect.right) / 2 - 18, rect.left + 2);
    const int x1 = std::min<int>(x0 + 36, rect.right - 2);
    FillSolid(pDC, CRect(x0, rect.top + 3, x1, rect.top + 4), grip);
    FillSolid(pDC, CRect(x0, rect.top + 4, x1, rect.top + 5), light);
    DrawBorder(pDC, rect, GetThemeColor(33));
}

void CTiVisualManager::DrawCaptionBarBack(CDC* pDC, const CRect& rect, int nBorder)
{
    const COLORREF back = GetThemeColor(33);
    CRect inside = rect;
    // The fill covers only the area inside nBorder. The two rings lie on the outermost pixel and
    // the one just inside it.
    inside.DeflateRect(nBorder, nBorder);
    FillSolid(pDC, inside, back);
    DrawBorder(pDC, rect, Shade(back, -30));
    CRect ring = rect;
    ring.DeflateRect(1, 1);
    DrawBorder(pDC, ring, Shade(back, 40));
}

void CTiVisualManager::DrawMenuLeftBack(CDC* pDC, const CRect& rect)
{
    GradientFill(pDC, rect, GetLightColor(), GetBkColor(3), TRUE, FALSE);
}

void CTiVisualManager::DrawMenuItemBack(CDC* pDC, const CRect& rect, DWORD dwState)
{
    // Selected and checked takes slot 44, selected alone 43 and checked alone 45, each framed. Any
    // other state fills slot 40 with no frame.
    COLORREF clr;
    if (dwState & TI_STATE_SELECTED)
        clr = GetThemeColor((dwState & TI_STATE_CHECKED) ? 44 : 43);
    else if (dwState & TI_STATE_CHECKED)
        clr = GetThemeColor(45);
    else {
        FillSolid(pDC, rect, GetThemeColor(40));
        return;
    }
    Rectangle(pDC, rect, clr, Shade(clr, -60), TI_CLR_NONE);
}

// ===========================================================================
// 6. Colour sources
// ===========================================================================

COLORREF CTiVisualManager::GetThemeColor(int nSlot) const
{
    // Slots are passed to the shared CTiColorManager, whatever their number.
    return CTiColorManager::Instance()->GetColor(static_cast<DWORD>(nSlot));
}

COLORREF CTiVisualManager::GetLightColor() const { return RGB(255, 255, 255); }

COLORREF CTiVisualManager::Shade(COLORREF clr, int nPercent) const
{
    return CTiGdiHelper::HLS_TRANSFORM(clr, nPercent, 0);
}
