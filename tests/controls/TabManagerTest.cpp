// The tab model without a window: tints in turn, selection, deleting and
// moving items (nothing left pointing at a released item), repositioning on
// changes, observers, hover, tooltips and the fonts.
#include "TabSupport.h"

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

class TabItems : public testing::Test
{
protected:
    void SetUp() override { tabs.Setup(new FixedLength<Flat>, {40, 40, 40}); }
    HeadlessTabs tabs;
};

// Three items come from SetUp and six are added here, so there are nine, indexed 0 to 8. Item 4 is
// the fifth tint and item 8 is the first to wrap around the eight. GetColor returns the stored
// tint constant, while GetItemColor turns that constant into an actual RGB value.
TEST_F(TabItems, EachNewItemTakesTheNextOfEightTints)
{
    for (int i = 0; i < 6; ++i)
        tabs.AddItem(-1);
    EXPECT_EQ(static_cast<COLORREF>(TiTabOneNoteColorPurple), tabs.GetItem(4)->GetColor());   // the fifth
    EXPECT_EQ(static_cast<COLORREF>(TiTabOneNoteColorBlue), tabs.GetItem(8)->GetColor());     // the ninth wraps
    EXPECT_EQ(0xE1A6BAu, tabs.GetItemColor(tabs.GetItem(4)));
    // Inserting at the front still takes the next tint (the tenth: the second);
    // indexes are renumbered.
    CTiTabManagerItem* pFront = tabs.AddItem(0);
    EXPECT_EQ(static_cast<COLORREF>(TiTabOneNoteColorYellow), pFront->GetColor());
    // After the front insert, every old item has shifted up by one, and each stored index must
    // match its new position.
    for (int i = 0; i < tabs.GetItemCount(); ++i)
        EXPECT_EQ(i, tabs.GetItem(i)->GetIndex());
    // A plain colour stays as it is.
    pFront->SetColor(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), tabs.GetItemColor(pFront));
}

// SetCurSel clamps the requested index to the item range instead of rejecting it.
TEST_F(TabItems, SelectionIsKeptInsideTheItems)
{
    struct Case { int nAsk, nWant; };
    // -5 clamps to the first item and 99 to the last, which is index 2 of three. In-range values
    // pass through unchanged. Whatever index wins, that item must also report IsSelected.
    for (const Case& c : {Case{-5, 0}, Case{99, 2}, Case{1, 1}, Case{2, 2}, Case{0, 0}}) {
        tabs.SetCurSel(c.nAsk);
        EXPECT_EQ(c.nWant, tabs.GetCurSel()) << c.nAsk;
        EXPECT_TRUE(tabs.GetItem(c.nWant)->IsSelected());
    }
    // With no items there is nothing to clamp to, so the selection becomes -1 with no selected
    // item, rather than 0.
    tabs.DeleteAllItems();
    tabs.SetCurSel(0);
    EXPECT_EQ(-1, tabs.GetCurSel());
    EXPECT_EQ(nullptr, tabs.GetSelectedItem());
}

TEST_F(TabItems, DeletingPassesTheSelectionOn)
{
    struct Case { int nSelected, nDelete, nWant; };
    // Each case gives the selected index, the deleted index and the expected selection afterwards.
    // When an earlier item goes, the selected item keeps its selection but its index drops by one,
    // so {1, 0} gives 0.
    const Case cases[] = {
        {2, 2, 1},   // the selected last item: the new last
        {0, 0, 0},   // the selected first: the one that took its place
        {1, 1, 1},
        {1, 0, 0},   // another item: the selection stays on its item
        {0, 2, 0},
    };
    for (const Case& c : cases) {
        // Each case builds its own strip because DeleteItem changes the items, so the cases cannot
        // share the fixture's strip.
        HeadlessTabs strip;
        strip.Setup(new FixedLength<Flat>, {40, 40, 40});
        strip.SetCurSel(c.nSelected);
        CTiTabManagerItem* pSelected = strip.GetSelectedItem();
        EXPECT_TRUE(strip.DeleteItem(c.nDelete));
        EXPECT_EQ(2, strip.GetItemCount());
        EXPECT_EQ(c.nWant, strip.GetCurSel()) << c.nSelected << " " << c.nDelete;
        // When another item is deleted, the very same object must stay selected, not just some
        // item at the expected index.
        if (c.nSelected != c.nDelete) {
            EXPECT_EQ(pSelected, strip.GetSelectedItem());
        }
    }
    // Out-of-range indexes, and deleting from an empty strip, report FALSE and remove nothing.
    EXPECT_FALSE(tabs.DeleteItem(3));
    EXPECT_FALSE(tabs.DeleteItem(-1));
    tabs.DeleteAllItems();
    EXPECT_FALSE(tabs.DeleteItem(0));
}

