// EffectTest.cpp - the water, fire and plasma effects on plain pixel arrays:
// flat water copying the picture, disturbances clipped to the interior and
// placed safely on small fields, the fire's palette and its hottest value,
// the plasma's palette, cosine table and period, and targets smaller and
// larger than the effect.
#include <Orbal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using namespace TiGdiEffect;

// Targets are filled with this before rendering, so any pixel still holding it afterwards was
// never written.
const DWORD kUntouched = 0x00DEADBE;
// Pixels written past a target's end land here.
const size_t kCanary = 64;

// Gives every pixel a different-looking colour by multiplying its index by a fixed constant and
// keeping the low 24 bits, so a pixel copied from the wrong place shows up as a mismatch.
std::vector<DWORD> Pattern(int w, int h)
{
    // The size is cast before multiplying so the product is computed as size_t rather than int.
    std::vector<DWORD> pixels(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<DWORD>((i * 2654435761u) & 0x00FFFFFF);
    return pixels;
}

// True for the outer ring of cells, which the water effect neither renders into nor disturbs, as
// the tests below check.
bool IsBorder(int x, int y, int w, int h)
{
    return x == 0 || y == 0 || x == w - 1 || y == h - 1;
}

// With no disturbance, Render copies each interior source pixel unchanged and writes no border
// pixel; sizes such as 1x1, 2x5 and 40x2 have no interior at all, so their whole target must stay
// untouched.
TEST(WaterEffect, FlatWaterCopiesTheInteriorAndLeavesTheBorder)
{
    const CSize sizes[] = {{16, 12}, {3, 3}, {2, 5}, {1, 1}, {40, 2}};
    for (const CSize& size : sizes) {
        for (int lighting : {0, 1}) {
            SCOPED_TRACE(testing::Message() << size.cx << " by " << size.cy << ", lighting " << lighting);
            CTiWaterEffect water;
            ASSERT_TRUE(water.Create(size.cx, size.cy));
            water.SetLighting(lighting);
            const std::vector<DWORD> source = Pattern(size.cx, size.cy);
            std::vector<DWORD> target(source.size(), kUntouched);
            water.Render(source.data(), target.data());
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x) {
                    const size_t i = static_cast<size_t>(y) * size.cx + x;
                    ASSERT_EQ(IsBorder(x, y, size.cx, size.cy) ? kUntouched : source[i], target[i])
                        << "at " << x << "," << y;
                }
            // One Render leaves the page index at 1.
            EXPECT_EQ(1, water.GetPage());
        }
    }
}

TEST(WaterEffect, WavesBendThePictureAndDieDown)
{
    const int w = 40, h = 30;
    CTiWaterEffect water;
    ASSERT_TRUE(water.Create(w, h));
    // The last argument selects which height page receives the blob; page 0 here, and the next
    // Render draws from it.
    water.HeightBlob(20, 15, 6, 400, 0);
    const std::vector<DWORD> source = Pattern(w, h);
    std::vector<DWORD> target(source.size(), kUntouched);
    water.Render(source.data(), target.data());
    // Counts interior pixels that no longer match the source, i.e. pixels the waves displaced.
    int changed = 0;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            changed += target[y * w + x] != source[y * w + x];
    EXPECT_GT(changed, 0);
    // Row 0 is all border, so none of it may be written even with waves.
    for (int x = 0; x < w; ++x)
        EXPECT_EQ(kUntouched, target[x]);

    // With damping the heights fall back to a small part of the blob's.
    for (int step = 0; step < 600; ++step)
        water.Render(source.data(), target.data());
    // The pointer is kept across FlattenWater and read again, so the test expects the heights
    // cleared in place.
    const int* heights = water.GetHeights(0);
    // 40 is a tenth of the blob's height of 400.
    EXPECT_LE(*std::max_element(heights, heights + w * h), 40);
    EXPECT_GE(*std::min_element(heights, heights + w * h), -40);
    water.FlattenWater();
    EXPECT_TRUE(std::all_of(heights, heights + w * h, [](int v) { return v == 0; }));
}

