// DateTest.cpp - CTiMyTime's calendar and the free date functions.
#include <Orbal.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Seconds in one day, to turn expected day counts into second differences.
const __int64 kDay = 86400;

TEST(CTiMyTime, LeapYearRule)
{
    // Divisible by 4 makes a leap year, except centuries unless divisible by 400; year 0 is the
    // exception here and is not leap, while -4 and -400 are.
    struct Case { __int64 year; bool leap; } cases[] = {
        {0, false}, {4, true}, {1900, false}, {2000, true}, {2011, false}, {2012, true},
        {-4, true}, {-100, false}, {-400, true}, {1, false}, {1000000000, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.leap, CTiMyTime::IsLeapYear(c.year)) << c.year;
}

TEST(CTiMyTime, LeapYearCountsOverRanges)
{
    // Both ends are inclusive and a first after last gives 0; {-4, 4} counts only -4 and 4 since
    // year 0 is not leap; 1..1000000000 gives 250000000 - 10000000 + 2500000 = 242500000.
    struct Case { __int64 first, last, count; } cases[] = {
        {2001, 2000, 0}, {1, 4, 1}, {1, 100, 24}, {1, 400, 97}, {0, 4, 1}, {-4, 4, 2},
        {-400, -1, 97}, {2000, 2000, 1}, {1, 1000000000, 242500000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.count, CTiMyTime::GetRangeLeapYearCount(c.first, c.last)) << c.first << ".." << c.last;
}

TEST(CTiMyTime, DifferencesAcrossLeapDays)
{
    // Since year 0 is not leap, 0 to 1 is 365 days, while -4 to -3 is 366; 1 to 401 is one full
    // 400-year cycle of 146097 days.
    struct Case { int y1, m1, d1, y2, m2, d2; __int64 days; } cases[] = {
        {2012, 2, 28, 2012, 3, 1, 2}, {2011, 2, 28, 2011, 3, 1, 1}, {1900, 2, 28, 1900, 3, 1, 1},
        {2000, 2, 28, 2000, 3, 1, 2}, {2011, 1, 1, 2012, 1, 1, 365}, {2012, 1, 1, 2013, 1, 1, 366},
        {2012, 12, 31, 2013, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 365}, {-1, 1, 1, 0, 1, 1, 365},
        {-4, 1, 1, -3, 1, 1, 366}, {1, 1, 1, 401, 1, 1, 146097},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.days * kDay, CTiMyTime::GetTotalSeconds(c.y2, c.m2, c.d2, 0, 0, 0) -
                                     CTiMyTime::GetTotalSeconds(c.y1, c.m1, c.d1, 0, 0, 0))
            << c.y1 << "-" << c.m1 << "-" << c.d1 << " to " << c.y2 << "-" << c.m2 << "-" << c.d2;
    }
    EXPECT_EQ(1, CTiMyTime::GetTotalSeconds(2011, 1, 1, 0, 0, 1) - CTiMyTime::GetTotalSeconds(2011, 1, 1, 0, 0, 0));
    // The count of seconds starts at midnight on 1 January of year 0.
    EXPECT_EQ(0, CTiMyTime::GetTotalSeconds(0, 1, 1, 0, 0, 0));
    // Hours are not range-checked here: hour 25 of one day carries into 01:00 of the next.
    EXPECT_EQ(CTiMyTime::GetTotalSeconds(2011, 1, 2, 1, 0, 0), CTiMyTime::GetTotalSeconds(2011, 1, 1, 25, 0, 0));
}

// Every date reads back unchanged, 31 December of leap years and dates before
// year 0 included.
TEST(CTiMyTime, DataItemsGiveBackEveryDate)
{
    struct Case { int year, month, day, hour, minute, second; } cases[] = {
        {2012, 12, 31, 23, 59, 59}, {2012, 2, 29, 12, 0, 0}, {2013, 1, 1, 0, 0, 0}, {2011, 12, 31, 0, 0, 0},
        {0, 1, 1, 0, 0, 0}, {0, 12, 31, 23, 59, 59}, {1, 1, 1, 0, 0, 0}, {1900, 3, 1, 6, 7, 8},
        {2000, 12, 31, 1, 2, 3}, {-1, 12, 31, 23, 59, 59}, {-4, 2, 29, 0, 0, 0}, {-400, 3, 1, 10, 20, 30},
        {9999, 12, 31, 23, 59, 59}, {1000000000, 12, 31, 12, 30, 0}, {-1000000000, 1, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day);
        CTiMyTime time(c.year, c.month, c.day, c.hour, c.minute, c.second);
        __int64 year;
        int month, day, hour, minute, second;
        // Splits the stored seconds back into fields, with the year as __int64 so the billion-year
        // cases fit.
        time.GetDataItems(year, month, day, hour, minute, second);
        EXPECT_EQ(c.year, year);
        EXPECT_EQ(c.month, month);
        EXPECT_EQ(c.day, day);
        EXPECT_EQ(c.hour, hour);
        EXPECT_EQ(c.minute, minute);
        EXPECT_EQ(c.second, second);
        EXPECT_EQ(c.year, time.GetYear());
    }
}

TEST(CTiMyTime, DataItemsReportTheLeapYearsBefore)
{
    __int64 year;
    int month, day, hour, minute, second;
    // The return counts leap years before the date: for 101 it is years 1..100, 24; for year 4
    // none, since 4 itself is not before; for -4 it is -1, minus the leap years from -4 to -1.
    EXPECT_EQ(24, CTiMyTime(101, 1, 1, 0, 0, 0).GetDataItems(year, month, day, hour, minute, second));
    EXPECT_EQ(0, CTiMyTime(4, 6, 1, 0, 0, 0).GetDataItems(year, month, day, hour, minute, second));
    EXPECT_EQ(-1, CTiMyTime(-4, 6, 1, 0, 0, 0).GetDataItems(year, month, day, hour, minute, second));
}

TEST(CTiMyTime, ArithmeticByUnits)
{
    CTiMyTime time(2012, 2, 28, 23, 0, 0);
    const __int64 start = time.GetTimeData();
    // The second argument chooses adding (true) or subtracting (false), so a day down and a day up
    // return to the start.
    time.AddDecDay(1, false);
    time.AddDecDay(1, true);
    EXPECT_EQ(start, time.GetTimeData());

    // Two hours past 23:00 on the 28th lands on the leap day at 01:00.
    time.AddDecHour(2, true);
    EXPECT_EQ(CTiMyTime(2012, 2, 29, 1, 0, 0).GetTimeData(), time.GetTimeData());
    // 01:00 less 61 minutes is 23:59 on the 28th; adding 86400 seconds then gives 23:59 on the
    // 29th.
    time.AddDecMinute(61, false);
    time.AddDecSecond(3600 * 24, true);
    EXPECT_EQ(CTiMyTime(2012, 2, 29, 23, 59, 0).GetTimeData(), time.GetTimeData());
    // 10000000000 hours is 36000000000000 seconds, which fits in 64 bits, so adding and
    // subtracting it loses nothing.
    time.AddDecHour(10000000000LL, true);
    time.AddDecHour(10000000000LL, false);
    EXPECT_EQ(CTiMyTime(2012, 2, 29, 23, 59, 0).GetTimeData(), time.GetTimeData());
}

TEST(CTiMyTime, YearsMoveTheCalendarDate)
{
    // Years move the calendar date and keep the time of day; 29 February going to a year without
    // one becomes 28 February, and 2000 minus 2001 passes through year 0 to -1.
    struct Case { int from[3]; int years; bool add; int to[3]; } cases[] = {
        {{2011, 1, 1}, 1, true, {2012, 1, 1}}, {{2012, 1, 1}, 1, true, {2013, 1, 1}},
        {{2012, 3, 1}, 1, true, {2013, 3, 1}}, {{2012, 2, 29}, 1, true, {2013, 2, 28}},
        {{2012, 2, 29}, 4, true, {2016, 2, 29}}, {{2013, 3, 1}, 1, false, {2012, 3, 1}},
        {{2000, 6, 15}, 2001, false, {-1, 6, 15}}, {{2012, 5, 5}, 0, true, {2012, 5, 5}},
    };
    for (const Case& c : cases) {
        CTiMyTime time(c.from[0], c.from[1], c.from[2], 8, 9, 10);
        time.AddDecYear(c.years, c.add);
        EXPECT_EQ(CTiMyTime(c.to[0], c.to[1], c.to[2], 8, 9, 10).GetTimeData(), time.GetTimeData())
            << c.from[0] << "-" << c.from[1] << "-" << c.from[2] << (c.add ? " + " : " - ") << c.years;
    }
}

// The date library's range errors cross from Orbal.dll into the application
// as exceptions it can catch, with the library's own messages.
TEST(CTiMyTime, InvalidDatesThrowCatchableRangeErrors)
{
    // Each constructor call must throw std::out_of_range with exactly this text; month is checked
    // before day, and 29 February fails in 2011, 1900 and year 0.
    struct Case { int year, month, day; const char* message; } cases[] = {
        {2011, 13, 1, "Month number is out of range 1..12"},
        {2011, 0, 1, "Month number is out of range 1..12"},
        {2011, 65537, 1, "Month number is out of range 1..12"},
        {2011, 1, 32, "Day of month value is out of range 1..31"},
        {2011, 1, 0, "Day of month value is out of range 1..31"},
        {2011, 2, 29, "Day of month is not valid for year"},
        {1900, 2, 29, "Day of month is not valid for year"},
        {0, 2, 29, "Day of month is not valid for year"},
        {2011, 4, 31, "Day of month is not valid for year"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day);
        try {
            CTiMyTime time(c.year, c.month, c.day, 0, 0, 0);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(c.message), e.what());
        }
    }
    // The same leap day in a leap year builds without throwing.
    EXPECT_NO_THROW(CTiMyTime(2012, 2, 29, 0, 0, 0));
}

