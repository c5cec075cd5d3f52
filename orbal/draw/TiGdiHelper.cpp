// TiGdiHelper.cpp - CTiGdiHelper: colour arithmetic, banded gradients,
// rectangle placement and regions.
//
// Sections:
//   1. Colour arithmetic
//   2. Gradients
//   3. Rectangle placement
//   4. Regions
//
// The blends, copies, animations and glyphs live in TiGdiHelperDraw.cpp, the
// fonts and screen look-ups in TiGdiHelperScreen.cpp.
#include "TiGdiHelper.h"

#include "DibInfo.h"
#include "TiDCScope.h"

#include <algorithm>
#include <vector>

// ===========================================================================
// 1. Colour arithmetic
// ===========================================================================
//
// The constants are the single-precision values that the library has always
// rounded with; changing them moves thousands of shades by one step.

namespace {

const float kOneBy510 = 0.0019607844f;
const float kOneBy360 = 0.0027777778f;
const float kOneBy255 = 0.003921569f;
const float kOneBy60 = 0.016666668f;

float HlsChannel(float m1, float m2, float x)
{
    if (x > 360.0f)
        x -= 360.0f;
    if (x < 0.0f)
        x += 360.0f;
    if (x < 60.0f)
        return m1 + (m2 - m1) * x * kOneBy60;
    if (x < 180.0f)
        return m2;
    if (x < 240.0f)
        return m1 + (m2 - m1) * (240.0f - x) * kOneBy60;
    return m1;
}

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// One channel of GetSectionColor: from a toward b by k/n, rounded toward a.
int SectionChannel(int a, int b, int n, int k)
{
    return a > b ? a - (a - b) * k / n : a + (b - a) * k / n;
}

int MoveByPercent(int value, int percent)
{
    if (percent > 0)
        return value + (255 - value) * percent / 100;
    if (percent < 0)
        return (percent + 100) * value / 100;
    return value;
}

} // namespace

COLORREF CTiGdiHelper::RGB2HLS(COLORREF rgb)
{
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    const int maxc = std::max(r, std::max(g, b));
    const int minc = std::min(r, std::min(g, b));
    const float sum = static_cast<float>(maxc + minc);
    const float delta = static_cast<float>(maxc - minc);
    const float l = sum * kOneBy510;
    float s = 0.0f, h = 0.0f;
    if (maxc != minc) {
        s = l <= 0.5f ? delta / sum : delta / (510.0f - sum);
        const float rc = (maxc - r) / delta, gc = (maxc - g) / delta, bc = (maxc - b) / delta;
        if (r == maxc)
            h = (bc + 6.0f - gc) * 60.0f;
        if (g == maxc)
            h = (rc + 2.0f - bc) * 60.0f;
        if (b == maxc)
            h = (gc + 4.0f - rc) * 60.0f;
        if (h > 360.0f)
            h -= 360.0f;
    }
    const int hue = static_cast<int>(h * 255.0f * kOneBy360);
    const int light = static_cast<int>(l * 255.0f);
    const int sat = static_cast<int>(s * 255.0f);
    return RGB(hue, light, sat);
}

COLORREF CTiGdiHelper::HLS2RGB(COLORREF& hls)
{
    const int hueByte = GetRValue(hls), lightByte = GetGValue(hls), satByte = GetBValue(hls);
    const float h = static_cast<float>(hueByte * 360) * kOneBy255;
    const float l = lightByte * kOneBy255;
    const float s = satByte * kOneBy255;
    if (s == 0.0f)
        return RGB(lightByte, lightByte, lightByte);
    const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    const int red = static_cast<int>(HlsChannel(m1, m2, h + 120.0f) * 255.0f);
    const int green = static_cast<int>(HlsChannel(m1, m2, h) * 255.0f);
    const int blue = static_cast<int>(HlsChannel(m1, m2, h - 120.0f) * 255.0f);
    return RGB(Clamp255(red), Clamp255(green), Clamp255(blue));
}

