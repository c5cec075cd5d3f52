// SoftButtonPageTest.cpp - the showcase's soft-button page: every pixel is
// painted in either visual manager, and the live strip follows the mouse.
#include "DibSurface.h"
#include "MessagePump.h"

#include "../../demo/pages/SoftButtonPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Fixture for the showcase page; its only job is to put the light visual manager back after each
// test.
class SoftButtonPage : public testing::Test
{
protected:
    // Restoring the light manager here keeps the dark manager chosen in the first test from
    // leaking into later tests.
    void TearDown() override { CTiVisualManager::SetVisual(RUNTIME_CLASS(CTiVisualManager)); }
};

TEST_F(SoftButtonPage, PaintsEveryPixelInEitherManager)
{
    // Both managers are tried, and each at two page sizes, so the check does not depend on one
    // palette or one layout.
    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CTiVisualManager), RUNTIME_CLASS(CTiVisualManagerDark)}) {
        CTiVisualManager::SetVisual(pClass);
        // The page background is taken from the manager's list palette, entry 0, so the expected
        // corner colour follows the manager being tried.
        const COLORREF page = CTiVisualManager::GetInstance()->GetListPalette().GetBkColor(0);
        for (CSize size : {CSize(483, 276), CSize(640, 420)}) {
            SCOPED_TRACE(std::string(pClass->m_lpszClassName) + " " + std::to_string(size.cx));
            // The surface starts filled with the near-black RGB(1, 1, 1) as a marker: any pixel
            // still holding it after painting was left unpainted.
            CDibSurface surface(size.cx, size.cy, RGB(1, 1, 1));
            PaintSoftButtonShowcase(&surface.DC(), CRect(0, 0, size.cx, size.cy));
            // Zero marker pixels over the whole surface means the showcase painted every pixel.
            EXPECT_EQ(0, surface.CountPixels(CRect(0, 0, size.cx, size.cy), RGB(1, 1, 1)));
            // Points two pixels in from the top-left and bottom-right corners must show the page
            // background.
            EXPECT_EQ(page, surface.Pixel(2, 2));
            EXPECT_EQ(page, surface.Pixel(size.cx - 2, size.cy - 2));
        }
    }
}

TEST_F(SoftButtonPage, LiveButtonsFollowTheMouse)
{
    CWnd host;
    // WS_CLIPCHILDREN keeps the host from painting over the page it hosts.
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 560,
                              320, nullptr, nullptr));
    CSoftButtonPage page;
    ASSERT_TRUE(page.Create(0, &host));
    // The page is sized after creation so that its client rect, and with it LiveSoftButtonsRect,
    // is known before the live strip is looked up.
    page.SetWindowPos(nullptr, 0, 0, 540, 300, SWP_NOZORDER | SWP_SHOWWINDOW);
    CRect client;
    page.GetClientRect(&client);
    const CRect live = LiveSoftButtonsRect(client);
    // The child under the centre of the live strip is taken to be the strip's window;
    // CWP_SKIPINVISIBLE ignores hidden children.
    HWND hLive = ::ChildWindowFromPointEx(page.m_hWnd, live.CenterPoint(), CWP_SKIPINVISIBLE);
    ASSERT_NE(nullptr, hLive);
    // Getting the page itself back would mean no child covers that point.
    ASSERT_NE(page.m_hWnd, hLive);
    CRect rect;
    ::GetClientRect(hLive, &rect);
    // The strip window's client size must equal the rectangle the page's layout computes for it.
    EXPECT_EQ(live.Size(), rect.Size());
    ::RedrawWindow(hLive, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The first button's face, left of its image.
    const CPoint face(3, rect.Height() / 2);
    // The idle capture is taken after a forced synchronous repaint, so it shows the strip before
    // any mouse message.
    std::unique_ptr<CDibSurface> idle(CDibSurface::CaptureWindow(hLive));
    ::SendMessageW(hLive, WM_MOUSEMOVE, 0, MAKELPARAM(face.x, face.y));
    ::UpdateWindow(hLive);
    std::unique_ptr<CDibSurface> hot(CDibSurface::CaptureWindow(hLive));
    // A mouse move onto the first button's face must change the colour at that point, i.e. the
    // button turns hot.
    EXPECT_NE(idle->Pixel(face.x, face.y), hot->Pixel(face.x, face.y));
    ::SendMessageW(hLive, WM_MOUSELEAVE, 0, 0);
    ::UpdateWindow(hLive);
    std::unique_ptr<CDibSurface> again(CDibSurface::CaptureWindow(hLive));
    // After WM_MOUSELEAVE the same pixel must return to its idle colour.
    EXPECT_EQ(idle->Pixel(face.x, face.y), again->Pixel(face.x, face.y));
    // The page is destroyed before its host.
    page.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
