// Rectangle placement of CTiGdiHelper: boxes, subtraction, unions, placement
// beside a reference inside a limit, splitting and triangle boxes.
#include <Orbal.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Formats a rectangle as its four edges, so a failed comparison prints them all. 64 chars hold
// four longs with room to spare.
std::string Str(const CRect& r)
{
    char text[64];
    std::snprintf(text, sizeof(text), "(%ld,%ld,%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

// GetBoxFromRect places a box of the given size inside rect by the side flags, and 0 means
// top-left. Centring the 20 by 10 box in 100 by 50 gives left 10 + (100 - 20) / 2 = 50 and top 20
// + (50 - 10) / 2 = 40.
TEST(Placement, BoxFromRectBySideFlags)
{
    const CRect rect(10, 20, 110, 70);
    const struct { UINT flags; CRect expected; } cases[] = {
        {0, CRect(10, 20, 30, 30)},
        {TI_ALIGN_LEFT | TI_ALIGN_TOP, CRect(10, 20, 30, 30)},
        {TI_ALIGN_RIGHT, CRect(90, 20, 110, 30)},
        {TI_ALIGN_BOTTOM, CRect(10, 60, 30, 70)},
        {TI_ALIGN_HCENTER | TI_ALIGN_VCENTER, CRect(50, 40, 70, 50)},
        {TI_ALIGN_LEFT | TI_ALIGN_VCENTER, CRect(10, 40, 30, 50)},
        {TI_ALIGN_BOTTOM | TI_ALIGN_HCENTER, CRect(50, 60, 70, 70)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(c.expected), Str(CTiGdiHelper::GetBoxFromRect(rect, CSize(20, 10), c.flags))) << c.flags;
    // A zero size gives an empty box whatever the flags.
    EXPECT_TRUE(CTiGdiHelper::GetBoxFromRect(rect, CSize(0, 0), 48).IsRectEmpty());
}

TEST(Placement, SubtractRectTakesTheOtherBoxOffItsSide)
{
    // The gap is 4 across and 2 down. The left case cuts 16 + 4 = 20, the right case 84 - 4 = 80,
    // the top case 16 + 2 = 18 and the bottom case 34 - 2 = 32. With two flags both cuts apply,
    // and an empty other box changes nothing.
    const CRect rect(0, 0, 100, 50), box(0, 0, 16, 16);
    const struct { UINT flags; CRect other; CRect expected; } cases[] = {
        {TI_ALIGN_LEFT, box, CRect(20, 0, 100, 50)},
        {TI_ALIGN_RIGHT, CRect(84, 0, 100, 16), CRect(0, 0, 80, 50)},
        {TI_ALIGN_TOP, box, CRect(0, 18, 100, 50)},
        {TI_ALIGN_BOTTOM, CRect(0, 34, 16, 50), CRect(0, 0, 100, 32)},
        {TI_ALIGN_LEFT | TI_ALIGN_TOP, box, CRect(20, 18, 100, 50)},
        {TI_ALIGN_LEFT, CRect(5, 5, 5, 30), rect},   // an empty box takes nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(c.expected), Str(CTiGdiHelper::SubtractRect(rect, c.other, c.flags, CSize(4, 2)))) << c.flags;
}

TEST(Placement, UnionRectPlacesTwoBoxesSideBySide)
{
    // Flag 0 overlays both sizes at the origin, giving the larger extent of 30 by 20. Side by side
    // the width is 16 + 4 + 30 = 50, with the taller height 20. Stacked the height is 20 + 2 + 10
    // = 32, with the wider width 30.
    const CSize a(30, 10), b(16, 20), gap(4, 2);
    const struct { UINT flags; CRect expected; } cases[] = {
        {0, CRect(0, 0, 30, 20)},                  // stacked at the origin
        {TI_ALIGN_LEFT, CRect(0, 0, 50, 20)},      // b left of a: 16 + 4 + 30
        {TI_ALIGN_RIGHT, CRect(0, 0, 50, 20)},     // b right of a
        {TI_ALIGN_TOP, CRect(0, 0, 30, 32)},       // b above a: 20 + 2 + 10
        {TI_ALIGN_BOTTOM, CRect(0, 0, 30, 32)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(c.expected), Str(CTiGdiHelper::UnionRect(a, b, c.flags, gap))) << c.flags;
}

TEST(Placement, RectBesideAReferenceInsideALimit)
{
    const CRect limit(0, 0, 1000, 700);
    // The rectangle keeps its 200 by 150 size and is moved beside the reference with gap 5, inside
    // the limit. The return value is the flags actually used. Left of x 400 gives right edge 395
    // and left 195. Left of x 100 would start at -105, so the right side is used, from 205 to 405.
    // A top at 600 plus 150 passes 700, so the bottom edges align at 650 and the top becomes 500.
    const struct { CRect reference; UINT flags; UINT used; CRect expected; } cases[] = {
        // Left and right with the top aligned to the reference's.
        {CRect(400, 100, 500, 150), TI_ALIGN_LEFT, TI_ALIGN_LEFT | TI_ALIGN_TOP, CRect(195, 100, 395, 250)},
        {CRect(400, 100, 500, 150), TI_ALIGN_RIGHT, TI_ALIGN_RIGHT | TI_ALIGN_TOP, CRect(505, 100, 705, 250)},
        // No room on the asked side: the other one.
        {CRect(100, 100, 200, 150), TI_ALIGN_LEFT, TI_ALIGN_RIGHT | TI_ALIGN_TOP, CRect(205, 100, 405, 250)},
        {CRect(900, 100, 950, 150), TI_ALIGN_RIGHT, TI_ALIGN_LEFT | TI_ALIGN_TOP, CRect(695, 100, 895, 250)},
        // No room below the reference's top: bottom edges aligned.
        {CRect(400, 600, 500, 650), TI_ALIGN_RIGHT, TI_ALIGN_RIGHT | TI_ALIGN_BOTTOM, CRect(505, 500, 705, 650)},
        // Above and below, left edges aligned or right edges when there is no room.
        {CRect(400, 300, 500, 350), TI_ALIGN_TOP, TI_ALIGN_TOP | TI_ALIGN_LEFT, CRect(400, 145, 600, 295)},
        {CRect(400, 300, 500, 350), TI_ALIGN_BOTTOM, TI_ALIGN_BOTTOM | TI_ALIGN_LEFT, CRect(400, 355, 600, 505)},
        {CRect(400, 100, 500, 150), TI_ALIGN_TOP, TI_ALIGN_BOTTOM | TI_ALIGN_LEFT, CRect(400, 155, 600, 305)},
        {CRect(900, 300, 950, 350), TI_ALIGN_BOTTOM, TI_ALIGN_BOTTOM | TI_ALIGN_RIGHT, CRect(750, 355, 950, 505)},
        // Neither side fits: centred on the reference.
        {CRect(100, 300, 900, 350), TI_ALIGN_LEFT, 48, CRect(400, 250, 600, 400)},
        // Exactly 16 or 32: centred on one axis only.
        {CRect(400, 300, 500, 350), TI_ALIGN_HCENTER, 48, CRect(7, 250, 207, 400)},
        {CRect(400, 300, 500, 350), TI_ALIGN_VCENTER, 48, CRect(350, 9, 550, 159)},
    };
    for (const auto& c : cases) {
        // Reset for each case, because the call moves rect in place and the one-axis cases keep
        // its starting x or y.
        CRect rect(7, 9, 207, 159);   // 200 by 150
        const UINT used = CTiGdiHelper::GetRectFromConsultAndLimit(rect, c.reference, limit, c.flags, 5);
        EXPECT_EQ(c.used, used) << Str(c.reference) << " flags " << c.flags;
        EXPECT_EQ(Str(c.expected), Str(rect)) << Str(c.reference) << " flags " << c.flags;
    }
}

TEST(Placement, SplitRectAcrossWidthOrHeight)
{
    CRect second;
    // Type 1 splits the width. 100 * 0.6 = 60, and the gap of 4 is taken half from each side: the
    // first part ends at 58 and the second starts at 62.
    EXPECT_EQ(Str(CRect(0, 0, 58, 40)), Str(CTiGdiHelper::SplitRect(CRect(0, 0, 100, 40), second, 1, 0.6f, 4)));
    EXPECT_EQ(Str(CRect(62, 0, 100, 40)), Str(second));
    // Type 0 splits the height. Half of 25 is truncated to 12, so the split falls at y 22, with no
    // gap.
    EXPECT_EQ(Str(CRect(0, 10, 100, 22)), Str(CTiGdiHelper::SplitRect(CRect(0, 10, 100, 35), second, 0, 0.5f, 0)));
    EXPECT_EQ(Str(CRect(0, 22, 100, 35)), Str(second));
}

TEST(Placement, RuleTriangleNudgesAndMakesTheBaseOdd)
{
    // An even base gains one pixel, and the box shifts one pixel toward the side the tip points
    // away from. UP 10 by 10 becomes right 11 and moves down 1. DOWN with the odd base 9 keeps its
    // width and moves up 1. Direction 3 leaves the box alone.
    const struct { CRect rect; int direction; CRect expected; } cases[] = {
        {CRect(0, 0, 10, 10), TI_DIRECTION_UP, CRect(0, 1, 11, 11)},
        {CRect(0, 0, 9, 10), TI_DIRECTION_DOWN, CRect(0, -1, 9, 9)},
        {CRect(0, 0, 10, 10), TI_DIRECTION_LEFT, CRect(-1, 0, 9, 11)},
        {CRect(0, 0, 10, 9), TI_DIRECTION_RIGHT, CRect(1, 0, 11, 9)},
        {CRect(0, 0, 10, 10), 3, CRect(0, 0, 10, 10)},
    };
    for (const auto& c : cases) {
        CRect r = c.rect;
        CTiGdiHelper::RuleTriangle(r, c.direction);
        EXPECT_EQ(Str(c.expected), Str(r)) << c.direction;
    }
}

} // namespace
