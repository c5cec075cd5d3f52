// The tray icon: the records sent to the shell on add, modify and delete
// (through the NotifyShell seam, and once against Wine's own tray), the
// hidden, removed and pending states with "TaskbarCreated", clicks and
// double-clicks posted through the callback message, menus from the icon's
// resource, animation frames, balloons, the notification-area arithmetic on
// injected task-bar rectangles, and minimising a window to the tray.
#include "controls_tests_resource.h"

#include "MessagePump.h"
#include "WineTray.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const CString& text) { return std::wstring(static_cast<LPCTSTR>(text)); }

// One call the tray icon made to the shell, with the record as it was then.
struct ShellCall
{
    DWORD message;
    NOTIFYICONDATAW data;
};

// A tray icon whose shell calls are recorded and answered from a script
// (success once the script runs out), and whose menus are recorded instead
// of tracked.
class RecordingTray : public CTiTrayIcon
{
public:
    BOOL NotifyShell(DWORD dwMessage, NOTIFYICONDATAW* pData) override
    {
        calls.push_back({dwMessage, *pData});
        if (answers.empty())
            return TRUE;
        const BOOL bAnswer = answers.front();
        answers.pop_front();
        return bAnswer;
    }
    BOOL TrackTrayMenu(CMenu* pPopup, CPoint, CWnd* pOwner) override
    {
        std::vector<UINT> items;
        for (UINT i = 0; i < pPopup->GetMenuItemCount(); ++i)
            items.push_back(pPopup->GetMenuItemID(static_cast<int>(i)));
        menus.push_back(items);
        menuDefaults.push_back(pPopup->GetDefaultItem(0, FALSE));
        menuOwners.push_back(pOwner->GetSafeHwnd());
        return TRUE;
    }
    // The calls since the last look, and forget them.
    std::vector<ShellCall> Take()
    {
        std::vector<ShellCall> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<ShellCall> calls;
    std::deque<BOOL> answers;
    std::vector<std::vector<UINT>> menus;
    std::vector<UINT> menuDefaults;
    std::vector<HWND> menuOwners;
};

// The application window: records what the tray icon forwards and the
// commands it sends, and answers the forwarded notification as told.
class TrayParent : public CWnd
{
public:
    BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), _T("Tray owner"), WS_POPUP, 0, 0, 100, 100, nullptr, nullptr); }

    LRESULT answer = 0;
    std::vector<std::pair<WPARAM, LPARAM>> notes;
    std::vector<UINT> commands;

protected:
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam)
    {
        notes.push_back({wParam, lParam});
        return answer;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TrayParent, CWnd)
    ON_MESSAGE(TI_WM_TRAYNOTIFY, &TrayParent::OnTrayNotify)
END_MESSAGE_MAP()

const std::wstring kLongText(300, L'x');

class TrayIcon : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(parent.Make()); }
    void TearDown() override { parent.DestroyWindow(); }

    // The icon created for the parent, added, its calls forgotten.
    void CreateShown()
    {
        ASSERT_TRUE(tray.Create(_T("Orbal"), &parent, IDI_TEST_TRAY, IDR_TEST_TRAY));
        tray.Take();
    }
    // The shell's callback, posted as the shell posts it, and pumped.
    void Click(UINT nMouseMessage, UINT nID = IDR_TEST_TRAY)
    {
        tray.PostMessage(tray.GetCallbackMessage(), nID, nMouseMessage);
        PumpPending();
    }

    TrayParent parent;
    RecordingTray tray;
};

// ---------------------------------------------------------------------------
// The record on add, modify and delete

TEST_F(TrayIcon, CreateAddsTheFullRecord)
{
    EXPECT_TRUE(tray.IsHidden());
    EXPECT_TRUE(tray.IsRemoved());
    ASSERT_TRUE(tray.Create(_T("Orbal"), &parent, IDI_TEST_TRAY, IDR_TEST_TRAY));
    const std::vector<ShellCall> calls = tray.Take();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), calls[0].message);
    const NOTIFYICONDATAW& nid = calls[0].data;
    EXPECT_EQ(936u, nid.cbSize);
    EXPECT_EQ(tray.m_hWnd, nid.hWnd);
    EXPECT_EQ(static_cast<UINT>(IDR_TEST_TRAY), nid.uID);
    EXPECT_EQ(static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP), nid.uFlags);
    EXPECT_EQ(0x2B33u, nid.uCallbackMessage);
    EXPECT_NE(nullptr, nid.hIcon);
    EXPECT_EQ(L"Orbal", std::wstring(nid.szTip));
    EXPECT_FALSE(tray.IsHidden());
    EXPECT_FALSE(tray.IsRemoved());
    EXPECT_FALSE(tray.IsPending());
    // The hidden window is a popup of its own, never shown.
    EXPECT_FALSE(tray.IsWindowVisible());
    EXPECT_EQ(0u, tray.GetStyle() & WS_CHILD);
}

