// CTiIcon: sizes and the shadow, grey, faded and scaled copies, for icons with
// an alpha channel and for icons that only have a mask.
#include "DibCanvas.h"
#include "IconSupport.h"

#include <Orbal.h>

#include <gtest/gtest.h>

namespace {

const COLORREF kRed = RGB(200, 40, 30);
const COLORREF kWhite = RGB(255, 255, 255);

// 16 x 16: an opaque red square from (4, 4) to (12, 12), transparent around it.
HICON Square(bool bAlpha)
{
    return MakeTestIcon(16, 16, [](int x, int y) { return x >= 4 && x < 12 && y >= 4 && y < 12 ? Argb(kRed) : 0; },
                        bAlpha);
}

void Draw(DibCanvas& canvas, HICON hIcon, int x = 0, int y = 0)
{
    ::DrawIconEx(canvas.hdc(), x, y, hIcon, 0, 0, 0, nullptr, DI_NORMAL);
}

TEST(Icon, ExtentIsTheIconsOwnSize)
{
    IconHolder square(Square(true)), tall(MakeTestIcon(24, 32, [](int, int) { return Argb(kRed); }));
    EXPECT_EQ(CSize(16, 16), CTiIcon::GetExtent(square.h));
    EXPECT_EQ(CSize(24, 32), CTiIcon::GetExtent(tall.h));
    EXPECT_EQ(CSize(0, 0), CTiIcon::GetExtent(nullptr));
    EXPECT_EQ(nullptr, CTiIcon::GetShadowIcon(nullptr, kRed));
    EXPECT_EQ(nullptr, CTiIcon::GetGrayIcon(nullptr));
    EXPECT_EQ(nullptr, CTiIcon::GetFadedIcon(nullptr, 50));
    EXPECT_EQ(nullptr, CTiIcon::ScaleToFit(nullptr, CSize(8, 8)));
}

// Each copy keeps the shape (the border stays transparent) and changes the
// colour of the visible pixels; the source icon is left as it was.
TEST(Icon, CopiesKeepTheShapeAndChangeTheColour)
{
    const BYTE grey = (200 * 299 + 40 * 587 + 30 * 114) / 1000;
    struct Case
    {
        const char* name;
        std::function<HICON(HICON)> copy;
        COLORREF inside;
        int tolerance;
    };
    const Case cases[] = {
        {"shadow", [](HICON h) { return CTiIcon::GetShadowIcon(h, RGB(0xA8, 0xA8, 0xA8)); }, RGB(0xA8, 0xA8, 0xA8), 0},
        {"grey", [](HICON h) { return CTiIcon::GetGrayIcon(h); }, RGB(grey, grey, grey), 0},
        {"faded 0", [](HICON h) { return CTiIcon::GetFadedIcon(h, 0); }, kRed, 0},
        {"faded 50", [](HICON h) { return CTiIcon::GetFadedIcon(h, 50); }, RGB(228, 148, 143), 2},
        {"faded 100", [](HICON h) { return CTiIcon::GetFadedIcon(h, 100); }, kWhite, 0},
    };
    for (bool alpha : {true, false}) {
        IconHolder source(Square(alpha));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (alpha ? " of an alpha icon" : " of a masked icon"));
            IconHolder copy(c.copy(source.h));
            ASSERT_NE(nullptr, copy.h);
            EXPECT_EQ(CSize(16, 16), CTiIcon::GetExtent(copy.h));
            DibCanvas canvas(16, 16, kWhite);
            Draw(canvas, copy.h);
            EXPECT_TRUE(Near(c.inside, canvas.Pixel(8, 8), c.tolerance)) << std::hex << canvas.Pixel(8, 8);
            EXPECT_TRUE(Near(c.inside, canvas.Pixel(4, 11), c.tolerance));
            EXPECT_EQ(kWhite, canvas.Pixel(3, 8));
            EXPECT_EQ(kWhite, canvas.Pixel(12, 12));
        }
        DibCanvas canvas(16, 16, kWhite);
        Draw(canvas, source.h);
        EXPECT_EQ(kRed, canvas.Pixel(8, 8));
    }
}

TEST(Icon, ScaleToFitKeepsProportionsAndCentres)
{
    // 16 x 8, red on the left half and blue on the right, into 32 x 32: the
    // picture becomes 32 x 16 with 8 transparent rows above and below it.
    const COLORREF blue = RGB(20, 40, 220);
    IconHolder wide(MakeTestIcon(16, 8, [&](int x, int) { return Argb(x < 8 ? kRed : blue); }));
    IconHolder fitted(CTiIcon::ScaleToFit(wide.h, CSize(32, 32)));
    ASSERT_NE(nullptr, fitted.h);
    EXPECT_EQ(CSize(32, 32), CTiIcon::GetExtent(fitted.h));
    DibCanvas canvas(32, 32, kWhite);
    Draw(canvas, fitted.h);
    EXPECT_EQ(kWhite, canvas.Pixel(16, 7));
    EXPECT_EQ(kRed, canvas.Pixel(2, 8));
    EXPECT_EQ(kRed, canvas.Pixel(14, 16));
    EXPECT_EQ(blue, canvas.Pixel(17, 16));
    EXPECT_EQ(blue, canvas.Pixel(30, 23));
    EXPECT_EQ(kWhite, canvas.Pixel(16, 24));

    // Down to half size, a one-pixel black and white checker averages to grey.
    IconHolder checker(MakeTestIcon(16, 16, [](int x, int y) { return Argb((x + y) % 2 ? RGB(0, 0, 0) : kWhite); }));
    IconHolder half(CTiIcon::ScaleToFit(checker.h, CSize(8, 8)));
    DibCanvas small(8, 8, RGB(255, 0, 0));
    Draw(small, half.h);
    EXPECT_TRUE(Near(RGB(128, 128, 128), small.Pixel(3, 5), 1)) << std::hex << small.Pixel(3, 5);

    // The square's transparent border scales with it.
    IconHolder square(Square(false));
    IconHolder quarter(CTiIcon::ScaleToFit(square.h, CSize(8, 8)));
    DibCanvas tiny(8, 8, kWhite);
    Draw(tiny, quarter.h);
    EXPECT_EQ(kRed, tiny.Pixel(3, 3));
    EXPECT_EQ(kWhite, tiny.Pixel(1, 1));
    EXPECT_EQ(nullptr, CTiIcon::ScaleToFit(square.h, CSize(0, 8)));
}

} // namespace
