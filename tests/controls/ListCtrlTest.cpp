// ListCtrlTest.cpp - CTiListCtrl, CTiListView, CTiHeaderCtrl and CTiSortClass:
// typed sorts with item data following the items and row properties staying
// on their rows, header clicks, the reflected column click, saved widths and
// column order through the registry (malformed values included), frozen
// columns, fitting, the column menu, RecalcLayout, check boxes, row height,
// and the pixels of row and sort-column colours.
#include "DibSurface.h"
#include "ListSupport.h"
#include "MessagePump.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The ID appears in the saved entry names, as in "Columns Width[1001.main]".
const UINT kListId = 1001;

class ListCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Four columns, each 100 wide, in order 0 1 2 3; the width and order tables below start
        // from these.
        ASSERT_TRUE(parent.CreateAt(60, 60, 520, 320));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 490, 290), &parent, kListId));
        for (LPCTSTR lpszCaption : {_T("Name"), _T("Count"), _T("Date"), _T("Price")})
            list.InsertColumn(list.GetColumnCount(), lpszCaption, LVCFMT_LEFT, 100);
    }
    void TearDown() override { parent.DestroyWindow(); }

    // Fills one column with texts; every item's data is its first index.
    void Fill(int nColumn, const std::vector<std::wstring>& texts)
    {
        // Clears first, so each call leaves only its own rows. Column 0 of every row holds "row",
        // and the data is the row's original index.
        list.DeleteAllItems();
        for (size_t i = 0; i < texts.size(); ++i) {
            const int nItem = list.InsertItem(static_cast<int>(i), _T("row"));
            list.SetItemText(nItem, nColumn, texts[i].c_str());
            list.SetItemData(nItem, i);
        }
    }
    std::vector<std::wstring> ColumnTexts(int nColumn) const
    {
        std::vector<std::wstring> texts;
        for (int i = 0; i < list.GetItemCount(); ++i)
            texts.emplace_back(static_cast<LPCTSTR>(list.GetItemText(i, nColumn)));
        return texts;
    }
    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        for (int i = 0; i < list.GetColumnCount(); ++i)
            widths.push_back(list.GetColumnWidth(i));
        return widths;
    }
    // GetColumnOrderArray fills display positions with column indexes: entry 0 is the column shown
    // first.
    std::vector<int> Order() const
    {
        std::vector<int> order(static_cast<size_t>(list.GetColumnCount()));
        list.GetColumnOrderArray(order.data(), static_cast<int>(order.size()));
        return order;
    }
    // Asks the list view itself for its header window through LVM_GETHEADER.
    HWND Header() const { return reinterpret_cast<HWND>(::SendMessageW(list.m_hWnd, LVM_GETHEADER, 0, 0)); }
    // A left click on the middle of a column's header item.
    void ClickHeader(int nColumn)
    {
        CRect rect;
        ::SendMessageW(Header(), HDM_GETITEMRECT, nColumn, reinterpret_cast<LPARAM>(&rect));
        // A press and release at the header item's centre. PumpPending lets the resulting
        // notifications and any posted work finish before the test reads the sort state.
        const LPARAM lParam = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
        ::SendMessageW(Header(), WM_LBUTTONDOWN, MK_LBUTTON, lParam);
        ::SendMessageW(Header(), WM_LBUTTONUP, 0, lParam);
        PumpPending();
    }

    CRecordingParent parent;
    CTiListCtrl list;
};

// ---------------------------------------------------------------------------
// Typed sorts

struct SortCase
{
    const char* name;
    TiSortType type;
    bool ascending;
    std::vector<std::wstring> texts;
    std::vector<std::wstring> sorted;
};

// A 400-character number, a 1 followed by 399 zeros, which is larger than every other value in its
// case.
const std::wstring kLongNumber = L"1" + std::wstring(399, L'0');

