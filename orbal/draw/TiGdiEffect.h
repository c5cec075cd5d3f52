// TiGdiEffect.h - real-time pixel effects on plain arrays of 32-bit pixels:
// rippling water, rising fire and a colour plasma. They need nothing of the
// platform; CTiBitmapEffect (TiBitmapEffect.h) applies them to a bitmap.
//
// Namespace TiGdiEffect. Classes: CTiGdiEffectBase, CTiWaterEffect, CTiFireEffect, CTiPlasmaEffect.
//
// Pixels are 0x00RRGGBB (the byte order of a 32-bit DIB: blue in the low byte),
// row-major with row 0 first. Colours handed in from outside are colour values
// 0x00BBGGRR; the palettes convert them. Each effect is unusable until Create;
// a second Create frees and rebuilds its arrays. Random choices use rand().
#pragma once

#include <afx.h>

#include <vector>

namespace TiGdiEffect {

// The size, blend weight, cells and palette the three effects share.
class AFX_EXT_CLASS CTiGdiEffectBase
{
public:
    CTiGdiEffectBase() = default;
    virtual ~CTiGdiEffectBase() = default;

    // Effect width in pixels (0 until Create).
    int GetWidth() const { return m_nWidth; }
    // Effect height in rows (the fire stores 3 more rows of cells than it draws).
    int GetHeight() const { return m_nHeight; }
    // True after a successful Create.
    BOOL IsCreated() const { return m_bCreated; }
    // Weight out of 256 with which fire and plasma colours are mixed into the picture (default 30).
    void SetBlend(int nBlend) { m_nBlend = nBlend; }
    int GetBlend() const { return m_nBlend; }
    // Fire intensities or plasma indices, GetWidth() per row; null before Create.
    const BYTE* GetCells() const { return m_cells.empty() ? nullptr : m_cells.data() + kCellMargin; }
    // Colour (0x00RRGGBB) of each intensity or index.
    const DWORD* GetPalette() const { return m_palette; }

    // The largest effect accepted, in pixels (4096 by 4096).
    static const long long MAX_PIXELS = 4096LL * 4096LL;

protected:
    // Cells kept before and after the array, so that a neighbour read two cells
    // beyond either end of a narrow field stays inside the allocation.
    static const int kCellMargin = 2;

    // Frees the arrays and forgets the size; false (and nothing allocated) for a size outside 1..MAX_PIXELS.
    BOOL Reset(int nWidth, int nHeight);
    BYTE* Cells() { return m_cells.data() + kCellMargin; }
    // Mixes the palette colours of nCount cells into as many target pixels by the blend weight, per colour byte.
    void MixRow(DWORD* pTarget, const BYTE* pCells, int nCount) const;
    // Palette entry from a colour value: 0x00BBGGRR to 0x00RRGGBB.
    static DWORD ToPixel(BYTE r, BYTE g, BYTE b) { return (DWORD(r) << 16) | (DWORD(g) << 8) | b; }

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBlend = 30;
    BOOL m_bCreated = FALSE;
    std::vector<BYTE> m_cells;
    DWORD m_palette[256] = {};
};

// Water that ripples over a picture: two generations of heights, a refraction step and disturbances.
class AFX_EXT_CLASS CTiWaterEffect : public CTiGdiEffectBase
{
public:
    CTiWaterEffect() = default;

    // Makes two zeroed height fields of nWidth by nHeight and sets page 0; FALSE for a size out of range.
    BOOL Create(int nWidth, int nHeight);
    // One step: draws pTarget from pSource through the heights, computes the next heights, flips the page.
    // Both arrays hold GetWidth() by GetHeight() pixels; border pixels of the target are never written.
    void Render(const DWORD* pSource, DWORD* pTarget);
    // Zeroes both height fields: the water then copies the picture unchanged.
    void FlattenWater();
    // Damping shift: larger values make waves die more slowly (default 5).
    void SetDensity(int nDensity) { m_nDensity = nDensity; }
    int GetDensity() const { return m_nDensity; }
    // Which height field the next step writes (0 or 1).
    int GetPage() const { return m_nPage; }
    // Shading by slope: non-zero (the default) darkens and lightens, 0 only refracts.
    void SetLighting(int nLighting) { m_nLighting = nLighting; }
    int GetLighting() const { return m_nLighting; }
    // A height field (0 or 1) of GetWidth() by GetHeight() cells; null before Create.
    const int* GetHeights(int nPage) const;

