// MessageMapTest.cpp - message maps: the creation hook, window-message
// handlers with their signatures, user and registered messages, commands,
// notifications (with the _EX forms), Default(), derived maps and scroll
// positions as the parent and the reflecting control get them.
#include "DibSurface.h"
#include "TestWindows.h"

#include <vector>

namespace {

// Registered once when the test module is loaded. Because a registered number is not known at
// compile time, it is matched through ON_REGISTERED_MESSAGE rather than ON_MESSAGE, and the same
// string gives the same number anywhere in the session.
const UINT g_nRegistered = ::RegisterWindowMessageW(L"Orbal.WindowTests.Registered");
// A private message in the application range, mapped with ON_MESSAGE to OnPing and reused by the
// derived and nesting windows below.
constexpr UINT WM_APP_PING = WM_APP + 1;
// Serves as the child's control ID, the ON_COMMAND ID and the lowest ID of the notify range
// 300..305, so one child exercises every command and notify entry.
constexpr UINT ID_CHILD = 300;

// Writes one line per handled message.
class CLoggingWnd : public CWnd
{
public:
    // Each handler appends exactly one formatted line, so tests can compare the whole vector or
    // count entries per message.
    std::vector<CString> m_log;

    // The arguments are formatted printf-style through CString::FormatV, so each format must match
    // the handler's argument types.
    void Log(LPCTSTR lpszFormat, ...)
    {
        va_list args;
        va_start(args, lpszFormat);
        CString line;
        line.FormatV(lpszFormat, args);
        va_end(args);
        m_log.push_back(line);
    }
    // Needs an exact match of a whole line; a prefix is not enough.
    bool Logged(LPCTSTR lpszLine) const
    {
        for (const CString& line : m_log) {
            if (line == lpszLine)
                return true;
        }
        return false;
    }
    // Returns the index of the first line that starts with the prefix, or -1 if none does; the
    // creation test uses this to compare the order of messages.
    int IndexOf(LPCTSTR lpszPrefix) const
    {
        for (size_t i = 0; i < m_log.size(); ++i) {
            if (m_log[i].Find(lpszPrefix) == 0)
                return static_cast<int>(i);
        }
        return -1;
    }

