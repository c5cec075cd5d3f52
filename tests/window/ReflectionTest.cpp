// ReflectionTest.cpp - notifications reflected from the parent to the
// control that sent them: commands, WM_NOTIFY, colour requests and
// owner-drawn items, with the _EX forms and the fall-back to the parent.
#include "TestWindows.h"

#include <vector>

namespace {

// Both the parent's map entries and SendNotify use this id, so a notification from the button
// matches the parent's ON_BN_CLICKED and ON_NOTIFY entries unless the button takes it first.
constexpr UINT ID_BUTTON = 500;
constexpr UINT ID_LIST = 501;

// The parent: records what reaches it.
class CParentWnd : public CWnd
{
public:
    // These counters show whether a notification got past the control to the parent. The _EX test
    // zeroes m_nClicked and m_nNotified before each case, because one parent serves every case.
    int m_nClicked = 0;
    int m_nNotified = 0;
    int m_nDrawItem = 0;

    void OnButtonClicked() { ++m_nClicked; }
    // Result 10 marks the parent as the answerer. SendNotify returns 10 when the parent handled
    // NM_CLICK, 20 for ON_NOTIFY_REFLECT and 30 for ON_NOTIFY_REFLECT_EX.
    void OnNotifyClick(NMHDR*, LRESULT* pResult)
    {
        ++m_nNotified;
        *pResult = 10;
    }
    // It calls the base after counting so the framework can still pass the item on. That is why
    // both m_nDrawItem and the owner-drawn button's m_nDrawn rise, and why ODT_MENU items reach
    // COwnerMenu.
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
    {
        ++m_nDrawItem;
        CWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
    }

    DECLARE_MESSAGE_MAP()
};

// These are the parent-side handlers that reflection on the button either pre-empts or falls back
// to.
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_BN_CLICKED(ID_BUTTON, &CParentWnd::OnButtonClicked)
    ON_NOTIFY(NM_CLICK, ID_BUTTON, &CParentWnd::OnNotifyClick)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// A button that handles its own notifications; _EX handlers answer with m_bTake.
class CReflectingButton : public CButton
{
public:
    // CReflectingButton has no message map, so it only reacts where a derived map routes to it.
    // The exception is the virtual DrawItem.
    int m_nReflected = 0;
    // The _EX handlers return this. The _EX test shows that TRUE keeps the notification at the
    // button, while FALSE lets the parent handle it as well.
    BOOL m_bTake = TRUE;
    // It is returned only for CTLCOLOR_BTN requests; it stays null until a test sets it.
    HBRUSH m_hbr = nullptr;
    int m_nDrawn = 0;

    void OnReflectedClick() { ++m_nReflected; }
    BOOL OnReflectedClickEx()
    {
        ++m_nReflected;
        return m_bTake;
    }
    void OnReflectedNotify(NMHDR*, LRESULT* pResult)
    {
        ++m_nReflected;
        *pResult = 20;
    }
    BOOL OnReflectedNotifyEx(NMHDR*, LRESULT* pResult)
    {
        ++m_nReflected;
        *pResult = 30;
        return m_bTake;
    }
    // The text colour is set on every request, whatever the type. Only a button request gets m_hbr
    // back; any other type returns null, and the colour test shows the parent's default brush then
    // answers.
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        pDC->SetTextColor(RGB(1, 2, 3));
        return nCtlColor == CTLCOLOR_BTN ? m_hbr : nullptr;
    }
    // There is no map entry for this. It runs as the virtual once the parent's base OnDrawItem
    // passes the item on, and it fills rcItem with green.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        ++m_nDrawn;
        CDC::FromHandle(lpDrawItemStruct->hDC)->FillSolidRect(&lpDrawItemStruct->rcItem, RGB(0, 128, 0));
    }
};

