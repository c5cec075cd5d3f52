// WindowLifeTest.cpp - handle maps, subclassing and its chains, windows
// that delete themselves, and the PreTranslateMessage walk through the pump.
#include "MessagePump.h"
#include "TestWindows.h"
#include "resource.h"

#include <functional>
#include <vector>

namespace {

// An application-range message sent to reach the object's message map; the window classes used
// here do not act on it.
constexpr UINT WM_APP_PING = WM_APP + 7;

// Counts what reaches it through its map and whether PreSubclassWindow ran.
class CCountingWnd : public CWnd
{
public:
    // Counts the WM_APP_PING messages that reached OnPing through the object's map. After
    // unsubclassing, the count must stop rising.
    int m_nPings = 0;
    // Rises once for each SubclassWindow call that ran PreSubclassWindow, so a refused second
    // subclass shows up as no change.
    int m_nPreSubclass = 0;
    // Filled from the framework's current message rather than the handler's parameter, so a test
    // can check that GetCurrentMessage matches what was sent.
    WPARAM m_lastPingParam = 0;

    void PreSubclassWindow() override { ++m_nPreSubclass; }
    LRESULT OnPing(WPARAM, LPARAM)
    {
        ++m_nPings;
        // Reads wParam back through GetCurrentMessage. With a SendMessage of 31, this gives 31
        // only if the framework records the message before it dispatches.
        m_lastPingParam = GetCurrentMessage()->wParam;
        // Passes the message on to the procedure below the object, so a subclassed static still
        // handles it in its own way.
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
    ON_MESSAGE(WM_APP_PING, &CCountingWnd::OnPing)
END_MESSAGE_MAP()

HWND CreateRawStatic(LPCWSTR lpszText = L"raw")
{
    // Made with the raw API, with no parent or owner, so the window starts with no framework
    // object attached. The tests then add one by Attach or SubclassWindow.
    return ::CreateWindowExW(0, L"STATIC", lpszText, WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
}

CString TextOf(HWND hWnd)
{
    // The buffer holds 63 characters plus the terminator, and GetWindowTextW cuts longer text to
    // fit. The tests' strings are far shorter.
    WCHAR sz[64] = {};
    ::GetWindowTextW(hWnd, sz, 64);
    return sz;
}

BOOL CALLBACK CountWindow(HWND, LPARAM lParam)
{
    // lParam carries a pointer to the caller's counter. Returning TRUE keeps the enumeration going
    // over every window of the thread.
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

// The children of hParent plus the top-level windows of this thread.
int CountWindows(HWND hParent)
{
    // Walks hParent's children in z-order, then adds every top-level window of this thread. Only
    // the difference between two calls matters to the tests, so a window counted by both parts
    // does no harm.
    int nCount = 0;
    for (HWND h = ::GetTopWindow(hParent); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        ++nCount;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

TEST(HandleMap, TemporaryAndPermanentObjects)
{
    HWND hWnd = CreateRawStatic();
    // A handle made outside the framework has no permanent object until something attaches to it.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hWnd, pTemp->m_hWnd);
    // A second lookup of the same handle returns the same temporary object, not a new one.
    EXPECT_EQ(pTemp, CWnd::FromHandle(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));

    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(hWnd));
    EXPECT_EQ(&wnd, CWnd::FromHandle(hWnd));
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(hWnd));
    CWnd other;
    // The handle already maps to wnd, so a second object's Attach is refused.
    EXPECT_FALSE(other.Attach(hWnd));
    // Detach gives back the handle and removes the map entry. The window itself lives on and must
    // still be destroyed by hand.
    EXPECT_EQ(hWnd, wnd.Detach());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    ::DestroyWindow(hWnd);
}

TEST(HandleMap, GetSafeHwndOfNullObjectIsNull)
{
    CWnd* pNone = nullptr;
    EXPECT_EQ(nullptr, pNone->GetSafeHwnd());
    CDC* pNoDC = nullptr;
    EXPECT_EQ(nullptr, pNoDC->GetSafeHdc());
}

TEST(Subclass, RoutesMessagesThroughTheObjectAndBack)
{
    HWND hWnd = CreateRawStatic();
    // Saved so the test can check that unsubclassing puts back exactly the procedure the static
    // had.
    const LONG_PTR pfnOriginal = ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC);
    CCountingWnd wnd;
    // SubclassWindow runs PreSubclassWindow once and enters the object in the permanent map.
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_EQ(1, wnd.m_nPreSubclass);
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(hWnd));

    ::SendMessageW(hWnd, WM_APP_PING, 0, 0);
    ::SetWindowTextW(hWnd, L"kept");
    EXPECT_EQ(1, wnd.m_nPings);
    EXPECT_STREQ(_T("kept"), TextOf(hWnd));   // the static's own procedure still works

    CCountingWnd second;
    // Refused because the handle already has a permanent object.
    EXPECT_FALSE(second.SubclassWindow(hWnd));

    // Returns the handle and restores the saved procedure, so later pings bypass the object.
    EXPECT_EQ(hWnd, wnd.UnsubclassWindow());
    EXPECT_EQ(pfnOriginal, ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    ::SendMessageW(hWnd, WM_APP_PING, 0, 0);
    EXPECT_EQ(1, wnd.m_nPings);
    ::DestroyWindow(hWnd);
}

// A plain procedure subclass placed on top of the framework's.
WNDPROC g_pfnBelowRaw = nullptr;
// Reset by the test before use, because it is shared across all tests in this file.
int g_nRawPings = 0;
LRESULT CALLBACK RawSubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP_PING)
        ++g_nRawPings;
    return ::CallWindowProcW(g_pfnBelowRaw, hWnd, message, wParam, lParam);
}

TEST(Subclass, LeavingFromTheMiddleOfAChainKeepsItWhole)
{
    HWND hWnd = CreateRawStatic();
    CCountingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    g_nRawPings = 0;
    // Puts a plain subclass above the framework's, making a two-layer chain with the object's
    // procedure in the middle.
    g_pfnBelowRaw = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RawSubclassProc)));

    ::SendMessageW(hWnd, WM_APP_PING, 0, 0);
    EXPECT_EQ(1, g_nRawPings);
    EXPECT_EQ(1, wnd.m_nPings);

    // The object leaves while the newer subclass stays on top.
    wnd.UnsubclassWindow();
    // The object left from under a newer subclass, so the window procedure is still
    // RawSubclassProc and the chain above it stays in place.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&RawSubclassProc), ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    ::SendMessageW(hWnd, WM_APP_PING, 0, 0);
    ::SetWindowTextW(hWnd, L"still whole");
    EXPECT_EQ(2, g_nRawPings);
    EXPECT_EQ(1, wnd.m_nPings);
    EXPECT_STREQ(_T("still whole"), TextOf(hWnd));

    // A new object may take the window again.
    CCountingWnd again;
    // Subclassing again works on top of RawSubclassProc. Pings then pass through both layers,
    // which is why both counts rise.
    ASSERT_TRUE(again.SubclassWindow(hWnd));
    ::SendMessageW(hWnd, WM_APP_PING, 0, 0);
    EXPECT_EQ(1, again.m_nPings);
    EXPECT_EQ(3, g_nRawPings);
    again.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWnd));
}

