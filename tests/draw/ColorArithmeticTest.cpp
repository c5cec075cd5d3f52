// Colour arithmetic of CTiGdiHelper: HLS conversions and transforms, section,
// blend, mix and weighted-mean colours. Expected HLS values come from
// theme_reference.py, an independent rendering of the same recipe.
#include <Orbal.h>

#include <gtest/gtest.h>

namespace {

// 'back' is what HLS2RGB returns for 'hls'. It may differ from 'rgb' by one in a channel because
// of truncation.
struct HlsCase
{
    COLORREF rgb;
    COLORREF hls;
    COLORREF back;
};

const HlsCase kHlsCases[] = {
    {RGB(255, 0, 0), 0xFF7FFF, RGB(254, 0, 0)},    // hue 360 stays 360 and packs to 255
    {RGB(0, 255, 0), 0xFF7F55, RGB(0, 254, 0)},
    {RGB(0, 0, 255), 0xFF7FAA, RGB(0, 0, 254)},
    {0x808080, 0x008000, 0x808080},                 // grey: hue and saturation 0
    {0xFFFFFF, 0x00FF00, 0xFFFFFF},
    {0x000000, 0x000000, 0x000000},
    {0xC8D0D4, 0x1FCE1C, 0xC8CFD3},
    {0x6A240A, 0xD33A9E, 0x69250A},
    {0x123456, 0xA63415, 0x123355},
};

TEST(HlsConversion, PacksHueLightnessSaturationAndConvertsBack)
{
    for (const auto& c : kHlsCases) {
        SCOPED_TRACE(testing::Message() << std::hex << "colour 0x" << c.rgb);
        const COLORREF hls = CTiGdiHelper::RGB2HLS(c.rgb);
        EXPECT_EQ(c.hls, hls);
        COLORREF packed = hls;
        EXPECT_EQ(c.back, CTiGdiHelper::HLS2RGB(packed));
    }
}

// Whatever the first channel holds, a zero third channel must give the grey whose level is the
// second channel's value, for every lightness from 0 to 255.
TEST(HlsConversion, ZeroSaturationIsTheLightnessGrey)
{
    for (int light : {0, 1, 77, 128, 254, 255}) {
        COLORREF hls = RGB(123, light, 0);
        EXPECT_EQ(RGB(light, light, light), CTiGdiHelper::HLS2RGB(hls)) << light;
    }
}

struct TransformCase
{
    COLORREF rgb;
    int percentL, percentS;
    COLORREF expected;
};

// The two percentages move lightness and saturation. -100 % lightness always reaches black and
// +100 % reaches white, whatever the colour.
TEST(HlsTransform, MovesLightnessAndSaturationByPercent)
{
    const TransformCase cases[] = {
        {0xC8D0D4, -20, 0, 0x98A7AF},   // a frame 20 % darker than its face
        {0xC8D0D4, 12, 0, 0xCDD4D8},
        {0x6A240A, 50, -30, 0xD58362},
        {0x3399FF, -100, 0, 0x000000},
        {0x3399FF, 100, 0, 0xFFFFFF},
        {0x123456, 0, 0, 0x123355},     // 0, 0 is the HLS round trip, truncation included
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "colour 0x" << c.rgb << std::dec << " " << c.percentL << " "
                                        << c.percentS);
        EXPECT_EQ(c.expected, CTiGdiHelper::HLS_TRANSFORM(c.rgb, c.percentL, c.percentS));
    }
    // For any colour, zero percent on both must equal RGB2HLS followed by HLS2RGB, so the
    // transform loses exactly what the round trip loses and nothing more.
    for (COLORREF c : {0x123456u, 0xC8D0D4u, 0x00FF00u}) {
        COLORREF hls = CTiGdiHelper::RGB2HLS(c);
        EXPECT_EQ(CTiGdiHelper::HLS2RGB(hls), CTiGdiHelper::HLS_TRANSFORM(c, 0, 0));
    }
}

