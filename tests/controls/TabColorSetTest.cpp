// The tab colour sets: every colour of each set as a theme slot (a table per
// set), the OneNote tints, text colours by state, and the fills checked at
// chosen pixels.
#include "DibSurface.h"
#include "TabSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using CColorSet = CTiTabPaintManager::CColorSet;

// An expected colour: a theme slot, or a literal colour when lit is set.
struct Want
{
    // Holds a theme slot number that Slot turns into a colour, or the raw COLORREF bits when lit
    // is true; Get chooses between them when the check runs, so slot colours come from whatever
    // theme the fixture installed.
    int value;
    bool lit = false;
    COLORREF Get() const { return lit ? static_cast<COLORREF>(value) : Slot(value); }
};
// Wraps a literal colour so it can sit in the same table rows as bare slot numbers, which
// brace-initialise a Want with lit left false.
Want L(COLORREF clr) { return Want{static_cast<int>(clr), true}; }
// N and D are short markers for the TI_CLR_NONE and TI_CLR_DITHER values, so the table rows stay
// narrow enough to read column by column.
const Want N = L(TI_CLR_NONE);
const Want D = L(TI_CLR_DITHER);

// One column of the expected-colour tables: a label for failure messages and an accessor that
// reads one colour out of a colour set.
struct Role
{
    const char* name;
    std::function<COLORREF(const CColorSet&)> get;
};

// Built once as a function-local static; its 34 entries fix the column order of every
// SetCase::want row, so adding a role means adding a value to every row at the same position.
const std::vector<Role>& Roles()
{
    static const std::vector<Role> roles = {
        {"header face start", [](const CColorSet& c) { return c.m_clrHeaderFace.m_clrStart; }},
        {"header face end", [](const CColorSet& c) { return c.m_clrHeaderFace.m_clrEnd; }},
        {"alternate header face", [](const CColorSet& c) { return c.m_clrAutoHideFace.m_clrStart; }},
        {"frame border", [](const CColorSet& c) { return c.m_clrFrameBorder; }},
        {"control face", [](const CColorSet& c) { return c.m_clrControlFace; }},
        {"border highlight", [](const CColorSet& c) { return c.m_clrBorderHighlight; }},
        {"selected tab face", [](const CColorSet& c) { return c.m_clrButtonSelected; }},
        {"normal tab face", [](const CColorSet& c) { return c.m_clrButtonNormal; }},
        {"text normal", [](const CColorSet& c) { return c.m_clrTextNormal; }},
        {"text inactive", [](const CColorSet& c) { return c.m_clrTextInactive; }},
        {"text selected", [](const CColorSet& c) { return c.m_clrTextSelected; }},
        {"text hot", [](const CColorSet& c) { return c.m_clrTextHighlight; }},
        {"text disabled", [](const CColorSet& c) { return c.m_clrTextDisabled; }},
        {"state button face", [](const CColorSet& c) { return c.m_clrStateButtonSelected.m_clrStart; }},
        {"state button border", [](const CColorSet& c) { return c.m_clrStateButtonBorder.m_clrStart; }},
        {"3-D highlight", [](const CColorSet& c) { return c.m_clrBtnHighlight; }},
        {"3-D shadow", [](const CColorSet& c) { return c.m_clrBtnShadow; }},
        {"3-D dark shadow", [](const CColorSet& c) { return c.m_clrBtnDarkShadow; }},
        {"property page border", [](const CColorSet& c) { return c.m_clrPropertyPageBorder; }},
        {"selected property page border", [](const CColorSet& c) { return c.m_clrPropertyPageBorderSelected; }},
        {"property page face light", [](const CColorSet& c) { return c.m_clrPropertyPageFaceLight; }},
        {"property page face dark", [](const CColorSet& c) { return c.m_clrPropertyPageFaceDark; }},
        {"selected line 0", [](const CColorSet& c) { return c.m_clrSelectedLines[0]; }},
        {"selected line 1", [](const CColorSet& c) { return c.m_clrSelectedLines[1]; }},
        {"selected line 2", [](const CColorSet& c) { return c.m_clrSelectedLines[2]; }},
        {"selected line 3", [](const CColorSet& c) { return c.m_clrSelectedLines[3]; }},
        {"selected line 4", [](const CColorSet& c) { return c.m_clrSelectedLines[4]; }},
        {"selected line 5", [](const CColorSet& c) { return c.m_clrSelectedLines[5]; }},
        {"normal line 0", [](const CColorSet& c) { return c.m_clrNormalLines[0]; }},
        {"normal line 1", [](const CColorSet& c) { return c.m_clrNormalLines[1]; }},
        {"normal line 2", [](const CColorSet& c) { return c.m_clrNormalLines[2]; }},
        {"normal line 3", [](const CColorSet& c) { return c.m_clrNormalLines[3]; }},
        {"normal line 4", [](const CColorSet& c) { return c.m_clrNormalLines[4]; }},
        {"normal line 5", [](const CColorSet& c) { return c.m_clrNormalLines[5]; }},
    };
    return roles;
}