    // Logs the window name from CREATESTRUCT, then defers to the base so creation goes on.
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
    // Logs the width from CREATESTRUCT, so the creation test learns the size the popup was created
    // with.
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
    // Returning HTCAPTION shows that a UINT handler result becomes the message's LRESULT.
    UINT OnNcHitTest(CPoint point)
    {
        Log(_T("OnNcHitTest %d %d"), point.x, point.y);
        return HTCAPTION;
    }
    void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2) { Log(_T("OnHotKey %u %u %u"), nHotKeyId, nKey1, nKey2); }
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
    {
        // Logs nFlags in hex, so MF_POPUP (0x10) reads "10"; the last field is 1 only when a menu
        // handle came along.
        Log(_T("OnMenuSelect %u %x %d"), nItemID, nFlags, hSysMenu != nullptr);
    }
    BOOL OnCopyData(CWnd*, COPYDATASTRUCT* pCopyDataStruct)
    {
        Log(_T("OnCopyData %lu %lu"), (unsigned long)pCopyDataStruct->dwData, pCopyDataStruct->cbData);
        return TRUE;
    }
    // Logs 1 as the first field only when the wrapper it receives is this window's own object.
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
    // Sets the value OnRClickEx returns: TRUE ends the notify search with 66, FALSE lets the later
    // ON_NOTIFY_RANGE entry run and set 67.
    BOOL m_bTakeRClick = TRUE;
    BOOL OnRClickEx(UINT nID, NMHDR*, LRESULT* pResult)
    {
        Log(_T("OnRClickEx %u"), nID);
        *pResult = 66;
        return m_bTakeRClick;
    }
    void OnRClickRange(NMHDR* pNMHDR, LRESULT* pResult)
    {
        Log(_T("OnRClickRange %u"), (UINT)pNMHDR->idFrom);
        *pResult = 67;
    }
    void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) { Log(_T("OnSysChar %c %u %u"), nChar, nRepCnt, nFlags); }
    void OnCancelMode() { Log(_T("OnCancelMode")); }
    void OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt) { Log(_T("OnMouseHWheel %u %d %d %d"), nFlags, zDelta, pt.x, pt.y); }
    void OnXButtonDown(UINT nFlags, UINT nButton, CPoint pt) { Log(_T("OnXButtonDown %u %u %d %d"), nFlags, nButton, pt.x, pt.y); }
    void OnXButtonUp(UINT nFlags, UINT nButton, CPoint pt) { Log(_T("OnXButtonUp %u %u %d %d"), nFlags, nButton, pt.x, pt.y); }
    void OnXButtonDblClk(UINT nFlags, UINT nButton, CPoint pt) { Log(_T("OnXButtonDblClk %u %u %d %d"), nFlags, nButton, pt.x, pt.y); }
    // Logs 1 only when the wrapped menu carries the handle stored in m_hMenuSeen, proving wParam
    // was turned into a CMenu for that handle.
    void OnInitMenu(CMenu* pMenu) { Log(_T("OnInitMenu %d"), pMenu != nullptr && pMenu->m_hMenu == m_hMenuSeen); }
    void OnEnterMenuLoop(BOOL bIsTrackPopupMenu) { Log(_T("OnEnterMenuLoop %d"), bIsTrackPopupMenu); }
    void OnExitMenuLoop(BOOL bIsTrackPopupMenu) { Log(_T("OnExitMenuLoop %d"), bIsTrackPopupMenu); }
    // The first field compares the wrapped DC with m_hDCSeen; the flags print in hex, so
    // PRF_CLIENT | PRF_ERASEBKGND (4 | 8) reads "c".
    void OnPrintClient(CDC* pDC, UINT nFlags) { Log(_T("OnPrintClient %d %x"), pDC != nullptr && pDC->m_hDC == m_hDCSeen, nFlags); }
    LRESULT OnThemeChanged()
    {
        Log(_T("OnThemeChanged"));
        return 31;
    }
    void OnUpdateUIState(UINT nAction, UINT nUIElement) { Log(_T("OnUpdateUIState %u %u"), nAction, nUIElement); }
    void OnChangeUIState(UINT nAction, UINT nUIElement) { Log(_T("OnChangeUIState %u %u"), nAction, nUIElement); }
    LRESULT OnGetObject(DWORD dwFlags, LONG lObjectId)
    {
        Log(_T("OnGetObject %lu %ld"), (unsigned long)dwFlags, (long)lObjectId);
        return 32;
    }
    // wParam carries the X DPI in its low word and the Y DPI in its high word; logging left and
    // bottom shows that the suggested rectangle arrives by pointer.
    void OnDpiChanged(UINT nDpiX, UINT nDpiY, LPRECT lpRect)
    {
        Log(_T("OnDpiChanged %u %u %ld %ld"), nDpiX, nDpiY, lpRect->left, lpRect->bottom);
    }
    void OnSetFont(CFont* pFont, BOOL bRedraw)
    {
        Log(_T("OnSetFont %d %d"), pFont != nullptr && pFont->m_hObject == m_hFontSeen, bRedraw);
    }
    // Returns the stored handle, which becomes the message result as an LRESULT.
    HFONT OnGetFont()
    {
        Log(_T("OnGetFont"));
        return m_hFontSeen;
    }

    // Handles the tests store before sending, so handlers can check that the wrapper objects they
    // receive carry these same handles.
    HMENU m_hMenuSeen = nullptr;
    HDC m_hDCSeen = nullptr;
    HFONT m_hFontSeen = nullptr;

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
    ON_NOTIFY_EX(NM_RCLICK, ID_CHILD, &CLoggingWnd::OnRClickEx)
    ON_NOTIFY_RANGE(NM_RCLICK, ID_CHILD, ID_CHILD + 5, &CLoggingWnd::OnRClickRange)
    ON_WM_SYSCHAR()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEHWHEEL()
    ON_WM_XBUTTONDOWN()
    ON_WM_XBUTTONUP()
    ON_WM_XBUTTONDBLCLK()
    ON_WM_INITMENU()
    ON_WM_ENTERMENULOOP()
    ON_WM_EXITMENULOOP()
    ON_WM_PRINTCLIENT()
    ON_WM_THEMECHANGED()
    ON_WM_UPDATEUISTATE()
    ON_WM_CHANGEUISTATE()
    ON_WM_GETOBJECT()
    ON_WM_DPICHANGED()
    ON_WM_SETFONT()
    ON_WM_GETFONT()
