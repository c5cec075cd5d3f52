// TiDCScope.h - scoped selections on a device context: each guard selects
// something on construction and puts the previous selection back (and deletes
// what it made) when it goes out of scope. The pen and brush guards are the
// framework's CSelectObjectScope with an object made for them, and CTiClipDC
// is the framework's CSaveDCScope.
//
// Classes: CTiPenDC, CTiBrushDC, CTiTextDC, CTiClipDC, CTiMemDC.
#pragma once

#include <afxwin.h>

// Selects a pen made from a style, width and colour (or a stock pen); the pen
// it made is deleted after the previous one is back.
class AFX_EXT_CLASS CTiPenDC : public CSelectObjectScope
{
public:
    CTiPenDC(HDC hDC, COLORREF clr, int nWidth = 1, int nStyle = PS_SOLID);
    // A geometric pen (ExtCreatePen) of a solid colour.
    CTiPenDC(HDC hDC, int nStyle, int nWidth, COLORREF clr, BOOL bGeometric);
    // Selects a stock pen (NULL_PEN, BLACK_PEN, ...).
    CTiPenDC(HDC hDC, int nStockPen);
};

// Selects a solid brush of a colour, or the hollow stock brush for TI_CLR_NONE.
class AFX_EXT_CLASS CTiBrushDC : public CSelectObjectScope
{
public:
    CTiBrushDC(HDC hDC, COLORREF clr);
};

// Sets text colour and background mode (and a font when given) for a while.
class AFX_EXT_CLASS CTiTextDC
{
public:
    CTiTextDC(HDC hDC, COLORREF clrText, int nBkMode = TRANSPARENT, HFONT hFont = nullptr);
    ~CTiTextDC();
    CTiTextDC(const CTiTextDC&) = delete;
    CTiTextDC& operator=(const CTiTextDC&) = delete;

private:
    HDC m_hDC;
    COLORREF m_clrOldText;
    int m_nOldBkMode;
    HGDIOBJ m_hOldFont = nullptr;
};

// Saves the device context's state (clip, origins, modes) and restores it.
using CTiClipDC = CSaveDCScope;

// A memory drawing surface of a given size: a top-down 32-bit DIB section (or a
// bitmap compatible with a device) selected into its own memory context.
class AFX_EXT_CLASS CTiMemDC : public CDC
{
public:
    // A 32-bit DIB section; Bits() gives its pixels as 0x00RRGGBB, row by row from the top.
    CTiMemDC(int cx, int cy);
    // A bitmap compatible with hDCCompatible (the screen for null).
    CTiMemDC(HDC hDCCompatible, int cx, int cy);
    ~CTiMemDC() override;
    CTiMemDC(const CTiMemDC&) = delete;
    CTiMemDC& operator=(const CTiMemDC&) = delete;

    // True when the surface was made.
    BOOL IsValid() const { return m_hBitmap != nullptr; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    // The DIB's pixels (null for a compatible bitmap); call GdiFlush before reading.
    DWORD* Bits() const { return m_pBits; }

protected:
    // No surface yet: a derived class makes one with CreateSurface.
    CTiMemDC() = default;
    // Frees any earlier surface, then makes a cx by cy 32-bit DIB section in a new memory context.
    BOOL CreateSurface(int cx, int cy);
    // Frees the surface and its memory context; IsValid is then false.
    void FreeSurface();

private:
    void Select();

    int m_cx = 0, m_cy = 0;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    DWORD* m_pBits = nullptr;
};
