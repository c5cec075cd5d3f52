// CommonControlsTest.cpp - the date and time picker and the month calendar
// of afxdtctl.h, with their data exchange, and CListCtrl::SetItem with
// separate arguments.
#include <afxcmn.h>
#include <afxdtctl.h>

#include "resource.h"

#include <gtest/gtest.h>

namespace {

// The id of each control the tests create; a second control uses kControlId + 1.
constexpr UINT kControlId = 3000;

// Controls live on a hidden dialog of the tests' template.
class ControlsTest : public ::testing::Test
{
protected:
    // Creates the dialog modelessly from the template, and TearDown destroys it, so each test gets
    // a new parent.
    void SetUp() override { ASSERT_TRUE(m_parent.Create(IDD_PROGRAM)); }
    void TearDown() override { m_parent.DestroyWindow(); }

    CDialog m_parent;
};

TEST_F(ControlsTest, DateTimePickerTakesAndGivesTimes)
{
    CDateTimeCtrl picker;
    // DTS_SHOWNONE lets the picker hold no time, which the null SetTime below depends on.
    ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, CRect(0, 0, 160, 24), &m_parent, kControlId));

    const CTime when(2024, 2, 29, 13, 45, 10);
    // A leap day with seconds, which must come back unchanged through CTime.
    ASSERT_TRUE(picker.SetTime(&when));
    CTime read;
    EXPECT_EQ(static_cast<DWORD>(GDT_VALID), picker.GetTime(read));
    EXPECT_EQ(when, read);

    ASSERT_TRUE(picker.SetTime(COleDateTime(1999, 12, 31, 23, 59, 58)));
    COleDateTime oleRead;
    ASSERT_TRUE(picker.GetTime(oleRead));
    EXPECT_EQ(COleDateTime(1999, 12, 31, 23, 59, 58), oleRead);

    // A picker that may hold no time: cleared, it says so and leaves the value alone.
    ASSERT_TRUE(picker.SetTime(static_cast<const CTime*>(nullptr)));
    EXPECT_EQ(static_cast<DWORD>(GDT_NONE), picker.GetTime(read));
    EXPECT_EQ(when, read);
    // The COleDateTime overload returns false when no time is set.
    EXPECT_FALSE(picker.GetTime(oleRead));

    const CTime first(2020, 1, 1, 0, 0, 0);
    const CTime last(2030, 12, 31, 0, 0, 0);
    ASSERT_TRUE(picker.SetRange(&first, &last));
    CTime readFirst;
    CTime readLast;
    // With both bounds set, both flags are reported; only the years of the bounds are compared.
    EXPECT_EQ(static_cast<DWORD>(GDTR_MIN | GDTR_MAX), picker.GetRange(&readFirst, &readLast));
    EXPECT_EQ(first.GetYear(), readFirst.GetYear());
    EXPECT_EQ(last.GetYear(), readLast.GetYear());
    ASSERT_TRUE(picker.SetRange(&first, nullptr));
    // A null upper bound leaves only GDTR_MIN set.
    EXPECT_EQ(static_cast<DWORD>(GDTR_MIN), picker.GetRange(&readFirst, &readLast));

    ASSERT_TRUE(picker.SetFormat(L"yyyy'-'MM'-'dd"));
}

TEST_F(ControlsTest, MonthCalendarSelectsDaysAtMidnight)
{
    CMonthCalCtrl calendar;
    ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 200), &m_parent, kControlId));
    ASSERT_TRUE(calendar.SetCurSel(CTime(2023, 7, 14, 18, 30, 0)));
    CTime day;
    ASSERT_TRUE(calendar.GetCurSel(day));
    // The 18:30 selection must read back as midnight of the same day.
    EXPECT_EQ(CTime(2023, 7, 14, 0, 0, 0), day);
    COleDateTime oleDay;
    ASSERT_TRUE(calendar.GetCurSel(oleDay));
    EXPECT_EQ(COleDateTime(2023, 7, 14, 0, 0, 0), oleDay);

    int nOld = -1;
    // nOld receives the previous first day of the week.
    ASSERT_TRUE(calendar.SetFirstDayOfWeek(2, &nOld));
    BOOL bLocal = TRUE;
    EXPECT_EQ(2, calendar.GetFirstDayOfWeek(&bLocal));
}

