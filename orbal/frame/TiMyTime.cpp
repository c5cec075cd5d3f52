// TiMyTime.cpp - CTiMyTime and the free date functions.
//
// The calendar is computed in closed form: the days before a year follow from
// a count of leap years, and the year of a day count from an estimate that is
// corrected by at most a step or two, so that every operation costs the same
// for year 1 and for year 1,000,000,000. Boost.Date_Time measures the offset
// of a date within its year and rejects invalid months and days.
#include "TiMyTime.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/throw_exception.hpp>

#include <ctime>

namespace {

const __int64 kSecondsPerDay = 86400;

__int64 FloorDiv(__int64 a, __int64 b)
{
    __int64 q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0))
        --q;
    return q;
}

// Years up to n that the divisibility rule alone makes leap (years 1 to n for
// positive n); differences of it count any range.
__int64 RuleCount(__int64 n)
{
    return FloorDiv(n, 4) - FloorDiv(n, 100) + FloorDiv(n, 400);
}

// Days from the start of year 0 to the start of year.
__int64 DaysBeforeYear(__int64 year)
{
    if (year > 0)
        return 365 * year + CTiMyTime::GetRangeLeapYearCount(1, year - 1);
    return 365 * year - CTiMyTime::GetRangeLeapYearCount(year, -1);
}

// The year that holds the day count (days from the start of year 0).
__int64 YearOfDay(__int64 days)
{
    // 146,097 days make 400 Gregorian years; the estimate is off by at most one.
    __int64 year = FloorDiv(days * 400, 146097);
    while (DaysBeforeYear(year) > days)
        --year;
    while (DaysBeforeYear(year + 1) <= days)
        ++year;
    return year;
}

// Days from 1 January to the given day, checked by the date library in a
// proxy year of the same kind, inside its supported range.
__int64 DayOfYear(__int64 year, int month, int day)
{
    // Out-of-range values are rejected before they are narrowed to the
    // library's 16-bit month and day types.
    if (month < 1 || month > 12)
        boost::throw_exception(boost::gregorian::bad_month());
    if (day < 1 || day > 31)
        boost::throw_exception(boost::gregorian::bad_day_of_month());
    const unsigned short proxy = CTiMyTime::IsLeapYear(year) ? 2012 : 2011;
    const boost::gregorian::date date(proxy, static_cast<unsigned short>(month), static_cast<unsigned short>(day));
    return (date - boost::gregorian::date(proxy, 1, 1)).days();
}

__int64 SecondsOf(__int64 year, int month, int day, int hour, int minute, int second)
{
    const __int64 days = DaysBeforeYear(year) + DayOfYear(year, month, day);
    const boost::posix_time::time_duration time =
        boost::posix_time::hours(hour) + boost::posix_time::minutes(minute) + boost::posix_time::seconds(second);
    return days * kSecondsPerDay + time.total_microseconds() / 1000000;
}

int MonthLength(int month, bool leap)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

} // namespace

// --- CTiMyTime --------------------------------------------------------------------------

CTiMyTime::CTiMyTime()
{
    const __time64_t now = _time64(nullptr);
    const struct tm* t = _localtime64(&now);
    m_time = t == nullptr ? 0
                          : GetTotalSeconds(t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min,
                                            t->tm_sec);
}

CTiMyTime::CTiMyTime(__int64 seconds) : m_time(seconds) {}

CTiMyTime::CTiMyTime(int year, int month, int day, int hour, int minute, int second)
    : m_time(GetTotalSeconds(year, month, day, hour, minute, second))
{
}

