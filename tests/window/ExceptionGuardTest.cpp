// ExceptionGuardTest.cpp - exceptions at the framework's entry points: window,
// dialog and hook procedures, timer callbacks and the modal loop's own calls
// end there, the thread's record of the current message survives, and the
// pump reports them once, after the procedure has returned.
#include "MessageBoxCapture.h"
#include "MessagePump.h"
#include "TestWindows.h"
#include "resource.h"

#include <Orbal.h>

#include <stdexcept>
#include <vector>

namespace {

// Private message ids above WM_APP, so they cannot clash with system messages. WM_APP_THROW runs
// OnThrow, and WM_APP_NESTED runs OnNested, which sends WM_APP_THROW from inside its own handler.
constexpr UINT WM_APP_THROW = WM_APP + 30;
constexpr UINT WM_APP_NESTED = WM_APP + 31;

// Picks the exception Throw raises. None raises nothing, so a handler given None runs to its
// normal end.
enum class Kind { None, Std, Framework, User, Foreign };

// Throws the kind it is told to.
void Throw(Kind kind)
{
    // Std and Foreign throw directly and the framework calls raise the other two, so only None
    // reaches the end of the switch and returns.
    switch (kind) {
    case Kind::Std:
        throw std::runtime_error("broken handler");
    case Kind::Framework:
        AfxThrowResourceException();
    case Kind::User:
        AfxThrowUserException();
    case Kind::Foreign:
        throw 42;
    case Kind::None:
        break;
    }
}

// Throws from its handlers when told to.
class CThrowingWnd : public CWnd
{
public:
    // Each handler reads its own kind: m_kind for OnThrow, m_paintKind for OnPaint, m_createKind
    // for OnCreate. All start as None, so the window behaves normally until a test sets one.
    Kind m_kind = Kind::None;
    Kind m_paintKind = Kind::None;
    Kind m_createKind = Kind::None;
    int m_nPaints = 0;
    // Filled in by OnNested. The -1 values mark "never ran", so a test can tell a recorded result
    // from an untouched field.
    LRESULT m_nNestedResult = -1;
    UINT m_nCurrentAfterNested = 0;
    int m_nDepthBefore = -1;
    int m_nDepthAfter = -1;

    // Returns 5 only when nothing was thrown. The tests expect 0 after a throw, which shows the
    // guard supplied the result instead.
    LRESULT OnThrow(WPARAM, LPARAM)
    {
        Throw(m_kind);
        return 5;
    }
    // Sends a message that throws, then looks at the thread's record.
    LRESULT OnNested(WPARAM, LPARAM)
    {
        // Depth is read before and after the nested send, so the test can check that the inner
        // failure leaves it exactly as it was.
        m_nDepthBefore = AfxGetThreadState()->m_nWndProcDepth;
        m_nNestedResult = SendMessage(WM_APP_THROW);
        // Read after the throwing send has returned. It must still be WM_APP_NESTED, the message
        // this handler is working on.
        m_nCurrentAfterNested = GetCurrentMessage()->message;
        m_nDepthAfter = AfxGetThreadState()->m_nWndProcDepth;
        return 0;
    }
    void OnPaint()
    {
        // Counted before the throw, so a test sees every paint that began even though none
        // finishes.
        ++m_nPaints;
        Throw(m_paintKind);
        // Never reached after a throw, so the update region is not validated here;
        // APaintThatThrows expects the guard to do that.
        CPaintDC dc(this);
    }
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        // A throw here happens during creation, before CWnd::OnCreate runs, and
        // ACreationThatThrowsFails expects creation to fail.
        Throw(m_createKind);
        return CWnd::OnCreate(lpcs);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_MESSAGE(WM_APP_THROW, &CThrowingWnd::OnThrow)
    ON_MESSAGE(WM_APP_NESTED, &CThrowingWnd::OnNested)
    ON_WM_PAINT()
    ON_WM_CREATE()
END_MESSAGE_MAP()

// An application that records the reports instead of showing them.
class CReportingApp : public CWinApp
{
public:
    CReportingApp() : CWinApp(_T("GuardApp")) {}
    // One report: the message being handled when the exception occurred, its text, and nMore, the
    // number of later failures folded into it (three failures before a pump give nMore 2).
    struct Report
    {
        UINT message;
        CString text;
        int nMore;
    };
    std::vector<Report> m_reports;
    // Overrides the report so it is stored rather than shown, letting tests read m_reports after
    // pumping.
    void ReportHandlerException(const MSG& msg, LPCTSTR lpszError, int nMore) override
    {
        m_reports.push_back({msg.message, lpszError, nMore});
    }
};

TEST(EntryGuard, EveryKindOfExceptionEndsAtTheWindowProcedureAndIsReportedAfterIt)
{
    struct Case
    {
        Kind kind;
        LPCTSTR text;   // part of the report; null: no report at all
    };
    const Case cases[] = {
        {Kind::Std, _T("broken handler")},
        {Kind::Framework, _T("CResourceException")},
        {Kind::Foreign, _T("unknown kind")},
        {Kind::User, nullptr},   // the user has been told already
    };
    // Each case gets a fresh window and message-box capture, so boxes from one kind cannot be
    // counted for another.
    for (const Case& c : cases) {
        CThrowingWnd wnd;
        ASSERT_TRUE(CreateTestPopup(wnd));
        wnd.m_kind = c.kind;
        CMessageBoxCapture capture;
        // The message current before the send. It must be current again once the guarded procedure
        // has unwound.
        const UINT nOuter = CWnd::GetCurrentMessage()->message;
        LRESULT lResult = -1;
        try {
            // The catch only records a failure: a guarded exception should come back as a return
            // value of 0, not as a throw.
            lResult = wnd.SendMessage(WM_APP_THROW);
        } catch (...) {
            ADD_FAILURE() << "the exception crossed the window procedure";
        }
        EXPECT_EQ(0, lResult);
        EXPECT_EQ(0, AfxGetThreadState()->m_nWndProcDepth);
        EXPECT_EQ(nOuter, CWnd::GetCurrentMessage()->message);
        // Nothing is shown inside the procedure.
        EXPECT_TRUE(capture.Boxes().empty());
        // Reports are deferred, so the box appears only when the pump runs after the procedure has
        // returned.
        PumpPending();
        if (c.text == nullptr) {
            EXPECT_TRUE(capture.Boxes().empty());
        } else {
            ASSERT_EQ(1u, capture.Boxes().size()) << c.text;
            // Find returns -1 when the text is absent, so >= 0 accepts the kind's text anywhere in
            // the box.
            EXPECT_GE(capture.Boxes()[0].text.Find(c.text), 0) << static_cast<LPCTSTR>(capture.Boxes()[0].text);
        }
        EXPECT_TRUE(::IsWindow(wnd.m_hWnd));
        wnd.DestroyWindow();
    }
}

// A throwing window under an application that records the reports.
class EntryGuardTest : public ::testing::Test
{
protected:
    // Pumping here handles the messages left over from creation (including a first paint) before
    // the test body starts.
    void SetUp() override
    {
        ASSERT_TRUE(CreateTestPopup(m_wnd));
        PumpPending();
    }
    void TearDown() override { m_wnd.DestroyWindow(); }

