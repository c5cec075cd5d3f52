// Tab strip geometry without a window and without fonts: the appearance sets
// here have fixed tab heights (20) and lengths (each item's data). Size to
// fit, header, tab and page rectangles per position and appearance, hit tests,
// navigate buttons, scroll offsets and ensure-visible, the Visio bars, and the
// tab length rules of the Fixed and Compressed layouts.
#include "TabSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The protected steps of the paint manager, for the tests that call them alone.
class OpenPaintManager : public CTiTabPaintManager
{
public:
    using CTiTabPaintManager::_GetButtonLength;
    using CTiTabPaintManager::DrawTextPathEllipsis;
};

std::vector<int> Lengths(const CTiTabManager& tabs)
{
    std::vector<int> lengths;
    for (int i = 0; i < tabs.GetItemCount(); ++i)
        lengths.push_back(tabs.GetItem(i)->GetButtonLength());
    return lengths;
}

TEST(TabGeometry, SizeToFitShrinksTheLongestTabsEvenly)
{
    struct Case
    {
        std::vector<int> lengths;
        int nWidth;
        std::vector<int> want;
    };
    const Case cases[] = {
        {{100, 60, 40}, 150, {55, 55, 40}},   // 100 -> 60 costs 40; the last 10 split between two
        {{100, 60, 40}, 130, {45, 45, 40}},
        {{100, 100, 10}, 150, {70, 70, 10}},
        {{40, 100, 60}, 150, {40, 55, 55}},   // order along the strip stays
        {{80, 40, 40}, 60, {20, 20, 20}},     // all levelled: the width shared out
        {{50, 50, 50}, 100, {33, 33, 33}},
        {{100, 60, 40}, 200, {100, 60, 40}},  // room enough: nothing changes
        {{100, 60, 40}, 400, {100, 60, 40}},
        {{120}, 50, {50}},                    // one tab: exactly the width
    };
    for (const Case& c : cases) {
        HeadlessTabs tabs;
        // Flat tabs: 2 pixels before the first tab and 4 after the last.
        tabs.rcControl = CRect(0, 0, c.nWidth + 6, 100);
        tabs.PaintManager().SetLayout(TiTabLayoutSizeToFit);
        tabs.Setup(new FixedLength<Flat>, {});
        for (int nLength : c.lengths)
            tabs.AddItem(-1)->SetData(static_cast<DWORD_PTR>(nLength));
        tabs.Reposition();
        EXPECT_EQ(c.want, Lengths(tabs)) << "width " << c.nWidth;
        // Sized to fit, a strip never shows arrows.
        EXPECT_TRUE(tabs.FindNavigateButton(CTiTabManagerNavigateButton::idForward)->GetRect().IsRectEmpty());
    }
}

// ---------------------------------------------------------------------------
// Bands, tabs and pages per appearance and position
// ---------------------------------------------------------------------------

struct BandCase
{
    const char* name;
    std::function<CTiTabPaintManager::CAppearanceSet*()> make;
    TiTabPosition position;
    CRect header;      // after layout: the far end is cut back by one pixel
    CRect firstTab;
    CRect page;        // AdjustClientRect of the control rectangle
};

