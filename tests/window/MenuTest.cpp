// MenuTest.cpp - menus and the system's loops: owner-drawn items reach the
// menu they are in, command state comes from ON_UPDATE_COMMAND_UI when a
// pop-up opens (and for dialog controls), a menu a window shows survives its
// object, and PreTranslateMessage keeps running inside menu and message-box loops.
#include "MessagePump.h"
#include "TestWindows.h"
#include "resource.h"

#include <functional>
#include <vector>

namespace {

// ID_ITEM is used for owner-drawn items. The 801-807 ids feed the update handlers: ID_FREE has
// none, and ID_ROUTED is handled in both classes.
constexpr UINT ID_ITEM = 701;
constexpr UINT ID_ENABLE = 801;
constexpr UINT ID_CHECK = 802;
constexpr UINT ID_RADIO_FIRST = 803;
constexpr UINT ID_RADIO_LAST = 804;
constexpr UINT ID_TEXT = 805;
constexpr UINT ID_FREE = 806;
constexpr UINT ID_ROUTED = 807;

// Builds the WM_MEASUREITEM request the system would send for a menu item. itemData carries the
// owning menu's identity, so the test can tell which menu was asked.
MEASUREITEMSTRUCT MeasureRequest(UINT nID, ULONG_PTR dwData)
{
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    mis.itemID = nID;
    mis.itemData = dwData;
    return mis;
}

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CreateTestPopup(m_wnd)); }
    void TearDown() override { m_wnd.DestroyWindow(); }

    // LPARAM 0 means item index 0 with the system-menu flag FALSE, so the window treats this as an
    // ordinary pop-up opening.
    void InitPopup(HMENU hMenu) { m_wnd.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0); }

    CWnd m_wnd;
};

TEST_F(MenuTest, MeasureRequestsReachTheMenuThatIsOpen)
{
    // Two wrapped menus with an item of the same id, told apart by their data.
    COwnerMenu first, second;
    for (COwnerMenu* pMenu : {&first, &second}) {
        ASSERT_TRUE(pMenu->CreatePopupMenu());
        // Both menus use the same id, ID_ITEM. The item data is each menu object's own address, so
        // only the data tells them apart.
        ASSERT_TRUE(pMenu->AppendMenu(MF_OWNERDRAW, ID_ITEM, reinterpret_cast<LPCTSTR>(pMenu)));
    }
    // Enters the menu loop first, so the pop-up inits that follow count as menus opening within
    // it.
    m_wnd.SendMessage(WM_ENTERMENULOOP, TRUE);
    // The second menu is opened first, so the test shows that the open menu gets the request, not
    // the one created first.
    for (COwnerMenu* pOpen : {&second, &first}) {
        InitPopup(pOpen->m_hMenu);
        MEASUREITEMSTRUCT mis = MeasureRequest(ID_ITEM, reinterpret_cast<ULONG_PTR>(pOpen));
        m_wnd.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        EXPECT_EQ(1, pOpen->m_nMeasured);
        // 24 is the item height the test expects COwnerMenu to report.
        EXPECT_EQ(24u, mis.itemHeight);
    }
    m_wnd.SendMessage(WM_EXITMENULOOP, TRUE);
}

TEST_F(MenuTest, ItemsOfAnUnwrappedSubmenuGoToTheWrappedMenuAboveIt)
{
    COwnerMenu root;
    ASSERT_TRUE(root.CreatePopupMenu());
    // A raw handle with no object, attached to root as a submenu.
    HMENU hSub = ::CreatePopupMenu();
    ASSERT_TRUE(::AppendMenuW(hSub, MF_OWNERDRAW, ID_ITEM + 1, reinterpret_cast<LPCWSTR>(hSub)));
    ASSERT_TRUE(root.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), _T("More")));
    m_wnd.SendMessage(WM_ENTERMENULOOP, TRUE);
    InitPopup(root.m_hMenu);
    // The submenu opens after its wrapped parent, and the test expects root's object to take the
    // submenu's measure and draw requests.
    InitPopup(hSub);

    MEASUREITEMSTRUCT mis = MeasureRequest(ID_ITEM + 1, reinterpret_cast<ULONG_PTR>(hSub));
    m_wnd.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemID = ID_ITEM + 1;
    dis.itemData = reinterpret_cast<ULONG_PTR>(hSub);
    // For an ODT_MENU draw, hwndItem holds the menu handle, as the system fills it.
    dis.hwndItem = reinterpret_cast<HWND>(hSub);
    m_wnd.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    m_wnd.SendMessage(WM_EXITMENULOOP, TRUE);
    EXPECT_EQ(1, root.m_nMeasured);
    EXPECT_EQ(1, root.m_nDrawn);
}