// Section i of n lies (i - 1)(b - a) / n away from a in each channel. For n = 4 and i = 2 the red
// channel goes 10 + 100 / 4 = 35 and the green 200 - 25 = 175. Section n + 1 is b itself, and an n
// of zero or less returns a without dividing.
TEST(SectionColor, RoundsEachChannelTowardTheFirstColour)
{
    const struct { COLORREF a, b; int n, i; COLORREF expected; } cases[] = {
        {RGB(10, 200, 0), RGB(110, 100, 0), 4, 1, RGB(10, 200, 0)},     // section 1 is a itself
        {RGB(10, 200, 0), RGB(110, 100, 0), 4, 2, RGB(35, 175, 0)},
        {RGB(10, 200, 0), RGB(110, 100, 0), 3, 2, RGB(43, 167, 0)},     // 33.3 -> 33 up, 33.3 -> 33 down
        {RGB(10, 200, 0), RGB(110, 100, 0), 4, 5, RGB(110, 100, 0)},
        {RGB(0, 0, 0), RGB(255, 255, 255), 7, 4, RGB(109, 109, 109)},
        {RGB(9, 9, 9), RGB(1, 2, 3), 0, 3, RGB(9, 9, 9)},               // no sections: a, no division by zero
        {RGB(9, 9, 9), RGB(1, 2, 3), -2, 3, RGB(9, 9, 9)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CTiGdiHelper::GetSectionColor(c.a, c.b, c.n, c.i)) << c.n << "/" << c.i;
}

TEST(BlendMixLight, WeightedChannelArithmetic)
{
    // BlendColor: b (1 - f) + a f, truncated, capped at 255.
    EXPECT_EQ(RGB(100, 50, 0), CTiGdiHelper::BlendColor(RGB(200, 100, 0), RGB(0, 0, 0), 0.5f));
    // With f = 0.25, red is 100 × 0.75 + 0 = 75, and green is 150 × 0.75 + 255 × 0.25 = 176.25,
    // truncated to 176.
    EXPECT_EQ(RGB(75, 176, 138), CTiGdiHelper::BlendColor(RGB(0, 255, 255), RGB(100, 150, 100), 0.25f));
    EXPECT_EQ(RGB(255, 255, 255), CTiGdiHelper::BlendColor(RGB(255, 255, 255), RGB(200, 200, 200), 1.5f));
    // A factor above 1 extrapolates past a: red becomes 255 × (-1) + 200 × 2 = 145. Blue, 255 ×
    // (-1) + 510 = 255, still lies inside the range.
    EXPECT_EQ(RGB(145, 245, 255), CTiGdiHelper::BlendColor(RGB(200, 250, 255), RGB(255, 255, 255), 2.0f));
    // A negative factor can give a negative channel, here 255 × (-1), and that result is floored
    // at 0.
    EXPECT_EQ(RGB(0, 0, 0), CTiGdiHelper::BlendColor(RGB(255, 255, 255), RGB(0, 0, 0), -1.0f));

    // MixColor: a - (a - b) f, truncated toward zero.
    EXPECT_EQ(RGB(150, 75, 10), CTiGdiHelper::MixColor(RGB(200, 100, 10), RGB(100, 50, 10), 0.5f));
    // The product is truncated before it is subtracted. Green is 100 - trunc(33.9) = 67, not 66,
    // and red is 0 - trunc(-33.9) = 33.
    EXPECT_EQ(RGB(33, 67, 255), CTiGdiHelper::MixColor(RGB(0, 100, 255), RGB(100, 0, 255), 0.339f));

    // LightColor: a weight below 100 is a percentage, 100 and above per mille.
    EXPECT_EQ(RGB(20, 20, 20), CTiGdiHelper::LightColor(RGB(200, 200, 200), RGB(0, 0, 0), 100));
    EXPECT_EQ(RGB(100, 100, 100), CTiGdiHelper::LightColor(RGB(200, 200, 200), RGB(0, 0, 0), 50));
    EXPECT_EQ(RGB(200, 200, 200), CTiGdiHelper::LightColor(RGB(200, 200, 200), RGB(0, 0, 0), 1000));
    // Rounded to nearest: 255 * 165 / 1000 + 200 * 835 / 1000 = 209.075 -> 209; 1 * 30 % + 2 * 70 % = 1.7 -> 2.
    EXPECT_EQ(RGB(209, 2, 0), CTiGdiHelper::LightColor(RGB(255, 1, 0), RGB(200, 2, 0), 165));
    EXPECT_EQ(RGB(2, 0, 0), CTiGdiHelper::LightColor(RGB(1, 0, 0), RGB(2, 0, 0), 30));
}

// Each row must convert both ways. A combination of DT flags maps to the sum of the side flags of
// its parts, for example DT_RIGHT | DT_VCENTER to 8 + 32 = 40, and 0 maps to 0.
TEST(DtFormatConversion, TextFlagsAndSideFlagsBothWays)
{
    const struct { UINT dt, side; } cases[] = {
        {0, 0},
        {DT_RIGHT, 8},
        {DT_BOTTOM, 2},
        {DT_RIGHT | DT_BOTTOM, 10},
        {DT_CENTER, 16},
        {DT_VCENTER, 32},
        {DT_CENTER | DT_VCENTER, 48},
        {DT_RIGHT | DT_VCENTER, 40},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.side, CTiGdiHelper::TiDtFormatConversion(c.dt, TRUE)) << c.dt;
        EXPECT_EQ(c.dt, CTiGdiHelper::TiDtFormatConversion(c.side, FALSE)) << c.side;
    }
}

} // namespace
