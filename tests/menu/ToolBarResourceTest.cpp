// The framework's toolbar-resource reader: records from memory (good and
// broken) and a real resource with its bitmap.
#include "menu_tests_resource.h"

#include <afxwin.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ToolBarResource, ParsesRecordsAndRefusesBrokenOnes)
{
    // Each case holds the raw record as 16-bit words and whether Parse must accept it.
    struct Case { const char* name; std::vector<WORD> words; BOOL bValid; };
    // The 16-bit layout is version 1, button width, button height, count, then one id per button.
    // A first word of 2 is refused as a version, but the 32-bit cases, whose first word is 16, are
    // read as width, height and count with no version.
    const Case cases[] = {
        {"three buttons", {1, 16, 15, 3, 100, 0, 101}, TRUE},
        {"no buttons", {1, 16, 15, 0}, TRUE},
        {"short header", {1, 16, 15}, FALSE},
        {"unknown version", {2, 16, 15, 1, 100}, FALSE},
        {"count beyond the data", {1, 16, 15, 5, 100, 101}, FALSE},
        {"zero-width buttons", {1, 0, 15, 1, 100}, FALSE},
        // 32-bit fields without a version (GNU windres): width, height, count, ids.
        {"32-bit, two buttons", {16, 0, 15, 0, 2, 0, 100, 0, 0, 0}, TRUE},
        {"32-bit, count beyond the data", {16, 0, 15, 0, 3, 0, 100, 0, 0, 0}, FALSE},
        {"32-bit, zero height", {16, 0, 0, 0, 1, 0, 100, 0}, FALSE},
        {"32-bit, short", {16, 0, 15, 0, 1}, FALSE},
    };
    for (const Case& c : cases) {
        CToolBarResource toolbar;
        EXPECT_EQ(c.bValid, toolbar.Parse(c.words.data(), static_cast<DWORD>(c.words.size() * sizeof(WORD))))
            << c.name;
        // A refused record must leave no buttons behind.
        if (!c.bValid) {
            EXPECT_EQ(0, toolbar.GetButtonCount()) << c.name;
        }
    }
    // In {100, 0, 101, 102}, id 0 is a separator.
    CToolBarResource toolbar;
    const WORD words[] = {1, 16, 15, 4, 100, 0, 101, 102};
    ASSERT_TRUE(toolbar.Parse(words, sizeof(words)));
    EXPECT_EQ(16, toolbar.GetButtonWidth());
    EXPECT_EQ(15, toolbar.GetButtonHeight());
    // Separators get -1 and take no image, so the other ids are numbered 0, 1, 2 in order: 100→0,
    // 101→1, 102→2.
    const int images[] = {0, -1, 1, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(images[i], toolbar.GetImageIndex(i)) << i;
    EXPECT_EQ(101u, toolbar.GetButtonID(2));
    // An index past the count, here 4, also gives -1.
    EXPECT_EQ(-1, toolbar.GetImageIndex(4));
    // 32-bit layout: width 24, height 22, count 3, ids 7, 0, 70000. The last id does not fit in 16
    // bits, so it shows the fields are read as DWORDs.
    const DWORD wide[] = {24, 22, 3, 7, 0, 70000};
    // Parsing again on the same object replaces the earlier three-button result.
    ASSERT_TRUE(toolbar.Parse(wide, sizeof(wide)));
    EXPECT_EQ(24, toolbar.GetButtonWidth());
    EXPECT_EQ(22, toolbar.GetButtonHeight());
    EXPECT_EQ(70000u, toolbar.GetButtonID(2));
    // Id 7 takes image 0 and the separator takes none, so 70000 is image 1.
    EXPECT_EQ(1, toolbar.GetImageIndex(2));
}

TEST(ToolBarResource, LoadsTheRecordAndItsBitmapStrip)
{
    CToolBarResource toolbar;
    ASSERT_TRUE(toolbar.Load(IDR_TEST_TOOLBAR));
    ASSERT_EQ(4, toolbar.GetButtonCount());
    const UINT ids[] = {IDT_FILE_OPEN, 0, IDT_EDIT_COPY, IDT_EDIT_PASTE};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ids[i], toolbar.GetButtonID(i));
    BITMAP bm{};
    // GetObjectW returns the number of bytes it filled, so a full BITMAP proves the handle is a
    // bitmap.
    ASSERT_EQ(static_cast<int>(sizeof(bm)), ::GetObjectW(toolbar.GetBitmap(), sizeof(bm), &bm));
    EXPECT_EQ(48, bm.bmWidth);
    EXPECT_EQ(15, bm.bmHeight);
    // A failed Load must also drop the bitmap of the earlier successful Load.
    EXPECT_FALSE(toolbar.Load(IDR_MISSING_TOOLBAR));
    EXPECT_EQ(nullptr, toolbar.GetBitmap());
}

} // namespace