std::vector<BandCase> BandCases()
{
    auto flat = [] { return new FixedLength<Flat>; };
    auto pp2003 = [] { return new FixedLength<PropertyPage2003>; };
    auto excel = [] { return new FixedLength<Excel>; };
    auto ppflat = [] { return new FixedLength<PropertyPageFlat>; };
    // The control is 300 by 200; tabs are 20 thick and 40 and 50 long.
    // Flat margins (2, 2, 4, 0): a band of 22. PropertyPage2003 (2 + 20, 3, 6, 0)
    // and Excel (2 + 10, 3, 2 + 10, 0): a band of 23. The page leaves the
    // one-pixel overlap and the two-pixel client frame.
    return {
        {"Flat top", flat, TiTabPositionTop, {0, 0, 299, 22}, {2, 2, 42, 22}, {2, 23, 298, 198}},
        {"Flat bottom", flat, TiTabPositionBottom, {0, 178, 299, 200}, {2, 178, 42, 198}, {2, 2, 298, 177}},
        {"Flat left", flat, TiTabPositionLeft, {0, 0, 22, 199}, {2, 2, 22, 42}, {23, 2, 298, 198}},
        {"Flat right", flat, TiTabPositionRight, {278, 0, 300, 199}, {278, 2, 298, 42}, {2, 2, 277, 198}},
        {"PropertyPageFlat top", ppflat, TiTabPositionTop, {0, 0, 299, 22}, {2, 2, 42, 22}, {2, 23, 298, 198}},
        {"PropertyPage2003 top", pp2003, TiTabPositionTop, {0, 0, 299, 23}, {22, 3, 62, 23}, {2, 24, 298, 198}},
        {"PropertyPage2003 bottom", pp2003, TiTabPositionBottom, {0, 177, 299, 200}, {22, 177, 62, 197},
         {2, 2, 298, 176}},
        {"PropertyPage2003 left", pp2003, TiTabPositionLeft, {0, 0, 23, 199}, {3, 22, 23, 62}, {24, 2, 298, 198}},
        {"PropertyPage2003 right", pp2003, TiTabPositionRight, {277, 0, 300, 199}, {277, 22, 297, 62},
         {2, 2, 276, 198}},
        {"Excel top", excel, TiTabPositionTop, {0, 0, 299, 23}, {12, 3, 52, 23}, {2, 24, 298, 198}},
        {"Excel bottom", excel, TiTabPositionBottom, {0, 177, 299, 200}, {12, 177, 52, 197}, {2, 2, 298, 176}},
    };
}

TEST(TabGeometry, HeaderTabsAndPageForEachAppearanceAndPosition)
{
    for (const BandCase& c : BandCases()) {
        SCOPED_TRACE(c.name);
        HeadlessTabs tabs;
        tabs.Setup(c.make(), {40, 50}, c.position);
        EXPECT_EQ(c.header, tabs.GetHeaderRect());
        EXPECT_EQ(c.firstTab, tabs.GetItem(0)->GetRect());
        // The second tab follows the first along the strip.
        CRect second = c.firstTab;
        if (tabs.IsHorizontalPosition())
            second.SetRect(c.firstTab.right, c.firstTab.top, c.firstTab.right + 50, c.firstTab.bottom);
        else
            second.SetRect(c.firstTab.left, c.firstTab.bottom, c.firstTab.right, c.firstTab.bottom + 50);
        EXPECT_EQ(second, tabs.GetItem(1)->GetRect());
        EXPECT_EQ(c.page, tabs.GetClientRect());
        EXPECT_EQ(CRect(0, 0, 300, 200), tabs.GetControlRect());
    }
}

TEST(TabGeometry, ClientFrameStylesAndMarginsShapeThePage)
{
    struct Case { int nStyle; CRect controlMargin, clientMargin; BOOL bStaticFrame; CRect page; };
    const Case cases[] = {
        {0, {}, {}, FALSE, {2, 23, 298, 198}},
        {1, {}, {}, FALSE, {0, 22, 300, 200}},     // a line on the header side only
        {2, {}, {}, FALSE, {0, 21, 300, 200}},     // no frame: the overlap stays
        {2, {5, 6, 7, 8}, {}, FALSE, {5, 27, 293, 192}},
        {2, {}, {1, 2, 3, 4}, FALSE, {1, 23, 297, 196}},
        {2, {}, {}, TRUE, {2, 22, 298, 198}},      // static frame: (2, 1, 2, 2) off, before the header
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStyle);
        HeadlessTabs tabs;
        CTiTabPaintManager& pm = tabs.PaintManager();
        pm.SetClientFrameStyle(c.nStyle);
        pm.m_rcControlMargin = c.controlMargin;
        pm.m_rcClientMargin = c.clientMargin;
        pm.m_bStaticFrame = c.bStaticFrame;
        tabs.Setup(new FixedLength<Flat>, {40});
        EXPECT_EQ(c.page, tabs.GetClientRect());
    }
}