END_MESSAGE_MAP()

// Overrides one handler and adds one; everything else comes from the base map.
class CDerivedWnd : public CLoggingWnd
{
public:
    // Shadows the base map's ON_WM_SIZE entry because the derived map is searched first.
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
    // Every test in this fixture starts with a created popup whose creation messages are already
    // logged.
    void SetUp() override { ASSERT_TRUE(CreateTestPopup(m_wnd)); }
    void TearDown() override { m_wnd.DestroyWindow(); }

    CLoggingWnd m_wnd;
};

TEST_F(MessageMapTest, CreationMessagesReachTheObjectBeforeCreateReturns)
{
    // The permanent map returns the test's own object, not a temporary one.
    EXPECT_EQ(&m_wnd, CWnd::FromHandlePermanent(m_wnd.m_hWnd));
    // The popup helper is expected to create the window with the name "test" and width 200, which
    // the NcCreate and Create handlers log.
    EXPECT_TRUE(m_wnd.Logged(_T("OnNcCreate test")));
    EXPECT_TRUE(m_wnd.Logged(_T("OnCreate 200")));
    // Requires the order NcCreate, then NcCalcSize, then Create, all logged while CreateTestPopup
    // was still running.
    const int nCalc = m_wnd.IndexOf(_T("OnNcCalcSize"));
    ASSERT_GE(nCalc, 0);
    EXPECT_LT(m_wnd.IndexOf(_T("OnNcCreate")), nCalc);
    EXPECT_LT(nCalc, m_wnd.IndexOf(_T("OnCreate")));
}

