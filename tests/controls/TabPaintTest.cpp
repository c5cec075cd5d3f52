// Painting a strip at chosen pixels for each appearance: header and client
// fills, tab faces and outlines, the selected tab over the client's frame
// line, mirrored strips, the static frame, the Visio grip and the navigate
// button glyphs. Captions are empty, so no text pixel is read.
#include "DibSurface.h"
#include "TabSupport.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// One checked pixel. The expected colour is a function of the colour set, because the set is only
// known once the strip has been painted.
struct Pixel
{
    int x, y;
    std::function<COLORREF(CTiTabPaintManager::CColorSet&)> want;
    const char* what;
};

// A colour of the set, or of a theme slot.
auto Face(COLORREF CTiTabPaintManager::CColorSet::*member)
{
    // Reads the given member of whichever colour set is passed in.
    return [member](CTiTabPaintManager::CColorSet& colors) { return colors.*member; };
}
auto Lit(COLORREF clr)
{
    // A fixed colour that ignores the set.
    return [clr](CTiTabPaintManager::CColorSet&) { return clr; };
}
// The start colour of the header's gradient, which is what fills the header area behind the tabs.
auto Header() { return [](CTiTabPaintManager::CColorSet& colors) { return colors.m_clrHeaderFace.m_clrStart; }; }

using C = CTiTabPaintManager::CColorSet;

// One paint scenario: a factory that builds a fresh appearance set for each run, the tab position
// and the pixels to check.
struct PaintCase
{
    const char* name;
    std::function<CTiTabPaintManager::CAppearanceSet*()> make;
    TiTabPosition position;
    std::vector<Pixel> pixels;
};

// Three tabs of 40, the second selected, on a 300 by 200 control.
std::vector<PaintCase> PaintCases()
{
    // For Flat the tabs start at x 2, so the first covers 2 to 41, the selected second 42 to 81
    // and the third 82 to 121. That puts x 20 in a normal tab and x 60 in the selected one. On the
    // client's frame line, only the selected tab paints over it.
    return {
        {"Flat top", [] { return new FixedLength<Flat>; }, TiTabPositionTop,
         {{250, 10, Header(), "header past the tabs"},
          {150, 100, Face(&C::m_clrButtonSelected), "page in the selected face"},
          {0, 100, Face(&C::m_clrFrameBorder), "client frame"},
          {150, 199, Face(&C::m_clrFrameBorder), "client frame bottom"},
          {20, 10, Face(&C::m_clrButtonNormal), "normal tab face"},
          {2, 10, Face(&C::m_clrFrameBorder), "normal tab frame"},
          {20, 2, Face(&C::m_clrFrameBorder), "normal tab top"},
          {20, 21, Face(&C::m_clrFrameBorder), "client line under a normal tab"},
          {60, 10, Face(&C::m_clrButtonSelected), "selected tab face"},
          {60, 21, Face(&C::m_clrButtonSelected), "selected tab over the client line"},
          {42, 10, Face(&C::m_clrFrameBorder), "selected tab frame"}}},
        {"Flat bottom", [] { return new FixedLength<Flat>; }, TiTabPositionBottom,
         {{250, 190, Header(), "header past the tabs"},
          {20, 188, Face(&C::m_clrButtonNormal), "normal tab face"},
          {20, 178, Face(&C::m_clrFrameBorder), "client line over a normal tab"},
          {60, 178, Face(&C::m_clrButtonSelected), "selected tab over the client line"},
          {60, 197, Face(&C::m_clrFrameBorder), "selected tab's outer edge"}}},
        {"Flat left", [] { return new FixedLength<Flat>; }, TiTabPositionLeft,
         {{10, 150, Header(), "header past the tabs"},
          {21, 20, Face(&C::m_clrFrameBorder), "client line beside a normal tab"},
          {21, 60, Face(&C::m_clrButtonSelected), "selected tab over the client line"}}},
        {"PropertyPageFlat, square corners", [] { return new FixedLength<PropertyPageFlat>; }, TiTabPositionTop,
         {{2, 2, Header(), "outer corner left unpainted"},
          {42, 2, Header(), "outer corner of the next tab"},
          {3, 2, Face(&C::m_clrFrameBorder), "top edge"},
          {2, 3, Face(&C::m_clrFrameBorder), "leading edge"},
          {20, 21, Face(&C::m_clrFrameBorder), "inner corner row keeps the frame"}}},
        {"Excel top", [] { return new FixedLength<Excel>; }, TiTabPositionTop,
         {{250, 12, Header(), "header past the tabs"},
          {40, 3, Face(&C::m_clrFrameBorder), "first tab's top line"},
          {40, 12, Face(&C::m_clrButtonNormal), "first tab's face"},
          {40, 22, Face(&C::m_clrFrameBorder), "client line under a normal tab"},
          {80, 12, Face(&C::m_clrButtonSelected), "selected face"},
          {80, 22, Face(&C::m_clrButtonSelected), "selected tab over the client line"}}},
        {"PropertyPage2003 top", [] { return new FixedLength<PropertyPage2003>; }, TiTabPositionTop,
         {{250, 12, Header(), "header past the tabs"},
          {120, 3, Face(&C::m_clrPropertyPageBorder), "last tab's top edge"},
          {141, 12, Face(&C::m_clrPropertyPageBorder), "last tab's trailing edge"},
          {140, 12, Face(&C::m_clrPropertyPageFaceDark), "its inner bevel"},
          {45, 22, Face(&C::m_clrPropertyPageBorderSelected), "client line under a normal tab"},
          {80, 22, Face(&C::m_clrButtonSelected), "selected tab over the client line"},
          {80, 4, Lit(RGB(255, 255, 255)), "selected tab's inner bevel in white"}}},
        {"PropertyPage2003 bottom", [] { return new FixedLength<PropertyPage2003>; }, TiTabPositionBottom,
         {{250, 188, Header(), "header past the tabs"},
          {120, 196, Face(&C::m_clrPropertyPageBorder), "last tab's outer edge"},
          {45, 177, Face(&C::m_clrPropertyPageBorderSelected), "client line over a normal tab"},
          {80, 177, Face(&C::m_clrButtonSelected), "selected tab over the client line"}}},
    };
}