TEST_F(ControlsTest, DataExchangeMovesTimesBothWays)
{
    CDateTimeCtrl picker;
    CMonthCalCtrl calendar;
    ASSERT_TRUE(picker.Create(WS_CHILD, CRect(0, 0, 160, 24), &m_parent, kControlId));
    ASSERT_TRUE(calendar.Create(WS_CHILD, CRect(0, 30, 250, 230), &m_parent, kControlId + 1));

    CTime pickerTime(2021, 5, 6, 7, 8, 9);
    COleDateTime calendarDay(2022, 11, 12, 0, 0, 0);
    // FALSE moves the variables into the controls, and TRUE below reads the controls back into new
    // variables.
    CDataExchange load(&m_parent, FALSE);
    DDX_DateTimeCtrl(&load, kControlId, pickerTime);
    DDX_MonthCalCtrl(&load, kControlId + 1, calendarDay);

    CTime pickerBack;
    COleDateTime calendarBack;
    CDataExchange save(&m_parent, TRUE);
    DDX_DateTimeCtrl(&save, kControlId, pickerBack);
    DDX_MonthCalCtrl(&save, kControlId + 1, calendarBack);
    EXPECT_EQ(pickerTime, pickerBack);
    EXPECT_EQ(calendarDay, calendarBack);
}

TEST_F(ControlsTest, ListSetItemWithSeparateArguments)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 200, 100), &m_parent, kControlId));
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 80);
    list.InsertColumn(1, L"Size", LVCFMT_LEFT, 80);
    ASSERT_EQ(0, list.InsertItem(0, L"first"));
    ASSERT_EQ(1, list.InsertItem(1, L"second"));

    // The arguments are the item, subitem, mask, text, image, state, state mask and lParam; only
    // the text is set here.
    ASSERT_TRUE(list.SetItem(0, 1, LVIF_TEXT, L"12 KB", 0, 0, 0, 0));
    EXPECT_STREQ(L"12 KB", list.GetItemText(0, 1));
    ASSERT_TRUE(list.SetItem(1, 0, LVIF_TEXT | LVIF_IMAGE | LVIF_STATE | LVIF_PARAM, L"renamed", 3, LVIS_SELECTED,
                             LVIS_SELECTED, 77));
    EXPECT_STREQ(L"renamed", list.GetItemText(1, 0));
    EXPECT_EQ(77u, list.GetItemData(1));
    EXPECT_EQ(static_cast<UINT>(LVIS_SELECTED), list.GetItemState(1, LVIS_SELECTED));
    LVITEMW item = {};
    // GetItem fills only the fields that this mask names.
    item.mask = LVIF_IMAGE | LVIF_INDENT;
    item.iItem = 1;
    ASSERT_TRUE(list.GetItem(&item));
    EXPECT_EQ(3, item.iImage);
    // Only what the mask names changes.
    EXPECT_STREQ(L"12 KB", list.GetItemText(0, 1));
    // Item 0's data stays 0 because none of its masks named LVIF_PARAM.
    EXPECT_EQ(0u, list.GetItemData(0));
    // The ninth argument sets the indent, which only LVIF_INDENT applies.
    ASSERT_TRUE(list.SetItem(0, 0, LVIF_INDENT, nullptr, 0, 0, 0, 0, 2));
    item.iItem = 0;
    ASSERT_TRUE(list.GetItem(&item));
    EXPECT_EQ(2, item.iIndent);
    // An item that is not there.
    EXPECT_FALSE(list.SetItem(5, 0, LVIF_TEXT, L"none", 0, 0, 0, 0));
}

} // namespace