// Each case fills column 1 with texts in row order; "sorted" is the expected column 1 after the
// sort.
const SortCase kSortCases[] = {
    {"integers ascending", TiSortInteger, true, {L"10", L"9", L"-3", L"0"}, {L"-3", L"0", L"9", L"10"}},
    {"integers descending", TiSortInteger, false, {L"10", L"9", L"-3", L"0"}, {L"10", L"9", L"0", L"-3"}},
    // A difference of these overflows 32 bits: they must still sort by value.
    {"integers of opposite sign at the ends of the range", TiSortInteger, true,
     {L"2147483647", L"-2147483648", L"-1", L"1"}, {L"-2147483648", L"-1", L"1", L"2147483647"}},
    {"integers beyond 32 bits", TiSortInteger, false, {L"-9000000000", L"9000000000", L"5"},
     {L"9000000000", L"5", L"-9000000000"}},
    {"text ignores case", TiSortString, true, {L"banana", L"Apple", L"cherry", L"apple pie"},
     {L"Apple", L"apple pie", L"banana", L"cherry"}},
    {"text descending", TiSortString, false, {L"b", L"C", L"a"}, {L"C", L"b", L"a"}},
    {"dates ascending", TiSortDateTime, true, {L"2024-03-01 08:00:00", L"2023-12-31 23:59:00", L"2024-01-15 12:00:00"},
     {L"2023-12-31 23:59:00", L"2024-01-15 12:00:00", L"2024-03-01 08:00:00"}},
    {"dates descending", TiSortDateTime, false, {L"2024-01-15", L"2024-03-01", L"2023-12-31"},
     {L"2024-03-01", L"2024-01-15", L"2023-12-31"}},
    {"decimals ascending", TiSortDecimal, true, {L"3.5", L"-1.25", L"10.0", L"2.75"},
     {L"-1.25", L"2.75", L"3.5", L"10.0"}},
    {"decimals descending", TiSortDecimal, false, {L"0.5", L"-7.5", L"0.25"}, {L"0.5", L"0.25", L"-7.5"}},
    // Longer than the narrow copy: read from its first 255 bytes, never past them.
    {"a decimal longer than the narrow buffer", TiSortDecimal, true, {kLongNumber, L"2.5", L"-4"},
     {L"-4", L"2.5", kLongNumber}},
};

TEST_F(ListCtrlTest, TypedSortsOrderTheRowsAndItemDataFollowsItsItem)
{
    for (const SortCase& c : kSortCases) {
        SCOPED_TRACE(c.name);
        Fill(1, c.texts);
        list.SetColumnSortStype(1, c.type);
        list.SortList(1, c.ascending, TRUE);
        EXPECT_EQ(c.sorted, ColumnTexts(1));
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const DWORD_PTR dwData = list.GetItemData(i);
            // The data indexes texts, so it must stay in range. The text it names must be the
            // row's own, which proves item data moved with its row.
            ASSERT_LT(dwData, c.texts.size());
            EXPECT_EQ(c.texts[dwData], std::wstring(list.GetItemText(i, 1)));
        }
        EXPECT_EQ(1, list.GetCurSortCol());
        EXPECT_EQ(c.ascending, list.GetSortAscending());
        // Starts from the opposite direction, so the check shows that GetSortedCol really wrote
        // it.
        bool bAscending = !c.ascending;
        EXPECT_EQ(1, list.GetHeaderCtrl()->GetSortedCol(&bAscending));
        EXPECT_EQ(c.ascending, bAscending);
    }
}

TEST_F(ListCtrlTest, ColumnsWithoutATypeUseTheDefaultAndBadColumnsAreIgnored)
{
    Fill(0, {L"10", L"9", L"100"});
    // With no type for the column the comparison is by text, so "100" falls between "10" and "9".
    list.SortList(0, true, FALSE);
    EXPECT_EQ((std::vector<std::wstring>{L"10", L"100", L"9"}), ColumnTexts(0));
    list.SetDefaultSortStype(TiSortInteger);
    list.SortList(0, true, FALSE);
    EXPECT_EQ((std::vector<std::wstring>{L"9", L"10", L"100"}), ColumnTexts(0));
    // -1, 4 (one past the last of four columns) and 99 are all out of range. Each leaves the sort
    // column at 0 and the rows unchanged.
    for (int nColumn : {-1, 4, 99}) {
        list.SortList(nColumn, false, FALSE);
        EXPECT_EQ(0, list.GetCurSortCol());
        EXPECT_EQ((std::vector<std::wstring>{L"9", L"10", L"100"}), ColumnTexts(0));
    }
}