TEST_F(MessageMapTest, HandlersReceiveTheirArgumentsUnpacked)
{
    // Each case pairs a raw message with the exact line its handler must log once the framework
    // has unpacked wParam and lParam.
    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LPCTSTR expected;
    };
    // Worked values: MK_LBUTTON | MK_SHIFT = 1 | 4 = 5, MK_CONTROL = 8, VK_F5 = 116, MOD_CONTROL =
    // 2 with 'K' = 75, MK_XBUTTON1 = 32, MK_XBUTTON2 = 64, UIS_CLEAR = 2, UISF_HIDEFOCUS = 1, and
    // OBJID_CLIENT = -4. Negative coordinates such as MAKELPARAM(-5, 7) must come back
    // sign-extended.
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
        {WM_SYSCHAR, L'f', MAKELPARAM(1, 0x21), _T("OnSysChar f 1 33")},
        {WM_CANCELMODE, 0, 0, _T("OnCancelMode")},
        {WM_MOUSEHWHEEL, MAKEWPARAM(MK_SHIFT, (WORD)-240), MAKELPARAM(-10, 20), _T("OnMouseHWheel 4 -240 -10 20")},
        {WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON1, XBUTTON1), MAKELPARAM(3, -4), _T("OnXButtonDown 32 1 3 -4")},
        {WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON2), MAKELPARAM(5, 6), _T("OnXButtonUp 0 2 5 6")},
        {WM_XBUTTONDBLCLK, MAKEWPARAM(MK_XBUTTON2, XBUTTON2), MAKELPARAM(7, 8), _T("OnXButtonDblClk 64 2 7 8")},
        {WM_INITMENU, 0, 0, _T("OnInitMenu 1")},
        {WM_ENTERMENULOOP, TRUE, 0, _T("OnEnterMenuLoop 1")},
        {WM_EXITMENULOOP, FALSE, 0, _T("OnExitMenuLoop 0")},
        {WM_PRINTCLIENT, 0, PRF_CLIENT | PRF_ERASEBKGND, _T("OnPrintClient 1 c")},
        {WM_THEMECHANGED, 0, 0, _T("OnThemeChanged")},
        {WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0, _T("OnUpdateUIState 2 1")},
        {WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEACCEL), 0, _T("OnChangeUIState 1 2")},
        {WM_GETOBJECT, 0x10, static_cast<LPARAM>(OBJID_CLIENT), _T("OnGetObject 16 -4")},
        {WM_SETFONT, 0, MAKELPARAM(TRUE, 0), _T("OnSetFont 1 1")},
        {WM_GETFONT, 0, 0, _T("OnGetFont")},
    };
    // The menu, the 4x4 surface DC and the font supply real handles for the messages whose wParam
    // is a handle.
    CMenu menu;
    ASSERT_TRUE(menu.CreateMenu());
    CDibSurface surface(4, 4);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, _T("Tahoma")));
    m_wnd.m_hMenuSeen = menu.m_hMenu;
    m_wnd.m_hDCSeen = surface.DC().m_hDC;
    m_wnd.m_hFontSeen = static_cast<HFONT>(font.m_hObject);
    for (const Case& c : cases) {
        // The log is cleared per case so that the check of exactly one line proves this message
        // ran only its own handler.
        m_wnd.m_log.clear();
        WPARAM wParam = c.wParam;
        // Handle messages get the real handle instead of the table's 0; the handlers then log 1
        // because the wrapper matches the stored handle.
        if (c.message == WM_INITMENU)
            wParam = reinterpret_cast<WPARAM>(menu.m_hMenu);
        else if (c.message == WM_PRINTCLIENT)
            wParam = reinterpret_cast<WPARAM>(surface.DC().m_hDC);
        else if (c.message == WM_SETFONT)
            wParam = reinterpret_cast<WPARAM>(font.m_hObject);
        m_wnd.SendMessage(c.message, wParam, c.lParam);
        // The expected line is streamed out on failure to identify the case.
        ASSERT_EQ(1u, m_wnd.m_log.size()) << c.expected;
        EXPECT_STREQ(c.expected, m_wnd.m_log[0]);
    }
    // Sent separately because lParam must point at this local rectangle; left 10 and bottom 40
    // should appear in the log.
    RECT suggested{10, 20, 30, 40};
    m_wnd.m_log.clear();
    m_wnd.SendMessage(WM_DPICHANGED, MAKEWPARAM(120, 144), reinterpret_cast<LPARAM>(&suggested));
    ASSERT_EQ(1u, m_wnd.m_log.size());
    EXPECT_STREQ(_T("OnDpiChanged 120 144 10 40"), m_wnd.m_log[0]);
}

