// DibCanvas.h - a drawing surface for pixel tests: a top-down 32-bpp DIB
// section selected into a memory DC, read back after GdiFlush.
#pragma once

#include <afxwin.h>

#include <string>

class DibCanvas
{
public:
    DibCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) : m_width(width), m_height(height)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = width;
        bmi.bmiHeader.biHeight = -height;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        m_dc.CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        m_bitmap = ::CreateDIBSection(m_dc.m_hDC, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<DWORD*>(bits);
        m_old = ::SelectObject(m_dc.m_hDC, m_bitmap);
        Fill(fill);
    }
    ~DibCanvas()
    {
        ::SelectObject(m_dc.m_hDC, m_old);
        ::DeleteObject(m_bitmap);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    CDC* dc() { return &m_dc; }
    HDC hdc() { return m_dc.m_hDC; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    void Fill(COLORREF clr) { Fill(CRect(0, 0, m_width, m_height), clr); }
    void Fill(const CRect& rect, COLORREF clr)
    {
        HBRUSH brush = ::CreateSolidBrush(clr);
        ::FillRect(m_dc.m_hDC, &rect, brush);
        ::DeleteObject(brush);
    }

    // The pixel as a COLORREF (the bits hold 0x00RRGGBB).
    COLORREF Pixel(int x, int y)
    {
        ::GdiFlush();
        const DWORD v = m_bits[static_cast<size_t>(y) * m_width + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }

    // How many pixels of rect have the colour.
    int Count(const CRect& rect, COLORREF clr)
    {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                n += Pixel(x, y) == clr;
        return n;
    }
    int Count(COLORREF clr) { return Count(CRect(0, 0, m_width, m_height), clr); }

    // A row of '#' (pixel of colour clr) and '.' for messages and shape checks.
    std::string Row(int y, COLORREF clr, int from = 0, int to = -1)
    {
        std::string s;
        for (int x = from; x < (to < 0 ? m_width : to); ++x)
            s += Pixel(x, y) == clr ? '#' : '.';
        return s;
    }

private:
    int m_width, m_height;
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};

// Channels differ by at most tolerance.
inline bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}
