// ToolTipTest.cpp - tooltips of any CWnd: the mouse messages the pump
// pre-translates make the part under the mouse the tool, its text comes from
// OnToolHitTest or from a TTN_NEEDTEXT handler (ON_NOTIFY_EX_RANGE), and texts
// handed over are kept until the tooltip has taken them.
#include "MessagePump.h"
#include "TestWindows.h"
#include "ToolTipProbe.h"

#include <afxcmn.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr UINT ID_LEFT = 1004;
constexpr UINT ID_RIGHT = 1005;

// Answers text requests with a text naming the control, or a long one.
class CTippedWnd : public CWnd
{
public:
    std::vector<UINT> m_requests;
    CString m_longText;
    BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_requests.push_back(nID);
        CString text;
        text.Format(_T("Tip for %u"), nID);
        AfxSetToolTipText(pNMHDR, m_longText.IsEmpty() ? text : m_longText);
        *pResult = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTippedWnd, CWnd)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CTippedWnd::OnToolTipText)
END_MESSAGE_MAP()

// Names its left half as a rectangle tool with its own (malloc'ed) text.
class CHalfTippedWnd : public CWnd
{
public:
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        CRect client;
        GetClientRect(&client);
        if (point.x >= client.Width() / 2)
            return -1;
        pTI->hwnd = m_hWnd;
        pTI->uId = 7;
        pTI->rect = CRect(0, 0, client.Width() / 2, client.Height());
        pTI->lpszText = _wcsdup(L"Left half");
        return 7;
    }
};

void MoveMouse(HWND hWnd, int x, int y)
{
    ::PostMessageW(hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    PumpPending();
}

class ToolTipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateTestPopup(m_wnd, 200, 60));
        ASSERT_TRUE(CreateTestChild(m_left, &m_wnd, ID_LEFT, CRect(10, 10, 60, 30)));
        ASSERT_TRUE(CreateTestChild(m_right, &m_wnd, ID_RIGHT, CRect(100, 10, 150, 30)));
        ASSERT_TRUE(m_wnd.EnableToolTips());
    }
    void TearDown() override { m_wnd.DestroyWindow(); }

    CTippedWnd m_wnd;
    CWnd m_left;
    CWnd m_right;
};

TEST_F(ToolTipTest, TheChildUnderTheMouseBecomesTheToolAndNamesItsText)
{
    TOOLINFOW ti{};
    MoveMouse(m_left.m_hWnd, 5, 5);
    HWND hTip = FindTool(m_wnd.m_hWnd, ti);
    ASSERT_NE(nullptr, hTip);
    EXPECT_EQ(1, ::SendMessageW(hTip, TTM_GETTOOLCOUNT, 0, 0));
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(m_left.m_hWnd), ti.uId);
    EXPECT_TRUE(ti.uFlags & TTF_IDISHWND);
    EXPECT_STREQ(_T("Tip for 1004"), ToolText(hTip, ti));
    EXPECT_EQ(std::vector<UINT>{ID_LEFT}, m_wnd.m_requests);

    // Over the other child the tool changes; over the window itself there is none.
    MoveMouse(m_wnd.m_hWnd, 120, 15);
    ASSERT_EQ(hTip, FindTool(m_wnd.m_hWnd, ti));
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(m_right.m_hWnd), ti.uId);
    EXPECT_STREQ(_T("Tip for 1005"), ToolText(hTip, ti));
    MoveMouse(m_wnd.m_hWnd, 80, 50);
    EXPECT_EQ(nullptr, FindTool(m_wnd.m_hWnd, ti));

    // Switched off, the window makes no tools.
    m_wnd.EnableToolTips(FALSE);
    MoveMouse(m_left.m_hWnd, 5, 5);
    EXPECT_EQ(nullptr, FindTool(m_wnd.m_hWnd, ti));
}

TEST_F(ToolTipTest, ALongTextHandedOverStaysUntilTheTooltipHasTakenIt)
{
    m_wnd.m_longText = CString(_T('x'), 300) + _T("end");
    MoveMouse(m_left.m_hWnd, 5, 5);
    TOOLINFOW ti{};
    HWND hTip = FindTool(m_wnd.m_hWnd, ti);
    ASSERT_NE(nullptr, hTip);
    EXPECT_STREQ(m_wnd.m_longText, ToolText(hTip, ti));
    // The next request gets its own text.
    m_wnd.m_longText = CString(_T('y'), 200);
    EXPECT_STREQ(m_wnd.m_longText, ToolText(hTip, ti));
}

TEST(ToolTips, OnToolHitTestCanNameRectanglesWithTheirOwnText)
{
    CHalfTippedWnd wnd;
    ASSERT_TRUE(CreateTestPopup(wnd, 200, 60));
    ASSERT_TRUE(wnd.EnableToolTips());
    for (int i = 0; i < 3; ++i)
        MoveMouse(wnd.m_hWnd, 20 + i, 20);
    TOOLINFOW ti{};
    HWND hTip = FindTool(wnd.m_hWnd, ti);
    ASSERT_NE(nullptr, hTip);
    EXPECT_EQ(7u, ti.uId);
    EXPECT_FALSE(ti.uFlags & TTF_IDISHWND);
    EXPECT_EQ(CRect(0, 0, 100, 60), CRect(ti.rect));
    EXPECT_STREQ(_T("Left half"), ToolText(hTip, ti));
    MoveMouse(wnd.m_hWnd, 150, 20);
    EXPECT_EQ(nullptr, FindTool(wnd.m_hWnd, ti));
    wnd.DestroyWindow();
}

} // namespace
