// CTiColorRef (channels, HSL/HSB, clamped arithmetic, hex text) and CTiGradientColor.
#include <Orbal.h>

#include <gtest/gtest.h>

namespace {

// The constructor keeps each channel modulo 256, so 266 becomes 10, and -1 and 511 both become
// 255. The setters likewise keep only the low byte: 0x1234 becomes 0x34 and -2 becomes 254.
TEST(ColorRef, ChannelsAreTakenModulo256AndReplacedByLowBits)
{
    CTiColorRef c(256 + 10, -1, 511);
    EXPECT_EQ(RGB(10, 255, 255), static_cast<COLORREF>(c));
    c.setRValue(0x1234);
    c.setGValue(7);
    c.setBValue(-2);
    EXPECT_EQ(0x34, c.getRValue());
    EXPECT_EQ(7, c.getGValue());
    EXPECT_EQ(254, c.getBValue());
    // The intensity weights the channels 0.299, 0.587 and 0.114: 2.99 + 117.4 + 29.07 = 149.46.
    EXPECT_NEAR(149.46, CTiColorRef(10, 200, 255).getIntensity(), 1e-9);
    // The text is "Hex: " followed by two upper-case digits per channel, in the order red, green,
    // blue, joined by the given separator.
    EXPECT_EQ(_T("Hex: 0A, C8, FF"), CTiColorRef::RGBtoHex(CTiColorRef(10, 200, 255), _T(", ")));
    EXPECT_EQ(_T("Hex: 00-01-10"), CTiColorRef::RGBtoHex(RGB(0, 1, 16), _T("-")));
}

TEST(ColorRef, HslAndHsbOfKnownColours)
{
    const struct { COLORREF rgb; double h, s, l; } hsl[] = {
        {RGB(255, 0, 0), 0.0, 1.0, 0.5},
        {RGB(0, 255, 0), 1.0 / 3, 1.0, 0.5},
        {RGB(0, 0, 255), 2.0 / 3, 1.0, 0.5},
        {RGB(255, 0, 255), 5.0 / 6, 1.0, 0.5},   // a negative hue wraps to the top
        {RGB(51, 51, 51), 0.0, 0.0, 0.2},
        {RGB(255, 255, 255), 0.0, 0.0, 1.0},
    };
    for (const auto& c : hsl) {
        double h, s, l;
        CTiColorRef(c.rgb).toHSL(h, s, l);
        EXPECT_NEAR(c.h, h, 1e-9) << std::hex << c.rgb;
        EXPECT_NEAR(c.s, s, 1e-9) << std::hex << c.rgb;
        EXPECT_NEAR(c.l, l, 1e-9) << std::hex << c.rgb;
    }
    double h, s, v;
    CTiColorRef(0, 128, 255).toHSB(h, s, v);
    // Blue is the maximum, so the hue is (4 + (r - g) / (max - min)) / 6 = (4 - 128 / 255) / 6,
    // which is written here as 4 + 127 / 255 - 1.
    EXPECT_NEAR((4.0 + 127.0 / 255 - 1.0) / 6, h, 1e-9);
    EXPECT_DOUBLE_EQ(1.0, s);
    EXPECT_DOUBLE_EQ(1.0, v);
    CTiColorRef(0, 0, 0).toHSB(h, s, v);
    // Black gives zero for all three, so no division by a zero range happens.
    EXPECT_EQ(0.0, h + s + v);

    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(CTiColorRef::fromHSL(0.0, 1.0, 0.5)));
    EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(CTiColorRef::fromHSL(2.0 / 3, 1.0, 0.5)));
    // With zero saturation the hue is ignored and the lightness alone sets the grey, as it does
    // for HSB with zero saturation below.
    EXPECT_EQ(RGB(51, 51, 51), static_cast<COLORREF>(CTiColorRef::fromHSL(0.7, 0.0, 0.2)));
    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(CTiColorRef::fromHSB(0.0, 1.0, 1.0)));
    EXPECT_EQ(RGB(0, 255, 255), static_cast<COLORREF>(CTiColorRef::fromHSB(0.5, 1.0, 1.0)));
    EXPECT_EQ(RGB(128, 128, 128), static_cast<COLORREF>(CTiColorRef::fromHSB(0.3, 0.0, 0.5)));
    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(CTiColorRef::fromHSB(1.0, 1.0, 1.0)));   // hue 1 is hue 0

    // Round trips through HSL and HSB stay within truncation.
    for (COLORREF c : {0x123456u, 0xC8D0D4u, 0x6A240Au, 0x00FF80u}) {
        CTiColorRef color(c);
        color.toHSL(h, s, v);
        const COLORREF viaHsl = CTiColorRef::fromHSL(h, s, v);
        color.toHSB(h, s, v);
        const COLORREF viaHsb = CTiColorRef::fromHSB(h, s, v);
        for (int shift : {0, 8, 16}) {
            EXPECT_LE(std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((viaHsl >> shift) & 0xFF)), 1);
            EXPECT_EQ((c >> shift) & 0xFF, (viaHsb >> shift) & 0xFF);
        }
    }
}

