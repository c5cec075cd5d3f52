// TimeTypesTest.cpp - the framework's CTime, CTimeSpan, COleDateTime and
// CFile as the file and date utilities use them.
#include <Orbal.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CTime, ConvertsExactlyBetweenFileTimesAndSeconds)
{
    // Each case is a UTC calendar time and the seconds since 1970 that CTime must hold for it.
    // 2147483648 is 2^31, one past the largest signed 32-bit value. The 1969 case is one second
    // before 1970, so it must come back as -1.
    struct Case { WORD year, month, day, hour, minute, second; __time64_t expected; } cases[] = {
        {1970, 1, 1, 0, 0, 0, 0},
        {2009, 7, 14, 8, 30, 15, 1247560215},
        {2038, 1, 19, 3, 14, 8, 2147483648LL},   // past the 32-bit limit
        {1969, 12, 31, 23, 59, 59, -1},
    };
    for (const Case& c : cases) {
        // The day-of-week field is left 0 because SystemTimeToFileTime ignores it, and
        // milliseconds are 0 so the round trip can be exact to the second.
        SYSTEMTIME st = {c.year, c.month, 0, c.day, c.hour, c.minute, c.second, 0};
        FILETIME ft;
        ASSERT_TRUE(::SystemTimeToFileTime(&st, &ft));
        CTime time(ft);
        EXPECT_EQ(c.expected, time.GetTime()) << c.year;
        FILETIME back;
        // Converting back must give the very same FILETIME, so neither direction may round or
        // shift the value.
        time.GetAsFileTime(back);
        EXPECT_EQ(0, ::CompareFileTime(&ft, &back)) << c.year;
    }
}

TEST(CTime, CalendarFieldsAndFormatInLocalTime)
{
    // The constructor takes its fields in local time and the getters read in local time, so each
    // getter must return exactly what was passed.
    CTime time(2012, 2, 29, 13, 5, 9);
    EXPECT_EQ(2012, time.GetYear());
    EXPECT_EQ(2, time.GetMonth());
    EXPECT_EQ(29, time.GetDay());
    EXPECT_EQ(13, time.GetHour());
    EXPECT_EQ(5, time.GetMinute());
    EXPECT_EQ(9, time.GetSecond());
    // GetDayOfWeek counts Sunday as 1.
    EXPECT_EQ(4, time.GetDayOfWeek());   // a Wednesday
    EXPECT_STREQ(L"2012-02-29 13:05:09", time.Format(L"%Y-%m-%d %H:%M:%S"));
    SYSTEMTIME st;
    ASSERT_TRUE(time.GetAsSystemTime(st));
    // A round trip through SYSTEMTIME must give an equal CTime.
    EXPECT_EQ(time, CTime(st));

    // From 29 Feb 13:05:09 to 1 Mar 14:06:10 is 1 day 1 h 1 min 1 s, so GetDays gives 1 and
    // GetTotalHours gives 24 + 1 = 25.
    const CTimeSpan span = CTime(2012, 3, 1, 14, 6, 10) - time;
    EXPECT_EQ(1, span.GetDays());
    EXPECT_EQ(25, span.GetTotalHours());
    // %D is the whole-day count, and %% gives a literal percent sign.
    EXPECT_STREQ(L"1 days 01:01:01 100%", span.Format(L"%D days %H:%M:%S 100%%"));
    EXPECT_EQ(CTime(2012, 3, 1, 14, 6, 10), time + span);
}

TEST(COleDateTime, ArithmeticIsContinuousBefore1899)
{
    // Before 30 December 1899 an automation date counts its time of day forward
    // from a negative whole day.
    const COleDateTime base(1899, 12, 30, 0, 0, 0);
    EXPECT_DOUBLE_EQ(0.0, base.m_dt);
    const COleDateTime earlier = base - COleDateTimeSpan(0, 18, 0, 0);
    // 18 hours before midnight is 06:00 on 29 December. That is stored as day -1 plus a forward
    // fraction of 0.25, written -1.25, not the -0.75 a plain subtraction would give.
    EXPECT_DOUBLE_EQ(-1.25, earlier.m_dt);
    EXPECT_EQ(29, earlier.GetDay());
    EXPECT_EQ(6, earlier.GetHour());
    // Comparison and difference must undo that encoding, so the gap comes out as 0.75 days, not
    // 1.25.
    EXPECT_TRUE(earlier < base);
    EXPECT_NEAR(0.75, (base - earlier).GetTotalDays(), 1e-9);

    // Far before the base, adding one whole day must change only the date and keep the 12:00 time
    // of day.
    const COleDateTime date(1800, 3, 1, 12, 0, 0);
    const COleDateTime next = date + COleDateTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(2, next.GetDay());
    EXPECT_EQ(12, next.GetHour());
    // 31 + 28 + 1 = 60.
    EXPECT_EQ(60, date.GetDayOfYear());   // 1800 is no leap year
    EXPECT_STREQ(L"1800-03-01 12:00:00", date.Format(L"%Y-%m-%d %H:%M:%S"));
}