TEST_F(ListCtrlTest, RowPropertiesStayOnTheirRowsWhenSorted)
{
    // Row 5 holds "0" before the sort, and the ascending sort moves "0" to row 0. The properties
    // set here must still be on row 5, now holding "5", rather than following the "0".
    Fill(1, {L"5", L"4", L"3", L"2", L"1", L"0"});
    list.SetRowBackColor(5, RGB(1, 2, 3));
    list.SetRowTextColor(5, RGB(4, 5, 6));
    list.SetRowTextBold(5, TRUE);
    list.SetColumnSortStype(1, TiSortInteger);
    list.SortList(1, true, TRUE);
    EXPECT_EQ(L"5", std::wstring(list.GetItemText(5, 1)));
    EXPECT_EQ(RGB(1, 2, 3), list.GetRowBackColor(5));
    EXPECT_EQ(RGB(4, 5, 6), list.GetRowTextColor(5));
    EXPECT_TRUE(list.GetRowTextBold(5));
    EXPECT_EQ(TI_CLR_NONE, list.GetRowBackColor(0));
    // The first call removes row 5's properties and returns 1; a second finds nothing and returns
    // 0.
    EXPECT_EQ(1, list.DelRowProperty(5));
    EXPECT_EQ(0, list.DelRowProperty(5));
    EXPECT_EQ(TI_CLR_NONE, list.GetRowBackColor(5));
    EXPECT_FALSE(list.GetRowTextBold(5));
}

// ---------------------------------------------------------------------------
// Header clicks

TEST_F(ListCtrlTest, EachHeaderClickReversesTheDirectionWhicheverColumnAndTheParentHearsIt)
{
    Fill(1, {L"b", L"a", L"c"});
    // The first click on a column sorts it descending. Every later click flips the direction, even
    // on another column: descending, ascending, descending.
    ClickHeader(1);
    EXPECT_EQ(1, list.GetCurSortCol());
    EXPECT_FALSE(list.GetSortAscending());
    EXPECT_EQ((std::vector<std::wstring>{L"c", L"b", L"a"}), ColumnTexts(1));
    ClickHeader(0);
    EXPECT_EQ(0, list.GetCurSortCol());
    EXPECT_TRUE(list.GetSortAscending());
    ClickHeader(1);
    EXPECT_FALSE(list.GetSortAscending());
    // The parent hears every click, in order.
    EXPECT_EQ((std::vector<int>{1, 0, 1}), parent.columnClicks);

    // After AbateSort the next click sorts descending again.
    EXPECT_EQ(1, list.AbateSort(TRUE));
    EXPECT_EQ(-1, list.GetCurSortCol());
    EXPECT_EQ(-1, list.GetHeaderCtrl()->GetSortedCol());
    ClickHeader(1);
    EXPECT_FALSE(list.GetSortAscending());
    EXPECT_EQ((std::vector<std::wstring>{L"c", L"b", L"a"}), ColumnTexts(1));
}

TEST_F(ListCtrlTest, WithHeaderSortOffAClickOnlyReachesTheParent)
{
    Fill(1, {L"b", L"a", L"c"});
    // With header sorting off the rows keep their order, but the parent still receives the column
    // click.
    list.EnableHeaderSort(FALSE);
    ClickHeader(1);
    EXPECT_EQ(-1, list.GetCurSortCol());
    EXPECT_EQ((std::vector<std::wstring>{L"b", L"a", L"c"}), ColumnTexts(1));
    EXPECT_EQ((std::vector<int>{1}), parent.columnClicks);
}

// A list whose reflected column-click entry handles the click.
class CSwallowingList : public CListCtrl
{
public:
    int nHeard = 0;

protected:
    // With ON_NOTIFY_REFLECT_EX, returning TRUE marks the reflected notification handled, so MFC
    // does not pass it on to the parent's handler.
    BOOL OnColumnClick(NMHDR*, LRESULT* pResult)
    {
        ++nHeard;
        *pResult = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSwallowingList, CListCtrl)
    ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, &CSwallowingList::OnColumnClick)
END_MESSAGE_MAP()