TEST(TabGeometry, AStripWithoutItemsHasAHeaderButNoTabsAndAFullPage)
{
    HeadlessTabs tabs;
    tabs.Setup(new FixedLength<Flat>, {});
    EXPECT_EQ(CRect(0, 0, 300, 22), tabs.GetHeaderRect());
    EXPECT_EQ(CRect(0, 0, 300, 200), tabs.GetClientRect());
    tabs.PaintManager().m_bStaticFrame = TRUE;
    tabs.Reposition();
    EXPECT_EQ(CRect(2, 1, 298, 198), tabs.GetClientRect());
}

TEST(TabGeometry, HitTestFindsEnabledVisibleTabsInsideTheHeader)
{
    HeadlessTabs tabs;
    tabs.Setup(new FixedLength<Flat>, {40, 50, 60});
    EXPECT_EQ(tabs.GetItem(0), tabs.HitTest(CPoint(2, 2)));
    EXPECT_EQ(tabs.GetItem(0), tabs.HitTest(CPoint(41, 21)));
    EXPECT_EQ(tabs.GetItem(1), tabs.HitTest(CPoint(42, 10)));
    EXPECT_EQ(tabs.GetItem(2), tabs.HitTest(CPoint(100, 10)));
    EXPECT_EQ(nullptr, tabs.HitTest(CPoint(200, 10)));   // header past the tabs
    EXPECT_EQ(nullptr, tabs.HitTest(CPoint(1, 10)));     // the margin before them
    EXPECT_EQ(nullptr, tabs.HitTest(CPoint(10, 50)));    // the page
    EXPECT_EQ(nullptr, tabs.HitTest(CPoint(-5, 10)));    // outside the control

    tabs.GetItem(1)->SetEnabled(FALSE);
    EXPECT_EQ(nullptr, tabs.HitTest(CPoint(60, 10)));
    tabs.GetItem(1)->SetEnabled(TRUE);
    tabs.GetItem(1)->SetVisible(FALSE);
    EXPECT_EQ(0, tabs.GetItem(1)->GetButtonLength());
    EXPECT_EQ(tabs.GetItem(2), tabs.HitTest(CPoint(60, 10)));   // the third moved up
}

// ---------------------------------------------------------------------------
// Navigate buttons and scrolling
// ---------------------------------------------------------------------------

class TabScroll : public testing::Test
{
protected:
    // Flat tabs on top, 300 wide: six tabs of 60 do not fit.
    void SetUp() override { tabs.Setup(new FixedLength<Flat>, {60, 60, 60, 60, 60, 60}); }
    CTiTabManagerNavigateButton* Back() { return tabs.FindNavigateButton(CTiTabManagerNavigateButton::idBack); }
    CTiTabManagerNavigateButton* Forward() { return tabs.FindNavigateButton(CTiTabManagerNavigateButton::idForward); }
    CTiTabManagerNavigateButton* Close() { return tabs.FindNavigateButton(CTiTabManagerNavigateButton::idClose); }
    int LastRight() { return tabs.GetItem(tabs.GetItemCount() - 1)->GetRect().right; }
    HeadlessTabs tabs;
};

TEST_F(TabScroll, ArrowsSitAtTheFarEndWhenTheTabsDoNotFit)
{
    // The band is 22 high, centre 11: buttons 14 by 15 from y 3; the header ends before them.
    EXPECT_EQ(CRect(285, 3, 299, 18), Forward()->GetRect());
    EXPECT_EQ(CRect(271, 3, 285, 18), Back()->GetRect());
    EXPECT_TRUE(Close()->GetRect().IsRectEmpty());
    EXPECT_EQ(CRect(0, 0, 271, 22), tabs.GetHeaderRect());
    EXPECT_FALSE(Back()->IsEnabled());
    EXPECT_TRUE(Forward()->IsEnabled());

    // Shown, the close button takes the far end.
    Close()->SetShowMode(CTiTabManagerNavigateButton::showWhenNeeded);
    tabs.Reposition();
    EXPECT_EQ(CRect(285, 3, 299, 18), Close()->GetRect());
    EXPECT_EQ(CRect(271, 3, 285, 18), Forward()->GetRect());
    EXPECT_EQ(CRect(257, 3, 271, 18), Back()->GetRect());
}

