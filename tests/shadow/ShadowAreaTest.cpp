// A shadow painted into a device context: where it falls, how dark, and
// taking it back.
#include "DibSurface.h"

#include <Orbal.h>

#include <gtest/gtest.h>

namespace {

const CRect kShape(10, 10, 60, 40);

BYTE Grey(COLORREF clr) { return GetRValue(clr); }

TEST(ShadowArea, DarkestBesideTheShapeLighterOutwardNothingElseTouched)
{
    CDibSurface surface(90, 70, RGB(200, 200, 200));
    CTiShadowArea shadow;
    shadow.Paint(&surface.DC(), kShape, 4, 70, 100);
    // Across the right strip and the bottom strip, away from the ends: 70 % next to the shape.
    EXPECT_EQ(200 * 70 / 100, Grey(surface.Pixel(60, 25)));
    EXPECT_EQ(200 * 70 / 100, Grey(surface.Pixel(35, 40)));
    for (int d = 1; d < 4; ++d) {
        EXPECT_GT(Grey(surface.Pixel(60 + d, 25)), Grey(surface.Pixel(59 + d, 25))) << d;
        EXPECT_GT(Grey(surface.Pixel(35, 40 + d)), Grey(surface.Pixel(35, 39 + d))) << d;
    }
    // The far ends fade in; the corner is darkest at its inner point.
    EXPECT_GT(Grey(surface.Pixel(60, 14)), Grey(surface.Pixel(60, 17)));
    EXPECT_GT(Grey(surface.Pixel(14, 40)), Grey(surface.Pixel(17, 40)));
    EXPECT_LT(Grey(surface.Pixel(60, 40)), Grey(surface.Pixel(63, 43)));
    // The shape, the strips' gaps at the far ends and beyond the bounds stay.
    struct Point { int x, y; };
    const Point untouched[] = {{30, 20}, {59, 39}, {60, 13}, {61, 10}, {13, 40}, {10, 41}, {64, 30}, {30, 44}};
    for (const Point& p : untouched)
        EXPECT_EQ(RGB(200, 200, 200), surface.Pixel(p.x, p.y)) << p.x << "," << p.y;
}

TEST(ShadowArea, BrightnessFollowsTheStrengthsGiven)
{
    struct Case { int nMin, nMax; };
    const Case cases[] = {{70, 100}, {40, 90}, {0, 100}, {100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMin);
        EXPECT_EQ(c.nMin, CTiShadowArea::Brightness(CPoint(60, 25), kShape, 4, c.nMin, c.nMax));
        const int nOuter = CTiShadowArea::Brightness(CPoint(63, 25), kShape, 4, c.nMin, c.nMax);
        EXPECT_GE(nOuter, c.nMin);
        EXPECT_LE(nOuter, c.nMax);
        EXPECT_EQ(100, CTiShadowArea::Brightness(CPoint(30, 20), kShape, 4, c.nMin, c.nMax));
    }
}

TEST(ShadowArea, TintKeepsMoreOfEachChannel)
{
    const DWORD white = 0x00FFFFFF;
    EXPECT_EQ(0x007F7F7Fu, CTiShadowArea::OvershadowPixel(white, 50));
    // Red tint 255: the red channel is kept whole; blue tint 0 scales as without tint.
    EXPECT_EQ(0x00FF7F7Fu, CTiShadowArea::OvershadowPixel(white, 50, RGB(255, 0, 0)));
    EXPECT_EQ(0x00000000u, CTiShadowArea::OvershadowPixel(white, 0));
}

TEST(ShadowArea, KeptPhotosRestoreTheBackgroundAndRepaintTheSameShadow)
{
    CDibSurface surface(90, 70, RGB(200, 200, 200));
    CTiShadowArea shadow;
    shadow.Paint(&surface.DC(), kShape, 4, 70, 100, TRUE);
    ASSERT_TRUE(shadow.HasPhotos());
    const COLORREF clrShaded = surface.Pixel(60, 25);
    EXPECT_NE(RGB(200, 200, 200), clrShaded);
    shadow.Restore(&surface.DC());
    EXPECT_TRUE(surface.IsFilled(CRect(0, 0, 90, 70), RGB(200, 200, 200)));
    // The same shadow again comes from the kept pixels, not from shading the shade.
    shadow.Paint(&surface.DC(), kShape, 4, 70, 100, TRUE);
    EXPECT_EQ(clrShaded, surface.Pixel(60, 25));
    shadow.Destroy();
    EXPECT_FALSE(shadow.HasPhotos());
    shadow.Restore(&surface.DC());   // nothing kept: nothing happens
    EXPECT_EQ(clrShaded, surface.Pixel(60, 25));
}

TEST(ShadowArea, NoSizeOrNoShapeDrawsNothing)
{
    const CRect shapes[] = {kShape, CRect(20, 20, 20, 50)};
    const int sizes[] = {0, 4};
    for (const CRect& shape : shapes) {
        for (int nSize : sizes) {
            if (nSize == 4 && !shape.IsRectEmpty())
                continue;
            CDibSurface surface(90, 70, RGB(200, 200, 200));
            CTiShadowArea shadow;
            shadow.Paint(&surface.DC(), shape, nSize, 70, 100, TRUE);
            EXPECT_TRUE(surface.IsFilled(CRect(0, 0, 90, 70), RGB(200, 200, 200)));
            EXPECT_FALSE(shadow.HasPhotos());
        }
    }
}

} // namespace
