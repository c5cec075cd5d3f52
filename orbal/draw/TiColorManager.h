// TiColorManager.h - the library's colour theme: 58 numbered colour slots.
//
// Classes: CTiColorManager.
//
// Slots 0 to 28 mirror the system colours (COLOR_SCROLLBAR ... COLOR_MENUBAR);
// slots 29 to 57 are derived from them by RefreshColors. Every control, dialog
// and the visual manager reads its colours from here by slot number.
#pragma once

#include <afxwin.h>

#define TI_COLOR_SLOTS 58

// Where the theme takes the system colours from: GetSysColor or a replacement.
typedef DWORD(WINAPI* TiGetSysColorProc)(int nIndex);

// The one colour table of the process, reached through Instance().
class AFX_EXT_CLASS CTiColorManager : public CCmdTarget
{
public:
    ~CTiColorManager() override = default;
    CTiColorManager(const CTiColorManager&) = delete;
    CTiColorManager& operator=(const CTiColorManager&) = delete;

// Attributes
    // The single instance, created and built on the first call.
    static CTiColorManager* Instance();
    // The colour of slot 0-57; any larger value is returned unchanged, so that a
    // literal colour may stand where a slot is expected.
    COLORREF GetColor(DWORD nSlot) const;
    // True once the table has been built.
    BOOL IsInitialized() const { return m_bInitialized != 0; }

// Operations
    // Overwrites one slot until the next rebuild; other numbers are ignored.
    void SetColor(DWORD nSlot, COLORREF clr);
    // Overwrites pSlots[i] with pColors[i] for i below nCount.
    void SetColors(int nCount, const DWORD* pSlots, const COLORREF* pColors);
    // Installs the system-colour source (null: GetSysColor again) and rebuilds the table.
    void SetGetSysColorPtr(TiGetSysColorProc pfnGetSysColor);
    // Rebuilds the table; with bOnlyIfNew, only when it was never built.
    void RefreshColors(BOOL bOnlyIfNew = FALSE);

private:
    CTiColorManager();

    void RefreshSystemColors();
    void RefreshOrbalColors();
    void BlendColors();
    void SeparateColors();
    void DeriveFixedColors();

// The perceptual space: weighted channels 195 : 390 : 65 (3 : 6 : 1).
    static double GetRDelta(COLORREF clr);
    static double GetGDelta(COLORREF clr);
    static double GetBDelta(COLORREF clr);
    // Back from weighted channels, each clamped to its range.
    static COLORREF FromWeighted(double r, double g, double b);
    // The separation two colours need: twice width near black, width from 220 away.
    static double ColorWidth(int nLength, int nWidth);
    static double ColorDelta(COLORREF a, COLORREF b);
    static double Length(COLORREF a, COLORREF b);
    // True when a and b are farther apart than the (scaled) width.
    static BOOL LongColor(COLORREF a, COLORREF b, BOOL bScale, double dWidth);
    // The point of the segment from b to a that lies the required width away from a.
    static COLORREF AdjustColor(COLORREF a, COLORREF b, double dWidth);
    // A colour on the line through b and black (or white) the required width away from a.
    static COLORREF MixColor(COLORREF a, COLORREF b, double dWidth);

    COLORREF& C(int nSlot) { return m_colors[nSlot]; }

    int m_bInitialized = 0;
    COLORREF m_colors[TI_COLOR_SLOTS];
    TiGetSysColorProc m_pfnGetSysColor = nullptr;
};