COLORREF CTiGdiHelper::HLS_TRANSFORM(COLORREF rgb, int percentL, int percentS)
{
    const COLORREF hls = RGB2HLS(rgb);
    COLORREF moved = RGB(GetRValue(hls), Clamp255(MoveByPercent(GetGValue(hls), percentL)),
                         Clamp255(MoveByPercent(GetBValue(hls), percentS)));
    return HLS2RGB(moved);
}

COLORREF CTiGdiHelper::GetSectionColor(COLORREF a, COLORREF b, int sections, int index)
{
    if (sections < 1)
        return a;
    const int k = index - 1;
    return RGB(Clamp255(SectionChannel(GetRValue(a), GetRValue(b), sections, k)),
               Clamp255(SectionChannel(GetGValue(a), GetGValue(b), sections, k)),
               Clamp255(SectionChannel(GetBValue(a), GetBValue(b), sections, k)));
}

COLORREF CTiGdiHelper::BlendColor(COLORREF a, COLORREF b, float weight)
{
    auto channel = [weight](int ca, int cb) {
        return Clamp255(static_cast<int>(cb * (1.0f - weight) + ca * weight));
    };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

COLORREF CTiGdiHelper::MixColor(COLORREF a, COLORREF b, float fraction)
{
    auto channel = [fraction](int ca, int cb) { return (ca - static_cast<int>((ca - cb) * fraction)) & 0xFF; };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

COLORREF CTiGdiHelper::LightColor(COLORREF a, COLORREF b, int weight)
{
    const int scale = weight < 100 ? 100 : 1000;
    auto channel = [weight, scale](int ca, int cb) { return (ca * weight + scale / 2 + cb * (scale - weight)) / scale; };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

// ===========================================================================
// 2. Gradients
// ===========================================================================

namespace {

void FillSolid(HDC hDC, const RECT& rc, COLORREF clr)
{
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}

// The bands of a gradient along an extent: calls paint(offset, length, colour)
// once for each band and once for the strip left over after the last one.
// Band k's colour lies k * thickness / extent of the way from b to a.
template <class Paint>
void ForEachBand(int extent, COLORREF a, COLORREF b, BOOL bReverse, Paint paint)
{
    const int thickness = std::max(extent / 128, 1);
    COLORREF last = a;
    int k = 1;
    for (; extent - k * thickness >= thickness; ++k) {
        last = CTiGdiHelper::GetSectionColor(b, a, extent, k * thickness + 1);
        paint(bReverse ? (k - 1) * thickness : extent - k * thickness, thickness, last);
    }
    const int painted = (k - 1) * thickness;
    paint(bReverse ? painted : 0, extent - painted, last);
}

// The band rectangle at offset (along the extent) of the given length.
RECT BandRect(const CRect& rect, BOOL bHorz, int offset, int length)
{
    if (bHorz)
        return RECT{rect.left + offset, rect.top, rect.left + offset + length, rect.bottom};
    return RECT{rect.left, rect.top + offset, rect.right, rect.top + offset + length};
}

// A colour as a 32-bit DIB pixel (0x00RRGGBB).
DWORD DibPixel(COLORREF clr) { return (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr); }

// The 32-bit DIB section that a context draws on one to one, with the parts
// of a device rectangle that drawing may touch there.
class CDibTarget
{
public:
    // False unless hDC draws on a 32-bit DIB section without mapping,
    // transforming or mirroring coordinates.
    bool Find(HDC hDC)
    {
        if (::GetMapMode(hDC) != MM_TEXT || ::GetGraphicsMode(hDC) != GM_COMPATIBLE || ::GetLayout(hDC) != 0)
            return false;
        HGDIOBJ hBitmap = ::GetCurrentObject(hDC, OBJ_BITMAP);
        DIBSECTION ds;
        if (!hBitmap || ::GetObjectW(hBitmap, sizeof(ds), &ds) != sizeof(ds) || !ds.dsBm.bmBits ||
            ds.dsBm.bmBitsPixel != 32)
            return false;
        const bool standardMasks = ds.dsBmih.biCompression == BI_BITFIELDS && ds.dsBitfields[0] == 0xFF0000 &&
                                   ds.dsBitfields[1] == 0xFF00 && ds.dsBitfields[2] == 0xFF;
        if (ds.dsBmih.biCompression != BI_RGB && !standardMasks)
            return false;
        m_hDC = hDC;
        m_pBits = static_cast<BYTE*>(ds.dsBm.bmBits);
        m_cx = ds.dsBm.bmWidth;
        m_cy = ds.dsBm.bmHeight;
        m_nStride = ds.dsBm.bmWidthBytes;
        return true;
    }

    // The parts of rcDevice inside the bitmap and the clipping and meta regions.
    std::vector<RECT> VisibleParts(const RECT& rcDevice) const
    {
        RECT bounded;
        const RECT bitmap = {0, 0, m_cx, m_cy};
        if (!::IntersectRect(&bounded, &rcDevice, &bitmap))
            return {};
        HRGN hClip = ::CreateRectRgn(0, 0, 0, 0), hMeta = ::CreateRectRgn(0, 0, 0, 0);
        const bool clipped = ::GetClipRgn(m_hDC, hClip) == 1, metaClipped = ::GetMetaRgn(m_hDC, hMeta) == 1;
        std::vector<RECT> parts;
        if (!clipped && !metaClipped) {
            parts.push_back(bounded);
        } else {
            HRGN hVisible = ::CreateRectRgnIndirect(&bounded);
            if (clipped)
                ::CombineRgn(hVisible, hVisible, hClip, RGN_AND);
            if (metaClipped)
                ::CombineRgn(hVisible, hVisible, hMeta, RGN_AND);
            const DWORD size = ::GetRegionData(hVisible, 0, nullptr);
            std::vector<BYTE> data(size);
            if (size && ::GetRegionData(hVisible, size, reinterpret_cast<RGNDATA*>(data.data())) == size) {
                const auto* header = reinterpret_cast<const RGNDATAHEADER*>(data.data());
                const auto* rects = reinterpret_cast<const RECT*>(data.data() + header->dwSize);
                parts.assign(rects, rects + header->nCount);
            }
            ::DeleteObject(hVisible);
        }
        ::DeleteObject(hClip);
        ::DeleteObject(hMeta);
        return parts;
    }

    // Learns which way up the rows lie (the section does not say): one
    // visible pixel is changed in memory where a top-down section keeps it and
    // read back through the context, then put back. When no visible pixel
    // tells the two apart (all lie on the middle row), neither has to.
    void FindOrientation(const std::vector<RECT>& parts)
    {
        for (const RECT& part : parts)
            for (int y = part.top; y < part.bottom; ++y) {
                if (2 * y == m_cy - 1)
                    continue;
                DWORD* pTopDown = RowInMemory(y) + part.left;
                const DWORD bottomUp = RowInMemory(m_cy - 1 - y)[part.left];
                const DWORD saved = *pTopDown, probe = bottomUp ^ 1;
                POINT pt = {part.left, y};
                ::DPtoLP(m_hDC, &pt, 1);
                ::GdiFlush();
                *pTopDown = probe;
                const COLORREF seen = ::GetPixel(m_hDC, pt.x, pt.y);
                *pTopDown = saved;
                m_bBottomUp = seen != RGB((probe >> 16) & 0xFF, (probe >> 8) & 0xFF, probe & 0xFF);
                return;
            }
    }

    // Row y of the picture, counted from the top.
    DWORD* Row(int y) const { return RowInMemory(m_bBottomUp ? m_cy - 1 - y : y); }

private:
    DWORD* RowInMemory(int n) const { return reinterpret_cast<DWORD*>(m_pBits + static_cast<size_t>(n) * m_nStride); }

    HDC m_hDC = nullptr;
    BYTE* m_pBits = nullptr;
    int m_cx = 0, m_cy = 0, m_nStride = 0;
    bool m_bBottomUp = false;
};

// Writes the bands straight into the rows of the DIB section that hDC draws
// on, where it draws on one; false leaves the painting to the caller.
bool WriteBands(HDC hDC, const CRect& rect, COLORREF a, COLORREF b, BOOL bHorz, BOOL bReverse)
{
    CDibTarget target;
    if (!target.Find(hDC))
        return false;
    POINT origin = {rect.left, rect.top};
    ::LPtoDP(hDC, &origin, 1);
    const RECT device = {origin.x, origin.y, origin.x + rect.Width(), origin.y + rect.Height()};
    const std::vector<RECT> parts = target.VisibleParts(device);
    if (parts.empty())
        return true;
    target.FindOrientation(parts);
    std::vector<DWORD> line(static_cast<size_t>(bHorz ? rect.Width() : rect.Height()));
    ForEachBand(static_cast<int>(line.size()), a, b, bReverse, [&](int offset, int length, COLORREF clr) {
        std::fill_n(line.begin() + offset, length, DibPixel(clr));
    });
    ::GdiFlush();
    for (const RECT& part : parts)
        for (int y = part.top; y < part.bottom; ++y) {
            DWORD* row = target.Row(y);
            if (bHorz)
                std::copy(line.begin() + (part.left - device.left), line.begin() + (part.right - device.left),
                          row + part.left);
            else
                std::fill(row + part.left, row + part.right, line[static_cast<size_t>(y - device.top)]);
        }
    return true;
}

// Copies a top-down DIB of cx by cy pixels into a rectangle of the device,
// stretched by a whole factor where the sizes differ, which repeats its rows
// exactly. False when the device took nothing.
bool CopyRows(HDC hDC, const RECT& rcDest, const std::vector<DWORD>& bits, int cx, int cy)
{
    BITMAPINFO bmi = TiTopDownDibInfo(cx, cy);
    const int lines = ::StretchDIBits(hDC, rcDest.left, rcDest.top, rcDest.right - rcDest.left,
                                      rcDest.bottom - rcDest.top, 0, 0, cx, cy, bits.data(), &bmi, DIB_RGB_COLORS,
                                      SRCCOPY);
    return lines != 0 && lines != static_cast<int>(GDI_ERROR);
}

// Copies the bands to the device as pictures rather than filling them one by
// one: a horizontal gradient is one row of pixels repeated down the
// rectangle; a vertical one is one row per band, each repeated for the
// band's thickness, and one row for the strip left over. False when the
// context maps or mirrors coordinates, where a copied pixel is not a filled
// one, or when the device refuses; the caller then fills the bands.
bool CopyBands(HDC hDC, const CRect& rect, COLORREF a, COLORREF b, BOOL bHorz, BOOL bReverse)
{
    if (::GetMapMode(hDC) != MM_TEXT || ::GetGraphicsMode(hDC) != GM_COMPATIBLE || ::GetLayout(hDC) != 0)
        return false;
    const int cx = rect.Width(), cy = rect.Height();
    const int oldMode = ::SetStretchBltMode(hDC, COLORONCOLOR);
    bool copied = true;
    if (bHorz) {
        std::vector<DWORD> line(static_cast<size_t>(cx));
        ForEachBand(cx, a, b, bReverse, [&](int offset, int length, COLORREF clr) {
            std::fill_n(line.begin() + offset, length, DibPixel(clr));
        });
        copied = CopyRows(hDC, rect, line, cx, 1);
    } else {
        struct Band { int offset, length; COLORREF clr; };
        std::vector<Band> bands;
        ForEachBand(cy, a, b, bReverse, [&](int offset, int length, COLORREF clr) {
            bands.push_back({offset, length, clr});
        });
        // The last entry is the strip; the others have one thickness.
        const Band strip = bands.back();
        bands.pop_back();
        if (!bands.empty()) {
            std::sort(bands.begin(), bands.end(), [](const Band& x, const Band& y) { return x.offset < y.offset; });
            std::vector<DWORD> rows(static_cast<size_t>(cx) * bands.size());
            for (size_t i = 0; i < bands.size(); ++i)
                std::fill_n(rows.begin() + i * cx, cx, DibPixel(bands[i].clr));
            const int top = rect.top + bands.front().offset;
            const RECT rcBands = {rect.left, top, rect.right, top + bands.front().length * static_cast<int>(bands.size())};
            copied = CopyRows(hDC, rcBands, rows, cx, static_cast<int>(bands.size()));
        }
        if (copied && strip.length > 0) {
            const std::vector<DWORD> row(static_cast<size_t>(cx), DibPixel(strip.clr));
            const RECT rcStrip = {rect.left, rect.top + strip.offset, rect.right, rect.top + strip.offset + strip.length};
            copied = CopyRows(hDC, rcStrip, row, cx, 1);
        }
    }
    ::SetStretchBltMode(hDC, oldMode);
    return copied;
}

} // namespace

void CTiGdiHelper::PaintGradientRect(CDC* pDC, const CRect& rect, COLORREF a, COLORREF b, BOOL bHorz,
                                     BOOL bReverse)
{
    HDC hDC = pDC->GetSafeHdc();
    const int extent = bHorz ? rect.Width() : rect.Height();
    if (!hDC || extent <= 0 || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // Fastest first: written into the rows of a DIB section, copied as
    // pictures, or (where neither is possible) a brush and a fill per band.
    if (WriteBands(hDC, rect, a, b, bHorz, bReverse) || CopyBands(hDC, rect, a, b, bHorz, bReverse))
        return;
    ForEachBand(extent, a, b, bReverse, [&](int offset, int length, COLORREF clr) {
        FillSolid(hDC, BandRect(rect, bHorz, offset, length), clr);
    });
}

void CTiGdiHelper::PaintGradientRect(CDC* pDC, const CRect& rect, const CTiGradientColor& color, BOOL bHorz,
                                     BOOL bReverse)
{
    PaintGradientRect(pDC, rect, color.m_clrStart, color.m_clrEnd, bHorz, bReverse);
}

void CTiGdiHelper::PaintGradientRgn(CDC* pDC, CRgn* pRgn, COLORREF a, COLORREF b, BOOL bHorz, BOOL bReverse)
{
    HRGN hRgn = static_cast<HRGN>(pRgn->GetSafeHandle());
    if (!pDC->GetSafeHdc() || !hRgn)
        return;
    CRect box;
    if (::GetRgnBox(hRgn, &box) == NULLREGION || box.IsRectEmpty())
        return;
    CTiMemDC mem(pDC->GetSafeHdc(), box.Width(), box.Height());
    if (!mem.IsValid())
        return;
    const CRect local(0, 0, box.Width(), box.Height());
    FillSolid(mem, local, RGB(255, 255, 255));
    {
        CTiClipDC clip(mem);
        HRGN hLocal = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(hLocal, hRgn, nullptr, RGN_COPY);
        ::OffsetRgn(hLocal, -box.left, -box.top);
        ::SelectClipRgn(mem, hLocal);
        ::DeleteObject(hLocal);
        PaintGradientRect(&mem, local, a, b, bHorz, bReverse);
    }
    DrawTransparentDC(pDC, box.left, box.top, box.Width(), box.Height(), &mem, 0, 0, RGB(255, 255, 255));
}

void CTiGdiHelper::DrawSplitGradientRect(CDC* pDC, const CRect& rect, COLORREF a, COLORREF b, BOOL bHorz,
                                         int nSplitMode, float fRatio)
{
    CRect second;
    const CRect first = SplitRect(rect, second, nSplitMode, fRatio, 0);
    PaintGradientRect(pDC, first, a, b, bHorz, FALSE);
    PaintGradientRect(pDC, second, b, a, bHorz, FALSE);
}

CRect CTiGdiHelper::SplitRect(const CRect& rect, CRect& rectSecond, int nMode, float fRatio, int nGap)
{
    CRect first = rect;
    rectSecond = rect;
    if (nMode != 0) {
        first.right = rect.left + static_cast<int>(rect.Width() * fRatio) - nGap / 2;
        rectSecond.left = first.right + nGap;
    } else {
        first.bottom = rect.top + static_cast<int>(rect.Height() * fRatio) - nGap / 2;
        rectSecond.top = first.bottom + nGap;
    }
    return first;
}

// ===========================================================================
// 3. Rectangle placement
// ===========================================================================

CRect CTiGdiHelper::GetBoxFromRect(const CRect& rect, CSize size, UINT nFlags)
{
    int x = rect.left, y = rect.top;
    if (nFlags & TI_ALIGN_HCENTER)
        x = (rect.left + rect.right) / 2 - size.cx / 2;
    else if (nFlags & TI_ALIGN_RIGHT)
        x = rect.right - size.cx;
    if (nFlags & TI_ALIGN_VCENTER)
        y = (rect.top + rect.bottom) / 2 - size.cy / 2;
    else if (nFlags & TI_ALIGN_BOTTOM)
        y = rect.bottom - size.cy;
    return CRect(x, y, x + size.cx, y + size.cy);
}

CRect CTiGdiHelper::SubtractRect(const CRect& rect, const CRect& other, UINT nFlags, CSize gap)
{
    if (other.IsRectEmpty())
        return rect;
    CRect result = rect;
    if (nFlags & TI_ALIGN_LEFT)
        result.left = other.right + gap.cx;
    else if (nFlags & TI_ALIGN_RIGHT)
        result.right = other.left - gap.cx;
    if (nFlags & TI_ALIGN_TOP)
        result.top = other.bottom + gap.cy;
    else if (nFlags & TI_ALIGN_BOTTOM)
        result.bottom = other.top - gap.cy;
    return result;
}

CRect CTiGdiHelper::UnionRect(CSize a, CSize b, UINT nFlags, CSize gap)
{
    // Flag 4 puts box b on the left (box a moves right past it), flag 8 puts
    // box b on the right; 1 and 2 do the same above and below.
    CRect boxA(0, 0, a.cx, a.cy), boxB(0, 0, b.cx, b.cy);
    if (nFlags & TI_ALIGN_LEFT)
        boxA.OffsetRect(b.cx + gap.cx, 0);
    else if (nFlags & TI_ALIGN_RIGHT)
        boxB.OffsetRect(a.cx + gap.cx, 0);
    if (nFlags & TI_ALIGN_TOP)
        boxA.OffsetRect(0, b.cy + gap.cy);
    else if (nFlags & TI_ALIGN_BOTTOM)
        boxB.OffsetRect(0, a.cy + gap.cy);
    CRect result;
    result.left = std::min(boxA.left, boxB.left);
    result.top = std::min(boxA.top, boxB.top);
    result.right = std::max(boxA.right, boxB.right);
    result.bottom = std::max(boxA.bottom, boxB.bottom);
    return result;
}

namespace {

// Where an item goes along one axis, and the side flag that says so (0: no place found).
struct AxisPlace {
    UINT nSide;
    int pos;
};

// Beside the reference's span [refLow, refHigh], nGap away, within [limitLow, limitHigh]:
// the preferred side when the item (length size) fits there, else the other side.
AxisPlace PlaceBeside(int refLow, int refHigh, int limitLow, int limitHigh, int size, int nGap, bool bPreferLow,
                      UINT nLow, UINT nHigh)
{
    const int low = refLow - nGap - size, high = refHigh + nGap;
    const bool fitsLow = low >= limitLow, fitsHigh = high + size <= limitHigh;
    if (fitsLow && (bPreferLow || !fitsHigh))
        return {nLow, low};
    if (fitsHigh)
        return {nHigh, high};
    return {0, 0};
}

// Along the reference's span: the low edges aligned when the item fits below limitHigh, else the high edges.
AxisPlace AlignAlong(int refLow, int refHigh, int limitHigh, int size, UINT nLow, UINT nHigh)
{
    if (refLow + size <= limitHigh)
        return {nLow, refLow};
    return {nHigh, refHigh - size};
}

} // namespace

UINT CTiGdiHelper::GetRectFromConsultAndLimit(CRect& rect, const CRect& reference, const CRect& limit, UINT nFlags,
                                              int nGap)
{
    const int w = rect.Width(), h = rect.Height();
    const CPoint centre = reference.CenterPoint();
    auto place = [&rect, w, h](int x, int y) { rect.SetRect(x, y, x + w, y + h); };

    if (nFlags == TI_ALIGN_HCENTER) {
        place(rect.left, centre.y - h / 2);
        return TI_ALIGN_HCENTER | TI_ALIGN_VCENTER;
    }
    if (nFlags == TI_ALIGN_VCENTER) {
        place(centre.x - w / 2, rect.top);
        return TI_ALIGN_HCENTER | TI_ALIGN_VCENTER;
    }

    // Left or right of the reference (this wins when both axes are asked for), or above or below it.
    const bool bBesideX = (nFlags & (TI_ALIGN_LEFT | TI_ALIGN_RIGHT)) != 0;
    if (!bBesideX && !(nFlags & (TI_ALIGN_TOP | TI_ALIGN_BOTTOM)))
        return 0;
    const AxisPlace beside =
        bBesideX ? PlaceBeside(reference.left, reference.right, limit.left, limit.right, w, nGap,
                               (nFlags & TI_ALIGN_LEFT) != 0, TI_ALIGN_LEFT, TI_ALIGN_RIGHT)
                 : PlaceBeside(reference.top, reference.bottom, limit.top, limit.bottom, h, nGap,
                               (nFlags & TI_ALIGN_TOP) != 0, TI_ALIGN_TOP, TI_ALIGN_BOTTOM);
    if (beside.nSide == 0) {
        place(centre.x - w / 2, centre.y - h / 2);
        return TI_ALIGN_HCENTER | TI_ALIGN_VCENTER;
    }
    if (bBesideX) {
        const AxisPlace along =
            AlignAlong(reference.top, reference.bottom, limit.bottom, h, TI_ALIGN_TOP, TI_ALIGN_BOTTOM);
        place(beside.pos, along.pos);
        return beside.nSide | along.nSide;
    }
    const AxisPlace along = AlignAlong(reference.left, reference.right, limit.right, w, TI_ALIGN_LEFT, TI_ALIGN_RIGHT);
    place(along.pos, beside.pos);
    return beside.nSide | along.nSide;
}

void CTiGdiHelper::RuleTriangle(CRect& rect, int nDirection)
{
    switch (nDirection) {
    case TI_DIRECTION_UP:
    case TI_DIRECTION_DOWN:
        rect.OffsetRect(0, nDirection == TI_DIRECTION_UP ? 1 : -1);
        if (rect.Width() % 2 == 0)
            rect.right += 1;
        break;
    case TI_DIRECTION_LEFT:
    case TI_DIRECTION_RIGHT:
        rect.OffsetRect(nDirection == TI_DIRECTION_LEFT ? -1 : 1, 0);
        if (rect.Height() % 2 == 0)
            rect.bottom += 1;
        break;
    default:
        break;
    }
}

UINT CTiGdiHelper::TiDtFormatConversion(UINT nFlags, BOOL bFromDrawText)
{
    // Each DrawText flag beside the side flag it matches; the table reads both ways.
    static const struct {
        UINT nDrawText;
        UINT nAlign;
    } kPairs[] = {
        {DT_RIGHT, TI_ALIGN_RIGHT},
        {DT_BOTTOM, TI_ALIGN_BOTTOM},
        {DT_CENTER, TI_ALIGN_HCENTER},
        {DT_VCENTER, TI_ALIGN_VCENTER},
    };
    UINT result = 0;
    for (const auto& pair : kPairs) {
        if (nFlags & (bFromDrawText ? pair.nDrawText : pair.nAlign))
            result |= bFromDrawText ? pair.nAlign : pair.nDrawText;
    }
    return result;
}

// ===========================================================================
// 4. Regions
// ===========================================================================

BOOL CTiGdiHelper::CreateRoundRgn(CRgn& rgn, const CRect& rect, int nEllipseWidth, int nEllipseHeight,
                                  BOOL bTopLeft, BOOL bBottomLeft, BOOL bTopRight, BOOL bBottomRight)
{
    rgn.DeleteObject();
    HRGN hRgn = ::CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1, nEllipseWidth,
                                     nEllipseHeight);
    if (!hRgn)
        return FALSE;
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const struct { BOOL round; RECT quarter; } corners[] = {
        {bTopLeft, {rect.left, rect.top, cx, cy}},
        {bBottomLeft, {rect.left, cy, cx, rect.bottom}},
        {bTopRight, {cx, rect.top, rect.right, cy}},
        {bBottomRight, {cx, cy, rect.right, rect.bottom}},
    };
    for (const auto& corner : corners) {
        if (corner.round)
            continue;
        HRGN hQuarter = ::CreateRectRgnIndirect(&corner.quarter);
        ::CombineRgn(hRgn, hRgn, hQuarter, RGN_OR);
        ::DeleteObject(hQuarter);
    }
    return rgn.Attach(hRgn);
}

BOOL CTiGdiHelper::Create2003Rgn(CRgn& rgn, const CRect& rect, int nSide, int nSlantX, int nSlantY, int nStep,
                                 BOOL bClosed)
{
    rgn.DeleteObject();
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // The tab stands on the edge opposite nSide; the slant cuts the corner at
    // the start of nSide, the far corner is cut by nStep.
    POINT pts[7];
    switch (nSide) {
    case TI_ALIGN_TOP:
        pts[0] = {l, b}; pts[1] = {l, t + nSlantY}; pts[2] = {l + nSlantX, t};
        pts[3] = {r - nStep, t}; pts[4] = {r, t + nStep}; pts[5] = {r, b};
        break;
    case TI_ALIGN_BOTTOM:
        pts[0] = {l, t}; pts[1] = {l, b - nSlantY}; pts[2] = {l + nSlantX, b};
        pts[3] = {r - nStep, b}; pts[4] = {r, b - nStep}; pts[5] = {r, t};
        break;
    case TI_ALIGN_LEFT:
        pts[0] = {r, t}; pts[1] = {l + nSlantX, t}; pts[2] = {l, t + nSlantY};
        pts[3] = {l, b - nStep}; pts[4] = {l + nStep, b}; pts[5] = {r, b};
        break;
    case TI_ALIGN_RIGHT:
        pts[0] = {l, t}; pts[1] = {r - nSlantX, t}; pts[2] = {r, t + nSlantY};
        pts[3] = {r, b - nStep}; pts[4] = {r - nStep, b}; pts[5] = {l, b};
        break;
    default:
        // No side: the plain rectangle's corners.
        pts[0] = {l, t}; pts[1] = {r, t}; pts[2] = {r, t}; pts[3] = {r, b}; pts[4] = {l, b}; pts[5] = {l, b};
        break;
    }
    pts[6] = pts[0];
    return rgn.Attach(::CreatePolygonRgn(pts, bClosed ? 7 : 6, ALTERNATE));
}

void CTiGdiHelper::ExcludeCorners(CDC* pDC, const CRect& rect, BOOL bSmall)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC)
        return;
    const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    auto exclude = [hDC](int x, int y) { ::ExcludeClipRect(hDC, x, y, x + 1, y + 1); };
    // Corner pixel, then its neighbour along the edge and along the side.
    const POINT corners[4][3] = {
        {{l, t}, {l + 1, t}, {l, t + 1}},
        {{r, t}, {r - 1, t}, {r, t + 1}},
        {{l, b}, {l + 1, b}, {l, b - 1}},
        {{r, b}, {r - 1, b}, {r, b - 1}},
    };
    for (const auto& corner : corners)
        for (int i = 0; i < (bSmall ? 1 : 3); ++i)
            exclude(corner[i].x, corner[i].y);
}