// Closes whatever menu is open, so TrackPopupMenu returns without a user. The timer is killed
// first, so it fires only once.
void CALLBACK CloseMenuProc(HWND hWnd, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(hWnd, nIDEvent);
    ::EndMenu();
}

TEST_F(MenuTest, APopupMenuOnScreenMeasuresThroughItsOwnObject)
{
    COwnerMenu shown, other;
    for (COwnerMenu* pMenu : {&other, &shown}) {
        ASSERT_TRUE(pMenu->CreatePopupMenu());
        ASSERT_TRUE(pMenu->AppendMenu(MF_OWNERDRAW, ID_ITEM, reinterpret_cast<LPCTSTR>(pMenu)));
    }
    // Activation must settle first, since a change of it would close the menu at once.
    m_wnd.SetForegroundWindow();
    PumpUntil([] { return false; }, 100);
    ASSERT_NE(0u, m_wnd.SetTimer(1, 300, &CloseMenuProc));
    // Blocks in the system's menu loop until CloseMenuProc calls EndMenu, about 300 ms later.
    shown.TrackPopupMenu(TPM_LEFTALIGN, 40, 40, &m_wnd);
    EXPECT_GE(shown.m_nMeasured, 1);
    EXPECT_GE(shown.m_nDrawn, 1);
    // other has an item with the same id but is never shown, so it must receive nothing.
    EXPECT_EQ(0, other.m_nMeasured);
    EXPECT_EQ(0, other.m_nDrawn);
}

TEST_F(MenuTest, AMenuAWindowShowsOutlivesItsObject)
{
    HMENU hMenu = nullptr;
    {
        CMenu bar;
        ASSERT_TRUE(bar.CreateMenu());
        ASSERT_TRUE(bar.AppendMenu(MF_STRING, ID_ITEM, _T("&File")));
        hMenu = bar.m_hMenu;
        // bar is destroyed at the end of this block, but the window still shows its menu, so the
        // handle must survive.
        ASSERT_TRUE(m_wnd.SetMenu(&bar));
    }
    EXPECT_TRUE(::IsMenu(hMenu));
    EXPECT_EQ(hMenu, ::GetMenu(m_wnd.m_hWnd));
    // No permanent object stays mapped to the surviving handle.
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(hMenu));
    HMENU hLoose = nullptr;
    {
        // Not attached to any window, so the menu handle goes away with its object.
        CMenu loose;
        ASSERT_TRUE(loose.CreatePopupMenu());
        hLoose = loose.m_hMenu;
    }
    EXPECT_FALSE(::IsMenu(hLoose));
}

// Decides the state of its commands; one command decides nothing and one is
// left to the base class.
class CCommandBase : public CWnd
{
public:
    // Checks the item. It is reached only when the derived handler continues routing.
    void OnUpdateRouted(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCommandBase, CWnd)
    ON_UPDATE_COMMAND_UI(ID_ROUTED, &CCommandBase::OnUpdateRouted)
END_MESSAGE_MAP()

class CCommandWnd : public CCommandBase
{
public:
    // Ids in the order their handlers ran, which follows the order of the items in the menu.
    std::vector<UINT> m_updated;
    void OnUpdateEnable(CCmdUI* pCmdUI)
    {
        m_updated.push_back(pCmdUI->m_nID);
        pCmdUI->Enable(FALSE);
    }
    void OnUpdateCheck(CCmdUI* pCmdUI)
    {
        m_updated.push_back(pCmdUI->m_nID);
        pCmdUI->SetCheck(1);
    }
    void OnUpdateRadio(CCmdUI* pCmdUI)
    {
        m_updated.push_back(pCmdUI->m_nID);
        // Only ID_RADIO_LAST is marked. The radio mark reads back as MF_CHECKED.
        pCmdUI->SetRadio(pCmdUI->m_nID == ID_RADIO_LAST);
    }
    void OnUpdateText(CCmdUI* pCmdUI)
    {
        m_updated.push_back(pCmdUI->m_nID);
        pCmdUI->SetText(_T("Renamed"));
    }
    void OnUpdateRoutedHere(CCmdUI* pCmdUI)
    {
        m_updated.push_back(pCmdUI->m_nID);
        // Records the id, then passes the command on to CCommandBase::OnUpdateRouted, which checks
        // it.
        pCmdUI->ContinueRouting();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCommandWnd, CCommandBase)
    ON_UPDATE_COMMAND_UI(ID_ENABLE, &CCommandWnd::OnUpdateEnable)
    ON_UPDATE_COMMAND_UI(ID_CHECK, &CCommandWnd::OnUpdateCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RADIO_FIRST, ID_RADIO_LAST, &CCommandWnd::OnUpdateRadio)
    ON_UPDATE_COMMAND_UI(ID_TEXT, &CCommandWnd::OnUpdateText)
    ON_UPDATE_COMMAND_UI(ID_ROUTED, &CCommandWnd::OnUpdateRoutedHere)
END_MESSAGE_MAP()

TEST(CommandState, OpeningAPopupRunsTheUpdateHandlers)
{
    CCommandWnd wnd;
    ASSERT_TRUE(CreateTestPopup(wnd));
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    for (UINT nID : {ID_ENABLE, ID_CHECK, ID_RADIO_FIRST, ID_RADIO_LAST, ID_TEXT, ID_FREE, ID_ROUTED})
        ASSERT_TRUE(popup.AppendMenu(MF_STRING, nID, _T("Item")));
    // A separator has no command, so it is expected to call no handler.
    popup.AppendMenu(MF_SEPARATOR);

    // The system menu is left alone.
    wnd.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu), MAKELPARAM(0, TRUE));
    // The TRUE in the high word marks the system menu, so no handler may run.
    EXPECT_TRUE(wnd.m_updated.empty());

