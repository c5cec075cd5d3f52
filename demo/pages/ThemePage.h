// ThemePage.h - the showcase page of the colour theme and the drawing helpers:
// the 58 theme slots as swatches, gradients and shades, shadows, regions,
// frames and glyphs.
//
// Classes: CThemePanel, CThemePage. Functions: PaintThemeShowcase, ThemeSwatchRect.
//
// PaintThemeShowcase lays the page out in any rectangle from about 480 by 260
// pixels up and paints it into any device context. CThemePanel is a child
// window that shows it; CThemePage is the gallery's tab page, made from a
// template in memory so that it needs no resources of its own.
#pragma once

#include <Orbal.h>

#include "ShowcasePages.h"

// A comfortable size for the page when it stands alone.
const int kThemeShowcaseWidth = 640;
const int kThemeShowcaseHeight = 420;

// Paints the showcase into rect of pDC.
void PaintThemeShowcase(CDC* pDC, const CRect& rect);
// Where the swatch of a theme slot lies when the page fills rect.
CRect ThemeSwatchRect(const CRect& rect, int nSlot);

// A child window that paints the showcase, off screen first, and follows
// changes of the system colours.
class CThemePanel : public CWnd
{
protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSysColorChange();
    DECLARE_MESSAGE_MAP()
};

// The gallery's "Theme" tab.
class CThemePage : public CShowcasePage
{
public:
    CString GetTitle() const override { return _T("Theme"); }
    CString GetSlug() const override { return _T("theme"); }
    UINT GetTemplateId() const override { return 0; }
    // Made from an empty child-dialog template in memory; nIDTemplate is not used.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CThemePanel m_panel;
};