// Each of the four disturbance kinds is applied at corners, edge midpoints, the interior and a
// point off the field; border cells of the chosen page must stay zero.
TEST(WaterEffect, DisturbancesWriteOnlyInteriorCells)
{
    const int w = 20, h = 14;
    struct Centre
    {
        int x, y;
    };
    // The corners are (0,0) and (19,13), the edge midpoints have one coordinate at 0 or the last
    // index, and (30,30) lies outside a 20x14 field.
    const Centre centres[] = {{1, 1}, {0, 0}, {19, 13}, {10, 0}, {0, 7}, {19, 7}, {10, 13}, {30, 30}, {10, 7}};
    for (int kind = 0; kind < 4; ++kind)
        for (const Centre& c : centres) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " at " << c.x << "," << c.y);
            CTiWaterEffect water;
            ASSERT_TRUE(water.Create(w, h));
            switch (kind) {
            case 0: water.HeightBlob(c.x, c.y, 5, 300, 1); break;
            case 1: water.SineBlob(c.x, c.y, 5, 3000, 1); break;
            case 2: water.WarpBlob(c.x, c.y, 5, 3000, 1); break;
            default: water.HeightBox(c.x, c.y, 5, 300, 1); break;
            }
            // The disturbances above pass 1 as the page, so page 1 is the one that may change.
            const int* field = water.GetHeights(1);
            int touched = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (IsBorder(x, y, w, h)) {
                        ASSERT_EQ(0, field[y * w + x]) << "border cell " << x << "," << y;
                    }
                    touched += field[y * w + x] != 0;
                }
            // Only the far-away centre misses the field entirely.
            EXPECT_EQ(c.x < w, touched > 0);
            // The page not named in the call stays all zero.
            const int* other = water.GetHeights(0);
            EXPECT_TRUE(std::all_of(other, other + w * h, [](int v) { return v == 0; }));
        }
}

TEST(WaterEffect, RandomPlacementOnFieldsTooSmallForTheRadius)
{
    // The random range width - 2r - 1 is empty or negative here: the blob goes to the middle.
    struct Case
    {
        int w, h, radius;
    };
    // 5x5 with radius 2 gives 5 - 4 - 1 = 0, so the blob lands on (2,2); 1x1 and 2x2 have no
    // interior and only must not fail.
    const Case cases[] = {{5, 5, 2}, {5, 5, 3}, {3, 3, 10}, {7, 40, 3}, {1, 1, 1}, {2, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " by " << c.h << ", radius " << c.radius);
        CTiWaterEffect water;
        ASSERT_TRUE(water.Create(c.w, c.h));
        water.HeightBlob(-1, -1, c.radius, 100, 0);
        water.SineBlob(-1, -1, c.radius, 100, 0);
        water.HeightBox(-1, -1, c.radius, 100, 0);
        // Checked only where both axes have an empty random range and an interior exists; 7x40
        // with radius 3 is skipped because 40 - 7 leaves room vertically.
        if (c.w >= 3 && c.h >= 3 && c.radius > 0 && c.w - 2 * c.radius - 1 <= 0 && c.h - 2 * c.radius - 1 <= 0) {
            // For 5x5 the middle cell is index 2 * 5 + 2 = 12.
            EXPECT_NE(0, water.GetHeights(0)[(c.h / 2) * c.w + c.w / 2]);
        }
    }
    // A field with room places the blob inside, away from the border.
    std::srand(3);
    CTiWaterEffect water;
    ASSERT_TRUE(water.Create(30, 30));
    for (int i = 0; i < 50; ++i)
        water.HeightBlob(-1, -1, 4, 1, 0);
    const int* field = water.GetHeights(0);
    // field[i] walks row 0 and field[i * 30] walks column 0; both are border and must stay zero.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(0, field[i]);
        EXPECT_EQ(0, field[i * 30]);
    }
}

