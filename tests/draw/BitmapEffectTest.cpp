// BitmapEffectTest.cpp - the effects applied to a bitmap: the work picture as
// a copy of the source, the picture's orientation, water disturbed by a click,
// fire and plasma together without water, painting with the image base's draw
// style, and a picture file loaded through the bitmap base.
#include "DibCanvas.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using namespace TiGdiEffect;

const int kW = 40, kH = 30;

// Pixel (x, y), y from the top, of the test picture: every pixel differs from its neighbours.
COLORREF SourceColor(int x, int y)
{
    return RGB((x * 6) & 0xFF, (y * 8) & 0xFF, (x * y * 3 + 40) & 0xFF);
}

// A 32-bit picture of kW by kH attached to the effect.
void AttachPicture(CTiBitmapEffect& effect)
{
    DibCanvas picture(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ::SetPixelV(picture.hdc(), x, y, SourceColor(x, y));
    CBitmap copy;
    copy.CreateCompatibleBitmap(picture.dc(), kW, kH);
    CDC dc;
    dc.CreateCompatibleDC(picture.dc());
    HGDIOBJ old = ::SelectObject(dc, copy);
    ::BitBlt(dc, 0, 0, kW, kH, picture.hdc(), 0, 0, SRCCOPY);
    ::SelectObject(dc, old);
    effect.Attach(copy.Detach());
}

// The bitmap's pixels as the effects see them: 0x00RRGGBB, bottom row first.
std::vector<DWORD> BottomUpPixels(HBITMAP hBitmap)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = kW;
    bmi.bmiHeader.biHeight = kH;   // bottom-up
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(kW * kH);
    HDC hScreen = ::GetDC(nullptr);
    ::GetDIBits(hScreen, hBitmap, 0, kH, pixels.data(), &bmi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
    return pixels;
}

// What ShowEffect paints at the top-left corner of a canvas of the picture's size.
struct Shown
{
    explicit Shown(CTiBitmapEffect& effect) : canvas(kW, kH, RGB(1, 2, 3))
    {
        effect.ShowEffect(canvas.dc(), CRect(0, 0, kW, kH));
    }
    COLORREF operator()(int x, int y) const { return canvas.Pixel(x, y); }
    DibCanvas canvas;
};

TEST(BitmapEffect, NothingWithoutAPicture)
{
    CTiBitmapEffect effect;
    EXPECT_FALSE(effect.InitEffect(TRUE, TRUE, TRUE));
    effect.OnRender();
    effect.OnMove(CPoint(5, 5), 0, 3, 100);
    DibCanvas canvas(10, 10, RGB(9, 9, 9));
    effect.ShowEffect(canvas.dc(), CRect(0, 0, 10, 10));
    EXPECT_EQ(100, canvas.Count(RGB(9, 9, 9)));
    EXPECT_EQ(nullptr, effect.GetWorkBitmap());
}

TEST(BitmapEffect, FlatWaterShowsThePictureTheRightWayUp)
{
    CTiBitmapEffect effect;
    AttachPicture(effect);
    ASSERT_TRUE(effect.InitEffect(TRUE, FALSE, FALSE));
    EXPECT_EQ(CSize(kW, kH), effect.GetPictureSize());
    EXPECT_TRUE(effect.IsWaterEnabled());
    EXPECT_FALSE(effect.IsFireEnabled());
    for (int frame = 0; frame < 3; ++frame)
        effect.OnRender();
    Shown shown(effect);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(SourceColor(x, y), shown(x, y)) << "at " << x << "," << y;
}

TEST(BitmapEffect, ClickRipplesTheWaterNearThePoint)
{
    CTiBitmapEffect effect;
    AttachPicture(effect);
    ASSERT_TRUE(effect.InitEffect(TRUE, FALSE, FALSE));
    // y counts from the top; the water's rows from the bottom.
    effect.OnMove(CPoint(12, 8), 0, 4, 600);
    Shown shown(effect);
    int changed = 0;
    for (int y = 3; y < 13; ++y)
        for (int x = 7; x < 17; ++x)
            changed += shown(x, y) != SourceColor(x, y);
    EXPECT_GT(changed, 0);
    for (const CPoint away : {CPoint(35, 25), CPoint(30, 5), CPoint(5, 25)})
        EXPECT_EQ(SourceColor(away.x, away.y), shown(away.x, away.y));

    // With the water switched off a click does nothing, and the picture comes back unchanged.
    effect.EnableEffect(FALSE, FALSE, FALSE);
    effect.OnClick(CPoint(20, 20), 3, 5, 900);
    const int* heights = effect.GetWater().GetHeights(effect.GetWater().GetPage());
    effect.OnRender();
    EXPECT_TRUE(std::all_of(heights, heights + kW * kH, [](int v) { return v == 0; }));
    Shown flat(effect);
    for (int y = 1; y < kH - 1; ++y)
        for (int x = 1; x < kW - 1; ++x)
            ASSERT_EQ(SourceColor(x, y), flat(x, y)) << "at " << x << "," << y;
}

// Without water each frame starts from the picture; the fire and then the plasma are mixed into it,
// and the plasma does not wipe out the fire.
TEST(BitmapEffect, FireAndPlasmaTogetherWithoutWater)
{
    CTiBitmapEffect effect;
    AttachPicture(effect);
    ASSERT_TRUE(effect.InitEffect(FALSE, TRUE, TRUE));
    const std::vector<DWORD> source = BottomUpPixels(static_cast<HBITMAP>(effect.m_hObject));

    CTiFireEffect fire;
    CTiPlasmaEffect plasma;
    ASSERT_TRUE(fire.Create(kW, kH));
    ASSERT_TRUE(plasma.Create(kW, kH));
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        std::srand(100 + frame);
        effect.OnRender();
        std::srand(100 + frame);
        std::vector<DWORD> expected = source, plasmaOnly;
        fire.Render(expected.data(), kW, kH);
        plasmaOnly = source;
        CTiPlasmaEffect plasmaAlone;
        plasmaAlone.Create(kW, kH);
        for (int f = 0; f <= frame; ++f)
            plasmaAlone.Render(plasmaOnly.data(), kW, kH);
        plasma.Render(expected.data(), kW, kH);
        const std::vector<DWORD> shown = BottomUpPixels(effect.GetWorkBitmap());
        ASSERT_EQ(expected, shown);
        EXPECT_NE(plasmaOnly, shown);
    }
}

