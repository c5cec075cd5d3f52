// DialogBaseTest.cpp - CTiDialogBase: modal and modeless runs and the close
// notice, the Escape and Enter filters through the framework's pump, colours,
// dragging, placement, and docking: snapping, hiding and showing on timer
// ticks with the cursor moved by SetCursorPos, and when a docked move is saved.
#include "GeometryPrint.h"
#include "DibSurface.h"
#include "MessagePump.h"
#include "PlacementSupport.h"
#include "windows_tests_resource.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Posted after any keys, with the value a run should end with in wParam.
constexpr UINT WM_APP_END = WM_APP + 30;
// Identifier of the five-second guard timer that modal runs set.
constexpr UINT_PTR kSafetyTimer = 99;

// The dialog under test: records its end, posts keys when it starts, and
// ends itself after five seconds so that a failure cannot hang the suite.
class CBaseDialog : public CTiDialogBase
{
public:
    // pbDeleted, when given, is set by the destructor. A test can then see that a self-deleting
    // modeless dialog was deleted without touching the pointer.
    explicit CBaseDialog(UINT nIDTemplate = IDD_TI_BASE, bool* pbDeleted = nullptr)
        : CTiDialogBase(nIDTemplate), m_pbDeleted(pbDeleted)
    {
    }
    ~CBaseDialog() override
    {
        if (m_pbDeleted != nullptr)
            *m_pbDeleted = true;
    }

