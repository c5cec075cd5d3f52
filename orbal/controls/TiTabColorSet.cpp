// TiTabColorSet.cpp - the colour sets of CTiTabPaintManager.
//
// Sections:
//   1. CColorSet: the colours from the theme, text colours and the fills
//   2. CColorSetDefault
//   3. CColorSetOffice2003
//   4. CColorSetWhidbey
#include "TiTabColorSet.h"

#include "TiTabManager.h"
#include "draw/TiColorManager.h"
#include "draw/TiGdiHelper.h"

#include <algorithm>
#include <iterator>

namespace {

// Theme slots by name, as the colour sets use them.
enum ThemeSlot
{
    kWindow = COLOR_WINDOW,            // 5
    kHighlight = COLOR_HIGHLIGHT,      // 13
    kFace = COLOR_BTNFACE,             // 15
    kShadow = COLOR_BTNSHADOW,         // 16
    kGrayText = COLOR_GRAYTEXT,        // 17
    kButtonText = COLOR_BTNTEXT,       // 18
    kButtonHighlight = COLOR_BTNHIGHLIGHT,  // 20
    kDarkShadow = COLOR_3DDKSHADOW,    // 21
    kNavigateHotFrame = 43,
    kNavigatePressedFrame = 44,
    kOfficeSelected = 45,
    kNavigateHotText = 47,
    kNavigatePressedText = 49,
    kNavigateHotFace = 55,
    kNavigatePressedFace = 56,
    kOfficeBorder = 57,
};

} // namespace

// ===========================================================================
// 1. CColorSet
// ===========================================================================

COLORREF CTiTabPaintManager::CColorSet::GetThemeColor(int nSlot)
{
    return CTiColorManager::Instance()->GetColor(static_cast<DWORD>(nSlot));
}

void CTiTabPaintManager::CColorSet::RefreshMetrics()
{
    // Reloads the theme's colours before any slot is read, so every GetThemeColor call below sees
    // the current system colours.
    CTiColorManager::Instance()->RefreshColors(FALSE);
    const COLORREF face = GetThemeColor(kFace), shadow = GetThemeColor(kShadow), text = GetThemeColor(kButtonText);
    m_clrHeaderFace.SetColor(face, face);
    m_clrFrameBorder = shadow;
    m_clrControlFace = face;
    m_clrBorderHighlight = GetThemeColor(kButtonHighlight);
    // Only the Excel appearance gives the selected tab the window colour; every other appearance
    // uses the button face for both selected and normal tabs.
    m_clrButtonSelected = m_pPaintManager->GetAppearance() == TiTabAppearanceExcel ? GetThemeColor(kWindow) : face;
    m_clrButtonNormal = face;
    m_clrTextNormal = m_clrTextInactive = m_clrTextSelected = text;
    m_clrTextHighlight = RGB(0, 0, 0x80);
    m_clrTextDisabled = GetThemeColor(kGrayText);
    m_clrStateButtonSelected.SetColor(GetThemeColor(kWindow), GetThemeColor(kWindow));
    m_clrStateButtonBorder.SetColor(GetThemeColor(kHighlight), GetThemeColor(kHighlight));
    m_clrBtnHighlight = GetThemeColor(kButtonHighlight);
    m_clrBtnShadow = shadow;
    m_clrBtnDarkShadow = GetThemeColor(kDarkShadow);
    m_clrPropertyPageBorder = m_clrPropertyPageBorderSelected = shadow;
    m_clrPropertyPageFaceLight = m_clrPropertyPageFaceDark = face;
    // Both line sets start as text, shadow, text and then three TI_CLR_NONE entries, which draw
    // nothing; the normal set then gets the window colour and the shadow in slots 3 and 4, so only
    // unselected tabs draw those two extra lines.
    const COLORREF selected[6] = {text, shadow, text, TI_CLR_NONE, TI_CLR_NONE, TI_CLR_NONE};
    std::copy(std::begin(selected), std::end(selected), m_clrSelectedLines);
    std::copy(std::begin(selected), std::end(selected), m_clrNormalLines);
    m_clrNormalLines[3] = GetThemeColor(kWindow);
    m_clrNormalLines[4] = shadow;
    m_clrAutoHideFace = m_clrHeaderFace;
}