// One row of the table: a colour style, an appearance and the Luna switch, plus the colour each
// role is expected to hold under that combination.
struct SetCase
{
    const char* name;
    TiTabColorStyle color;
    TiTabAppearanceStyle appearance;
    BOOL bDisableLuna;
    std::vector<Want> want;   // one per role, in the order of Roles()
};

// Literal colours, for roles whose expected value is not a theme slot.
const Want kWhite = L(RGB(255, 255, 255));
const Want kNavy = L(RGB(0, 0, 0x80));

// Seven combinations. For example, column 11 (text hot) expects the literal kNavy for both Default
// rows but slot 18 for the Office 2003 rows, and selected tab face is slot 45 with Luna colours
// but slot 15 without them.
const std::vector<SetCase>& SetCases()
{
    static const std::vector<SetCase> cases = {
        {"Default", TiTabColorDefault, TiTabAppearancePropertyPage2003, FALSE,
         {{15}, {15}, {15}, {16}, {15}, {20}, {15}, {15}, {18}, {18}, {18}, kNavy, {17}, D, {16}, {20}, {16}, {21},
          {16}, {16}, {15}, {15}, {18}, {18}, {18}, {5}, {16}, {16}, {18}, {18}, {18}, N, N, N}},
        {"Default, Excel", TiTabColorDefault, TiTabAppearanceExcel, FALSE,
         {{15}, {15}, {15}, {18}, {15}, {20}, {15}, {5}, {18}, {18}, {18}, kNavy, {17}, D, {16}, {20}, {16}, {21},
          {16}, {16}, {15}, {15}, {18}, {18}, {18}, {5}, {16}, {16}, {18}, {18}, {18}, N, N, N}},
        {"Office 2003", TiTabColorOffice2003, TiTabAppearancePropertyPage2003, FALSE,
         {{15}, {15}, {15}, {16}, {15}, {20}, {45}, {15}, {18}, {18}, {18}, {18}, {17}, {45}, {57}, {20}, {16}, {21},
          {16}, {16}, {15}, {15}, {16}, {16}, {16}, N, N, N, {16}, {16}, {16}, N, N, N}},
        {"Office 2003 without Luna", TiTabColorOffice2003, TiTabAppearancePropertyPage2003, TRUE,
         {{15}, {15}, {15}, {16}, {15}, {20}, {15}, {15}, {18}, {18}, {18}, {18}, {17}, {45}, {57}, {20}, {16}, {21},
          {16}, {16}, {15}, {15}, {16}, {16}, {16}, N, N, N, {16}, {16}, {16}, N, N, N}},
        {"Office 2003, Excel", TiTabColorOffice2003, TiTabAppearanceExcel, FALSE,
         {{15}, {15}, {15}, {16}, {15}, {20}, {45}, {15}, {18}, {18}, {18}, {18}, {17}, {45}, {57}, {20}, {16}, {21},
          {16}, {16}, {15}, {15}, {16}, {16}, {16}, N, N, N, {16}, {16}, {16}, N, N, N}},
        {"Whidbey", TiTabColorWhidbey, TiTabAppearanceFlat, FALSE,
         {{15}, {15}, {15}, {16}, {15}, {20}, {45}, {15}, {18}, {18}, {18}, {18}, {17}, {45}, {57}, {20}, {16}, {21},
          {16}, {16}, {15}, {15}, {16}, {16}, {16}, N, N, N, {16}, {16}, {16}, N, N, N}},
        {"Whidbey without Luna (classic)", TiTabColorWhidbey, TiTabAppearanceFlat, TRUE,
         {L(RGB(0xEE, 0xEE, 0xEE)), kWhite, L(RGB(0xEE, 0xEE, 0xEE)), {16}, {15}, {20}, kWhite,
          L(RGB(0xD2, 0xD2, 0xD4)), {18}, {18}, {18}, kNavy, {17}, {5}, {13}, {20}, {16}, {21}, {16}, {16}, {15}, {15},
          {18}, {16}, {18}, N, N, N, {18}, {16}, {18}, {5}, {16}, N}},
    };
    return cases;
}

