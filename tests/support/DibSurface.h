// DibSurface.h - CDibSurface, a 32-bit top-down DIB section selected into a
// memory device context, for drawing tests and for reading back a window's
// pixels.
#pragma once

#include <afxwin.h>

// The bits are 0x00RRGGBB per pixel; Pixel() turns them into a COLORREF
// (0x00BBGGRR) so that tests compare with RGB(...).
class CDibSurface
{
public:
    // A surface of cx by cy pixels, filled with clrFill.
    CDibSurface(int cx, int cy, COLORREF clrFill = RGB(255, 255, 255));
    ~CDibSurface();
    CDibSurface(const CDibSurface&) = delete;
    CDibSurface& operator=(const CDibSurface&) = delete;

    // The device context to draw on; valid for the surface's life.
    CDC& DC() { return m_dc; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    // The pixel at (x, y) as a COLORREF, after flushing pending drawing.
    COLORREF Pixel(int x, int y) const;
    // The number of pixels of the given colour inside rect.
    int CountPixels(const RECT& rect, COLORREF clr) const;
    // True when every pixel inside rect has the given colour.
    bool IsFilled(const RECT& rect, COLORREF clr) const;
    // Copies the window's client area (or its whole area) into a new surface.
    static CDibSurface* CaptureWindow(HWND hWnd, bool bClientOnly = true);

private:
    int m_cx;
    int m_cy;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    CDC m_dc;
};
