// MessageMapTest.cpp - message maps: the creation hook, window-message
// handlers with their signatures, user and registered messages, commands,
// notifications, Default() and derived maps.
#include "TestWindows.h"

#include <vector>

namespace {

const UINT g_nRegistered = ::RegisterWindowMessageW(L"Orbal.WindowTests.Registered");
constexpr UINT WM_APP_PING = WM_APP + 1;
constexpr UINT ID_CHILD = 300;

// Writes one line per handled message.
class CLoggingWnd : public CWnd
{
public:
    std::vector<CString> m_log;

    void Log(LPCTSTR lpszFormat, ...)
    {
        va_list args;
        va_start(args, lpszFormat);
        CString line;
        line.FormatV(lpszFormat, args);
        va_end(args);
        m_log.push_back(line);
    }
    bool Logged(LPCTSTR lpszLine) const
    {
        for (const CString& line : m_log) {
            if (line == lpszLine)
                return true;
        }
        return false;
    }
    int IndexOf(LPCTSTR lpszPrefix) const
    {
        for (size_t i = 0; i < m_log.size(); ++i) {
            if (m_log[i].Find(lpszPrefix) == 0)
                return static_cast<int>(i);
        }
        return -1;
    }

    BOOL OnNcCreate(LPCREATESTRUCT lpcs)
    {
        Log(_T("OnNcCreate %s"), lpcs->lpszName);
        return CWnd::OnNcCreate(lpcs);
    }
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
    {
        Log(_T("OnNcCalcSize"));
        CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    }
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        Log(_T("OnCreate %d"), lpcs->cx);
        return CWnd::OnCreate(lpcs);
    }
    void OnSize(UINT nType, int cx, int cy) { Log(_T("OnSize %u %d %d"), nType, cx, cy); }
    void OnMove(int x, int y) { Log(_T("OnMove %d %d"), x, y); }
    void OnLButtonDown(UINT nFlags, CPoint point) { Log(_T("OnLButtonDown %u %d %d"), nFlags, point.x, point.y); }
    void OnMouseMove(UINT nFlags, CPoint point) { Log(_T("OnMouseMove %u %d %d"), nFlags, point.x, point.y); }
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        Log(_T("OnMouseWheel %u %d %d %d"), nFlags, zDelta, pt.x, pt.y);
        return TRUE;
    }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { Log(_T("OnKeyDown %u %u %u"), nChar, nRepCnt, nFlags); }
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { Log(_T("OnChar %c %u %u"), nChar, nRepCnt, nFlags); }
    void OnTimer(UINT_PTR nIDEvent) { Log(_T("OnTimer %u"), (UINT)nIDEvent); }
    void OnSetFocus(CWnd* pOldWnd) { Log(_T("OnSetFocus %d"), pOldWnd == nullptr ? 0 : 1); }
    void OnShowWindow(BOOL bShow, UINT nStatus) { Log(_T("OnShowWindow %d %u"), bShow, nStatus); }
    UINT OnNcHitTest(CPoint point)
    {
        Log(_T("OnNcHitTest %d %d"), point.x, point.y);
        return HTCAPTION;
    }
    void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2) { Log(_T("OnHotKey %u %u %u"), nHotKeyId, nKey1, nKey2); }
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
    {
        Log(_T("OnMenuSelect %u %x %d"), nItemID, nFlags, hSysMenu != nullptr);
    }
    BOOL OnCopyData(CWnd*, COPYDATASTRUCT* pCopyDataStruct)
    {
        Log(_T("OnCopyData %lu %lu"), (unsigned long)pCopyDataStruct->dwData, pCopyDataStruct->cbData);
        return TRUE;
    }
    void OnContextMenu(CWnd* pWnd, CPoint pos) { Log(_T("OnContextMenu %d %d %d"), pWnd == this, pos.x, pos.y); }
    LRESULT OnPing(WPARAM wParam, LPARAM lParam)
    {
        Log(_T("OnPing %u %ld"), (UINT)wParam, (long)lParam);
        return 1234;
    }
    LRESULT OnRegistered(WPARAM wParam, LPARAM)
    {
        Log(_T("OnRegistered %u"), (UINT)wParam);
        return 77;
    }
    // Takes the text through Default(): the system's procedure stores it.
    LRESULT OnSetText(WPARAM, LPARAM lParam)
    {
        Log(_T("OnSetText %s"), reinterpret_cast<LPCTSTR>(lParam));
        return Default();
    }
    void OnChildCommand() { Log(_T("OnChildCommand")); }
    void OnRange(UINT nID) { Log(_T("OnRange %u"), nID); }
    void OnChildNotifyClick(NMHDR* pNMHDR, LRESULT* pResult)
    {
        Log(_T("OnNotify %d"), (int)pNMHDR->code);
        *pResult = 55;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoggingWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_NCCALCSIZE()
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_SHOWWINDOW()
    ON_WM_NCHITTEST()
    ON_WM_CONTEXTMENU()
    ON_WM_HOTKEY()
    ON_WM_MENUSELECT()
    ON_WM_COPYDATA()
    ON_MESSAGE(WM_APP_PING, &CLoggingWnd::OnPing)
    ON_REGISTERED_MESSAGE(g_nRegistered, &CLoggingWnd::OnRegistered)
    ON_MESSAGE(WM_SETTEXT, &CLoggingWnd::OnSetText)
    ON_COMMAND(ID_CHILD, &CLoggingWnd::OnChildCommand)
    ON_COMMAND_RANGE(400, 410, &CLoggingWnd::OnRange)
    ON_NOTIFY(NM_CLICK, ID_CHILD, &CLoggingWnd::OnChildNotifyClick)
END_MESSAGE_MAP()

// Overrides one handler and adds one; everything else comes from the base map.
class CDerivedWnd : public CLoggingWnd
{
public:
    void OnSize(UINT, int cx, int cy) { Log(_T("Derived OnSize %d %d"), cx, cy); }
    void OnClose() { Log(_T("OnClose")); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CLoggingWnd)
    ON_WM_SIZE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CreateTestPopup(m_wnd)); }
    void TearDown() override { m_wnd.DestroyWindow(); }

    CLoggingWnd m_wnd;
};