TEST(WaterEffect, CreateRejectsSizesOutOfRange)
{
    CTiWaterEffect water;
    // 70000 by 70000 is 4.9 billion cells, more than a 32-bit value holds.
    for (const CSize& size : {CSize(0, 5), CSize(5, 0), CSize(-3, 4), CSize(70000, 70000)}) {
        EXPECT_FALSE(water.Create(size.cx, size.cy));
        EXPECT_FALSE(water.IsCreated());
        EXPECT_EQ(nullptr, water.GetHeights(0));
    }
    // Unusable effects draw nothing.
    std::vector<DWORD> target(4, kUntouched);
    // After a failed Create, Render on the effect must not write, even with source and target the
    // same buffer.
    water.Render(target.data(), target.data());
    CTiFireEffect fire;
    EXPECT_FALSE(fire.Create(10, 0));
    fire.Render(target.data(), 2, 2);
    CTiPlasmaEffect plasma;
    EXPECT_FALSE(plasma.Create(-1, 10));
    plasma.Render(target.data(), 2, 2);
    EXPECT_TRUE(std::all_of(target.begin(), target.end(), [](DWORD v) { return v == kUntouched; }));
}

TEST(FireEffect, PaletteEntries)
{
    CTiFireEffect fire;
    ASSERT_TRUE(fire.Create(8, 8));
    // The three ramps black-red-yellow-white, 50 black entries and the shorter low ramp after them.
    struct Entry
    {
        int index;
        DWORD pixel;
    };
    const Entry entries[] = {
        {0, 0x000000},   {34, 0x000000},  {35, 0x070000},  {36, 0x0E0000},  {50, 0x740000},  {69, 0xFE0000},
        {70, 0xD40000},  {71, 0xD70000},  {84, 0xFE0000},  {85, 0xFF0200},  {86, 0xFF0500},  {127, 0xFF8000},
        {169, 0xFFFE00}, {170, 0xFFFF02}, {171, 0xFFFF05}, {200, 0xFFFF5C}, {254, 0xFFFFFE}, {255, 0x000000},
    };
    // Index 255 is black, while 254 is the brightest entry, white.
    for (const Entry& e : entries)
        EXPECT_EQ(e.pixel, fire.GetPalette()[e.index]) << "entry " << e.index;
}

TEST(FireEffect, NoCellReachesTheTopEntry)
{
    // A fixed seed keeps the 300 frames and their sparks the same on every run.
    std::srand(11);
    CTiFireEffect fire;
    ASSERT_TRUE(fire.Create(64, 48));
    int hottest = 0, burning = 0;
    for (int frame = 0; frame < 300; ++frame) {
        fire.Render(nullptr, 0, 0);
        const BYTE* cells = fire.GetCells();
        // The cell array holds h + 3 rows, three more than the picture.
        for (int i = 0; i < 64 * (48 + 3); ++i) {
            hottest = std::max<int>(hottest, cells[i]);
            // Only rows from 4 upward count, so heat there has spread beyond the spark row.
            burning += i >= 64 * 4 && cells[i] > 0;
        }
    }
    // Sparks are set to 254, and the seven-cell average can never exceed its largest input, so 255
    // is never reached.
    EXPECT_EQ(254, hottest);
    EXPECT_GT(burning, 0);   // heat rises above the base row
}

// The fire's cells after one step, computed the plain way: sparks on row 2, then
// column by column, each from the base row up, in the flat array.
std::vector<BYTE> ColumnOrderFireStep(std::vector<BYTE> cells, int w, int rows)
{
    // Two zero bytes on each side keep the two-cell neighbour reads inside the buffer; with w = 1
    // and 15 rows, the last update at i = 13 reads c[15], one past the cells.
    std::vector<BYTE> padded(cells.size() + 4, 0);
    std::copy(cells.begin(), cells.end(), padded.begin() + 2);
    BYTE* c = padded.data() + 2;
    // Row 2 is cleared before new sparks are laid on it.
    std::fill(c + 2 * w, c + 3 * w, 0);
    // Each column start has a 10 in 101 chance of a run of 1 to 35 sparks; the inner loop advances
    // x, so the outer ++x then skips the cell after a run. The number and order of rand calls must
    // match the effect's so the same seed gives the same sparks.
    for (int x = 0; x < w; ++x)
        if (std::rand() % 101 < 10)
            for (int k = std::rand() % 35 + 1; k > 0 && x < w; --k, ++x)
                c[2 * w + x] = 254;
    // Column by column, a cell's left neighbours already hold this step's values and its right
    // ones the previous step's; across a row end the flat array reads into the neighbouring row.
    for (int x = 0; x < w; ++x)
        for (int y = 2; y < rows - 1; ++y) {
            const int i = y * w + x;
            // Seven bytes of at most 254 sum to at most 1778, and dividing by 7 brings the result
            // back into a byte.
            c[i + w] = static_cast<BYTE>((c[i - w] + c[i - 2] + c[i - 1] + c[i] + c[i + 1] + c[i + 2] + c[i + w]) / 7);
        }
    // Drops the padding and returns cells.size() bytes.
    return std::vector<BYTE>(c, c + cells.size());
}