void CTiTabPaintManager::CColorSet::SetTextColor(CDC* pDC, CTiTabManagerItem* pItem)
{
    // The first state that matches wins, in this order: disabled, inactive strip, selected, hot. A
    // selected tab on a strip that is not active therefore gets m_clrTextInactive, and a disabled
    // hot tab gets m_clrTextDisabled.
    COLORREF clr = m_clrTextNormal;
    if (!pItem->IsEnabled())
        clr = m_clrTextDisabled;
    else if (!pItem->GetTabManager()->IsActive())
        clr = m_clrTextInactive;
    else if (pItem->IsSelected())
        clr = m_clrTextSelected;
    else if (pItem->IsHighlighted())
        clr = m_clrTextHighlight;
    pDC->SetTextColor(clr);
}

COLORREF CTiTabPaintManager::CColorSet::GetItemColor(CTiTabManagerItem* pItem)
{
    // With OneNote colours each tab takes its own colour from its manager, for selected and
    // unselected tabs alike.
    if (m_pPaintManager->IsOneNoteColors())
        return pItem->GetTabManager()->GetItemColor(pItem);
    return pItem->IsSelected() ? m_clrButtonSelected : m_clrButtonNormal;
}

void CTiTabPaintManager::CColorSet::FillHeader(CDC* pDC, CRect rc, CTiTabManager* pManager)
{
    GradientFill(pDC, rc, m_clrHeaderFace.m_clrStart, m_clrHeaderFace.m_clrEnd, pManager->GetPosition());
}

COLORREF CTiTabPaintManager::CColorSet::FillClient(CDC* pDC, CRect rc, CTiTabManager* pManager)
{
    CTiTabManagerItem* pSelected = pManager->GetSelectedItem();
    // A strip with no selected item falls back to the selected-tab face, so the client area is
    // filled in every case.
    const COLORREF clr = pSelected ? GetItemColor(pSelected) : m_clrButtonSelected;
    pDC->FillSolidRect(&rc, clr);
    return clr;
}

COLORREF CTiTabPaintManager::CColorSet::FillPropertyButton(CDC* pDC, CRect rc, CTiTabManagerItem* pItem)
{
    const COLORREF clr = GetItemColor(pItem);
    pDC->FillSolidRect(&rc, clr);
    return clr;
}

void CTiTabPaintManager::CColorSet::FillStateButton(CDC* pDC, CRect rc, CTiTabManagerItem* pItem)
{
    CTiTabManager* pManager = pItem->GetTabManager();
    // A selected state button gets a solid fill of its own colour (OneNote) or the state-button
    // gradient, then a frame with the start colour on the top and left edges and the end colour on
    // the bottom and right.
    if (pItem->IsSelected()) {
        if (m_pPaintManager->IsOneNoteColors())
            pDC->FillSolidRect(&rc, GetItemColor(pItem));
        else
            GradientFill(pDC, rc, m_clrStateButtonSelected.m_clrStart, m_clrStateButtonSelected.m_clrEnd,
                         pManager->GetPosition());
        pDC->Draw3dRect(&rc, m_clrStateButtonBorder.m_clrStart, m_clrStateButtonBorder.m_clrEnd);
        return;
    }
    // An etched separator at the far end, two pixels in from both sides.
    if (pManager->IsHorizontalPosition()) {
        // Two one-pixel lines, shadow then highlight. For rc of (0,0)-(20,20) the shadow falls at
        // x 18 and the highlight at x 19, each from y 2 with height 16.
        pDC->FillSolidRect(rc.right - 2, rc.top + 2, 1, rc.Height() - 4, m_clrBtnShadow);
        pDC->FillSolidRect(rc.right - 1, rc.top + 2, 1, rc.Height() - 4, m_clrBtnHighlight);
    } else {
        pDC->FillSolidRect(rc.left + 2, rc.bottom - 2, rc.Width() - 4, 1, m_clrBtnShadow);
        pDC->FillSolidRect(rc.left + 2, rc.bottom - 1, rc.Width() - 4, 1, m_clrBtnHighlight);
    }
}