TEST_F(TrayIcon, ChangesModifyAndRemoveDeletes)
{
    CreateShown();
    EXPECT_TRUE(tray.SetTooltipText(_T("Two")));
    EXPECT_TRUE(tray.SetTooltipText(IDS_TEST_TIP));
    HICON hIcon = ::LoadIconW(nullptr, IDI_INFORMATION);
    EXPECT_TRUE(tray.SetIcon(hIcon, TRUE));
    const HICON hCopy = tray.GetIcon();
    EXPECT_TRUE(tray.SetIcon(hCopy));          // the current handle: nothing sent
    EXPECT_TRUE(tray.SetCallbackMessage(WM_APP + 5));
    std::vector<ShellCall> calls = tray.Take();
    ASSERT_EQ(4u, calls.size());
    for (const ShellCall& call : calls)
        EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), call.message);
    EXPECT_EQ(static_cast<UINT>(NIF_TIP), calls[0].data.uFlags);
    EXPECT_EQ(L"Two", std::wstring(calls[0].data.szTip));
    EXPECT_EQ(L"托盘图标", std::wstring(calls[1].data.szTip));
    EXPECT_EQ(static_cast<UINT>(NIF_ICON), calls[2].data.uFlags);
    EXPECT_NE(nullptr, hCopy);
    EXPECT_NE(hIcon, hCopy);                   // a copy the tray owns
    EXPECT_EQ(hCopy, calls[2].data.hIcon);
    EXPECT_EQ(static_cast<UINT>(NIF_MESSAGE), calls[3].data.uFlags);
    EXPECT_EQ(static_cast<UINT>(WM_APP + 5), calls[3].data.uCallbackMessage);
    EXPECT_FALSE(tray.SetTooltipText(9999u)); // no such string

    // The new callback message reaches the parent as the library's notification.
    tray.PostMessage(WM_APP + 5, IDR_TEST_TRAY, WM_MOUSEMOVE);
    PumpPending();
    ASSERT_EQ(1u, parent.notes.size());
    EXPECT_EQ(static_cast<LPARAM>(WM_MOUSEMOVE), parent.notes[0].second);

    EXPECT_TRUE(tray.RemoveIcon());
    calls = tray.Take();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_DELETE), calls[0].message);
    EXPECT_EQ(0u, calls[0].data.uFlags);
    EXPECT_EQ(tray.m_hWnd, calls[0].data.hWnd);
    EXPECT_TRUE(tray.IsRemoved());
    EXPECT_TRUE(tray.IsHidden());
    EXPECT_TRUE(tray.RemoveIcon());            // already removed: nothing sent
    EXPECT_TRUE(tray.Take().empty());
}

TEST_F(TrayIcon, TipIsAtMost127CharactersBeforeAndAfterCreate)
{
    for (size_t length : {0u, 1u, 127u, 128u, 300u}) {
        SCOPED_TRACE(length);
        const std::wstring tip(length, L't');
        EXPECT_TRUE(tray.SetTooltipText(tip.c_str()));
        EXPECT_EQ(std::min<size_t>(length, 127), Wide(tray.GetTooltipText()).size());
        EXPECT_EQ(L'\0', tray.GetNotifyData().szTip[127]);
    }
    EXPECT_EQ(127, tray.GetMaxTipLength());
    ASSERT_TRUE(tray.Create(kLongText.c_str(), &parent, IDI_TEST_TRAY, IDR_TEST_TRAY));
    EXPECT_EQ(127u, std::wstring(tray.Take().back().data.szTip).size());
    for (size_t length : {126u, 127u, 128u, 300u}) {
        SCOPED_TRACE(length);
        const std::wstring tip(length, L'u');
        EXPECT_TRUE(tray.SetTooltipText(tip.c_str()));
        EXPECT_EQ(std::min<size_t>(length, 127), std::wstring(tray.Take().back().data.szTip).size());
    }
}

