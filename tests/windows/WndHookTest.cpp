// The hook chain: order, removal in any order, destruction while hooked,
// WM_NCDESTROY, a subclass installed after the chain, and Default().
#include "TestWindows.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A hook that writes its name to the trail and passes the message on.
class NamedHook : public CTiWndHook
{
public:
    explicit NamedHook(const char* name) : m_name(name) {}
    // Logs its name only for the echo message, counts any WM_NCDESTROY that reaches it, and then
    // passes every message on through the base class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TEST_ECHO)
            MessageLog::Instance().trail += m_name + " ";
        if (message == WM_NCDESTROY)
            ++ncDestroySeen;
        return CTiWndHook::WindowProc(message, wParam, lParam);
    }
    int ncDestroySeen = 0;

private:
    std::string m_name;
};

// A hook that changes the message's wParam and lets Default() pass the original on.
class DefaultHook : public CTiWndHook
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TEST_ECHO && wParam == 1)
            return Default() + 1;   // Default() passes the message being handled: wParam 1
        return CTiWndHook::WindowProc(message, wParam, lParam);
    }
};

class HookChain : public testing::Test
{
protected:
    void SetUp() override
    {
        window = CreateRecordingWindow();
        ASSERT_NE(nullptr, window);
        // The procedure in place before any hook, so tests can check that unhooking restores it.
        original = ::GetWindowLongPtrW(window, GWLP_WNDPROC);
        MessageLog::Instance().Clear();
    }
    void TearDown() override
    {
        if (::IsWindow(window))
            ::DestroyWindow(window);
    }
    std::string Echo(WPARAM value = 5)
    {
        MessageLog::Instance().trail.clear();
        // The hooks pass the message on unchanged, so the window's wParam + 1000 must come back as
        // the result.
        const LRESULT result = ::SendMessageW(window, WM_TEST_ECHO, value, 0);
        EXPECT_EQ(static_cast<LRESULT>(value) + 1000, result);
        return MessageLog::Instance().trail;
    }
    LONG_PTR Proc() const { return ::GetWindowLongPtrW(window, GWLP_WNDPROC); }

    HWND window = nullptr;
    LONG_PTR original = 0;
};

TEST_F(HookChain, NewestHookFirstThenOlderThenTheWindow)
{
    NamedHook a("a"), b("b"), c("c");
    EXPECT_TRUE(a.HookWindow(window));
    // HookWindow takes either an HWND or a CWnd pointer.
    EXPECT_TRUE(b.HookWindow(CWnd::FromHandle(window)));
    EXPECT_TRUE(c.HookWindow(window));
    EXPECT_EQ("c b a proc ", Echo());
    // The window map holds the newest hook for the window.
    EXPECT_EQ(&c, CTiWindowMap::Instance()->Lookup(window));
    EXPECT_TRUE(a.IsWindowHooked());
    EXPECT_EQ(window, b.GetHookedWnd());
    // Hooking replaced the window procedure.
    EXPECT_NE(original, Proc());
}

TEST_F(HookChain, RemovalInAnyOrderKeepsTheRestAndRestoresTheWindow)
{
    // All six orders in which three hooks can be removed.
    const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}, {0, 2, 1}, {2, 0, 1}};
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        // Fresh hooks each pass; each is unhooked before it goes out of scope at the end of the
        // pass.
        NamedHook hooks[3] = {NamedHook("a"), NamedHook("b"), NamedHook("c")};
        for (auto& hook : hooks)
            hook.HookWindow(window);
        std::string expected = "c b a ";
        for (int step = 0; step < 3; ++step) {
            NamedHook& gone = hooks[order[step]];
            // A null window unhooks.
            gone.HookWindow(static_cast<HWND>(nullptr));
            EXPECT_FALSE(gone.IsWindowHooked());
            EXPECT_EQ(nullptr, gone.GetHookedWnd());
            const std::string name = std::string(1, static_cast<char>('a' + order[step])) + " ";
            // Removes the name and its space: taking "b " from "c b a " leaves "c a ".
            expected.erase(expected.find(name), 2);
            EXPECT_EQ(expected + "proc ", Echo());
        }
        // After the last hook leaves, the original procedure is back and the map has no entry.
        EXPECT_EQ(original, Proc());
        EXPECT_EQ(nullptr, CTiWindowMap::Instance()->Lookup(window));
    }
}

