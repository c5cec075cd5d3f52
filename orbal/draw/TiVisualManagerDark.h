// TiVisualManagerDark.h - a dark visual manager: light text on dark faces,
// installed at run time with CTiVisualManager::SetVisual.
//
// Classes: CTiVisualManagerDark.
//
// It draws the same shapes as CTiVisualManager and changes only where the
// colours come from: its own palettes and flag colours, dark stand-ins for
// the theme slots the operations read, a grey in place of white, and gentler
// lightening.
#pragma once

#include "TiVisualManager.h"

// The dark look: CTiVisualManager::SetVisual(RUNTIME_CLASS(CTiVisualManagerDark)).
class AFX_EXT_CLASS CTiVisualManagerDark : public CTiVisualManager
{
    DECLARE_DYNCREATE(CTiVisualManagerDark)
public:
    explicit CTiVisualManagerDark(BOOL bNotShared = FALSE);

    // Sets the dark palettes and flag colours.
    void OnUpdateSystemColors() override;

protected:
    COLORREF GetThemeColor(int nSlot) const override;
    COLORREF GetLightColor() const override;
    COLORREF Shade(COLORREF clr, int nPercent) const override;

private:
    void SetDarkColors();
};