TEST_F(TrayIcon, BalloonTextsAreBoundedAndClearedAfterwards)
{
    CreateShown();
    const std::wstring title(100, L'T');
    EXPECT_TRUE(tray.ShowBalloonTip(kLongText.c_str(), title.c_str(), NIIF_WARNING, 5));
    std::vector<ShellCall> calls = tray.Take();
    ASSERT_EQ(1u, calls.size());
    const NOTIFYICONDATAW& nid = calls[0].data;
    EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), calls[0].message);
    EXPECT_TRUE(nid.uFlags & NIF_INFO);
    EXPECT_EQ(255u, std::wstring(nid.szInfo).size());
    EXPECT_EQ(63u, std::wstring(nid.szInfoTitle).size());
    EXPECT_EQ(5000u, nid.uTimeout);
    EXPECT_EQ(static_cast<DWORD>(NIIF_WARNING), nid.dwInfoFlags);
    EXPECT_EQ(L'\0', tray.GetNotifyData().szInfo[0]);   // later changes show no balloon

    EXPECT_TRUE(tray.ShowBalloonTip(_T("Done"), nullptr));
    EXPECT_EQ(L"", std::wstring(tray.Take().back().data.szInfoTitle));

    EXPECT_FALSE(tray.ShowBalloonTip(nullptr, _T("Title")));
    ASSERT_TRUE(tray.HideIcon());
    tray.Take();
    EXPECT_FALSE(tray.ShowBalloonTip(_T("Nobody sees this")));
    EXPECT_TRUE(tray.Take().empty());
}

// ---------------------------------------------------------------------------
// Hidden, removed and pending

TEST_F(TrayIcon, ShowingAgainSendsWhatChangedWhileHidden)
{
    CreateShown();
    ASSERT_TRUE(tray.HideIcon());
    std::vector<ShellCall> calls = tray.Take();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(static_cast<UINT>(NIF_STATE), calls[0].data.uFlags);
    EXPECT_EQ(static_cast<DWORD>(NIS_HIDDEN), calls[0].data.dwState);
    EXPECT_EQ(static_cast<DWORD>(NIS_HIDDEN), calls[0].data.dwStateMask);
    EXPECT_TRUE(tray.IsHidden());
    EXPECT_FALSE(tray.IsRemoved());

    // While hidden, changes succeed and only fill the record.
    EXPECT_TRUE(tray.SetTooltipText(_T("Changed")));
    EXPECT_TRUE(tray.SetIcon(::LoadIconW(nullptr, IDI_WARNING), TRUE));
    EXPECT_TRUE(tray.HideIcon());
    EXPECT_TRUE(tray.Take().empty());

    ASSERT_TRUE(tray.ShowIcon());
    calls = tray.Take();
    ASSERT_EQ(1u, calls.size());
    const NOTIFYICONDATAW& nid = calls[0].data;
    EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), calls[0].message);
    EXPECT_EQ(static_cast<UINT>(NIF_STATE | NIF_MESSAGE | NIF_ICON | NIF_TIP), nid.uFlags);
    EXPECT_EQ(0u, nid.dwState);
    EXPECT_EQ(static_cast<DWORD>(NIS_HIDDEN), nid.dwStateMask);
    EXPECT_EQ(L"Changed", std::wstring(nid.szTip));
    EXPECT_EQ(tray.GetIcon(), nid.hIcon);
    EXPECT_EQ(0x2B33u, nid.uCallbackMessage);
    EXPECT_FALSE(tray.IsHidden());
    EXPECT_TRUE(tray.ShowIcon());               // already shown: nothing sent
    EXPECT_TRUE(tray.Take().empty());

    // A removed icon comes back by an add.
    ASSERT_TRUE(tray.RemoveIcon());
    ASSERT_TRUE(tray.ShowIcon());
    calls = tray.Take();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), calls[1].message);
}

