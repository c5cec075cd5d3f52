// TiVisualManagerDark.cpp - CTiVisualManagerDark: the dark colours.
#include "TiVisualManagerDark.h"

IMPLEMENT_DYNCREATE(CTiVisualManagerDark, CTiVisualManager)

namespace {

// Text colours by state index: normal, hot, pressed, disabled, shadow, glyphs.
const COLORREF kText[TI_COLOR_INDEXES] = {RGB(226, 226, 230), RGB(255, 255, 255), RGB(255, 255, 255),
                                          RGB(118, 118, 124), RGB(16, 16, 18),    RGB(206, 208, 214)};
// Faces by state index: normal, hot, pressed, disabled, raised, frames.
const COLORREF kBack[TI_COLOR_INDEXES] = {RGB(58, 58, 63), RGB(46, 88, 132),  RGB(30, 70, 116),
                                          RGB(46, 46, 49), RGB(70, 70, 76),   RGB(120, 120, 130)};
// List items by state index.
const COLORREF kListBack[TI_COLOR_INDEXES] = {RGB(32, 32, 35), RGB(46, 88, 132), RGB(30, 70, 116),
                                              RGB(40, 40, 43), RGB(44, 44, 48),  RGB(120, 120, 130)};

} // namespace

CTiVisualManagerDark::CTiVisualManagerDark(BOOL bNotShared) : CTiVisualManager(bNotShared) { SetDarkColors(); }

void CTiVisualManagerDark::OnUpdateSystemColors()
{
    CTiVisualManager::OnUpdateSystemColors();
    SetDarkColors();
}

void CTiVisualManagerDark::SetDarkColors()
{
    m_clrCheck = RGB(96, 210, 120);
    m_clrCheckFace = RGB(74, 77, 86);
    m_clrChannel = RGB(50, 50, 55);
    m_clrBar = RGB(58, 160, 92);
    for (int i = 0; i < TI_COLOR_INDEXES; ++i) {
        SetTextColor(kText[i], i);
        SetBkColor(kBack[i], i);
        m_listPalette.SetTextColor(kText[i], i);
        m_listPalette.SetBkColor(kListBack[i], i);
    }
}

COLORREF CTiVisualManagerDark::GetThemeColor(int nSlot) const
{
    switch (nSlot) {
    case COLOR_WINDOW: return RGB(32, 32, 35);
    case COLOR_WINDOWTEXT: return RGB(226, 226, 230);
    case COLOR_BTNFACE: return RGB(45, 45, 49);
    case COLOR_BTNSHADOW: return RGB(24, 24, 27);
    case COLOR_3DHIGHLIGHT: return RGB(92, 92, 100);
    case 30: return RGB(56, 56, 61);               // light faces: splitters, tool tips
    case 33: return RGB(62, 65, 74);               // caption bars and popup frames
    case 39: return RGB(44, 46, 53);               // popups
    case 40: return RGB(43, 43, 47);               // menus
    case 43: return RGB(46, 88, 132);              // selection
    case 44: return RGB(30, 70, 116);              // pressed selection
    case 45: return RGB(64, 72, 88);               // checked items
    case 46: return RGB(226, 226, 230);            // menu text
    case 51: return RGB(118, 118, 126);            // greyed menu text and menu separators
    case 54: return RGB(96, 98, 108);              // menu frames
    default: return CTiVisualManager::GetThemeColor(nSlot);
    }
}

COLORREF CTiVisualManagerDark::GetLightColor() const { return RGB(86, 88, 97); }

COLORREF CTiVisualManagerDark::Shade(COLORREF clr, int nPercent) const
{
    // Lightening toward white would glare on dark faces: a third of it.
    return CTiVisualManager::Shade(clr, nPercent > 0 ? nPercent / 3 : nPercent);
}