class TabPaint : public NumberedTheme
{
protected:
    // Paints a strip of three tabs of 40, the second selected.
    void Paint(HeadlessTabs& tabs, CTiTabPaintManager::CAppearanceSet* pSet, TiTabPosition position,
               CDibSurface& surface)
    {
        // Setup takes the appearance set built by the caller, so each call needs a freshly made
        // set.
        tabs.Setup(pSet, {40, 40, 40}, position);
        tabs.SetCurSel(1);
        // The whole control rectangle is drawn onto the DIB, so each pixel can then be read back.
        tabs.PaintManager().DrawTabControl(&tabs, &surface.DC(), tabs.rcControl);
    }
};

TEST_F(TabPaint, EachAppearanceAtChosenPixels)
{
    for (const PaintCase& c : PaintCases()) {
        SCOPED_TRACE(c.name);
        HeadlessTabs tabs;
        // The surface is pre-filled with RGB(1, 2, 3), so any pixel left unpainted still shows
        // that colour.
        CDibSurface surface(300, 200, RGB(1, 2, 3));
        Paint(tabs, c.make(), c.position, surface);
        // The colours are read after painting, from the set the strip is actually using.
        CTiTabPaintManager::CColorSet& colors = *tabs.GetColorSet();
        // Every pixel is painted.
        EXPECT_EQ(0, surface.CountPixels(CRect(0, 0, 300, 200), RGB(1, 2, 3)));
        for (const Pixel& p : c.pixels) {
            EXPECT_EQ(p.want(colors), surface.Pixel(p.x, p.y)) << p.what << " at " << p.x << "," << p.y;
        }
    }
}

TEST_F(TabPaint, Office2003TabsShadeFromLightToTheirFace)
{
    HeadlessTabs tabs;
    CDibSurface surface(300, 200);
    Paint(tabs, new FixedLength<PropertyPage2003>, TiTabPositionTop, surface);
    const COLORREF face = tabs.GetColorSet()->m_clrButtonNormal;
    // This is the reference light shade. The test only requires the top row to be nearer to it
    // than to the face, and the bottom row nearer to the face.
    const COLORREF light = CTiGdiHelper::LightColor(face, RGB(255, 255, 255), 300);
    auto distance = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b));
    };
    // The last tab's fill (rows 5 to 21 below its bevel line) runs from the
    // light shade down to the face, row by row.
    EXPECT_LT(distance(surface.Pixel(120, 5), light), distance(surface.Pixel(120, 5), face));
    EXPECT_LT(distance(surface.Pixel(120, 21), face), distance(surface.Pixel(120, 21), light));
    // Each row must be no farther from the face than the row above it, so the shading never goes
    // back toward light.
    for (int y = 6; y <= 21; ++y)
        EXPECT_LE(distance(surface.Pixel(120, y), face), distance(surface.Pixel(120, y - 1), face)) << y;
}