// The plain reflect entries consume the notification: the parent's handlers for BN_CLICKED and
// NM_CLICK never run for this button.
class CClickReflector : public CReflectingButton
{
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CClickReflector, CReflectingButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CClickReflector::OnReflectedClick)
    ON_NOTIFY_REFLECT(NM_CLICK, &CClickReflector::OnReflectedNotify)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CClickReflectorEx : public CReflectingButton
{
    DECLARE_MESSAGE_MAP()
};
// With the _EX entries, the handler's BOOL decides whether the notification is kept by the button
// or also reaches the parent.
BEGIN_MESSAGE_MAP(CClickReflectorEx, CReflectingButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CClickReflectorEx::OnReflectedClickEx)
    ON_NOTIFY_REFLECT_EX(NM_CLICK, &CClickReflectorEx::OnReflectedNotifyEx)
END_MESSAGE_MAP()

// Paints itself through the map entry instead of the virtual.
class CMapDrawnButton : public CWnd
{
public:
    int m_nDrawn = 0;
    // CMapDrawnButton derives from CWnd, so this is no override. Only the ON_WM_DRAWITEM_REFLECT
    // entry below routes the reflected WM_DRAWITEM here.
    void DrawItem(LPDRAWITEMSTRUCT) { ++m_nDrawn; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMapDrawnButton, CWnd)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

// An owner-drawn list box that sizes its own items.
class CMeasuringList : public CListBox
{
public:
    int m_nMeasured = 0;
    // The 23 written here is what LB_GETITEMHEIGHT later returns, which shows the reflected answer
    // was the one the list used.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
    {
        ++m_nMeasured;
        lpMeasureItemStruct->itemHeight = 23;
    }
    void DrawItem(LPDRAWITEMSTRUCT) {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMeasuringList, CListBox)
    ON_WM_MEASUREITEM_REFLECT()
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

class ReflectionTest : public ::testing::Test
{
protected:
    // Every test needs the parent, so a failed creation stops the test before any control is made.
    void SetUp() override { ASSERT_TRUE(CreateTestPopup(m_parent)); }
    void TearDown() override { m_parent.DestroyWindow(); }

    // The template lets each button class be created the same way, as a child of m_parent with
    // ID_BUTTON. The style defaults to a push button.
    template <class TButton>
    void CreateButton(TButton& button, DWORD dwStyle = BS_PUSHBUTTON)
    {
        ASSERT_TRUE(button.Create(_T("Push"), WS_CHILD | WS_VISIBLE | dwStyle, CRect(5, 5, 80, 30), &m_parent, ID_BUTTON));
    }
    // The NMHDR lives on this stack frame, which is enough because SendMessage returns only after
    // it has been handled. The result is whatever lResult the handling side wrote.
    LRESULT SendNotify(HWND hWndFrom)
    {
        NMHDR nmhdr{hWndFrom, ID_BUTTON, static_cast<UINT>(NM_CLICK)};
        return m_parent.SendMessage(WM_NOTIFY, ID_BUTTON, reinterpret_cast<LPARAM>(&nmhdr));
    }

