// SoftButtonPage.h - the showcase page of soft buttons: every variant in its
// states, painted by the buttons themselves through the current visual manager.
//
// Classes: CSoftButtonPage. Functions: PaintSoftButtonShowcase.
#pragma once

#include "PanelPage.h"

// Paints the soft button groups into rect of pDC; laid out for about 480 by 270 pixels and up.
void PaintSoftButtonShowcase(CDC* pDC, const CRect& rect);

// The gallery's "Soft buttons" tab.
class CSoftButtonPage : public CPanelPage
{
public:
    CSoftButtonPage() : CPanelPage(PaintSoftButtonShowcase) {}
    CString GetTitle() const override { return _T("Soft buttons"); }
    CString GetSlug() const override { return _T("softbuttons"); }
};