TEST_F(MessageMapTest, CreationMessagesReachTheObjectBeforeCreateReturns)
{
    EXPECT_EQ(&m_wnd, CWnd::FromHandlePermanent(m_wnd.m_hWnd));
    EXPECT_TRUE(m_wnd.Logged(_T("OnNcCreate test")));
    EXPECT_TRUE(m_wnd.Logged(_T("OnCreate 200")));
    const int nCalc = m_wnd.IndexOf(_T("OnNcCalcSize"));
    ASSERT_GE(nCalc, 0);
    EXPECT_LT(m_wnd.IndexOf(_T("OnNcCreate")), nCalc);
    EXPECT_LT(nCalc, m_wnd.IndexOf(_T("OnCreate")));
}

TEST_F(MessageMapTest, HandlersReceiveTheirArgumentsUnpacked)
{
    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LPCTSTR expected;
    };
    const Case cases[] = {
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(30, 40), _T("OnSize 0 30 40")},
        {WM_MOVE, 0, MAKELPARAM(-5, 7), _T("OnMove -5 7")},
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(12, 34), _T("OnLButtonDown 5 12 34")},
        {WM_MOUSEMOVE, 0, MAKELPARAM(-3, -4), _T("OnMouseMove 0 -3 -4")},
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, (WORD)-120), MAKELPARAM(100, 200), _T("OnMouseWheel 8 -120 100 200")},
        {WM_KEYDOWN, VK_F5, MAKELPARAM(3, 0x3F), _T("OnKeyDown 116 3 63")},
        {WM_CHAR, L'x', MAKELPARAM(1, 0x2D), _T("OnChar x 1 45")},
        {WM_TIMER, 17, 0, _T("OnTimer 17")},
        {WM_SETFOCUS, 0, 0, _T("OnSetFocus 0")},
        {WM_NCHITTEST, 0, MAKELPARAM(-20, 300), _T("OnNcHitTest -20 300")},
        {WM_HOTKEY, 4, MAKELPARAM(MOD_CONTROL, 'K'), _T("OnHotKey 4 2 75")},
        {WM_MENUSELECT, MAKEWPARAM(700, MF_POPUP), 0, _T("OnMenuSelect 700 10 0")},
        {WM_APP_PING, 9, -2, _T("OnPing 9 -2")},
        {g_nRegistered, 3, 0, _T("OnRegistered 3")},
    };
    for (const Case& c : cases) {
        m_wnd.m_log.clear();
        m_wnd.SendMessage(c.message, c.wParam, c.lParam);
        ASSERT_EQ(1u, m_wnd.m_log.size()) << c.expected;
        EXPECT_STREQ(c.expected, m_wnd.m_log[0]);
    }
}

