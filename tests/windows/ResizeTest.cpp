// ResizeTest.cpp - anchored resizing: the float records, anchors as a table,
// accumulation without drift, minimum and maximum sizes, and the size grip.
#include "GeometryPrint.h"
#include "windows_tests_resource.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

// ---------------------------------------------------------------------------
// The float records

TEST(ResizeRect, ArithmeticAndTruncation)
{
    const CTiResizeRect a(1.5f, 2.0f, 10.75f, 8.0f);
    // 10.75 - 1.5 = 9.25 and 8 - 2 = 6.
    EXPECT_FLOAT_EQ(9.25f, a.Width());
    EXPECT_FLOAT_EQ(6.0f, a.Height());
    EXPECT_TRUE(a.IsNormalized());
    // Left 5 lies to the right of right 4, so this rectangle is not normalised.
    EXPECT_FALSE(CTiResizeRect(5, 0, 4, 1).IsNormalized());

    // Addition works edge by edge: 1.5+0.5=2, 2+1=3, 10.75+0.25=11, 8-1=7.
    EXPECT_TRUE(a + CTiResizeRect(0.5f, 1, 0.25f, -1) == CTiResizeRect(2, 3, 11, 7));
    CTiResizeRect sum = CTiResizeRect(0, 0, 1, 0);
    sum += CTiResizeRect(0, 0, 0, 1);
    EXPECT_TRUE(sum == CTiResizeRect(0, 0, 1, 1));
    EXPECT_TRUE(sum != CTiResizeRect(0, 0, 1, 0));

    struct Case
    {
        CTiResizeRect a, b, expected;
    };
    // & is the intersection: the larger left and top and the smaller right and bottom. In the
    // first case that is max(0,5)=5, max(0,-5)=0, min(10,20)=10, min(10,6)=6.
    for (const Case& c : {Case{{0, 0, 10, 10}, {5, -5, 20, 6}, {5, 0, 10, 6}},
                          Case{{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}},   // touching: a line
                          Case{{0, 0, 10, 10}, {11, 0, 20, 10}, {0, 0, 0, 0}},      // apart: empty record
                          Case{{0, 0, 10, 10}, {0, 12, 10, 20}, {0, 0, 0, 0}}})
        EXPECT_TRUE((c.a & c.b) == c.expected) << c.b.left << "," << c.b.top;

    // Each edge truncated toward zero.
    EXPECT_EQ(CRect(1, -2, 10, 8), CRect(CTiResizeRect(1.9f, -2.7f, 10.99f, 8.0f)));
    // Converting from a CRect, or building from two corner points, gives the same edges.
    EXPECT_TRUE(CTiResizeRect(CRect(3, 4, 5, 6)) == CTiResizeRect(3, 4, 5, 6));
    EXPECT_TRUE(CTiResizeRect(CTiResizePoint(1, 2), CTiResizePoint(3, 4)) == CTiResizeRect(1, 2, 3, 4));
}

// ---------------------------------------------------------------------------
// A resizable dialog under test

// Anchors nothing itself: each test anchors what it needs.
class CAnchorDialog : public CTiResizeDialog
{
public:
    // The template defaults to IDD_TI_RESIZE; the no-grip test passes IDD_TI_FIXED.
    explicit CAnchorDialog(UINT nIDTemplate = IDD_TI_RESIZE) : CTiResizeDialog(nIDTemplate) {}
};

class ResizeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dialog is created modeless from its template and shown without activation; m_start
        // records its first outer rectangle, which later tests compare against the resizer's
        // minimum.
        ASSERT_TRUE(m_dlg.Create(IDD_TI_RESIZE));
        m_dlg.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_dlg.ShowWindow(SW_SHOWNOACTIVATE);
        m_dlg.GetWindowRect(&m_start);
    }
    void TearDown() override { m_dlg.DestroyWindow(); }

    // Grows (or shrinks) the window by dx, dy from its present size.
    void GrowBy(int dx, int dy)
    {
        // Starts from the present window rectangle, so repeated calls add up.
        CRect rect;
        m_dlg.GetWindowRect(&rect);
        m_dlg.SetWindowPos(nullptr, 0, 0, rect.Width() + dx, rect.Height() + dy,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect ChildRect(UINT nID) const
    {
        // The child's screen rectangle, converted to the dialog's client coordinates.
        CRect rect;
        ::GetWindowRect(::GetDlgItem(m_dlg.m_hWnd, nID), &rect);
        m_dlg.ScreenToClient(&rect);
        return rect;
    }

    CAnchorDialog m_dlg;
    CRect m_start;
};

TEST_F(ResizeFixture, AnchorsMoveEachEdgeByItsShareOfTheChange)
{
    struct Case
    {
        UINT nID;
        TI_RESIZERECT anchor;
        const char* what;
    };
    // Each anchor gives the share of the size change applied to its left, top, right and bottom
    // edges, in that order.
    const Case cases[] = {
        {IDC_TI_FIXED, {0, 0, 0, 0}, "fixed"},
        {IDC_TI_STRETCH, {0, 0, 1, 1}, "stretches"},
        {IDC_TI_CORNER, {1, 1, 1, 1}, "moves with the corner"},
        {IDC_TI_BOTTOM, {0, 1, 1, 1}, "sticks to the bottom, stretches in width"},
        {IDC_TI_HALF, {0, 0, 0.5f, 0}, "grows by half the width"},
        {IDC_TI_CENTRE, {0.5f, 0, 0.5f, 0}, "stays centred"},
        {IDC_TI_LIST, {1, 0, 1, 1}, "moves right, stretches down"},
    };
    CRect before[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(m_dlg.GetResizer().SetResize(cases[i].nID, cases[i].anchor)) << cases[i].what;
        before[i] = ChildRect(cases[i].nID);
    }

    // An odd dx makes the half shares fractional: 61 times 0.5 is 30.5, which truncates to 30, so
    // the half control's right edge and both edges of the centred one move by 30.
    const int dx = 61, dy = 37;
    GrowBy(dx, dy);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TI_RESIZERECT& a = cases[i].anchor;
        // static_cast<int> truncates toward zero, and the resizer must land on the same pixel.
        const CRect expected(before[i].left + static_cast<int>(dx * a.left),
                             before[i].top + static_cast<int>(dy * a.top),
                             before[i].right + static_cast<int>(dx * a.right),
                             before[i].bottom + static_cast<int>(dy * a.bottom));
        EXPECT_EQ(expected, ChildRect(cases[i].nID)) << cases[i].what;
    }
    // Shrinking back puts every control where it began.
    GrowBy(-dx, -dy);
    // Every control must return exactly to its first rectangle, fractional shares included.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(before[i], ChildRect(cases[i].nID)) << cases[i].what;
}

