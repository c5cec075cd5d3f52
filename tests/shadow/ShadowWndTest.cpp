// Shadow strips: geometry and shading as functions, then real strips that
// follow a window, hide with it, go back to the pool when it is destroyed,
// and the darkened-snapshot path reached by taking UpdateLayeredWindow away.
#include "DibSurface.h"
#include "MessagePump.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The literal rectangles below are written with offsets of 4, so they match a depth of 4.
const int d = TI_SHADOW_DEPTH;

TEST(ShadowStrip, RectanglesForAnOwnerRectangle)
{
    struct Case { CRect owner; CRect right; CRect bottom; };
    // The right strip is d wide from owner.right and runs from owner.top + d down to owner.bottom.
    // The bottom strip is d tall under the owner and runs from owner.left + d to owner.right + d.
    // So (100,50,300,200) gives (300,54,304,200) and (104,200,304,204); negative coordinates work
    // the same way.
    const Case cases[] = {
        {CRect(100, 50, 300, 200), CRect(300, 54, 304, 200), CRect(104, 200, 304, 204)},
        {CRect(0, 0, 10, 10), CRect(10, 4, 14, 10), CRect(4, 10, 14, 14)},
        {CRect(-40, -30, 20, 5), CRect(20, -26, 24, 5), CRect(-36, 5, 24, 9)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.right, CTShadowWnd::StripRect(TI_SHADOW_RIGHT, c.owner));
        EXPECT_EQ(c.bottom, CTShadowWnd::StripRect(TI_SHADOW_BOTTOM, c.owner));
    }
}

TEST(ShadowStrip, AlphaFollowsTheCornerRuleAndGrowsTowardTheOwner)
{
    // Right strip 4 wide, 30 tall: x = 0 touches the owner, rows 0-3 fade in.
    for (int j = 0; j < d; ++j)
        for (int x = 0; x < d; ++x)
            EXPECT_EQ(3 * (d - x) * (j + 1), CTShadowWnd::StripAlpha(TI_SHADOW_RIGHT, x, j, d, 30)) << x << "," << j;
    // Bottom strip 40 wide: y = 0 touches the owner; both ends fade.
    for (int k = 0; k < d; ++k) {
        for (int y = 0; y < d; ++y) {
            EXPECT_EQ(3 * (d - y) * (k + 1), CTShadowWnd::StripAlpha(TI_SHADOW_BOTTOM, k, y, 40, d));
            // The far end of the bottom strip mirrors its near end, with k counted back from x 39.
            EXPECT_EQ(3 * (d - y) * (k + 1), CTShadowWnd::StripAlpha(TI_SHADOW_BOTTOM, 39 - k, y, 40, d));
        }
    }
    // Along the middle: darker toward the owner, never above the corner's darkest.
    for (int i = 1; i < d; ++i) {
        EXPECT_GT(CTShadowWnd::StripAlpha(TI_SHADOW_RIGHT, i - 1, 15, d, 30),
                  CTShadowWnd::StripAlpha(TI_SHADOW_RIGHT, i, 15, d, 30));
        EXPECT_GT(CTShadowWnd::StripAlpha(TI_SHADOW_BOTTOM, 20, i - 1, 40, d),
                  CTShadowWnd::StripAlpha(TI_SHADOW_BOTTOM, 20, i, 40, d));
    }
    EXPECT_EQ(48, CTShadowWnd::StripAlpha(TI_SHADOW_RIGHT, 0, 15, d, 30));
}

