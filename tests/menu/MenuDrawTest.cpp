// Painting menu items into a DIB: backgrounds per state, the icon column,
// check marks and icons, separators, and the owner-draw messages of a real
// window reaching the menu object.
#include "DibSurface.h"
#include "menu_tests_resource.h"

#include <Orbal.h>

#include <gtest/gtest.h>

namespace {

class MenuDraw : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
        menu.SetBitmapBackground(RGB(255, 0, 255));
        CTiMenu::ClearImages();
        pVisual = CTiVisualManager::GetInstance();
        ASSERT_NE(nullptr, pVisual);
    }
    CTiMenu* Edit() { return static_cast<CTiMenu*>(menu.GetSubMenu(1)); }
    CTiMenu* File() { return static_cast<CTiMenu*>(menu.GetSubMenu(0)); }

    // Paints item nPos of pMenu in the given owner-draw state into a 200 x 22 surface.
    void Paint(CDibSurface& surface, CTiMenu* pMenu, int nPos, UINT nState)
    {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = pMenu->GetMenuItemID(nPos);
        dis.itemState = nState;
        dis.hwndItem = reinterpret_cast<HWND>(pMenu->m_hMenu);
        dis.hDC = surface.DC().GetSafeHdc();
        dis.rcItem = CRect(0, 0, surface.Width(), surface.Height());
        dis.itemData = reinterpret_cast<ULONG_PTR>(pMenu->GetItemData(nPos));
        pMenu->DrawItem(&dis);
    }
    // Where the item's icon box and image sit for a 22-pixel item.
    static CRect IconColumn() { return CRect(0, 0, 16 + 6, 22); }
    static CRect IconBox() { return CRect(1, 1, 21, 21); }

    CTiMenu menu;
    CTiVisualManager* pVisual = nullptr;
};

COLORREF ThemeOf(CTiVisualManager* pVisual, int nSlot) { return pVisual->GetMenuColor(nSlot); }

TEST_F(MenuDraw, BackgroundFollowsTheState)
{
    struct Case { const char* name; UINT nState; int nSlot; };
    const Case cases[] = {
        {"normal", 0, 40},
        {"selected", ODS_SELECTED, 43},
        {"greyed and selected is drawn unselected", ODS_SELECTED | ODS_GRAYED, 40},
    };
    for (const Case& c : cases) {
        CDibSurface surface(200, 22, RGB(1, 2, 3));
        Paint(surface, File(), 0, c.nState);
        // Right of the caption, inside the frame that a selection draws.
        EXPECT_EQ(ThemeOf(pVisual, c.nSlot), surface.Pixel(195, 11)) << c.name;
        EXPECT_NE(RGB(1, 2, 3), surface.Pixel(5, 11)) << c.name;   // the icon column is painted
    }
}

TEST_F(MenuDraw, SeparatorIsOneLineRightOfTheIconColumn)
{
    CDibSurface surface(200, 10, RGB(1, 2, 3));
    Paint(surface, File(), 2, 0);
    const COLORREF clrLine = ThemeOf(pVisual, 51);
    const int y = 5;
    EXPECT_EQ(clrLine, surface.Pixel(IconColumn().right + 4, y));
    EXPECT_EQ(clrLine, surface.Pixel(199, y));
    EXPECT_NE(clrLine, surface.Pixel(IconColumn().right + 3, y));
    EXPECT_NE(clrLine, surface.Pixel(100, y - 1));
    EXPECT_NE(clrLine, surface.Pixel(100, y + 1));
}

TEST_F(MenuDraw, CheckedItemsShowAHookOrTheirIconOnACheckedBox)
{
    const CRect box = IconBox();
    const COLORREF clrChecked = ThemeOf(pVisual, 45);
    const COLORREF clrText = ThemeOf(pVisual, 46);
    // Without an image: a hook in the text colour inside the checked box.
    {
        CDibSurface surface(200, 22);
        Paint(surface, Edit(), 0, ODS_CHECKED);
        EXPECT_EQ(clrChecked, surface.Pixel(box.left + 2, box.top + 2));
        EXPECT_GT(surface.CountPixels(box, clrText), 6);
    }
    // With an image: the image (red square) and no hook.
    ASSERT_EQ(1, menu.LoadToolbar(IDR_TEST_TOOLBAR, 1));
    {
        CDibSurface surface(200, 22);
        Paint(surface, Edit(), 0, ODS_CHECKED);
        EXPECT_EQ(clrChecked, surface.Pixel(box.left + 1, box.top + 1));
        // The toolbar's second image is the green square, 3..12 inside its 16 x 15 cell.
        const CRect image(3, 3, 19, 18);
        EXPECT_EQ(RGB(40, 160, 60), surface.Pixel(image.left + 7, image.top + 7));
        EXPECT_EQ(0, surface.CountPixels(box, clrText));
        // Outside the square the checked box shows through the masked background.
        EXPECT_EQ(clrChecked, surface.Pixel(image.left + 1, image.top + 1));
    }
    // A radio item: a round dot instead of the hook.
    ::CheckMenuRadioItem(*Edit(), 0, 2, 2, MF_BYPOSITION);
    {
        CDibSurface surface(200, 22);
        Paint(surface, Edit(), 2, ODS_CHECKED);
        const CPoint centre = box.CenterPoint();
        EXPECT_EQ(clrText, surface.Pixel(centre.x, centre.y));
        EXPECT_NE(clrText, surface.Pixel(centre.x - 5, centre.y - 5));
    }
}

// A window whose owner-draw messages go through the framework to the menu.
class CountingMenu : public CTiMenu
{
public:
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        ++nMeasured;
        CTiMenu::MeasureItem(lpMIS);
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        ++nDrawn;
        CTiMenu::DrawItem(lpDIS);
    }
    int nMeasured = 0;
    int nDrawn = 0;
};

TEST(MenuDispatch, MeasureAndDrawMessagesReachTheMenuObject)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CountingMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    ASSERT_TRUE(popup.AppendODMenu(L"&Alpha\tCtrl+A", MF_OWNERDRAW, 11));
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    mis.itemID = 11;
    mis.itemData = reinterpret_cast<ULONG_PTR>(popup.GetItemData(0));
    wnd.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    EXPECT_EQ(1, popup.nMeasured);
    EXPECT_GT(mis.itemWidth, 16u);
    CDibSurface surface(100, 20);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemID = 11;
    dis.hwndItem = reinterpret_cast<HWND>(popup.m_hMenu);
    dis.hDC = surface.DC().GetSafeHdc();
    dis.rcItem = CRect(0, 0, 100, 20);
    dis.itemData = mis.itemData;
    wnd.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    EXPECT_EQ(1, popup.nDrawn);
    wnd.DestroyWindow();
}

} // namespace