TEST(ColorRef, OperatorsClampEachChannel)
{
    const CTiColorRef a(100, 200, 50), b(100, 100, 100);
    // Every operator clamps each channel to 0..255: 200 + 100 stops at 255, 100 × 100 gives 255,
    // and division truncates, so 50 / 100 gives 0.
    EXPECT_EQ(RGB(200, 255, 150), static_cast<COLORREF>(a + b));
    EXPECT_EQ(RGB(0, 100, 0), static_cast<COLORREF>(a - b));
    EXPECT_EQ(RGB(255, 255, 255), static_cast<COLORREF>(a * b));
    EXPECT_EQ(RGB(1, 2, 0), static_cast<COLORREF>(a / b));
    EXPECT_EQ(RGB(200, 255, 100), static_cast<COLORREF>(a * 2));
    EXPECT_EQ(RGB(255, 255, 255), static_cast<COLORREF>(a + 300));   // the integer is clamped to 255 first
    EXPECT_EQ(RGB(100, 200, 50), static_cast<COLORREF>(a - (-5)));   // ... and to 0
    EXPECT_EQ(RGB(33, 66, 16), static_cast<COLORREF>(a / 3));
    EXPECT_EQ(RGB(100, 200, 50), static_cast<COLORREF>(a));          // the plain operators leave it alone

    // A COLORREF is a colour operand, an int a grey.
    EXPECT_EQ(RGB(110, 200, 51), static_cast<COLORREF>(a + RGB(10, 0, 1)));
    EXPECT_EQ(RGB(110, 210, 60), static_cast<COLORREF>(a + 10));
    CTiColorRef d(a);
    d -= RGB(0, 200, 0);
    EXPECT_EQ(RGB(100, 0, 50), static_cast<COLORREF>(d));

    CTiColorRef c(10, 20, 30);
    c += CTiColorRef(250, 0, 5);
    EXPECT_EQ(RGB(255, 20, 35), static_cast<COLORREF>(c));
    c -= 30;
    EXPECT_EQ(RGB(225, 0, 5), static_cast<COLORREF>(c));
    // Multiplication is per channel: 225 × 1, 0 × 9 and 5 × 2 = 10.
    c *= CTiColorRef(1, 9, 2);
    EXPECT_EQ(RGB(225, 0, 10), static_cast<COLORREF>(c));
    c /= 5;
    EXPECT_EQ(RGB(45, 0, 2), static_cast<COLORREF>(c));
}

