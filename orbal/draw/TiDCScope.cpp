// TiDCScope.cpp - the scoped device-context selections.
#include "TiDCScope.h"

#include "DibInfo.h"
#include "TiGdiHelper.h"

CTiPenDC::CTiPenDC(HDC hDC, COLORREF clr, int nWidth, int nStyle)
    : m_hDC(hDC), m_hPen(::CreatePen(nStyle, nWidth, clr)), m_hOld(::SelectObject(hDC, m_hPen))
{
}

CTiPenDC::CTiPenDC(HDC hDC, int nStyle, int nWidth, COLORREF clr, BOOL bGeometric) : m_hDC(hDC)
{
    LOGBRUSH lb = {BS_SOLID, clr, 0};
    m_hPen = bGeometric ? ::ExtCreatePen(nStyle | PS_GEOMETRIC, nWidth, &lb, 0, nullptr)
                        : ::CreatePen(nStyle, nWidth, clr);
    m_hOld = ::SelectObject(hDC, m_hPen);
}

CTiPenDC::CTiPenDC(HDC hDC, int nStockPen) : m_hDC(hDC), m_hOld(::SelectObject(hDC, ::GetStockObject(nStockPen))) {}

CTiPenDC::~CTiPenDC()
{
    ::SelectObject(m_hDC, m_hOld);
    if (m_hPen)
        ::DeleteObject(m_hPen);
}

CTiBrushDC::CTiBrushDC(HDC hDC, COLORREF clr) : m_hDC(hDC)
{
    if (clr != TI_CLR_NONE)
        m_hBrush = ::CreateSolidBrush(clr);
    m_hOld = ::SelectObject(hDC, m_hBrush ? static_cast<HGDIOBJ>(m_hBrush) : ::GetStockObject(NULL_BRUSH));
}

CTiBrushDC::~CTiBrushDC()
{
    ::SelectObject(m_hDC, m_hOld);
    if (m_hBrush)
        ::DeleteObject(m_hBrush);
}

CTiTextDC::CTiTextDC(HDC hDC, COLORREF clrText, int nBkMode, HFONT hFont)
    : m_hDC(hDC), m_clrOldText(::SetTextColor(hDC, clrText)), m_nOldBkMode(::SetBkMode(hDC, nBkMode))
{
    if (hFont)
        m_hOldFont = ::SelectObject(hDC, hFont);
}

CTiTextDC::~CTiTextDC()
{
    if (m_hOldFont)
        ::SelectObject(m_hDC, m_hOldFont);
    ::SetBkMode(m_hDC, m_nOldBkMode);
    ::SetTextColor(m_hDC, m_clrOldText);
}

CTiMemDC::CTiMemDC(int cx, int cy) : m_cx(cx), m_cy(cy)
{
    CreateSurface(cx, cy);
}

BOOL CTiMemDC::CreateSurface(int cx, int cy)
{
    FreeSurface();
    m_cx = cx;
    m_cy = cy;
    if (cx <= 0 || cy <= 0 || !CreateCompatibleDC(nullptr))
        return FALSE;
    BITMAPINFO bmi = TiTopDownDibInfo(cx, cy);
    void* bits = nullptr;
    m_hBitmap = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_pBits = static_cast<DWORD*>(bits);
    Select();
    return IsValid();
}

CTiMemDC::CTiMemDC(HDC hDCCompatible, int cx, int cy) : m_cx(cx), m_cy(cy)
{
    if (cx <= 0 || cy <= 0)
        return;
    HDC hScreen = hDCCompatible ? nullptr : ::GetDC(nullptr);
    HDC hRef = hDCCompatible ? hDCCompatible : hScreen;
    if (Attach(::CreateCompatibleDC(hRef)))
        m_hBitmap = ::CreateCompatibleBitmap(hRef, cx, cy);
    if (hScreen)
        ::ReleaseDC(nullptr, hScreen);
    Select();
}

void CTiMemDC::Select()
{
    if (m_hBitmap)
        m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
}

CTiMemDC::~CTiMemDC()
{
    FreeSurface();
}

void CTiMemDC::FreeSurface()
{
    if (m_hOldBitmap)
        ::SelectObject(m_hDC, m_hOldBitmap);
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
    if (m_hDC)
        DeleteDC();
    m_hOldBitmap = nullptr;
    m_hBitmap = nullptr;
    m_pBits = nullptr;
    m_cx = m_cy = 0;
}