TEST_F(TabScroll, ArrowsHideWhenEverythingFitsUnlessScrolled)
{
    while (tabs.GetItemCount() > 4)
        tabs.DeleteItem(0);   // 4 x 60 = 240 fit in 300 - 6
    EXPECT_TRUE(Back()->GetRect().IsRectEmpty());
    EXPECT_TRUE(Forward()->GetRect().IsRectEmpty());
    EXPECT_EQ(CRect(0, 0, 299, 22), tabs.GetHeaderRect());
    // Always shown: the arrows are there and their room is kept out of the strip.
    Back()->SetShowMode(CTiTabManagerNavigateButton::showAlways);
    Forward()->SetShowMode(CTiTabManagerNavigateButton::showAlways);
    tabs.Reposition();
    EXPECT_FALSE(Back()->GetRect().IsRectEmpty());
    EXPECT_FALSE(Forward()->IsEnabled());
}

TEST_F(TabScroll, OffsetsNeverGoPastEitherEnd)
{
    tabs.SetHeaderOffset(10);
    EXPECT_EQ(0, tabs.GetHeaderOffset());
    EXPECT_EQ(2, tabs.GetItem(0)->GetRect().left);

    tabs.SetHeaderOffset(-20);
    EXPECT_EQ(-20, tabs.GetHeaderOffset());
    EXPECT_EQ(-18, tabs.GetItem(0)->GetRect().left);
    EXPECT_TRUE(Back()->IsEnabled());
    EXPECT_TRUE(Forward()->IsEnabled());

    // Far too far: the last tab ends at the arrows, less the margin after the tabs.
    tabs.SetHeaderOffset(-10000);
    EXPECT_EQ(Back()->GetRect().left - 4, LastRight());
    EXPECT_EQ(-(360 - 265), tabs.GetHeaderOffset());
    EXPECT_TRUE(Back()->IsEnabled());
    EXPECT_FALSE(Forward()->IsEnabled());

    // Room freed by a wider control pulls the tabs back, never past the start.
    tabs.rcControl = CRect(0, 0, 600, 200);
    tabs.Reposition();
    EXPECT_EQ(0, tabs.GetHeaderOffset());
    EXPECT_EQ(2, tabs.GetItem(0)->GetRect().left);
    EXPECT_TRUE(Back()->GetRect().IsRectEmpty());
}

TEST_F(TabScroll, SelectingAHiddenTabScrollsItIntoView)
{
    tabs.SetCurSel(5);
    EXPECT_EQ(tabs.GetHeaderRect().right, tabs.GetItem(5)->GetRect().right);
    EXPECT_LT(tabs.GetHeaderOffset(), 0);
    tabs.SetCurSel(0);
    EXPECT_EQ(0, tabs.GetHeaderOffset());
    EXPECT_EQ(2, tabs.GetItem(0)->GetRect().left);
    // A tab already in view leaves the offset alone.
    tabs.SetHeaderOffset(-30);
    tabs.SetCurSel(2);
    EXPECT_EQ(-30, tabs.GetHeaderOffset());
}

TEST(TabGeometry, VerticalStripsPlaceTheirArrowsAtTheBottom)
{
    HeadlessTabs tabs;
    tabs.Setup(new FixedLength<Flat>, {60, 60, 60, 60}, TiTabPositionLeft);
    const CTiTabManagerNavigateButton* pForward = tabs.FindNavigateButton(CTiTabManagerNavigateButton::idForward);
    const CTiTabManagerNavigateButton* pBack = tabs.FindNavigateButton(CTiTabManagerNavigateButton::idBack);
    EXPECT_EQ(CRect(4, 184, 18, 199), pForward->GetRect());
    EXPECT_EQ(CRect(4, 169, 18, 184), pBack->GetRect());
    EXPECT_EQ(CRect(0, 0, 22, 169), tabs.GetHeaderRect());
    tabs.SetHeaderOffset(-10000);
    EXPECT_EQ(pBack->GetRect().top - 4, tabs.GetItem(3)->GetRect().bottom);
}

