// A real pop-up menu, opened with TrackPopupMenu and inspected from a timer
// while it is open: the menu window subclassed by the hook, its border, its
// own shadow only while the system draws none, and the items painted by the
// CTiMenu; then dismissed with EndMenu.
#include "DibSurface.h"
#include "MessagePump.h"
#include "menu_tests_resource.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the timer saw of the open menu.
struct OpenMenu
{
    HWND hWnd = nullptr;
    CRect rect;
    bool bSubclassed = false;
    std::unique_ptr<CDibSurface> shot;

    static OpenMenu& Last()
    {
        static OpenMenu seen;
        return seen;
    }
};

VOID CALLBACK InspectAndDismiss(HWND hWnd, UINT, UINT_PTR nID, DWORD)
{
    OpenMenu& seen = OpenMenu::Last();
    HWND hMenu = ::FindWindowW(L"#32768", nullptr);
    if (hMenu == nullptr || !::IsWindowVisible(hMenu))
        return;   // not open yet: the next tick looks again
    ::KillTimer(hWnd, nID);
    seen.hWnd = hMenu;
    ::GetWindowRect(hMenu, &seen.rect);
    seen.bSubclassed = ::GetPropW(hMenu, TI_COOLMENU_PROP) != nullptr &&
                       CTiCoolMenuHook::GetWndHook(hMenu) != nullptr;
    ::UpdateWindow(hMenu);
    seen.shot.reset(CDibSurface::CaptureWindow(hMenu, false));
    ::EndMenu();
}

class CoolMenu : public testing::Test
{
protected:
    void SetUp() override
    {
        ::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &bSavedShadow, 0);
        ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
        // A solid backdrop for the shadow to fall on, and the menu's owner.
        ASSERT_TRUE(backdrop.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::CreateSolidBrush(kBack)), L"", WS_POPUP,
                                      0, 0, 600, 500, nullptr, nullptr));
        backdrop.ShowWindow(SW_SHOW);
        backdrop.UpdateWindow();
        ::SetForegroundWindow(backdrop);
        ASSERT_TRUE(CTiCoolMenuHook::InstallHook());
        PumpPending();
    }
    void TearDown() override
    {
        CTiCoolMenuHook::UnInstallHook();
        ::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(bSavedShadow)), 0);
        backdrop.DestroyWindow();
    }
    // Opens the File menu at (100, 80), lets the timer inspect it; the command chosen.
    UINT OpenAndInspect(BOOL bSystemShadow)
    {
        ::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(bSystemShadow)), 0);
        OpenMenu::Last() = OpenMenu();
        backdrop.SetTimer(1, 30, &InspectAndDismiss);
        const UINT nCmd = static_cast<UINT>(::TrackPopupMenu(*menu.GetSubMenu(0), TPM_RETURNCMD | TPM_LEFTALIGN,
                                                             100, 80, 0, backdrop, nullptr));
        backdrop.KillTimer(1);
        PumpPending();
        return nCmd;
    }

    static constexpr COLORREF kBack = RGB(200, 200, 200);
    BOOL bSavedShadow = FALSE;
    CTiMenu menu;
    CWnd backdrop;
};