TEST(COleDateTime, InvalidCalendarValuesGiveInvalidDates)
{
    // Each case breaks one rule: no 29 February in 2011, no month 13, no 31 April, no hour 24, and
    // years 99 and 10000 lie outside 100 to 9999.
    struct Case { int year, month, day, hour, minute, second; } cases[] = {
        {2011, 2, 29, 0, 0, 0}, {2011, 13, 1, 0, 0, 0}, {2011, 4, 31, 0, 0, 0},
        {2011, 1, 1, 24, 0, 0}, {99, 1, 1, 0, 0, 0}, {10000, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        COleDateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(COleDateTime::invalid, date.GetStatus()) << c.year << "-" << c.month << "-" << c.day;
        // An invalid date gives -1 from GetYear instead of a year.
        EXPECT_EQ(-1, date.GetYear());
    }
}

TEST(COleDateTime, ArithmeticLeavingYears100To9999GivesInvalidDates)
{
    const COleDateTime last(9999, 12, 31, 23, 59, 59);
    const COleDateTime first(100, 1, 1, 0, 0, 0);
    // Each case adds a span to a date at one end of the range. valid says whether the sum must
    // stay in range, and year says what GetYear then returns. The infinite and NaN spans must also
    // give an invalid sum.
    struct Case { COleDateTime date; COleDateTimeSpan span; bool valid; int year; } const cases[] = {
        {last, COleDateTimeSpan(0, 0, 0, 0), true, 9999},
        {last, COleDateTimeSpan(0, 0, 0, 1), false, -1},
        {last, COleDateTimeSpan(400000, 0, 0, 0), false, -1},
        {first, COleDateTimeSpan(0, 0, 0, 0), true, 100},
        {first, COleDateTimeSpan(0, 0, 0, -1), false, -1},
        {first, COleDateTimeSpan(-5000000, 0, 0, 0), false, -1},
        {COleDateTime(2011, 6, 1, 0, 0, 0), COleDateTimeSpan(HUGE_VAL), false, -1},
        {COleDateTime(2011, 6, 1, 0, 0, 0), COleDateTimeSpan(std::nan("")), false, -1},
    };
    for (const Case& c : cases) {
        const COleDateTime sum = c.date + c.span;
        EXPECT_EQ(c.valid ? COleDateTime::valid : COleDateTime::invalid, sum.GetStatus()) << c.span.m_span;
        EXPECT_EQ(c.year, sum.GetYear()) << c.span.m_span;
        // Subtracting the negated span must give the same status as adding it, so both operators
        // check the range alike.
        const COleDateTime difference = c.date - -c.span;
        EXPECT_EQ(sum.GetStatus(), difference.GetStatus()) << c.span.m_span;
    }
}

TEST(CFile, FailuresThrowFileExceptions)
{
    // A constructor cannot return failure, so a failed open throws a CFileException pointer.
    try {
        CFile file(L"Z:\\no\\such\\folder\\file.txt", CFile::modeRead);
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        // A missing folder maps to badPath, and the Windows error code is kept beside the cause.
        EXPECT_EQ(CFileException::badPath, e->m_cause);
        EXPECT_EQ(ERROR_PATH_NOT_FOUND, e->m_lOsError);
        TCHAR text[256];
        EXPECT_TRUE(e->GetErrorMessage(text, 256));
        // The message text names the file that failed.
        EXPECT_NE(nullptr, wcsstr(text, L"file.txt"));
        e->Delete();
    }
    CFileException error;
    CFile file;
    // Open with an exception object reports failure by returning FALSE and filling that object,
    // without throwing.
    EXPECT_FALSE(file.Open(L"Z:\\no\\such\\file.txt", CFile::modeRead, &error));
    EXPECT_NE(CFileException::none, error.m_cause);
}

} // namespace