TEST_F(MessageMapTest, HandlerResultsBecomeTheMessageResult)
{
    // Each value is what the matching handler returns, passed back through SendMessage unchanged.
    EXPECT_EQ(1234, m_wnd.SendMessage(WM_APP_PING));
    EXPECT_EQ(77, m_wnd.SendMessage(g_nRegistered));
    EXPECT_EQ(HTCAPTION, m_wnd.SendMessage(WM_NCHITTEST));
    EXPECT_EQ(TRUE, m_wnd.SendMessage(WM_MOUSEWHEEL));
    char payload[3] = {'a', 'b', 'c'};
    // dwData 42 and cbData 3 (the size of the three-byte payload) are what OnCopyData logs.
    COPYDATASTRUCT cds{42, sizeof(payload), payload};
    EXPECT_EQ(TRUE, m_wnd.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)));
    EXPECT_TRUE(m_wnd.Logged(_T("OnCopyData 42 3")));
    // OnXButtonDown returns void, yet the message result is TRUE, so for X-button messages the map
    // entry itself supplies TRUE.
    EXPECT_EQ(TRUE, m_wnd.SendMessage(WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1)));
    EXPECT_EQ(31, m_wnd.SendMessage(WM_THEMECHANGED));
    EXPECT_EQ(32, m_wnd.SendMessage(WM_GETOBJECT, 0, OBJID_CLIENT));
    // A stock font gives a handle that is valid without any cleanup.
    m_wnd.m_hFontSeen = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(reinterpret_cast<LRESULT>(m_wnd.m_hFontSeen), m_wnd.SendMessage(WM_GETFONT));
}

TEST_F(MessageMapTest, DefaultPassesTheCurrentMessageToTheSystem)
{
    // SetWindowText sends WM_SETTEXT, which reaches OnSetText through the ON_MESSAGE entry.
    m_wnd.SetWindowText(_T("through Default"));
    EXPECT_TRUE(m_wnd.Logged(_T("OnSetText through Default")));
    CString text;
    // Reading the text back proves that Default() passed the original lParam to the system
    // procedure.
    m_wnd.GetWindowText(text);
    EXPECT_STREQ(_T("through Default"), text);
}

TEST_F(MessageMapTest, UnmappedMessagesGoToTheWindowProcedure)
{
    m_wnd.m_log.clear();
    // A message with no map entry returns 0 and logs nothing.
    EXPECT_EQ(0, m_wnd.SendMessage(WM_APP + 50, 1, 2));
    EXPECT_TRUE(m_wnd.m_log.empty());
    // DefWindowProc answers WM_GETTEXTLENGTH for the unmapped message.
    EXPECT_EQ(4, m_wnd.SendMessage(WM_GETTEXTLENGTH));
}

TEST_F(MessageMapTest, CommandsAndNotificationsFindTheirEntries)
{
    CWnd child;
    // The child gets ID_CHILD, so its WM_COMMAND and WM_NOTIFY messages match the parent's
    // entries.
    ASSERT_TRUE(CreateTestChild(child, &m_wnd, ID_CHILD));
    m_wnd.m_log.clear();

    // BN_CLICKED has code 0 and so matches ON_COMMAND, as does the menu-style command on the next
    // line.
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, BN_CLICKED), reinterpret_cast<LPARAM>(child.m_hWnd));
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, 0), 0);   // a menu command
    // 405 falls inside ON_COMMAND_RANGE(400, 410); 411 lies just outside, so it must log nothing.
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(405, 0), 0);
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(411, 0), 0);        // outside the range
    // EN_CHANGE is a nonzero notification code, so the plain ON_COMMAND entry must not take it;
    // the expected log has only two OnChildCommand lines.
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, EN_CHANGE), reinterpret_cast<LPARAM>(child.m_hWnd));

    // Fields are hwndFrom, idFrom and code; NM_CLICK is -2, which OnChildNotifyClick logs.
    NMHDR nmhdr{child.m_hWnd, ID_CHILD, static_cast<UINT>(NM_CLICK)};
    const LRESULT lResult = m_wnd.SendMessage(WM_NOTIFY, ID_CHILD, reinterpret_cast<LPARAM>(&nmhdr));
    // No entry maps NM_DBLCLK, so this notification must return 0 and log nothing.
    nmhdr.code = static_cast<UINT>(NM_DBLCLK);
    const LRESULT lUnhandled = m_wnd.SendMessage(WM_NOTIFY, ID_CHILD, reinterpret_cast<LPARAM>(&nmhdr));

    const std::vector<CString> expected = {_T("OnChildCommand"), _T("OnChildCommand"), _T("OnRange 405"), _T("OnNotify -2")};
    EXPECT_EQ(expected, m_wnd.m_log);
    EXPECT_EQ(55, lResult);
    EXPECT_EQ(0, lUnhandled);
}