// One paint manager per test; Make reconfigures it for each table row, and other tests use pm
// directly with its default settings.
class TabColorSet : public NumberedTheme
{
protected:
    // A paint manager with the case's appearance, options and colour set.
    CTiTabPaintManager& Make(const SetCase& c)
    {
        // Each call sets all three options, so a row never inherits the appearance, Luna switch or
        // colour style that the previous row set.
        pm.SetAppearance(c.appearance);
        pm.DisableLunaColors(c.bDisableLuna);
        pm.SetColor(c.color);
        return pm;
    }
    CTiTabPaintManager pm;
};

TEST_F(TabColorSet, EveryColourOfEverySetComesFromItsThemeSlot)
{
    const std::vector<Role>& roles = Roles();
    for (const SetCase& c : SetCases()) {
        // A row whose length drifts from Roles() stops the test here, before want[i] could be read
        // past its end.
        ASSERT_EQ(roles.size(), c.want.size()) << c.name;
        // The colour set belongs to pm and is read straight after Make, so it reflects this row's
        // settings.
        const CColorSet& colors = *Make(c).GetColorSet();
        for (size_t i = 0; i < roles.size(); ++i)
            EXPECT_EQ(c.want[i].Get(), roles[i].get(colors)) << c.name << ": " << roles[i].name;
    }
}

TEST_F(TabColorSet, TheSlotsTheTablesNameHoldDistinctColours)
{
    // Otherwise a set reading the wrong slot could pass the table above.
    const int slots[] = {5, 13, 15, 16, 17, 18, 20, 21, 45, 57};
    for (int a : slots) {
        for (int b : slots) {
            if (a < b) {
                EXPECT_NE(Slot(a), Slot(b)) << a << " and " << b;
            }
        }
    }
}

// Swaps the system colour source through the colour manager singleton, then checks that
// RefreshMetrics rebuilds the set from it.
TEST_F(TabColorSet, RefreshFollowsTheSystemColours)
{
    pm.SetColor(TiTabColorDefault);
    const COLORREF before = pm.GetColorSet()->m_clrControlFace;
    CTiColorManager::Instance()->SetGetSysColorPtr(ChangedFaceSysColor);
    pm.RefreshMetrics();
    // The inequality guards against kChangedFace happening to equal the original face, which would
    // let the next check pass without a refresh.
    EXPECT_NE(before, pm.GetColorSet()->m_clrControlFace);
    EXPECT_EQ(kChangedFace, pm.GetColorSet()->m_clrControlFace);
}

TEST(TabOneNoteColor, EachMarkerHasItsTintAndOtherValuesStayAsTheyAre)
{
    // The markers are consecutive values starting at 0x1000000, and tints[i] is the expected
    // colour for marker i.
    const COLORREF tints[] = {0xE4A88A, 0x75DBFF, 0x9FCDBD, 0x9F9EF0, 0xE1A6BA, 0xB4BF9A, 0x83B6F7, 0xC0ABD8};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(tints[i], CTiTabPaintManager::GetOneNoteColor(static_cast<TiTabOneNoteColor>(0x1000000 + i)));
    // The named red marker gives the fourth tint, so it is the marker at offset 3.
    EXPECT_EQ(0x9F9EF0u, CTiTabPaintManager::GetOneNoteColor(TiTabOneNoteColorRed));
    // Values outside the eight markers are returned unchanged. These include 0x1000008, just past
    // the last marker, and values above and below the marker range.
    for (COLORREF other : {0x1000008u, 0xFFFFFFu, 0u, 0xFFFFFFFFu, 0x0FFFFFFFu})
        EXPECT_EQ(other, CTiTabPaintManager::GetOneNoteColor(static_cast<TiTabOneNoteColor>(other)));
}

// ---------------------------------------------------------------------------
// Text colours and item colours
// ---------------------------------------------------------------------------

