// ThemePage.h - the showcase page of the colour theme and the drawing helpers:
// the 58 theme slots as swatches, gradients, shadows, regions, frames and glyphs.
//
// Classes: CThemePanel. Functions: PaintThemeShowcase.
//
// PaintThemeShowcase paints the whole page into any device context; CThemePanel
// is a child window that shows it (subclass a static control of a page, or
// create it directly) and repaints it when the system colours change.
#pragma once

#include <Orbal.h>

// The page's natural size in pixels.
const int kThemeShowcaseWidth = 640;
const int kThemeShowcaseHeight = 420;

// Paints the showcase into rect of pDC.
void PaintThemeShowcase(CDC* pDC, const CRect& rect);

// A child window that paints the showcase, off screen first.
class CThemePanel : public CWnd
{
public:
    CThemePanel() = default;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSysColorChange();
    DECLARE_MESSAGE_MAP()
};