TEST(ListReflection, AHandledReflectedEntryStopsTheNotificationAtTheList)
{
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateAt(60, 60, 300, 200));
    CSwallowingList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 280, 180), &parent, kListId));
    list.InsertColumn(0, _T("A"), LVCFMT_LEFT, 100);
    NMLISTVIEW notify = {};
    notify.hdr.hwndFrom = list.m_hWnd;
    notify.hdr.idFrom = kListId;
    notify.hdr.code = LVN_COLUMNCLICK;
    // The parent gets WM_NOTIFY as if the list sent it, and MFC reflects it to the list first.
    parent.SendMessage(WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&notify));
    EXPECT_EQ(1, list.nHeard);
    EXPECT_TRUE(parent.columnClicks.empty());
    parent.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Saved widths and order

class ListPersistTest : public ListCtrlTest
{
protected:
    CString Stored(LPCTSTR lpszEntry) { return profile.App().GetProfileString(_T("ListCtrl"), lpszEntry, _T("<none>")); }
    ProfileApp profile;
};

TEST_F(ListPersistTest, SavedWidthsAreCommaSeparatedUnderTheControlsEntry)
{
    // Three columns remain. The widths are saved in index order and comma-separated, and a zero
    // width is stored too.
    list.DeleteColumn(3);
    list.SetColumnWidth(0, 100);
    list.SetColumnWidth(1, 50);
    list.SetColumnWidth(2, 0);
    EXPECT_TRUE(list.SavePlacement(_T("main")));
    EXPECT_STREQ(_T("100,50,0"), Stored(_T("Columns Width[1001.main]")));
}

struct WidthCase
{
    const char* name;
    const wchar_t* stored;    // null: nothing stored
    BOOL loaded;
    std::vector<int> widths;  // from 100, 100, 100, 100
};

// Empty fields and separator-only texts leave their columns alone. Fields past the fourth are
// ignored, a non-numeric field gives 0, and a missing entry makes LoadPlacement return FALSE.
const WidthCase kWidthCases[] = {
    {"every field", L"80,60,40,20", TRUE, {80, 60, 40, 20}},
    {"an empty field leaves its column", L"80,,40", TRUE, {80, 100, 40, 100}},
    {"more fields than columns", L"11,12,13,14,15,16", TRUE, {11, 12, 13, 14}},
    {"a text that is not a number gives width 0", L"x,90", TRUE, {0, 90, 100, 100}},
    {"only separators", L",,,", TRUE, {100, 100, 100, 100}},
    {"nothing stored", nullptr, FALSE, {100, 100, 100, 100}},
};

TEST_F(ListPersistTest, LoadedWidthsTable)
{
    for (const WidthCase& c : kWidthCases) {
        SCOPED_TRACE(c.name);
        // The cases share one list, so all widths go back to 100 first.
        for (int i = 0; i < 4; ++i)
            list.SetColumnWidth(i, 100);
        // For the null case MFC's WriteProfileString deletes the entry, so nothing is stored.
        profile.App().WriteProfileString(_T("ListCtrl"), _T("Columns Width[1001.w]"), c.stored);
        EXPECT_EQ(c.loaded, list.LoadPlacement(_T("w")));
        EXPECT_EQ(c.widths, Widths());
    }
}

struct OrderCase
{
    const char* name;
    const wchar_t* text;
    BOOL applied;
    std::vector<int> order;   // from 0 1 2 3
};

const OrderCase kOrderCases[] = {
    {"a permutation", L"1 0 3 2", TRUE, {1, 0, 3, 2}},
    {"any separators", L"3,2;1|0", TRUE, {3, 2, 1, 0}},
    {"numbers beyond the column count are not read", L"2 3 0 1 9 9", TRUE, {2, 3, 0, 1}},
    {"too few numbers", L"1 0", FALSE, {0, 1, 2, 3}},
    {"a column twice", L"0 0 1 2", FALSE, {0, 1, 2, 3}},
    {"a column that does not exist", L"0 1 2 7", FALSE, {0, 1, 2, 3}},
    {"a huge number", L"0 1 2 99999999999999999999", FALSE, {0, 1, 2, 3}},
    {"empty", L"", FALSE, {0, 1, 2, 3}},
};