TEST(ColorRef, DivisionByAZeroChannelSaturatesInsteadOfFaulting)
{
    const CTiColorRef a(100, 0, 7);
    // Dividing by a zero channel gives 255 unless the dividend is also 0: red 100 / 0 gives 255,
    // green 0 / 0 gives 0, and blue 7 / 1 gives 7.
    EXPECT_EQ(RGB(255, 0, 7), static_cast<COLORREF>(a / CTiColorRef(0, 0, 1)));
    EXPECT_EQ(RGB(255, 0, 255), static_cast<COLORREF>(a / 0));
    CTiColorRef c(a);
    c /= CTiColorRef(0, 0, 0);
    EXPECT_EQ(RGB(255, 0, 255), static_cast<COLORREF>(c));
    // multiplyColorValue is value × multiplier / divisor, so 100 × 3 / 2 gives 150. With a zero
    // divisor the result is 255 for a positive value and 0 for zero or a negative value.
    EXPECT_EQ(255, CTiColorRef::multiplyColorValue(10, 20, 0));
    EXPECT_EQ(0, CTiColorRef::multiplyColorValue(0, 20, 0));
    EXPECT_EQ(0, CTiColorRef::multiplyColorValue(-3, 20, 0));
}

TEST(ColorRef, SingleChannelHelpersAndBlends)
{
    const struct { int value, fixed; } fix[] = {{-1, 0}, {0, 0}, {128, 128}, {255, 255}, {256, 255}};
    for (const auto& f : fix)
        EXPECT_EQ(f.fixed, CTiColorRef::fixColorValue(f.value)) << f.value;
    EXPECT_EQ(255, CTiColorRef::addColorValue(200, 100));
    EXPECT_EQ(0, CTiColorRef::addColorValue(20, -100));
    EXPECT_EQ(150, CTiColorRef::multiplyColorValue(100, 3, 2));
    EXPECT_EQ(255, CTiColorRef::multiplyColorValue(100, 100, 10));
    // The weight is the percentage of the first value: 200 × 30 % + 100 × 70 % = 130.
    EXPECT_EQ(130, CTiColorRef::BlendColor(200, 100, 30));
    EXPECT_EQ(255, CTiColorRef::BlendColor(255, 255, 150));
    // With a weight above 100 the result is clamped: 0 × 1.5 + 255 × (-0.5) = -127.5, which
    // becomes 0.
    EXPECT_EQ(0, CTiColorRef::BlendColor(0, 255, 150));

    CTiColorRef c(0, 0, 0);
    // blend returns the object itself, so calls can be chained. 25 % of (200, 100, 40) blended
    // over black gives (50, 25, 10).
    EXPECT_EQ(&c, &c.blend(CTiColorRef(200, 100, 40), 25));
    EXPECT_EQ(RGB(50, 25, 10), static_cast<COLORREF>(c));
    // add and subtract clamp like the operators: 50 + 250 stops at 255, and 35 - 50 stops at 0.
    c.add(CTiColorRef(250, 10, 0));
    EXPECT_EQ(RGB(255, 35, 10), static_cast<COLORREF>(c));
    c.subtract(CTiColorRef(5, 50, 10));
    EXPECT_EQ(RGB(250, 0, 0), static_cast<COLORREF>(c));
}

TEST(GradientColor, ConstructionAndAssignment)
{
    const CTiGradientColor byDefault;
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), byDefault.m_clrStart);
    EXPECT_EQ(RGB(255, 255, 255), byDefault.m_clrEnd);

    // One colour makes a solid gradient: the end colour is defined.
    const CTiGradientColor solid(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), solid.m_clrStart);
    EXPECT_EQ(RGB(1, 2, 3), solid.m_clrEnd);

    CTiGradientColor g(RGB(10, 10, 10), RGB(20, 20, 20));
    g = RGB(30, 30, 30);                 // a single colour sets the start only
    EXPECT_EQ(RGB(30, 30, 30), g.GetStartColor());
    EXPECT_EQ(RGB(20, 20, 20), g.GetEndColor());
    // Assigning a whole gradient copies both ends, unlike assigning a single colour.
    g = solid;
    EXPECT_EQ(RGB(1, 2, 3), g.GetEndColor());
    g.SetColor(RGB(4, 4, 4), RGB(5, 5, 5));
    EXPECT_EQ(RGB(4, 4, 4), g.m_clrStart);
    EXPECT_EQ(RGB(5, 5, 5), g.m_clrEnd);
}

} // namespace
