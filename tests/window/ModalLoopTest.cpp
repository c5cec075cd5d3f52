// ModalLoopTest.cpp - the modal loop: it ends with its window and with
// EndDialog from any thread, it goes idle through WM_KICKIDLE and the thread's
// OnIdle, and temporary objects outlive it wherever it runs.
#include "MessagePump.h"
#include "TestWindows.h"
#include "resource.h"

#include <functional>
#include <thread>

namespace {

constexpr UINT WM_APP_ACT = WM_APP + 40;
constexpr UINT_PTR kSafetyTimer = 41;
constexpr int kMarker = 12345;

// Runs m_onAct when the posted WM_APP_ACT arrives; counts idle kicks and
// records on which thread EndModalLoop runs.
class CModalDialog : public CDialog
{
public:
    explicit CModalDialog(CWnd* pParent) : CDialog(IDD_DATA, pParent) {}

    std::function<void(CModalDialog&)> m_onInit;
    std::function<void(CModalDialog&)> m_onAct;
    std::function<BOOL(CModalDialog&, LONG)> m_onKickIdle;
    DWORD m_nEndThread = 0;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (m_onInit)
            m_onInit(*this);
        PostMessage(WM_APP_ACT);
        return TRUE;
    }
    void EndModalLoop(int nResult) override
    {
        m_nEndThread = ::GetCurrentThreadId();
        CDialog::EndModalLoop(nResult);
    }
    LRESULT OnAct(WPARAM, LPARAM)
    {
        if (m_onAct)
            m_onAct(*this);
        return 0;
    }
    LRESULT OnKickIdle(WPARAM, LPARAM lParam)
    {
        return m_onKickIdle ? m_onKickIdle(*this, static_cast<LONG>(lParam)) : FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModalDialog, CDialog)
    ON_MESSAGE(WM_APP_ACT, &CModalDialog::OnAct)
    ON_MESSAGE(WM_KICKIDLE, &CModalDialog::OnKickIdle)
END_MESSAGE_MAP()

// Ends a modal loop that would otherwise never end, after three seconds, with -3.
class CSafetyWnd : public CWnd
{
public:
    CWnd* m_pModal = nullptr;
    void Arm(CWnd* pModal)
    {
        m_pModal = pModal;
        SetTimer(kSafetyTimer, 3000);
    }
    void OnTimer(UINT_PTR)
    {
        KillTimer(kSafetyTimer);
        if (m_pModal != nullptr)
            m_pModal->EndModalLoop(-3);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSafetyWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class ModalLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateTestPopup(m_owner));
        ASSERT_TRUE(CreateTestPopup(m_safety, 20, 20));
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        m_safety.DestroyWindow();
    }

    CWnd m_owner;
    CSafetyWnd m_safety;
};

TEST_F(ModalLoopTest, DestroyingTheDialogOrItsOwnerEndsTheLoop)
{
    enum class Ending { DestroyDialog, DestroyOwner };
    for (Ending ending : {Ending::DestroyDialog, Ending::DestroyOwner}) {
        if (m_owner.m_hWnd == nullptr) {
            ASSERT_TRUE(CreateTestPopup(m_owner));
        }
        CModalDialog dlg(&m_owner);
        dlg.m_onAct = [&](CModalDialog& d) {
            if (ending == Ending::DestroyDialog)
                d.DestroyWindow();
            else
                m_owner.DestroyWindow();
        };
        m_safety.Arm(&dlg);
        EXPECT_EQ(-1, dlg.DoModal()) << static_cast<int>(ending);
        m_safety.KillTimer(kSafetyTimer);
        EXPECT_EQ(nullptr, dlg.m_hWnd);
    }
}

TEST_F(ModalLoopTest, EndDialogFromAWorkerEndsTheLoopOnTheDialogsThread)
{
    CModalDialog dlg(&m_owner);
    std::thread worker;
    dlg.m_onAct = [&](CModalDialog& d) { worker = std::thread([&d] { d.EndDialog(5); }); };
    m_safety.Arm(&dlg);
    EXPECT_EQ(5, dlg.DoModal());
    m_safety.KillTimer(kSafetyTimer);
    worker.join();
    EXPECT_EQ(::GetCurrentThreadId(), dlg.m_nEndThread);
}

// Counts the idle time the application is given.
class CIdleApp : public CWinApp
{
public:
    CIdleApp() : CWinApp(_T("IdleApp")) {}
    int m_nIdle = 0;
    BOOL OnIdle(LONG lCount) override
    {
        ++m_nIdle;
        return CWinApp::OnIdle(lCount);
    }
};

