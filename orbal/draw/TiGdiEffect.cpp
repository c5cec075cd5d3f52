// TiGdiEffect.cpp - the water, fire and plasma effects: single passes over
// integer arrays with shifts, and one palette look-up per pixel.
//
// Sections:
//   1. Shared: size checks, colour mixing
//   2. Water: the step, the alternative filters, the disturbances
//   3. Fire: palette, sparks, rising and cooling, mixing
//   4. Plasma: cosine table, palette, frames
#include "TiGdiEffect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace TiGdiEffect {

namespace {

// A damping shift the hardware can do: 0 to 31.
int Shift(int nDensity)
{
    return std::clamp(nDensity, 0, 31);
}

// kClamp[v + 255] is v kept to 0..255, for v from -255 to 510.
constexpr std::array<BYTE, 766> MakeClampTable()
{
    std::array<BYTE, 766> table{};
    for (int v = -255; v <= 510; ++v)
        table[v + 255] = static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v);
    return table;
}
constexpr std::array<BYTE, 766> kClamp = MakeClampTable();

// Each colour byte of the pixel lowered by d and kept to 0..255; the fourth byte as it was.
DWORD Shade(DWORD pixel, int d)
{
    // Beyond 255 either way every byte ends at 0 or 255, so d is narrowed to the table.
    const BYTE* lowered = kClamp.data() + 255 - std::clamp(d, -255, 255);
    return (pixel & 0xFF000000) | (DWORD(lowered[(pixel >> 16) & 0xFF]) << 16) |
           (DWORD(lowered[(pixel >> 8) & 0xFF]) << 8) | lowered[pixel & 0xFF];
}

// a * b / c rounded half away from zero, for a, b >= 0 and c > 0 (the platform's MulDiv there).
int MulDivRound(int a, int b, int c)
{
    return (a * b + c / 2) / c;
}

} // namespace

// ---------------------------------------------------------------------------
// 1. Shared

BOOL CTiGdiEffectBase::Reset(int nWidth, int nHeight)
{
    std::vector<BYTE>().swap(m_cells);
    m_nWidth = m_nHeight = 0;
    m_bCreated = FALSE;
    if (nWidth <= 0 || nHeight <= 0 || static_cast<long long>(nWidth) * nHeight > MAX_PIXELS)
        return FALSE;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    return TRUE;
}

void CTiGdiEffectBase::MixRow(DWORD* pTarget, const BYTE* pCells, int nCount) const
{
    const int blend = m_nBlend;
    if (blend >= 0 && blend <= 256) {
        // ((palette - old) * blend + old * 256) >> 8 is palette * blend + old * (256 - blend), shifted:
        // red and blue are done together in one word, as neither lane can carry into the other.
        const DWORD weight = static_cast<DWORD>(blend), rest = 256 - weight;
        for (int x = 0; x < nCount; ++x) {
            const DWORD old = pTarget[x], clr = m_palette[pCells[x]];
            const DWORD rb = (((clr & 0xFF00FF) * weight + (old & 0xFF00FF) * rest) >> 8) & 0xFF00FF;
            const DWORD g = (((clr & 0x00FF00) * weight + (old & 0x00FF00) * rest) >> 8) & 0x00FF00;
            pTarget[x] = (old & 0xFF000000) | rb | g;
        }
        return;
    }
    for (int x = 0; x < nCount; ++x) {
        const DWORD old = pTarget[x], clr = m_palette[pCells[x]];
        DWORD out = old & 0xFF000000;
        for (int shift = 0; shift < 24; shift += 8) {
            const int o = static_cast<int>((old >> shift) & 0xFF);
            const int p = static_cast<int>((clr >> shift) & 0xFF);
            out |= static_cast<DWORD>((((p - o) * blend + o * 256) >> 8) & 0xFF) << shift;
        }
        pTarget[x] = out;
    }
}

// ---------------------------------------------------------------------------
// 2. Water