TEST(CTiMyTime, DefaultIsTheLocalTimeNow)
{
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    CTiMyTime now;
    const __int64 expected = CTiMyTime::GetTotalSeconds(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    // Two seconds leave room for the clock to tick between the two readings.
    EXPECT_LE(std::abs(now.GetTimeData() - expected), 2);
    CTiMyTime copy(now);
    EXPECT_EQ(now.GetTimeData(), copy.GetTimeData());
}

TEST(DateFunctions, CurrentTimeFromEitherClock)
{
    const CTime local = tiGetCurrentTime(TRUE);
    EXPECT_LE(std::abs(local.GetTime() - CTime::GetCurrentTime().GetTime()), 2);
    SYSTEMTIME utc;
    ::GetSystemTime(&utc);
    // Only the year of the UTC reading is compared, since the hour differs from local time by the
    // zone offset.
    EXPECT_EQ(utc.wYear, tiGetCurrentTime(FALSE).GetYear());

    // The two formats are applied in turn and joined, giving a four-digit year, a dash and a
    // two-digit month.
    const CString text = tiGetCurrentTime(L"%Y-", L"%m", TRUE);
    CString expected;
    expected.Format(L"%04d-%02d", local.GetYear(), local.GetMonth());
    EXPECT_EQ(expected, text);
    // Without a second format the time of day follows the first.
    const CString withTime = tiGetCurrentTime(L"%Y ", nullptr, TRUE);
    // "%Y " gives 5 characters and the time of day adds 8 as hours:minutes:seconds, 13 in all,
    // with colons at 7 and 10.
    ASSERT_EQ(13, withTime.GetLength());
    EXPECT_EQ(L':', withTime[7]);
    EXPECT_EQ(L':', withTime[10]);
}

TEST(DateFunctions, OleDatesConvertAndParse)
{
    const COleDateTime date(2009, 7, 14, 8, 30, 15);
    ASSERT_EQ(COleDateTime::valid, date.GetStatus());
    const CTime time = tiCOleDateTime2CTime(date);
    EXPECT_EQ(2009, time.GetYear());
    EXPECT_EQ(7, time.GetMonth());
    EXPECT_EQ(14, time.GetDay());
    EXPECT_EQ(8, time.GetHour());
    EXPECT_EQ(30, time.GetMinute());
    EXPECT_EQ(15, time.GetSecond());

    // Text in the user's locale format, whichever locale the run uses.
    const CString text = date.Format();
    ASSERT_FALSE(text.IsEmpty());
    // Parsing the text made by Format must give back the same value, so the test holds under
    // whatever locale the run uses.
    const COleDateTime parsed = tiString2OleDateTime(text);
    ASSERT_EQ(COleDateTime::valid, parsed.GetStatus()) << (LPCTSTR)text;
    EXPECT_EQ(date, parsed) << (LPCTSTR)text;
    EXPECT_EQ(COleDateTime::invalid, tiString2OleDateTime(L"not a date").GetStatus());
    // COleDateTime marks an impossible date as invalid instead of throwing, unlike CTiMyTime.
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(2011, 2, 29, 0, 0, 0).GetStatus());
}

