// TiOrbalDC.h - an off-screen drawing surface that is made, remade and freed
// during its owner's life (a picture's frame buffer, a saved area).
//
// Classes: CTiOrbalDC.
#pragma once

#include "TiDCScope.h"

// A 32-bit top-down DIB section in its own memory context, empty until Create.
// The framework keeps device-context objects per thread: create and release a
// surface on one thread; other threads may draw on its handle under their
// owner's lock.
class AFX_EXT_CLASS CTiOrbalDC : public CTiMemDC
{
public:
    CTiOrbalDC() = default;

    // Makes a cx by cy surface (black), freeing any earlier one; FALSE for an empty size or when GDI refuses.
    BOOL Create(int cx, int cy) { return CreateSurface(cx, cy); }
    // Frees the surface; IsValid is then false.
    void Release() { FreeSurface(); }
    // Fits the whole surface into rect of pDest: 1 tiled, 2 centred, 3 stretched, else at the top-left corner.
    void DrawStyleDC(CDC* pDest, const CRect& rect, int nStyle);
};
