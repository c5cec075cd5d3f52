// TiShadowArea.cpp - a shadow painted pixel by pixel into a device context.
#include "TiShadowArea.h"

#include "draw/TiDCScope.h"

#include <algorithm>
#include <cmath>

CTiShadowArea::~CTiShadowArea() { Destroy(); }

// Moves the shape's rectangle nSize down and right: rect (0,0,10,10) with nSize 4 gives
// (4,4,14,14), whose part outside rect is the two strips and the corner square.
CRect CTiShadowArea::ShadowBounds(const CRect& rect, int nSize)
{
    return CRect(rect.left + nSize, rect.top + nSize, rect.right + nSize, rect.bottom + nSize);
}

int CTiShadowArea::Brightness(CPoint pt, const CRect& rect, int nSize, int nMinBright, int nMaxBright)
{
    // The nSize check comes first, so the lambdas below never divide by zero or a negative size.
    if (nSize <= 0 || rect.PtInRect(pt) || !ShadowBounds(rect, nSize).PtInRect(pt))
        return 100;
    // How strongly the pixel is shaded, 1 right by the shape down to 1/size
    // at the outer edge; the far ends of the strips fade in over nSize pixels.
    const auto across = [nSize](int nOffset) { return static_cast<double>(nSize - nOffset) / nSize; };
    const auto fadeIn = [nSize](int nOffset) {
        return nOffset < nSize ? static_cast<double>(nOffset + 1) / (nSize + 1) : 1.0;
    };
    double dStrength;
    // Corner pixels shade by both offsets. With rect (0,0,10,10) and nSize 4, point (10,10) gives
    // 1 * 1 = 1, while (13,13) gives 1/4 * 1/4 = 1/16.
    if (pt.x >= rect.right && pt.y >= rect.bottom)
        dStrength = across(pt.x - rect.right) * across(pt.y - rect.bottom);
    else if (pt.x >= rect.right)
        dStrength = across(pt.x - rect.right) * fadeIn(pt.y - (rect.top + nSize));
    else
        dStrength = across(pt.y - rect.bottom) * fadeIn(pt.x - (rect.left + nSize));
    // When nMaxBright is below the clamped nMin, nMax becomes nMin and the whole shadow keeps the
    // same brightness.
    const int nMin = std::clamp(nMinBright, 0, 100);
    const int nMax = std::clamp(nMaxBright, nMin, 100);
    // Continuing with nMin 20 and nMax 80: strength 1 gives 20; strength 1/16 gives 80 - 3.75,
    // rounded to 76; right-strip point (10,4) has strength 1 * 1/5, giving 68.
    return static_cast<int>(std::lround(nMax - (nMax - nMin) * dStrength));
}

DWORD CTiShadowArea::OvershadowPixel(DWORD px, int nPercent, COLORREF clrTint)
{
    // Each colour channel is scaled on its own, so pixel red uses tint red, and so on.
    const auto scale = [&](int nShift, int nTint) {
        const int nChannel = static_cast<int>((px >> nShift) & 0xFF);
        int nKeep = nPercent;
        if (clrTint != CLR_NONE)
            nKeep = std::min(100, nPercent + (100 - nPercent) * nTint / 255);
        return static_cast<DWORD>(nChannel * nKeep / 100) << nShift;
    };
    // The pixel is 0x00RRGGBB, the tint a COLORREF (0x00BBGGRR).
    return scale(16, GetRValue(clrTint)) | scale(8, GetGValue(clrTint)) | scale(0, GetBValue(clrTint));
}

void CTiShadowArea::_DoPixelOvershadow(int nPercent, int x, int y, COLORREF clrTint)
{
    // m_pBits is set only inside Shade, so calls at any other time do nothing.
    if (m_pBits != nullptr)
        m_pBits[y * m_cxBits + x] = OvershadowPixel(m_pBits[y * m_cxBits + x], nPercent, clrTint);
}

void CTiShadowArea::Paint(CDC* pDC, const CRect& rect, int nSize, int nMinBright, int nMaxBright, BOOL bKeepPhotos)
{
    if (pDC == nullptr || nSize <= 0 || rect.IsRectEmpty())
        return;
    // Shaded pixels are reused only for an identical request with bKeepPhotos; any other call
    // shades again from the current screen contents.
    const bool bSame = m_rect == rect && m_nSize == nSize && m_nMinBright == nMinBright &&
                       m_nMaxBright == nMaxBright && bKeepPhotos;
    if (bSame && m_pShaded != nullptr) {
        // The shaded pixels are kept: copy them back instead of shading anew.
        const CRect bounds = ShadowBounds(rect, nSize);
        pDC->BitBlt(bounds.left, bounds.top, bounds.Width(), bounds.Height(), m_pShaded, 0, 0, SRCCOPY);
        return;
    }
    // Dropping the old photos first means Restore never blits a background taken for different
    // bounds.
    Destroy();
    m_rect = rect;
    m_nSize = nSize;
    m_nMinBright = nMinBright;
    m_nMaxBright = nMaxBright;
    m_bKeepPhotos = bKeepPhotos;
    Shade(pDC);
}

