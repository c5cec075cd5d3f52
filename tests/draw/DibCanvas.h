// DibCanvas.h - the shared test surface (a top-down 32-bpp DIB section in a
// memory DC) with the few extras the drawing tests use.
#pragma once

#include "DibSurface.h"

#include <cstdlib>

class DibCanvas : public CDibSurface
{
public:
    using CDibSurface::CDibSurface;

    CDC* dc() { return &DC(); }
    HDC hdc() { return DC().GetSafeHdc(); }

    void Fill(const CRect& rect, COLORREF clr) { DC().FillSolidRect(&rect, clr); }
    int Count(const CRect& rect, COLORREF clr) const { return CountPixels(rect, clr); }
    int Count(COLORREF clr) const { return CountPixels(CRect(0, 0, Width(), Height()), clr); }
};

// Channels differ by at most tolerance.
inline bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}