TEST_F(TabPaint, PropertyPageFlatRoundCornersLeaveTheOuterCornersUnpainted)
{
    HeadlessTabs tabs;
    auto* pSet = new FixedLength<PropertyPageFlat>;
    pSet->m_bSquareCorners = FALSE;
    CDibSurface surface(300, 200);
    Paint(tabs, pSet, TiTabPositionTop, surface);
    const COLORREF header = tabs.GetColorSet()->m_clrHeaderFace.m_clrStart;
    const COLORREF frame = tabs.GetColorSet()->m_clrFrameBorder;
    // With round corners the points (3, 2) and (2, 3), which are frame pixels with square corners,
    // stay in the header colour too. So does the corresponding corner at x 41 on the next tab.
    for (CPoint pt : {CPoint(2, 2), CPoint(3, 2), CPoint(2, 3), CPoint(41, 2)})
        EXPECT_EQ(header, surface.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
    EXPECT_EQ(frame, surface.Pixel(20, 2));
    EXPECT_EQ(frame, surface.Pixel(2, 12));
    EXPECT_EQ(frame, surface.Pixel(20, 21));   // the client side stays square
}

TEST_F(TabPaint, VisioBarsWithTheirGrip)
{
    HeadlessTabs tabs;
    CDibSurface surface(300, 200);
    Paint(tabs, new FixedLength<Visio>, TiTabPositionTop, surface);
    C& colors = *tabs.GetColorSet();
    EXPECT_EQ(colors.m_clrFrameBorder, surface.Pixel(0, 0));            // the frame round the strip
    EXPECT_EQ(colors.m_clrBorderHighlight, surface.Pixel(1, 1));        // bar 0 raised
    EXPECT_EQ(colors.m_clrFrameBorder, surface.Pixel(298, 20));
    // The grip's dashes sit on rows 5 and 7, with the button face in row 6 between them.
    EXPECT_EQ(Slot(35), surface.Pixel(292, 5));                         // grip dashes every second row
    EXPECT_EQ(Slot(35), surface.Pixel(294, 7));
    EXPECT_EQ(colors.m_clrButtonNormal, surface.Pixel(292, 6));
    EXPECT_EQ(colors.m_clrBorderHighlight, surface.Pixel(1, 180));      // the last bar at the bottom
    EXPECT_EQ(colors.m_clrControlFace, surface.Pixel(150, 100));        // the page between
}

TEST_F(TabPaint, StaticFrameAndNoBackground)
{
    HeadlessTabs tabs;
    tabs.PaintManager().m_bStaticFrame = TRUE;
    CDibSurface surface(300, 200);
    Paint(tabs, new FixedLength<Flat>, TiTabPositionTop, surface);
    C& colors = *tabs.GetColorSet();
    // The static frame takes column 0, its face fills column 1, and the client's own frame starts
    // at column 2.
    EXPECT_EQ(colors.m_clrFrameBorder, surface.Pixel(0, 100));
    EXPECT_EQ(colors.m_clrControlFace, surface.Pixel(1, 100));
    EXPECT_EQ(colors.m_clrFrameBorder, surface.Pixel(2, 100));   // the client frame inside it

    // Without the background fill the strip paints only its tabs.
    HeadlessTabs bare;
    // Without the background fill, the header area and the page keep the surface's colour, but the
    // tab faces are still painted.
    bare.PaintManager().m_bFillBackground = FALSE;
    CDibSurface clean(300, 200, RGB(1, 2, 3));
    Paint(bare, new FixedLength<Flat>, TiTabPositionTop, clean);
    EXPECT_EQ(RGB(1, 2, 3), clean.Pixel(250, 10));
    EXPECT_EQ(RGB(1, 2, 3), clean.Pixel(150, 100));
    EXPECT_EQ(bare.GetColorSet()->m_clrButtonNormal, clean.Pixel(20, 10));
}

TEST_F(TabPaint, NavigateGlyphsInTheVisualManagersColours)
{
    HeadlessTabs tabs;
    // Six tabs of 60 need more room than the 300-wide control, so the navigate buttons appear.
    tabs.Setup(new FixedLength<Flat>, {60, 60, 60, 60, 60, 60});
    CDibSurface surface(300, 200);
    tabs.PaintManager().DrawTabControl(&tabs, &surface.DC(), tabs.rcControl);
    CTiVisualManager* pVisual = CTiVisualManager::GetInstance();
    const CRect back = tabs.FindNavigateButton(CTiTabManagerNavigateButton::idBack)->GetRect();
    const CRect forward = tabs.FindNavigateButton(CTiTabManagerNavigateButton::idForward)->GetRect();
    // Back is disabled at the start, forward enabled.
    EXPECT_GT(surface.CountPixels(back, pVisual->GetTextColor(3)), 4);
    EXPECT_GT(surface.CountPixels(forward, pVisual->GetTextColor(5)), 4);
    EXPECT_EQ(0, surface.CountPixels(forward, pVisual->GetTextColor(3)));
    // No tab is painted under the buttons.
    EXPECT_EQ(0, surface.CountPixels(CRect(back.left, 3, forward.right, 4), tabs.GetColorSet()->m_clrFrameBorder));
}

} // namespace