TEST_F(ResizeFixture, SmallStepsAccumulateWithoutDrift)
{
    CTiResize& resize = m_dlg.GetResizer();
    ASSERT_TRUE(resize.SetResize(IDC_TI_HALF, 0, 0, 0.5f, 0));
    ASSERT_TRUE(resize.SetResize(IDC_TI_CENTRE, 0.5f, 0, 0.5f, 0));
    // The bottom control's left edge takes a quarter of the width change, its right edge three
    // quarters, and it moves down by the full height change.
    ASSERT_TRUE(resize.SetResize(IDC_TI_BOTTOM, 0.25f, 1, 0.75f, 1));
    const CRect half = ChildRect(IDC_TI_HALF), centre = ChildRect(IDC_TI_CENTRE), bottom = ChildRect(IDC_TI_BOTTOM);

    // 3 and 3 more: half of 6, not twice half of 3 rounded down.
    GrowBy(3, 0);
    GrowBy(3, 0);
    // The running width total is 6, half of it is 3, and the right edge must sit 3 further out.
    EXPECT_EQ(half.right + 3, ChildRect(IDC_TI_HALF).right);

    // Many one-pixel steps land where one big step would.
    for (int i = 6; i < 101; ++i)
        GrowBy(1, 1);
    // The loop makes 95 one-pixel steps, taking the width total from 6 to 101 and the height total
    // from 0 to 95. Half of 101 truncates to 50, 0.25*101 to 25 and 0.75*101 to 75, which gives
    // the expected edges.
    const CRect nowCentre = ChildRect(IDC_TI_CENTRE), nowBottom = ChildRect(IDC_TI_BOTTOM);
    EXPECT_EQ(half.right + 50, ChildRect(IDC_TI_HALF).right);
    EXPECT_EQ(centre.left + 50, nowCentre.left);
    EXPECT_EQ(centre.Width(), nowCentre.Width());
    EXPECT_EQ(CRect(bottom.left + 25, bottom.top + 95, bottom.right + 75, bottom.bottom + 95), nowBottom);

    // And the same steps back return every edge to its start exactly.
    for (int i = 0; i < 95; ++i)
        GrowBy(-1, -1);
    // 95 steps back and then -6 bring both totals to zero, where every rectangle must match its
    // start.
    GrowBy(-6, 0);
    EXPECT_EQ(half, ChildRect(IDC_TI_HALF));
    EXPECT_EQ(centre, ChildRect(IDC_TI_CENTRE));
    EXPECT_EQ(bottom, ChildRect(IDC_TI_BOTTOM));
}

// Neither 0.1 nor 1/3 is exact in binary. Each step is checked against integer division of the
// running total, for example +3 at a total of 30 for the tenth and +10 for the third. A product
// that came out just under a whole number would truncate one pixel short.
TEST_F(ResizeFixture, FractionsThatAreNotExactInBinaryStayOnTheirPixels)
{
    CTiResize& resize = m_dlg.GetResizer();
    ASSERT_TRUE(resize.SetResize(IDC_TI_HALF, 0, 0, 0.1f, 0));
    ASSERT_TRUE(resize.SetResize(IDC_TI_CENTRE, 1.0f / 3, 0, 1.0f / 3, 0));
    const CRect half = ChildRect(IDC_TI_HALF), centre = ChildRect(IDC_TI_CENTRE);
    int nOff = 0;
    // nOff counts every step where either edge is off its expected pixel, so a single drift fails
    // the test.
    for (int total = 1; total <= 300; ++total) {
        GrowBy(1, 0);
        nOff += ChildRect(IDC_TI_HALF).right != half.right + total / 10;
        nOff += ChildRect(IDC_TI_CENTRE).left != centre.left + total / 3;
    }
    EXPECT_EQ(0, nOff);
}

