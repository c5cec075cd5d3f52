// SkinTestSupport.h - small fixtures of the skin tests: a plain window with a
// background colour to own soft buttons, and bitmaps made of coloured cells.
#pragma once

#include <afxwin.h>

#include <vector>

// A window of its own class whose background is one colour: a top-level
// popup, or a child of pParent.
class CTestOwner : public CWnd
{
public:
    BOOL Make(const CRect& rect, CWnd* pParent = nullptr, COLORREF clrBack = RGB(255, 255, 255))
    {
        m_brush.CreateSolidBrush(clrBack);
        const CString cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                static_cast<HBRUSH>(m_brush.GetSafeHandle()));
        const DWORD style = pParent ? WS_CHILD | WS_VISIBLE : WS_POPUP;
        return CreateEx(0, cls, _T(""), style, rect, pParent, 0);
    }
    ~CTestOwner() override
    {
        if (m_hWnd)
            DestroyWindow();
    }

private:
    CBrush m_brush;
};

// A 32-bit bitmap of nCount cells of cx by cy side by side, each filled with its colour.
class CStripBitmap
{
public:
    CStripBitmap(int cx, int cy, const COLORREF* pColors, int nCount)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = cx * nCount;
        info.bmiHeader.biHeight = -cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        auto* pPixels = static_cast<DWORD*>(pBits);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx * nCount; ++x) {
                const COLORREF clr = pColors[x / cx];
                pPixels[y * cx * nCount + x] = (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
            }
    }
    ~CStripBitmap() { ::DeleteObject(m_hBitmap); }
    CStripBitmap(const CStripBitmap&) = delete;
    CStripBitmap& operator=(const CStripBitmap&) = delete;

    HBITMAP Handle() const { return m_hBitmap; }

private:
    HBITMAP m_hBitmap = nullptr;
};