bool CTiMyTime::IsLeapYear(__int64 year)
{
    return year != 0 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

__int64 CTiMyTime::GetRangeLeapYearCount(__int64 first, __int64 last)
{
    if (first > last)
        return 0;
    __int64 count = RuleCount(last) - RuleCount(first - 1);
    if (first <= 0 && last >= 0)
        --count;   // year 0 passes the rule but is not a leap year
    return count;
}

__int64 CTiMyTime::GetTotalSeconds(int year, int month, int day, int hour, int minute, int second)
{
    return SecondsOf(year, month, day, hour, minute, second);
}

__int64 CTiMyTime::GetYear() const
{
    return YearOfDay(FloorDiv(m_time, kSecondsPerDay));
}

__int64 CTiMyTime::GetDataItems(__int64& year, int& month, int& day, int& hour, int& minute, int& second) const
{
    const __int64 days = FloorDiv(m_time, kSecondsPerDay);
    const int secondOfDay = int(m_time - days * kSecondsPerDay);
    year = YearOfDay(days);
    int dayOfYear = int(days - DaysBeforeYear(year));
    const bool leap = IsLeapYear(year);
    month = 1;
    while (dayOfYear >= MonthLength(month, leap)) {
        dayOfYear -= MonthLength(month, leap);
        ++month;
    }
    day = dayOfYear + 1;
    hour = secondOfDay / 3600;
    minute = secondOfDay / 60 % 60;
    second = secondOfDay % 60;
    return year > 0 ? GetRangeLeapYearCount(1, year - 1) : -GetRangeLeapYearCount(year, -1);
}

void CTiMyTime::AddDecYear(int years, bool add)
{
    if (years == 0)
        return;
    __int64 year;
    int month, day, hour, minute, second;
    GetDataItems(year, month, day, hour, minute, second);
    year += add ? years : -static_cast<__int64>(years);
    if (month == 2 && day == 29 && !IsLeapYear(year))
        day = 28;
    m_time = SecondsOf(year, month, day, hour, minute, second);
}

void CTiMyTime::AddDecDay(int days, bool add)
{
    m_time += (add ? 1 : -1) * static_cast<__int64>(days) * kSecondsPerDay;
}

void CTiMyTime::AddDecHour(__int64 hours, bool add)
{
    m_time += (add ? hours : -hours) * 3600;
}

void CTiMyTime::AddDecMinute(__int64 minutes, bool add)
{
    m_time += (add ? minutes : -minutes) * 60;
}

void CTiMyTime::AddDecSecond(__int64 seconds, bool add)
{
    m_time += add ? seconds : -seconds;
}

// --- free functions -----------------------------------------------------------------------

CTime WINAPI tiGetCurrentTime(BOOL local)
{
    SYSTEMTIME st;
    if (local)
        ::GetLocalTime(&st);
    else
        ::GetSystemTime(&st);
    return CTime(st);
}

CString WINAPI tiGetCurrentTime(LPCTSTR format1, LPCTSTR format2, BOOL local)
{
    const CTime now = tiGetCurrentTime(local);
    const CString second = format2 != nullptr ? CString(format2) : now.Format(L"%H:%M:%S");
    CString format;
    format.Format(L"%s%s", format1 != nullptr ? format1 : L"", static_cast<LPCTSTR>(second));
    return now.Format(format);
}

CTime WINAPI tiCOleDateTime2CTime(const COleDateTime& date)
{
    return CTime(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(),
                 date.GetSecond());
}

COleDateTime WINAPI tiString2OleDateTime(LPCTSTR text)
{
    COleDateTime date;
    date.ParseDateTime(text);
    return date;
}

BOOL WINAPI tiCompareFileTime(const COleDateTime& date, LPCTSTR path)
{
    CFileStatus status;
    if (!CFile::GetStatus(path, status))
        return TRUE;
    return date > COleDateTime(status.m_mtime.GetTime());
}

BOOL WINAPI tiCompareFileTime(LPCTSTR firstPath, LPCTSTR secondPath)
{
    CFileStatus first, second;
    if (!CFile::GetStatus(firstPath, first) || !CFile::GetStatus(secondPath, second))
        return FALSE;
    return first.m_mtime > second.m_mtime;
}
