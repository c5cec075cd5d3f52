// VisualPage.h - the showcase page of the visual manager: the standard parts
// that controls ask it for, in their states, painted by whichever manager is
// current (the classic one or the dark one).
//
// Classes: CVisualPage. Functions: PaintVisualShowcase.
#pragma once

#include "PanelPage.h"

// Paints every group of parts into rect of pDC with the current visual
// manager; laid out for about 480 by 270 pixels and up.
void PaintVisualShowcase(CDC* pDC, const CRect& rect);

// The gallery's "Visual manager" tab.
class CVisualPage : public CPanelPage
{
public:
    CVisualPage() : CPanelPage(PaintVisualShowcase) {}
    CString GetTitle() const override { return _T("Visual manager"); }
    CString GetSlug() const override { return _T("visual"); }
};