TEST(FireEffect, CellsRiseAsInTheColumnOrder)
{
    for (int w : {1, 2, 3, 4, 5, 17, 64}) {
        SCOPED_TRACE(testing::Message() << "width " << w);
        const int h = 12, rows = h + 3;
        CTiFireEffect fire;
        ASSERT_TRUE(fire.Create(w, h));
        for (int frame = 0; frame < 40; ++frame) {
            // Snapshot taken before the step, since Render updates the cells in place.
            const std::vector<BYTE> before(fire.GetCells(), fire.GetCells() + w * rows);
            // Reseeding with the same value before both the effect and the model gives them
            // identical random sequences.
            std::srand(1000 + frame);
            fire.Render(nullptr, 0, 0);
            std::srand(1000 + frame);
            const std::vector<BYTE> expected = ColumnOrderFireStep(before, w, rows);
            ASSERT_EQ(expected, std::vector<BYTE>(fire.GetCells(), fire.GetCells() + w * rows)) << "frame " << frame;
        }
    }
}

// Fire and plasma draw only where the target and the effect overlap; a smaller target is
// never written past its end, a larger one only in the effect's corner.
TEST(FireAndPlasma, TargetsSmallerAndLargerThanTheEffect)
{
    struct Case
    {
        int effectW, effectH, targetW, targetH;
    };
    // The cases cover a target narrower, wider, both at once, and a 1x1 effect; {2, 1, 1, 5} has
    // an effect wider but shorter than the target.
    const Case cases[] = {{40, 30, 20, 10}, {20, 10, 40, 30}, {20, 30, 40, 10}, {1, 1, 3, 3}, {2, 1, 1, 5}};
    for (const Case& c : cases)
        for (int kind = 0; kind < 2; ++kind) {
            SCOPED_TRACE(testing::Message() << (kind ? "plasma " : "fire ") << c.effectW << "x" << c.effectH
                                            << " into " << c.targetW << "x" << c.targetH);
            std::srand(5);
            CTiFireEffect fire;
            CTiPlasmaEffect plasma;
            // Both effects are used through the base class, but Render is called on the concrete
            // object.
            CTiGdiEffectBase& effect = kind ? static_cast<CTiGdiEffectBase&>(plasma) : fire;
            ASSERT_TRUE(kind ? plasma.Create(c.effectW, c.effectH) : fire.Create(c.effectW, c.effectH));
            effect.SetBlend(256);   // the palette colour replaces the pixel
            // kCanary extra entries past the target's last row catch any write past its end.
            std::vector<DWORD> target(static_cast<size_t>(c.targetW) * c.targetH + kCanary, kUntouched);
            for (int frame = 0; frame < 20; ++frame)
                kind ? plasma.Render(target.data(), c.targetW, c.targetH)
                     : fire.Render(target.data(), c.targetW, c.targetH);
            for (int y = 0; y < c.targetH; ++y)
                for (int x = 0; x < c.targetW; ++x) {
                    // The overlap is the top-left corner, min(effectW, targetW) by min(effectH,
                    // targetH).
                    const bool inside = x < c.effectW && y < c.effectH;
                    const DWORD v = target[static_cast<size_t>(y) * c.targetW + x];
                    if (inside) {
                        ASSERT_NE(kUntouched, v) << "inside at " << x << "," << y;
                    } else {
                        ASSERT_EQ(kUntouched, v) << "outside at " << x << "," << y;
                    }
                }
            for (size_t i = static_cast<size_t>(c.targetW) * c.targetH; i < target.size(); ++i)
                ASSERT_EQ(kUntouched, target[i]) << "past the end";
        }
}