class TabItemColors : public NumberedTheme
{
protected:
    // Four 40-pixel flat tabs, with item 1 selected and item 2 disabled, so items 0 and 3 are
    // normal. This gives one tab in each state the tests below need.
    void SetUp() override
    {
        NumberedTheme::SetUp();
        tabs.Setup(new FixedLength<Flat>, {40, 40, 40, 40});
        tabs.PaintManager().SetColor(TiTabColorDefault);
        // Points into the paint manager's current set; tests write fields through it, and they
        // must fetch it again after changing the colour style.
        colors = tabs.GetColorSet();
        tabs.SetCurSel(1);
        tabs.GetItem(2)->SetEnabled(FALSE);
    }
    // Lets the colour set choose the text colour for an item on a throwaway 4 by 4 surface, then
    // reads that choice back from the device context.
    COLORREF TextColor(int nItem)
    {
        CDibSurface surface(4, 4);
        colors->SetTextColor(&surface.DC(), tabs.GetItem(nItem));
        return surface.DC().GetTextColor();
    }
    HeadlessTabs tabs;
    CColorSet* colors = nullptr;
};

TEST_F(TabItemColors, TextColourByState)
{
    // Each state gets a distinct red value, so a wrong pick shows which field was used.
    colors->m_clrTextNormal = RGB(1, 0, 0);
    colors->m_clrTextSelected = RGB(2, 0, 0);
    colors->m_clrTextDisabled = RGB(3, 0, 0);
    colors->m_clrTextInactive = RGB(4, 0, 0);
    EXPECT_EQ(RGB(1, 0, 0), TextColor(0));
    EXPECT_EQ(RGB(2, 0, 0), TextColor(1));
    EXPECT_EQ(RGB(3, 0, 0), TextColor(2));
    // With the strip inactive, both the normal tab and the selected tab switch to the inactive
    // colour.
    tabs.SetActive(FALSE);
    EXPECT_EQ(RGB(4, 0, 0), TextColor(0));
    EXPECT_EQ(RGB(4, 0, 0), TextColor(1));
    EXPECT_EQ(RGB(3, 0, 0), TextColor(2));   // disabled wins
}

TEST_F(TabItemColors, ItemFacesAndTheClientFollowTheSelectionOrTheTints)
{
    // With tints off, the face comes from the selected or normal field according to the selection.
    EXPECT_EQ(colors->m_clrButtonSelected, colors->GetItemColor(tabs.GetItem(1)));
    EXPECT_EQ(colors->m_clrButtonNormal, colors->GetItemColor(tabs.GetItem(0)));
    // With OneNote colours on, items take the tints in index order: item 0 gets the first tint and
    // item 1 the second, regardless of selection.
    tabs.PaintManager().SetOneNoteColors(TRUE);
    EXPECT_EQ(0xE4A88Au, colors->GetItemColor(tabs.GetItem(0)));
    EXPECT_EQ(0x75DBFFu, colors->GetItemColor(tabs.GetItem(1)));
    // A colour set on the item itself is returned as given.
    tabs.GetItem(3)->SetColor(RGB(10, 20, 30));
    EXPECT_EQ(RGB(10, 20, 30), colors->GetItemColor(tabs.GetItem(3)));

    CDibSurface surface(20, 20);
    // The client takes the selected item's colour. Item 1 is selected, so it is filled with its
    // tint, and the fill colour is also the return value.
    EXPECT_EQ(0x75DBFFu, colors->FillClient(&surface.DC(), CRect(0, 0, 20, 20), &tabs));
    EXPECT_TRUE(surface.IsFilled(CRect(0, 0, 20, 20), 0x75DBFF));
}

// ---------------------------------------------------------------------------
// Fills at chosen pixels
// ---------------------------------------------------------------------------

