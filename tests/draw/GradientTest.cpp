// Banded gradients, checked pixel by pixel on DIB sections.
#include "DibCanvas.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The colour of band k: from b toward a by k * thickness / extent, rounded toward b.
COLORREF Band(COLORREF a, COLORREF b, int k, int thickness, int extent)
{
    auto ch = [&](int ca, int cb) {
        const int num = k * thickness;
        return cb > ca ? cb - (cb - ca) * num / extent : cb + (ca - cb) * num / extent;
    };
    return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

const COLORREF kFrom = RGB(0, 40, 250);
const COLORREF kTo = RGB(255, 200, 10);

struct BandCase
{
    int extent;
    BOOL reverse;
    int thickness;
};

class GradientBands : public testing::TestWithParam<BandCase> {};

// Every pixel along the extent has the colour of the band that covers it; the
// strip left over after the last band repeats the last band's colour.
TEST_P(GradientBands, EveryPixelHasItsBandColour)
{
    const BandCase c = GetParam();
    const int t = c.thickness;
    const int bands = c.extent / t - 1;
    for (BOOL horizontal : {TRUE, FALSE}) {
        DibCanvas canvas(horizontal ? c.extent + 4 : 6, horizontal ? 6 : c.extent + 4, RGB(1, 2, 3));
        const CRect rect = horizontal ? CRect(2, 1, 2 + c.extent, 5) : CRect(1, 2, 5, 2 + c.extent);
        CTiGdiHelper::PaintGradientRect(canvas.dc(), rect, kFrom, kTo, horizontal, c.reverse);
        for (int pos = 0; pos < c.extent; ++pos) {
            int k;
            if (!c.reverse)
                k = pos < c.extent - bands * t ? bands : (c.extent - pos + t - 1) / t;
            else
                k = pos >= bands * t ? bands : pos / t + 1;
            // A single pixel has no band at all and takes the start colour.
            const COLORREF expected = bands == 0 ? kFrom : Band(kFrom, kTo, k, t, c.extent);
            const COLORREF got = horizontal ? canvas.Pixel(2 + pos, 3) : canvas.Pixel(3, 2 + pos);
            ASSERT_EQ(expected, got) << "position " << pos << (horizontal ? " across" : " down");
        }
        // Nothing outside the rectangle.
        EXPECT_EQ(RGB(1, 2, 3), horizontal ? canvas.Pixel(1, 3) : canvas.Pixel(3, 1));
        EXPECT_EQ(RGB(1, 2, 3), horizontal ? canvas.Pixel(2 + c.extent, 3) : canvas.Pixel(3, 2 + c.extent));
        EXPECT_EQ(RGB(1, 2, 3), horizontal ? canvas.Pixel(4, 0) : canvas.Pixel(0, 4));
    }
}

INSTANTIATE_TEST_SUITE_P(Extents, GradientBands,
                         testing::Values(BandCase{300, FALSE, 2}, BandCase{300, TRUE, 2}, BandCase{100, FALSE, 1},
                                         BandCase{100, TRUE, 1}, BandCase{517, FALSE, 4}, BandCase{2, FALSE, 1},
                                         BandCase{1, FALSE, 1}));

TEST(Gradient, NeverMoreThan128BandsPlusTheStrip)
{
    DibCanvas canvas(1920, 2);
    CTiGdiHelper::PaintGradientRect(canvas.dc(), CRect(0, 0, 1920, 2), RGB(0, 0, 0), RGB(255, 255, 255));
    std::set<COLORREF> colours;
    for (int x = 0; x < 1920; ++x)
        colours.insert(canvas.Pixel(x, 0));
    EXPECT_LE(colours.size(), 128u);
    EXPECT_GE(colours.size(), 120u);
    // Dark at the left, near white at the right.
    EXPECT_LT(GetRValue(canvas.Pixel(0, 0)), 10);
    EXPECT_GT(GetRValue(canvas.Pixel(1919, 0)), 245);
}

TEST(Gradient, GradientColourOverloadAndMirroredSplit)
{
    DibCanvas a(200, 4), b(200, 4);
    CTiGdiHelper::PaintGradientRect(a.dc(), CRect(0, 0, 200, 4), kFrom, kTo, TRUE, FALSE);
    CTiGdiHelper::PaintGradientRect(b.dc(), CRect(0, 0, 200, 4), CTiGradientColor(kFrom, kTo), TRUE, FALSE);
    for (int x = 0; x < 200; ++x)
        ASSERT_EQ(a.Pixel(x, 2), b.Pixel(x, 2)) << x;

    // Split at 0.5 across the width, colours changing from left to right: a to b, then b to a.
    DibCanvas split(200, 4);
    CTiGdiHelper::DrawSplitGradientRect(split.dc(), CRect(0, 0, 200, 4), kFrom, kTo, TRUE, 1, 0.5f);
    DibCanvas half(100, 4);
    CTiGdiHelper::PaintGradientRect(half.dc(), CRect(0, 0, 100, 4), kFrom, kTo, TRUE, FALSE);
    DibCanvas back(100, 4);
    CTiGdiHelper::PaintGradientRect(back.dc(), CRect(0, 0, 100, 4), kTo, kFrom, TRUE, FALSE);
    for (int x = 0; x < 100; ++x) {
        ASSERT_EQ(half.Pixel(x, 1), split.Pixel(x, 1)) << x;
        ASSERT_EQ(back.Pixel(x, 1), split.Pixel(100 + x, 1)) << x;
    }
    // Split across the height with vertical colour change.
    DibCanvas tall(4, 100);
    CTiGdiHelper::DrawSplitGradientRect(tall.dc(), CRect(0, 0, 4, 100), kFrom, kTo, FALSE, 0, 0.3f);
    EXPECT_TRUE(Near(kFrom, tall.Pixel(2, 0), 10));
    EXPECT_TRUE(Near(kTo, tall.Pixel(2, 29), 10));
    EXPECT_TRUE(Near(kTo, tall.Pixel(2, 30), 10));
    EXPECT_TRUE(Near(kFrom, tall.Pixel(2, 99), 10));
}

TEST(Gradient, RegionGradientPaintsOnlyInsideTheRegion)
{
    DibCanvas canvas(120, 80, RGB(1, 2, 3));
    DibCanvas plain(120, 80, RGB(1, 2, 3));
    CRgn rgn;
    rgn.CreateEllipticRgn(10, 10, 110, 70);
    CTiGdiHelper::PaintGradientRgn(canvas.dc(), &rgn, kFrom, kTo, TRUE, FALSE);
    CRect box;
    rgn.GetRgnBox(&box);
    CTiGdiHelper::PaintGradientRect(plain.dc(), box, kFrom, kTo, TRUE, FALSE);
    int inside = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (rgn.PtInRegion(x, y)) {
                ++inside;
                ASSERT_EQ(plain.Pixel(x, y), canvas.Pixel(x, y)) << x << "," << y;
            } else {
                ASSERT_EQ(RGB(1, 2, 3), canvas.Pixel(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(inside, 4000);
}

// A memory context on a bitmap of some kind, for painting the same gradient
// on every kind of target the library meets.
class Target
{
public:
    enum Kind { BottomUpDib, ScreenBitmap };

    Target(Kind kind, int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        m_hDC = ::CreateCompatibleDC(nullptr);
        if (kind == BottomUpDib) {
            BITMAPINFO bmi = {};
            bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            bmi.bmiHeader.biWidth = cx;
            bmi.bmiHeader.biHeight = cy;          // positive: the rows are stored bottom-up
            bmi.bmiHeader.biPlanes = 1;
            bmi.bmiHeader.biBitCount = 32;
            void* bits = nullptr;
            m_hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        } else {
            HDC hScreen = ::GetDC(nullptr);
            m_hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
            ::ReleaseDC(nullptr, hScreen);
        }
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        CDC::FromHandle(m_hDC)->FillSolidRect(0, 0, cx, cy, RGB(1, 2, 3));
    }
    ~Target()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteDC(m_hDC);
        ::DeleteObject(m_hBitmap);
    }
    CDC* dc() const { return CDC::FromHandle(m_hDC); }
    // The pixel at device (x, y), whatever the context's clipping and origins.
    COLORREF Pixel(int x, int y) const
    {
        const int saved = ::SaveDC(m_hDC);
        ::SelectClipRgn(m_hDC, nullptr);
        ::SetMapMode(m_hDC, MM_TEXT);
        ::SetViewportOrgEx(m_hDC, 0, 0, nullptr);
        ::SetWindowOrgEx(m_hDC, 0, 0, nullptr);
        const COLORREF clr = ::GetPixel(m_hDC, x, y);
        ::RestoreDC(m_hDC, saved);
        return clr;
    }

private:
    int m_cx, m_cy;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

// However the target is made and set up (rows stored bottom-up, a bitmap of
// the screen's format, clipped, its origin moved, a mapping mode), the
// gradient has the pixels it has on a plain top-down DIB section, and only
// where the context lets it draw.
TEST(Gradient, SamePixelsOnEveryKindOfTarget)
{
    const int cx = 320, cy = 300;
    const CRect rect(10, 0, 310, 300);        // 300 pixels each way: bands of 2 and a strip
    struct Setup
    {
        const char* name;
        Target::Kind kind;
        bool clipped;                          // two separate boxes
        CPoint origin;                         // viewport origin
        bool anisotropic;                      // a one-to-one mapping mode
    };
    const Setup setups[] = {
        {"bottom-up", Target::BottomUpDib, false, CPoint(0, 0), false},
        {"bottom-up clipped", Target::BottomUpDib, true, CPoint(0, 0), false},
        {"bottom-up moved origin", Target::BottomUpDib, false, CPoint(7, -5), false},
        {"bottom-up mapped", Target::BottomUpDib, true, CPoint(0, 0), true},
        {"screen bitmap", Target::ScreenBitmap, false, CPoint(0, 0), false},
        {"screen bitmap clipped", Target::ScreenBitmap, true, CPoint(3, 4), false},
    };
    const CRect boxes[] = {CRect(20, 10, 90, 60), CRect(150, 200, 300, 290)};
    for (BOOL horizontal : {TRUE, FALSE}) {
        DibCanvas reference(cx, cy, RGB(1, 2, 3));
        CTiGdiHelper::PaintGradientRect(reference.dc(), rect, kFrom, kTo, horizontal, FALSE);
        for (const Setup& setup : setups) {
            SCOPED_TRACE(std::string(setup.name) + (horizontal ? " across" : " down"));
            Target target(setup.kind, cx, cy);
            HDC hDC = target.dc()->GetSafeHdc();
            if (setup.clipped) {
                CRgn clip, second;
                clip.CreateRectRgnIndirect(&boxes[0]);
                second.CreateRectRgnIndirect(&boxes[1]);
                clip.CombineRgn(&clip, &second, RGN_OR);
                ::SelectClipRgn(hDC, clip);
            }
            if (setup.anisotropic) {
                ::SetMapMode(hDC, MM_ANISOTROPIC);
                ::SetWindowExtEx(hDC, 100, 100, nullptr);
                ::SetViewportExtEx(hDC, 100, 100, nullptr);
            }
            ::SetViewportOrgEx(hDC, setup.origin.x, setup.origin.y, nullptr);
            CTiGdiHelper::PaintGradientRect(target.dc(), rect - setup.origin, kFrom, kTo, horizontal, FALSE);
            for (int y = 0; y < cy; y += 3)
                for (int x = 0; x < cx; x += 3) {
                    const bool visible = !setup.clipped || boxes[0].PtInRect(CPoint(x, y)) ||
                                         boxes[1].PtInRect(CPoint(x, y));
                    const COLORREF expected = visible ? reference.Pixel(x, y) : RGB(1, 2, 3);
                    ASSERT_EQ(expected, target.Pixel(x, y)) << x << "," << y;
                }
        }
    }
}

} // namespace