TEST_F(ListPersistTest, StoredColumnOrderIsAppliedOnlyWhenItIsAPermutation)
{
    CString text;
    // The list reads and writes the column order through this CString, so each case sets the text
    // directly.
    list.SetColumnOrderDataPoint(&text);
    for (const OrderCase& c : kOrderCases) {
        SCOPED_TRACE(c.name);
        int reset[4] = {0, 1, 2, 3};
        // Each case starts from order 0 1 2 3.
        list.SetColumnOrderArray(4, reset);
        text = c.text;
        // FALSE loads from text; TRUE, below, saves into it as space-separated numbers.
        EXPECT_EQ(c.applied, list.SaveOrLoadColumnOrder(FALSE));
        EXPECT_EQ(c.order, Order());
    }
    int order[4] = {2, 0, 1, 3};
    list.SetColumnOrderArray(4, order);
    EXPECT_TRUE(list.SaveOrLoadColumnOrder(TRUE));
    EXPECT_STREQ(_T("2 0 1 3"), text);
    // Position 0 shows column 2, so OrderToIndex(0) is 2 and IndexToOrder(2) is 0. Out-of-range
    // arguments give -1.
    EXPECT_EQ(2, list.OrderToIndex(0));
    EXPECT_EQ(0, list.IndexToOrder(2));
    EXPECT_EQ(-1, list.OrderToIndex(4));
    EXPECT_EQ(-1, list.IndexToOrder(9));

    // With no string to write into, saving fails.
    list.SetColumnOrderDataPoint(nullptr);
    EXPECT_FALSE(list.SaveOrLoadColumnOrder(TRUE));
}

// ---------------------------------------------------------------------------
// Header: frozen columns, fitting, the menu, layout

TEST_F(ListCtrlTest, AFrozenColumnKeepsItsWidthAndItsDividerShowsTheArrow)
{
    CTiHeaderCtrl* pHeader = list.GetHeaderCtrl();
    ASSERT_NE(nullptr, pHeader);
    pHeader->FreezeColumn(1);
    EXPECT_TRUE(pHeader->IsColFrozen(1));
    // The frozen column keeps its 100, while column 2 takes the new width.
    list.SetColumnWidth(1, 160);
    list.SetColumnWidth(2, 160);
    EXPECT_EQ((std::vector<int>{100, 100, 160, 100}), Widths());

    // Over the divider between columns 0 and 1 (the half of 0 that borders 1).
    CRect rect;
    pHeader->GetItemRect(0, &rect);
    // A point 10 pixels left of column 0's right edge, treated as the divider into frozen column
    // 1. The test sends WM_SETCURSOR as the header would get it and expects the arrow, not a
    // resize cursor.
    CPoint point(rect.right - 10, rect.CenterPoint().y);
    pHeader->ClientToScreen(&point);
    ::SetCursorPos(point.x, point.y);
    pHeader->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(pHeader->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::LoadCursorW(nullptr, IDC_ARROW), ::GetCursor());

    pHeader->ThawColumn(1);
    list.SetColumnWidth(1, 160);
    EXPECT_EQ(160, list.GetColumnWidth(1));
}

TEST_F(ListCtrlTest, FittingSharesTheRestAmongColumnsThatAreNotFrozen)
{
    CTiHeaderCtrl* pHeader = list.GetHeaderCtrl();
    pHeader->FreezeColumn(0);
    list.SetColumnWidth(3, 40);
    // The widths before this call are 100, 100, 100, 40. Column 0 is frozen, so (400 - 100) / 3 =
    // 100 each; with 430 below the share becomes 330 / 3 = 110.
    pHeader->FitFieldWidths(400);
    // 400 less the frozen 100, in three shares.
    EXPECT_EQ((std::vector<int>{100, 100, 100, 100}), Widths());
    pHeader->FitFieldWidths(430);
    EXPECT_EQ((std::vector<int>{100, 110, 110, 110}), Widths());

    // A share not above the minimum changes nothing.
    pHeader->SetMinSize(150);
    pHeader->FitFieldWidths(430);
    EXPECT_EQ((std::vector<int>{100, 110, 110, 110}), Widths());
    pHeader->SetMinSize(0);

    // Every column frozen: nothing to share, nothing divided, nothing changed.
    for (int i = 0; i < 4; ++i)
        pHeader->FreezeColumn(i);
    pHeader->FitFieldWidths(800);
    pHeader->ResizeColumnsToFit();
    EXPECT_EQ((std::vector<int>{100, 110, 110, 110}), Widths());
    // The frozen width is the sum of all four columns: 100 + 110 + 110 + 110 = 430.
    EXPECT_EQ(430, pHeader->GetFrozenColWidth());
}