TEST_F(TrayIcon, TaskbarCreatedAddsTheIconAgainWheneverItShouldBeVisible)
{
    const UINT nTaskbarCreated = ::RegisterWindowMessageW(L"TaskbarCreated");
    EXPECT_EQ(nTaskbarCreated, CTiTrayIcon::GetTaskbarCreatedMessage());

    // The first add fails: the icon waits for a task bar.
    tray.answers = {FALSE};
    EXPECT_FALSE(tray.Create(_T("Orbal"), &parent, IDI_TEST_TRAY, IDR_TEST_TRAY));
    EXPECT_TRUE(tray.IsPending());
    EXPECT_TRUE(tray.IsHidden());
    tray.Take();
    // A work-area change retries it; this try fails too.
    tray.answers = {FALSE};
    tray.SendMessage(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    std::vector<ShellCall> calls = tray.Take();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), calls[0].message);
    EXPECT_TRUE(tray.IsPending());
    // The task bar appears.
    tray.SendMessage(nTaskbarCreated);
    calls = tray.Take();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), calls[0].message);
    EXPECT_EQ(static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP), calls[0].data.uFlags);
    EXPECT_FALSE(tray.IsPending());
    EXPECT_FALSE(tray.IsHidden());

    // The shell restarts: a visible icon is added again, without a delete first.
    tray.SendMessage(nTaskbarCreated);
    calls = tray.Take();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), calls[0].message);
    EXPECT_FALSE(tray.IsHidden());
    // Other work-area changes leave a visible icon alone.
    tray.SendMessage(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    tray.SendMessage(WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0);
    EXPECT_TRUE(tray.Take().empty());

    // A hidden icon stays out, and showing it later adds it.
    ASSERT_TRUE(tray.HideIcon());
    tray.SendMessage(nTaskbarCreated);
    tray.Take();
    EXPECT_TRUE(tray.IsRemoved());
    EXPECT_FALSE(tray.IsPending());
    ASSERT_TRUE(tray.ShowIcon());
    calls = tray.Take();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), calls[0].message);
}

TEST_F(TrayIcon, NotificationWindowChangeMovesTheIcon)
{
    TrayParent other;
    ASSERT_TRUE(other.Make());
    EXPECT_FALSE(tray.SetNotificationWnd(nullptr));
    // Not in the notification area yet: only the record changes.
    EXPECT_TRUE(tray.SetNotificationWnd(&other));
    EXPECT_EQ(other.m_hWnd, tray.GetNotificationWnd()->GetSafeHwnd());
    EXPECT_TRUE(tray.Take().empty());

    CreateShown();
    ASSERT_TRUE(tray.HideIcon());
    tray.Take();
    // The shell knows an icon by window and identifier: it leaves under the
    // old window and comes back, still hidden, under the new one.
    EXPECT_TRUE(tray.SetNotificationWnd(&other));
    const std::vector<ShellCall> calls = tray.Take();
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_DELETE), calls[0].message);
    EXPECT_EQ(tray.m_hWnd, calls[0].data.hWnd);
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), calls[1].message);
    EXPECT_EQ(other.m_hWnd, calls[1].data.hWnd);
    EXPECT_EQ(static_cast<UINT>(NIF_STATE), calls[2].data.uFlags);
    EXPECT_TRUE(tray.IsHidden());
    other.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Clicks, double-clicks and menus

TEST_F(TrayIcon, RightClickOpensTheFirstSubmenuForTheParent)
{
    CreateShown();
    Click(WM_RBUTTONUP);
    ASSERT_EQ(1u, tray.menus.size());
    EXPECT_EQ((std::vector<UINT>{ID_TRAY_OPEN, ID_TRAY_SETTINGS, 0, ID_TRAY_EXIT}), tray.menus[0]);
    EXPECT_EQ(static_cast<UINT>(ID_TRAY_OPEN), tray.menuDefaults[0]);   // item 0 by position, in bold
    EXPECT_EQ(parent.m_hWnd, tray.menuOwners[0]);
    // The parent saw the notification first and let it through.
    ASSERT_EQ(1u, parent.notes.size());
    EXPECT_EQ(static_cast<WPARAM>(IDR_TEST_TRAY), parent.notes[0].first);
    EXPECT_EQ(static_cast<LPARAM>(WM_RBUTTONUP), parent.notes[0].second);
    // Focus goes back to the notification area after the menu.
    ASSERT_FALSE(tray.calls.empty());
    EXPECT_EQ(static_cast<DWORD>(NIM_SETFOCUS), tray.calls.back().message);
}

TEST_F(TrayIcon, LeftClickMenuOnlyWhenEnabled)
{
    CreateShown();
    for (UINT message : {WM_LBUTTONUP, WM_CONTEXTMENU, NIN_SELECT, NIN_KEYSELECT, WM_MOUSEMOVE})
        Click(message);
    EXPECT_TRUE(tray.menus.empty());
    tray.EnableLbPopupMenu();
    for (UINT message : {WM_LBUTTONUP, WM_CONTEXTMENU, NIN_SELECT, NIN_KEYSELECT, WM_MOUSEMOVE, WM_LBUTTONDOWN})
        Click(message);
    ASSERT_EQ(4u, tray.menus.size());
    for (const std::vector<UINT>& items : tray.menus)
        EXPECT_EQ((std::vector<UINT>{ID_TRAY_SHOW, ID_TRAY_HIDE}), items);
}