TEST_F(HookChain, DestroyingAHookWhileHookedUnhooksIt)
{
    auto older = std::make_unique<NamedHook>("old");
    auto newer = std::make_unique<NamedHook>("new");
    older->HookWindow(window);
    newer->HookWindow(window);
    // Destroying the older hook unhooks it while the newer one stays in the chain.
    older.reset();
    EXPECT_EQ("new proc ", Echo());
    newer.reset();
    EXPECT_EQ("proc ", Echo());
    EXPECT_EQ(original, Proc());
}

TEST_F(HookChain, NcDestroyUnhooksEverythingBeforeTheWindowSeesIt)
{
    NamedHook a("a"), b("b");
    a.HookWindow(window);
    b.HookWindow(window);
    ::DestroyWindow(window);
    EXPECT_EQ(1, MessageLog::Instance().Count(window, WM_NCDESTROY));
    // Neither hook sees WM_NCDESTROY, yet the window gets it once: the chain unhooks both before
    // passing it on.
    EXPECT_EQ(0, a.ncDestroySeen + b.ncDestroySeen);
    EXPECT_EQ(nullptr, a.GetHookedWnd());
    EXPECT_EQ(nullptr, b.GetHookedWnd());
    EXPECT_FALSE(b.IsWindowHooked());
    EXPECT_EQ(nullptr, CTiWindowMap::Instance()->Lookup(window));
    // Rehooking the hooks elsewhere works as on a fresh hook.
    HWND other = CreateRecordingWindow();
    // A hook that was unhooked this way can be hooked to another window.
    a.HookWindow(other);
    MessageLog::Instance().trail.clear();
    EXPECT_EQ(1007, ::SendMessageW(other, WM_TEST_ECHO, 7, 0));
    EXPECT_EQ("a proc ", MessageLog::Instance().trail);
    ::DestroyWindow(other);
    // Destroying that window unhooks a too.
    EXPECT_EQ(nullptr, a.GetHookedWnd());
}

TEST_F(HookChain, HookingAnotherWindowLeavesTheFirst)
{
    HWND other = CreateRecordingWindow();
    NamedHook a("a");
    a.HookWindow(window);
    a.HookWindow(other);
    // Moving the hook to another window restores the first window's procedure, and no hook runs
    // there.
    EXPECT_EQ(original, Proc());
    EXPECT_EQ("proc ", Echo());
    EXPECT_EQ(&a, CTiWindowMap::Instance()->Lookup(other));
    ::DestroyWindow(other);
}

// A subclass of the test's own, installed on top of the chain.
WNDPROC g_belowLater = nullptr;
LRESULT CALLBACK LaterSubclass(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TEST_ECHO)
        MessageLog::Instance().trail += "later ";
    // Forwards to the procedure it replaced, so the chain stays in the path.
    return ::CallWindowProcW(g_belowLater, hWnd, message, wParam, lParam);
}

TEST_F(HookChain, ALaterSubclassIsNotCutOutWhenTheChainGoes)
{
    NamedHook a("a");
    a.HookWindow(window);
    g_belowLater = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterSubclass)));
    EXPECT_EQ("later a proc ", Echo());

    a.HookWindow(static_cast<HWND>(nullptr));
    // With another procedure on top, unhooking leaves GWLP_WNDPROC as it is; restoring the
    // original there would cut LaterSubclass out.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&LaterSubclass), Proc());
    // The chain's procedure is still below the later subclass; with no hook
    // left it hands every message to the window's own procedure.
    EXPECT_EQ("later proc ", Echo());

    // A new hook is not installed twice: it sees each message once.
    NamedHook b("b");
    b.HookWindow(window);
    // The chain's procedure is still in place below, so b is added to it and runs once.
    EXPECT_EQ("later b proc ", Echo());
    b.HookWindow(static_cast<HWND>(nullptr));
    EXPECT_EQ("later proc ", Echo());

    ::DestroyWindow(window);
    // WM_NCDESTROY passes through both layers and reaches the window once.
    EXPECT_EQ(1, MessageLog::Instance().Count(window, WM_NCDESTROY));
}