// ---------------------------------------------------------------------------
// Visio bars
// ---------------------------------------------------------------------------

TEST(TabGeometry, VisioStacksBarsAboveAndBelowTheSelectedPage)
{
    struct Case { int nSelected; int nStyle; std::vector<CRect> bars; CRect page; };
    const Case cases[] = {
        {1, 0, {{1, 1, 299, 21}, {1, 21, 299, 41}, {1, 160, 299, 180}, {1, 180, 299, 200}}, {1, 41, 299, 160}},
        {3, 0, {{1, 1, 299, 21}, {1, 21, 299, 41}, {1, 41, 299, 61}, {1, 61, 299, 81}}, {1, 81, 299, 199}},
        {0, 2, {{0, 1, 300, 21}, {0, 140, 300, 160}, {0, 160, 300, 180}, {0, 180, 300, 200}}, {0, 21, 300, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSelected);
        HeadlessTabs tabs;
        tabs.PaintManager().SetClientFrameStyle(c.nStyle);
        tabs.Setup(new FixedLength<Visio>, {0, 0, 0, 0});
        tabs.SetCurSel(c.nSelected);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.bars[static_cast<size_t>(i)], tabs.GetItem(i)->GetRect()) << "bar " << i;
        EXPECT_EQ(c.page, tabs.GetClientRect());
        EXPECT_TRUE(tabs.GetHeaderRect().IsRectEmpty());
        // Without a header band every bar is hit anywhere along it.
        EXPECT_EQ(tabs.GetItem(3), tabs.HitTest(tabs.GetItem(3)->GetRect().CenterPoint()));
        for (int i = 0; i < tabs.GetNavigateButtonCount(); ++i)
            EXPECT_TRUE(tabs.GetNavigateButton(i)->GetRect().IsRectEmpty());
    }
}

// ---------------------------------------------------------------------------
// Heights and lengths
// ---------------------------------------------------------------------------

TEST(TabGeometry, TabHeightCountsTextMarginsMinimumAndIcons)
{
    HeadlessTabs tabs;
    CTiTabPaintManager& pm = tabs.PaintManager();
    tabs.Setup(new Flat, {});
    // The text height of the normal font plus 3, at least 18.
    CClientDC dc(nullptr);
    CFont* pOld = dc.SelectObject(pm.GetFont());
    const int nText = std::max(18, static_cast<int>(dc.GetTextExtent(_T(" ")).cy) + 3);
    dc.SelectObject(pOld);
    CTiTabPaintManager::CAppearanceSet* pSet = pm.GetAppearanceSet();
    EXPECT_EQ(nText, pSet->GetButtonHeight(&tabs));

    pm.m_rcButtonMargin.SetRect(0, 3, 0, 4);
    EXPECT_EQ(nText + 7, pSet->GetButtonHeight(&tabs));
    tabs.SetItemMetrics(CSize(70, 18), CSize(0, 60));
    EXPECT_EQ(60, pSet->GetButtonHeight(&tabs));
    tabs.SetItemMetrics(CSize(70, 18));
    // With icons shown: the larger icon side plus 4, plus the margins.
    pm.m_bShowIcons = TRUE;
    pm.m_szIcon = CSize(16, 40);
    EXPECT_EQ(40 + 4 + 7, pSet->GetButtonHeight(&tabs));
    pm.m_szIcon = CSize(8, 8);
    EXPECT_EQ(nText + 7, pSet->GetButtonHeight(&tabs));
}