// An item that checks, as it is freed, that its strip no longer points at it.
class WatchedItem : public CTiTabManagerItem
{
public:
    // Records one entry per destruction into a vector that must outlive every WatchedItem. The
    // manager pointer is kept here, so it still works after the item is detached.
    explicit WatchedItem(CTiTabManager* pManager, std::vector<bool>* pStale) : m_pManager(pManager), m_pStale(pStale) {}

protected:
    // The destructor is protected, so the item is freed through its reference count. It pushes
    // true if the manager still points at this item as selected or highlighted, so any stale
    // pointer shows up as a true entry.
    ~WatchedItem() override
    {
        m_pStale->push_back(m_pManager->GetSelectedItem() == this || m_pManager->GetHighlightedItem() == this);
    }

private:
    CTiTabManager* m_pManager;
    std::vector<bool>* m_pStale;
};

TEST_F(TabItems, ADeletedItemIsNeitherSelectedNorHotWhenItIsFreed)
{
    ActiveHost host;
    std::vector<bool> stale;
    // Hot tracking must be on, or mouse moves never set a highlighted item.
    tabs.PaintManager().m_bHotTracking = TRUE;
    for (int i = 0; i < 3; ++i)
        tabs.AddItem(-1, new WatchedItem(&tabs, &stale))->SetData(40);
    // Reposition gives the new items their rectangles, which the mouse hit test below needs.
    tabs.Reposition();
    tabs.SetCurSel(3);
    CTiTabManagerItem* pItem = tabs.GetItem(3);
    tabs.PerformMouseMove(host.hWnd, pItem->GetRect().CenterPoint());
    ASSERT_EQ(pItem, tabs.GetHighlightedItem());
    ASSERT_TRUE(pItem->IsSelected());

    // Item 3 is both selected and hot when it is deleted. Its destructor must see neither pointer,
    // the hover is cleared, and the selection stays at index 3, on the item that moved into that
    // place.
    EXPECT_TRUE(tabs.DeleteItem(3));
    ASSERT_EQ(1u, stale.size());
    EXPECT_FALSE(stale[0]);
    EXPECT_EQ(nullptr, tabs.GetHighlightedItem());
    EXPECT_EQ(3, tabs.GetCurSel());

    // Held elsewhere, a deleted item outlives its strip's reference and is
    // freed with the last one.
    CTiTabManagerItem* pHeld = tabs.GetItem(4);
    pHeld->InternalAddRef();
    tabs.PerformMouseMove(host.hWnd, pHeld->GetRect().CenterPoint());
    pHeld->Remove();
    EXPECT_EQ(1u, stale.size());
    EXPECT_EQ(nullptr, pHeld->GetTabManager());
    EXPECT_EQ(nullptr, tabs.GetHighlightedItem());
    pHeld->InternalRelease();
    ASSERT_EQ(2u, stale.size());
    EXPECT_FALSE(stale[1]);

    // The one remaining watched item is now at index 3. It is made hot first, so the third entry
    // checks that DeleteAllItems also drops the hover before freeing it.
    tabs.PerformMouseMove(host.hWnd, tabs.GetItem(3)->GetRect().CenterPoint());
    tabs.DeleteAllItems();
    EXPECT_EQ((std::vector<bool>{false, false, false}), stale);
}