BOOL CTiWaterEffect::Create(int nWidth, int nHeight)
{
    std::vector<int>().swap(m_field0);
    std::vector<int>().swap(m_field1);
    if (!Reset(nWidth, nHeight))
        return FALSE;
    try {
        m_field0.assign(static_cast<size_t>(nWidth) * nHeight, 0);
        m_field1.assign(static_cast<size_t>(nWidth) * nHeight, 0);
    } catch (const std::bad_alloc&) {
        std::vector<int>().swap(m_field0);
        Reset(0, 0);
        return FALSE;
    }
    m_nPage = 0;
    m_bCreated = TRUE;
    return TRUE;
}

const int* CTiWaterEffect::GetHeights(int nPage) const
{
    const std::vector<int>& field = nPage == 0 ? m_field0 : m_field1;
    return field.empty() ? nullptr : field.data();
}

void CTiWaterEffect::FlattenWater()
{
    std::fill(m_field0.begin(), m_field0.end(), 0);
    std::fill(m_field1.begin(), m_field1.end(), 0);
}

void CTiWaterEffect::Render(const DWORD* pSource, DWORD* pTarget)
{
    if (!m_bCreated || pSource == nullptr || pTarget == nullptr)
        return;
    const int w = m_nWidth, h = m_nHeight;
    const long long last = static_cast<long long>(w) * h - 1;
    // Drawing reads field 0 whichever page is written next.
    const int* heights = m_field0.data();
    for (int y = 1; y < h - 1; ++y) {
        const int row = y * w;
        for (int x = 1; x < w - 1; ++x) {
            const int i = row + x;
            const int dx = heights[i] - heights[i + 1];
            const int dy = heights[i] - heights[i + w];
            if ((dx | dy) == 0) {
                // Calm water: no offset and no shading.
                pTarget[i] = pSource[i];
                continue;
            }
            const long long from = i + static_cast<long long>(dy >> 3) * w + (dx >> 3);
            if (from < 1 || from > last)
                continue;
            const DWORD pixel = pSource[from];
            pTarget[i] = m_nLighting == 0 ? pixel : Shade(pixel, dx);
        }
    }

    int* __restrict dst = Field(m_nPage);
    const int* __restrict src = Field(m_nPage ^ 1);
    const int density = Shift(m_nDensity);
    for (int y = 1; y < h - 1; ++y) {
        const int* up = src + (y - 1) * w;
        const int* mid = src + y * w;
        const int* down = src + (y + 1) * w;
        int* out = dst + y * w;
        for (int x = 1; x < w - 1; ++x) {
            int v = (up[x - 1] + up[x] + up[x + 1] + mid[x - 1] + mid[x + 1] + down[x - 1] + down[x] + down[x + 1]) >> 2;
            v -= out[x];
            out[x] = v - (v >> density);
        }
    }
    m_nPage ^= 1;
}

void CTiWaterEffect::SmoothWater(int nPage)
{
    if (!m_bCreated)
        return;
    const int w = m_nWidth, h = m_nHeight;
    int* dst = Field(nPage == 0 ? 0 : 1);
    const int* src = Field(nPage == 0 ? 1 : 0);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const int i = y * w + x;
            const int sum = src[i - w - 1] + src[i - w] + src[i - w + 1] + src[i - 1] + src[i + 1] + src[i + w - 1] +
                            src[i + w] + src[i + w + 1];
            dst[i] = ((sum >> 3) + dst[i]) >> 1;
        }
}