TEST_F(CoolMenu, OwnShadowAndBorderOnlyWhileTheSystemDrawsNoShadow)
{
    EXPECT_EQ(0u, OpenAndInspect(TRUE));
    const OpenMenu withSystem = std::move(OpenMenu::Last());
    EXPECT_EQ(0u, OpenAndInspect(FALSE));
    const OpenMenu& own = OpenMenu::Last();
    ASSERT_NE(nullptr, withSystem.hWnd);
    ASSERT_NE(nullptr, own.hWnd);
    EXPECT_TRUE(withSystem.bSubclassed);
    EXPECT_TRUE(own.bSubclassed);
    // Dismissed: the window is gone or hidden, and let go of.
    EXPECT_FALSE(::IsWindowVisible(own.hWnd));
    EXPECT_EQ(nullptr, CTiCoolMenuHook::GetWndHook(own.hWnd));
    // Four pixels more on the right and at the bottom for the own shadow.
    EXPECT_EQ(withSystem.rect.Width() + TI_COOLMENU_SHADOW, own.rect.Width());
    EXPECT_EQ(withSystem.rect.Height() + TI_COOLMENU_SHADOW, own.rect.Height());
    EXPECT_EQ(CPoint(100, 80), own.rect.TopLeft());

    CTiVisualManager* pVisual = CTiVisualManager::GetInstance();
    const COLORREF clrFrame = pVisual->GetMenuColor(54);
    const COLORREF clrMenu = pVisual->GetMenuColor(40);
    for (const OpenMenu* pSeen : {&withSystem, &own}) {
        ASSERT_NE(nullptr, pSeen->shot);
        const int nShadow = pSeen == &own ? TI_COOLMENU_SHADOW : 0;
        const int w = pSeen->rect.Width() - nShadow;
        const int h = pSeen->rect.Height() - nShadow;
        const CDibSurface& shot = *pSeen->shot;
        // Outer line in the frame colour, two lines of the menu colour inside it.
        for (const CPoint pt : {CPoint(0, h / 2), CPoint(w - 1, h / 2), CPoint(w / 2, 0), CPoint(w / 2, h - 1)})
            EXPECT_EQ(clrFrame, shot.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
        EXPECT_EQ(clrMenu, shot.Pixel(1, h / 2));
        EXPECT_EQ(clrMenu, shot.Pixel(2, h / 2));
        EXPECT_EQ(clrMenu, shot.Pixel(w - 2, h / 2));
    }
    // The own shadow: the backdrop kept at 70 % right by the menu, lighter outward;
    // the corners it does not cover show the backdrop.
    const CDibSurface& shot = *own.shot;
    const int w = own.rect.Width() - TI_COOLMENU_SHADOW;
    const int h = own.rect.Height() - TI_COOLMENU_SHADOW;
    EXPECT_NEAR(GetRValue(kBack) * 70 / 100, GetRValue(shot.Pixel(w, h / 2)), 1);
    EXPECT_NEAR(GetRValue(kBack) * 70 / 100, GetRValue(shot.Pixel(w / 2, h)), 1);
    EXPECT_LT(GetRValue(shot.Pixel(w, h / 2)), GetRValue(shot.Pixel(w + 3, h / 2)));
    EXPECT_EQ(kBack, shot.Pixel(w + 2, 1));
    EXPECT_EQ(kBack, shot.Pixel(1, h + 2));
}

TEST_F(CoolMenu, ItemsAreMeasuredAndPaintedByTheMenu)
{
    EXPECT_EQ(0u, OpenAndInspect(TRUE));
    const OpenMenu& seen = OpenMenu::Last();
    ASSERT_NE(nullptr, seen.shot);
    // Five items: four of at least the icon height and a separator of half the bar height.
    const int nItem = std::max(::GetSystemMetrics(SM_CYMENU), static_cast<int>(CTiMenu::GetMenuImageSize().cy) + 6);
    EXPECT_GE(seen.rect.Height(), 4 * nItem + ::GetSystemMetrics(SM_CYMENU) / 2);
    // The icon column's gradient runs from the light colour on the left.
    CTiVisualManager* pVisual = CTiVisualManager::GetInstance();
    const int y = seen.rect.Height() / 2;
    EXPECT_NE(pVisual->GetMenuColor(40), seen.shot->Pixel(8, y));
    // Right of the separator's start the line colour runs across the menu.
    bool bLine = false;
    for (int yy = 0; yy < seen.rect.Height() && !bLine; ++yy)
        bLine = seen.shot->Pixel(seen.rect.Width() - 8, yy) == pVisual->GetMenuColor(51) &&
                seen.shot->Pixel(seen.rect.Width() / 2, yy) == pVisual->GetMenuColor(51);
    EXPECT_TRUE(bLine);
}

} // namespace