TEST(WindowOperations, ZOrderStandInsAndTheCurrentMessage)
{
    CCountingWnd wnd;
    ASSERT_TRUE(CreateTestPopup(wnd));
    // wndTopMost and wndNoTopMost stand in for the insert-after handles that set and clear
    // WS_EX_TOPMOST.
    ASSERT_TRUE(wnd.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_TRUE(wnd.GetExStyle() & WS_EX_TOPMOST);
    ASSERT_TRUE(wnd.SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_FALSE(wnd.GetExStyle() & WS_EX_TOPMOST);

    wnd.SendMessage(WM_APP_PING, 31);
    EXPECT_EQ(31u, wnd.m_lastPingParam);
    EXPECT_TRUE(wnd.ModifyStyle(0, WS_BORDER));
    // ModifyStyle reports FALSE when the bit is already set and nothing changed.
    EXPECT_FALSE(wnd.ModifyStyle(0, WS_BORDER));   // nothing changed
    EXPECT_TRUE(wnd.GetStyle() & WS_BORDER);
    wnd.DestroyWindow();
}

TEST(Subclass, DestroyingTheWindowDetachesTheObject)
{
    CCountingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(CreateRawStatic()));
    HWND hWnd = wnd.m_hWnd;
    ::DestroyWindow(hWnd);
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST(Creation, ASecondCreateIsRefusedAndTheFirstWindowKeepsWorking)
{
    CWnd parent;
    ASSERT_TRUE(CreateTestPopup(parent));
    struct Case
    {
        const char* name;
        // Each lambda ignores its argument and works on the object it captured. The argument
        // exists only to give all cases one signature.
        std::function<BOOL(CWnd&)> create;
        CWnd* pObject;
    };
    CButton button;
    CWnd popup;
    CDialog dialog;
    const Case cases[] = {
        {"CButton::Create", [&](CWnd&) { return button.Create(_T("Push"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &parent, 10); }, &button},
        {"CWnd::CreateEx", [&](CWnd&) { return CreateTestPopup(popup); }, &popup},
        {"CDialog::Create", [&](CWnd&) { return dialog.Create(IDD_CONTROLS, &parent); }, &dialog},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.create(*c.pObject)) << c.name;
        HWND hFirst = c.pObject->m_hWnd;
        // Taken before the second attempt, so any window that a refused Create left behind would
        // show up as a changed count.
        const int nChildren = CountWindows(parent.m_hWnd);
        ::SetLastError(0);
        EXPECT_FALSE(c.create(*c.pObject)) << c.name;
        EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), ::GetLastError()) << c.name;
        EXPECT_EQ(hFirst, c.pObject->m_hWnd) << c.name;
        EXPECT_EQ(nChildren, CountWindows(parent.m_hWnd)) << c.name;
        EXPECT_EQ(c.pObject, CWnd::FromHandlePermanent(hFirst)) << c.name;
        // The first window still routes through the object and its own procedure.
        c.pObject->SetWindowText(_T("still mine"));
        CString text;
        c.pObject->GetWindowText(text);
        EXPECT_STREQ(_T("still mine"), text) << c.name;
        c.pObject->DestroyWindow();
    }
    CDialog modal;
    ASSERT_TRUE(modal.Create(IDD_CONTROLS));
    // DoModal on a dialog that already has a window returns -1 and leaves that window alive.
    EXPECT_EQ(-1, modal.DoModal());
    EXPECT_TRUE(::IsWindow(modal.m_hWnd));
    modal.DestroyWindow();
    parent.DestroyWindow();
}

