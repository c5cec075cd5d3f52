// TiIcon.h - icon sizes and the icon copies that painting needs: a shadow,
// a grey, a faded and a scaled copy.
//
// Classes: CTiIcon.
//
// Every copy is a new 32-bit icon with an alpha channel that belongs to the
// caller, who destroys it with DestroyIcon. The source icon is never changed.
// Icons without an alpha channel take their transparency from their mask.
#pragma once

#include <afxwin.h>

// Static icon helpers.
class AFX_EXT_CLASS CTiIcon
{
public:
    virtual ~CTiIcon() = default;

    // The icon's own size in pixels; 0 by 0 for a null or unreadable icon.
    static CSize GetExtent(HICON hIcon);
    // A copy in which every visible pixel has the shadow colour, keeping its opacity.
    static HICON GetShadowIcon(HICON hIcon, COLORREF clrShadow);
    // A copy in shades of grey (the brightness of each pixel), keeping its opacity.
    static HICON GetGrayIcon(HICON hIcon);
    // A copy nPercent (0-100) more transparent, so that it fades into what lies behind it.
    static HICON GetFadedIcon(HICON hIcon, int nPercent);
    // A copy of exactly sizeFit: the picture scaled (up or down, keeping its
    // proportions) to the largest size that fits, centred, transparent around it.
    static HICON ScaleToFit(HICON hIcon, CSize sizeFit);
};