    wnd.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu), 0);
    // ID_FREE is absent because no handler exists for it.
    const std::vector<UINT> updated = {ID_ENABLE, ID_CHECK, ID_RADIO_FIRST, ID_RADIO_LAST, ID_TEXT, ID_ROUTED};
    EXPECT_EQ(updated, wnd.m_updated);
    struct Case
    {
        UINT nID;
        UINT nState;   // MF_GRAYED | MF_CHECKED bits expected
    };
    // ID_FREE expects 0: with no handler, the item is neither grayed nor checked.
    const Case cases[] = {
        {ID_ENABLE, MF_GRAYED}, {ID_CHECK, MF_CHECKED}, {ID_RADIO_FIRST, 0}, {ID_RADIO_LAST, MF_CHECKED},
        {ID_FREE, 0},           {ID_ROUTED, MF_CHECKED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nState, popup.GetMenuState(c.nID, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED)) << c.nID;
    CString text;
    popup.GetMenuString(ID_TEXT, text, MF_BYCOMMAND);
    EXPECT_STREQ(_T("Renamed"), text);
    wnd.DestroyWindow();
}

// A dialog that sets its controls' state from update handlers when idle.
class CUpdatingDialog : public CDialog
{
public:
    CUpdatingDialog() : CDialog(IDD_DATA) {}
    void OnUpdateFlag(CCmdUI* pCmdUI)
    {
        // IDC_FLAG ends up disabled and unchecked, and IDC_COUNT's text becomes "17".
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
    }
    void OnUpdateCount(CCmdUI* pCmdUI) { pCmdUI->SetText(_T("17")); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CUpdatingDialog, CDialog)
    ON_UPDATE_COMMAND_UI(IDC_FLAG, &CUpdatingDialog::OnUpdateFlag)
    ON_UPDATE_COMMAND_UI(IDC_COUNT, &CUpdatingDialog::OnUpdateCount)
END_MESSAGE_MAP()

TEST(CommandState, UpdateDialogControlsSetsTheControls)
{
    CUpdatingDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_DATA));
    // Checked first, so the test can see the handler clear it.
    dlg.CheckDlgButton(IDC_FLAG, BST_CHECKED);
    // FALSE leaves controls that have no handler untouched.
    dlg.UpdateDialogControls(&dlg, FALSE);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDC_FLAG)));
    EXPECT_EQ(BST_UNCHECKED, dlg.IsDlgButtonChecked(IDC_FLAG));
    CString text;
    dlg.GetDlgItemText(IDC_COUNT, text);
    EXPECT_STREQ(_T("17"), text);
    // Controls without handlers change only when asked to, and then only
    // when their command has no handler either (IDOK has CDialog's).
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDC_NAME)));
    // TRUE disables controls whose command has no handler. IDOK keeps its state because CDialog
    // handles that command.
    dlg.UpdateDialogControls(&dlg, TRUE);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDC_NAME)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDOK)));
    dlg.DestroyWindow();
}