void CTiTabPaintManager::CColorSet::SelectClipRgn(CDC*, CRect, CTiTabManager*) {}

BOOL CTiTabPaintManager::CColorSet::IsAppThemed() { return FALSE; }

void CTiTabPaintManager::CColorSet::GradientFill(CDC* pDC, CRect rc, COLORREF clr1, COLORREF clr2,
                                               TiTabPosition position)
{
    // TI_CLR_DITHER is tested only on the first colour; clr2 is ignored in that case.
    if (clr1 == TI_CLR_DITHER) {
        FillDither(pDC, rc);
        return;
    }
    // Top and left strips pass the colours to the painter in the given order, bottom and right
    // strips in reverse; the invert option swaps them once more. A bottom strip with
    // m_bInvertGradient set therefore ends with clr1 first again.
    const BOOL bNearFirst = position == TiTabPositionTop || position == TiTabPositionLeft;
    COLORREF a = bNearFirst ? clr1 : clr2, b = bNearFirst ? clr2 : clr1;
    if (m_pPaintManager->m_bInvertGradient)
        std::swap(a, b);
    // The orientation flag given to PaintGradientRect is TRUE only for left and right strips.
    const BOOL bAcross = position == TiTabPositionLeft || position == TiTabPositionRight;
    CTiGdiHelper::PaintGradientRect(pDC, rc, a, b, bAcross, FALSE);
}

void CTiTabPaintManager::CColorSet::FillDither(CDC* pDC, const CRect& rc)
{
    struct
    {
        BITMAPINFOHEADER header;
        DWORD pixels[64];
    } pattern = {};
    pattern.header.biSize = sizeof(BITMAPINFOHEADER);
    pattern.header.biWidth = 8;
    // A negative height makes the bitmap top-down, so pixels[0] is the top-left pixel.
    pattern.header.biHeight = -8;
    pattern.header.biPlanes = 1;
    pattern.header.biBitCount = 32;
    pattern.header.biCompression = BI_RGB;
    // DIB pixels are 0x00RRGGBB.
    auto dib = [](COLORREF clr) { return static_cast<DWORD>(RGB(GetBValue(clr), GetGValue(clr), GetRValue(clr))); };
    // The lambda swaps red and blue because a COLORREF is 0x00BBGGRR: RGB(0x10,0x20,0x30) is
    // 0x00302010 and becomes the DIB pixel 0x00102030.
    const DWORD face = dib(GetThemeColor(kFace)), light = dib(GetThemeColor(kButtonHighlight));
    for (int i = 0; i < 64; ++i)
        pattern.pixels[i] = ((i / 8 + i % 8) % 2) ? light : face;
    HBRUSH hBrush = ::CreateDIBPatternBrushPt(&pattern, DIB_RGB_COLORS);
    // When the brush cannot be created, nothing is painted and rc keeps whatever was already
    // there.
    if (!hBrush)
        return;
    // The scope selects the brush for the PatBlt and, with TRUE, also takes care of the brush when
    // it ends.
    CSelectObjectScope brush(pDC->GetSafeHdc(), hBrush, TRUE);
    pDC->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATCOPY);
}

// ===========================================================================
// 2. CColorSetDefault
// ===========================================================================

