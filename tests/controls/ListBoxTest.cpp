// ListBoxTest.cpp - CTiListBoxEx, CTiCheckListBox and CTiListBox: item
// records that travel with their items through inserts, deletes and moves,
// disabled items that cannot be selected, check boxes toggled by a click on
// the box (and only there), exclusive checking with its notification, and
// sorting by text with the data values kept.
#include "ListSupport.h"
#include "MessagePump.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A parent that counts the check-change notifications of its list boxes.
class CCheckParent : public CRecordingParent
{
public:
    // Counts only the check-change notifications. A click on the box adds one, while SetCheck and
    // a click on the text add none: the count is 1 after the first box click, stays 1 through the
    // SetCheck calls and reaches 3 after two more box clicks.
    int nChanges = 0;

protected:
    // The notification code sits in the high word of wParam. The count is taken before the call is
    // passed on, so the base CRecordingParent still records every command.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == TI_CLBN_CHKCHANGE)
            ++nChanges;
        return CRecordingParent::OnCommand(wParam, lParam);
    }
};

class ListBoxTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(parent.CreateAt(60, 60, 300, 260)); }
    void TearDown() override { parent.DestroyWindow(); }

    // Reads every item's text in index order, so a whole list can be compared in one EXPECT_EQ. An
    // empty box gives an empty vector.
    static std::vector<std::wstring> Texts(const CListBox& box)
    {
        std::vector<std::wstring> texts;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetText(i, text);
            texts.emplace_back(static_cast<LPCTSTR>(text));
        }
        return texts;
    }

    CCheckParent parent;
};

TEST_F(ListBoxTest, ItemRecordsTravelWithTheirItems)
{
    CTiListBoxEx box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 200, 200), &parent, 300));
    for (LPCTSTR lpszText : {_T("a"), _T("b"), _T("c"), _T("d")})
        box.AddString(lpszText);
    // Only "b" gets data, colour, bold and image. After each step the item carrying these four
    // values must be "b", and every other item must stay plain.
    box.SetItemData(1, 11);
    box.SetItemTextColor(1, RGB(200, 0, 0));
    box.SetItemBold(1, TRUE);
    box.SetItemImage(1, 3);

    struct Step
    {
        const char* name;
        // The call's result is ignored by the loop; only the resulting texts and the expected
        // index of "b" are checked.
        int (*run)(CTiListBoxEx&);
        int nExpected;    // the index of "b" afterwards
        std::vector<std::wstring> texts;
    };
    // The steps run in order on the same box, each from the state the previous one left. For
    // example, after "insert before" "b" is at 2, and "move down" swaps it with "c", putting it at
    // 3.
    const Step steps[] = {
        {"insert before", [](CTiListBoxEx& b) { return b.InsertString(0, _T("z")); }, 2, {L"z", L"a", L"b", L"c", L"d"}},
        {"move down", [](CTiListBoxEx& b) { return b.MoveDown(2); }, 3, {L"z", L"a", L"c", L"b", L"d"}},
        {"move to the top", [](CTiListBoxEx& b) { return b.MoveTop(3); }, 0, {L"b", L"z", L"a", L"c", L"d"}},
        {"move to the bottom", [](CTiListBoxEx& b) { return b.MoveBottom(0); }, 4, {L"z", L"a", L"c", L"d", L"b"}},
        {"move up", [](CTiListBoxEx& b) { return b.MoveUp(4); }, 3, {L"z", L"a", L"c", L"b", L"d"}},
        {"delete before", [](CTiListBoxEx& b) { return b.DeleteString(0); }, 2, {L"a", L"c", L"b", L"d"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run(box);
        EXPECT_EQ(step.texts, Texts(box));
        const int nIndex = step.nExpected;
        EXPECT_EQ(11u, box.GetItemData(nIndex));
        EXPECT_EQ(RGB(200, 0, 0), box.GetItemTextColor(nIndex));
        EXPECT_TRUE(box.GetItemBold(nIndex));
        EXPECT_EQ(3, box.GetItemImage(nIndex));
        // A record tied to an index rather than to its item would leave some other item bold after
        // a move, and this check would catch it.
        for (int i = 0; i < box.GetCount(); ++i) {
            if (i != nIndex) {
                EXPECT_FALSE(box.GetItemBold(i));
            }
        }
    }
    // Moves past either end fail and change nothing.
    EXPECT_EQ(-1, box.MoveUp(0));
    // The last item cannot move down, and MoveItem names index 9, which is beyond the four items
    // left.
    EXPECT_EQ(-1, box.MoveDown(box.GetCount() - 1));
    EXPECT_EQ(-1, box.MoveItem(9, 0));
    // With no items left, the getter for index 0 answers TI_CLR_NONE and the setter fails.
    box.ResetContent();
    EXPECT_EQ(TI_CLR_NONE, box.GetItemTextColor(0));
    EXPECT_FALSE(box.SetItemBold(0, TRUE));
    box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

TEST_F(ListBoxTest, ADisabledItemCannotBeSelected)
{
    CTiListBoxEx box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 301));
    for (LPCTSTR lpszText : {_T("a"), _T("b"), _T("c")})
        box.AddString(lpszText);
    // Selects "a" first, so there is a selection for the disabled item to fall back to.
    box.SetCurSel(0);
    box.EnableItem(1, FALSE);
    EXPECT_FALSE(box.IsItemEnabled(1));
    EXPECT_EQ(LB_ERR, box.SetCurSel(1));
    EXPECT_EQ(0, box.GetCurSel());
    // A click on it goes back to the previous selection.
    CRect rect;
    box.GetItemRect(1, &rect);
    // The press and release hit the centre of the disabled item. PumpPending then runs any posted
    // messages, so a selection restored after the click is seen by the next check.
    box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    box.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    PumpPending();
    EXPECT_EQ(0, box.GetCurSel());
    box.EnableItem(1, TRUE);
    EXPECT_EQ(1, box.SetCurSel(1));
}

