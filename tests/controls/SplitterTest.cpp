// SplitterTest.cpp - CTiSplitterCtrl and CTiSplitterTracker: a table of
// moves with resized, moved and shown-or-hidden controls, drags clamped to
// the limits and cancelled with Escape, collapsing and expanding, both
// notifications with their parameters, the placement through the registry,
// a write that fails, and controls that do not exist.
#include "ListSupport.h"
#include "MessagePump.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

enum : UINT
{
    IDC_BAR = 2001,
    IDC_LEFT,
    IDC_RIGHT,
    IDC_MOVED,
    IDC_SHOWN,
    IDC_MISSING = 2999,
};

class SplitterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateAt(40, 40, 400, 200));
        const DWORD dwChild = WS_CHILD | WS_VISIBLE;
        // The bar's static has no framework object of its own: the splitter takes it over.
        ASSERT_NE(nullptr, RawStatic(200, 0, 6, 200, IDC_BAR));
        ASSERT_TRUE(left.Create(_T("left"), dwChild, CRect(10, 10, 195, 190), &parent, IDC_LEFT));
        ASSERT_TRUE(right.Create(_T("right"), dwChild, CRect(211, 10, 390, 190), &parent, IDC_RIGHT));
        ASSERT_TRUE(moved.Create(_T("moved"), dwChild, CRect(150, 0, 190, 8), &parent, IDC_MOVED));
        ASSERT_TRUE(shown.Create(_T("shown"), dwChild, CRect(260, 0, 300, 8), &parent, IDC_SHOWN));
        ASSERT_TRUE(bar.BindControl(&parent, IDC_BAR, TRUE));
        bar.AttachLeftOrTop(IDC_LEFT, TiSplitterResize, 0);
        bar.AttachLeftOrTop(&moved, TiSplitterMove, 5);
        bar.AttachRightOrBottom(IDC_RIGHT, TiSplitterResize, 0);
        bar.AttachRightOrBottom(IDC_SHOWN, TiSplitterShowHide, 0);
        bar.SetPtOffset(5, 0);
    }
    void TearDown() override { parent.DestroyWindow(); }

    HWND RawStatic(int x, int y, int cx, int cy, UINT nID)
    {
        return ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, x, y, cx, cy, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr, nullptr);
    }
    CRect InParent(CWnd& wnd) const
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        parent.ScreenToClient(&rect);
        return rect;
    }
    // A drag of the bar: the mouse goes down at (3, 20) on the bar (above the
    // collapse button), moves to the bar's client point x, then the button
    // comes up (or Escape is pressed). What no drag took is pumped away.
    void Drag(int x, bool bEscape = false)
    {
        ::PostMessageW(bar.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 20));
        if (bEscape)
            ::PostMessageW(bar.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        else
            ::PostMessageW(bar.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, 20));
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 20));
        PumpPending();
    }

    CRecordingParent parent;
    CStatic left, right, moved, shown;
    CTiSplitterCtrl bar;
};

struct MoveCase
{
    const char* name;
    int nMoveTo;     // -1: Move(nDelta) instead
    int nDelta;
    int nBarLeft;
    bool bShownVisible;
};

const MoveCase kMoves[] = {
    {"right by 20", -1, 20, 220, true},
    {"left by 50", -1, -50, 170, true},
    {"to 250: the bar covers the shown-or-hidden control", 250, 0, 250, false},
    {"back to 240", 240, 0, 240, true},
    {"to 120", 120, 0, 120, true},
};

TEST_F(SplitterTest, MovesLayTheControlsOutAndReportThePosition)
{
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        parent.messages.clear();
        if (c.nMoveTo >= 0)
            bar.MoveTo(c.nMoveTo);
        else
            bar.Move(c.nDelta);
        const CRect rectBar = InParent(bar);
        EXPECT_EQ(c.nBarLeft, rectBar.left);
        EXPECT_EQ(6, rectBar.Width());
        EXPECT_EQ(c.nBarLeft, bar.GetCurrentPos());
        // Resized: the near side keeps the offset of 5 from the bar; the far side stays.
        EXPECT_EQ(CRect(10, 10, c.nBarLeft - 5, 190), InParent(left));
        EXPECT_EQ(CRect(c.nBarLeft + 6 + 5, 10, 390, 190), InParent(right));
        // Moved with its own extra gap of 5, keeping its size.
        EXPECT_EQ(CRect(c.nBarLeft - 10 - 40, 0, c.nBarLeft - 10, 8), InParent(moved));
        EXPECT_EQ(c.bShownVisible, shown.IsWindowVisible() != FALSE);
        const auto layouts = parent.Of(WM_TI_SPLITTER_LAYOUT);
        ASSERT_EQ(1u, layouts.size());
        EXPECT_EQ(static_cast<WPARAM>(c.nBarLeft), layouts[0].wParam);
        EXPECT_EQ(static_cast<LPARAM>(IDC_BAR), layouts[0].lParam);
    }
}