TEST_F(TrayIcon, DoubleClickSendsTheDefaultCommandAndGuardsTheRelease)
{
    CreateShown();
    tray.EnableLbPopupMenu();
    Click(WM_LBUTTONDBLCLK);
    EXPECT_EQ((std::vector<UINT>{ID_TRAY_OPEN}), parent.commands);
    // The release that ends the double-click opens no menu while the guard holds.
    Click(WM_LBUTTONUP);
    EXPECT_TRUE(tray.menus.empty());
    tray.SendMessage(WM_TIMER, TI_TRAY_TIMER_DBLCLK);
    EXPECT_FALSE(::KillTimer(tray.m_hWnd, TI_TRAY_TIMER_DBLCLK));   // it stopped itself
    Click(WM_LBUTTONUP);
    EXPECT_EQ(1u, tray.menus.size());

    // By identifier, and by another position.
    EXPECT_TRUE(tray.SetDefaultMenuItem(ID_TRAY_SETTINGS, FALSE));
    Click(WM_LBUTTONDBLCLK);
    EXPECT_TRUE(tray.SetDefaultMenuItem(3, TRUE));
    Click(WM_LBUTTONDBLCLK);
    EXPECT_EQ((std::vector<UINT>{ID_TRAY_OPEN, ID_TRAY_SETTINGS, ID_TRAY_EXIT}), parent.commands);
    Click(WM_RBUTTONUP);
    EXPECT_EQ(static_cast<UINT>(ID_TRAY_EXIT), tray.menuDefaults.back());
    UINT nItem = 0;
    BOOL bByPosition = FALSE;
    tray.GetDefaultMenuItem(nItem, bByPosition);
    EXPECT_EQ(3u, nItem);
    EXPECT_TRUE(bByPosition);
    EXPECT_FALSE(tray.SetDefaultMenuItem(9, TRUE));   // no such position
}

TEST_F(TrayIcon, ParentThatHandlesTheNotificationStopsTheBuiltInHandling)
{
    CreateShown();
    tray.EnableLbPopupMenu();
    parent.answer = 1;
    for (UINT message : {WM_RBUTTONUP, WM_LBUTTONUP, WM_LBUTTONDBLCLK})
        Click(message);
    EXPECT_EQ(3u, parent.notes.size());
    EXPECT_TRUE(tray.menus.empty());
    EXPECT_TRUE(parent.commands.empty());
}

TEST_F(TrayIcon, OtherIdentifiersAndMissingMenusAreIgnored)
{
    CreateShown();
    Click(WM_RBUTTONUP, IDR_TEST_TRAY + 1);
    EXPECT_TRUE(parent.notes.empty());
    EXPECT_TRUE(tray.menus.empty());

    RecordingTray bare;
    ASSERT_TRUE(bare.Create(_T("No menu"), &parent, IDI_TEST_TRAY, IDR_TEST_NOMENU));
    EXPECT_FALSE(bare.ShowPopupMenu(0));
    EXPECT_FALSE(bare.SetDefaultMenuItem(1, TRUE));
    EXPECT_EQ(0, bare.SendMessage(bare.GetCallbackMessage(), IDR_TEST_NOMENU, WM_LBUTTONDBLCLK));
    EXPECT_TRUE(bare.menus.empty());
    EXPECT_TRUE(parent.commands.empty());

    // Without a parent window nothing is forwarded or handled.
    RecordingTray orphan;
    ASSERT_TRUE(orphan.Create(_T("Orphan"), nullptr, IDI_TEST_TRAY, IDR_TEST_TRAY));
    EXPECT_EQ(0, orphan.SendMessage(orphan.GetCallbackMessage(), IDR_TEST_TRAY, WM_RBUTTONUP));
    EXPECT_TRUE(orphan.menus.empty());
}

bool g_bMenuSeen = false;

// TrackPopupMenu blocks: a timer finds the open menu window and ends the menu.
void CALLBACK EndOpenMenu(HWND, UINT, UINT_PTR, DWORD)
{
    if (HWND hMenu = ::FindWindowW(L"#32768", nullptr); hMenu && ::IsWindowVisible(hMenu)) {
        g_bMenuSeen = true;
        ::EndMenu();
    }
}