    // Disturbances of the field chosen by nPage (0: field 0, else field 1), clipped to the interior.
    // A negative x or y places the centre at random (the middle when the field is too small for the radius).
    // Adds nHeight to every cell within the radius.
    void HeightBlob(int x, int y, int nRadius, int nHeight, int nPage);
    // Adds a cosine bump of nHeight within the radius.
    void SineBlob(int x, int y, int nRadius, int nHeight, int nPage);
    // Adds a cone of nHeight / 64 per cell of distance from the rim (x and y used as given).
    void WarpBlob(int x, int y, int nRadius, int nHeight, int nPage);
    // Sets every cell of the square around the centre to nHeight.
    void HeightBox(int x, int y, int nRadius, int nHeight, int nPage);
    // An alternative step: blends each cell of the written field with the mean of its eight neighbours.
    void SmoothWater(int nPage);
    // An alternative step with a wider filter and the given damping shift.
    void CalcWaterBigFilter(int nPage, int nDensity);

private:
    int* Field(int nPage) { return (nPage == 0 ? m_field0 : m_field1).data(); }
    // Picks a random centre coordinate for a field of nSize cells.
    static int RandomCentre(int nSize, int nRadius);
    // The offsets [low, high) that keep a disturbance at c in cells 1 .. nSize - 2.
    static void ClipRange(int c, int nRadius, int nSize, int& low, int& high);
    template <class FApply>
    void ForEachInRadius(int x, int y, int nRadius, int nPage, FApply apply);

    int m_nLighting = 1;
    int m_nPage = 0;
    int m_nDensity = 5;
    std::vector<int> m_field0;
    std::vector<int> m_field1;
};

// Fire rising from the bottom rows of the cell field, mixed into the picture.
class AFX_EXT_CLASS CTiFireEffect : public CTiGdiEffectBase
{
public:
    CTiFireEffect() = default;

    // Makes nWidth by nHeight + 3 zeroed cells and the palette; FALSE for a size out of range.
    BOOL Create(int nWidth, int nHeight);
    // One step: new sparks, the cells rise and cool, and their colours are mixed into the target's rows.
    // Only rows and columns inside both the effect and the nTargetWidth by nTargetHeight target are drawn.
    void Render(DWORD* pTarget, int nTargetWidth, int nTargetHeight);
    // Ramp anchors of the palette as colour values (default black, red, yellow, white); used by Create.
    void SetColors(COLORREF clr0, COLORREF clr1, COLORREF clr2, COLORREF clr3);

private:
    void BuildPalette();
    // Lays the ramp from a to b into entries first + truncate(i * span / steps).
    void Ramp(COLORREF a, COLORREF b, int nFirst, int nSpan);
    // Step (b) of Render: the heat rises and cools.
    void Rise();

    int m_nDarkEntries = 50;
    int m_nBaseRow = 2;
    int m_nSparkChance = 10;
    int m_nRunLength = 35;
    COLORREF m_colors[4] = {0x000000, 0x0000FF, 0x00FFFF, 0xFFFFFF};
    std::vector<int> m_rowStarts;
    std::vector<BYTE> m_oldRows;   // three rows of cells as they were before Rise wrote them
};

// A colour plasma from four running cosine phases; it repeats every 256 frames.
class AFX_EXT_CLASS CTiPlasmaEffect : public CTiGdiEffectBase
{
public:
    CTiPlasmaEffect();

    // Makes nWidth by nHeight index cells, the cosine table and the palette, and computes the first frame.
    BOOL Create(int nWidth, int nHeight);
    // Mixes the current frame into the rows and columns the target and the effect share, then computes the next.
    void Render(DWORD* pTarget, int nTargetWidth, int nTargetHeight);
    // Entry i of the cosine table: cos(i * 3.14159 / 64) * 30, truncated.
    int GetCosine(int i) const { return m_cosine[i & 255]; }

private:
    void BuildPalette();
    void NextFrame();

    int m_cosine[256] = {};
    COLORREF m_colors[16];
    BYTE m_start[4] = {};             // phases at the start of the next frame
    int m_columnSteps[2] = {1, 2};
    int m_rowSteps[2] = {1, 2};
    int m_frameSteps[4] = {-1, 3, 1, -2};
    std::vector<int> m_columnSums;    // the column half of each cell's sum, per frame
};

} // namespace TiGdiEffect