TEST_F(TabItems, MovingAnItemRenumbersTheStrip)
{
    CTiTabManagerItem* pFirst = tabs.GetItem(0);
    // The fixture's tabs are 40 wide and start at x 2, so after the move the last place begins at
    // 2 + 40 + 40 = 82.
    tabs.MoveItem(pFirst, 2);
    EXPECT_EQ(pFirst, tabs.GetItem(2));
    EXPECT_EQ(2, pFirst->GetIndex());
    EXPECT_EQ(82, pFirst->GetRect().left);
    // A negative target index ends up at the front.
    tabs.MoveItem(pFirst, -3);
    EXPECT_EQ(pFirst, tabs.GetItem(0));
    HeadlessTabs other;
    other.Setup(new FixedLength<Flat>, {40});
    // An item that belongs to another strip is ignored, so the count stays 3.
    tabs.MoveItem(other.GetItem(0), 0);   // not this strip's: ignored
    EXPECT_EQ(3, tabs.GetItemCount());
}

TEST_F(TabItems, ChangesRepositionOrRedraw)
{
    CTiTabManagerItem* pItem = tabs.GetItem(0);
    // Each step pairs one change with the number of repositions and redraws it should cause. A
    // caption, image, visibility or enabled change repositions. A colour change or activation
    // change only redraws. A tooltip causes neither.
    struct Step { const char* name; std::function<void()> change; int nRepositions, nRedraws; };
    const Step steps[] = {
        {"caption", [&] { pItem->SetCaption(_T("One")); }, 1, 0},
        {"same caption", [&] { pItem->SetCaption(_T("One")); }, 0, 0},
        {"image", [&] { pItem->SetImageIndex(2); }, 1, 0},
        {"visible", [&] { pItem->SetVisible(FALSE); }, 1, 0},
        {"enabled", [&] { pItem->SetEnabled(FALSE); }, 1, 0},
        {"colour", [&] { pItem->SetColor(RGB(4, 5, 6)); }, 0, 1},
        {"tooltip", [&] { pItem->SetTooltip(_T("tip")); }, 0, 0},
        {"offset above 0", [&] { tabs.SetHeaderOffset(10); }, 0, 0},
        {"position", [&] { tabs.SetPosition(TiTabPositionBottom); }, 2, 0},   // as observer and as caller
        {"active", [&] { tabs.SetActive(FALSE); }, 0, 1},
    };
    for (const Step& step : steps) {
        // The counters are reset so each step is counted on its own. The steps share pItem and run
        // in order, so "same caption" depends on the step before it having set "One".
        tabs.nRepositions = tabs.nRedraws = 0;
        step.change();
        EXPECT_EQ(step.nRepositions, tabs.nRepositions) << step.name;
        EXPECT_EQ(step.nRedraws, tabs.nRedraws) << step.name;
    }
    EXPECT_EQ(TiTabPositionBottom, tabs.GetPosition());
    EXPECT_TRUE(tabs.IsHorizontalPosition());
}

// ---------------------------------------------------------------------------
// The paint manager's strategies and observers
// ---------------------------------------------------------------------------

class CountingAtom : public CTiTabManagerAtom
{
public:
    // Counts the notifications the paint manager sends to its observers.
    void OnPropertyChanged() override { ++nChanges; }
    int nChanges = 0;
};