TEST_F(ListBoxTest, AClickOnTheBoxTogglesTheCheckAndExclusiveChecksStayAlone)
{
    CTiCheckListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 302));
    for (LPCTSTR lpszText : {_T("a"), _T("b"), _T("c")})
        box.AddString(lpszText);
    CRect rect;
    box.GetItemRect(1, &rect);
    // Both points lie at item 1's vertical centre. onBox is 8 pixels in from the left edge, where
    // the box is drawn; onText is 80 pixels in, on the text.
    const LPARAM onBox = MAKELPARAM(rect.left + 8, rect.CenterPoint().y);
    const LPARAM onText = MAKELPARAM(rect.left + 80, rect.CenterPoint().y);
    box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, onBox);
    box.SendMessage(WM_LBUTTONUP, 0, onBox);
    EXPECT_EQ(1, box.GetCheck(1));
    EXPECT_EQ(1, parent.nChanges);
    box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, onText);
    box.SendMessage(WM_LBUTTONUP, 0, onText);
    // A click on the text selects item 1 but leaves its check as it was.
    EXPECT_EQ(1, box.GetCheck(1));
    EXPECT_EQ(1, box.GetCurSel());

    box.SetCheck(0, 1);
    box.SetCheck(2, 1);
    // All three items are checked at this point, so exclusive mode has others to clear.
    EXPECT_EQ((std::vector<int>{1, 1, 1}), (std::vector<int>{box.GetCheck(0), box.GetCheck(1), box.GetCheck(2)}));
    box.EnableExclusive(TRUE);
    box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, onBox);   // unchecks 1
    box.SendMessage(WM_LBUTTONUP, 0, onBox);
    box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, onBox);   // checks 1 alone
    box.SendMessage(WM_LBUTTONUP, 0, onBox);
    // The second box click checks 1 and clears 0 and 2. That makes 1 + 2 = 3 notifications in all.
    EXPECT_EQ((std::vector<int>{0, 1, 0}), (std::vector<int>{box.GetCheck(0), box.GetCheck(1), box.GetCheck(2)}));
    EXPECT_EQ(3, parent.nChanges);
    // The space bar toggles the selected item.
    box.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(0, box.GetCheck(1));
    // Index 7 is past the three items, so SetCheck fails.
    EXPECT_FALSE(box.SetCheck(7, 1));
}

struct SortCase
{
    const char* name;
    bool ascending;
    std::vector<std::wstring> sorted;
};

TEST_F(ListBoxTest, Dynamic2SortOrdersByTextKeepingDataAndSelection)
{
    CTiListBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 303));
    // Every item's data is its position in this vector. "Apple" is capitalised, so the expected
    // orders show that case is ignored: "Apple" comes before "banana".
    const std::vector<std::wstring> texts = {L"pear", L"Apple", L"fig", L"banana"};
    const SortCase cases[] = {
        {"ascending", true, {L"Apple", L"banana", L"fig", L"pear"}},
        {"descending", false, {L"pear", L"fig", L"banana", L"Apple"}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the same unsorted items, because both cases share the box.
        box.ResetContent();
        for (size_t i = 0; i < texts.size(); ++i)
            box.SetItemData(box.AddString(texts[i].c_str()), i);
        // The box has no sort style, so index 2 is "fig"; the selection must stay on "fig" after
        // the sort.
        box.SetCurSel(2);
        box.Dynamic2Sort(c.ascending);
        EXPECT_EQ(c.sorted, Texts(box));
        for (int i = 0; i < box.GetCount(); ++i)
            EXPECT_EQ(texts[box.GetItemData(i)], Texts(box)[static_cast<size_t>(i)]);
        CString selected;
        box.GetText(box.GetCurSel(), selected);
        EXPECT_STREQ(_T("fig"), selected);
    }
}

} // namespace