TEST(TabGeometry, FixedAndCompressedLengthsAreClampedByTheMetrics)
{
    HeadlessTabs tabs;
    CTiTabPaintManager& pm = tabs.PaintManager();
    pm.m_rcButtonMargin.SetRect(3, 0, 5, 0);
    pm.SetLayout(TiTabLayoutFixed);
    tabs.Setup(new FixedHeight<Flat>, {});
    tabs.AddItem(-1)->SetCaption(_T("A caption of some length"));
    tabs.AddItem(-1)->SetCaption(_T("B"));
    EXPECT_EQ((std::vector<int>{78, 78}), Lengths(tabs));   // 70 + margins
    tabs.SetItemMetrics(CSize(50, 18), CSize(60, 0));
    EXPECT_EQ((std::vector<int>{60, 60}), Lengths(tabs));
    tabs.SetItemMetrics(CSize(50, 18), CSize(0, 0), CSize(40, 0));
    EXPECT_EQ((std::vector<int>{40, 40}), Lengths(tabs));

    // Compressed: an unselected tab is the icon extent + 8 and the margins;
    // the selected one is as long as the widest caption would need.
    tabs.SetItemMetrics(CSize(70, 18));
    pm.SetLayout(TiTabLayoutCompressed);
    tabs.SetCurSel(1);
    EXPECT_EQ(16 + 8 + 8, tabs.GetItem(0)->GetButtonLength());
    CClientDC dc(nullptr);
    CFont* pOld = dc.SelectObject(pm.GetFont());
    const int nWidest = dc.GetTextExtent(CString(_T("A caption of some length"))).cx;
    dc.SelectObject(pOld);
    EXPECT_EQ(12 + nWidest + 8, tabs.GetItem(1)->GetButtonLength());
    tabs.SetItemMetrics(CSize(70, 18), CSize(40, 0));
    EXPECT_EQ(40, tabs.GetItem(0)->GetButtonLength());
}

TEST(TabGeometry, ButtonLengthAddsTheMarginsAndKeepsToTheLimits)
{
    OpenPaintManager pm;
    pm.m_rcButtonMargin.SetRect(4, 0, 6, 0);
    struct Case { int nValue, nMin, nMax, nWant; };
    const Case cases[] = {{50, 0, 0, 60}, {50, 80, 0, 80}, {50, 0, 40, 40}, {50, 40, 100, 60}, {50, -5, -5, 60}};
    for (const Case& c : cases)
        EXPECT_EQ(c.nWant, pm._GetButtonLength(c.nValue, c.nMin, c.nMax)) << c.nValue << " " << c.nMin << " " << c.nMax;
}

TEST(TabGeometry, MnemonicAmpersandsAreNotMeasuredUnlessShownAsIs)
{
    // Lengths compared within one font, so the test holds for any font.
    HeadlessTabs tabs;
    CTiTabPaintManager& pm = tabs.PaintManager();
    tabs.Setup(new FixedHeight<Flat>, {});
    const LPCTSTR captions[] = {_T("Save && Exit"), _T("Save & Exit"), _T("&Open"), _T("Open")};
    for (LPCTSTR caption : captions)
        tabs.AddItem(-1)->SetCaption(caption);
    pm.m_bDrawTextNoPrefix = FALSE;
    tabs.Reposition();
    const std::vector<int> mnemonic = Lengths(tabs);
    pm.m_bDrawTextNoPrefix = TRUE;
    tabs.Reposition();
    const std::vector<int> literal = Lengths(tabs);
    EXPECT_EQ(literal[1], mnemonic[0]);   // "&&" measures as one "&"
    EXPECT_EQ(literal[3], mnemonic[2]);   // a lone "&" is not counted
    EXPECT_GT(literal[0], literal[1]);    // shown as is, both count
    EXPECT_GT(literal[2], literal[3]);

    // The selected tab of an active strip in the bold font, when asked.
    pm.m_bBoldSelected = TRUE;
    tabs.SetCurSel(3);
    EXPECT_GT(tabs.GetItem(3)->GetButtonLength(), literal[3]);
    tabs.SetActive(FALSE);
    tabs.Reposition();
    EXPECT_EQ(literal[3], tabs.GetItem(3)->GetButtonLength());
}

