// ThemePage.h - the showcase page of the colour theme and the drawing helpers:
// the 58 theme slots as swatches, gradients and shades, shadows, regions,
// frames and glyphs.
//
// Classes: CThemePage. Functions: PaintThemeShowcase, ThemeSwatchRect.
//
// PaintThemeShowcase lays the page out in any rectangle from about 480 by 260
// pixels up and paints it into any device context, on the current visual
// manager's page colours and with its check and radio marks.
#pragma once

#include "PanelPage.h"

// A comfortable size for the page when it stands alone.
const int kThemeShowcaseWidth = 640;
const int kThemeShowcaseHeight = 420;

// Paints the showcase into rect of pDC.
void PaintThemeShowcase(CDC* pDC, const CRect& rect);
// Where the swatch of a theme slot lies when the page fills rect.
CRect ThemeSwatchRect(const CRect& rect, int nSlot);

// The gallery's "Theme" tab.
class CThemePage : public CPanelPage
{
public:
    CThemePage() : CPanelPage(PaintThemeShowcase) {}
    CString GetTitle() const override { return _T("Theme"); }
    CString GetSlug() const override { return _T("theme"); }
};