TEST(TabPaintManager, StartsAsOffice2003PropertyPagesOnTop)
{
    CTiTabPaintManager pm;
    // A fresh paint manager starts with the 2003 property page appearance and the Office 2003
    // colour set, tabs on top, auto-size layout, icons of 16 by 16 and prefix-free text.
    EXPECT_EQ(TiTabAppearancePropertyPage2003, pm.GetAppearance());
    EXPECT_NE(nullptr, dynamic_cast<PropertyPage2003*>(pm.GetAppearanceSet()));
    EXPECT_EQ(TiTabColorOffice2003, pm.GetColor());
    EXPECT_NE(nullptr, dynamic_cast<CTiTabPaintManager::CColorSetOffice2003*>(pm.GetColorSet()));
    EXPECT_EQ(TiTabPositionTop, pm.GetPosition());
    EXPECT_EQ(TiTabLayoutAutoSize, pm.GetLayout());
    EXPECT_TRUE(pm.m_bDrawTextNoPrefix);
    EXPECT_TRUE(pm.m_bShowIcons);
    EXPECT_EQ(CSize(16, 16), pm.m_szIcon);
}

TEST(TabPaintManager, EachAppearanceBringsItsDefaultColourSet)
{
    struct Case { TiTabAppearanceStyle style; TiTabColorStyle color; int nSupported; };
    const Case cases[] = {
        {TiTabAppearancePropertyPageFlat, TiTabColorDefault, 7}, {TiTabAppearancePropertyPage2003, TiTabColorOffice2003, 7},
        {TiTabAppearanceFlat, TiTabColorWhidbey, 7},             {TiTabAppearanceExcel, TiTabColorWhidbey, 7},
        {TiTabAppearanceVisio, TiTabColorDefault, 3},            {static_cast<TiTabAppearanceStyle>(9), TiTabColorOffice2003, 7},
    };
    CTiTabPaintManager pm;
    for (const Case& c : cases) {
        // Setting an appearance also replaces the colour set with that appearance's default. An
        // unknown style 9 falls back to Office 2003 colours. Visio supports 3 colour sets and the
        // others 7.
        pm.SetAppearance(c.style);
        EXPECT_EQ(c.style, pm.GetAppearance());
        EXPECT_EQ(c.color, pm.GetColor()) << c.style;
        EXPECT_EQ(c.nSupported, pm.GetAppearanceSet()->GetSupportedColorSets()) << c.style;
        // Both the new appearance set and the new colour set must point back at this manager.
        EXPECT_EQ(&pm, pm.GetAppearanceSet()->GetPaintManager());
        EXPECT_EQ(&pm, pm.GetColorSet()->GetPaintManager());
    }
    // SetColor returns the set it installs, and an unknown colour style gets the default colour
    // set.
    EXPECT_NE(nullptr, dynamic_cast<CTiTabPaintManager::CColorSetDefault*>(pm.SetColor(static_cast<TiTabColorStyle>(8))));
}

TEST(TabPaintManager, ObserversHearEveryChangeOnceInOrder)
{
    CTiTabPaintManager pm;
    CountingAtom a, b;
    pm.AddObserver(&a);
    // Adding the same observer twice still yields one notification per change, so three changes
    // give a count of 3.
    pm.AddObserver(&a);
    pm.AddObserver(&b);
    pm.SetPosition(TiTabPositionLeft);
    pm.SetLayout(TiTabLayoutFixed);
    pm.DisableLunaColors(TRUE);
    EXPECT_EQ(3, a.nChanges);
    EXPECT_EQ(3, b.nChanges);

    // A null set changes nothing but still notifies.
    CTiTabPaintManager::CAppearanceSet* pSet = pm.GetAppearanceSet();
    // Passing a null set returns the current set and keeps it, yet still notifies observers. The
    // two null calls take a's count from 3 to 5.
    EXPECT_EQ(pSet, pm.SetAppearanceSet(nullptr));
    EXPECT_EQ(pSet, pm.GetAppearanceSet());
    CTiTabPaintManager::CColorSet* pColors = pm.GetColorSet();
    EXPECT_EQ(pColors, pm.SetColorSet(nullptr));
    EXPECT_EQ(5, a.nChanges);

    pm.RemoveObserver(&a);
    // A direct OnPropertyChanged call reaches only the remaining observer, b.
    pm.OnPropertyChanged();
    EXPECT_EQ(5, a.nChanges);
    EXPECT_EQ(6, b.nChanges);
}