TEST(DateFunctions, FileTimesCompare)
{
    TCHAR temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const CString older = CString(temp) + L"orbal_older.txt", newer = CString(temp) + L"orbal_newer.txt";
    for (const CString& path : {older, newer}) {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write("x", 1);
    }
    // Fields in SYSTEMTIME order: year, month, day of week, day, hour, minute, second,
    // milliseconds; the late time differs only by one year.
    SYSTEMTIME st = {2009, 7, 0, 14, 8, 30, 15, 0};
    FILETIME early, late;
    ::SystemTimeToFileTime(&st, &early);
    st.wYear = 2010;
    ::SystemTimeToFileTime(&st, &late);
    ASSERT_TRUE(tiSetFileTime(older, early, early, early));
    ASSERT_TRUE(tiSetFileTime(newer, late, late, late));

    // True only when the first file is strictly newer: the same file, or a missing file on either
    // side, gives false.
    EXPECT_TRUE(tiCompareFileTime(newer, older));
    EXPECT_FALSE(tiCompareFileTime(older, newer));
    EXPECT_FALSE(tiCompareFileTime(older, older));
    EXPECT_FALSE(tiCompareFileTime(newer, L"Z:\\missing\\file"));
    EXPECT_FALSE(tiCompareFileTime(L"Z:\\missing\\file", older));

    // One hundred days after early lies between the two files' times; against a missing file this
    // overload gives true.
    const COleDateTime between(COleDateTime(early) + COleDateTimeSpan(100, 0, 0, 0));
    EXPECT_TRUE(tiCompareFileTime(between, older));
    EXPECT_FALSE(tiCompareFileTime(between, newer));
    EXPECT_TRUE(tiCompareFileTime(between, L"Z:\\missing\\file"));
    ::DeleteFileW(older);
    ::DeleteFileW(newer);
}

} // namespace
