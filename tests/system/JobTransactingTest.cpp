// CTiJobTransacting: the block sequence tick by tick, block counts below one,
// the blocks' geometry and colours at chosen pixels, and a timer that runs
// while the indicator plays and never outlives it.
#include "DibSurface.h"
#include "MessagePump.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class JobTransacting : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)), _T(""),
                                  WS_POPUP | WS_VISIBLE, 50, 50, 260, 60, nullptr, nullptr));
    }
    void TearDown() override { host.DestroyWindow(); }
    bool Create(CTiJobTransacting& job, const CRect& rect = CRect(10, 10, 210, 30))
    {
        return job.Create(_T(""), WS_CHILD | WS_VISIBLE, rect, &host, 70) != FALSE;
    }

    CWnd host;
};

TEST_F(JobTransacting, EndBlocksShowForTwoTicks)
{
    const struct { int count; std::vector<int> shown; } cases[] = {
        {3, {0, 1, 2, 2, 1, 0, 0, 1}},
        {2, {0, 1, 1, 0, 0, 1}},
        {1, {0, 0, 0, 0}},
        {5, {0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        CTiJobTransacting job;
        job.SetBlockInfo(c.count, 2);
        ASSERT_TRUE(Create(job));
        job.Play(TRUE);
        std::vector<int> shown{job.GetCurrentBlock()};
        while (shown.size() < c.shown.size()) {
            job.SendMessage(WM_TIMER, 211);
            shown.push_back(job.GetCurrentBlock());
        }
        EXPECT_EQ(c.shown, shown);
        job.Stop(TRUE);
        EXPECT_EQ(0, job.GetCurrentBlock());
        EXPECT_TRUE(job.IsMovingForward());
    }
}

TEST_F(JobTransacting, BlockCountsBelowOneAreIgnored)
{
    CTiJobTransacting job;
    EXPECT_EQ(10, job.GetBlockCount());
    EXPECT_EQ(3, job.GetBlockGap());
    for (int count : {0, -1, -100}) {
        job.SetBlockInfo(count, 7);
        EXPECT_EQ(10, job.GetBlockCount());
        EXPECT_EQ(3, job.GetBlockGap());
    }
    ASSERT_TRUE(Create(job));
    job.Play();
    for (int i = 0; i < 6; ++i)
        job.SendMessage(WM_TIMER, 211);
    EXPECT_EQ(6, job.GetCurrentBlock());
    // Fewer blocks keep the moving one among them.
    job.SetBlockInfo(4, 3);
    EXPECT_EQ(3, job.GetCurrentBlock());
    job.SendMessage(WM_TIMER, 211);
    EXPECT_EQ(3, job.GetCurrentBlock());
    job.SendMessage(WM_TIMER, 211);
    EXPECT_EQ(2, job.GetCurrentBlock());
    // Painting with any count and gap stays inside the control.
    job.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

TEST_F(JobTransacting, BlocksShareTheWidthInTheirColours)
{
    CTiJobTransacting job;
    job.SetBlockInfo(4, 3);
    job.SetBlockRound(2);
    ASSERT_TRUE(Create(job));
    job.SendMessage(WM_TIMER, 211);   // block 1 is the moving one
    job.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::unique_ptr<CDibSurface> pixels(CDibSurface::CaptureWindow(job.m_hWnd));

    // (200 - 3 * 3) / 4 = 47.75 pixels each, starting every 50.75 pixels.
    const CRect client(0, 0, 200, 20);
    const int lefts[4] = {0, 50, 101, 152};
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF active = CTiColorManager::Instance()->GetColor(43);
    const COLORREF normal = CTiColorManager::Instance()->GetColor(30);
    EXPECT_EQ(active, job.GetActiveColor());
    EXPECT_EQ(normal, job.GetNormalColor());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CRect block = job.GetBlockRect(client, i);
        EXPECT_EQ(CRect(lefts[i], 0, lefts[i] + 47, 20), block);
        const COLORREF clr = i == 1 ? active : normal;
        // The outline, 30 % darker, along the middle of each side.
        const COLORREF outline = CTiGdiHelper::HLS_TRANSFORM(clr, -30, 0);
        EXPECT_EQ(outline, pixels->Pixel(block.left, 10));
        EXPECT_EQ(outline, pixels->Pixel(block.right - 1, 10));
        EXPECT_EQ(outline, pixels->Pixel(block.left + 20, 0));
        EXPECT_EQ(outline, pixels->Pixel(block.left + 20, 19));
        // Inside: from white at the top to the colour in the middle and back.
        CDibSurface expected(block.Width(), block.Height());
        CTiGdiHelper::DrawSplitGradientRect(&expected.DC(), CRect(1, 1, block.Width() - 1, block.Height() - 1),
                                            RGB(255, 255, 255), clr, FALSE, 0, 0.5f);
        for (int y = 1; y < block.Height() - 1; ++y)
            EXPECT_EQ(expected.Pixel(20, y), pixels->Pixel(block.left + 20, y)) << y;
        // The gap after the block shows the face.
        if (i < 3) {
            EXPECT_TRUE(pixels->IsFilled(CRect(block.right, 0, lefts[i + 1], 20), face));
        }
    }
    EXPECT_TRUE(pixels->IsFilled(CRect(199, 0, 200, 20), face));
}

TEST_F(JobTransacting, TheTimerRunsWhilePlayingAndEndsWithTheWindow)
{
    // Playing before the window exists starts no timer (nor a thread timer).
    CTiJobTransacting early;
    early.Play();
    PumpPending();
    MSG msg;
    EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));

    CTiJobTransacting job;
    ASSERT_TRUE(Create(job));
    job.SetRate(15);
    job.Play(TRUE);
    ASSERT_TRUE(PumpUntil([&] { return job.GetCurrentBlock() >= 2; }, 3000));
    job.Stop();
    EXPECT_FALSE(::KillTimer(job.m_hWnd, 211));   // already stopped
    const int stopped = job.GetCurrentBlock();
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(stopped, job.GetCurrentBlock());

    job.Play();
    HWND hWnd = job.m_hWnd;
    job.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWnd));
    const int last = job.GetCurrentBlock();
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(last, job.GetCurrentBlock());
    EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
}

} // namespace