    // Posted to the edit control once the dialog is initialised. They therefore arrive through the
    // dialog's message loop, where the Escape and Enter filters apply.
    std::vector<UINT> m_keysToPost;
    bool* m_pbDeleted;

protected:
    BOOL OnInitDialog() override
    {
        CTiDialogBase::OnInitDialog();
        // Only modal runs get the guard. Modeless tests end their dialogs themselves.
        if (IsModalDialog())
            SetTimer(kSafetyTimer, 5000);
        for (UINT nKey : m_keysToPost)
            PostKey(::GetDlgItem(m_hWnd, IDC_TI_EDIT), nKey);
        // After the keys: ends a run that the keys left open.
        if (!m_keysToPost.empty())
            PostMessage(WM_APP_END, 7);
        return TRUE;
    }
    void OnTimer(UINT_PTR nIDEvent)
    {
        // Ends with -2, a value no case expects, so a hung run shows up as a failure rather than a
        // hang.
        if (nIDEvent == kSafetyTimer)
            CloseDialog(-2);
        else
            CTiDialogBase::OnTimer(nIDEvent);
    }
    LRESULT OnEnd(WPARAM wParam, LPARAM)
    {
        // The end value travels in wParam, so WM_APP_END with 7 makes the run return 7.
        CloseDialog(static_cast<int>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseDialog, CTiDialogBase)
    ON_WM_TIMER()
    ON_MESSAGE(WM_APP_END, &CBaseDialog::OnEnd)
END_MESSAGE_MAP()

// A top-level window that records the close notices it receives.
class CListener : public CWnd
{
public:
    // One received close notice. The tests expect the dialog's template id in wParam and the
    // caller's value in lParam.
    struct Notice
    {
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Notice> m_notices;

    BOOL Create()
    {
        // A visible popup at 300,200, sized 400 by 300, that serves as owner and listener. The
        // centring check measures against this rectangle.
        return CreateEx(0, AfxRegisterWndClass(0), _T("listener"), WS_POPUP | WS_VISIBLE, 300, 200, 400, 300,
                        nullptr, nullptr);
    }

protected:
    LRESULT OnClosed(WPARAM wParam, LPARAM lParam)
    {
        m_notices.push_back({wParam, lParam});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListener, CWnd)
    ON_MESSAGE(WM_TI_DIALOGCLOSED, &CListener::OnClosed)
END_MESSAGE_MAP()

class DialogBaseTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_listener.Create()); }
    void TearDown() override { m_listener.DestroyWindow(); }

    CListener m_listener;
};

// ---------------------------------------------------------------------------
// Showing and closing

TEST_F(DialogBaseTest, ModalRunsEndByKeyAndTellTheListenersWithTheTemplateIdAndValue)
{
    struct Case
    {
        UINT nKey;
        INT_PTR nExpected;
    };
    // Enter ends a modal run with IDOK and Escape with IDCANCEL.
    for (const Case& c : {Case{VK_RETURN, IDOK}, Case{VK_ESCAPE, IDCANCEL}}) {
        m_listener.m_notices.clear();
        CBaseDialog dlg;
        dlg.m_keysToPost = {c.nKey};
        // Unlike the quiet run below, these trailing arguments make the dialog send the close
        // notice, which carries 4711 back in lParam.
        EXPECT_EQ(c.nExpected, dlg.ShowDialog(TRUE, &m_listener, SW_SHOW, TRUE, TRUE, 4711)) << c.nKey;
        EXPECT_TRUE(dlg.IsModalDialog());
        // By the time the modal run returns, the window is gone, but IsModalDialog still reports
        // the kind of run it was.
        EXPECT_EQ(nullptr, dlg.m_hWnd);
        ASSERT_EQ(1u, m_listener.m_notices.size());
        EXPECT_EQ(static_cast<WPARAM>(IDD_TI_BASE), m_listener.m_notices[0].wParam);
        EXPECT_EQ(4711, m_listener.m_notices[0].lParam);
    }
    // Without the notice nobody hears of it.
    m_listener.m_notices.clear();
    CBaseDialog quiet;
    quiet.m_keysToPost = {VK_ESCAPE};
    // With the default arguments no notice is sent.
    EXPECT_EQ(IDCANCEL, quiet.ShowDialog(TRUE, &m_listener));
    EXPECT_TRUE(m_listener.m_notices.empty());
}

TEST_F(DialogBaseTest, AShowCommandOfMinusOneOnlyPrepares)
{
    CBaseDialog dlg;
    // -1 registers the listener and returns 0 without creating the window or starting a run.
    EXPECT_EQ(0, dlg.ShowDialog(FALSE, &m_listener, -1, TRUE, TRUE, 5));
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_FALSE(dlg.IsModalDialog());
    ASSERT_EQ(1, dlg.GetListenerCount());
    EXPECT_EQ(m_listener.m_hWnd, dlg.GetListener(0));
}

TEST_F(DialogBaseTest, ModelessDialogsCloseByEveryRouteAndDeleteThemselves)
{
    struct Route
    {
        const char* name;
        void (*close)(CBaseDialog*);
    };
    // Every route must end in the same way: the window destroyed, the object deleted and exactly
    // one notice sent.
    const Route routes[] = {
        {"WM_CLOSE", [](CBaseDialog* p) { p->SendMessage(WM_CLOSE); }},
        {"Cancel", [](CBaseDialog* p) { p->SendMessage(WM_COMMAND, IDCANCEL); }},
        {"OK", [](CBaseDialog* p) { p->SendMessage(WM_COMMAND, IDOK); }},
        {"CloseDialog", [](CBaseDialog* p) { p->CloseDialog(3); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        m_listener.m_notices.clear();
        bool bDeleted = false;
        // Owned by itself once shown. After the close, the test reads only hWnd and bDeleted,
        // never pDlg.
        auto* pDlg = new CBaseDialog(IDD_TI_BASE, &bDeleted);
        ASSERT_TRUE(pDlg->ShowDialog(FALSE, &m_listener, SW_SHOWNOACTIVATE, TRUE, TRUE, 99));
        HWND hWnd = pDlg->m_hWnd;
        ASSERT_TRUE(::IsWindowVisible(hWnd));
        EXPECT_FALSE(pDlg->IsModalDialog());
        // The listener passed to ShowDialog becomes the dialog's owner.
        EXPECT_EQ(m_listener.m_hWnd, ::GetWindow(hWnd, GW_OWNER));
        // Centred on the parent.
        CRect dlgRect, parentRect;
        ::GetWindowRect(hWnd, &dlgRect);
        m_listener.GetWindowRect(&parentRect);
        // A tolerance of one pixel allows for integer rounding when a rectangle of odd size is
        // centred.
        EXPECT_NEAR(parentRect.CenterPoint().x, dlgRect.CenterPoint().x, 1);
        EXPECT_NEAR(parentRect.CenterPoint().y, dlgRect.CenterPoint().y, 1);

        route.close(pDlg);
        EXPECT_FALSE(::IsWindow(hWnd));
        EXPECT_TRUE(bDeleted);
        ASSERT_EQ(1u, m_listener.m_notices.size());
        EXPECT_EQ(static_cast<WPARAM>(IDD_TI_BASE), m_listener.m_notices[0].wParam);
        EXPECT_EQ(99, m_listener.m_notices[0].lParam);
    }
}

TEST_F(DialogBaseTest, AModelessDialogThatCannotBeMadeStaysTheCallers)
{
    bool bDeleted = false;
    // With template 4242 the dialog cannot be created. The failure leaves the object alive, so the
    // caller still owns it and must delete it.
    auto* pDlg = new CBaseDialog(4242, &bDeleted);
    EXPECT_FALSE(pDlg->ShowDialog(FALSE, &m_listener));
    EXPECT_FALSE(bDeleted);
    delete pDlg;
    EXPECT_TRUE(bDeleted);
}

// ---------------------------------------------------------------------------
// Keys

TEST_F(DialogBaseTest, EscapeAndEnterFiltersHoldKeysBackInTheModalPump)
{
    struct Case
    {
        BOOL bAllowEscape, bAllowEnter;
        UINT nKey;
        INT_PTR nExpected;   // 7: the key was swallowed and the run ended by message
    };
    // A disallowed key is swallowed and the run ends by WM_APP_END with 7. Each filter holds back
    // only its own key, so the other key still ends the run with IDOK or IDCANCEL.
    for (const Case& c : {Case{FALSE, TRUE, VK_ESCAPE, 7}, Case{TRUE, FALSE, VK_RETURN, 7},
                          Case{FALSE, TRUE, VK_RETURN, IDOK}, Case{TRUE, FALSE, VK_ESCAPE, IDCANCEL}}) {
        CBaseDialog dlg;
        dlg.AllowEscape(c.bAllowEscape);
        dlg.AllowEnter(c.bAllowEnter);
        dlg.m_keysToPost = {c.nKey};
        EXPECT_EQ(c.nExpected, dlg.ShowDialog(TRUE, &m_listener)) << c.nKey << " " << c.bAllowEscape;
    }
}

TEST_F(DialogBaseTest, EscapeFilterHoldsInAModelessDialogPumpedByTheFramework)
{
    bool bDeleted = false;
    auto* pDlg = new CBaseDialog(IDD_TI_BASE, &bDeleted);
    pDlg->AllowEscape(FALSE);
    ASSERT_TRUE(pDlg->ShowDialog(FALSE, &m_listener, SW_SHOW));
    HWND hEdit = ::GetDlgItem(pDlg->m_hWnd, IDC_TI_EDIT);
    // The key goes through the framework's pump, not a modal loop, so this checks that the filter
    // works there too.
    PostKey(hEdit, VK_ESCAPE);
    PumpPending();
    // Escape was held back, so the dialog is still alive and still owned by itself.
    ASSERT_FALSE(bDeleted);
    pDlg->AllowEscape(TRUE);
    PostKey(hEdit, VK_ESCAPE);
    // Once Escape is allowed, the same key closes and deletes the dialog. PumpUntil reports
    // whether that happened before it gave up.
    EXPECT_TRUE(PumpUntil([&] { return bDeleted; }));
}

// ---------------------------------------------------------------------------
// Colours, caption and dragging

TEST_F(DialogBaseTest, BackgroundAndStaticsPaintInTheDialogsColours)
{
    CBaseDialog dlg;
    dlg.SetBkColor(RGB(10, 120, 200), 0);
    dlg.SetTextColor(RGB(250, 240, 0), 0);
    ASSERT_TRUE(dlg.Create(IDD_TI_BASE, &m_listener));
    // Made top-most and shown so that the capture reads what the dialog itself painted.
    dlg.SetWindowPos(&CWnd::wndTopMost, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    // RDW_UPDATENOW paints the dialog and all its children before the capture, instead of leaving
    // the paint in the queue.
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    {
        std::unique_ptr<CDibSurface> shot(CDibSurface::CaptureWindow(dlg.m_hWnd));
        CRect client;
        dlg.GetClientRect(&client);
        // Samples a pixel three in from the client's bottom-right corner and expects the
        // background colour there.
        EXPECT_EQ(RGB(10, 120, 200), shot->Pixel(client.right - 3, client.bottom - 3));
    }

    // Statics: the text colour and a solid brush of the background...
    CWnd* pLabel = dlg.GetDlgItem(IDC_TI_LABEL);
    // A real DC of the label, so the colours that the WM_CTLCOLORSTATIC handler sets on it can be
    // read back afterwards.
    CDC* pDC = pLabel->GetDC();
    // Sends WM_CTLCOLORSTATIC straight to the dialog, as the label would when it paints, and
    // returns the brush the dialog chose.
    auto ask = [&] {
        return reinterpret_cast<HBRUSH>(
            dlg.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(pDC->m_hDC), reinterpret_cast<LPARAM>(pLabel->m_hWnd)));
    };
    auto brushColour = [](HBRUSH hBrush) {
        LOGBRUSH lb{};
        ::GetObjectW(hBrush, sizeof(lb), &lb);
        return lb.lbColor;
    };
    // By default a static gets a solid brush in the dialog's background colour and the dialog's
    // text colour.
    EXPECT_EQ(RGB(10, 120, 200), brushColour(ask()));
    EXPECT_EQ(RGB(250, 240, 0), pDC->GetTextColor());
    dlg.SetStaticBackColor(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), brushColour(ask()));
    // SetStaticBackColor changes both the brush and the DC's background colour.
    EXPECT_EQ(RGB(1, 2, 3), pDC->GetBkColor());
    // ... or, transparent, the hollow brush while the control is enabled.
    dlg.SetTransparentStatics(TRUE);
    // When transparent, an enabled static gets the hollow brush and a transparent background mode.
    EXPECT_EQ(::GetStockObject(HOLLOW_BRUSH), ask());
    EXPECT_EQ(TRANSPARENT, pDC->GetBkMode());
    pLabel->EnableWindow(FALSE);
    // A disabled static falls back to the solid brush of the static back colour.
    EXPECT_EQ(RGB(1, 2, 3), brushColour(ask()));
    pLabel->ReleaseDC(pDC);
    dlg.DestroyWindow();
}

TEST_F(DialogBaseTest, CaptionTextAndDraggingByTheClientArea)
{
    CBaseDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TI_BASE, &m_listener));
    // The name is the template's caption, "Base".
    EXPECT_STREQ(_T("Base"), dlg.GetInitDialogName());
    // SetWindowTextEx returns the base name and sets the caption to the base name plus the text,
    // here "Base - file.txt". With the format " (%s)" and "3", it gives "Base (3)".
    EXPECT_STREQ(_T("Base"), dlg.SetWindowTextEx(_T("file.txt")));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_STREQ(_T("Base - file.txt"), caption);
    EXPECT_STREQ(_T("Base"), dlg.SetWindowTextEx(_T("3"), _T(" (%s)")));
    dlg.GetWindowText(caption);
    EXPECT_STREQ(_T("Base (3)"), caption);