void CTiWaterEffect::CalcWaterBigFilter(int nPage, int nDensity)
{
    if (!m_bCreated)
        return;
    const int w = m_nWidth, h = m_nHeight;
    int* dst = Field(nPage == 0 ? 0 : 1);
    const int* src = Field(nPage == 0 ? 1 : 0);
    const int density = Shift(nDensity);
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            const int i = y * w + x;
            const int knight = src[i - w - 2] + src[i - w + 2] + src[i + w - 2] + src[i + w + 2] + src[i - 2 * w - 1] +
                               src[i - 2 * w + 1] + src[i + 2 * w - 1] + src[i + 2 * w + 1];
            const int direct = src[i - w] + src[i + w] + src[i - 1] + src[i + 1];
            const int twoAway = src[i - 2 * w] + src[i + 2 * w] + src[i - 2] + src[i + 2];
            const int diagonal = src[i - w - 1] + src[i - w + 1] + src[i + w - 1] + src[i + w + 1];
            int v = (((knight >> 2) + 2 * direct + (twoAway >> 1) + diagonal) >> 3) - dst[i];
            dst[i] = v - (v >> density);
        }
}

int CTiWaterEffect::RandomCentre(int nSize, int nRadius)
{
    // rand() mod (size - 2r - 1) + r + 1 keeps the whole blob inside; a field
    // too small for the radius has no such place, and the blob goes to the middle.
    const long long range = static_cast<long long>(nSize) - 2LL * nRadius - 1;
    if (range <= 0)
        return nSize / 2;
    return static_cast<int>(std::rand() % range + nRadius + 1);
}

void CTiWaterEffect::ClipRange(int c, int nRadius, int nSize, int& low, int& high)
{
    long long lo = -static_cast<long long>(nRadius), hi = nRadius;
    if (static_cast<long long>(c) - nRadius < 1)
        lo = 1 - static_cast<long long>(c);
    if (static_cast<long long>(c) + nRadius > nSize - 1)
        hi = static_cast<long long>(nSize) - c - 1;
    // Beyond the field on either side there is nothing to visit.
    lo = std::clamp<long long>(lo, -nSize, nSize);
    hi = std::clamp<long long>(hi, -nSize, nSize);
    low = static_cast<int>(lo);
    high = static_cast<int>(hi);
}

template <class FApply>
void CTiWaterEffect::ForEachInRadius(int x, int y, int nRadius, int nPage, FApply apply)
{
    if (!m_bCreated)
        return;
    int lowX, highX, lowY, highY;
    ClipRange(x, nRadius, m_nWidth, lowX, highX);
    ClipRange(y, nRadius, m_nHeight, lowY, highY);
    int* field = Field(nPage == 0 ? 0 : 1);
    for (int cy = lowY; cy < highY; ++cy)
        for (int cx = lowX; cx < highX; ++cx)
            apply(field[(y + cy) * m_nWidth + x + cx], static_cast<long long>(cx) * cx + static_cast<long long>(cy) * cy);
}

void CTiWaterEffect::HeightBlob(int x, int y, int nRadius, int nHeight, int nPage)
{
    if (x < 0)
        x = RandomCentre(m_nWidth, nRadius);
    if (y < 0)
        y = RandomCentre(m_nHeight, nRadius);
    const long long r2 = static_cast<long long>(nRadius) * nRadius;
    ForEachInRadius(x, y, nRadius, nPage, [&](int& cell, long long d2) {
        if (d2 < r2)
            cell += nHeight;
    });
}

void CTiWaterEffect::SineBlob(int x, int y, int nRadius, int nHeight, int nPage)
{
    if (nRadius <= 0)
        return;
    if (x < 0)
        x = RandomCentre(m_nWidth, nRadius);
    if (y < 0)
        y = RandomCentre(m_nHeight, nRadius);
    const float scale = (1024.0f / nRadius) * (1024.0f / nRadius);
    const long long r2 = static_cast<long long>(nRadius) * nRadius;
    ForEachInRadius(x, y, nRadius, nPage, [&](int& cell, long long d2) {
        if (d2 >= r2)
            return;
        const int angle = static_cast<int>(std::sqrt(static_cast<float>(d2) * scale));
        cell += static_cast<int>((std::cos(static_cast<double>(angle)) + 65535.0) * nHeight) >> 19;
    });
}