// Records the keys its PreTranslateMessage sees, without taking them.
class CKeyWatcher : public CWnd
{
public:
    // Keys in the order seen. The base result is returned, so the watcher never takes a message
    // itself.
    std::vector<UINT> m_keys;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            m_keys.push_back(static_cast<UINT>(pMsg->wParam));
        return CWnd::PreTranslateMessage(pMsg);
    }
};

// What a timer does inside the loop under test, tick by tick (from 0).
std::function<void(int)> g_inLoop;
// Counts callback calls. Tick 0 leaves the timer running so it fires again, and tick 1 kills it,
// so a loop that ends normally sees exactly two ticks.
int g_nTick = 0;
void CALLBACK InLoopProc(HWND hWnd, UINT, UINT_PTR nIDEvent, DWORD)
{
    const int nTick = g_nTick++;
    if (nTick > 0)
        ::KillTimer(hWnd, nIDEvent);
    if (g_inLoop)
        g_inLoop(nTick);
}

TEST(MessageFilter, PreTranslateMessageRunsInsideMenuAndMessageBoxLoops)
{
    enum class Loop { Menu, MessageBox };
    // The same check runs under each system loop, with fresh windows for each.
    for (Loop loop : {Loop::Menu, Loop::MessageBox}) {
        CKeyWatcher owner, modeless;
        ASSERT_TRUE(CreateTestPopup(owner));
        // modeless is a separate top-level window. Its child must still have its key filtered
        // while the owner's loop runs.
        ASSERT_TRUE(CreateTestPopup(modeless, 100, 60));
        CKeyWatcher child;
        ASSERT_TRUE(CreateTestChild(child, &modeless, 5));
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        ASSERT_TRUE(menu.AppendMenu(MF_STRING, ID_ITEM, _T("Item")));
        HWND hBoxButton = nullptr;
        // A key for a window of another top-level window; on the next tick the end of the loop.
        g_inLoop = [&](int nTick) {
            // Tick 0 posts the keys. In the message box case, F8 also goes to the box's OK button,
            // which the owner must never see.
            if (nTick == 0) {
                PostKey(child.m_hWnd, VK_F7);
                if (loop == Loop::MessageBox) {
                    // #32770 is the system dialog class. The box is found by its caption,
                    // "Filter".
                    hBoxButton = ::GetDlgItem(::FindWindowW(L"#32770", L"Filter"), IDOK);
                    PostKey(hBoxButton, VK_F8);
                }
            } else if (loop == Loop::MessageBox) {
                ::PostMessageW(::FindWindowW(L"#32770", L"Filter"), WM_COMMAND, IDOK, 0);
            } else {
                ::EndMenu();
            }
        };
        g_nTick = 0;
        // Activation settles first: a change of it would close the menu at once.
        owner.SetForegroundWindow();
        PumpUntil([] { return false; }, 100);
        // A 200 ms timer whose callback runs inside whichever loop is dispatching at the time.
        ASSERT_NE(0u, owner.SetTimer(1, 200, &InLoopProc));
        if (loop == Loop::Menu)
            menu.TrackPopupMenu(TPM_LEFTALIGN, 30, 30, &owner);
        else
            ::MessageBoxW(owner.m_hWnd, L"Filtering", L"Filter", MB_OK);
        // Cleared so no later callback can use this iteration's locals.
        g_inLoop = nullptr;
        // Two ticks means tick 0 posted the keys and tick 1 ended the loop.
        EXPECT_EQ(2, g_nTick) << static_cast<int>(loop);
        EXPECT_EQ(std::vector<UINT>{VK_F7}, child.m_keys) << static_cast<int>(loop);
        // The message box's own keys are never its owner's business.
        EXPECT_TRUE(owner.m_keys.empty()) << static_cast<int>(loop);
        // Drains what the loop left behind before the windows are destroyed.
        PumpPending();
        owner.DestroyWindow();
        modeless.DestroyWindow();
    }
}

TEST(MessageFilter, ADialogsOwnPumpPreTranslatesEachMessageOnce)
{
    CDialog dlg;
    // A modeless dialog pumped by PumpPending, whose filtering must not run twice for one message.
    ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
    CKeyWatcher button;
    ASSERT_TRUE(button.SubclassDlgItem(IDC_BUTTON, &dlg));
    PostKey(button.m_hWnd, VK_F6);
    PumpPending();
    // Exactly one VK_F6 means PreTranslateMessage saw the key once, not twice.
    EXPECT_EQ(std::vector<UINT>{VK_F6}, button.m_keys);
    dlg.DestroyWindow();
}

} // namespace