    CParentWnd m_parent;
};

TEST_F(ReflectionTest, ReflectedCommandStaysWithTheControl)
{
    CClickReflector button;
    CreateButton(button);
    // BM_CLICK makes the button send BN_CLICKED to m_parent. The reflected handler takes it, so
    // the parent's count stays 0.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(1, button.m_nReflected);
    EXPECT_EQ(0, m_parent.m_nClicked);
}

TEST_F(ReflectionTest, ExFormsShareTheNotificationWhenTheyDecline)
{
    struct Case
    {
        BOOL bTake;
        int nParentClicks;
        int nParentNotifies;
        LRESULT lNotifyResult;
    };
    // Case 1: bTake TRUE keeps both notifications at the button, so the parent counts 0 and the
    // result stays 30. Case 2: FALSE passes both on; the parent's handler runs after the button's,
    // so its 10 replaces the 30.
    const Case cases[] = {{TRUE, 0, 0, 30}, {FALSE, 1, 1, 10}};
    for (const Case& c : cases) {
        CClickReflectorEx button;
        CreateButton(button);
        button.m_bTake = c.bTake;
        m_parent.m_nClicked = m_parent.m_nNotified = 0;

        button.SendMessage(BM_CLICK);
        const LRESULT lResult = SendNotify(button.m_hWnd);

        // The _EX handlers run before the parent in both cases, once for the click and once for
        // the notify, giving 2.
        EXPECT_EQ(2, button.m_nReflected) << c.bTake;
        EXPECT_EQ(c.nParentClicks, m_parent.m_nClicked) << c.bTake;
        EXPECT_EQ(c.nParentNotifies, m_parent.m_nNotified) << c.bTake;
        EXPECT_EQ(c.lNotifyResult, lResult) << c.bTake;
        // The window is destroyed so the next case can create a child with the same ID_BUTTON.
        button.DestroyWindow();
    }
}

TEST_F(ReflectionTest, ReflectedNotifySetsTheResult)
{
    CClickReflector button;
    CreateButton(button);
    // The button's OnReflectedNotify wrote 20, and the parent's 10 never replaced it.
    EXPECT_EQ(20, SendNotify(button.m_hWnd));
    EXPECT_EQ(0, m_parent.m_nNotified);
}

TEST_F(ReflectionTest, UnhandledNotificationsReachTheParentAndTheControlKeepsItsProcedure)
{
    // A wrapped checkbox without reflection entries: the parent gets the
    // click, and the control's own procedure still toggles the check.
    CButton check;
    // A plain CButton has no map entries, so nothing is reflected.
    CreateButton(check, BS_AUTOCHECKBOX);
    check.SendMessage(BM_CLICK);
    EXPECT_EQ(1, m_parent.m_nClicked);
    EXPECT_EQ(BST_CHECKED, check.GetCheck());
    // 10 comes from the parent's OnNotifyClick, the only handler for this NM_CLICK.
    EXPECT_EQ(10, SendNotify(check.m_hWnd));
    EXPECT_EQ(1, m_parent.m_nNotified);
}

TEST_F(ReflectionTest, ColourRequestIsAnsweredByTheControl)
{
    CClickReflector button;
    CreateButton(button);
    CBrush brush(RGB(200, 0, 0));
    // m_hbr holds only the handle. The CBrush object still owns it and frees it at the end of the
    // test.
    button.m_hbr = brush;
    CClientDC dc(&button);

    // The parent receives the request with the button's HWND in lParam. The button's CtlColor
    // answers it, setting the text colour on dc and returning its brush.
    const LRESULT lButton = m_parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(reinterpret_cast<LRESULT>(brush.m_hObject), lButton);
    EXPECT_EQ(RGB(1, 2, 3), dc.GetTextColor());

    // A null brush from the control leaves the request to the parent's default.
    const LRESULT lStatic = m_parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(button.m_hWnd));
    // A non-zero result that is not the button's brush shows that the parent's default supplied
    // one.
    EXPECT_NE(0, lStatic);
    EXPECT_NE(reinterpret_cast<LRESULT>(brush.m_hObject), lStatic);
}

TEST_F(ReflectionTest, OwnerDrawnControlsPaintThemselves)
{
    // This button is drawn through the virtual DrawItem alone; it has no map.
    CReflectingButton virtualDrawn;
    CreateButton(virtualDrawn, BS_OWNERDRAW);
    // Invalidate followed by UpdateWindow paints at once, so WM_DRAWITEM has been sent before the
    // checks. The checks use GE because the button may also have painted after creation.
    virtualDrawn.Invalidate();
    virtualDrawn.UpdateWindow();
    EXPECT_GE(virtualDrawn.m_nDrawn, 1);
    EXPECT_GE(m_parent.m_nDrawItem, 1);

    CMapDrawnButton mapDrawn;
    // It uses ID_BUTTON + 1 so the id does not clash with the first button, which is still alive.
    ASSERT_TRUE(mapDrawn.Create(_T("BUTTON"), _T("Map"), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(5, 40, 80, 60), &m_parent, ID_BUTTON + 1));
    mapDrawn.Invalidate();
    mapDrawn.UpdateWindow();
    EXPECT_GE(mapDrawn.m_nDrawn, 1);
}

TEST_F(ReflectionTest, MeasureItemIsReflectedToTheList)
{
    CMeasuringList list;
    // With LBS_OWNERDRAWFIXED the list asks its parent for the item height, and the reflect entry
    // lets the list answer it itself.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(5, 5, 100, 100), &m_parent, ID_LIST));
    list.AddString(_T("one"));
    EXPECT_GE(list.m_nMeasured, 1);
    EXPECT_EQ(23, list.SendMessage(LB_GETITEMHEIGHT, 0));
}

// A sorted owner-drawn list that orders its items itself, through the virtuals.
class CSortingList : public CListBox
{
public:
    int m_nCompared = 0;
    // Height 17 is checked through GetItemHeight(0), which shows the virtual was called without
    // any map entry.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override { lpMeasureItemStruct->itemHeight = 17; }
    void DrawItem(LPDRAWITEMSTRUCT) override {}
    // Descending order of the item data.
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override
    {
        ++m_nCompared;
        const auto a = lpCompareItemStruct->itemData1;
        const auto b = lpCompareItemStruct->itemData2;
        // A larger itemData sorts first. For example, adding 3, 9 and 5 gives 9, 5, 3.
        return a > b ? -1 : (a < b ? 1 : 0);
    }
};

TEST_F(ReflectionTest, OwnerDrawnListUsesItsVirtuals)
{
    CSortingList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, CRect(5, 5, 100, 100), &m_parent, ID_LIST));
    // Without LBS_HASSTRINGS an owner-drawn list stores the lParam of LB_ADDSTRING as item data,
    // so CompareItem compares these numbers.
    for (ULONG_PTR data : {3u, 9u, 5u})
        list.SendMessage(LB_ADDSTRING, 0, static_cast<LPARAM>(data));
    // Inserting the second item and the third item each need at least one comparison.
    EXPECT_GE(list.m_nCompared, 2);
    EXPECT_EQ(17, list.GetItemHeight(0));
    EXPECT_EQ(9u, list.GetItemData(0));
    EXPECT_EQ(5u, list.GetItemData(1));
    EXPECT_EQ(3u, list.GetItemData(2));
}