TEST_F(MessageMapTest, NotifyExHandlersGetTheIdAndMayLeaveTheNotificationToLaterEntries)
{
    CWnd child;
    ASSERT_TRUE(CreateTestChild(child, &m_wnd, ID_CHILD));
    struct Case
    {
        BOOL bTake;
        std::vector<CString> expected;
        LRESULT lResult;
    };
    // TRUE stops at the _EX entry with 66; FALSE falls through to the range entry for ID_CHILD,
    // which logs again and overwrites the result with 67.
    const Case cases[] = {
        {TRUE, {_T("OnRClickEx 300")}, 66},
        {FALSE, {_T("OnRClickEx 300"), _T("OnRClickRange 300")}, 67},
    };
    for (const Case& c : cases) {
        m_wnd.m_log.clear();
        m_wnd.m_bTakeRClick = c.bTake;
        // Built fresh for each case so each send starts from the same header.
        NMHDR nmhdr{child.m_hWnd, ID_CHILD, static_cast<UINT>(NM_RCLICK)};
        EXPECT_EQ(c.lResult, m_wnd.SendMessage(WM_NOTIFY, ID_CHILD, reinterpret_cast<LPARAM>(&nmhdr)));
        EXPECT_EQ(c.expected, m_wnd.m_log);
    }
}

TEST_F(MessageMapTest, RegisteredEntriesAnswerOnlyTheirOwnNumber)
{
    // The number the framework once used to mark registered entries.
    const UINT nProbe = 0xC002;
    // If the system happened to give our string that number, the probe could not tell the two
    // apart.
    if (g_nRegistered == nProbe)
        GTEST_SKIP() << "the test's own message got the probe's number";
    m_wnd.m_log.clear();
    // The registered entry matches only the number g_nRegistered holds, so the probe reaches no
    // handler and gets 0.
    EXPECT_EQ(0, m_wnd.SendMessage(nProbe, 1, 2));
    EXPECT_TRUE(m_wnd.m_log.empty());
    EXPECT_EQ(77, m_wnd.SendMessage(g_nRegistered, 4));
    EXPECT_TRUE(m_wnd.Logged(_T("OnRegistered 4")));
}

// Takes WM_COMMAND and WM_NOTIFY whole; forwards commands to the routing when told to.
class CRawCommandWnd : public CWnd
{
public:
    std::vector<CString> m_log;
    bool m_bForward = false;
    // Mapped with ON_MESSAGE, this handler takes WM_COMMAND ahead of the framework's command
    // routing; the routing runs only when OnCommand is called here.
    LRESULT OnRawCommand(WPARAM wParam, LPARAM lParam)
    {
        CString line;
        line.Format(_T("raw command %u"), LOWORD(wParam));
        m_log.push_back(line);
        // When forwarding, OnCommand routes to the ON_COMMAND(ID_CHILD) entry and logs "routed",
        // but this handler's 3 stays the result.
        if (m_bForward)
            OnCommand(wParam, lParam);
        return 3;
    }
    // Takes WM_NOTIFY whole as well, so no notify entry would see it; 4 becomes the result.
    LRESULT OnRawNotify(WPARAM, LPARAM lParam)
    {
        CString line;
        line.Format(_T("raw notify %d"), (int)reinterpret_cast<NMHDR*>(lParam)->code);
        m_log.push_back(line);
        return 4;
    }
    void OnRouted() { m_log.push_back(_T("routed")); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRawCommandWnd, CWnd)
    ON_MESSAGE(WM_COMMAND, &CRawCommandWnd::OnRawCommand)
    ON_MESSAGE(WM_NOTIFY, &CRawCommandWnd::OnRawNotify)
    ON_COMMAND(ID_CHILD, &CRawCommandWnd::OnRouted)
END_MESSAGE_MAP()

TEST(MessageMap, OnMessageOfCommandAndNotifySeesThemFirst)
{
    CRawCommandWnd wnd;
    ASSERT_TRUE(CreateTestPopup(wnd));
    // Without forwarding, only the raw line is logged and OnRouted never runs.
    EXPECT_EQ(3, wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, 0), 0));
    wnd.m_bForward = true;
    EXPECT_EQ(3, wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, 0), 0));
    NMHDR nmhdr{wnd.m_hWnd, ID_CHILD, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(4, wnd.SendMessage(WM_NOTIFY, ID_CHILD, reinterpret_cast<LPARAM>(&nmhdr)));
    const std::vector<CString> expected = {_T("raw command 300"), _T("raw command 300"), _T("routed"), _T("raw notify -2")};
    EXPECT_EQ(expected, wnd.m_log);
    wnd.DestroyWindow();
}