TEST(TabPaintManager, VerticalFontsRunDownTheStrip)
{
    CTiTabPaintManager pm;
    LOGFONT lf = {};
    lf.lfHeight = -8;
    lstrcpyW(lf.lfFaceName, L"Tahoma");
    // The FALSE argument is the same flag that, for the later RefreshMetrics call, makes the
    // manager keep this font.
    pm.SetFontIndirect(&lf, FALSE);
    LOGFONT normal = {}, bold = {}, vertical = {}, verticalBold = {};
    pm.GetFont(FALSE)->GetLogFont(&normal);
    pm.GetBoldFont(FALSE)->GetLogFont(&bold);
    pm.GetFont(TRUE)->GetLogFont(&vertical);
    pm.GetBoldFont(TRUE)->GetLogFont(&verticalBold);
    EXPECT_EQ(-8, normal.lfHeight);
    EXPECT_EQ(FW_NORMAL, normal.lfWeight);
    EXPECT_EQ(FW_BOLD, bold.lfWeight);
    EXPECT_EQ(0, normal.lfEscapement);
    EXPECT_EQ(-11, vertical.lfHeight);   // small heights grow to 11 pixels
    // LOGFONT angles are in tenths of a degree, so the vertical font's text runs at 270 degrees
    // and its characters at 90.
    EXPECT_EQ(2700, vertical.lfEscapement);
    EXPECT_EQ(900, vertical.lfOrientation);
    EXPECT_EQ(FW_NORMAL, vertical.lfWeight);
    EXPECT_EQ(FW_BOLD, verticalBold.lfWeight);
    EXPECT_EQ(CTiGdiHelper::GetVerticalFontName(TRUE), CString(vertical.lfFaceName));

    // m_bBoldNormal makes the normal font bold as well. A height of -14 is already past the
    // 11-pixel minimum, so the vertical font keeps it.
    pm.m_bBoldNormal = TRUE;
    lf.lfHeight = -14;
    pm.SetFontIndirect(&lf, FALSE);
    pm.GetFont(FALSE)->GetLogFont(&normal);
    pm.GetFont(TRUE)->GetLogFont(&vertical);
    EXPECT_EQ(FW_BOLD, normal.lfWeight);
    EXPECT_EQ(-14, vertical.lfHeight);

    // Asked not to, RefreshMetrics keeps the application's font.
    pm.RefreshMetrics();
    pm.GetFont(FALSE)->GetLogFont(&normal);
    EXPECT_EQ(-14, normal.lfHeight);
}

// ---------------------------------------------------------------------------
// Hover and tooltips
// ---------------------------------------------------------------------------

TEST_F(TabItems, HoverFollowsTheMouseInTheActiveWindowOnly)
{
    ActiveHost host;
    tabs.PaintManager().m_bHotTracking = TRUE;
    tabs.PerformMouseMove(host.hWnd, tabs.GetItem(1)->GetRect().CenterPoint());
    EXPECT_EQ(tabs.GetItem(1), tabs.GetHighlightedItem());
    EXPECT_TRUE(tabs.GetItem(1)->IsHighlighted());
    tabs.nRedraws = 0;
    // A move within the same tab keeps the same hot item and triggers no redraw.
    tabs.PerformMouseMove(host.hWnd, tabs.GetItem(1)->GetRect().CenterPoint() + CPoint(1, 0));
    EXPECT_EQ(0, tabs.nRedraws);   // same tab: no redraw
    // The point (-1, -1) lies outside every tab, so the hover clears with exactly one redraw.
    tabs.PerformMouseMove(host.hWnd, CPoint(-1, -1));
    EXPECT_EQ(nullptr, tabs.GetHighlightedItem());
    EXPECT_EQ(1, tabs.nRedraws);

    // Disabled tabs are never hot; without hot tracking nothing is.
    tabs.GetItem(2)->SetEnabled(FALSE);
    tabs.PerformMouseMove(host.hWnd, tabs.GetItem(2)->GetRect().CenterPoint());
    EXPECT_EQ(nullptr, tabs.GetHighlightedItem());
    tabs.PaintManager().m_bHotTracking = FALSE;
    tabs.PerformMouseMove(host.hWnd, tabs.GetItem(0)->GetRect().CenterPoint());
    EXPECT_EQ(nullptr, tabs.GetHighlightedItem());

    // Another window active: hover lets go.
    tabs.PaintManager().m_bHotTracking = TRUE;
    tabs.PerformMouseMove(host.hWnd, tabs.GetItem(0)->GetRect().CenterPoint());
    ASSERT_EQ(tabs.GetItem(0), tabs.GetHighlightedItem());
    ActiveHost other;
    // The move is still sent to host's window, which is no longer the active one, so the hover is
    // dropped.
    tabs.PerformMouseMove(host.hWnd, tabs.GetItem(0)->GetRect().CenterPoint());
    EXPECT_EQ(nullptr, tabs.GetHighlightedItem());
}

