// The theme showcase page: its swatches show the theme's slots, and the panel
// window paints the same picture. With ORBAL_SCREENSHOT_DIR set, the page is
// also written there as theme_page.bmp for the docs.
#include "DibSurface.h"

#include "../../demo/pages/ThemePage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Writes the surface as an uncompressed 24-bit bitmap file; if the file cannot be opened, nothing
// is written and no error is reported.
void WriteBmp(const CDibSurface& surface, const char* path)
{
    // Each bitmap row is padded to a multiple of four bytes: for w = 483, 483 * 3 = 1449 bytes
    // round up to 1452.
    const int w = surface.Width(), h = surface.Height(), stride = (w * 3 + 3) & ~3;
    std::vector<unsigned char> rows(static_cast<size_t>(stride) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = surface.Pixel(x, y);
            // With a positive height, bitmap rows are stored bottom-up, so surface row y goes to
            // file row h - 1 - y, and each pixel's bytes are written blue, green, red.
            unsigned char* p = &rows[static_cast<size_t>(h - 1 - y) * stride + x * 3];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    // The two-byte signature that marks a bitmap file, stored little-endian.
    file.bfType = 0x4D42;
    // Pixel data starts right after the two headers, because a 24-bit image carries no colour
    // table.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(rows.size());
    info.biSize = sizeof(info);
    info.biWidth = w;
    info.biHeight = h;
    info.biPlanes = 1;
    info.biBitCount = 24;
    if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(&file, sizeof(file), 1, f);
        std::fwrite(&info, sizeof(info), 1, f);
        std::fwrite(rows.data(), rows.size(), 1, f);
        std::fclose(f);
    }
}

TEST(ThemePage, SwatchesShowTheThemeSlotsAtEverySize)
{
    const CTiColorManager* theme = CTiColorManager::Instance();
    for (CSize size : {CSize(kThemeShowcaseWidth, kThemeShowcaseHeight), CSize(483, 276)}) {
        SCOPED_TRACE(size.cx);
        // The page is filled with RGB(1,1,1), a colour the painter is not expected to use, so
        // counting it afterwards finds any pixel the painter left untouched.
        CDibSurface page(size.cx, size.cy, RGB(1, 1, 1));
        const CRect rect(0, 0, size.cx, size.cy);
        PaintThemeShowcase(&page.DC(), rect);
        // The swatch's top-left corner inside its frame is free of text.
        for (int slot : {0, 5, 13, 30, 39, 57}) {
            const CRect swatch = ThemeSwatchRect(rect, slot);
            // Sampling two pixels in from the swatch's corner reads its fill rather than its
            // frame.
            EXPECT_EQ(theme->GetColor(slot), page.Pixel(swatch.left + 2, swatch.top + 2)) << "slot " << slot;
        }
        const CRect none = ThemeSwatchRect(rect, 29);                  // no colour: white with a cross
        EXPECT_EQ(RGB(255, 255, 255), page.Pixel(none.right - 3, none.top + 1));
        EXPECT_EQ(0, page.CountPixels(rect, RGB(1, 1, 1)));
        // Everything stays inside the page: the last swatch row above the gradients.
        EXPECT_LT(ThemeSwatchRect(rect, 57).bottom, size.cy / 2);

        // A file is written only when the variable is set, one per width, for example
        // theme_page_483.bmp.
        if (const char* dir = std::getenv("ORBAL_SCREENSHOT_DIR"))
            WriteBmp(page, (std::string(dir) + "/theme_page_" + std::to_string(size.cx) + ".bmp").c_str());
    }
}

// The live dialog page, shown at 483 by 276, must show the same pixels as a direct call to
// PaintThemeShowcase on an off-screen surface of that size.
TEST(ThemePage, PanelAndGalleryPagePaintThePage)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600,
                              400, nullptr, nullptr));
    CThemePage page;
    ASSERT_TRUE(page.Create(page.GetTemplateId(), &host));
    EXPECT_EQ(CString(_T("Theme")), page.GetTitle());
    page.SetWindowPos(nullptr, 10, 10, 483, 276, SWP_NOZORDER | SWP_SHOWWINDOW);
    // UpdateWindow sends any pending WM_PAINT at once, so the capture sees painted pixels rather
    // than a window still waiting to paint.
    host.UpdateWindow();
    page.UpdateWindow();
    std::unique_ptr<CDibSurface> shot(CDibSurface::CaptureWindow(page.GetSafeHwnd()));
    CDibSurface expected(483, 276);
    PaintThemeShowcase(&expected.DC(), CRect(0, 0, 483, 276));
    for (int slot : {0, 13, 57}) {
        const CRect swatch = ThemeSwatchRect(CRect(0, 0, 483, 276), slot);
        EXPECT_EQ(expected.Pixel(swatch.left + 2, swatch.top + 2), shot->Pixel(swatch.left + 2, swatch.top + 2));
    }
    // At height 276 the swatch rows end above y = 138, so (100, 150) checks the part of the page
    // below the swatches.
    EXPECT_EQ(expected.Pixel(100, 150), shot->Pixel(100, 150));
    host.DestroyWindow();
}

} // namespace