// The parent logs the position it gets, then lets the scroll bar have it.
class CScrollParent : public CWnd
{
public:
    std::vector<int> m_positions;
    // Calling the base handler after logging is what lets the scroll bar see the same message as a
    // reflected one.
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        m_positions.push_back(static_cast<int>(nPos));
        CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CScrollParent, CWnd)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

class CReflectingScrollBar : public CScrollBar
{
public:
    std::vector<int> m_positions;
    // ON_WM_HSCROLL_REFLECT calls this on the control with the code and position the parent
    // received.
    void HScroll(UINT, UINT nPos) { m_positions.push_back(static_cast<int>(nPos)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectingScrollBar, CScrollBar)
    ON_WM_HSCROLL_REFLECT()
END_MESSAGE_MAP()

TEST(MessageMap, ParentAndReflectingControlGetTheSameScrollPosition)
{
    CScrollParent parent;
    ASSERT_TRUE(CreateTestPopup(parent));
    CReflectingScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 100, 16), &parent, ID_CHILD));
    // The position travels as a 16-bit WORD: -5 becomes 0xFFFB and must be sign-extended back to
    // -5. -32768 is the lowest 16-bit value, 0x8000.
    for (int nPos : {-5, 7, -32768}) {
        parent.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(nPos)), reinterpret_cast<LPARAM>(bar.m_hWnd));
    }
    const std::vector<int> expected = {-5, 7, -32768};
    EXPECT_EQ(expected, parent.m_positions);
    // The parent and the bar must agree on all three positions, including the sign.
    EXPECT_EQ(expected, bar.m_positions);
    parent.DestroyWindow();
}

TEST(MessageMap, DerivedEntriesWinAndBaseEntriesStillWork)
{
    CDerivedWnd wnd;
    ASSERT_TRUE(CreateTestPopup(wnd));
    wnd.m_log.clear();
    // WM_SIZE hits the derived entry, WM_APP_PING is found in the base map, and WM_CLOSE hits the
    // entry added by the derived map.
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
        // Sends a second mapped message in the middle of handling WM_SETTEXT; the nested Default()
        // must use the ping's own parameters.
        m_nPingResult = SendMessage(WM_APP_PING, 1, 2);
        return Default();
    }
    // WM_APP_PING has no system meaning, so Default() returns 0 for it.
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
    // 0 shows the nested Default() answered the ping, and the text "outer" shows the outer
    // Default() still had WM_SETTEXT and its string afterwards.
    EXPECT_EQ(0, wnd.m_nPingResult);
    CString text;
    wnd.GetWindowText(text);
    EXPECT_STREQ(_T("outer"), text);
    wnd.DestroyWindow();
}

} // namespace