void CTiWaterEffect::WarpBlob(int x, int y, int nRadius, int nHeight, int nPage)
{
    const int step = nHeight / 64;
    const long long r2 = static_cast<long long>(nRadius) * nRadius;
    ForEachInRadius(x, y, nRadius, nPage, [&](int& cell, long long d2) {
        if (d2 < r2)
            cell += static_cast<int>((nRadius - std::sqrt(static_cast<double>(d2))) * step);
    });
}

void CTiWaterEffect::HeightBox(int x, int y, int nRadius, int nHeight, int nPage)
{
    if (x < 0)
        x = RandomCentre(m_nWidth, nRadius);
    if (y < 0)
        y = RandomCentre(m_nHeight, nRadius);
    ForEachInRadius(x, y, nRadius, nPage, [&](int& cell, long long) { cell = nHeight; });
}

// ---------------------------------------------------------------------------
// 3. Fire

BOOL CTiFireEffect::Create(int nWidth, int nHeight)
{
    std::vector<int>().swap(m_rowStarts);
    if (nHeight <= 0 || nHeight > 0x7FFFFFFF - 3 || !Reset(nWidth, nHeight + 3))
        return FALSE;
    try {
        // The cells sit between two margins of zeroes (see kCellMargin).
        m_cells.assign(static_cast<size_t>(nWidth) * m_nHeight + 2 * kCellMargin, 0);
        m_rowStarts.resize(m_nHeight);
        m_oldRows.assign(3 * static_cast<size_t>(nWidth), 0);
    } catch (const std::bad_alloc&) {
        Reset(0, 0);
        return FALSE;
    }
    for (int y = 0; y < m_nHeight; ++y)
        m_rowStarts[y] = y * nWidth;
    BuildPalette();
    m_bCreated = TRUE;
    return TRUE;
}

void CTiFireEffect::SetColors(COLORREF clr0, COLORREF clr1, COLORREF clr2, COLORREF clr3)
{
    m_colors[0] = clr0;
    m_colors[1] = clr1;
    m_colors[2] = clr2;
    m_colors[3] = clr3;
}

void CTiFireEffect::Ramp(COLORREF a, COLORREF b, int nFirst, int nSpan)
{
    const int ar = GetRValue(a), ag = GetGValue(a), ab = GetBValue(a);
    const int dr = GetRValue(b) - ar, dg = GetGValue(b) - ag, db = GetBValue(b) - ab;
    const int steps = std::max({std::abs(dr), std::abs(dg), std::abs(db)});
    for (int i = 0; i < steps; ++i) {
        const int entry = nFirst + static_cast<int>(static_cast<float>(i * nSpan) / steps);
        if (entry < 0 || entry >= 255)
            continue;
        m_palette[entry] = ToPixel(static_cast<BYTE>(ar + static_cast<float>(i * dr) / steps),
                                   static_cast<BYTE>(ag + static_cast<float>(i * dg) / steps),
                                   static_cast<BYTE>(ab + static_cast<float>(i * db) / steps));
    }
}

void CTiFireEffect::BuildPalette()
{
    std::fill(std::begin(m_palette), std::end(m_palette), 0);
    for (int k = 0; k < 3; ++k)
        Ramp(m_colors[k], m_colors[k + 1], 85 * k, 85);
    // The coolest entries are black, and a shorter first ramp ends where they stop.
    const int dark = std::clamp(m_nDarkEntries, 0, 85);
    std::fill(m_palette, m_palette + dark, 0);
    Ramp(m_colors[0], m_colors[1], 85 - dark, 85 - dark);
}

