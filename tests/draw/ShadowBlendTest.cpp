// Shadows, blends, transparent and fitted copies, blurring and the reveal
// animation, checked pixel by pixel on DIB sections.
#include "DibCanvas.h"

#include <Orbal.h>

#include <gtest/gtest.h>

namespace {

// DibCanvas starts white unless it is given a colour, so kWhite marks pixels that no operation
// touched.
const COLORREF kWhite = RGB(255, 255, 255);

TEST(Shadow, RingsFadeOutwardOnTheChosenSides)
{
    const CRect rect(20, 20, 60, 50);
    DibCanvas canvas(80, 70);
    // Shadows all four sides, four rings deep, in black.
    CTiGdiHelper::DrawShadowRect(canvas.dc(), rect, TI_ALIGN_LEFT | TI_ALIGN_RIGHT | TI_ALIGN_TOP | TI_ALIGN_BOTTOM,
                                 4, RGB(0, 0, 0));
    // Ring k has alpha 128 - k * (127 / 4): black over white leaves 255 - alpha.
    const int alphas[4] = {128, 97, 66, 35};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // Ring 0 has alpha 128, so white becomes 255 - 128 = 127 grey. Ring 3, at alpha 35, gives
        // 220.
        const int grey = 255 - alphas[k];
        const COLORREF expected = RGB(grey, grey, grey);
        for (int y = rect.top; y < rect.bottom; ++y) {
            // rect.left is inside the rectangle and rect.right is outside it. Ring k therefore
            // sits at left - 1 - k on the left but at right + k on the right, and the same holds
            // for top and bottom. Near allows one unit for blend rounding.
            ASSERT_TRUE(Near(expected, canvas.Pixel(rect.left - 1 - k, y), 1)) << "left, y " << y;
            ASSERT_TRUE(Near(expected, canvas.Pixel(rect.right + k, y), 1)) << "right, y " << y;
        }
        for (int x = rect.left; x < rect.right; ++x) {
            ASSERT_TRUE(Near(expected, canvas.Pixel(x, rect.top - 1 - k), 1)) << "top, x " << x;
            ASSERT_TRUE(Near(expected, canvas.Pixel(x, rect.bottom + k), 1)) << "bottom, x " << x;
        }
    }
    // Beyond the depth, in the corners and inside the rectangle: untouched.
    EXPECT_EQ(kWhite, canvas.Pixel(rect.left - 5, 30));
    EXPECT_EQ(kWhite, canvas.Pixel(rect.right + 4, 30));
    // The rings run only along each side's span, so the diagonal corner pixels stay white.
    EXPECT_EQ(kWhite, canvas.Pixel(rect.left - 1, rect.top - 1));
    EXPECT_EQ(kWhite, canvas.Pixel(rect.right, rect.bottom));
    EXPECT_EQ(rect.Width() * rect.Height(), canvas.Count(rect, kWhite));
}

TEST(Shadow, OnlyTheNamedSidesAndNothingAtDepthZero)
{
    const CRect rect(20, 20, 60, 50);
    DibCanvas canvas(80, 70);
    CTiGdiHelper::DrawShadowRect(canvas.dc(), rect, TI_ALIGN_RIGHT | TI_ALIGN_BOTTOM, 3, RGB(0, 0, 255));
    // Right and bottom get a shadow; left and top were not named and stay white.
    EXPECT_NE(kWhite, canvas.Pixel(rect.right, 30));
    EXPECT_NE(kWhite, canvas.Pixel(30, rect.bottom));
    EXPECT_EQ(kWhite, canvas.Pixel(rect.left - 1, 30));
    EXPECT_EQ(kWhite, canvas.Pixel(30, rect.top - 1));
    // Blue over white at alpha 128: red and green drop to 127, blue stays.
    EXPECT_TRUE(Near(RGB(127, 127, 255), canvas.Pixel(rect.right, 30), 1));

    DibCanvas untouched(80, 70);
    // A depth of zero or below draws nothing, even with the side value 15 passed.
    for (int depth : {0, -3})
        CTiGdiHelper::DrawShadowRect(untouched.dc(), rect, 15, depth, RGB(0, 0, 0));
    EXPECT_EQ(80 * 70, untouched.Count(kWhite));
}