    // Declared before m_wnd, so it is constructed first and destroyed after the window.
    CReportingApp m_app;
    CThrowingWnd m_wnd;
};

TEST_F(EntryGuardTest, ANestedFailureLeavesTheOuterMessageAndDepthAsTheyWere)
{
    m_wnd.m_kind = Kind::Std;
    // The outer handler sends the throwing message itself; the failure must end at the inner
    // procedure so the outer one runs on.
    m_wnd.SendMessage(WM_APP_NESTED);
    EXPECT_EQ(0, m_wnd.m_nNestedResult);
    EXPECT_EQ(static_cast<UINT>(WM_APP_NESTED), m_wnd.m_nCurrentAfterNested);
    EXPECT_EQ(m_wnd.m_nDepthBefore, m_wnd.m_nDepthAfter);
    PumpPending();
    ASSERT_EQ(1u, m_app.m_reports.size());
    // The single report names the inner message, WM_APP_THROW, and not the outer WM_APP_NESTED.
    EXPECT_EQ(static_cast<UINT>(WM_APP_THROW), m_app.m_reports[0].message);
}

TEST_F(EntryGuardTest, APaintThatThrowsIsValidatedAndReportedOnce)
{
    // Reset because SetUp's pump may already have painted once, while m_paintKind was still None.
    m_wnd.m_nPaints = 0;
    m_wnd.m_paintKind = Kind::Framework;
    m_wnd.Invalidate();
    // The window would repaint (and throw) with every turn of the pump.
    PumpUntil([] { return false; }, 400);
    EXPECT_EQ(1, m_wnd.m_nPaints);
    EXPECT_FALSE(::GetUpdateRect(m_wnd.m_hWnd, nullptr, FALSE));
    ASSERT_EQ(1u, m_app.m_reports.size());
    EXPECT_EQ(static_cast<UINT>(WM_PAINT), m_app.m_reports[0].message);
}

TEST_F(EntryGuardTest, ARunOfFailuresMakesOneReport)
{
    m_wnd.m_kind = Kind::Std;
    // Three failures before any pump: the expected single report carries the first text and nMore
    // 2.
    for (int i = 0; i < 3; ++i)
        m_wnd.SendMessage(WM_APP_THROW);
    PumpPending();
    ASSERT_EQ(1u, m_app.m_reports.size());
    EXPECT_EQ(2, m_app.m_reports[0].nMore);
    EXPECT_STREQ(_T("broken handler"), m_app.m_reports[0].text);
    // A later failure is a new report.
    m_wnd.SendMessage(WM_APP_THROW);
    // The first run was reported, so counting starts again and this failure gets its own report
    // with nMore 0.
    PumpPending();
    ASSERT_EQ(2u, m_app.m_reports.size());
    EXPECT_EQ(0, m_app.m_reports[1].nMore);
}

TEST(EntryGuard, ACreationThatThrowsFails)
{
    CReportingApp app;
    CThrowingWnd wnd;
    wnd.m_createKind = Kind::Std;
    // Creation fails, no handle is left behind, and the report names WM_CREATE.
    EXPECT_FALSE(CreateTestPopup(wnd));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    PumpPending();
    ASSERT_EQ(1u, app.m_reports.size());
    EXPECT_EQ(static_cast<UINT>(WM_CREATE), app.m_reports[0].message);
}

// Counts callback calls, so the test can check the callback ran exactly once.
int g_nTimerCalls = 0;
void CALLBACK ThrowingTimerProc(HWND hWnd, UINT, UINT_PTR nIDEvent, DWORD)
{
    // The timer is killed before the throw so it cannot fire again; the test expects exactly one
    // call.
    ++g_nTimerCalls;
    ::KillTimer(hWnd, nIDEvent);
    throw std::logic_error("timer went wrong");
}

TEST(EntryGuard, TimerCallbacksRunInsideTheGuard)
{
    CReportingApp app;
    CWnd wnd;
    ASSERT_TRUE(CreateTestPopup(wnd));
    g_nTimerCalls = 0;
    ASSERT_NE(0u, wnd.SetTimer(7, 1, &ThrowingTimerProc));
    // Pumps until a report appears, which also shows the callback's exception did not escape the
    // pump.
    EXPECT_TRUE(PumpUntil([&] { return !app.m_reports.empty(); }));
    EXPECT_EQ(1, g_nTimerCalls);
    ASSERT_EQ(1u, app.m_reports.size());
    EXPECT_EQ(static_cast<UINT>(WM_TIMER), app.m_reports[0].message);
    EXPECT_STREQ(_T("timer went wrong"), app.m_reports[0].text);
    wnd.DestroyWindow();
}

// A library hook that throws on one message.
class CThrowingHook : public CTiWndHook
{
public:
    // Only WM_APP_THROW throws. Every other message goes to the base hook, so the window keeps
    // working after the failure.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP_THROW)
            throw std::runtime_error("hook failed");
        return CTiWndHook::WindowProc(message, wParam, lParam);
    }
};

TEST(EntryGuard, HookProceduresRunInsideTheGuard)
{
    CReportingApp app;
    // A plain system STATIC window with no framework class, so the only framework code on its path
    // is the hook.
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"hooked", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hWnd);
    CThrowingHook hook;
    hook.HookWindow(hWnd);
    // The failing hook call returns 0 to SendMessage.
    EXPECT_EQ(0, ::SendMessageW(hWnd, WM_APP_THROW, 0, 0));
    ::SetWindowTextW(hWnd, L"still works");
    WCHAR szText[32] = {};
    ::GetWindowTextW(hWnd, szText, 32);
    // The window still handles messages after its hook threw.
    EXPECT_STREQ(L"still works", szText);
    PumpPending();
    ASSERT_EQ(1u, app.m_reports.size());
    EXPECT_STREQ(_T("hook failed"), app.m_reports[0].text);
    ::DestroyWindow(hWnd);
}