TEST_F(SplitterTest, DragsStopAtTheLimitsAndEscapeCancels)
{
    bar.SetMinSpace(50, 30);
    int nLower = 0, nUpper = 0;
    ASSERT_TRUE(bar.GetMouseClipRect(nLower, nUpper));
    CPoint origin(0, 0);
    parent.ClientToScreen(&origin);
    // The resized left control starts at 10: 10 + 50 beats the edge's 0 + 50.
    EXPECT_EQ(origin.x + 60, nLower);
    // The right control ends at 390: 390 - 30, less the bar's width, plus one.
    EXPECT_EQ(origin.x + 360 - 6 + 1, nUpper);

    Drag(3 + 20);
    EXPECT_EQ(220, InParent(bar).left);
    EXPECT_EQ(215, InParent(left).right);
    Drag(-500);
    EXPECT_EQ(60, InParent(bar).left);
    Drag(900);
    EXPECT_EQ(355, InParent(bar).left);
    parent.messages.clear();
    Drag(-40, true);
    EXPECT_EQ(355, InParent(bar).left);
    EXPECT_TRUE(parent.Of(WM_TI_SPLITTER_LAYOUT).empty());
    EXPECT_EQ(nullptr, ::GetCapture());

    // No room between the limits: a click does not start a drag.
    bar.SetMinSpace(200, 200);
    EXPECT_FALSE(bar.GetMouseClipRect(nLower, nUpper));
    Drag(-40);
    EXPECT_EQ(355, InParent(bar).left);
}

TEST_F(SplitterTest, CollapsingHidesOneSideAndExpandingRestoresIt)
{
    bar.SetHideStyle(4);
    ASSERT_FALSE(bar.GetButtonRect().IsRectEmpty());
    bar.MoveTo(180);
    parent.messages.clear();
    bar.HideSplitter();
    EXPECT_EQ(1, bar.GetHideState());
    EXPECT_EQ(0, InParent(bar).left);
    EXPECT_FALSE(left.IsWindowVisible());
    EXPECT_FALSE(moved.IsWindowVisible());
    EXPECT_EQ(CRect(11, 10, 390, 190), InParent(right));
    EXPECT_EQ(180, bar.GetCurrentPos());
    auto hides = parent.Of(WM_TI_SPLITTER_HIDE);
    ASSERT_EQ(1u, hides.size());
    EXPECT_EQ(180u, hides[0].wParam);
    EXPECT_EQ(static_cast<LPARAM>(IDC_BAR), hides[0].lParam);

    // While collapsed a click on the bar does not drag it.
    Drag(100);
    EXPECT_EQ(0, InParent(bar).left);

    // A release over the collapse button expands.
    const CPoint button = bar.GetButtonRect().CenterPoint();
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));
    EXPECT_EQ(0, bar.GetHideState());
    EXPECT_EQ(180, InParent(bar).left);
    EXPECT_TRUE(left.IsWindowVisible());
    EXPECT_EQ(CRect(10, 10, 175, 190), InParent(left));
    hides = parent.Of(WM_TI_SPLITTER_HIDE);
    ASSERT_EQ(2u, hides.size());
    EXPECT_EQ(180u, hides[1].wParam);
}

TEST_F(SplitterTest, CollapsingTowardAReferenceControlStopsAtItsEdge)
{
    bar.SetHideStyle(8, IDC_SHOWN);
    bar.HideSplitter();
    // The reference's left edge, less the bar's width; the trailing side is hidden.
    EXPECT_EQ(260 - 6, InParent(bar).left);
    EXPECT_FALSE(right.IsWindowVisible());
    EXPECT_TRUE(left.IsWindowVisible());
    bar.HideSplitter();
    EXPECT_EQ(200, InParent(bar).left);
    EXPECT_TRUE(right.IsWindowVisible());
}