TEST_F(ReflectionTest, OwnerDrawnMenuItemsReachTheirMenu)
{
    COwnerMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 700, _T("&Open")));
    ASSERT_TRUE(menu.AppendMenu(MF_OWNERDRAW, 701, nullptr));
    EXPECT_EQ(2u, menu.GetMenuItemCount());
    // The same object comes back, so the menu created through the wrapper is in the permanent map
    // that later lookups by HMENU use.
    EXPECT_EQ(&menu, CMenu::FromHandle(menu.m_hMenu));
    CString text;
    menu.GetMenuString(700, text, MF_BYCOMMAND);
    EXPECT_STREQ(_T("&Open"), text);

    // The struct asks for the size of item 701 of a menu. The parent has no handler of its own,
    // and the expectations show the request reaching the menu's MeasureItem, which sets 24.
    MEASUREITEMSTRUCT mis{ODT_MENU, 0, 701, 0, 0, 0};
    m_parent.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    EXPECT_EQ(1, menu.m_nMeasured);
    EXPECT_EQ(24u, mis.itemHeight);

    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemID = 701;
    // For ODT_MENU, hwndItem carries the menu handle, and the menu is found through that handle.
    dis.hwndItem = reinterpret_cast<HWND>(menu.m_hMenu);
    m_parent.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    EXPECT_EQ(1, menu.m_nDrawn);
}

} // namespace
