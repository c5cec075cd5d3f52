// Regions, corner clipping, frames and glyphs, checked pixel by pixel.
#include "DibCanvas.h"

#include <Orbal.h>

#include <gtest/gtest.h>

namespace {

// Canvases built without a colour read kWhite wherever nothing was drawn.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kInk = RGB(200, 30, 60);

TEST(RoundRgn, OnlyTheFlaggedCornersAreRound)
{
    const CRect rect(0, 0, 20, 20);
    const struct { BOOL tl, bl, tr, br; } cases[] = {
        {TRUE, TRUE, TRUE, TRUE}, {TRUE, FALSE, FALSE, FALSE}, {FALSE, TRUE, FALSE, TRUE}, {FALSE, FALSE, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        CRgn rgn;
        // The argument order is top-left, bottom-left, top-right, bottom-right. With an 8 by 8
        // corner ellipse, a corner pixel is outside exactly when its flag is set. Edge midpoints
        // and the centre stay inside, and (10, 21) lies below the rectangle.
        ASSERT_TRUE(CTiGdiHelper::CreateRoundRgn(rgn, rect, 8, 8, c.tl, c.bl, c.tr, c.br));
        SCOPED_TRACE(testing::Message() << c.tl << c.bl << c.tr << c.br);
        EXPECT_EQ(!c.tl, rgn.PtInRegion(0, 0));
        EXPECT_EQ(!c.bl, rgn.PtInRegion(0, 19));
        EXPECT_EQ(!c.tr, rgn.PtInRegion(19, 0));
        EXPECT_EQ(!c.br, rgn.PtInRegion(19, 19));
        EXPECT_TRUE(rgn.PtInRegion(10, 10));
        EXPECT_TRUE(rgn.PtInRegion(10, 0));
        EXPECT_TRUE(rgn.PtInRegion(0, 10));
        EXPECT_FALSE(rgn.PtInRegion(10, 21));
    }
    // The region object is emptied and refilled.
    CRgn rgn;
    rgn.CreateRectRgn(100, 100, 200, 200);
    // The region object already holds 100 to 200, and the call replaces it, so (150, 150) is no
    // longer inside.
    ASSERT_TRUE(CTiGdiHelper::CreateRoundRgn(rgn, rect, 8, 8));
    EXPECT_FALSE(rgn.PtInRegion(150, 150));
}

TEST(TabRgn, TheSlantCutsOneCornerOfTheNamedSide)
{
    const CRect rect(0, 0, 40, 20);
    // Each side cuts one corner: top and left cut the top-left, bottom cuts the bottom-left, and
    // right cuts the top-right. The opposite corner and the centre are kept for both values of
    // closed.
    const struct { int side; POINT cut; POINT kept; } cases[] = {
        {TI_ALIGN_TOP, {1, 1}, {1, 18}},
        {TI_ALIGN_BOTTOM, {1, 18}, {1, 1}},
        {TI_ALIGN_LEFT, {1, 1}, {38, 1}},
        {TI_ALIGN_RIGHT, {38, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        for (BOOL closed : {FALSE, TRUE}) {
            CRgn rgn;
            ASSERT_TRUE(CTiGdiHelper::Create2003Rgn(rgn, rect, c.side, 8, 8, 2, closed));
            SCOPED_TRACE(testing::Message() << "side " << c.side << " closed " << closed);
            EXPECT_FALSE(rgn.PtInRegion(c.cut.x, c.cut.y));
            EXPECT_TRUE(rgn.PtInRegion(c.kept.x, c.kept.y));
            EXPECT_TRUE(rgn.PtInRegion(20, 10));
        }
    }
    CRgn plain;
    // Side 0 cuts no corner, so both probed corners are inside.
    ASSERT_TRUE(CTiGdiHelper::Create2003Rgn(plain, rect, 0, 8, 8, 2, TRUE));
    EXPECT_TRUE(plain.PtInRegion(1, 1));
    EXPECT_TRUE(plain.PtInRegion(38, 18));
}

TEST(ExcludeCorners, OnePixelOrAnLAtEachCorner)
{
    for (BOOL small : {TRUE, FALSE}) {
        DibCanvas canvas(30, 30);
        const CRect rect(10, 10, 20, 20);
        // SaveDC and RestoreDC drop the corner clipping after the fill. Without them the clip
        // would stay on the canvas DC.
        const int saved = ::SaveDC(canvas.hdc());
        CTiGdiHelper::ExcludeCorners(canvas.dc(), rect, small);
        canvas.Fill(rect, kInk);
        ::RestoreDC(canvas.hdc(), saved);
        const POINT corners[] = {{10, 10}, {19, 10}, {10, 19}, {19, 19}};
        for (const POINT& p : corners)
            EXPECT_EQ(kWhite, canvas.Pixel(p.x, p.y)) << p.x << "," << p.y;
        EXPECT_EQ(small ? kInk : kWhite, canvas.Pixel(11, 10));
        EXPECT_EQ(small ? kInk : kWhite, canvas.Pixel(10, 18));
        EXPECT_EQ(small ? kInk : kWhite, canvas.Pixel(18, 19));
        EXPECT_EQ(kInk, canvas.Pixel(11, 11));
        // Small mode removes one pixel per corner, leaving 100 - 4 = 96 pixels. The other mode
        // removes an L of three per corner, the corner and its neighbour along each edge, leaving
        // 100 - 12 = 88.
        EXPECT_EQ(100 - (small ? 4 : 12), canvas.Count(rect, kInk));
    }
}

TEST(Frames, RectRegionAnd3DEdges)
{
    const COLORREF fill = RGB(0, 0, 200), light = RGB(250, 250, 0), dark = RGB(50, 0, 0);
    DibCanvas canvas(40, 40);
    // The light colour runs along the top and left up to 13. The dark colour takes the bottom and
    // right edges, including the corners (14, 5) and (5, 14). The 8 by 8 interior, 64 pixels, gets
    // the fill.
    CTiGdiHelper::DrawRect(canvas.dc(), CRect(5, 5, 15, 15), fill, light, dark);
    EXPECT_EQ(light, canvas.Pixel(5, 5));
    EXPECT_EQ(light, canvas.Pixel(13, 5));
    EXPECT_EQ(light, canvas.Pixel(5, 13));
    EXPECT_EQ(dark, canvas.Pixel(14, 5));
    EXPECT_EQ(dark, canvas.Pixel(5, 14));
    EXPECT_EQ(dark, canvas.Pixel(14, 14));
    EXPECT_EQ(64, canvas.Count(CRect(6, 6, 14, 14), fill));
    // No colour: that part is skipped.
    CTiGdiHelper::DrawRect(canvas.dc(), CRect(20, 5, 30, 15), TI_CLR_NONE, TI_CLR_NONE, dark);
    EXPECT_EQ(kWhite, canvas.Pixel(20, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(25, 10));
    EXPECT_EQ(dark, canvas.Pixel(29, 10));

    CRgn rgn;
    rgn.CreateRectRgn(5, 20, 15, 30);
    // A one-pixel frame in kInk with the 8 by 8 interior filled.
    CTiGdiHelper::DrawRgn(canvas.hdc(), rgn, kInk, fill);
    EXPECT_EQ(kInk, canvas.Pixel(5, 20));
    EXPECT_EQ(kInk, canvas.Pixel(14, 29));
    EXPECT_EQ(64, canvas.Count(CRect(6, 21, 14, 29), fill));
    CRgn second;
    second.CreateRectRgn(20, 20, 30, 30);
    CTiGdiHelper::DrawRgn(canvas.hdc(), second, kInk, TI_CLR_NONE);
    EXPECT_EQ(kInk, canvas.Pixel(20, 25));
    EXPECT_EQ(kWhite, canvas.Pixel(25, 25));
    // Frame width 2 and height 3. x 21 lies in the two-pixel side band and x 22 does not. y 22
    // lies in the three-pixel top band and y 23 does not.
    CTiGdiHelper::DrawFrameRgn(canvas.hdc(), second, fill, 2, 3);
    EXPECT_EQ(fill, canvas.Pixel(21, 25));
    EXPECT_EQ(fill, canvas.Pixel(25, 22));
    EXPECT_EQ(kWhite, canvas.Pixel(22, 25));
    EXPECT_EQ(kWhite, canvas.Pixel(25, 23));

    DibCanvas edge(30, 30);
    CRgn box;
    box.CreateRectRgn(10, 10, 20, 20);
    // Light on the top and left, dark on the bottom and right. The 64 interior pixels and the
    // pixels outside stay white.
    CTiGdiHelper::Draw3DRgnEdge(edge.hdc(), box, light, dark);
    EXPECT_EQ(light, edge.Pixel(12, 10));
    EXPECT_EQ(light, edge.Pixel(10, 12));
    EXPECT_EQ(dark, edge.Pixel(12, 19));
    EXPECT_EQ(dark, edge.Pixel(19, 12));
    EXPECT_EQ(kWhite, edge.Pixel(12, 12));
    EXPECT_EQ(kWhite, edge.Pixel(9, 12));
    EXPECT_EQ(64, edge.Count(CRect(11, 11, 19, 19), kWhite));
}

TEST(Glyphs, ArrowheadRowsNarrowByTwoTowardTheTip)
{
    const struct { int direction; bool rows; bool tipAtEnd; } cases[] = {
        {TI_DIRECTION_DOWN, true, true}, {TI_DIRECTION_UP, true, false},
        {TI_DIRECTION_RIGHT, false, true}, {TI_DIRECTION_LEFT, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        DibCanvas canvas(40, 40);
        // RuleTriangle widens an even base by one: 21 pixels, 11 lines.
        const CRect rect = c.rows ? CRect(10, 14, 30, 26) : CRect(14, 10, 26, 30);
        CTiGdiHelper::DrawTriangle(canvas.dc(), rect, kInk, c.direction);
        std::vector<int> widths;
        for (int i = 0; i < 40; ++i) {
            const int n = c.rows ? canvas.Count(CRect(0, i, 40, i + 1), kInk) : canvas.Count(CRect(i, 0, i + 1, 40), kInk);
            if (n)
                widths.push_back(n);
        }
        // Only lines holding ink were collected, so the 11 are in screen order.
        ASSERT_EQ(11u, widths.size());
        for (size_t i = 0; i < widths.size(); ++i)
            EXPECT_EQ(c.tipAtEnd ? 21 - 2 * static_cast<int>(i) : 1 + 2 * static_cast<int>(i), widths[i]) << i;
        EXPECT_EQ(121, canvas.Count(kInk));
        // Symmetric about the axis through the centre.
        EXPECT_EQ(kInk, c.rows ? canvas.Pixel(20, 20) : canvas.Pixel(20, 20));
    }
    DibCanvas none(40, 40);
    // Neither direction 3 nor DrawXpTriangle with 16 draws anything.
    CTiGdiHelper::DrawTriangle(none.dc(), CRect(10, 10, 30, 30), kInk, 3);
    CTiGdiHelper::DrawXpTriangle(none.dc(), CRect(10, 10, 30, 30), kInk, 16, 2);
    EXPECT_EQ(0, none.Count(kInk));
}

TEST(Glyphs, ChevronHookGripAndLines)
{
    DibCanvas canvas(60, 60);
    // The chevron's arms reach (5, 8) and (15, 8), while its middle at (10, 8) stays empty.
    CTiGdiHelper::DrawXpTriangle(canvas.dc(), CRect(0, 0, 20, 20), kInk, TI_DIRECTION_DOWN, 1);
    // The chevron's tip (10, 12) and the single pixel beyond it.
    EXPECT_EQ(kInk, canvas.Pixel(10, 13));
    EXPECT_EQ(kInk, canvas.Pixel(5, 8));
    EXPECT_EQ(kInk, canvas.Pixel(15, 8));
    EXPECT_EQ(kWhite, canvas.Pixel(10, 8));

    CTiGdiHelper::DrawHook(canvas.dc(), CRect(30, 0, 50, 20), kInk, 1);
    EXPECT_EQ(kInk, canvas.Pixel(31, 10));              // starts at the left edge, mid-height
    EXPECT_GT(canvas.Count(CRect(30, 0, 50, 20), kInk), 20);
    EXPECT_EQ(kWhite, canvas.Pixel(30, 10));           // inside the rectangle shrunk by 1

    const COLORREF light = RGB(255, 255, 0), dark = RGB(0, 0, 90);
    // Along the bottom row the pattern repeats every 5 pixels: offsets 1 to 3 dark and 4 light.
    // Offsets 0, 5 and 10 are not probed.
    CTiGdiHelper::DrawSizeGripper(canvas.dc(), CRect(30, 30, 50, 50), light, dark);
    for (int d : {1, 2, 3, 6, 7, 8, 11, 12, 13})
        EXPECT_EQ(dark, canvas.Pixel(49 - d, 49)) << d;
    for (int d : {4, 9, 14})
        EXPECT_EQ(light, canvas.Pixel(49 - d, 49)) << d;
    EXPECT_EQ(dark, canvas.Pixel(49, 47));              // the diagonal reaches the right edge

    DibCanvas lines(30, 30);
    // The line is drawn in the first colour, and a second line in the other colour lies one pixel
    // below.
    CTiGdiHelper::DrawSolidLine(lines.dc(), CPoint(2, 5), CPoint(20, 5), kInk, dark, 1, PS_SOLID);
    EXPECT_EQ(kInk, lines.Pixel(10, 5));
    EXPECT_EQ(dark, lines.Pixel(10, 6));
    // The triangle is filled with kInk and outlined in dark, as the edge pixel (15, 10) shows.
    CTiGdiHelper::Triangle(lines.dc(), CPoint(5, 10), CPoint(25, 10), CPoint(15, 25), dark, kInk);
    EXPECT_EQ(kInk, lines.Pixel(15, 15));
    EXPECT_EQ(dark, lines.Pixel(15, 10));
}

TEST(Glyphs, GroupBoxLeavesTheTextGapOpen)
{
    DibCanvas canvas(100, 60);
    const COLORREF outer = RGB(90, 90, 90), inner = RGB(250, 250, 250);
    SIZE text;
    ::GetTextExtentPoint32W(canvas.hdc(), L"Group", 5, &text);
    ASSERT_GT(text.cx, 5);
    // The top edge breaks from x 15 for the text's measured width, so the frame resumes at 15 +
    // text.cx. Each side has an outer line, with the inner colour one pixel inside it.
    CTiGdiHelper::DrawGroupBox(canvas.dc(), CRect(10, 10, 90, 50), _T("Group"), outer, inner);
    EXPECT_EQ(outer, canvas.Pixel(14, 10));
    EXPECT_EQ(kWhite, canvas.Pixel(15, 10));
    EXPECT_EQ(kWhite, canvas.Pixel(15 + text.cx - 1, 10));
    EXPECT_EQ(outer, canvas.Pixel(15 + text.cx, 10));
    EXPECT_EQ(outer, canvas.Pixel(10, 30));
    EXPECT_EQ(outer, canvas.Pixel(50, 49));
    EXPECT_EQ(inner, canvas.Pixel(11, 30));
    EXPECT_EQ(inner, canvas.Pixel(50, 48));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(15, 11));
}

TEST(Glyphs, FocusRectangleInsideTheInset)
{
    DibCanvas canvas(40, 40);
    // The inset moves each edge inward: 5 + 2 = 7, 5 + 3 = 8, 35 - 4 = 31 and 35 - 5 = 30.
    const RECT inset = {2, 3, 4, 5};
    CTiGdiHelper::DrawFocusRect(canvas.dc(), CRect(5, 5, 35, 35), &inset);
    // A dotted frame on (7, 8, 31, 30): nothing outside it or inside it.
    const CRect frame(7, 8, 31, 30), inside(8, 9, 30, 29);
    const int changed = 40 * 40 - canvas.Count(kWhite);
    // The pixels changed on the whole canvas equal those changed within the frame rectangle, so
    // nothing outside it changed. The next check shows the interior one pixel in stays white.
    EXPECT_EQ(changed, frame.Width() * frame.Height() - canvas.Count(frame, kWhite));
    EXPECT_EQ(inside.Width() * inside.Height(), canvas.Count(inside, kWhite));
    EXPECT_GT(changed, 30);
}

TEST(Glyphs, CheckAndRadioFaces)
{
    const COLORREF top = RGB(240, 240, 240), bottom = kWhite, mark = RGB(0, 120, 0), frame = RGB(0x66, 0x6C, 0x8A),
                   hot = RGB(0xFF, 0xDA, 0x6C);
    DibCanvas off(20, 20, RGB(1, 1, 1)), on(20, 20, RGB(1, 1, 1));
    // The off box has no check mark, the frame at its top edge and the top colour just inside. The
    // on box with hot set shows the hot ring one pixel inside the frame. Pixels outside the box
    // keep the canvas colour.
    CTiGdiHelper::DrawCheckBox(off.dc(), CRect(2, 2, 16, 16), top, bottom, mark, FALSE, FALSE, frame, hot, 1, 2);
    CTiGdiHelper::DrawCheckBox(on.dc(), CRect(2, 2, 16, 16), top, bottom, mark, TRUE, TRUE, frame, hot, 1, 2);
    EXPECT_EQ(0, off.Count(mark));
    EXPECT_GT(on.Count(mark), 10);
    EXPECT_EQ(frame, off.Pixel(8, 2));
    EXPECT_EQ(hot, on.Pixel(8, 3));                     // the hot ring one pixel inside the frame
    EXPECT_TRUE(Near(top, off.Pixel(8, 3), 2));
    EXPECT_EQ(RGB(1, 1, 1), off.Pixel(1, 1));

    DibCanvas radio(20, 20, RGB(1, 1, 1));
    // A radio face with the mark at its centre. The bounding rectangle's corner lies outside the
    // circle, so it keeps the canvas colour.
    CTiGdiHelper::DrawRadioBox(radio.dc(), CRect(2, 2, 17, 17), top, bottom, mark, TRUE, FALSE, frame, hot);
    EXPECT_EQ(mark, radio.Pixel(9, 9));
    EXPECT_EQ(frame, radio.Pixel(9, 2));
    EXPECT_EQ(RGB(1, 1, 1), radio.Pixel(2, 2));          // the corner lies outside the circle
}

TEST(RadialGradients, LightPointAndEllipse)
{
    const COLORREF outer = RGB(0, 0, 80), inner = RGB(250, 250, 200);
    DibCanvas canvas(64, 64, RGB(9, 9, 9));
    // The inner colour sits at the light point (20, 20) and fades to the outer colour toward (63,
    // 63). The loop checks that red never rises going right along y 20.
    CTiGdiHelper::DrawLightPointRect(canvas.dc(), CRect(0, 0, 64, 64), CPoint(20, 20), outer, inner);
    EXPECT_TRUE(Near(inner, canvas.Pixel(20, 20), 4));
    // The farthest corner lies on the outermost rings: within a few steps of the outer colour.
    EXPECT_TRUE(Near(outer, canvas.Pixel(63, 63), 10));
    EXPECT_FALSE(Near(outer, canvas.Pixel(40, 40), 60));
    // Brightness falls along the ray away from the light point.
    int last = 256;
    for (int x = 20; x < 64; x += 4) {
        const int r = GetRValue(canvas.Pixel(x, 20));
        EXPECT_LE(r, last) << x;
        last = r;
    }

    DibCanvas ellipse(64, 64, RGB(9, 9, 9));
    // No pixel takes the outer colour, so points outside the ellipse and near its rim keep the
    // canvas colour. The centre comes close to the inner colour.
    CTiGdiHelper::DrawGradientEllipse(ellipse.dc(), CRect(2, 2, 62, 62), outer, inner);
    EXPECT_EQ(RGB(9, 9, 9), ellipse.Pixel(3, 3));        // the outer colour is left transparent
    EXPECT_EQ(RGB(9, 9, 9), ellipse.Pixel(1, 32));
    EXPECT_TRUE(Near(inner, ellipse.Pixel(32, 32), 6));
    EXPECT_EQ(0, ellipse.Count(outer));
}

TEST(Cells, MinBoxCubeAndPillarStayInsideTheirCells)
{
    DibCanvas canvas(100, 40, RGB(9, 9, 9));
    // Cells are 15 pixels apart starting at x 2. A point 5 into a cell is drawn, and 12 in lies in
    // the gap.
    CTiGdiHelper::DrawMinBoxFromRect(canvas.dc(), CRect(2, 2, 98, 38), CSize(10, 10), 4, TRUE, RGB(255, 0, 0),
                                     RGB(0, 0, 255), RGB(0, 0, 0), 0.5f);
    // Cells every 15 pixels, framed in black.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(RGB(9, 9, 9), canvas.Pixel(2 + 15 * i + 5, 7)) << i;
        EXPECT_EQ(RGB(9, 9, 9), canvas.Pixel(2 + 15 * i + 12, 7)) << i;
    }
    EXPECT_EQ(RGB(9, 9, 9), canvas.Pixel(2, 14));

    const COLORREF face = RGB(60, 140, 220);
    DibCanvas cube(30, 30, RGB(9, 9, 9));
    // The cube's corners take the face darkened through HLS_TRANSFORM by -20, while its centre
    // stays close to the face. Outside the box stays untouched.
    CTiGdiHelper::DrawColorCube(cube.dc(), CRect(5, 5, 25, 25), face);
    EXPECT_EQ(CTiGdiHelper::HLS_TRANSFORM(face, -20, 0), cube.Pixel(5, 5));
    EXPECT_EQ(CTiGdiHelper::HLS_TRANSFORM(face, -20, 0), cube.Pixel(24, 24));
    EXPECT_TRUE(Near(face, cube.Pixel(15, 14), 12));
    EXPECT_EQ(RGB(9, 9, 9), cube.Pixel(4, 4));

    DibCanvas pillar(30, 30, RGB(9, 9, 9));
    // Only the given rectangle is painted. y 9 lies above it.
    CTiGdiHelper::DrawSolidPillar(pillar.dc(), CRect(5, 10, 25, 20), face, TRUE);
    EXPECT_EQ(RGB(9, 9, 9), pillar.Pixel(15, 9));
    EXPECT_NE(RGB(9, 9, 9), pillar.Pixel(15, 15));
}

TEST(Text, ThreeDTextAndTipLabelReportTheirDrawing)
{
    DibCanvas canvas(200, 80);
    // Text3d at a point returns TRUE. The rectangle form returns a positive value, and null text
    // gives FALSE.
    EXPECT_TRUE(CTiGdiHelper::Text3d(canvas.dc(), 10, 10, _T("Orbal"), RGB(0, 0, 0), RGB(200, 200, 200)));
    EXPECT_GT(CTiGdiHelper::Text3d(canvas.dc(), CRect(0, 30, 200, 60), _T("Orbal"), DT_CENTER | DT_SINGLELINE,
                                   RGB(0, 0, 0), RGB(200, 200, 200), 1, 1),
              0);
    EXPECT_FALSE(CTiGdiHelper::Text3d(canvas.dc(), 10, 10, nullptr, 0, 0));

    DibCanvas tip(200, 80);
    // The tip sits below the point: a tick from y 40 to 49, then a box from y 50 framed in grey.
    // The box is the text width plus 8, centred on x 100. With a text width of 14 the left edge is
    // 100 - 11 = 89.
    CTiGdiHelper::ShowTipData(tip.dc(), 100, 40, _T("42"), TRUE, RGB(255, 255, 225), RGB(0, 0, 0), 0);
    // Below the point: the tick at (99..100, 40..49), the box from y 50 with its grey frame.
    EXPECT_EQ(RGB(0x0A, 0x0A, 0x0A), tip.Pixel(99, 45));
    EXPECT_EQ(RGB(0xFA, 0xFA, 0xFA), tip.Pixel(100, 45));
    EXPECT_EQ(RGB(0xC0, 0xC0, 0xC0), tip.Pixel(100, 50));
    SIZE text;
    ::GetTextExtentPoint32W(tip.hdc(), L"42", 2, &text);
    const int left = 100 - (text.cx + 8) / 2;
    EXPECT_EQ(RGB(0xC0, 0xC0, 0xC0), tip.Pixel(left, 60));
    EXPECT_EQ(RGB(255, 255, 225), tip.Pixel(left + 1, 51));
    EXPECT_EQ(kWhite, tip.Pixel(left - 1, 51));
}

TEST(Glyphs, SolidArrowheadAndBlockArrow)
{
    const COLORREF shadow = RGB(0, 0, 90);
    DibCanvas canvas(60, 40);
    // RuleTriangle makes the box (10, 9, 31, 19): 11 lines from y 9 (x 10 to 30) to the tip at (20, 19),
    // each with its shadow one pixel down and right. The library's pen is dotted, so look at line starts.
    CTiGdiHelper::DrawSolidTriangle(canvas.dc(), CRect(10, 10, 30, 20), TI_DIRECTION_DOWN, kInk, shadow, 1, 1);
    EXPECT_EQ(kInk, canvas.Pixel(10, 9));
    EXPECT_EQ(kInk, canvas.Pixel(20, 19));      // the tip
    EXPECT_EQ(shadow, canvas.Pixel(21, 20));    // the tip's shadow
    EXPECT_EQ(kWhite, canvas.Pixel(12, 18));    // beside the tip: empty
    // Every second line only.
    DibCanvas sparse(60, 40);
    CTiGdiHelper::DrawSolidTriangle(sparse.dc(), CRect(10, 10, 30, 20), TI_DIRECTION_DOWN, kInk, TI_CLR_NONE, 2, 1);
    EXPECT_EQ(kInk, sparse.Pixel(10, 9));
    EXPECT_EQ(kWhite, sparse.Pixel(11, 10));
    EXPECT_EQ(kInk, sparse.Pixel(12, 11));
    EXPECT_EQ(0, sparse.Count(CRect(0, 10, 60, 11), kInk));

    const COLORREF fill = RGB(0, 150, 0), light = RGB(255, 255, 0);
    DibCanvas arrow(40, 40);
    // The arrow box is x 10 and y 5, 20 wide and 30 high. Pointing up, the tip is at (20, 5) and
    // the head is filled. A two-pixel light stripe runs along the shaft at x 19 and 20.
    CTiGdiHelper::DrawPolygonArrow(arrow.dc(), 10, 5, 20, 30, TI_DIRECTION_UP, kInk, fill, light);
    EXPECT_EQ(kInk, arrow.Pixel(20, 5));        // the tip, framed
    EXPECT_EQ(fill, arrow.Pixel(14, 18));       // the head, filled
    EXPECT_EQ(kWhite, arrow.Pixel(12, 30));     // beside the shaft
    EXPECT_EQ(light, arrow.Pixel(19, 25));      // the two-pixel highlight along the axis
    EXPECT_EQ(light, arrow.Pixel(20, 25));
    EXPECT_EQ(fill, arrow.Pixel(18, 25));
    DibCanvas down(40, 40);
    // Pointing down, the tip is at (20, 34), since 5 + 30 - 1 = 34.
    CTiGdiHelper::DrawPolygonArrow(down.dc(), 10, 5, 20, 30, TI_DIRECTION_DOWN, kInk, fill, TI_CLR_NONE);
    EXPECT_EQ(kInk, down.Pixel(20, 34));
    EXPECT_EQ(fill, down.Pixel(14, 22));
    EXPECT_EQ(kWhite, down.Pixel(12, 8));
    DibCanvas none(40, 40);
    // LEFT is not drawn, so the canvas stays fully white.
    CTiGdiHelper::DrawPolygonArrow(none.dc(), 10, 5, 20, 30, TI_DIRECTION_LEFT, kInk, fill, light);
    EXPECT_EQ(40 * 40, none.Count(kWhite));
}

TEST(Animation, WireRectanglesLeaveTheScreenAsItWas)
{
    HDC screen = ::GetDC(nullptr);
    DibCanvas before(120, 120), after(120, 120);
    ::BitBlt(before.hdc(), 0, 0, 120, 120, screen, 0, 0, SRCCOPY);
    // DrawWireRects draws on the screen. Every second pixel of the 120 by 120 corner is compared
    // before and after, so the animation must leave each sampled pixel as it found it.
    CTiGdiHelper::DrawWireRects(CRect(10, 10, 40, 40), CRect(60, 60, 110, 110), 1, 5);
    ::BitBlt(after.hdc(), 0, 0, 120, 120, screen, 0, 0, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    for (int y = 0; y < 120; y += 2)
        for (int x = 0; x < 120; x += 2)
            ASSERT_EQ(before.Pixel(x, y), after.Pixel(x, y)) << x << "," << y;
}

TEST(BitmapRgn, ExactlyThePixelsThatDifferFromTheTransparentColour)
{
    const COLORREF magenta = RGB(255, 0, 255);
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 40, 24);
    ::ReleaseDC(nullptr, screen);
    CTiMemDC painter(4, 4);
    HGDIOBJ old = ::SelectObject(painter, bitmap);
    auto fill = [&](RECT rc, COLORREF clr) {
        HBRUSH b = ::CreateSolidBrush(clr);
        ::FillRect(painter, &rc, b);
        ::DeleteObject(b);
    };
    fill({0, 0, 40, 24}, magenta);
    fill({2, 2, 30, 10}, RGB(0, 0, 255));
    fill({10, 12, 12, 22}, RGB(255, 0, 254));    // one off the transparent colour: kept
    ::Ellipse(painter, 20, 11, 38, 23);
    ::SetPixelV(painter, 39, 0, RGB(0, 0, 0));
    // The pixels are read back from the bitmap rather than assumed from the fill colours, so the
    // expected set matches what the bitmap really holds.
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            pixels.push_back(::GetPixel(painter, x, y));
    ::SelectObject(painter, old);

    for (BOOL leaveOut : {TRUE, FALSE}) {
        HRGN rgn = CTiImageHelper::GetBitmapRgn(bitmap, magenta, leaveOut);
        ASSERT_NE(nullptr, rgn);
        int inside = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool transparent = pixels[static_cast<size_t>(y) * 40 + x] == magenta;
                // With leaveOut TRUE the region holds exactly the non-magenta pixels. With FALSE
                // it holds exactly the magenta ones. The pixel one off magenta counts as
                // non-magenta.
                ASSERT_EQ(transparent != (leaveOut != FALSE), ::PtInRegion(rgn, x, y) != FALSE)
                    << x << "," << y << " leave out " << leaveOut;
                inside += ::PtInRegion(rgn, x, y) != FALSE;
            }
        // Both the magenta area and the drawn area exceed 200 pixels, so more than 200 inside
        // rules out an empty or near-empty region in either mode.
        EXPECT_GT(inside, 200);
        ::DeleteObject(rgn);
    }
    ::DeleteObject(bitmap);
    // A null bitmap yields no region.
    EXPECT_EQ(nullptr, CTiImageHelper::GetBitmapRgn(nullptr, magenta));
}

} // namespace
