// TiDCScope.cpp - the scoped device-context selections.
#include "TiDCScope.h"

#include "DibInfo.h"
#include "TiGdiHelper.h"

namespace {

// A geometric pen is drawn with a solid brush of clr; either way the result may be null when the
// pen cannot be made.
HPEN MakePen(int nStyle, int nWidth, COLORREF clr, BOOL bGeometric)
{
    if (!bGeometric)
        return ::CreatePen(nStyle, nWidth, clr);
    LOGBRUSH lb = {BS_SOLID, clr, 0};
    return ::ExtCreatePen(nStyle | PS_GEOMETRIC, nWidth, &lb, 0, nullptr);
}

} // namespace

CTiPenDC::CTiPenDC(HDC hDC, COLORREF clr, int nWidth, int nStyle)
    : CSelectObjectScope(hDC, ::CreatePen(nStyle, nWidth, clr), TRUE)
{
}

CTiPenDC::CTiPenDC(HDC hDC, int nStyle, int nWidth, COLORREF clr, BOOL bGeometric)
    : CSelectObjectScope(hDC, MakePen(nStyle, nWidth, clr, bGeometric), TRUE)
{
}

// FALSE: a stock pen is only selected, never deleted.
CTiPenDC::CTiPenDC(HDC hDC, int nStockPen) : CSelectObjectScope(hDC, ::GetStockObject(nStockPen), FALSE) {}

// With TI_CLR_NONE the hollow stock brush is selected and the delete flag is FALSE, so nothing is
// deleted.
CTiBrushDC::CTiBrushDC(HDC hDC, COLORREF clr)
    : CSelectObjectScope(hDC, clr != TI_CLR_NONE ? static_cast<HGDIOBJ>(::CreateSolidBrush(clr)) : ::GetStockObject(NULL_BRUSH),
                         clr != TI_CLR_NONE)
{
}

// The old text colour and background mode are taken from the two Set calls' return values, so the
// destructor can put them back.
CTiTextDC::CTiTextDC(HDC hDC, COLORREF clrText, int nBkMode, HFONT hFont)
    : m_hDC(hDC), m_clrOldText(::SetTextColor(hDC, clrText)), m_nOldBkMode(::SetBkMode(hDC, nBkMode))
{
    // Without a font m_hOldFont stays null and the destructor leaves the font alone.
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
    // Width and height keep cx and cy even when this fails.
    if (cx <= 0 || cy <= 0 || !CreateCompatibleDC(nullptr))
        return FALSE;
    BITMAPINFO bmi = TiTopDownDibInfo(cx, cy);
    void* bits = nullptr;
    m_hBitmap = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_pBits = static_cast<DWORD*>(bits);
    // Keeps the previous bitmap so FreeSurface can select it back.
    Select();
    return IsValid();
}

CTiMemDC::CTiMemDC(HDC hDCCompatible, int cx, int cy) : m_cx(cx), m_cy(cy)
{
    if (cx <= 0 || cy <= 0)
        return;
    // The screen context is borrowed only when no reference is given, and released once the bitmap
    // exists.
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
    // The old bitmap goes back first, because GDI cannot delete a bitmap still selected into a
    // context.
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