TEST_F(TabColorSet, GradientsRunFromTheOuterSideTowardTheClient)
{
    // bAcross marks the left and right positions, where the gradient runs horizontally instead of
    // vertically.
    struct Case { TiTabPosition position; BOOL bInvert; bool bDarkAtStart; bool bAcross; };
    const Case cases[] = {
        {TiTabPositionTop, FALSE, true, false},    {TiTabPositionBottom, FALSE, false, false},
        {TiTabPositionLeft, FALSE, true, true},    {TiTabPositionRight, FALSE, false, true},
        {TiTabPositionTop, TRUE, false, false},    {TiTabPositionRight, TRUE, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + (c.bInvert ? " inverted" : ""));
        pm.m_bInvertGradient = c.bInvert;
        CDibSurface surface(64, 64);
        pm.GetColorSet()->GradientFill(&surface.DC(), CRect(0, 0, 64, 64), RGB(0, 0, 0), RGB(255, 255, 255),
                                       c.position);
        // start is always the top-left pixel. end is the far pixel along the gradient direction,
        // and across is the far pixel at right angles to it. For Top, end is (0,63) and across is
        // (63,0).
        const COLORREF start = surface.Pixel(0, 0);
        const COLORREF end = c.bAcross ? surface.Pixel(63, 0) : surface.Pixel(0, 63);
        const COLORREF across = c.bAcross ? surface.Pixel(0, 63) : surface.Pixel(63, 0);
        EXPECT_EQ(start, across);   // bands run across the gradient
        // A red channel below 40 counts as the black end. For example, Top gives a dark start,
        // while Top inverted and Bottom give a light start.
        EXPECT_EQ(c.bDarkAtStart, GetRValue(start) < 40);
        EXPECT_EQ(!c.bDarkAtStart, GetRValue(end) < 40);
    }
}

TEST_F(TabItemColors, DefaultSelectedStateButtonIsDitheredOthersEtched)
{
    // The surface is prefilled with RGB(1, 2, 3), so any pixel the fill leaves alone can be told
    // apart from the painted ones.
    CDibSurface surface(40, 24, RGB(1, 2, 3));
    const CRect rc(0, 0, 40, 24);
    colors->FillStateButton(&surface.DC(), rc, tabs.GetItem(1));
    // The 8 by 8 pattern of face and highlight, inside a shadow frame.
    for (int y = 1; y < 23; ++y) {
        for (int x = 1; x < 39; ++x)
            ASSERT_EQ(((x + y) % 2) ? Slot(20) : Slot(15), surface.Pixel(x, y)) << x << "," << y;
    }
    // The corners belong to the slot 16 frame around the pattern.
    EXPECT_EQ(Slot(16), surface.Pixel(0, 0));
    EXPECT_EQ(Slot(16), surface.Pixel(39, 23));

    CDibSurface etched(40, 24, RGB(1, 2, 3));
    colors->FillStateButton(&etched.DC(), rc, tabs.GetItem(0));
    // For the unselected tab only an etched edge is drawn: column 38 is slot 16 and column 39 is
    // slot 20 over rows 2 to 21. Their end rows and the centre keep the prefill.
    EXPECT_TRUE(etched.IsFilled(CRect(38, 2, 39, 22), Slot(16)));
    EXPECT_TRUE(etched.IsFilled(CRect(39, 2, 40, 22), Slot(20)));
    EXPECT_EQ(RGB(1, 2, 3), etched.Pixel(38, 1));
    EXPECT_EQ(RGB(1, 2, 3), etched.Pixel(38, 22));
    EXPECT_EQ(RGB(1, 2, 3), etched.Pixel(20, 12));
}

TEST_F(TabItemColors, Office2003TabsAreGradientsFromALightShadeToTheFace)
{
    tabs.PaintManager().SetColor(TiTabColorOffice2003);
    colors = tabs.GetColorSet();
    CDibSurface surface(30, 128);
    const COLORREF face = colors->m_clrButtonNormal;
    // The returned colour is the tab's normal face, and it is also the colour at the bottom of the
    // gradient.
    EXPECT_EQ(face, colors->FillPropertyButton(&surface.DC(), CRect(0, 0, 30, 128), tabs.GetItem(0)));
    // The top row is the face lightened toward white with a factor of 300. The tolerance of 2
    // allows for rounding in the gradient steps.
    EXPECT_TRUE(Near(CTiGdiHelper::LightColor(face, RGB(255, 255, 255), 300), surface.Pixel(5, 0), 2));
    EXPECT_TRUE(Near(face, surface.Pixel(5, 127), 2));

    // Whidbey's classic look takes the same gradient; with Luna colours its tabs are solid.
    tabs.PaintManager().SetColor(TiTabColorWhidbey);
    // TRUE is the classic look, which has a gradient so the top and bottom differ; FALSE gives a
    // solid tab. In both cases the returned colour is the bottom pixel.
    for (BOOL bClassic : {TRUE, FALSE}) {
        tabs.PaintManager().DisableLunaColors(bClassic);
        colors = tabs.GetColorSet();
        CDibSurface tab(30, 128);
        const COLORREF clr = colors->FillPropertyButton(&tab.DC(), CRect(0, 0, 30, 128), tabs.GetItem(0));
        EXPECT_EQ(bClassic, tab.Pixel(5, 0) != tab.Pixel(5, 127)) << bClassic;
        EXPECT_EQ(clr, tab.Pixel(5, 127));
    }
}