TEST(ShadowStrip, PseudoDarkeningOfASnapshot)
{
    struct Case { int nSide; int cx, cy; int x, y; int nLoss; };
    // Away from the fades, each channel loses 15 * (d - distance): 60, 45, 30, 15. Inside the
    // fades the loss follows the alpha rule. For the right strip, x 2 row 1 loses 3 * 2 * 2 = 12.
    // For the bottom strip, x 26 row 1 is three steps in from the end and loses 3 * 3 * 4 = 36.
    const Case cases[] = {
        {TI_SHADOW_RIGHT, d, 20, 0, 10, 60},  {TI_SHADOW_RIGHT, d, 20, 1, 10, 45},
        {TI_SHADOW_RIGHT, d, 20, 2, 19, 30},  {TI_SHADOW_RIGHT, d, 20, 3, 4, 15},
        {TI_SHADOW_RIGHT, d, 20, 3, 0, 3},    {TI_SHADOW_RIGHT, d, 20, 0, 3, 48},
        {TI_SHADOW_RIGHT, d, 20, 2, 1, 12},   {TI_SHADOW_BOTTOM, 30, d, 10, 0, 60},
        {TI_SHADOW_BOTTOM, 30, d, 10, 3, 15}, {TI_SHADOW_BOTTOM, 30, d, 0, 0, 12},
        {TI_SHADOW_BOTTOM, 30, d, 3, 0, 48},  {TI_SHADOW_BOTTOM, 30, d, 0, 3, 3},
        {TI_SHADOW_BOTTOM, 30, d, 29, 0, 12}, {TI_SHADOW_BOTTOM, 30, d, 26, 1, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nSide << " " << c.x << "," << c.y);
        // The pixels are laid out as 0x00RRGGBB, row after row, cx wide.
        std::vector<DWORD> bits(c.cx * c.cy, 0x00C8C864);   // r 200, g 200, b 100
        // An empty CRect excludes nothing.
        CTShadowWnd::DarkenStrip(bits.data(), c.nSide, c.cx, c.cy, CRect());
        const DWORD px = bits[c.y * c.cx + c.x];
        EXPECT_EQ(200 - c.nLoss, static_cast<int>((px >> 16) & 0xFF));
        EXPECT_EQ(200 - c.nLoss, static_cast<int>((px >> 8) & 0xFF));
        EXPECT_EQ(std::max(0, 100 - c.nLoss), static_cast<int>(px & 0xFF));
    }
    // Channels floor at 0, and the excluded area is left alone.
    std::vector<DWORD> dark(d * 10, 0x00101010);
    // Rows 8 and 9 are excluded. At x 0, row 5 loses 60 from 16 and floors at 0, while row 9 keeps
    // its value.
    CTShadowWnd::DarkenStrip(dark.data(), TI_SHADOW_RIGHT, d, 10, CRect(0, 8, d, 10));
    EXPECT_EQ(0u, dark[5 * d]);
    EXPECT_EQ(0x00101010u, dark[9 * d]);
}

// A plain top-level window to cast shadows, and a solid backdrop under it.
HWND MakePopup(const CRect& rect, COLORREF clr, DWORD dwExStyle = 0)
{
    static const wchar_t kClass[] = L"OrbalShadowTestPopup";
    // The class is registered once per process by this static initializer. The atom is kept only
    // to force that.
    static ATOM atom = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = kClass;
        return ::RegisterClassW(&wc);
    }();
    (void)atom;
    // The window is created with DefWindowProcW and subclassed afterwards, so messages sent during
    // creation skip the brush handling.
    HWND hWnd = ::CreateWindowExW(dwExStyle, kClass, L"", WS_POPUP, rect.left, rect.top, rect.Width(),
                                  rect.Height(), nullptr, nullptr, nullptr, nullptr);
    ::SetClassLongPtrW(hWnd, GCLP_HBRBACKGROUND, 0);
    // Each popup owns its brush. The brush is stored as a window property so the captureless
    // procedure can reach it, and it is deleted on WM_NCDESTROY.
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::SetPropW(hWnd, L"OrbalTestBrush", hBrush);
    ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_ERASEBKGND) {
            RECT rc;
            ::GetClientRect(h, &rc);
            ::FillRect(reinterpret_cast<HDC>(w), &rc, static_cast<HBRUSH>(::GetPropW(h, L"OrbalTestBrush")));
            return 1;
        }
        if (m == WM_NCDESTROY)
            ::DeleteObject(::RemovePropW(h, L"OrbalTestBrush"));
        return ::DefWindowProcW(h, m, w, l);
    }));
    return hWnd;
}

CRect WindowRect(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    return rect;
}

