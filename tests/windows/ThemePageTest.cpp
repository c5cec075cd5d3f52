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

void WriteBmp(const CDibSurface& surface, const char* path)
{
    const int w = surface.Width(), h = surface.Height(), stride = (w * 3 + 3) & ~3;
    std::vector<unsigned char> rows(static_cast<size_t>(stride) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = surface.Pixel(x, y);
            unsigned char* p = &rows[static_cast<size_t>(h - 1 - y) * stride + x * 3];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;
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

TEST(ThemePage, SwatchesShowTheThemeSlots)
{
    CDibSurface page(kThemeShowcaseWidth, kThemeShowcaseHeight, RGB(1, 1, 1));
    PaintThemeShowcase(&page.DC(), CRect(0, 0, kThemeShowcaseWidth, kThemeShowcaseHeight));
    const CTiColorManager* theme = CTiColorManager::Instance();
    // Slot n's swatch starts at (10 + (n % 10) * 62, 28 + (n / 10) * 28); its top-left
    // corner inside the frame is free of text.
    for (int slot : {0, 5, 13, 30, 39, 57}) {
        const int x = 10 + (slot % 10) * 62 + 2, y = 28 + (slot / 10) * 28 + 2;
        EXPECT_EQ(theme->GetColor(slot), page.Pixel(x, y)) << "slot " << slot;
    }
    EXPECT_EQ(RGB(255, 255, 255), page.Pixel(10 + 9 * 62 + 2, 28 + 2 * 28 + 12));   // slot 29: no colour
    EXPECT_EQ(0, page.CountPixels(CRect(0, 0, kThemeShowcaseWidth, kThemeShowcaseHeight), RGB(1, 1, 1)));

    if (const char* dir = std::getenv("ORBAL_SCREENSHOT_DIR"))
        WriteBmp(page, (std::string(dir) + "/theme_page.bmp").c_str());
}

TEST(ThemePage, PanelPaintsThePage)
{
    CThemePanel panel;
    ASSERT_TRUE(panel.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_VISIBLE, 0, 0, kThemeShowcaseWidth,
                               kThemeShowcaseHeight, nullptr, nullptr));
    panel.UpdateWindow();
    std::unique_ptr<CDibSurface> shot(CDibSurface::CaptureWindow(panel.GetSafeHwnd()));
    CDibSurface page(kThemeShowcaseWidth, kThemeShowcaseHeight);
    PaintThemeShowcase(&page.DC(), CRect(0, 0, kThemeShowcaseWidth, kThemeShowcaseHeight));
    EXPECT_EQ(page.Pixel(12, 30), shot->Pixel(12, 30));
    EXPECT_EQ(page.Pixel(300, 250), shot->Pixel(300, 250));
    panel.DestroyWindow();
}

} // namespace