TEST_F(SplitterTest, APlacementIsSavedAndLoadedThroughTheRegistry)
{
    ProfileApp profile;
    // Nothing stored: false, and the bar stays.
    EXPECT_FALSE(bar.LoadPlacement(_T("main")));
    EXPECT_EQ(200, InParent(bar).left);

    bar.SetHideStyle(4);
    bar.MoveTo(230);
    bar.HideSplitter();
    EXPECT_TRUE(bar.SavePlacement(_T("main")));
    EXPECT_EQ(230u, profile.App().GetProfileInt(_T("SplitterCtrl"), _T("main[2001.Last Place]"), 0));
    EXPECT_EQ(1u, profile.App().GetProfileInt(_T("SplitterCtrl"), _T("main[2001.Hide State]"), 0));

    bar.HideSplitter();
    bar.MoveTo(150);
    EXPECT_TRUE(bar.LoadPlacement(_T("main")));
    EXPECT_EQ(1, bar.GetHideState());
    EXPECT_EQ(230, bar.GetCurrentPos());
    bar.HideSplitter();
    EXPECT_EQ(230, InParent(bar).left);
}

// A store whose writes of the collapsed state fail.
class CFailingStore : public CTiPlacementManager
{
public:
    BOOL PutInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) override
    {
        if (CString(lpszEntry).Find(_T("Hide State")) >= 0)
            return FALSE;
        return CTiPlacementManager::PutInt(lpszSection, lpszEntry, nValue);
    }
};

TEST_F(SplitterTest, SavingReportsFailureWhenEitherWriteFails)
{
    ProfileApp profile;
    CTiPlacementManager::SetPlacement(new CFailingStore);
    EXPECT_FALSE(bar.SavePlacement(_T("main")));
    CTiPlacementManager::SetPlacement(nullptr);
    EXPECT_TRUE(bar.SavePlacement(_T("main")));
}

TEST_F(SplitterTest, ControlsThatDoNotExistAreReportedAndLeftOut)
{
    CTiSplitterCtrl other;
    EXPECT_FALSE(other.BindControl(&parent, IDC_MISSING, TRUE));
    EXPECT_EQ(nullptr, other.GetSafeHwnd());

    CStatic gone;
    ASSERT_TRUE(gone.Create(_T("gone"), WS_CHILD | WS_VISIBLE, CRect(0, 100, 20, 110), &parent, 2100));
    bar.AttachLeftOrTop(IDC_MISSING, TiSplitterResize, 0);
    bar.AttachRightOrBottom(&gone, TiSplitterMove, 0);
    gone.DestroyWindow();
    parent.messages.clear();
    bar.Move(10);
    EXPECT_EQ(210, InParent(bar).left);
    EXPECT_EQ(205, InParent(left).right);
    EXPECT_EQ(1u, parent.Of(WM_TI_SPLITTER_LAYOUT).size());
    int nLower = 0, nUpper = 0;
    EXPECT_TRUE(bar.GetMouseClipRect(nLower, nUpper));

    bar.DetachAllCtrl();
    bar.Move(10);
    EXPECT_EQ(205, InParent(left).right);
}

TEST_F(SplitterTest, AHorizontalBarMovesUpAndDown)
{
    CStatic top, bottom;
    CTiSplitterCtrl hbar;
    ASSERT_NE(nullptr, RawStatic(0, 100, 400, 4, 2200));
    ASSERT_TRUE(top.Create(_T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 100), &parent, 2201));
    ASSERT_TRUE(bottom.Create(_T(""), WS_CHILD | WS_VISIBLE, CRect(0, 104, 400, 200), &parent, 2202));
    ASSERT_TRUE(hbar.BindControl(&parent, 2200, FALSE));
    hbar.AttachLeftOrTop(2201);
    hbar.AttachRightOrBottom(2202);
    hbar.Move(-30);
    EXPECT_EQ(70, InParent(hbar).top);
    EXPECT_EQ(CRect(0, 0, 400, 70), InParent(top));
    EXPECT_EQ(CRect(0, 74, 400, 200), InParent(bottom));
    hbar.SetHideStyle(2);
    hbar.HideSplitter();
    EXPECT_EQ(200 - 4, InParent(hbar).top);
    EXPECT_FALSE(bottom.IsWindowVisible());
    hbar.UnBind();
    EXPECT_EQ(nullptr, hbar.GetSafeHwnd());
}

} // namespace