class ShadowWnd : public testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is one shared instance across tests. Each test therefore starts from the
        // platform UpdateLayeredWindow, whatever an earlier test swapped in.
        manager = CTiShadowWndManager::GetInstance();
        manager->SetUpdateLayeredWindowPtr(CTiShadowWndManager::PlatformUpdateLayeredWindow());
        owner = MakePopup(CRect(100, 80, 300, 220), RGB(240, 240, 240));
        ASSERT_NE(nullptr, owner);
        ::ShowWindow(owner, SW_SHOWNOACTIVATE);
        PumpPending();
    }
    void TearDown() override
    {
        // A test may already have destroyed owner, or replaced it with a new popup.
        if (::IsWindow(owner))
            ::DestroyWindow(owner);
        PumpPending();
        // The pointer is restored again so that a capturing or null pointer never outlives its
        // test.
        manager->SetUpdateLayeredWindowPtr(CTiShadowWndManager::PlatformUpdateLayeredWindow());
    }
    HWND Strip(int nSide) const
    {
        // The result is null when the manager holds no shadow for that side.
        CTShadowWnd* pShadow = manager->GetShadow(owner, nSide);
        return pShadow ? pShadow->GetSafeHwnd() : nullptr;
    }
    // Both strips must exist, be visible and sit exactly at StripRect of the given owner
    // rectangle.
    void ExpectStripsAround(const CRect& rectOwner)
    {
        for (int nSide : {TI_SHADOW_RIGHT, TI_SHADOW_BOTTOM}) {
            SCOPED_TRACE(nSide);
            ASSERT_NE(nullptr, Strip(nSide));
            EXPECT_TRUE(::IsWindowVisible(Strip(nSide)));
            EXPECT_EQ(CTShadowWnd::StripRect(nSide, rectOwner), WindowRect(Strip(nSide)));
        }
    }

    CTiShadowWndManager* manager = nullptr;
    HWND owner = nullptr;
};

TEST_F(ShadowWnd, StripsAreLayeredTopMostToolWindowsAroundTheOwner)
{
    // AlphaShadow must be true so that this test covers the layered path, not the snapshot one.
    ASSERT_TRUE(manager->AlphaShadow());
    ASSERT_TRUE(manager->SetShadow(owner));
    ExpectStripsAround(WindowRect(owner));
    for (int nSide : {TI_SHADOW_RIGHT, TI_SHADOW_BOTTOM}) {
        const LONG dwExStyle = ::GetWindowLongW(Strip(nSide), GWL_EXSTYLE);
        EXPECT_TRUE(dwExStyle & WS_EX_LAYERED);
        EXPECT_TRUE(dwExStyle & WS_EX_TOPMOST);
        EXPECT_TRUE(dwExStyle & WS_EX_TOOLWINDOW);
        EXPECT_TRUE(::GetWindowLongW(Strip(nSide), GWL_STYLE) & WS_POPUP);
        EXPECT_TRUE(manager->GetShadow(owner, nSide)->IsFollowing());
        EXPECT_TRUE(manager->GetShadow(owner, nSide)->IsAlphaMode());
    }
}