TEST_F(ListCtrlTest, AHiddenColumnComesBackAtItsLastPositiveWidth)
{
    CTiHeaderCtrl* pHeader = list.GetHeaderCtrl();
    list.SetColumnWidth(2, 77);
    // Hiding sets the width to 0; toggling again restores the last positive width, 77.
    pHeader->ToggleColumn(2);
    EXPECT_EQ(0, list.GetColumnWidth(2));
    pHeader->ToggleColumn(2);
    EXPECT_EQ(77, list.GetColumnWidth(2));
    // A column inserted with a width remembers it too.
    list.InsertColumn(4, _T("Extra"), LVCFMT_LEFT, 55);
    pHeader->ToggleColumn(4);
    pHeader->ToggleColumn(4);
    EXPECT_EQ(55, list.GetColumnWidth(4));
}

// Reads the column menu while it is open, then picks the entry of column 1 with the keyboard.
struct MenuProbe
{
    // The timer callback gets no context, so it reaches the test's probe through this pointer.
    static MenuProbe* s_pProbe;
    std::vector<std::wstring> captions;
    std::vector<bool> checked;
    std::vector<UINT> ids;
    bool bWasUp = false;
    CTiHeaderCtrl* pHeader = nullptr;

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR idEvent, DWORD)
    {
        // Returns until the menu window exists, so the 50 ms timer keeps trying. Killing the timer
        // once the menu is found makes the probe run only once.
        HWND hMenuWnd = ::FindWindowW(L"#32768", nullptr);
        if (!hMenuWnd)
            return;
        ::KillTimer(nullptr, idEvent);
        MenuProbe& probe = *s_pProbe;
        probe.bWasUp = probe.pHeader->IsMenuUp() != FALSE;
        // Gets the open menu's handle from its window, then records the caption, check state and
        // ID of each entry, reading at most 63 characters per caption.
        HMENU hMenu = reinterpret_cast<HMENU>(::SendMessageW(hMenuWnd, MN_GETHMENU, 0, 0));
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            wchar_t text[64] = {};
            ::GetMenuStringW(hMenu, static_cast<UINT>(i), text, 63, MF_BYPOSITION);
            probe.captions.emplace_back(text);
            probe.checked.push_back((::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0);
            probe.ids.push_back(::GetMenuItemID(hMenu, i));
        }
        // Two Downs and Return choose the second entry, column 1, which closes the menu.
        PostKey(hMenuWnd, VK_DOWN);
        PostKey(hMenuWnd, VK_DOWN);
        PostKey(hMenuWnd, VK_RETURN);
    }
};
MenuProbe* MenuProbe::s_pProbe = nullptr;