// Deletes itself when its window goes; counts the deletions.
class CSelfDeletingWnd : public CWnd
{
public:
    static int s_nDeleted;
    static int s_nNcDestroy;

    // Counts deletions so a test can see that the object was deleted exactly once without touching
    // it afterwards.
    ~CSelfDeletingWnd() override { ++s_nDeleted; }
    // Closing destroys the window, and the chain through OnNcDestroy and PostNcDestroy then
    // deletes the object.
    void OnClose() { DestroyWindow(); }
    void OnNcDestroy()
    {
        ++s_nNcDestroy;
        // Chains to the base handler after counting, so the framework's own teardown still runs.
        CWnd::OnNcDestroy();
    }
    // After this the object is gone. The tests therefore keep the HWND and the static counters and
    // never touch the pointer again.
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};
int CSelfDeletingWnd::s_nDeleted = 0;
int CSelfDeletingWnd::s_nNcDestroy = 0;

BEGIN_MESSAGE_MAP(CSelfDeletingWnd, CWnd)
    ON_WM_CLOSE()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

TEST(SelfDeletingWindow, EveryWayOfEndingDeletesTheObjectOnce)
{
    enum class Ending { DestroyWindow, SentClose, PostedClose, ParentDestroyed };
    for (Ending ending : {Ending::DestroyWindow, Ending::SentClose, Ending::PostedClose, Ending::ParentDestroyed}) {
        // Reset in every round, because the counters are static and shared by all rounds.
        CSelfDeletingWnd::s_nDeleted = CSelfDeletingWnd::s_nNcDestroy = 0;
        CWnd parent;
        ASSERT_TRUE(CreateTestPopup(parent));
        // Owned by itself once created: every ending below must delete it, and the test never
        // deletes it.
        auto* pWnd = new CSelfDeletingWnd;
        ASSERT_TRUE(CreateTestChild(*pWnd, &parent, 10));
        HWND hWnd = pWnd->m_hWnd;

        switch (ending) {
        case Ending::DestroyWindow:
            pWnd->DestroyWindow();
            break;
        case Ending::SentClose:
            ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
            break;
        case Ending::PostedClose:
            ::PostMessageW(hWnd, WM_CLOSE, 0, 0);
            // A posted close does nothing until the queue is pumped, so this waits for the window
            // to go.
            PumpUntil([&] { return !::IsWindow(hWnd); });
            break;
        case Ending::ParentDestroyed:
            // Destroying the parent destroys the child first, which runs the same self-deleting
            // chain.
            parent.DestroyWindow();
            break;
        }
        EXPECT_FALSE(::IsWindow(hWnd)) << static_cast<int>(ending);
        EXPECT_EQ(1, CSelfDeletingWnd::s_nNcDestroy) << static_cast<int>(ending);
        EXPECT_EQ(1, CSelfDeletingWnd::s_nDeleted) << static_cast<int>(ending);
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
        parent.DestroyWindow();
    }
}