TEST_F(ShadowWnd, FollowsMovesAndResizesAndHidesWithTheOwner)
{
    ASSERT_TRUE(manager->SetShadow(owner));
    // The cases cover a plain move, a resize, and a move to a smaller rectangle.
    const CRect moves[] = {CRect(150, 120, 350, 260), CRect(150, 120, 500, 300), CRect(20, 30, 120, 90)};
    for (const CRect& rect : moves) {
        SCOPED_TRACE(testing::Message() << rect.left << "," << rect.top << " " << rect.Width() << "x" << rect.Height());
        ::SetWindowPos(owner, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        PumpPending();
        ExpectStripsAround(rect);
    }
    ::ShowWindow(owner, SW_HIDE);
    PumpPending();
    EXPECT_FALSE(::IsWindowVisible(Strip(TI_SHADOW_RIGHT)));
    EXPECT_FALSE(::IsWindowVisible(Strip(TI_SHADOW_BOTTOM)));
    ::ShowWindow(owner, SW_SHOWNOACTIVATE);
    PumpPending();
    // After the owner is shown again, the strips come back around its last rectangle.
    ExpectStripsAround(moves[2]);
}

TEST_F(ShadowWnd, HiddenOnDestroyAndReusedByTheNextWindow)
{
    ASSERT_TRUE(manager->SetShadow(owner));
    const HWND right = Strip(TI_SHADOW_RIGHT);
    const HWND bottom = Strip(TI_SHADOW_BOTTOM);
    // The counts are taken after SetShadow, so destroying the owner should move exactly two strips
    // from active to idle.
    const int nActive = manager->GetActiveCount();
    const int nIdle = manager->GetIdleCount();
    ::DestroyWindow(owner);
    PumpPending();
    EXPECT_FALSE(::IsWindowVisible(right));
    EXPECT_FALSE(::IsWindowVisible(bottom));
    // owner still holds the destroyed handle, and the manager no longer maps it.
    EXPECT_EQ(nullptr, manager->GetShadow(owner, TI_SHADOW_RIGHT));
    EXPECT_EQ(nActive - 2, manager->GetActiveCount());
    EXPECT_EQ(nIdle + 2, manager->GetIdleCount());

    // The next window takes the same strip windows out of the pool.
    owner = MakePopup(CRect(60, 60, 160, 160), RGB(240, 240, 240));
    ::ShowWindow(owner, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(manager->SetShadow(owner));
    const HWND reused[] = {Strip(TI_SHADOW_RIGHT), Strip(TI_SHADOW_BOTTOM)};
    for (HWND hWnd : reused)
        EXPECT_TRUE(hWnd == right || hWnd == bottom);
    // The idle count returns to its earlier value, which shows that both strips came out of the
    // pool.
    EXPECT_EQ(nIdle, manager->GetIdleCount());
    ExpectStripsAround(CRect(60, 60, 160, 160));
}

TEST_F(ShadowWnd, APooledStripWhoseWindowWentIsMadeAgain)
{
    // Strips are owned by the thread's main window and go with it; the pool
    // must not hand out a dead window afterwards.
    manager->DestroyAll();
    ASSERT_TRUE(manager->SetShadow(owner));
    for (int nSide : {TI_SHADOW_RIGHT, TI_SHADOW_BOTTOM})
        ::DestroyWindow(Strip(nSide));
    manager->RemoveShadow(owner);
    // RemoveShadow still puts both dead strips in the pool.
    ASSERT_EQ(2, manager->GetIdleCount());
    ASSERT_TRUE(manager->SetShadow(owner));
    // Zero idle afterwards means the dead strips were dropped rather than handed out, and IsWindow
    // confirms the new ones.
    EXPECT_EQ(0, manager->GetIdleCount());
    for (int nSide : {TI_SHADOW_RIGHT, TI_SHADOW_BOTTOM}) {
        EXPECT_TRUE(::IsWindow(Strip(nSide))) << nSide;
    }
    ExpectStripsAround(WindowRect(owner));
}

TEST_F(ShadowWnd, AskingTwiceKeepsOneShadowAndRemoveHidesIt)
{
    const int nActive = manager->GetActiveCount();
    ASSERT_TRUE(manager->SetShadow(owner));
    ASSERT_TRUE(manager->SetShadow(owner));
    // The second SetShadow for the same owner adds no strips.
    EXPECT_EQ(nActive + 2, manager->GetActiveCount());
    const HWND right = Strip(TI_SHADOW_RIGHT);
    manager->RemoveShadow(owner);
    EXPECT_EQ(nActive, manager->GetActiveCount());
    EXPECT_FALSE(::IsWindowVisible(right));
    // A strip is not a shadow of its owner any more: moving the owner leaves it alone.
    ::SetWindowPos(owner, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPending();
    EXPECT_FALSE(::IsWindowVisible(right));
}

TEST_F(ShadowWnd, AShadowForAHiddenWindowShowsWithIt)
{
    ::ShowWindow(owner, SW_HIDE);
    ASSERT_TRUE(manager->SetShadow(owner));
    // Strips made for a hidden owner start hidden and appear when it is shown.
    EXPECT_FALSE(::IsWindowVisible(Strip(TI_SHADOW_RIGHT)));
    ::ShowWindow(owner, SW_SHOWNOACTIVATE);
    PumpPending();
    ExpectStripsAround(WindowRect(owner));
}

TEST_F(ShadowWnd, AFixedRectangleStaysAndGoesWithItsOwner)
{
    const CRect rect(400, 300, 500, 360);
    ASSERT_TRUE(manager->SetShadow(rect, owner));
    for (int nSide : {TI_SHADOW_RIGHT, TI_SHADOW_BOTTOM}) {
        ASSERT_NE(nullptr, Strip(nSide));
        // Strips for a fixed rectangle do not follow the owner's moves, but they are still hidden
        // when the owner is destroyed.
        EXPECT_FALSE(manager->GetShadow(owner, nSide)->IsFollowing());
        EXPECT_EQ(CTShadowWnd::StripRect(nSide, rect), WindowRect(Strip(nSide)));
    }
    ::SetWindowPos(owner, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPending();
    EXPECT_EQ(CTShadowWnd::StripRect(TI_SHADOW_RIGHT, rect), WindowRect(Strip(TI_SHADOW_RIGHT)));
    const HWND right = Strip(TI_SHADOW_RIGHT);
    ::DestroyWindow(owner);
    PumpPending();
    EXPECT_FALSE(::IsWindowVisible(right));
}

// What the strips hand to UpdateLayeredWindow, read from the source bitmap.
struct AlphaCapture
{
    HWND hWnd = nullptr;
    SIZE size{};
    std::vector<BYTE> alpha;
    // One capture is shared by all calls. Each call overwrites it, so only the most recent one can
    // be inspected.
    static AlphaCapture& Last()
    {
        static AlphaCapture capture;
        return capture;
    }
};

// Stands in for UpdateLayeredWindow. It records the target window, the size and each source
// pixel's alpha, checks the blend settings, and then forwards to the platform function so the
// strip still appears.
BOOL WINAPI CapturingUpdate(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc,
                            COLORREF clrKey, BLENDFUNCTION* pBlend, DWORD dwFlags)
{
    AlphaCapture& capture = AlphaCapture::Last();
    capture.hWnd = hWnd;
    capture.size = *psize;
    capture.alpha.clear();
    DIBSECTION dib{};
    // GetObject fills the whole DIBSECTION only when the selected bitmap is a DIB section.
    // Otherwise alpha stays empty and the size assertion in the test fails.
    if (::GetObjectW(::GetCurrentObject(hdcSrc, OBJ_BITMAP), sizeof(dib), &dib) == sizeof(dib)) {
        const auto* pBits = static_cast<const DWORD*>(dib.dsBm.bmBits);
        // The top byte of each 32-bit pixel is its alpha. The cx * cy pixels are read as one run.
        for (int i = 0; i < psize->cx * psize->cy; ++i)
            capture.alpha.push_back(static_cast<BYTE>(pBits[i] >> 24));
    }
    // ULW_ALPHA with AC_SRC_ALPHA and a constant alpha of 255 means the per-pixel alpha alone sets
    // the transparency.
    EXPECT_EQ(static_cast<DWORD>(ULW_ALPHA), dwFlags);
    EXPECT_EQ(AC_SRC_ALPHA, pBlend->AlphaFormat);
    EXPECT_EQ(255, pBlend->SourceConstantAlpha);
    return CTiShadowWndManager::PlatformUpdateLayeredWindow()(hWnd, hdcDst, pptDst, psize, hdcSrc, pptSrc, clrKey,
                                                               pBlend, dwFlags);
}

TEST_F(ShadowWnd, TheAlphaImageHandedToThePlatformLeavesTheExcludedAreaClear)
{
    manager->SetUpdateLayeredWindowPtr(&CapturingUpdate);
    const CRect rectOwner = WindowRect(owner);
    // Leave the lower half of the right strip unshaded.
    const CRect exclude(rectOwner.right, rectOwner.CenterPoint().y, rectOwner.right + d, rectOwner.bottom);
    ASSERT_TRUE(manager->SetShadow(owner, &exclude));
    AlphaCapture& capture = AlphaCapture::Last();
    // The capture keeps only the last call, so the right strip has to be the last strip updated.
    ASSERT_EQ(Strip(TI_SHADOW_RIGHT), capture.hWnd);   // the right strip comes second
    const CRect strip = CTShadowWnd::StripRect(TI_SHADOW_RIGHT, rectOwner);
    ASSERT_EQ(strip.Width(), capture.size.cx);
    ASSERT_EQ(strip.Height(), capture.size.cy);
    ASSERT_EQ(static_cast<size_t>(strip.Width() * strip.Height()), capture.alpha.size());
    for (int y = 0; y < strip.Height(); ++y) {
        for (int x = 0; x < strip.Width(); ++x) {
            // The strip offset is added to turn x, y into screen points before testing them
            // against exclude.
            const bool bExcluded = exclude.PtInRect(CPoint(strip.left + x, strip.top + y));
            const BYTE expected = bExcluded ? 0 : CTShadowWnd::StripAlpha(TI_SHADOW_RIGHT, x, y, strip.Width(),
                                                                          strip.Height());
            ASSERT_EQ(expected, capture.alpha[y * strip.Width() + x]) << x << "," << y;
        }
    }
}

TEST_F(ShadowWnd, WithoutLayeredWindowsTheStripIsADarkenedSnapshot)
{
    // A null pointer leaves the manager without layered windows, so PseudoShadow should be chosen.
    manager->SetUpdateLayeredWindowPtr(nullptr);
    ASSERT_TRUE(manager->PseudoShadow());
    // A solid backdrop under the owner's shadow.
    const COLORREF clrBack = RGB(200, 180, 160);
    // The backdrop is larger than the owner and its strips, so the strips see only its colour. It
    // goes to the bottom of the z-order and the owner to the top.
    HWND backdrop = MakePopup(CRect(80, 60, 360, 280), clrBack);
    ::SetWindowPos(backdrop, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::UpdateWindow(backdrop);
    PumpPending();

    ASSERT_TRUE(manager->SetShadow(owner));
    const HWND right = Strip(TI_SHADOW_RIGHT);
    // Snapshot strips are not necessarily visible when SetShadow returns, so the test pumps until
    // both are.
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(right) && ::IsWindowVisible(Strip(TI_SHADOW_BOTTOM)); }));
    CTShadowWnd* pShadow = manager->GetShadow(owner, TI_SHADOW_RIGHT);
    EXPECT_TRUE(pShadow->IsPseudoMode());
    EXPECT_FALSE(::GetWindowLongW(right, GWL_EXSTYLE) & WS_EX_LAYERED);
    ExpectStripsAround(WindowRect(owner));

    // What the strip shows on screen: the backdrop darkened column by column.
    PumpPending();
    ::UpdateWindow(right);
    const CRect strip = WindowRect(right);
    std::unique_ptr<CDibSurface> shot(CDibSurface::CaptureWindow(right, false));
    ASSERT_NE(nullptr, shot);
    // These are the middle losses from DarkenStrip, 15 * (d - x): a red of 200 becomes 140, 155,
    // 170, then 185.
    const int losses[] = {60, 45, 30, 15};
    for (int x = 0; x < d; ++x) {
        // Sampling at mid height keeps clear of the fading rows at the top of the strip.
        const COLORREF clr = shot->Pixel(x, strip.Height() / 2);
        EXPECT_EQ(GetRValue(clrBack) - losses[x], GetRValue(clr)) << x;
        EXPECT_EQ(GetBValue(clrBack) - losses[x], GetBValue(clr)) << x;
    }

    // After a move the snapshot is taken again from the new place.
    ::SetWindowPos(owner, nullptr, 90, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The test waits until the strip has moved to the owner's new right edge, then checks both
    // strips.
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(right) && WindowRect(right).left == WindowRect(owner).right; }));
    PumpPending();
    ExpectStripsAround(WindowRect(owner));
    ::DestroyWindow(backdrop);
}

} // namespace
