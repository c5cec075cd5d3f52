// The showcase's visual manager page and the progress control that the
// manager paints: every pixel is painted, and a switch to the dark manager at
// run time repaints the live windows dark, and back.
#include "DibSurface.h"

#include "../../demo/pages/ThemePage.h"
#include "../../demo/pages/VisualPage.h"
#include "../../demo/pages/VisualProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The intensity the colour class reports; it is only compared between captures, through the
// thresholds below.
double Brightness(COLORREF c) { return CTiColorRef(c).getIntensity(); }

// The mean brightness of every fourth pixel.
double MeanBrightness(const CDibSurface& surface)
{
    double sum = 0;
    int n = 0;
    for (int y = 0; y < surface.Height(); y += 4)
        for (int x = 0; x < surface.Width(); x += 4, ++n)
            sum += Brightness(surface.Pixel(x, y));
    // n counts the sampled pixels: for 483 by 276 there are 121 columns times 69 rows, so 8349
    // samples.
    return sum / n;
}

class VisualPage : public testing::Test
{
protected:
    void TearDown() override
    {
        // SetVisual changes the manager that GetInstance returns for every caller, so the default
        // is restored even after a test fails midway.
        CTiVisualManager::SetVisual(RUNTIME_CLASS(CTiVisualManager));
    }
};

TEST_F(VisualPage, PaintsEveryPixelInEitherManager)
{
    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CTiVisualManager), RUNTIME_CLASS(CTiVisualManagerDark)}) {
        CTiVisualManager::SetVisual(pClass);
        // The page background comes from the list palette of whichever manager is active, so the
        // expected value differs between the two passes.
        const COLORREF page = CTiVisualManager::GetInstance()->GetListPalette().GetBkColor(0);
        for (CSize size : {CSize(483, 276), CSize(640, 420)}) {
            SCOPED_TRACE(std::string(pClass->m_lpszClassName) + " " + std::to_string(size.cx));
            // The RGB(1,1,1) fill is a marker: any pixel still holding it after painting was never
            // painted.
            CDibSurface surface(size.cx, size.cy, RGB(1, 1, 1));
            PaintVisualShowcase(&surface.DC(), CRect(0, 0, size.cx, size.cy));
            EXPECT_EQ(0, surface.CountPixels(CRect(0, 0, size.cx, size.cy), RGB(1, 1, 1)));
            EXPECT_EQ(page, surface.Pixel(2, 2));
            // Both corners, two pixels in, must show the manager's page background.
            EXPECT_EQ(page, surface.Pixel(size.cx - 2, size.cy - 2));
        }
    }
}

TEST_F(VisualPage, SwitchingToTheDarkManagerRepaintsTheLiveWindows)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 700,
                              320, nullptr, nullptr));
    CVisualPage visual;
    ASSERT_TRUE(visual.Create(visual.GetTemplateId(), &host));
    visual.SetWindowPos(nullptr, 0, 0, 483, 276, SWP_NOZORDER | SWP_SHOWWINDOW);
    CVisualProgress progress;
    // The bar is 180 by 14, the same size as the reference surface drawn below, and uses id 7.
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(500, 10, 680, 24), &host, 7));
    progress.SetRange(0, 100);
    progress.SetPos(40);
    CThemePage theme;
    ASSERT_TRUE(theme.Create(theme.GetTemplateId(), &host));
    theme.SetWindowPos(nullptr, 500, 40, 190, 270, SWP_NOZORDER | SWP_SHOWWINDOW);

    auto capture = [&](CWnd& wnd) {
        // Invalidating with erase and RDW_UPDATENOW repaints the window and its children before
        // the capture, so the pixels reflect the active manager rather than an earlier paint.
        wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return std::unique_ptr<CDibSurface>(CDibSurface::CaptureWindow(wnd.GetSafeHwnd()));
    };
    // The progress control shows what the manager paints for its range and position.
    auto expectedProgress = [] {
        auto surface = std::make_unique<CDibSurface>(180, 14);
        // Drawn with range 0 to 100 and position 40, matching SetRange and SetPos; GetInstance is
        // called at each call, so the reference follows whichever manager is active then.
        CTiVisualManager::GetInstance()->DrawPrcBack(&surface->DC(), CRect(0, 0, 180, 14), TRUE, 0, 100, 40);
        return surface;
    };

    auto classicPage = capture(visual);
    auto classicBar = capture(progress);
    auto classicTheme = capture(theme);
    auto reference = expectedProgress();
    // Samples at several x positions along row 7, the middle row of the 14-pixel bar.
    for (int x : {1, 30, 70, 120})
        EXPECT_EQ(reference->Pixel(x, 7), classicBar->Pixel(x, 7)) << x;

    CTiVisualManager::SetVisual(RUNTIME_CLASS(CTiVisualManagerDark));
    // Redrawing the host with RDW_ALLCHILDREN repaints every child window under the dark manager.
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    auto darkPage = capture(visual);
    auto darkBar = capture(progress);
    auto darkTheme = capture(theme);
    const COLORREF darkBack = CTiVisualManager::GetInstance()->GetListPalette().GetBkColor(0);
    EXPECT_EQ(darkBack, darkPage->Pixel(2, 2));
    EXPECT_EQ(darkBack, darkTheme->Pixel(2, 2));
    // Darkening must lower the mean brightness by more than 80 for the page and more than 60 for
    // the bar.
    EXPECT_LT(MeanBrightness(*darkPage), MeanBrightness(*classicPage) - 80);
    EXPECT_LT(MeanBrightness(*darkBar), MeanBrightness(*classicBar) - 60);
    // Built again after the switch, so the reference uses the dark manager's drawing.
    auto darkReference = expectedProgress();
    for (int x : {1, 30, 70, 120})
        EXPECT_EQ(darkReference->Pixel(x, 7), darkBar->Pixel(x, 7)) << x;

    // Switching back must reproduce the classic capture exactly, checked at every fifth pixel;
    // ASSERT stops at the first mismatch.
    CTiVisualManager::SetVisual(RUNTIME_CLASS(CTiVisualManager));
    auto again = capture(visual);
    for (int y = 0; y < 276; y += 5)
        for (int x = 0; x < 483; x += 5)
            ASSERT_EQ(classicPage->Pixel(x, y), again->Pixel(x, y)) << x << "," << y;
    host.DestroyWindow();
}

} // namespace