void CTiShadowArea::Paint(CDC* pDC, CWnd* pWnd, int dx, int dy, int nSize, int nMinBright, int nMaxBright,
                          BOOL bKeepPhotos)
{
    if (pWnd == nullptr || !::IsWindow(pWnd->GetSafeHwnd()))
        return;
    CRect rect;
    pWnd->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates; for a child window they are turned into parent
    // client coordinates, and a window without a parent keeps screen coordinates.
    if (CWnd* pParent = pWnd->GetParent())
        pParent->ScreenToClient(&rect);
    // Only the top-left corner moves, so the rectangle grows by dx and dy rather than shifting.
    rect.left -= dx;
    rect.top -= dy;
    Paint(pDC, rect, nSize, nMinBright, nMaxBright, bKeepPhotos);
}

void CTiShadowArea::Shade(CDC* pDC)
{
    const CRect bounds = ShadowBounds(m_rect, m_nSize);
    auto* pImage = new CTiMemDC(bounds.Width(), bounds.Height());
    if (!pImage->IsValid()) {
        delete pImage;
        return;
    }
    // The current background under the shadow is read back from pDC. It is then shaded through the
    // DIB bits, so GDI work is flushed first.
    pImage->BitBlt(0, 0, bounds.Width(), bounds.Height(), pDC, bounds.left, bounds.top, SRCCOPY);
    ::GdiFlush();
    if (m_bKeepPhotos) {
        // The unshaded copy is taken before the loop changes pImage.
        auto* pPhotos = new CTiMemDC(bounds.Width(), bounds.Height());
        pPhotos->BitBlt(0, 0, bounds.Width(), bounds.Height(), pImage, 0, 0, SRCCOPY);
        m_pPhotos = pPhotos;
    }
    // Displays of 256 colours or fewer cannot show shades: a halftone of
    // black pixels stands in for the darker half of the shadow.
    const bool bHalftone = pDC->GetDeviceCaps(BITSPIXEL) * pDC->GetDeviceCaps(PLANES) <= 8;
    // With min 20 and max 80, nMid is 50. In halftone mode only pixels at 50 percent or darker
    // become black, on every other pixel in a checkerboard.
    const int nMid = (m_nMinBright + m_nMaxBright) / 2;
    m_pBits = pImage->Bits();
    m_cxBits = bounds.Width();
    for (int y = 0; y < bounds.Height(); ++y) {
        for (int x = 0; x < bounds.Width(); ++x) {
            // Pixel (x, y) of the image lies at bounds.left + x, bounds.top + y in the coordinates
            // of m_rect.
            const int nPercent = Brightness(CPoint(bounds.left + x, bounds.top + y), m_rect, m_nSize, m_nMinBright,
                                            m_nMaxBright);
            if (nPercent >= 100)
                continue;
            if (!bHalftone)
                _DoPixelOvershadow(nPercent, x, y);
            else if (nPercent <= nMid && (x + y) % 2 == 0)
                m_pBits[y * m_cxBits + x] = 0;
        }
    }
    // Cleared before pImage may be deleted below, so later _DoPixelOvershadow calls do nothing.
    m_pBits = nullptr;
    pDC->BitBlt(bounds.left, bounds.top, bounds.Width(), bounds.Height(), pImage, 0, 0, SRCCOPY);
    // When photos are kept, the shaded image stays for the next identical Paint; Destroy deletes
    // both.
    if (m_bKeepPhotos)
        m_pShaded = pImage;
    else
        delete pImage;
}

void CTiShadowArea::Restore(CDC* pDC)
{
    if (pDC == nullptr || m_pPhotos == nullptr)
        return;
    const CRect bounds = ShadowBounds(m_rect, m_nSize);
    // The bounds come from the last Paint's rectangle and size, matching the size of the kept
    // photos.
    pDC->BitBlt(bounds.left, bounds.top, bounds.Width(), bounds.Height(), m_pPhotos, 0, 0, SRCCOPY);
}

void CTiShadowArea::Destroy()
{
    // Pointers are nulled after deletion, so Destroy can run again, for example from the
    // destructor after Paint.
    delete m_pPhotos;
    m_pPhotos = nullptr;
    delete m_pShaded;
    m_pShaded = nullptr;
}