// A hook that leaves its window while handling a message, then passes it on.
class LeavingHook : public NamedHook
{
public:
    using NamedHook::NamedHook;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TEST_ECHO && wParam == 99)
            HookWindow(static_cast<HWND>(nullptr));
        return NamedHook::WindowProc(message, wParam, lParam);
    }
};

TEST_F(HookChain, AHookLeavingInTheMiddleOfAMessageSendsItOnOnce)
{
    NamedHook a("a"), c("c");
    LeavingHook b("b");
    a.HookWindow(window);
    b.HookWindow(window);
    c.HookWindow(window);
    // The window still gets the message, and no hook sees it twice.
    EXPECT_EQ("c b proc ", Echo(99));
    EXPECT_EQ(nullptr, b.GetHookedWnd());
    // Later messages run c, then a.
    EXPECT_EQ("c a proc ", Echo());
    c.HookWindow(static_cast<HWND>(nullptr));
    LeavingHook last("last");
    last.HookWindow(window);
    a.HookWindow(static_cast<HWND>(nullptr));
    // When the only hook leaves in the middle of a message, the window still answers it, and the
    // original procedure is back afterwards.
    EXPECT_EQ("last proc ", Echo(99));
    EXPECT_EQ(original, Proc());
}

TEST_F(HookChain, DefaultPassesTheMessageBeingHandled)
{
    DefaultHook hook;
    hook.HookWindow(window);
    EXPECT_EQ(1002, ::SendMessageW(window, WM_TEST_ECHO, 1, 0));
    EXPECT_EQ(1004, ::SendMessageW(window, WM_TEST_ECHO, 4, 0));
    // Unhooking through a null CWnd pointer returns TRUE.
    EXPECT_TRUE(hook.HookWindow(static_cast<CWnd*>(nullptr)));
    EXPECT_EQ(original, Proc());
    // 1001: the hook no longer adds 1.
    EXPECT_EQ(1001, ::SendMessageW(window, WM_TEST_ECHO, 1, 0));
}

TEST_F(HookChain, AHookOnADeadWindowIsNotHooked)
{
    NamedHook a("a");
    EXPECT_FALSE(a.IsWindowHooked());
    a.HookWindow(window);
    EXPECT_TRUE(a.IsWindowHooked());
    ::DestroyWindow(window);
    // Once its window is destroyed, the hook no longer counts as hooked.
    EXPECT_FALSE(a.IsWindowHooked());
}

// A framework window with a message map: the hook sees messages before it.
class MappedWnd : public CWnd
{
public:
    int echoes = 0;
protected:
    LRESULT OnEcho(WPARAM wParam, LPARAM)
    {
        ++echoes;
        MessageLog::Instance().trail += "map ";
        // Adds 2000 rather than 1000, so the result shows that the message map answered.
        return static_cast<LRESULT>(wParam) + 2000;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MappedWnd, CWnd)
    ON_MESSAGE(WM_TEST_ECHO, &MappedWnd::OnEcho)
END_MESSAGE_MAP()

TEST(HookOnFrameworkWindow, HooksSitInFrontOfTheMessageMap)
{
    MappedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    NamedHook hook("hook");
    hook.HookWindow(&wnd);
    MessageLog::Instance().trail.clear();
    // 9 + 2000 = 2009, with the hook logged before the map.
    EXPECT_EQ(2009, wnd.SendMessage(WM_TEST_ECHO, 9, 0));
    EXPECT_EQ("hook map ", MessageLog::Instance().trail);
    HWND hWnd = wnd.GetSafeHwnd();
    // Destroying through the CWnd unhooks the hook, clears the map entry and detaches the handle.
    wnd.DestroyWindow();
    EXPECT_EQ(nullptr, hook.GetHookedWnd());
    EXPECT_EQ(nullptr, CTiWindowMap::Instance()->Lookup(hWnd));
    EXPECT_EQ(nullptr, wnd.GetSafeHwnd());
    // The message map handled the message exactly once.
    EXPECT_EQ(1, wnd.echoes);
}

} // namespace