// A device context that records what it is asked to draw.
class RecordingDC : public CDC
{
public:
    RecordingDC()
    {
        CreateCompatibleDC(nullptr);
        m_bitmap.CreateCompatibleBitmap(this, 400, 40);
        m_hOld = SelectObject(m_bitmap.GetSafeHandle());
    }
    ~RecordingDC() override { SelectObject(m_hOld); }
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) override
    {
        texts.push_back(nCount < 0 ? CString(lpszString) : CString(lpszString).Left(nCount));
        formats.push_back(nFormat);
        return CDC::DrawText(lpszString, nCount, lpRect, nFormat);
    }
    int Width(const CString& text) { return GetTextExtent(text).cx; }

    std::vector<CString> texts;
    std::vector<UINT> formats;

private:
    CBitmap m_bitmap;
    HGDIOBJ m_hOld;
};

TEST(TabGeometry, PathEllipsisCutsTheMiddleAsLittleAsPossible)
{
    OpenPaintManager pm;
    RecordingDC dc;
    CFont* pOld = dc.SelectObject(pm.GetFont());
    const CString text = _T("Quarterly report for the northern region");
    const int nFull = dc.Width(text);
    for (int nRoom : {nFull, nFull - 1, nFull / 2, nFull / 4}) {
        SCOPED_TRACE(nRoom);
        dc.texts.clear();
        dc.formats.clear();
        pm.DrawTextPathEllipsis(&dc, text, CRect(0, 0, nRoom, 20), DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        ASSERT_EQ(1u, dc.texts.size());
        const CString shown = dc.texts[0];
        EXPECT_EQ(0u, dc.formats[0] & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS));
        if (nRoom >= nFull) {
            EXPECT_EQ(text, shown);
            continue;
        }
        const int nDots = shown.Find(_T("..."));
        ASSERT_GT(nDots, 0);
        const int nKept = shown.GetLength() - 3;
        EXPECT_EQ(text.Left(nDots), shown.Left(nDots));
        EXPECT_EQ(text.Right(nKept - nDots), shown.Mid(nDots + 3));
        EXPECT_EQ(nKept / 2, nKept - nDots);   // the end keeps the smaller half
        EXPECT_LE(dc.Width(shown), nRoom);
        // One more character would not fit.
        const int n = nKept + 1;
        EXPECT_GT(dc.Width(text.Left(n - n / 2) + _T("...") + text.Right(n / 2)), nRoom);
    }

    dc.texts.clear();
    pm.DrawTextPathEllipsis(&dc, text, CRect(0, 0, 2, 20), DT_SINGLELINE);
    EXPECT_EQ(CString(_T("...")), dc.texts.at(0));

    // A path goes to the platform's path ellipsis.
    dc.texts.clear();
    dc.formats.clear();
    pm.DrawTextPathEllipsis(&dc, _T("C:\\Users\\Reports\\Quarterly.xml"), CRect(0, 0, 60, 20), DT_SINGLELINE);
    ASSERT_EQ(1u, dc.formats.size());
    EXPECT_EQ(static_cast<UINT>(DT_PATH_ELLIPSIS), dc.formats[0] & DT_PATH_ELLIPSIS);
    dc.SelectObject(pOld);
}

TEST(TabGeometry, InflateRectExTurnsTopStripSidesForEachPosition)
{
    struct Case { TiTabPosition position; CRect want; };
    // Inflating (0, 0, 100, 100) by l 1, t 2, r 3, b 4 written for a top strip.
    const Case cases[] = {
        {TiTabPositionTop, {-1, -2, 103, 104}},
        {TiTabPositionLeft, {-2, -1, 104, 103}},
        {TiTabPositionBottom, {-1, -4, 103, 102}},
        {TiTabPositionRight, {-4, -1, 102, 103}},
    };
    for (const Case& c : cases) {
        CRect rc(0, 0, 100, 100);
        CTiTabPaintManager::CAppearanceSet::InflateRectEx(rc, 1, 2, 3, 4, c.position);
        EXPECT_EQ(c.want, rc) << c.position;
        CTiTabPaintManager::CAppearanceSet::DeflateRectEx(rc, 1, 2, 3, 4, c.position);
        EXPECT_EQ(CRect(0, 0, 100, 100), rc) << c.position;
    }
}

} // namespace
