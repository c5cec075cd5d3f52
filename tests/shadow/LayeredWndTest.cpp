// The layered style switch and the constant alpha read back from the platform.
#include <Orbal.h>

#include <gtest/gtest.h>

namespace {

// A tool-window popup of the built-in STATIC class. Its WS_EX_TOOLWINDOW bit lets the test check
// that switching the layered bit keeps the other extended styles.
struct Popup
{
    Popup()
    {
        hWnd = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 10, 10, 50, 40, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~Popup() { ::DestroyWindow(hWnd); }
    LONG ExStyle() const { return ::GetWindowLongW(hWnd, GWL_EXSTYLE); }
    HWND hWnd;
};

TEST(LayeredWnd, EnableAddsAndRemovesTheStyleOnlyWhenItDiffers)
{
    Popup popup;
    ASSERT_NE(nullptr, popup.hWnd);
    EXPECT_FALSE(popup.ExStyle() & WS_EX_LAYERED);
    // EnableWndLayered returns whether it changed the style. Clearing a bit that is absent, or
    // setting one that is present, gives FALSE.
    EXPECT_FALSE(CTiLayeredWnd::EnableWndLayered(popup.hWnd, FALSE));
    EXPECT_TRUE(CTiLayeredWnd::EnableWndLayered(popup.hWnd, TRUE));
    EXPECT_TRUE(popup.ExStyle() & WS_EX_LAYERED);
    EXPECT_TRUE(popup.ExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(CTiLayeredWnd::EnableWndLayered(popup.hWnd, TRUE));
    EXPECT_TRUE(CTiLayeredWnd::EnableWndLayered(popup.hWnd, FALSE));
    EXPECT_FALSE(popup.ExStyle() & WS_EX_LAYERED);
    EXPECT_TRUE(popup.ExStyle() & WS_EX_TOOLWINDOW);
    // A null window gives FALSE.
    EXPECT_FALSE(CTiLayeredWnd::EnableWndLayered(nullptr, TRUE));
}

TEST(LayeredWnd, PercentIsReadBackAsAlphaWithTheKeyAndFlags)
{
    struct Case { int nPercent; BYTE expected; COLORREF clrKey; DWORD dwFlags; };
    // The expected alpha is nPercent * 255 / 100, truncated: 50 gives 127 and 33 gives 84.
    // Percentages outside 0 to 100 clamp to 0 or 255.
    const Case cases[] = {
        {50, 127, RGB(255, 0, 255), LWA_ALPHA | LWA_COLORKEY},
        {100, 255, RGB(0, 0, 0), LWA_ALPHA},
        {0, 0, RGB(1, 2, 3), LWA_ALPHA},
        {33, 84, RGB(10, 20, 30), LWA_ALPHA | LWA_COLORKEY},
        {150, 255, RGB(0, 0, 0), LWA_ALPHA},   // taken into range, not wrapped
        {-20, 0, RGB(0, 0, 0), LWA_ALPHA},
    };
    ASSERT_TRUE(CTiLayeredWnd::IsLayeredSupported());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPercent);
        Popup popup;
        // The window is made layered before LayeredWnd sets its attributes.
        CTiLayeredWnd::EnableWndLayered(popup.hWnd, TRUE);
        ASSERT_TRUE(CTiLayeredWnd::LayeredWnd(popup.hWnd, c.nPercent, c.clrKey, c.dwFlags));
        COLORREF clrKey = 0;
        BYTE alpha = 0;
        DWORD dwFlags = 0;
        ASSERT_TRUE(::GetLayeredWindowAttributes(popup.hWnd, &clrKey, &alpha, &dwFlags));
        EXPECT_EQ(c.dwFlags, dwFlags);
        // Alpha and key are compared only when the matching flag was passed.
        if (c.dwFlags & LWA_ALPHA) {
            EXPECT_EQ(c.expected, alpha);
        }
        if (c.dwFlags & LWA_COLORKEY) {
            EXPECT_EQ(c.clrKey, clrKey);
        }
    }
    EXPECT_FALSE(CTiLayeredWnd::LayeredWnd(nullptr, 50, 0, LWA_ALPHA));
}

} // namespace
