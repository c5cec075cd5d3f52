// ThreadingTest.cpp - objects and their threads: operations that must run on
// a window's thread are carried out there (or refused), objects detached on
// another thread leave the map that holds them, and AfxWaitForObject lets
// messages from the worker it waits for through.
#include "MessagePump.h"
#include "TestWindows.h"
#include "resource.h"

#include <functional>

namespace {

// These are private message numbers above WM_APP, so no system message is confused with them.
constexpr UINT WM_APP_SENT = WM_APP + 50;
constexpr UINT WM_APP_POSTED = WM_APP + 51;

// A worker thread running one function; the handle is what AfxWaitForObject waits for.
class CWorker
{
public:
    // The thread starts at once with this pointer. Copying is deleted because the thread keeps
    // using this object.
    explicit CWorker(std::function<void()> fn) : m_fn(std::move(fn))
    {
        m_hThread = ::CreateThread(nullptr, 0, &CWorker::Run, this, 0, nullptr);
    }
    // It joins before closing the handle, because the handle is what Join waits on.
    ~CWorker()
    {
        Join();
        ::CloseHandle(m_hThread);
    }
    CWorker(const CWorker&) = delete;
    CWorker& operator=(const CWorker&) = delete;

    HANDLE Handle() const { return m_hThread; }
    // Waits for the worker while handling what it sends to this thread.
    bool Join() { return AfxWaitForObject(m_hThread, 10000) == WAIT_OBJECT_0; }

private:
    // This is the thread entry point. It turns the pointer passed to CreateThread back into the
    // worker and runs its function.
    static DWORD WINAPI Run(LPVOID pParam)
    {
        static_cast<CWorker*>(pParam)->m_fn();
        return 0;
    }

    std::function<void()> m_fn;
    HANDLE m_hThread;
};

// Records on which thread its handlers and PreSubclassWindow ran.
class CThreadAwareWnd : public CWnd
{
public:
    // Each thread-id field stays 0 until its handler runs. The tests compare them with the main
    // thread's id.
    DWORD m_nDestroyThread = 0;
    DWORD m_nSubclassThread = 0;
    int m_nSent = 0;
    int m_nPosted = 0;
    DWORD m_nSentThread = 0;

    void PreSubclassWindow() override { m_nSubclassThread = ::GetCurrentThreadId(); }
    void OnDestroy()
    {
        m_nDestroyThread = ::GetCurrentThreadId();
        CWnd::OnDestroy();
    }
    // A sender on any thread gets 77 back, which proves this map handled the message.
    LRESULT OnSent(WPARAM, LPARAM)
    {
        ++m_nSent;
        m_nSentThread = ::GetCurrentThreadId();
        return 77;
    }
    LRESULT OnPosted(WPARAM, LPARAM)
    {
        ++m_nPosted;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThreadAwareWnd, CWnd)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_APP_SENT, &CThreadAwareWnd::OnSent)
    ON_MESSAGE(WM_APP_POSTED, &CThreadAwareWnd::OnPosted)
END_MESSAGE_MAP()

TEST(Threads, DestroyWindowFromAWorkerRunsOnTheWindowsThread)
{
    CThreadAwareWnd wnd;
    ASSERT_TRUE(CreateTestPopup(wnd));
    HWND hWnd = wnd.m_hWnd;
    BOOL bResult = FALSE;
    // The worker writes bResult, and it is read only after Join, so the two threads do not touch
    // it at the same time.
    CWorker worker([&] { bResult = wnd.DestroyWindow(); });
    // Join waits with AfxWaitForObject. The destroy that the worker asks of the main thread is
    // carried out during that wait, which is what m_nDestroyThread checks.
    ASSERT_TRUE(worker.Join());
    EXPECT_TRUE(bResult);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    // The window has left the permanent map, not just been destroyed.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_EQ(::GetCurrentThreadId(), wnd.m_nDestroyThread);
}

TEST(Threads, SubclassWindowFromAWorkerKeepsTheControlsOwnProcedure)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_DATA));
    HWND hCheck = ::GetDlgItem(dlg.m_hWnd, IDC_FLAG);
    CThreadAwareWnd check;
    BOOL bResult = FALSE;
    // This subclasses a control of a main-thread dialog from the worker. PreSubclassWindow is
    // expected to run on the main thread.
    CWorker worker([&] { bResult = check.SubclassWindow(hCheck); });
    ASSERT_TRUE(worker.Join());
    ASSERT_TRUE(bResult);
    EXPECT_EQ(&check, CWnd::FromHandlePermanent(hCheck));
    EXPECT_EQ(::GetCurrentThreadId(), check.m_nSubclassThread);
    // The check box still answers as a check box.
    ::SendMessageW(hCheck, BM_SETCHECK, BST_CHECKED, 0);
    // Setting and reading the check state still works, so the control's own procedure still sees
    // these messages after the subclass.
    EXPECT_EQ(BST_CHECKED, ::SendMessageW(hCheck, BM_GETCHECK, 0, 0));
    ::SendMessageW(hCheck, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(BST_UNCHECKED, ::SendMessageW(hCheck, BM_GETCHECK, 0, 0));
    // 77 shows that CThreadAwareWnd's map now handles messages to the control.
    EXPECT_EQ(77, ::SendMessageW(hCheck, WM_APP_SENT, 0, 0));
    dlg.DestroyWindow();
    // Destroying the dialog destroys the control, and the wrapper is expected to let go of its
    // handle.
    EXPECT_EQ(nullptr, check.m_hWnd);
}