    // A click in the client area asks for a move by the caption.
    dlg.EnableDragByClient(TRUE);
    // A click at client point (5,6) while client dragging is on.
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
    MSG msg{};
    // The dialog posts WM_NCLBUTTONDOWN rather than sending it. PM_REMOVE takes the message out of
    // the queue so that it is never dispatched as a real drag.
    ASSERT_TRUE(::PeekMessageW(&msg, dlg.m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(static_cast<WPARAM>(HTCAPTION), msg.wParam);
    CPoint expected(5, 6);
    dlg.ClientToScreen(&expected);
    // lParam holds the click in screen coordinates. CPoint from a DWORD splits it into the low
    // word for x and the high word for y.
    EXPECT_EQ(expected, CPoint(static_cast<DWORD>(msg.lParam)));
    dlg.EnableDragByClient(FALSE);
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
    // With client dragging off, a click posts nothing.
    EXPECT_FALSE(::PeekMessageW(&msg, dlg.m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    dlg.DestroyWindow();

    // A name given beforehand replaces the template's caption.
    CBaseDialog named;
    // Set before Create, this name replaces the template's caption.
    named.SetInitDialogName(_T("Named"));
    ASSERT_TRUE(named.Create(IDD_TI_BASE, &m_listener));
    named.GetWindowText(caption);
    EXPECT_STREQ(_T("Named"), caption);
    named.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Placement and docking

class DockTest : public ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &m_work, 0);
        m_pStore = new CCountingStore;
        // The counting store goes to the placement manager so the tests can see each write.
        // TearDown clears it again before the profile fixture ends.
        CTiPlacementManager::SetPlacement(m_pStore);
    }
    void TearDown() override
    {
        CTiPlacementManager::SetPlacement(nullptr);
        ProfileFixture::TearDown();
    }
    // Docking is enabled before Create. The window is then placed at 200,200, away from every
    // edge, so each case starts undocked.
    void MakeDocking(CBaseDialog& dlg, UINT nIDTemplate = IDD_TI_BASE)
    {
        dlg.EnableDockWindow(TRUE);
        ASSERT_TRUE(dlg.Create(nIDTemplate));
        dlg.SetWindowPos(nullptr, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        ASSERT_EQ(0, dlg.GetDockSide());
    }
    static CRect WindowRect(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        return rect;
    }

    CRect m_work;
    CCountingStore* m_pStore = nullptr;
};

TEST_F(DockTest, MovesNearAnEdgeSnapToIt)
{
    struct Case
    {
        const char* what;
        int dx, dy;                 // where the window goes, from the work area's top-left
        bool bRightEdge, bBottomEdge;  // dx/dy counted back from the right or bottom edge instead
        DWORD dwShowMask;
        int nSide;
        const char* where;          // "top", "left", "right", "bottom" or "" (stays)
    };
    // Each case moves the window to a point near or across an edge. In these cases, 6 above and 4
    // below the top snap but 7 does not, and 12 short of the right snaps but 13 does not. The
    // shown masks decide which edges may be used at all.
    const Case cases[] = {
        {"4 below the top", 200, 4, false, false, 13, TI_DOCK_TOP, "top"},
        {"6 above the top", 200, -6, false, false, 13, TI_DOCK_TOP, "top"},
        {"7 below the top", 200, 7, false, false, 13, TI_DOCK_NONE, ""},
        {"5 right of the left", 5, 200, false, false, 13, TI_DOCK_LEFT, "left"},
        {"8 short of the right", 8, 200, true, false, 13, TI_DOCK_RIGHT, "right"},
        {"12 short of the right", 12, 200, true, false, 13, TI_DOCK_RIGHT, "right"},
        {"13 short of the right", 13, 200, true, false, 13, TI_DOCK_NONE, ""},
        {"3 short of the bottom, default mask", 200, 3, false, true, 13, TI_DOCK_NONE, ""},
        {"3 short of the bottom, bottom allowed", 200, 3, false, true, 15, TI_DOCK_BOTTOM, "bottom"},
        {"near the top, top not allowed", 200, 2, false, false, 12, TI_DOCK_NONE, ""},
        {"in the middle", 300, 250, false, false, 15, TI_DOCK_NONE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBaseDialog dlg;
        dlg.SetDockShowMask(c.dwShowMask);
        MakeDocking(dlg);
        const CSize size = WindowRect(dlg).Size();
        // Counting from the right, x = right - dx - width puts the window's right edge dx inside
        // the work area, so the case with 8 leaves a gap of 8.
        const int x = c.bRightEdge ? m_work.right - c.dx - size.cx : m_work.left + c.dx;
        const int y = c.bBottomEdge ? m_work.bottom - c.dy - size.cy : m_work.top + c.dy;
        dlg.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

        EXPECT_EQ(c.nSide, dlg.GetDockSide());
        const CString where(c.where);
        CPoint expected(x, y);
        // Snapping moves only the coordinate across the docked edge and leaves the other as it was
        // set.
        if (where == _T("top"))
            expected.y = m_work.top;
        else if (where == _T("left"))
            expected.x = m_work.left;
        else if (where == _T("right"))
            expected.x = m_work.right - size.cx;
        else if (where == _T("bottom"))
            expected.y = m_work.bottom - size.cy;
        const CRect now = WindowRect(dlg);
        EXPECT_EQ(expected, now.TopLeft());
        // Snapping never changes the size.
        EXPECT_EQ(size, now.Size());
        EXPECT_EQ(now, dlg.GetDockedRect());
        dlg.DestroyWindow();
    }
}

TEST_F(DockTest, ADockParentAndOffsetsMoveTheEdges)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("dock parent"), WS_POPUP | WS_VISIBLE, 100, 80, 600,
                                400, nullptr, nullptr));
    CBaseDialog dlg;
    dlg.SetDockParentWindow(parent.m_hWnd);
    dlg.SetDockOffset(CRect(0, 10, 0, 0));
    dlg.SetDockProperty(4, 5);
    MakeDocking(dlg);
    // The parent spans 100,80 to 700,480. The dock offset of 10 at the top moves its top edge down
    // to 90.
    EXPECT_EQ(CRect(100, 90, 700, 480), dlg.GetDockParentRect());
    // y = 93 is 3 below that edge, so the dialog snaps up to 90.
    dlg.SetWindowPos(nullptr, 250, 93, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(TI_DOCK_TOP, dlg.GetDockSide());
    EXPECT_EQ(90, WindowRect(dlg).top);
    dlg.SetWindowPos(nullptr, 250, 140, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(TI_DOCK_NONE, dlg.GetDockSide());   // 50 away: free again
    dlg.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(DockTest, ADockedDialogHidesToAStripWhenTheMouseLeavesAndComesBackWhenItTouches)
{
    struct Case
    {
        const char* what;
        UINT nTemplate;
        int nSide;
        DWORD dwMask;
    };
    const Case cases[] = {
        {"top, no sizing frame: shrinks", IDD_TI_BASE, TI_DOCK_TOP, 13},
        {"top, sizing frame: slides up", IDD_TI_SIZING, TI_DOCK_TOP, 13},
        {"left, no sizing frame: shrinks", IDD_TI_BASE, TI_DOCK_LEFT, 13},
        {"left, sizing frame: slides left", IDD_TI_SIZING, TI_DOCK_LEFT, 13},
        {"right: shrinks at the edge", IDD_TI_BASE, TI_DOCK_RIGHT, 13},
        {"bottom: shrinks at the edge", IDD_TI_BASE, TI_DOCK_BOTTOM, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBaseDialog dlg;
        dlg.SetDockShowMask(c.dwMask);
        dlg.SetDockHideMask(c.dwMask);
        MakeDocking(dlg, c.nTemplate);
        const CSize size = WindowRect(dlg).Size();
        // Each position is 2 inside the chosen edge, close enough for the dialog to snap to it.
        const CPoint to = c.nSide == TI_DOCK_TOP      ? CPoint(300, m_work.top + 2)
                          : c.nSide == TI_DOCK_LEFT   ? CPoint(m_work.left + 2, 250)
                          : c.nSide == TI_DOCK_RIGHT  ? CPoint(m_work.right - size.cx - 2, 250)
                                                      : CPoint(300, m_work.bottom - size.cy - 2);
        dlg.SetWindowPos(nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_EQ(c.nSide, dlg.GetDockSide());
        // Kept so the test can check that showing the dialog again restores exactly this
        // rectangle.
        const CRect docked = WindowRect(dlg);

        // The mouse inside: a tick keeps it.
        ::SetCursorPos(docked.CenterPoint().x, docked.CenterPoint().y);
        // Sending WM_TIMER runs one tick at once, without waiting for a real timer.
        dlg.SendMessage(WM_TIMER, TI_DOCK_TIMER);
        EXPECT_FALSE(dlg.DockIsHided());

        // The mouse elsewhere: the next tick hides it, top-most, with only the strip on screen.
        ::SetCursorPos(m_work.CenterPoint().x, m_work.CenterPoint().y);
        dlg.SendMessage(WM_TIMER, TI_DOCK_TIMER);
        ASSERT_TRUE(dlg.DockIsHided());
        EXPECT_TRUE(dlg.GetExStyle() & WS_EX_TOPMOST);
        const CRect hidden = WindowRect(dlg);
        CRect onScreen;
        // Only the part of the hidden window inside the work area counts as on screen. The test
        // expects a strip 3 wide along the docked edge.
        onScreen.IntersectRect(&hidden, &m_work);
        switch (c.nSide) {
        case TI_DOCK_TOP:
            EXPECT_EQ(CRect(docked.left, m_work.top, docked.right, m_work.top + 3), onScreen);
            break;
        case TI_DOCK_LEFT:
            EXPECT_EQ(CRect(m_work.left, docked.top, m_work.left + 3, docked.bottom), onScreen);
            break;
        case TI_DOCK_RIGHT:
            EXPECT_EQ(CRect(m_work.right - 3, docked.top, m_work.right, docked.bottom), onScreen);
            break;
        default:
            EXPECT_EQ(CRect(docked.left, m_work.bottom - 3, docked.right, m_work.bottom), onScreen);
            break;
        }
        // While hidden, the dialog keeps its side.
        EXPECT_EQ(c.nSide, dlg.GetDockSide());

        // The cursor on the strip: a mouse move there starts the watch, which shows it at once.
        const CPoint strip = onScreen.CenterPoint();
        ::SetCursorPos(strip.x, strip.y);
        // A non-client mouse move over the strip shows the dialog at once. It returns to the
        // docked rectangle and is no longer top-most, since top-most was not chosen here.
        dlg.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(strip.x, strip.y));
        EXPECT_FALSE(dlg.DockIsHided());
        EXPECT_EQ(docked, WindowRect(dlg));
        EXPECT_FALSE(dlg.GetExStyle() & WS_EX_TOPMOST);

        // Hidden again, then back to where it was made, whole.
        ::SetCursorPos(m_work.CenterPoint().x, m_work.CenterPoint().y);
        dlg.SendMessage(WM_TIMER, TI_DOCK_TIMER);
        ASSERT_TRUE(dlg.DockIsHided());
        // Brings a hidden dialog back at its full size.
        dlg.RestoreDialogToOriginal();
        EXPECT_FALSE(dlg.DockIsHided());
        EXPECT_EQ(size, WindowRect(dlg).Size());
        dlg.DestroyWindow();
    }
}

TEST_F(DockTest, ADialogHoldingTheMouseCaptureStaysAndATopmostOneStaysOnTop)
{
    CBaseDialog dlg;
    dlg.SetTopmostWnd(TRUE);
    MakeDocking(dlg);
    dlg.SetWindowPos(nullptr, 300, m_work.top + 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(TI_DOCK_TOP, dlg.GetDockSide());
    const CRect docked = WindowRect(dlg);
    ::SetCursorPos(m_work.CenterPoint().x, m_work.CenterPoint().y);
    // While the dialog holds the mouse capture, a tick leaves it shown even with the cursor
    // elsewhere.
    dlg.SetCapture();
    dlg.SendMessage(WM_TIMER, TI_DOCK_TIMER);
    EXPECT_FALSE(dlg.DockIsHided());
    ::ReleaseCapture();
    dlg.SendMessage(WM_TIMER, TI_DOCK_TIMER);
    ASSERT_TRUE(dlg.DockIsHided());

    // Shown again by the timer itself, started with DockDialog(TRUE, 0).
    ::SetCursorPos(docked.left + 10, m_work.top + 1);
    // Starts the dock timer with 0 as its argument. The test expects the dialog to be shown again
    // straight away.
    dlg.DockDialog(TRUE, 0);
    EXPECT_FALSE(dlg.DockIsHided());
    // It stays top-most because SetTopmostWnd asked for it.
    EXPECT_TRUE(dlg.GetExStyle() & WS_EX_TOPMOST);   // top-most by choice
    dlg.DestroyWindow();
}

TEST_F(DockTest, TheRealTimerHidesADockedDialog)
{
    CBaseDialog dlg;
    MakeDocking(dlg);
    dlg.SetWindowPos(nullptr, 300, m_work.top + 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(TI_DOCK_TOP, dlg.GetDockSide());
    ::SetCursorPos(m_work.CenterPoint().x, m_work.bottom - 5);
    // Starts the real dock timer. PumpUntil dispatches its WM_TIMER messages until a tick hides
    // the dialog.
    dlg.DockDialog(TRUE, 50);
    EXPECT_TRUE(PumpUntil([&] { return dlg.DockIsHided() != FALSE; }));
    dlg.DestroyWindow();
}

TEST_F(DockTest, ADockedMoveIsSavedWhenTheMoveEndsAndAHiddenDialogIsNotSaved)
{
    CBaseDialog dlg;
    MakeDocking(dlg);
    dlg.AutoLoadPlacement(_T("Docked"));
    EXPECT_TRUE(dlg.IsAutoPlacement());
    // Reset after loading, so only the writes made by the moves below are counted.
    m_pStore->m_nWrites = 0;

    // Inside the system's move loop: every mouse move is a WM_MOVE, none writes.
    dlg.SendMessage(WM_ENTERSIZEMOVE);
    // Moves in steps towards the top edge. The last step, 2 below the top, docks the dialog.
    for (int y : {40, 20, 8, 4, 2})
        dlg.SetWindowPos(nullptr, 300, m_work.top + y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(TI_DOCK_TOP, dlg.GetDockSide());
    EXPECT_EQ(0, m_pStore->m_nWrites);
    // Ending the move loop writes the placement once.
    dlg.SendMessage(WM_EXITSIZEMOVE);
    EXPECT_EQ(1, m_pStore->m_nWrites);
    EXPECT_EQ(48u, ReadValue(_T("WindowPos"), _T("Docked")).size());

    // A move made by the program is a whole move of its own.
    dlg.SetWindowPos(nullptr, 320, m_work.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(2, m_pStore->m_nWrites);

    // Hidden, it leaves nothing behind when it closes.
    ::SetCursorPos(m_work.CenterPoint().x, m_work.CenterPoint().y);
    dlg.SendMessage(WM_TIMER, TI_DOCK_TIMER);
    ASSERT_TRUE(dlg.DockIsHided());
    m_pStore->m_nWrites = 0;
    dlg.DestroyWindow();
    // Destroying a dialog while it is hidden writes nothing.
    EXPECT_EQ(0, m_pStore->m_nWrites);
}

TEST_F(DockTest, AutomaticPlacementIsRestoredAndSavedOnClose)
{
    {
        CBaseDialog dlg;
        ASSERT_TRUE(dlg.Create(IDD_TI_BASE));
        // Returns FALSE because nothing is stored yet. The test still expects one write when the
        // dialog is destroyed.
        EXPECT_FALSE(dlg.AutoLoadPlacement(_T("Base")));   // nothing stored yet
        dlg.SetWindowPos(nullptr, 123, 234, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        dlg.DestroyWindow();
    }
    EXPECT_EQ(1, m_pStore->m_nWrites);
    CBaseDialog again;
    ASSERT_TRUE(again.Create(IDD_TI_BASE));
    EXPECT_TRUE(again.AutoLoadPlacement(_T("Base")));
    // The second dialog loads the position the first one saved when it was destroyed.
    EXPECT_EQ(CPoint(123, 234), WindowRect(again).TopLeft());
    again.DestroyWindow();
}

} // namespace