TEST_F(ResizeFixture, ItemsAddUpAndComeOffFromTheLast)
{
    CTiResize& resize = m_dlg.GetResizer();
    const int nBase = resize.GetItemCount();   // the grip
    // The same ID twice gives one item, whose anchor is the sum of both calls: (0,0,1,0) plus
    // (0,0,0,1) is (0,0,1,1).
    ASSERT_TRUE(resize.SetResize(IDC_TI_STRETCH, 0, 0, 1, 0));
    ASSERT_TRUE(resize.SetResize(IDC_TI_STRETCH, 0, 0, 0, 1));
    ASSERT_EQ(nBase + 1, resize.GetItemCount());
    EXPECT_TRUE(resize.GetItem(nBase)->m_rcAnchor == CTiResizeRect(0, 0, 1, 1));
    // There is no control with ID 4242, so SetResize returns FALSE.
    EXPECT_FALSE(resize.SetResize(4242, 0, 0, 1, 1));

    // A control without a framework object gets one, owned by its item.
    HWND hFixed = ::GetDlgItem(m_dlg.m_hWnd, IDC_TI_FIXED);
    // Precondition: the control has no permanent CWnd yet, so SetResize has to make one.
    ASSERT_EQ(nullptr, CWnd::FromHandlePermanent(hFixed));
    ASSERT_TRUE(resize.SetResize(IDC_TI_FIXED, CTiResizePoint(0, 0), CTiResizePoint(1, 0)));
    const CTiResizeItem* pItem = resize.GetItem(resize.GetItemCount() - 1);
    EXPECT_TRUE(pItem->m_bOwnsWnd);
    EXPECT_EQ(pItem->m_pWnd, CWnd::FromHandlePermanent(hFixed));
    // Removing the item deletes the CWnd it owns, but the control's HWND stays alive.
    EXPECT_TRUE(resize.RemoveResize(IDC_TI_FIXED));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hFixed));
    EXPECT_TRUE(::IsWindow(hFixed));
    // A second removal finds no item and returns FALSE.
    EXPECT_FALSE(resize.RemoveResize(IDC_TI_FIXED));

    // A window with its own object is only borrowed.
    CWnd list;
    ASSERT_TRUE(list.SubclassDlgItem(IDC_TI_LIST, &m_dlg));
    // With an explicit starting rectangle, m_rcStart takes that rectangle and not the control's
    // real position.
    ASSERT_TRUE(resize.SetResize(&list, CTiResizeRect(1, 0, 1, 0), CRect(1, 2, 3, 4)));
    pItem = resize.GetItem(resize.GetItemCount() - 1);
    EXPECT_FALSE(pItem->m_bOwnsWnd);
    EXPECT_TRUE(pItem->m_rcStart == CTiResizeRect(1, 2, 3, 4));
    EXPECT_TRUE(resize.RemoveResize(&list));
    // A borrowed object stays attached after removal, so the test detaches it itself.
    EXPECT_EQ(&list, CWnd::FromHandlePermanent(list.m_hWnd));
    list.UnsubclassWindow();
}

TEST_F(ResizeFixture, ResetAndUpdateTakeTheControlsAsTheyAre)
{
    CTiResize& resize = m_dlg.GetResizer();
    ASSERT_TRUE(resize.SetResize(IDC_TI_STRETCH, 0, 0, 1, 1));
    const CRect start = ChildRect(IDC_TI_STRETCH);
    GrowBy(20, 10);
    EXPECT_EQ(start.right + 20, ChildRect(IDC_TI_STRETCH).right);

    // Something else moves the control: the resizer takes it from there.
    ::SetWindowPos(::GetDlgItem(m_dlg.m_hWnd, IDC_TI_STRETCH), nullptr, 5, 5, 100, 50, SWP_NOZORDER);
    // This message makes the resizer take the control where it now is, at 5,5,105,55; growing by
    // 10 then gives 5,5,115,65.
    m_dlg.SendMessage(WM_TI_SPLITTERMOVED, 0, 0);
    GrowBy(10, 10);
    EXPECT_EQ(CRect(5, 5, 115, 65), ChildRect(IDC_TI_STRETCH));

    // Reset: back to the start, laid out again from the initial size.
    resize.ResetResizeData();
    // The window is now 30 by 20 larger than at first. After the reset, shrinking by that much
    // puts the control back on its first rectangle, so the position taken from the message is
    // dropped.
    GrowBy(-30, -20);
    EXPECT_EQ(start, ChildRect(IDC_TI_STRETCH));
}

// ---------------------------------------------------------------------------
// Limits