TEST(Threads, ObjectsLeaveTheMapOfTheirThreadWhenLetGoElsewhere)
{
    struct Case
    {
        const char* name;
        // arrange sets up the object on this thread and fills two functions: onWorker lets the
        // object go on the worker, and stillMapped asks whether the map still links the handle to
        // the object.
        std::function<void(std::function<void()>& onWorker, std::function<bool()>& stillMapped)> arrange;
    };
    HWND hRaw = ::CreateWindowExW(0, L"STATIC", L"raw", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    CWnd wnd;
    CBrush brush;
    CMenu menu;
    CDC dc;
    // This object is on the heap because the ~CWnd case deletes it on the worker thread.
    auto* pOwned = new CWnd;
    HWND hOwned = ::CreateWindowExW(0, L"STATIC", L"owned", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    const Case cases[] = {
        {"CWnd::Detach", [&](auto& onWorker, auto& stillMapped) {
             ASSERT_TRUE(wnd.Attach(hRaw));
             onWorker = [&] { wnd.Detach(); };
             stillMapped = [&] { return CWnd::FromHandlePermanent(hRaw) != nullptr; };
         }},
        {"CBrush::DeleteObject", [&](auto& onWorker, auto& stillMapped) {
             ASSERT_TRUE(brush.CreateSolidBrush(RGB(1, 2, 3)));
             HGDIOBJ h = brush.m_hObject;
             onWorker = [&] { brush.DeleteObject(); };
             // FromHandle can return a temporary object for a handle that is not mapped, so the
             // check compares with &brush instead of testing for null. The DC case does the same.
             stillMapped = [h, &brush] { return CGdiObject::FromHandle(h) == &brush; };
         }},
        {"CMenu::DestroyMenu", [&](auto& onWorker, auto& stillMapped) {
             ASSERT_TRUE(menu.CreatePopupMenu());
             HMENU h = menu.m_hMenu;
             onWorker = [&] { menu.DestroyMenu(); };
             stillMapped = [h] { return CMenu::FromHandlePermanent(h) != nullptr; };
         }},
        {"CDC::DeleteDC", [&](auto& onWorker, auto& stillMapped) {
             ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
             HDC h = dc.m_hDC;
             onWorker = [&] { dc.DeleteDC(); };
             stillMapped = [h, &dc] { return CDC::FromHandle(h) == &dc; };
         }},
        {"~CWnd", [&](auto& onWorker, auto& stillMapped) {
             ASSERT_TRUE(pOwned->Attach(hOwned));
             onWorker = [&] { delete pOwned; };
             stillMapped = [&] { return CWnd::FromHandlePermanent(hOwned) != nullptr; };
         }},
    };
    for (const Case& c : cases) {
        std::function<void()> onWorker;
        std::function<bool()> stillMapped;
        // arrange must run first: it creates each object and assigns both functions.
        c.arrange(onWorker, stillMapped);
        // If an ASSERT inside arrange fails, the lambda returns early and onWorker is left empty,
        // and this line catches that.
        ASSERT_TRUE(onWorker) << c.name;
        EXPECT_TRUE(stillMapped()) << c.name;
        // The worker keeps its own copy of onWorker and runs it at once; Join then waits for it.
        CWorker worker(onWorker);
        ASSERT_TRUE(worker.Join()) << c.name;
        EXPECT_FALSE(stillMapped()) << c.name;
    }
    // The object's window went with it, destroyed on this thread.
    EXPECT_FALSE(::IsWindow(hOwned));
    ::DestroyWindow(hRaw);
}

TEST(Threads, CallsNoThreadCanRunAreRefused)
{
    // A window of a thread that holds no framework windows.
    HANDLE hReady = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Both events are manual-reset. hReady tells this thread the window exists, and hStop lets the
    // owner thread destroy its window and exit.
    HANDLE hStop = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HWND hForeign = nullptr;
    // The window belongs to this worker thread, which creates and destroys it itself and never
    // uses a framework wrapper.
    CWorker owner([&] {
        hForeign = ::CreateWindowExW(0, L"STATIC", L"foreign", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
        ::SetEvent(hReady);
        ::WaitForSingleObject(hStop, 10000);
        ::DestroyWindow(hForeign);
    });
    // The wait ensures hForeign has been set before it is used.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hReady, 10000));

    CWnd subclassed;
    ::SetLastError(0);
    // SetLastError(0) just before this call means the error code checked next comes from this
    // call.
    EXPECT_FALSE(subclassed.SubclassWindow(hForeign));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_THREAD_ID), ::GetLastError());
    EXPECT_EQ(nullptr, subclassed.m_hWnd);

    CWnd attached;
    // Attach only records the handle, so it succeeds even for a window of another thread.
    ASSERT_TRUE(attached.Attach(hForeign));
    // Destroying the window is refused: the window stays alive and the wrapper keeps its handle.
    EXPECT_FALSE(attached.DestroyWindow());
    EXPECT_EQ(hForeign, attached.m_hWnd);
    EXPECT_TRUE(::IsWindow(hForeign));
    attached.Detach();

    ::SetEvent(hStop);
    // Joining after hStop lets the owner destroy hForeign on its own thread before the events are
    // closed.
    ASSERT_TRUE(owner.Join());
    ::CloseHandle(hReady);
    ::CloseHandle(hStop);
}

TEST(Threads, ObjectsOutlivingTheirThreadCanStillBeDeleted)
{
    CWnd* pWnd = nullptr;
    CBrush* pBrush = nullptr;
    HWND hWnd = nullptr;
    CWorker worker([&] {
        pWnd = new CThreadAwareWnd;
        // If creation fails, hWnd stays null, and the ASSERT after Join stops the test.
        if (CreateTestPopup(*pWnd))
            hWnd = pWnd->m_hWnd;
        pBrush = new CBrush(RGB(9, 9, 9));
    });
    ASSERT_TRUE(worker.Join());
    ASSERT_NE(nullptr, hWnd);
    // The thread took its window with it; its objects are left to us.
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    delete pWnd;
    delete pBrush;
}

TEST(Threads, WaitingForAWorkerHandlesWhatItSends)
{
    CThreadAwareWnd wnd;
    ASSERT_TRUE(CreateTestPopup(wnd));
    LRESULT lSent = 0;
    // The worker posts first and then sends. Only the send blocks the worker until this thread
    // handles it.
    CWorker worker([&] {
        ::PostMessageW(wnd.m_hWnd, WM_APP_POSTED, 0, 0);
        lSent = ::SendMessageW(wnd.m_hWnd, WM_APP_SENT, 0, 0);
    });
    // The worker can finish only because AfxWaitForObject handles its WM_APP_SENT during the wait.
    // The posted message stays queued.
    ASSERT_EQ(WAIT_OBJECT_0, AfxWaitForObject(worker.Handle(), 10000));
    EXPECT_EQ(77, lSent);
    EXPECT_EQ(1, wnd.m_nSent);
    EXPECT_EQ(::GetCurrentThreadId(), wnd.m_nSentThread);
    // Posted messages wait for the pump.
    EXPECT_EQ(0, wnd.m_nPosted);
    // Pumping the queue dispatches the posted message, so m_nPosted rises from 0 to 1.
    PumpPending();
    EXPECT_EQ(1, wnd.m_nPosted);

    HANDLE hNever = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The event is never set, so a 30 ms wait ends with WAIT_TIMEOUT.
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), AfxWaitForObject(hNever, 30));
    ::CloseHandle(hNever);
    wnd.DestroyWindow();
}

} // namespace
