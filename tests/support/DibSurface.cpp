// DibSurface.cpp - the drawing test surface.
#include "DibSurface.h"

CDibSurface::CDibSurface(int cx, int cy, COLORREF clrFill) : m_cx(cx), m_cy(cy)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;   // top-down: row 0 is the top
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    // pBits points at the section's pixels, which Pixel() reads directly.
    m_hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    m_pBits = static_cast<DWORD*>(pBits);
    m_dc.CreateCompatibleDC(nullptr);
    // The previous bitmap is kept so the destructor can select it back before the DC and the
    // bitmap are freed.
    m_hOldBitmap = ::SelectObject(m_dc, m_hBitmap);
    m_dc.FillSolidRect(0, 0, cx, cy, clrFill);
}

CDibSurface::~CDibSurface()
{
    ::SelectObject(m_dc, m_hOldBitmap);
    m_dc.DeleteDC();
    ::DeleteObject(m_hBitmap);
}

COLORREF CDibSurface::Pixel(int x, int y) const
{
    ::GdiFlush();
    // Rows are m_cx DWORDs with no padding, so (x, y) sits at y * m_cx + x; both must lie inside
    // the surface.
    const DWORD v = m_pBits[y * m_cx + x];
    // Swaps red and blue: the bits 0x00112233 give RGB(0x11, 0x22, 0x33).
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

int CDibSurface::CountPixels(const RECT& rect, COLORREF clr) const
{
    int nCount = 0;
    // Right and bottom are excluded, so CRect(0, 0, 2, 1) counts two pixels.
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (Pixel(x, y) == clr)
                ++nCount;
        }
    }
    return nCount;
}

bool CDibSurface::IsFilled(const RECT& rect, COLORREF clr) const
{
    // Compares the count with the area; a rect of zero width gives 0 == 0, so true.
    return CountPixels(rect, clr) == (rect.right - rect.left) * (rect.bottom - rect.top);
}

CDibSurface* CDibSurface::CaptureWindow(HWND hWnd, bool bClientOnly)
{
    CRect rect;
    if (bClientOnly)
        ::GetClientRect(hWnd, &rect);
    else
        ::GetWindowRect(hWnd, &rect);
    // The caller owns the returned surface and deletes it; only the size of the rectangle is used,
    // since the copy starts at the DC's origin.
    auto* pSurface = new CDibSurface(rect.Width(), rect.Height(), RGB(0, 0, 0));
    // PrintWindow draws nothing under Wine: copy from the window's own DC.
    HDC hDC = bClientOnly ? ::GetDC(hWnd) : ::GetWindowDC(hWnd);
    ::BitBlt(pSurface->m_dc, 0, 0, rect.Width(), rect.Height(), hDC, 0, 0, SRCCOPY);
    ::ReleaseDC(hWnd, hDC);
    return pSurface;
}