TEST_F(ModalLoopTest, IdleTimeKicksTheDialogAndRunsTheThreadsIdleButKeepsTemporaryObjects)
{
    CIdleApp app;
    CModalDialog dlg(&m_owner);
    CWnd* pItem = nullptr;
    std::vector<LONG> kicks;
    bool bItemKept = true;
    dlg.m_onInit = [&](CModalDialog& d) {
        // IDC_COUNT has no object of its own: this is a temporary one.
        pItem = d.GetDlgItem(IDC_COUNT);
        pItem->m_nModalResult = kMarker;
    };
    int nSecondRounds = 0;
    dlg.m_onKickIdle = [&](CModalDialog& d, LONG lCount) {
        kicks.push_back(lCount);
        bItemKept = bItemKept && d.GetDlgItem(IDC_COUNT) == pItem && pItem->m_nModalResult == kMarker;
        // The first round of an idle time asks for more; the second ends it
        // with a message (a new idle time follows), or ends the dialog.
        if (lCount > 0) {
            if (++nSecondRounds == 2)
                d.EndDialog(IDOK);
            else
                d.PostMessage(WM_NULL);
        }
        return lCount == 0;
    };
    m_safety.Arm(&dlg);
    EXPECT_EQ(IDOK, dlg.DoModal());
    m_safety.KillTimer(kSafetyTimer);
    EXPECT_EQ(2, nSecondRounds);
    ASSERT_FALSE(kicks.empty());
    EXPECT_EQ(0, kicks.front());
    // A second round only ever follows the first of the same idle time.
    for (size_t i = 1; i < kicks.size(); ++i) {
        if (kicks[i] != 0) {
            EXPECT_EQ(kicks[i] - 1, kicks[i - 1]) << i;
        }
    }
    EXPECT_GE(app.m_nIdle, static_cast<int>(kicks.size()));
    EXPECT_TRUE(bItemKept);
}

TEST(IdleTime, TheThreadsIdleFreesTemporaryObjectsOutsideModalLoops)
{
    CIdleApp app;
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"raw", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    CWnd::FromHandle(hWnd)->m_nModalResult = kMarker;
    {
        CTempMapLock lock;
        app.OnIdle(1);
        EXPECT_EQ(kMarker, CWnd::FromHandle(hWnd)->m_nModalResult);
    }
    app.OnIdle(1);
    EXPECT_NE(kMarker, CWnd::FromHandle(hWnd)->m_nModalResult);
    ::DestroyWindow(hWnd);
}

// The state a timer callback shares with the test.
struct TimerRun
{
    HWND hRaw = nullptr;
    CWnd* pOwner = nullptr;
    CWnd* pTemp = nullptr;
    bool bDone = false;
    bool bKept = false;
    INT_PTR nModalResult = 0;
};
TimerRun* g_pTimerRun = nullptr;

void CALLBACK ModalTimerProc(HWND hWnd, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(hWnd, nIDEvent);
    TimerRun& run = *g_pTimerRun;
    run.pTemp = CWnd::FromHandle(run.hRaw);
    run.pTemp->m_nModalResult = kMarker;
    // A dialog that ends itself once it has been idle.
    CModalDialog dlg(run.pOwner);
    dlg.m_onKickIdle = [](CModalDialog& d, LONG lCount) {
        if (lCount > 0)
            d.EndDialog(IDOK);
        return lCount == 0;
    };
    run.nModalResult = dlg.DoModal();
    CWnd* pNow = CWnd::FromHandle(run.hRaw);
    run.bKept = pNow == run.pTemp && pNow->m_nModalResult == kMarker;
    run.bDone = true;
}

TEST_F(ModalLoopTest, ATemporaryObjectTakenInATimerCallbackOutlivesAModalLoopThere)
{
    TimerRun run;
    run.hRaw = ::CreateWindowExW(0, L"STATIC", L"raw", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    run.pOwner = &m_owner;
    g_pTimerRun = &run;
    ASSERT_NE(0u, m_owner.SetTimer(3, 1, &ModalTimerProc));
    EXPECT_TRUE(PumpUntil([&] { return run.bDone; }, 5000));
    EXPECT_EQ(IDOK, run.nModalResult);
    EXPECT_TRUE(run.bKept);
    g_pTimerRun = nullptr;
    ::DestroyWindow(run.hRaw);
}

} // namespace
