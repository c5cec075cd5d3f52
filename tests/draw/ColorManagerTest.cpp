// The colour theme: all 58 slots from an injected system-colour table, slot
// look-ups, overrides and rebuilds. The expected tables come from
// theme_reference.py, an independent rendering of the theme's recipe.
#include <Orbal.h>

#include <gtest/gtest.h>

namespace {

// The classic Windows standard scheme (Wine's own system colours differ).
const COLORREF kClassic[29] = {
    0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF,
    0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4, 0x808080, 0x808080, 0x000000, 0xC8D0D4,
    0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000, 0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0,
};

const COLORREF kClassicTheme[58] = {
    0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
    0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xD7DFE3, 0x000000,
    0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFFFFFFFF, 0xCDD4D8, 0x808080,
    0x9D8D88, 0x808080, 0xCDD4D8, 0xA0A0A0, 0xA6A6A6, 0xDEE2E5, 0xC1C8CC, 0xD1D8DB,
    0xF7F8F9, 0xCDD4D8, 0xE9F2F7, 0xD2BDB6, 0xB59285, 0xD8D5D4, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0x555555, 0x828282, 0x8D8D8D, 0xD1D8DB, 0x666666, 0x6A240A,
    0x6A240A, 0x6A240A,
};

// The same scheme with a black button face.
const COLORREF kBlackFaceTheme[58] = {
    0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0x000000,
    0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0x0F0F0F, 0x000000,
    0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFFFFFFFF, 0x1E1E1E, 0x808080,
    0x9D8D88, 0x808080, 0x1E1E1E, 0xA0A0A0, 0xA6A6A6, 0x6F6F6F, 0x0D0D0D, 0x282828,
    0xDBDBDB, 0x1E1E1E, 0x232323, 0xD2BDB6, 0xB59285, 0x847D7B, 0x000000, 0x000000,
    0xD8D8D8, 0xFFFFFF, 0x7F7F7F, 0x828282, 0x8D8D8D, 0x282828, 0x666666, 0xB08B7D,
    0x6A240A, 0x6A240A,
};

bool g_blackFace = false;
int g_calls = 0;

DWORD WINAPI InjectedSysColor(int index)
{
    ++g_calls;
    if (index == COLOR_BTNFACE && g_blackFace)
        return 0;
    return index >= 0 && index < 29 ? kClassic[index] : 0;
}

// Every test starts from the classic table and leaves the real source behind.
class ColorTheme : public testing::Test
{
protected:
    void SetUp() override
    {
        g_blackFace = false;
        theme->SetColor(29, TI_CLR_NONE);
        theme->SetGetSysColorPtr(InjectedSysColor);
    }
    void TearDown() override
    {
        g_blackFace = false;
        theme->SetGetSysColorPtr(nullptr);
    }

    CTiColorManager* theme = CTiColorManager::Instance();
};

TEST_F(ColorTheme, AllSlotsFromTheInjectedTable)
{
    ASSERT_TRUE(theme->IsInitialized());
    for (DWORD slot = 0; slot < 58; ++slot)
        EXPECT_EQ(kClassicTheme[slot], theme->GetColor(slot)) << "slot " << slot;
}

TEST_F(ColorTheme, BlackButtonFace)
{
    g_blackFace = true;
    theme->RefreshColors(FALSE);
    for (DWORD slot = 0; slot < 58; ++slot)
        EXPECT_EQ(kBlackFaceTheme[slot], theme->GetColor(slot)) << "slot " << slot;
    EXPECT_EQ(0x7F7F7Fu, theme->GetColor(50));
    EXPECT_EQ(0x232323u, theme->GetColor(42));
}

TEST_F(ColorTheme, NumbersAbove57AreColoursNotSlots)
{
    EXPECT_EQ(58u, theme->GetColor(58));
    EXPECT_EQ(0x00FF00u, theme->GetColor(0x00FF00));
    EXPECT_EQ(TI_CLR_NONE, theme->GetColor(TI_CLR_NONE));
    EXPECT_EQ(kClassicTheme[57], theme->GetColor(57));
}

TEST_F(ColorTheme, OverridesLastUntilAFullRebuild)
{
    theme->SetColor(30, RGB(1, 2, 3));
    const DWORD slots[] = {5, 51, 200};
    const COLORREF colours[] = {RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12)};
    theme->SetColors(3, slots, colours);
    theme->SetColor(29, RGB(13, 14, 15));
    EXPECT_EQ(RGB(1, 2, 3), theme->GetColor(30));
    EXPECT_EQ(RGB(4, 5, 6), theme->GetColor(5));
    EXPECT_EQ(RGB(7, 8, 9), theme->GetColor(51));

    // Only if never built: nothing happens, the source is not even asked.
    g_calls = 0;
    theme->RefreshColors(TRUE);
    EXPECT_EQ(0, g_calls);
    EXPECT_EQ(RGB(1, 2, 3), theme->GetColor(30));

    theme->RefreshColors(FALSE);
    EXPECT_EQ(29, g_calls);
    EXPECT_EQ(kClassicTheme[30], theme->GetColor(30));
    EXPECT_EQ(kClassicTheme[5], theme->GetColor(5));
    EXPECT_EQ(0x828282u, theme->GetColor(51));
    EXPECT_EQ(RGB(13, 14, 15), theme->GetColor(29));   // the application's own slot survives
}

TEST_F(ColorTheme, RemovingTheSourceGoesBackToTheSystemColours)
{
    theme->SetGetSysColorPtr(nullptr);
    for (int i = 0; i <= 21; ++i)
        EXPECT_EQ(::GetSysColor(i), theme->GetColor(i)) << i;
    for (int i = 23; i <= 28; ++i)
        EXPECT_EQ(::GetSysColor(i), theme->GetColor(i)) << i;
    EXPECT_EQ(0x828282u, theme->GetColor(51));
    EXPECT_EQ(TI_CLR_NONE, theme->GetColor(29));
}

unsigned g_seed = 1;

DWORD WINAPI RandomSysColor(int)
{
    g_seed = g_seed * 1103515245u + 12345u;
    return (g_seed >> 4) & 0xFFFFFF;
}

// Any system colours make a table of valid colours, whatever the separation
// steps meet (including lines that never come close enough to a colour).
TEST_F(ColorTheme, EveryTableOfSystemColoursGivesValidColours)
{
    for (unsigned seed : {1u, 2u, 3u, 77u, 1234u, 99999u}) {
        g_seed = seed;
        theme->SetGetSysColorPtr(RandomSysColor);
        for (DWORD slot = 0; slot < 58; ++slot) {
            if (slot != 29) {
                EXPECT_EQ(0u, theme->GetColor(slot) & 0xFF000000u) << "seed " << seed << " slot " << slot;
            }
        }
        EXPECT_EQ(0x828282u, theme->GetColor(51));
        EXPECT_EQ(theme->GetColor(39), theme->GetColor(53));
    }
}

} // namespace