void CTiFireEffect::Render(DWORD* pTarget, int nTargetWidth, int nTargetHeight)
{
    if (!m_bCreated)
        return;
    const int w = m_nWidth;
    BYTE* cells = Cells();

    // (a) Sparks: runs of the hottest value the palette may show (254) on the base row.
    BYTE* base = cells + m_rowStarts[m_nBaseRow];
    std::memset(base, 0, w);
    for (int x = 0; x < w; ++x) {
        if (std::rand() % 101 >= m_nSparkChance)
            continue;
        const int run = std::rand() % m_nRunLength + 1;
        for (int k = 0; k < run && x < w; ++k, ++x)
            base[x] = 254;
    }

    // (b) Each cell above takes the mean of seven cells below and beside it.
    Rise();

    // (c) The rows above the three hidden ones are mixed into the target, where both have them.
    if (pTarget == nullptr)
        return;
    const int rows = std::min(m_nHeight - 3, nTargetHeight);
    const int columns = std::min(w, nTargetWidth);
    for (int k = 0; k < rows; ++k)
        MixRow(pTarget + static_cast<size_t>(k) * nTargetWidth, cells + m_rowStarts[k + 3], columns);
}

void CTiFireEffect::Rise()
{
    // The cells are updated column by column, each column from the base row up:
    // cell[y + 1][x] = (cell[y - 1][x] + cell[y][x - 2 .. x + 2] + cell[y + 1][x]) / 7,
    // with neighbours taken in the flat array, so at the row ends they come from
    // the adjacent row. In that order a cell sees the new values of the rows
    // below it and of the cells to its left, and the old values of the two cells
    // to its right and of itself; past the left end it sees the old row below,
    // past the right end the new row above. The row-by-row walk below keeps
    // those old values aside and gives the same cells, reading the memory in order.
    const int w = m_nWidth;
    BYTE* cells = Cells();
    if (w < 3) {
        // The adjacent-row rule needs three columns; narrow fields take the plain order.
        for (int x = 0; x < w; ++x)
            for (int y = m_nBaseRow; y < m_nHeight - 1; ++y) {
                BYTE* c = cells + m_rowStarts[y] + x;
                c[w] = static_cast<BYTE>((c[-w] + c[-2] + c[-1] + c[0] + c[1] + c[2] + c[w]) / 7);
            }
        return;
    }
    BYTE* oldPrev = m_oldRows.data();          // row y - 1 before it was written
    BYTE* oldRow = oldPrev + w;                // row y before it was written
    BYTE* oldNext = oldRow + w;                // row y + 1 before it is written
    std::memcpy(oldPrev, cells + m_rowStarts[m_nBaseRow - 1], w);
    std::memcpy(oldRow, cells + m_rowStarts[m_nBaseRow], w);
    for (int y = m_nBaseRow; y < m_nHeight - 1; ++y) {
        const BYTE* below = cells + m_rowStarts[y - 1];
        const BYTE* row = cells + m_rowStarts[y];
        BYTE* next = cells + m_rowStarts[y + 1];
        std::memcpy(oldNext, next, w);
        auto rise = [&](int x, int l2, int l1, int r1, int r2) {
            next[x] = static_cast<BYTE>((below[x] + l2 + l1 + row[x] + r1 + r2 + oldNext[x]) / 7);
        };
        rise(0, oldPrev[w - 2], oldPrev[w - 1], oldRow[1], oldRow[2]);
        rise(1, oldPrev[w - 1], row[0], oldRow[2], w > 3 ? oldRow[3] : next[0]);
        for (int x = 2; x < w - 2; ++x)
            next[x] = static_cast<BYTE>(
                (below[x] + row[x - 2] + row[x - 1] + row[x] + oldRow[x + 1] + oldRow[x + 2] + oldNext[x]) / 7);
        if (w > 3)
            rise(w - 2, row[w - 4], row[w - 3], oldRow[w - 1], next[0]);
        rise(w - 1, row[w - 3], row[w - 2], next[0], next[1]);
        BYTE* spare = oldPrev;
        oldPrev = oldRow;
        oldRow = oldNext;
        oldNext = spare;
    }
}

// ---------------------------------------------------------------------------
// 4. Plasma