TEST(BitmapEffect, ShowEffectUsesTheDrawStyle)
{
    CTiBitmapEffect effect;
    AttachPicture(effect);
    ASSERT_TRUE(effect.InitEffect(TRUE, FALSE, FALSE));
    effect.SetDrawStyle(3);
    DibCanvas canvas(kW * 2, kH * 2, RGB(1, 2, 3));
    effect.ShowEffect(canvas.dc(), CRect(0, 0, kW * 2, kH * 2));
    EXPECT_EQ(SourceColor(0, 0), canvas.Pixel(1, 1));
    EXPECT_EQ(SourceColor(kW - 1, kH - 1), canvas.Pixel(kW * 2 - 1, kH * 2 - 1));
    EXPECT_EQ(SourceColor(10, 20), canvas.Pixel(21, 41));
    effect.SetDrawStyle(2);
    DibCanvas centred(kW + 10, kH + 10, RGB(1, 2, 3));
    effect.ShowEffect(centred.dc(), CRect(0, 0, kW + 10, kH + 10));
    EXPECT_EQ(RGB(1, 2, 3), centred.Pixel(4, 4));
    EXPECT_EQ(SourceColor(0, 0), centred.Pixel(5, 5));
}

// The effect is a library bitmap: a picture file loads straight into it, and as an image holder
// it reports the picture's size and fits the picture by the draw style set through that base.
TEST(BitmapEffect, PictureFileThroughTheBitmapBase)
{
    wchar_t path[MAX_PATH];
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString file(path);
    file = file.Left(file.ReverseFind('\\') + 1) + _T("strip.bmp");   // 60 by 20: red, green, blue cells

    CTiBitmapEffect effect;
    ASSERT_TRUE(effect.LoadImageEx(file));
    EXPECT_EQ(CSize(0, 0), effect.GetImageSize());
    ASSERT_TRUE(effect.InitEffect(TRUE, FALSE, FALSE));
    EXPECT_EQ(CSize(60, 20), effect.GetImageSize());
    EXPECT_EQ(CSize(60, 20), effect.GetPictureSize());
    effect.OnRender();

    CTiImageAbetBase& holder = effect;
    holder.SetDrawStyle(3);
    DibCanvas canvas(30, 10, RGB(1, 2, 3));
    effect.ShowEffect(canvas.dc(), CRect(0, 0, 30, 10));
    EXPECT_EQ(RGB(220, 30, 30), canvas.Pixel(0, 0));
    EXPECT_EQ(RGB(40, 70, 210), canvas.Pixel(26, 1));
    EXPECT_EQ(effect.GetSize(), CSize(60, 20));
    EXPECT_EQ(0, canvas.Count(RGB(1, 2, 3)));

    // A failed load leaves nothing to show.
    EXPECT_FALSE(effect.LoadImageEx(_T("Z:\\no\\such\\picture.bmp")));
    EXPECT_FALSE(effect.InitEffect(TRUE, FALSE, FALSE));
    EXPECT_EQ(CSize(0, 0), effect.GetImageSize());
    EXPECT_EQ(nullptr, effect.GetWorkBitmap());
}

} // namespace