TEST_F(TabItems, ArrowsLightUpUnderTheMouse)
{
    ActiveHost host;
    // Six more items of 60 make the strip long enough that the forward button gets a non-empty
    // rectangle, which the ASSERT checks before using it.
    for (int i = 0; i < 6; ++i)
        tabs.AddItem(-1)->SetData(60);
    tabs.Reposition();
    CTiTabManagerNavigateButton* pForward = tabs.FindNavigateButton(CTiTabManagerNavigateButton::idForward);
    ASSERT_FALSE(pForward->GetRect().IsRectEmpty());
    tabs.PerformMouseMove(host.hWnd, pForward->GetRect().CenterPoint());
    EXPECT_TRUE(pForward->IsHighlighted());
    EXPECT_FALSE(tabs.FindNavigateButton(CTiTabManagerNavigateButton::idBack)->IsHighlighted());
    tabs.PerformMouseMove(host.hWnd, CPoint(-1, -1));
    EXPECT_FALSE(pForward->IsHighlighted());
}

TEST_F(TabItems, ToolHitTestDescribesTheTabWithACopyOfItsTooltip)
{
    CTiTabManagerItem* pItem = tabs.GetItem(1);
    pItem->SetTooltip(_T("Second page"));
    TOOLINFOW ti = {};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    const HWND hWnd = reinterpret_cast<HWND>(0x1234);
    // The result is the item's index. The tool info gets the window, an id of 1, the tab's
    // rectangle and a newly allocated copy of the tooltip text.
    EXPECT_EQ(1, tabs.PerformToolHitTest(hWnd, pItem, &ti));
    EXPECT_EQ(hWnd, ti.hwnd);
    EXPECT_EQ(1u, ti.uId);
    EXPECT_EQ(pItem->GetRect(), CRect(ti.rect));
    ASSERT_NE(nullptr, ti.lpszText);
    EXPECT_STREQ(L"Second page", ti.lpszText);
    std::free(ti.lpszText);   // the caller's to free, as the framework does

    TOOLINFOW small = {};
    // A cbSize of 36 is refused with -1, and no text is allocated.
    small.cbSize = 36;
    EXPECT_EQ(-1, tabs.PerformToolHitTest(hWnd, pItem, &small));
    EXPECT_EQ(nullptr, small.lpszText);
    TOOLINFOW none = {};
    none.cbSize = TTTOOLINFOW_V2_SIZE;
    // An item with no tooltip, and a null item, both return -1 and leave the text null.
    EXPECT_EQ(-1, tabs.PerformToolHitTest(hWnd, tabs.GetItem(0), &none));   // no tooltip
    EXPECT_EQ(-1, tabs.PerformToolHitTest(hWnd, nullptr, &none));
    EXPECT_EQ(nullptr, none.lpszText);
}

} // namespace