TEST(AlphaBlendDC, MixesTwoSourcesByShiftingEight)
{
    const COLORREF first = RGB(200, 100, 0), second = RGB(0, 100, 200), patch = RGB(10, 250, 90);
    DibCanvas src1(50, 50, first), src2(50, 50, second), dest(60, 60, RGB(7, 7, 7));
    src1.Fill(CRect(10, 10, 20, 20), patch);
    // Blends a 10x10 block into dest at (30,30) with alpha 64. It takes src1 from (10,10), which
    // is the patch, and src2 from (0,0).
    ASSERT_TRUE(CTiGdiHelper::AlphaBlendDC(dest.dc(), 30, 30, 10, 10, src1.dc(), 10, 10, src2.dc(), 0, 0, 64));
    // (source 2 * 64 + source 1 * 191) >> 8 per channel.
    auto mix = [](int s1, int s2) { return (s2 * 64 + s1 * 191) >> 8; };
    // Worked through: mix(10, 0) = 1910 >> 8 = 7, mix(250, 100) = 54150 >> 8 = 211 and mix(90,
    // 200) = 29990 >> 8 = 117. All 100 pixels must therefore read RGB(7, 211, 117).
    const COLORREF expected = RGB(mix(10, 0), mix(250, 100), mix(90, 200));
    EXPECT_EQ(100, dest.Count(CRect(30, 30, 40, 40), expected));
    // The pixels just left of and just right of the block keep the destination colour.
    EXPECT_EQ(RGB(7, 7, 7), dest.Pixel(29, 30));
    EXPECT_EQ(RGB(7, 7, 7), dest.Pixel(40, 39));
    // Alpha 255 is almost all source 2, alpha 0 almost all source 1 (the shift loses a little).
    ASSERT_TRUE(CTiGdiHelper::AlphaBlendDC(dest.dc(), 0, 0, 5, 5, src1.dc(), 0, 0, src2.dc(), 0, 0, 255));
    // With alpha 255, source 1 gets weight 0: green is 100 * 255 >> 8 = 99 and blue is 200 * 255
    // >> 8 = 199. Alpha 0 mirrors this onto source 1's red and green.
    EXPECT_EQ(RGB(0, 99, 199), dest.Pixel(2, 2));
    ASSERT_TRUE(CTiGdiHelper::AlphaBlendDC(dest.dc(), 0, 0, 5, 5, src1.dc(), 0, 0, src2.dc(), 0, 0, 0));
    EXPECT_EQ(RGB(199, 99, 0), dest.Pixel(2, 2));
    // A zero width is rejected with FALSE.
    EXPECT_FALSE(CTiGdiHelper::AlphaBlendDC(dest.dc(), 0, 0, 0, 5, src1.dc(), 0, 0, src2.dc(), 0, 0, 9));
}

TEST(TransparentDC, CopiesAllButTheTransparentColour)
{
    const COLORREF magenta = RGB(255, 0, 255), green = RGB(0, 160, 0), blue = RGB(0, 0, 200);
    DibCanvas src(30, 30, magenta), dest(50, 50, green);
    src.Fill(CRect(5, 5, 15, 25), blue);
    src.Fill(CRect(20, 0, 21, 30), RGB(254, 0, 255));   // one off the transparent colour: copied
    // Copies the 30x30 source to dest (10,10). Source pixels exactly equal to magenta are skipped,
    // and all others overwrite the destination.
    CTiGdiHelper::DrawTransparentDC(dest.dc(), 10, 10, 30, 30, src.dc(), 0, 0, magenta);
    EXPECT_EQ(200, dest.Count(blue));
    EXPECT_EQ(30, dest.Count(RGB(254, 0, 255)));
    EXPECT_EQ(0, dest.Count(magenta));
    // The 230 replaced pixels are 200 blue ones (10 by 20) plus the 30-pixel off-magenta column;
    // every other dest pixel keeps its green.
    EXPECT_EQ(50 * 50 - 230, dest.Count(green));
    EXPECT_EQ(blue, dest.Pixel(15, 15));
    // Dest (12,12) maps to source (2,2), which is magenta, so the green shows through.
    EXPECT_EQ(green, dest.Pixel(12, 12));
}