void CTiTabPaintManager::CColorSetDefault::RefreshMetrics()
{
    CColorSet::RefreshMetrics();
    // The selected state button uses the dither, because GradientFill sees TI_CLR_DITHER as its
    // first colour.
    m_clrStateButtonSelected.SetColor(TI_CLR_DITHER, TI_CLR_DITHER);
    m_clrStateButtonBorder.SetColor(m_clrBtnShadow, m_clrBtnShadow);
    const COLORREF text = GetThemeColor(kButtonText), window = GetThemeColor(kWindow);
    // Here all six selected lines are drawn. Unselected tabs keep only the first three (text) and
    // set the last three to TI_CLR_NONE.
    const COLORREF lines[6] = {text, text, text, window, m_clrBtnShadow, m_clrBtnShadow};
    std::copy(std::begin(lines), std::end(lines), m_clrSelectedLines);
    std::copy(std::begin(lines), std::begin(lines) + 3, m_clrNormalLines);
    std::fill(m_clrNormalLines + 3, m_clrNormalLines + 6, TI_CLR_NONE);
    // In the Excel appearance the roles swap against the base: the selected tab takes the button
    // face, the others the window colour, and frames are drawn in the text colour.
    if (m_pPaintManager->GetAppearance() == TiTabAppearanceExcel) {
        m_clrButtonSelected = GetThemeColor(kFace);
        m_clrButtonNormal = window;
        m_clrFrameBorder = text;
    }
}

void CTiTabPaintManager::CColorSetDefault::FillNavigateButton(CDC* pDC, CTiTabManagerNavigateButton* pButton,
                                                              CRect& rc)
{
    // A pressed button is drawn sunken and its rc moves one pixel right and down, so the caller
    // draws the glyph shifted. A hot button is drawn raised. A disabled button gets neither.
    if (pButton->IsEnabled() && pButton->IsPressed()) {
        pDC->Draw3dRect(&rc, m_clrBtnShadow, m_clrBtnHighlight);
        rc.OffsetRect(1, 1);
    } else if (pButton->IsEnabled() && pButton->IsHighlighted()) {
        pDC->Draw3dRect(&rc, m_clrBtnHighlight, m_clrBtnShadow);
    }
    pDC->SetTextColor(GetThemeColor(kButtonText));
}

// ===========================================================================
// 3. CColorSetOffice2003
// ===========================================================================

void CTiTabPaintManager::CColorSetOffice2003::RefreshMetrics()
{
    // Runs the base refresh first, then overrides the header, the state-button colours and both
    // line sets with Office 2003 slots.
    CColorSet::RefreshMetrics();
    const COLORREF face = GetThemeColor(kFace);
    m_clrHeaderFace.SetColor(face, face);
    m_clrStateButtonSelected.SetColor(GetThemeColor(kOfficeSelected), GetThemeColor(kOfficeSelected));
    m_clrStateButtonBorder.SetColor(GetThemeColor(kOfficeBorder), GetThemeColor(kOfficeBorder));
    m_clrHotTabFace = GetThemeColor(kOfficeSelected);
    m_clrTextHighlight = GetThemeColor(kButtonText);
    m_clrAutoHideFace = m_clrHeaderFace;
    m_bGradientNavigateButtons = FALSE;
    // With Luna colours disabled, the selected tab keeps the face colour chosen by the base
    // refresh.
    if (!m_pPaintManager->IsLunaColorsDisabled())
        m_clrButtonSelected = GetThemeColor(kOfficeSelected);
    // Each line set draws only its first three lines, all in the frame border colour.
    const COLORREF lines[6] = {m_clrFrameBorder, m_clrFrameBorder, m_clrFrameBorder,
                               TI_CLR_NONE,      TI_CLR_NONE,      TI_CLR_NONE};
    std::copy(std::begin(lines), std::end(lines), m_clrSelectedLines);
    std::copy(std::begin(lines), std::end(lines), m_clrNormalLines);
}

COLORREF CTiTabPaintManager::CColorSetOffice2003::FillPropertyButton(CDC* pDC, CRect rc, CTiTabManagerItem* pItem)
{
    // A hot tab takes m_clrHotTabFace before its item colour, then fills as a gradient from a
    // lightened copy of that colour to the colour itself, laid out by the strip's position.
    const COLORREF clr = pItem->IsHighlighted() ? m_clrHotTabFace : GetItemColor(pItem);
    GradientFill(pDC, rc, CTiGdiHelper::LightColor(clr, RGB(255, 255, 255), 300), clr,
                 pItem->GetTabManager()->GetPosition());
    return clr;
}