TEST_F(MessageMapTest, HandlerResultsBecomeTheMessageResult)
{
    EXPECT_EQ(1234, m_wnd.SendMessage(WM_APP_PING));
    EXPECT_EQ(77, m_wnd.SendMessage(g_nRegistered));
    EXPECT_EQ(HTCAPTION, m_wnd.SendMessage(WM_NCHITTEST));
    EXPECT_EQ(TRUE, m_wnd.SendMessage(WM_MOUSEWHEEL));
    char payload[3] = {'a', 'b', 'c'};
    COPYDATASTRUCT cds{42, sizeof(payload), payload};
    EXPECT_EQ(TRUE, m_wnd.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
    EXPECT_TRUE(m_wnd.Logged(_T("OnCopyData 42 3")));
}

TEST_F(MessageMapTest, DefaultPassesTheCurrentMessageToTheSystem)
{
    m_wnd.SetWindowText(_T("through Default"));
    EXPECT_TRUE(m_wnd.Logged(_T("OnSetText through Default")));
    CString text;
    m_wnd.GetWindowText(text);
    EXPECT_STREQ(_T("through Default"), text);
}

TEST_F(MessageMapTest, UnmappedMessagesGoToTheWindowProcedure)
{
    m_wnd.m_log.clear();
    EXPECT_EQ(0, m_wnd.SendMessage(WM_APP + 50, 1, 2));
    EXPECT_TRUE(m_wnd.m_log.empty());
    // DefWindowProc answers WM_GETTEXTLENGTH for the unmapped message.
    EXPECT_EQ(4, m_wnd.SendMessage(WM_GETTEXTLENGTH));
}

TEST_F(MessageMapTest, CommandsAndNotificationsFindTheirEntries)
{
    CWnd child;
    ASSERT_TRUE(CreateTestChild(child, &m_wnd, ID_CHILD));
    m_wnd.m_log.clear();

    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, BN_CLICKED), reinterpret_cast<LPARAM>(child.m_hWnd));
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, 0), 0);   // a menu command
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(405, 0), 0);
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(411, 0), 0);        // outside the range
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, EN_CHANGE), reinterpret_cast<LPARAM>(child.m_hWnd));

    NMHDR nmhdr{child.m_hWnd, ID_CHILD, static_cast<UINT>(NM_CLICK)};
    const LRESULT lResult = m_wnd.SendMessage(WM_NOTIFY, ID_CHILD, reinterpret_cast<LPARAM>(&nmhdr));
    nmhdr.code = static_cast<UINT>(NM_DBLCLK);
    const LRESULT lUnhandled = m_wnd.SendMessage(WM_NOTIFY, ID_CHILD, reinterpret_cast<LPARAM>(&nmhdr));

    const std::vector<CString> expected = {_T("OnChildCommand"), _T("OnChildCommand"), _T("OnRange 405"), _T("OnNotify -2")};
    EXPECT_EQ(expected, m_wnd.m_log);
    EXPECT_EQ(55, lResult);
    EXPECT_EQ(0, lUnhandled);
}

TEST(MessageMap, DerivedEntriesWinAndBaseEntriesStillWork)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(CreateTestPopup(wnd));
    wnd.m_log.clear();
    wnd.SendMessage(WM_SIZE, 0, MAKELPARAM(5, 6));
    wnd.SendMessage(WM_APP_PING, 1, 1);
    wnd.SendMessage(WM_CLOSE);
    const std::vector<CString> expected = {_T("Derived OnSize 5 6"), _T("OnPing 1 1"), _T("OnClose")};
    EXPECT_EQ(expected, wnd.m_log);
    // OnClose did not call Default(), so the window is still there.
    EXPECT_TRUE(::IsWindow(wnd.m_hWnd));
    wnd.DestroyWindow();
}

// Sends another message from inside a handler before calling Default().
class CNestingWnd : public CWnd
{
public:
    LRESULT OnSetText(WPARAM, LPARAM)
    {
        m_nPingResult = SendMessage(WM_APP_PING, 1, 2);
        return Default();
    }
    LRESULT OnPing(WPARAM, LPARAM) { return Default(); }

    LRESULT m_nPingResult = -1;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNestingWnd, CWnd)
    ON_MESSAGE(WM_SETTEXT, &CNestingWnd::OnSetText)
    ON_MESSAGE(WM_APP_PING, &CNestingWnd::OnPing)
END_MESSAGE_MAP()

TEST(MessageMap, DefaultIsKeptPerNestedMessage)
{
    CNestingWnd wnd;
    ASSERT_TRUE(CreateTestPopup(wnd));
    wnd.SetWindowText(_T("outer"));
    EXPECT_EQ(0, wnd.m_nPingResult);
    CString text;
    wnd.GetWindowText(text);
    EXPECT_STREQ(_T("outer"), text);
    wnd.DestroyWindow();
}

} // namespace