// Throws from OnInitDialog, or from PreTranslateMessage on a key.
class CThrowingDialog : public CDialog
{
public:
    explicit CThrowingDialog(CWnd* pParent) : CDialog(IDD_DATA, pParent) {}
    bool m_bThrowInInit = false;
    BOOL OnInitDialog() override
    {
        // The base initialization runs before the possible throw.
        CDialog::OnInitDialog();
        if (m_bThrowInInit)
            throw std::runtime_error("init failed");
        SetTimer(1, 5000, nullptr);   // a failing run ends with -2 instead of hanging
        // F9 goes to the name control, and PreTranslateMessage throws when it sees the key inside
        // the modal loop.
        PostKey(::GetDlgItem(m_hWnd, IDC_NAME), VK_F9);
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F9)
            throw std::runtime_error("filter failed");
        return CDialog::PreTranslateMessage(pMsg);
    }
    // Ends with -2, while the test expects -1, so -2 shows the failure did not end the dialog.
    void OnTimer(UINT_PTR) { EndDialog(-2); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingDialog, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(EntryGuard, DialogsThatFailEndWithMinusOneAndSaySo)
{
    struct Case
    {
        bool bThrowInInit;
        LPCTSTR text;
    };
    // The first case throws from OnInitDialog, the second from PreTranslateMessage inside the
    // running modal loop.
    for (const Case& c : {Case{true, _T("init failed")}, Case{false, _T("filter failed")}}) {
        CReportingApp app;
        CWnd owner;
        ASSERT_TRUE(CreateTestPopup(owner));
        CThrowingDialog dlg(&owner);
        dlg.m_bThrowInInit = c.bThrowInInit;
        EXPECT_EQ(-1, dlg.DoModal()) << c.text;
        EXPECT_EQ(nullptr, dlg.m_hWnd);
        // The owner must be enabled again even though the modal loop ended by failure.
        EXPECT_TRUE(owner.IsWindowEnabled());
        PumpPending();
        ASSERT_EQ(1u, app.m_reports.size()) << c.text;
        EXPECT_STREQ(c.text, app.m_reports[0].text);
        owner.DestroyWindow();
    }
}

} // namespace