TEST(FireAndPlasma, BlendWeights)
{
    // new = ((palette - old) * blend + old * 256) >> 8 per colour byte.
    CTiPlasmaEffect plasma;
    ASSERT_TRUE(plasma.Create(1, 1));
    // The single cell's colour just after Create; each case below re-creates the effect so the
    // first Render uses the same cell value.
    const DWORD colour = plasma.GetPalette()[plasma.GetCells()[0]];
    struct Case
    {
        int blend;
        DWORD old;
    };
    for (const Case& c : {Case{0, 0x123456}, Case{256, 0x123456}, Case{30, 0x808080}, Case{128, 0xFF00FF}}) {
        ASSERT_TRUE(plasma.Create(1, 1));
        plasma.SetBlend(c.blend);
        DWORD pixel = c.old;
        plasma.Render(&pixel, 1, 1);
        DWORD expected = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int o = (c.old >> shift) & 0xFF, p = (colour >> shift) & 0xFF;
            // (p - o) * blend + o * 256 equals p * blend + o * (256 - blend), never negative;
            // blend 0 keeps o and blend 256 gives p, e.g. with o = 255 and blend 128 it is (p +
            // 255) >> 1.
            expected |= static_cast<DWORD>((((p - o) * c.blend + o * 256) >> 8) & 0xFF) << shift;
        }
        EXPECT_EQ(expected, pixel) << "blend " << c.blend;
    }
}

TEST(PlasmaEffect, PaletteAndCosineTable)
{
    CTiPlasmaEffect plasma;
    ASSERT_TRUE(plasma.Create(4, 4));
    struct Entry
    {
        int index;
        DWORD pixel;
    };
    // Eight ramps of 32: black-blue, blue-green, green-cyan, cyan, cyan, cyan-green, green-blue, blue-black.
    const Entry entries[] = {
        {0, 0x000000},  {1, 0x000008},   {16, 0x000080},  {31, 0x0000F7},  {32, 0x0000FF},  {47, 0x007887},
        {63, 0x00F708}, {64, 0x00FF00},  {95, 0x00FFF7},  {96, 0x00FFFF},  {160, 0x00FFFF}, {176, 0x00FF7F},
        {191, 0x00FF08}, {192, 0x00FF00}, {224, 0x0000FF}, {255, 0x000008},
    };
    for (const Entry& e : entries)
        EXPECT_EQ(e.pixel, plasma.GetPalette()[e.index]) << "entry " << e.index;
    // The table crosses zero at entries 32 and 96 and reaches its negative side between them.
    const int cosines[][2] = {{0, 30}, {16, 21}, {32, 0}, {48, -21}, {64, -29}, {96, 0}, {128, 29}, {192, -29}};
    for (const auto& c : cosines)
        EXPECT_EQ(c[1], plasma.GetCosine(c[0])) << "entry " << c[0];
}

TEST(PlasmaEffect, RepeatsEvery256Frames)
{
    const int w = 24, h = 16;
    CTiPlasmaEffect plasma;
    ASSERT_TRUE(plasma.Create(w, h));
    const std::vector<BYTE> first(plasma.GetCells(), plasma.GetCells() + w * h);
    // Renders with no target only advance the cells, which must match the starting frame again at
    // frame 256 and differ at frames 1, 128 and 255.
    for (int frame = 1; frame <= 256; ++frame) {
        plasma.Render(nullptr, 0, 0);
        const std::vector<BYTE> now(plasma.GetCells(), plasma.GetCells() + w * h);
        if (frame == 256) {
            EXPECT_EQ(first, now);
        } else if (frame == 1 || frame == 128 || frame == 255) {
            EXPECT_NE(first, now) << "frame " << frame;
        }
    }
}

} // namespace