TEST(StyleDC, TileCentreStretchAndCorner)
{
    // A 3 by 2 picture of six colours.
    DibCanvas pic(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            ::SetPixelV(pic.hdc(), x, y, RGB(40 * x, 100 * y, 7));
    const COLORREF back = RGB(1, 1, 1);
    const CRect rect(2, 3, 12, 8);

    DibCanvas tiled(16, 12, back);
    // Mode 1 repeats the 3x2 picture from the rectangle's top-left corner across its 10x5 area,
    // clipped at the edges. The 50 covered pixels are the only ones that change.
    CTiGdiHelper::DrawStyleDC(tiled.dc(), rect, pic.dc(), 3, 2, 1);
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            ASSERT_EQ(pic.Pixel((x - rect.left) % 3, (y - rect.top) % 2), tiled.Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(16 * 12 - 50, tiled.Count(back));

    DibCanvas centred(16, 12, back);
    // Mode 2 places one unscaled copy centred in the rectangle, so exactly 6 pixels change.
    CTiGdiHelper::DrawStyleDC(centred.dc(), rect, pic.dc(), 3, 2, 2);
    EXPECT_EQ(pic.Pixel(0, 0), centred.Pixel(6, 4));   // (2 + 12) / 2 - 1, (3 + 8) / 2 - 1
    EXPECT_EQ(pic.Pixel(2, 1), centred.Pixel(8, 5));
    EXPECT_EQ(16 * 12 - 6, centred.Count(back));

    DibCanvas stretched(16, 12, back);
    // Mode 3 stretches the 3x2 picture onto a 6x4 rectangle, so every source pixel becomes a 2x2
    // block.
    CTiGdiHelper::DrawStyleDC(stretched.dc(), CRect(2, 3, 8, 7), pic.dc(), 3, 2, 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(pic.Pixel(x / 2, y / 2), stretched.Pixel(2 + x, 3 + y)) << x << "," << y;

    DibCanvas corner(16, 12, back);
    // Mode 0 draws one unscaled copy at the rectangle's top-left corner.
    CTiGdiHelper::DrawStyleDC(corner.dc(), rect, pic.dc(), 3, 2, 0);
    EXPECT_EQ(pic.Pixel(0, 0), corner.Pixel(2, 3));
    EXPECT_EQ(pic.Pixel(2, 1), corner.Pixel(4, 4));
    EXPECT_EQ(16 * 12 - 6, corner.Count(back));
}

TEST(BlurPoints, AveragesWithTheOffsetPixelAndIgnoresAnUnpairedEntry)
{
    DibCanvas canvas(10, 10, RGB(0, 0, 0));
    ::SetPixelV(canvas.hdc(), 5, 5, RGB(100, 100, 100));
    ::SetPixelV(canvas.hdc(), 6, 5, RGB(201, 0, 50));
    ::SetPixelV(canvas.hdc(), 2, 2, RGB(40, 40, 40));
    ::SetPixelV(canvas.hdc(), 3, 2, RGB(40, 40, 40));
    // The last entry has no offset after it: it must be left alone (and not read past).
    const POINT points[] = {{5, 5}, {1, 0}, {2, 2}};
    // Entries are read in pairs: a point, then an offset to the pixel it is averaged with.
    CTiGdiHelper::BlurPoints(canvas.dc(), points, 3);
    // Each channel is the truncated mean of (5,5) and (6,5): (100 + 201) / 2 = 150, (100 + 0) / 2
    // = 50 and (100 + 50) / 2 = 75.
    EXPECT_EQ(RGB(150, 50, 75), canvas.Pixel(5, 5));
    // Only the first pixel of a pair changes; the offset pixel is only read.
    EXPECT_EQ(RGB(201, 0, 50), canvas.Pixel(6, 5));
    EXPECT_EQ(RGB(40, 40, 40), canvas.Pixel(2, 2));
    // A zero count and a null array both leave the canvas as it was.
    CTiGdiHelper::BlurPoints(canvas.dc(), points, 0);
    CTiGdiHelper::BlurPoints(canvas.dc(), nullptr, 4);
    EXPECT_EQ(RGB(150, 50, 75), canvas.Pixel(5, 5));
}

TEST(AnimationDC, EveryEffectEndsWithTheWholeSource)
{
    DibCanvas src(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ::SetPixelV(src.hdc(), x, y, RGB(x * 6, y * 8, 99));
    // Effect 1 runs last. Every effect draws into a new canvas with the same arguments.
    for (int effect : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1}) {
        SCOPED_TRACE(effect);
        DibCanvas dest(50, 40, RGB(3, 3, 3));
        // Whatever the effect, the whole source must be in place when the call returns, so the
        // reveal runs to its end inside the call.
        CTiGdiHelper::DrawAnimationDC(CRect(5, 6, 45, 36), dest.dc(), src.dc(), effect, 8, 0);
        // Every third pixel in each direction is sampled to keep the test short.
        for (int y = 0; y < 30; y += 3)
            for (int x = 0; x < 40; x += 3)
                ASSERT_EQ(src.Pixel(x, y), dest.Pixel(5 + x, 6 + y)) << x << "," << y;
        // Outside the 40x30 target, 2000 - 1200 = 800 pixels keep the background colour.
        EXPECT_EQ(50 * 40 - 40 * 30, dest.Count(RGB(3, 3, 3)));
    }
}

} // namespace