namespace {

TEST_F(TabPaint, WorkspacePartsWithAndWithoutTheStaticFrame)
{
    HeadlessTabs tabs;
    tabs.Setup(new FixedLength<Flat>, {40});
    CTiTabPaintManager::CAppearanceSet* pSet = tabs.GetAppearanceSet();
    C& colors = *tabs.GetColorSet();
    colors.m_clrHeaderFace.SetColor(RGB(10, 20, 30), RGB(40, 50, 60));
    const COLORREF kBack = RGB(1, 2, 3);

    // Without the static frame: the client part grows by 2, splitters take the header's second colour.
    RECT rc = {10, 10, 50, 40};
    // With a null DC, the client part only adjusts the rectangle. Without the static frame it
    // grows by 2 on every side, so 10 becomes 8 and 50 becomes 52.
    pSet->DrawWorkspacePart(nullptr, &rc, TiTabWorkspacePartClient);
    EXPECT_EQ(CRect(8, 8, 52, 42), CRect(rc));
    for (TiTabWorkspacePart part : {TiTabWorkspacePartVSplitter, TiTabWorkspacePartHSplitter}) {
        CDibSurface surface(60, 60, kBack);
        RECT bar = {10, 10, 50, 40};
        pSet->DrawWorkspacePart(&surface.DC(), &bar, part);
        // Splitters fill exactly their rectangle with the header's end colour and leave the pixel
        // just outside it untouched.
        EXPECT_TRUE(surface.IsFilled(CRect(10, 10, 50, 40), RGB(40, 50, 60))) << part;
        EXPECT_EQ(kBack, surface.Pixel(9, 9));
    }

    // With it: a frame at the origin, the client's top one pixel up, splitters with their edge line.
    tabs.PaintManager().m_bStaticFrame = TRUE;
    CDibSurface frame(60, 60, kBack);
    RECT whole = {0, 0, 40, 30};
    // The frame draws a border at its outer edge and a button-face ring inside it, leaving the
    // interior as it was.
    pSet->DrawWorkspacePart(&frame.DC(), &whole, TiTabWorkspacePartFrame);
    EXPECT_EQ(colors.m_clrFrameBorder, frame.Pixel(0, 0));
    EXPECT_EQ(colors.m_clrFrameBorder, frame.Pixel(39, 29));
    EXPECT_EQ(Slot(COLOR_BTNFACE), frame.Pixel(1, 1));
    EXPECT_EQ(kBack, frame.Pixel(20, 15));
    rc = {10, 10, 50, 40};
    // With the static frame, the client rectangle only moves its top up by one, so 10 becomes 9.
    pSet->DrawWorkspacePart(nullptr, &rc, TiTabWorkspacePartClient);
    EXPECT_EQ(CRect(10, 9, 50, 40), CRect(rc));
    CDibSurface splitters(60, 60, kBack);
    RECT vertical = {10, 10, 20, 40}, horizontal = {30, 10, 50, 20};
    pSet->DrawWorkspacePart(&splitters.DC(), &vertical, TiTabWorkspacePartVSplitter);
    pSet->DrawWorkspacePart(&splitters.DC(), &horizontal, TiTabWorkspacePartHSplitter);
    EXPECT_EQ(colors.m_clrControlFace, splitters.Pixel(12, 20));
    // The vertical splitter's last column, x 19, and the horizontal splitter's last row, y 19,
    // carry the frame-border edge line, while the rest keeps the control face.
    EXPECT_TRUE(splitters.IsFilled(CRect(19, 10, 20, 40), colors.m_clrFrameBorder));
    EXPECT_TRUE(splitters.IsFilled(CRect(30, 19, 50, 20), colors.m_clrFrameBorder));
    EXPECT_EQ(colors.m_clrControlFace, splitters.Pixel(40, 12));
}

} // namespace