void CTiTabPaintManager::CColorSetOffice2003::Rectangle(CDC* pDC, CRect rc, int nFill, int nBorder)
{
    pDC->FillSolidRect(&rc, GetThemeColor(nFill));
    pDC->Draw3dRect(&rc, GetThemeColor(nBorder), GetThemeColor(nBorder));
}

void CTiTabPaintManager::CColorSetOffice2003::FillNavigateButton(CDC* pDC, CTiTabManagerNavigateButton* pButton,
                                                                 CRect& rc)
{
    const BOOL bPressed = pButton->IsPressed(), bHot = pButton->IsHighlighted();
    // The gradient branch runs only when m_bGradientNavigateButtons is set, which RefreshMetrics
    // clears. Otherwise a button that is both pressed and hot uses the pressed theme slots, and
    // one that is only pressed or only hot uses the hot slots.
    if (m_bGradientNavigateButtons && (bPressed || bHot)) {
        if (bPressed)
            CTiGdiHelper::PaintGradientRect(pDC, rc, RGB(0xFE, 0x8E, 0x4B), RGB(0xFF, 0xCF, 0x8B), FALSE);
        else
            CTiGdiHelper::PaintGradientRect(pDC, rc, RGB(0xFF, 0xF2, 0xC8), RGB(0xFF, 0xD4, 0x97), FALSE);
        if (m_clrNavigateButtonBorder != TI_CLR_NONE)
            pDC->Draw3dRect(&rc, m_clrNavigateButtonBorder, m_clrNavigateButtonBorder);
        pDC->SetTextColor(GetThemeColor(kButtonText));
    } else if (bPressed && bHot) {
        Rectangle(pDC, rc, kNavigatePressedFace, kNavigatePressedFrame);
        pDC->SetTextColor(GetThemeColor(kNavigatePressedText));
    } else if (bPressed || bHot) {
        Rectangle(pDC, rc, kNavigateHotFace, kNavigateHotFrame);
        pDC->SetTextColor(GetThemeColor(kNavigateHotText));
    } else {
        pDC->SetTextColor(GetThemeColor(kButtonText));
    }
}

// ===========================================================================
// 4. CColorSetWhidbey
// ===========================================================================

void CTiTabPaintManager::CColorSetWhidbey::RefreshMetrics()
{
    CColorSet::RefreshMetrics();
    // A white selected tab is set here first; both branches below then adjust the rest.
    m_clrButtonSelected = RGB(255, 255, 255);
    m_bGradientNavigateButtons = FALSE;
    m_bClassicLook = FALSE;
    // With Luna colours disabled, this branch builds the grey look on the base colours and returns
    // before the Office 2003 refresh.
    if (m_pPaintManager->IsLunaColorsDisabled()) {
        m_clrButtonNormal = RGB(0xD2, 0xD2, 0xD4);
        m_clrHeaderFace.SetColor(RGB(0xEE, 0xEE, 0xEE), RGB(0xFF, 0xFF, 0xFF));
        m_clrAutoHideFace = m_clrHeaderFace;
        m_bClassicLook = TRUE;
        return;
    }
    // With Luna colours on, the Office 2003 refresh runs next, and it calls
    // CColorSet::RefreshMetrics again before setting its own colours.
    CColorSetOffice2003::RefreshMetrics();
}

COLORREF CTiTabPaintManager::CColorSetWhidbey::FillPropertyButton(CDC* pDC, CRect rc, CTiTabManagerItem* pItem)
{
    // The classic look draws tabs as Office 2003 gradients; otherwise each tab gets the base solid
    // fill in its item colour.
    if (m_bClassicLook)
        return CColorSetOffice2003::FillPropertyButton(pDC, rc, pItem);
    return CColorSet::FillPropertyButton(pDC, rc, pItem);
}