MINMAXINFO AskMinMax(CWnd& wnd)
{
    MINMAXINFO info{};
    // The maximum fields start at 5000, so a 5000 after the message shows the resizer set no limit
    // there.
    info.ptMaxTrackSize = CPoint(5000, 5000);
    info.ptMaxSize = CPoint(5000, 5000);
    wnd.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

TEST_F(ResizeFixture, TheInitialSizeIsTheMinimumAndLimitsApplyPerDimension)
{
    CTiResize& resize = m_dlg.GetResizer();
    // With no flags set, the minimum is the window's size when the dialog was created.
    EXPECT_EQ(m_start.Size(), resize.GetMinSize());
    MINMAXINFO info = AskMinMax(m_dlg);
    EXPECT_EQ(m_start.Width(), info.ptMinTrackSize.x);
    EXPECT_EQ(m_start.Height(), info.ptMinTrackSize.y);
    EXPECT_EQ(5000, info.ptMaxTrackSize.x);

    // A zero height leaves the height without a limit.
    resize.SetMaxSize(CSize(600, 0));
    info = AskMinMax(m_dlg);
    EXPECT_EQ(600, info.ptMaxTrackSize.x);
    EXPECT_EQ(5000, info.ptMaxTrackSize.y);   // no limit in that dimension

    // A fixed width is the width at the last layout.
    GrowBy(30, 0);
    // With width sizing turned off, the maximum width is the width at the last layout (start plus
    // 30), even after SetMaxSize is cleared; the height stays unlimited.
    resize.EnableResizeWnd(FALSE, TRUE);
    EXPECT_TRUE(resize.HasFlag(TI_RESIZE_FIXEDWIDTH));
    resize.SetMaxSize(CSize());
    info = AskMinMax(m_dlg);
    EXPECT_EQ(m_start.Width() + 30, info.ptMaxTrackSize.x);
    EXPECT_EQ(m_start.Width() + 30, info.ptMaxSize.x);
    EXPECT_EQ(5000, info.ptMaxTrackSize.y);
    resize.EnableResizeWnd(TRUE, TRUE);
    EXPECT_FALSE(resize.HasFlag(TI_RESIZE_FIXEDWIDTH));
}

TEST_F(ResizeFixture, MaximisingStopsAtTheMaximumSize)
{
    // Maximising is capped by ptMaxSize, so the window grows by only the 100 by 60 allowed.
    m_dlg.GetResizer().SetMaxSize(CSize(m_start.Width() + 100, m_start.Height() + 60));
    m_dlg.ShowWindow(SW_MAXIMIZE);
    CRect rect;
    m_dlg.GetWindowRect(&rect);
    EXPECT_EQ(m_start.Width() + 100, rect.Width());
    EXPECT_EQ(m_start.Height() + 60, rect.Height());
    m_dlg.ShowWindow(SW_RESTORE);
}

// ---------------------------------------------------------------------------
// The grip

TEST_F(ResizeFixture, TheGripSitsInTheCornerAndFollowsIt)
{
    // The grip is a child with TI_RESIZE_GRIP_ID and the SBS_SIZEGRIP style. It is first in the
    // z-order, and its dialog gets WS_CLIPCHILDREN.
    CWnd* pGrip = m_dlg.GetDlgItem(TI_RESIZE_GRIP_ID);
    ASSERT_NE(nullptr, pGrip);
    EXPECT_EQ(m_dlg.GetResizer().GetSizeIcon(), CWnd::FromHandlePermanent(pGrip->m_hWnd));
    EXPECT_TRUE(pGrip->GetStyle() & SBS_SIZEGRIP);
    EXPECT_TRUE(pGrip->IsWindowVisible());
    EXPECT_EQ(pGrip->m_hWnd, ::GetWindow(m_dlg.m_hWnd, GW_CHILD));   // top of the z-order
    EXPECT_TRUE(m_dlg.GetStyle() & WS_CLIPCHILDREN);

    for (int step : {0, 45}) {
        GrowBy(step, step);
        CRect client;
        m_dlg.GetClientRect(&client);
        // The grip is as wide as a vertical scroll bar and as tall as a horizontal one, one pixel
        // in from the client area's right and bottom, both at the start and after growing by 45.
        const CRect expected(client.right - 1 - ::GetSystemMetrics(SM_CXVSCROLL),
                             client.bottom - 1 - ::GetSystemMetrics(SM_CYHSCROLL), client.right - 1,
                             client.bottom - 1);
        EXPECT_EQ(expected, ChildRect(TI_RESIZE_GRIP_ID)) << step;
    }
}

TEST(ResizeGrip, DraggingTheGripResizesTheDialog)
{
    CAnchorDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TI_RESIZE));
    // Topmost and in the foreground, so the cursor moves and the system's sizing loop act on this
    // dialog.
    dlg.SetWindowPos(&CWnd::wndTopMost, 60, 60, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    dlg.SetForegroundWindow();
    ASSERT_TRUE(dlg.GetResizer().SetResize(IDC_TI_STRETCH, 0, 0, 1, 1));
    const CRect edit = [&] {
        CRect rect;
        dlg.GetDlgItem(IDC_TI_STRETCH)->GetWindowRect(&rect);
        return rect;
    }();
    CRect before, grip;
    dlg.GetWindowRect(&before);
    dlg.GetDlgItem(TI_RESIZE_GRIP_ID)->GetWindowRect(&grip);

    // Press on the grip: the system's sizing loop runs until the button is
    // released, starting from the position of the message that pressed it.
    // Another thread moves the cursor and releases the button meanwhile.
    const CPoint from = grip.CenterPoint();
    ::SetCursorPos(from.x, from.y);
    HWND hGrip = dlg.GetDlgItem(TI_RESIZE_GRIP_ID)->m_hWnd, hDlg = dlg.m_hWnd;
    CPoint press = from;
    ::ScreenToClient(hGrip, &press);
    ::PostMessageW(hGrip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    // The pause lets the main thread enter the sizing loop from the posted button-down. Four steps
    // of 20 by 10 move the cursor 80 by 40, which the test expects in the dialog's size and in the
    // edit's width.
    std::thread mover([=] {
        ::Sleep(300);
        for (int i = 1; i <= 4; ++i) {
            ::SetCursorPos(from.x + 20 * i, from.y + 10 * i);
            ::PostMessageW(hDlg, WM_MOUSEMOVE, MK_LBUTTON, 0);
            ::Sleep(50);
        }
        ::PostMessageW(hDlg, WM_LBUTTONUP, 0, 0);
    });
    MSG msg;
    // Dispatching the button-down runs the sizing loop until the posted button-up; the pump then
    // empties the queue and stops.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
    mover.join();
    CRect after;
    dlg.GetWindowRect(&after);
    EXPECT_EQ(before.Width() + 80, after.Width());
    EXPECT_EQ(before.Height() + 40, after.Height());
    CRect editAfter;
    dlg.GetDlgItem(IDC_TI_STRETCH)->GetWindowRect(&editAfter);
    EXPECT_EQ(edit.Width() + 80, editAfter.Width());
    dlg.DestroyWindow();
}

TEST(ResizeGrip, NoGripWithoutASizingFrameOrWhenAskedNotTo)
{
    // This template has no sizing frame, so the resizer adds no grip and sets TI_RESIZE_NOGRIP
    // itself.
    CAnchorDialog fixed(IDD_TI_FIXED);
    ASSERT_TRUE(fixed.Create(IDD_TI_FIXED));
    EXPECT_EQ(nullptr, fixed.GetDlgItem(TI_RESIZE_GRIP_ID));
    EXPECT_EQ(nullptr, fixed.GetResizer().GetSizeIcon());
    EXPECT_TRUE(fixed.GetResizer().HasFlag(TI_RESIZE_NOGRIP));
    fixed.DestroyWindow();

    // Flags set before the dialog is made: no grip, no WS_CLIPCHILDREN, no minimum.
    CAnchorDialog bare;
    bare.GetResizer().SetFlag(TI_RESIZE_NOGRIP | TI_RESIZE_NOCLIPCHILDREN | TI_RESIZE_NOMINSIZE);
    ASSERT_TRUE(bare.Create(IDD_TI_RESIZE));
    EXPECT_EQ(nullptr, bare.GetDlgItem(TI_RESIZE_GRIP_ID));
    EXPECT_FALSE(bare.GetStyle() & WS_CLIPCHILDREN);
    // TI_RESIZE_NOMINSIZE leaves the minimum at zero instead of the initial size.
    EXPECT_EQ(CSize(), bare.GetResizer().GetMinSize());
    bare.DestroyWindow();
}

} // namespace