// The platform's own menu: tracked at the cursor, found on screen and closed.
TEST_F(TrayIcon, RealMenuOpensAndCloses)
{
    CTiTrayIcon real;
    ASSERT_TRUE(real.Create(_T("Real menu"), &parent, IDI_TEST_TRAY, IDR_TEST_TRAY));
    g_bMenuSeen = false;
    parent.SetTimer(7, 100, EndOpenMenu);
    const DWORD dwStart = ::GetTickCount();
    EXPECT_TRUE(real.ShowPopupMenu(0));
    parent.KillTimer(7);
    EXPECT_TRUE(g_bMenuSeen);
    EXPECT_LT(::GetTickCount() - dwStart, 5000u);
}

// ---------------------------------------------------------------------------
// Animation

TEST_F(TrayIcon, AnimationFramesCycleAndStopRestoresTheBaseIcon)
{
    CreateShown();
    const UINT ids[] = {IDI_TEST_FRAME1, IDI_TEST_FRAME2, IDI_TEST_FRAME3};
    const LPCTSTR tips[] = {_T("one"), _T("two"), _T("three")};
    ASSERT_TRUE(tray.SetAnimationIcons(ids, 3, tips));
    EXPECT_EQ(3, tray.GetAnimationFrameCount());
    // A long period: the test sends the ticks itself.
    ASSERT_TRUE(tray.StartAnimation(60000));
    tray.Take();
    std::vector<HICON> icons;
    std::vector<std::wstring> shownTips;
    for (int tick = 0; tick < 5; ++tick) {
        tray.SendMessage(WM_TIMER, TI_TRAY_TIMER_ANIMATE);
        for (const ShellCall& call : tray.Take()) {
            EXPECT_EQ(static_cast<DWORD>(NIM_MODIFY), call.message);
            if (call.data.uFlags == NIF_ICON)
                icons.push_back(call.data.hIcon);
            else if (call.data.uFlags == NIF_TIP)
                shownTips.push_back(call.data.szTip);
        }
    }
    ASSERT_EQ(5u, icons.size());
    EXPECT_NE(icons[0], icons[1]);
    EXPECT_NE(icons[1], icons[2]);
    EXPECT_NE(icons[0], icons[2]);
    EXPECT_EQ(icons[0], icons[3]);
    EXPECT_EQ(icons[1], icons[4]);
    EXPECT_EQ((std::vector<std::wstring>{L"one", L"two", L"three", L"one", L"two"}), shownTips);

    // The last frame's tip stays, the base icon comes back, the timer is gone.
    tray.StopAnimation(FALSE);
    EXPECT_EQ(L"two", Wide(tray.GetTooltipText()));
    const HICON hBase = tray.GetIcon();
    EXPECT_NE(nullptr, hBase);
    for (HICON hFrame : icons)
        EXPECT_NE(hFrame, hBase);
    EXPECT_FALSE(::KillTimer(tray.m_hWnd, TI_TRAY_TIMER_ANIMATE));
    tray.KillTimer();
    EXPECT_EQ(L"Orbal", Wide(tray.GetTooltipText()));

    // Another timer identifier, and frames without tips keep the base tip.
    ASSERT_TRUE(tray.SetAnimationIcons(ids, nullptr, 2));
    ASSERT_TRUE(tray.SetTimer(77, 60000));
    tray.SendMessage(WM_TIMER, 77);
    EXPECT_EQ(L"Orbal", Wide(tray.GetTooltipText()));
    EXPECT_TRUE(::KillTimer(tray.m_hWnd, 77));
}

TEST_F(TrayIcon, FramesThatFailOrAreRemoved)
{
    CreateShown();
    const UINT bad[] = {IDI_TEST_FRAME1, 9999, IDI_TEST_FRAME2};
    EXPECT_FALSE(tray.SetAnimationIcons(bad, 3));
    EXPECT_EQ(1, tray.GetAnimationFrameCount());
    EXPECT_TRUE(tray.SetAnimationIcons(bad, 0));
    EXPECT_EQ(0, tray.GetAnimationFrameCount());
    EXPECT_FALSE(tray.StartAnimation(100));
    EXPECT_FALSE(tray.AddAnimationIcons(nullptr, _T("none")));

    HICON hSource = ::LoadIconW(nullptr, IDI_QUESTION);
    ASSERT_TRUE(tray.AddAnimationIcons(hSource, _T("asking")));
    const HICON hBase = tray.GetIcon();
    tray.SendMessage(WM_TIMER, TI_TRAY_TIMER_ANIMATE);
    const HICON hFrame = tray.GetIcon();
    EXPECT_NE(hSource, hFrame);               // the frame holds a copy
    EXPECT_EQ(L"asking", Wide(tray.GetTooltipText()));
    // Removing the frame on show puts the base icon back in the record.
    tray.Take();
    tray.RemoveAnimationIcons();
    EXPECT_EQ(hBase, tray.GetIcon());
    const std::vector<ShellCall> calls = tray.Take();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(hBase, calls[0].data.hIcon);
    // With no frames a tick does nothing.
    tray.SendMessage(WM_TIMER, TI_TRAY_TIMER_ANIMATE);
    EXPECT_TRUE(tray.Take().empty());
}