CTiPlasmaEffect::CTiPlasmaEffect()
    : m_colors{0x000000, 0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00, 0xFFFF00, 0xFFFF00, 0xFFFF00,
               0xFFFF00, 0xFFFF00, 0xFFFF00, 0x00FF00, 0x00FF00, 0xFF0000, 0xFF0000, 0x000000}
{
}

BOOL CTiPlasmaEffect::Create(int nWidth, int nHeight)
{
    if (!Reset(nWidth, nHeight))
        return FALSE;
    try {
        m_cells.assign(static_cast<size_t>(nWidth) * nHeight + 2 * kCellMargin, 0);
        m_columnSums.assign(nWidth, 0);
    } catch (const std::bad_alloc&) {
        Reset(0, 0);
        return FALSE;
    }
    for (int i = 0; i < 256; ++i)
        m_cosine[i] = static_cast<int>(std::cos(i * 0.04908734375) * 30);
    BuildPalette();
    std::fill(std::begin(m_start), std::end(m_start), 0);
    NextFrame();
    m_bCreated = TRUE;
    return TRUE;
}

void CTiPlasmaEffect::BuildPalette()
{
    for (int j = 0; j < 8; ++j) {
        const COLORREF from = m_colors[2 * j], to = m_colors[2 * j + 1];
        for (int i = 0; i < 32; ++i) {
            auto channel = [i](int a, int b) {
                const int step = MulDivRound(i, std::abs(b - a), 32);
                return static_cast<BYTE>(b >= a ? a + step : a - step);
            };
            m_palette[32 * j + i] = ToPixel(channel(GetRValue(from), GetRValue(to)),
                                            channel(GetGValue(from), GetGValue(to)),
                                            channel(GetBValue(from), GetBValue(to)));
        }
    }
}

void CTiPlasmaEffect::NextFrame()
{
    // Phases are bytes and wrap; the cell is the low byte of the four cosines' sum.
    // Phases 2 and 3 restart from their start values on every row, so the
    // column half of the sum is the same on each row and is taken once.
    BYTE phase2 = m_start[2], phase3 = m_start[3];
    for (int x = 0; x < m_nWidth; ++x) {
        m_columnSums[x] = m_cosine[phase3] + m_cosine[phase2];
        phase2 = static_cast<BYTE>(phase2 + m_columnSteps[0]);
        phase3 = static_cast<BYTE>(phase3 + m_columnSteps[1]);
    }
    BYTE* cells = Cells();
    BYTE phase0 = m_start[0], phase1 = m_start[1];
    for (int y = 0; y < m_nHeight; ++y) {
        const int rowSum = m_cosine[phase1] + m_cosine[phase0];
        BYTE* row = cells + static_cast<size_t>(y) * m_nWidth;
        for (int x = 0; x < m_nWidth; ++x)
            row[x] = static_cast<BYTE>(m_columnSums[x] + rowSum);
        phase0 = static_cast<BYTE>(phase0 + m_rowSteps[0]);
        phase1 = static_cast<BYTE>(phase1 + m_rowSteps[1]);
    }
    m_start[2] = static_cast<BYTE>(m_start[2] + m_frameSteps[0]);
    m_start[3] = static_cast<BYTE>(m_start[3] + m_frameSteps[1]);
    m_start[0] = static_cast<BYTE>(m_start[0] + m_frameSteps[2]);
    m_start[1] = static_cast<BYTE>(m_start[1] + m_frameSteps[3]);
}

void CTiPlasmaEffect::Render(DWORD* pTarget, int nTargetWidth, int nTargetHeight)
{
    if (!m_bCreated)
        return;
    if (pTarget != nullptr) {
        const int rows = std::min(m_nHeight, nTargetHeight);
        const int columns = std::min(m_nWidth, nTargetWidth);
        for (int y = 0; y < rows; ++y)
            MixRow(pTarget + static_cast<size_t>(y) * nTargetWidth, Cells() + static_cast<size_t>(y) * m_nWidth,
                   columns);
    }
    NextFrame();
}

} // namespace TiGdiEffect
