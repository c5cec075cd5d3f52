// TiShadowArea.h - a soft shadow painted straight into a device context,
// for menus and controls that draw their own shadow.
//
// Classes: CTiShadowArea.
//
// The shadow falls to the right of and below a shape: a strip `size` pixels
// deep along the right edge (from `size` below the top down to the bottom
// edge) and one along the bottom (from `size` right of the left edge), joined
// by a corner square. Each shaded pixel keeps a percentage of its brightness:
// the minimum next to the shape, rising to the maximum at the outer edge, and
// fading in at the two far ends, so the shadow is darkest by the shape.
#pragma once

#include <afxwin.h>

// Paints (and can take back) one shadow.
class AFX_EXT_CLASS CTiShadowArea
{
public:
    CTiShadowArea() = default;
    ~CTiShadowArea();
    CTiShadowArea(const CTiShadowArea&) = delete;
    CTiShadowArea& operator=(const CTiShadowArea&) = delete;

// Attributes
    // The shape whose shadow was painted last.
    const CRect& GetRect() const { return m_rect; }
    // True while the background under the shadow is kept for Restore.
    BOOL HasPhotos() const { return m_pPhotos != nullptr; }
    // The outer bounds of the shadow of a shape (the strips and the corner).
    static CRect ShadowBounds(const CRect& rect, int nSize);

// Operations
    // Shades the area right of and below rect, nSize pixels deep, keeping
    // nMinBright percent of the brightness next to the shape up to nMaxBright
    // at the outer edge. With bKeepPhotos the background is kept for Restore,
    // and painting the same shadow again copies the kept shaded pixels back.
    void Paint(CDC* pDC, const CRect& rect, int nSize, int nMinBright, int nMaxBright, BOOL bKeepPhotos = FALSE);
    // The same for a child window's rectangle in its parent's client
    // coordinates, enlarged left by dx and up by dy.
    void Paint(CDC* pDC, CWnd* pWnd, int dx, int dy, int nSize, int nMinBright, int nMaxBright,
               BOOL bKeepPhotos = FALSE);
    // Puts the kept background back (nothing without kept photos).
    void Restore(CDC* pDC);
    // Lets go of the kept photos.
    void Destroy();

    // The percentage of brightness (0-100) the shadow of rect leaves at pt;
    // 100 for points off the shadow (on the shape or beyond the bounds).
    static int Brightness(CPoint pt, const CRect& rect, int nSize, int nMinBright, int nMaxBright);
    // Scales one 0x00RRGGBB pixel to nPercent; with a tint colour other than
    // CLR_NONE each channel keeps min(100, percent + (100 - percent) * tint / 255).
    static DWORD OvershadowPixel(DWORD px, int nPercent, COLORREF clrTint = CLR_NONE);

// Implementation
protected:
    // Scales pixel (x, y) of the bits being shaded to nPercent (OvershadowPixel).
    void _DoPixelOvershadow(int nPercent, int x, int y, COLORREF clrTint = CLR_NONE);

private:
    void Shade(CDC* pDC);

    CRect m_rect;
    int m_nSize = 0;
    int m_nMinBright = 0;
    int m_nMaxBright = 100;
    BOOL m_bKeepPhotos = FALSE;
    CDC* m_pShaded = nullptr;   // the shaded pixels of the bounds (a CTiMemDC), kept with the photos
    CDC* m_pPhotos = nullptr;   // the background under the bounds before shading
    DWORD* m_pBits = nullptr;   // the pixels being shaded, valid during Shade only
    int m_cxBits = 0;
};