// ---------------------------------------------------------------------------
// The notification area's rectangle

APPBARDATA Bar(UINT uEdge, RECT rc)
{
    APPBARDATA bar{};
    bar.cbSize = sizeof(bar);
    bar.uEdge = uEdge;
    bar.rc = rc;
    return bar;
}

TEST(TrayRect, FromTheTaskBarTheShellReports)
{
    const struct { UINT edge; RECT bar; RECT expected; } cases[] = {
        {ABE_LEFT, {0, 0, 40, 768}, {0, 668, 40, 752}},
        {ABE_RIGHT, {984, 0, 1024, 768}, {984, 668, 1024, 752}},
        {ABE_TOP, {0, 0, 1024, 30}, {924, 0, 1008, 30}},
        {ABE_BOTTOM, {0, 738, 1024, 768}, {924, 738, 1008, 768}},
        {ABE_BOTTOM, {100, 500, 700, 540}, {600, 500, 684, 540}},
    };
    for (const auto& c : cases) {
        const APPBARDATA bar = Bar(c.edge, c.bar);
        const CRect rect = CTiTrayIcon::CalcTrayWindowRect(nullptr, {}, &bar, CRect(0, 0, 1, 1));
        EXPECT_EQ(CRect(c.expected), rect) << "edge " << c.edge;
    }
    // A bar on the left edge: 84 pixels high, ending 16 above the bar's bottom.
    const APPBARDATA left = Bar(ABE_LEFT, {0, 0, 40, 600});
    const CRect rect = CTiTrayIcon::CalcTrayWindowRect(nullptr, {}, &left, CRect());
    EXPECT_EQ(84, rect.Height());
    EXPECT_EQ(600 - 16, rect.bottom);
}

TEST(TrayRect, FromTheWorkAreaWhenTheShellReportsNoTaskBar)
{
    for (const CRect& work : {CRect(0, 0, 1024, 768), CRect(100, 50, 900, 700)}) {
        const CRect rect = CTiTrayIcon::CalcTrayWindowRect(nullptr, {}, nullptr, work);
        // A bar of 150 by 30 in the work area's bottom-right corner, as a bottom bar.
        EXPECT_EQ(CRect(work.right - 100, work.bottom - 30, work.right - 16, work.bottom), rect);
    }
}

TEST(TrayRect, FromTheShellTrayWindowAndItsClock)
{
    const CRect horizontalBar(0, 738, 1024, 768), verticalBar(0, 0, 60, 768);
    const struct {
        const char* why;
        CRect tray;
        std::vector<TiTrayChildWnd> children;
        CRect expected;
    } cases[] = {
        {"no children: the bar itself", horizontalBar, {}, horizontalBar},
        {"horizontal: up to the clock",
         horizontalBar,
         {{_T("Button"), CRect(0, 738, 50, 768)},
          {_T("TrayNotifyWnd"), CRect(850, 740, 1022, 766)},
          {_T("TrayClockWClass"), CRect(970, 742, 1020, 764)}},
         CRect(850, 740, 970, 766)},
        {"vertical: below the clock",
         verticalBar,
         {{_T("TrayNotifyWnd"), CRect(2, 600, 58, 766)}, {_T("TrayClockWClass"), CRect(2, 700, 58, 720)}},
         CRect(2, 720, 58, 766)},
        {"the walk stops at the clock",
         horizontalBar,
         {{_T("trayclockwclass"), CRect(970, 742, 1020, 764)}, {_T("TrayNotifyWnd"), CRect(850, 740, 1022, 766)}},
         CRect(0, 738, 970, 768)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, CTiTrayIcon::CalcTrayWindowRect(&c.tray, c.children, nullptr, CRect())) << c.why;
    }
}

