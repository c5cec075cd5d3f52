// TiOrbalDC.cpp - the re-creatable off-screen surface.
#include "TiOrbalDC.h"

#include "TiGdiHelper.h"

void CTiOrbalDC::DrawStyleDC(CDC* pDest, const CRect& rect, int nStyle)
{
    if (IsValid())
        CTiGdiHelper::DrawStyleDC(pDest, rect, this, Width(), Height(), nStyle);
}