// A navigate button whose states the test sets.
class StateButton : public CTiTabManagerNavigateButton
{
public:
    // A back button that is always shown; Set writes its enabled, pressed and hot fields directly
    // instead of going through mouse input.
    explicit StateButton(CTiTabManager* pManager) : CTiTabManagerNavigateButton(pManager, idBack, showAlways) {}
    void Set(BOOL bEnabled, BOOL bPressed, BOOL bHot)
    {
        m_bEnabled = bEnabled;
        m_bPressed = bPressed;
        m_bHighlighted = bHot;
    }

protected:
    // Both overrides do nothing, so the button neither acts when executed nor draws an entry of
    // its own.
    void OnExecute(BOOL) override {}
    void DrawEntry(CDC*, CRect) override {}
};

TEST_F(TabItemColors, NavigateButtonBackgroundsAndGlyphColours)
{
    const COLORREF kUntouched = RGB(1, 2, 3);
    // fill is checked at the centre pixel and topLeft and bottomRight at the corners. nGlyph is
    // the slot expected as the text colour, and nOffset is how far the rectangle should move.
    struct Case
    {
        TiTabColorStyle color;
        BOOL bEnabled, bPressed, bHot;
        COLORREF fill, topLeft, bottomRight;
        int nGlyph;
        int nOffset;
    };
    // Default pressed and hot is sunken: slot 16 at the top left, slot 20 at the bottom right, and
    // the rectangle moved by 1. Hot alone reverses the corners, and disabled or idle paints
    // nothing. Office 2003 uses slots 56, 44 and 49 when pressed and hot, and slots 55, 43 and 47
    // for pressed or hot alone.
    const Case cases[] = {
        {TiTabColorDefault, TRUE, TRUE, TRUE, kUntouched, Slot(16), Slot(20), 18, 1},
        {TiTabColorDefault, TRUE, FALSE, TRUE, kUntouched, Slot(20), Slot(16), 18, 0},
        {TiTabColorDefault, FALSE, TRUE, TRUE, kUntouched, kUntouched, kUntouched, 18, 0},
        {TiTabColorDefault, TRUE, FALSE, FALSE, kUntouched, kUntouched, kUntouched, 18, 0},
        {TiTabColorOffice2003, TRUE, TRUE, TRUE, Slot(56), Slot(44), Slot(44), 49, 0},
        {TiTabColorOffice2003, TRUE, TRUE, FALSE, Slot(55), Slot(43), Slot(43), 47, 0},
        {TiTabColorOffice2003, TRUE, FALSE, TRUE, Slot(55), Slot(43), Slot(43), 47, 0},
        {TiTabColorOffice2003, TRUE, FALSE, FALSE, kUntouched, kUntouched, kUntouched, 18, 0},
        {TiTabColorWhidbey, TRUE, FALSE, TRUE, Slot(55), Slot(43), Slot(43), 47, 0},
    };
    // One button serves every case; Set replaces its state before each fill.
    StateButton button(&tabs);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.color) + " " + std::to_string(c.bEnabled) + std::to_string(c.bPressed) +
                     std::to_string(c.bHot));
        tabs.PaintManager().SetColor(c.color);
        button.Set(c.bEnabled, c.bPressed, c.bHot);
        // A new 14 by 15 surface per case, prefilled with kUntouched, so the expected kUntouched
        // pixels show where nothing was painted.
        CDibSurface surface(14, 15, kUntouched);
        CRect rc(0, 0, 14, 15);
        tabs.PaintManager().FillNavigateButton(&surface.DC(), &button, rc);
        EXPECT_EQ(c.topLeft, surface.Pixel(0, 0));
        EXPECT_EQ(c.bottomRight, surface.Pixel(13, 14));
        EXPECT_EQ(c.fill, surface.Pixel(7, 7));
        // The text colour left in the device context is the glyph colour the fill chose.
        EXPECT_EQ(Slot(c.nGlyph), surface.DC().GetTextColor());
        // The fill can move rc. For example, a 1-pixel offset turns (0,0,14,15) into (1,1,15,16),
        // and an offset of 0 leaves it as it was.
        EXPECT_EQ(CRect(c.nOffset, c.nOffset, 14 + c.nOffset, 15 + c.nOffset), rc);
    }
}

} // namespace