TEST(TrayRect, PlatformAnswerLiesOnTheScreen)
{
    const CRect screen(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                       ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                       ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    const CRect rect = CTiTrayIcon::GetTrayWindowRect();
    EXPECT_FALSE(rect.IsRectEmpty());
    CRect inside;
    EXPECT_TRUE(inside.IntersectRect(&rect, &screen));
}

// ---------------------------------------------------------------------------
// Minimising to the tray

TEST_F(TrayIcon, MinimiseTakesTheWindowOffTheTaskBarAndBack)
{
    CreateShown();
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), _T("Main"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                                200, nullptr, nullptr));
    EXPECT_EQ(nullptr, tray.GetMinimizeWnd());
    tray.MinimizeToTray(&window);
    CWnd* pMinimize = tray.GetMinimizeWnd();
    ASSERT_NE(nullptr, pMinimize);
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_FALSE(pMinimize->IsWindowVisible());
    EXPECT_EQ(pMinimize->m_hWnd, ::GetWindow(window.m_hWnd, GW_OWNER));

    tray.MaximizeFromTray(&window, SW_SHOWNORMAL);
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_EQ(nullptr, ::GetWindow(window.m_hWnd, GW_OWNER));
    EXPECT_FALSE(window.IsZoomed());

    // A zoomed window comes back zoomed, through the same minimise window.
    window.ShowWindow(SW_MAXIMIZE);
    tray.MinimizeToTray(&window);
    EXPECT_EQ(pMinimize, tray.GetMinimizeWnd());
    tray.MaximizeFromTray(&window, SW_SHOWNORMAL);
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_TRUE(window.IsZoomed());
    window.DestroyWindow();
}

TEST_F(TrayIcon, WindowLeftInTheTraySurvivesTheTrayIcon)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), _T("Main"), WS_OVERLAPPEDWINDOW, 50, 50, 300, 200, nullptr,
                                nullptr));
    {
        RecordingTray shortLived;
        ASSERT_TRUE(shortLived.Create(_T("Short"), &parent, IDI_TEST_TRAY, IDR_TEST_TRAY));
        shortLived.MinimizeToTray(&window);
        ASSERT_NE(nullptr, ::GetWindow(window.m_hWnd, GW_OWNER));
    }
    EXPECT_TRUE(::IsWindow(window.m_hWnd));
    EXPECT_EQ(nullptr, ::GetWindow(window.m_hWnd, GW_OWNER));
    window.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Wine's own tray

bool Noted(const TrayParent& parent, UINT nMouseMessage)
{
    for (const auto& note : parent.notes)
        if (note.first == IDR_TEST_TRAY && note.second == static_cast<LPARAM>(nMouseMessage))
            return true;
    return false;
}

TEST(WineTray, RealIconIsAddedClickedAndDeleted)
{
    ASSERT_NE(nullptr, WaitForWineTray()) << "Wine's explorer shows no tray window";
    TrayParent parent;
    ASSERT_TRUE(parent.Make());
    {
        CTiTrayIcon icon;
        ASSERT_TRUE(icon.Create(_T("Orbal under Wine"), &parent, IDI_TEST_TRAY, IDR_TEST_TRAY));
        EXPECT_FALSE(icon.IsHidden());
        EXPECT_TRUE(icon.SetTooltipText(_T("Changed")));
        EXPECT_TRUE(icon.ShowBalloonTip(_T("Balloon"), _T("Orbal"), NIIF_INFO, 3));
        EXPECT_TRUE(icon.HideIcon());
        EXPECT_TRUE(icon.ShowIcon());

        // The icon's window relays clicks as the callback message: a click
        // posted to it comes back as a genuine one.
        HWND hIconWnd = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (hIconWnd = FindWineIconWindow()) != nullptr; }, 5000));
        parent.answer = 1;   // looked at, not handled further
        ::PostMessageW(hIconWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        ::PostMessageW(hIconWnd, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        EXPECT_TRUE(PumpUntil([&] { return Noted(parent, WM_LBUTTONUP); }, 5000));
        // A double-click goes on to the default command.
        parent.answer = 0;
        ::PostMessageW(hIconWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 4));
        EXPECT_TRUE(PumpUntil([&] { return !parent.commands.empty(); }, 5000));
        EXPECT_EQ((std::vector<UINT>{ID_TRAY_OPEN}), parent.commands);

        EXPECT_TRUE(icon.RemoveIcon());
        EXPECT_TRUE(icon.IsRemoved());
        EXPECT_TRUE(PumpUntil([&] { return FindWineIconWindow() == nullptr; }, 5000));
    }
    parent.DestroyWindow();
}

} // namespace