TEST_F(ListCtrlTest, TheColumnMenuListsEveryColumnAndAChoiceHidesIt)
{
    CTiHeaderCtrl* pHeader = list.GetHeaderCtrl();
    // Column 3 at width 0 must appear unchecked in the menu.
    list.SetColumnWidth(3, 0);
    MenuProbe probe;
    probe.pHeader = pHeader;
    MenuProbe::s_pProbe = &probe;
    parent.SetForegroundWindow();
    // A thread timer, so it fires inside the menu's modal loop. The SendMessage below returns only
    // after the menu closes.
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 50, &MenuProbe::OnTimer);
    pHeader->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(20, 5));
    ::KillTimer(nullptr, nTimer);
    EXPECT_TRUE(probe.bWasUp);
    EXPECT_FALSE(pHeader->IsMenuUp());
    EXPECT_EQ((std::vector<std::wstring>{L"Name", L"Count", L"Date", L"Price"}), probe.captions);
    EXPECT_EQ((std::vector<bool>{true, true, true, false}), probe.checked);
    // Each entry's ID is 1000 plus its column index.
    EXPECT_EQ((std::vector<UINT>{1000, 1001, 1002, 1003}), probe.ids);
    EXPECT_EQ(0, list.GetColumnWidth(1));

    // Switched off, a right click offers nothing.
    pHeader->EnableControlItemShow(FALSE);
    probe.captions.clear();
    const UINT_PTR nSecond = ::SetTimer(nullptr, 0, 50, &MenuProbe::OnTimer);
    pHeader->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(20, 5));
    // Pumps for 200 ms with a condition that never holds, giving the timer time to fire. Empty
    // captions then show that no menu opened.
    PumpUntil([] { return false; }, 200);
    ::KillTimer(nullptr, nSecond);
    EXPECT_TRUE(probe.captions.empty());
}

TEST_F(ListCtrlTest, RecalcLayoutLeavesTheListItsSize)
{
    CRect before, after;
    list.GetWindowRect(&before);
    // Repeated layout passes must leave the list's rectangle unchanged and the header visible.
    for (int i = 0; i < 3; ++i)
        list.GetHeaderCtrl()->RecalcLayout();
    list.GetWindowRect(&after);
    EXPECT_EQ(before, after);
    EXPECT_TRUE(list.GetHeaderCtrl()->IsWindowVisible());
}

// ---------------------------------------------------------------------------
// Rows: check boxes, height, selection

TEST_F(ListCtrlTest, AClickOnTheCheckBoxTogglesItAndAClickOnTheTextDoesNot)
{
    Fill(0, {L"one", L"two"});
    list.EnableCheckBox(TRUE);
    ASSERT_TRUE(list.IsCheckBox());
    // The state icon rectangle of row 1; the hit test at its centre must report that row and
    // TI_LVHT_ONITEMSTATEICON.
    const CRect box = list.GetStateIconRect(1);
    ASSERT_FALSE(box.IsRectEmpty());
    UINT nFlags = 0;
    EXPECT_EQ(1, list.HitTest(box.CenterPoint(), &nFlags));
    EXPECT_EQ(static_cast<UINT>(TI_LVHT_ONITEMSTATEICON), nFlags);
    // The press alone checks the box, and the double click that follows clears it again.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y));
    EXPECT_TRUE(ListView_GetCheckState(list.m_hWnd, 1));
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y));
    EXPECT_FALSE(ListView_GetCheckState(list.m_hWnd, 1));
    const CRect cell = list.GetRealSubItemRect(1, 1);
    // A click on row 1's cell in column 1 selects the row but leaves the check off.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    EXPECT_FALSE(ListView_GetCheckState(list.m_hWnd, 1));
    EXPECT_TRUE(list.IsSelectItem(1));
}

TEST_F(ListCtrlTest, TheItemHeightIsAnsweredWhenTheListMeasuresAgain)
{
    Fill(0, {L"one", L"two"});
    list.SetItemHeight(31, TRUE);
    // Lets the list measure its items again, so the new height answers that request before the
    // row's bounds are read.
    PumpPending();
    CRect rect;
    list.GetItemRect(0, &rect, LVIR_BOUNDS);
    EXPECT_EQ(31, rect.Height());
    EXPECT_EQ(31, list.GetItemHeight());
}

TEST_F(ListCtrlTest, FindsRowsColumnsAndSelects)
{
    Fill(1, {L"x", L"y", L"z"});
    EXPECT_EQ(2, list.FindRow(L"z", 1));
    EXPECT_EQ(-1, list.FindRow(L"w", 1));
    EXPECT_EQ(3, list.FindColum(L"Price"));
    EXPECT_EQ(-1, list.FindColum(L"Nope"));
    EXPECT_STREQ(_T("Date"), list.GetColumnName(2));
    // The value is formatted with the given printf-style format; both a double and an int are
    // shown.
    EXPECT_TRUE(list.SetItemValue(0, 3, 12.5, L"%.1f"));
    EXPECT_STREQ(_T("12.5"), list.GetItemText(0, 3));
    EXPECT_TRUE(list.SetItemValue(1, 3, 42, L"#%d"));
    EXPECT_STREQ(_T("#42"), list.GetItemText(1, 3));
    EXPECT_TRUE(list.SelectItem(2));
    EXPECT_TRUE(list.IsSelectItem(2));
    list.UnSelectAllItem();
    EXPECT_FALSE(list.IsSelectItem(2));
    // Only three rows exist, so row 3 cannot be selected.
    EXPECT_FALSE(list.SelectItem(3));
    list.DeleteAllColumns();
    EXPECT_EQ(0, list.GetColumnCount());
}