TEST(SelfDeletingWindow, FailedCreationEndsInPostNcDestroy)
{
    class CRefusingWnd : public CSelfDeletingWnd
    {
    public:
        // Refusing in PreCreateWindow makes the creation fail.
        BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
    };
    CSelfDeletingWnd::s_nDeleted = 0;
    auto* pWnd = new CRefusingWnd;
    EXPECT_FALSE(CreateTestPopup(*pWnd));
    // Even the failed creation deletes the object once, so the caller must not delete pWnd after
    // the failure.
    EXPECT_EQ(1, CSelfDeletingWnd::s_nDeleted);
}

// Records the messages its PreTranslateMessage sees; swallows VK_F2.
class CTranslatingWnd : public CWnd
{
public:
    // The key codes of the WM_KEYDOWN messages that reached this window's PreTranslateMessage, in
    // order.
    std::vector<UINT> m_keys;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN)
            return FALSE;
        m_keys.push_back(static_cast<UINT>(pMsg->wParam));
        // Returning TRUE for F2 tells the pump the message was handled. The walk stops there and
        // the message is never dispatched.
        return pMsg->wParam == VK_F2;
    }
};

class CKeyChild : public CWnd
{
public:
    std::vector<UINT> m_received;
    // Records only the keys that were actually dispatched to the child.
    void OnKeyDown(UINT nChar, UINT, UINT) { m_received.push_back(nChar); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CKeyChild, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST(PreTranslate, TheWalkGoesFromTheTargetUpThroughItsParents)
{
    CTranslatingWnd top;
    ASSERT_TRUE(CreateTestPopup(top));
    CTranslatingWnd middle;
    ASSERT_TRUE(CreateTestChild(middle, &top, 1, CRect(0, 0, 100, 100)));
    CKeyChild child;
    ASSERT_TRUE(CreateTestChild(child, &middle, 2));

    // Posting to the child puts the keys in the thread queue, so PumpPending runs them through the
    // framework's pump and its PreTranslateMessage walk from the child up through middle and top.
    PostKey(child.m_hWnd, VK_F1);
    PostKey(child.m_hWnd, VK_F2);
    PumpPending();

    const std::vector<UINT> both = {VK_F1, VK_F2};
    EXPECT_EQ(both, middle.m_keys);
    // The middle window swallowed F2: it went no further and was never dispatched.
    EXPECT_EQ(std::vector<UINT>{VK_F1}, top.m_keys);
    EXPECT_EQ(std::vector<UINT>{VK_F1}, child.m_received);
    top.DestroyWindow();
}

} // namespace