// ---------------------------------------------------------------------------
// Pixels

TEST_F(ListCtrlTest, RowAndSortColumnColoursReachTheScreen)
{
    Fill(1, {L"3", L"2", L"1"});
    list.SetColumnSortStype(1, TiSortInteger);
    list.SetSortColColor(RGB(0, 200, 0));
    list.SetRowBackColor(1, RGB(220, 0, 0));
    // After the ascending sort the rows read 1, 2, 3. The red background stays on row 1, and row 2
    // becomes selected.
    list.SortList(1, true, TRUE);
    list.SelectItem(2, TRUE);
    list.SetFocus();
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPending();
    std::unique_ptr<CDibSurface> shot(CDibSurface::CaptureWindow(list.m_hWnd));
    // Away from the text: the right end of each cell, in the middle of the row.
    auto at = [&](int nRow, int nColumn) {
        const CRect cell = list.GetRealSubItemRect(nRow, nColumn);
        return shot->Pixel(cell.right - 4, cell.CenterPoint().y);
    };
    // Row 0, column 0 has neither row nor sort colour and serves as the plain reference.
    const COLORREF clrRow0 = at(0, 0);
    EXPECT_EQ(RGB(220, 0, 0), at(1, 0));
    EXPECT_EQ(RGB(220, 0, 0), at(1, 2));
    EXPECT_EQ(RGB(0, 200, 0), at(0, 1));
    // In the sort column the green wins over row 1's red.
    EXPECT_EQ(RGB(0, 200, 0), at(1, 1));
    EXPECT_NE(RGB(0, 200, 0), clrRow0);
    // The selected row is drawn as selected across all cells, the sort column included.
    EXPECT_EQ(at(2, 0), at(2, 1));
    EXPECT_NE(clrRow0, at(2, 0));

    list.SetSortColColor(TI_CLR_NONE);
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    shot.reset(CDibSurface::CaptureWindow(list.m_hWnd));
    // With no sort colour, column 1 of row 0 matches the plain reference.
    EXPECT_EQ(clrRow0, at(0, 1));
}

// ---------------------------------------------------------------------------
// The list view

TEST(ListView, AViewMadeByItsClassGetsTheHeaderAndSorts)
{
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateAt(60, 60, 400, 300));
    // Made through its runtime class, as MFC's dynamic creation does.
    auto* pView = static_cast<CTiListView*>(RUNTIME_CLASS(CTiListView)->CreateObject());
    ASSERT_NE(nullptr, pView);
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), &parent, 77));
    CListCtrl& list = pView->GetListCtrl();
    EXPECT_TRUE(list.GetStyle() & LVS_OWNERDRAWFIXED);
    ASSERT_NE(nullptr, pView->GetHeaderCtrl());
    // The header the view reports is the list view's own header window.
    EXPECT_EQ(reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER)), pView->GetHeaderCtrl()->GetSafeHwnd());
    list.InsertColumn(0, _T("N"), LVCFMT_LEFT, 80);
    for (LPCTSTR lpszText : {_T("2"), _T("10"), _T("1")})
        list.InsertItem(list.GetItemCount(), lpszText);
    pView->SetColumnSortStype(0, TiSortInteger);
    // Sorting descending as integers gives 10, 2, 1.
    pView->SortList(0, false, TRUE);
    EXPECT_STREQ(_T("10"), list.GetItemText(0, 0));
    EXPECT_STREQ(_T("1"), list.GetItemText(2, 0));
    pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pView->DestroyWindow();
    delete pView;
    parent.DestroyWindow();
}

} // namespace
