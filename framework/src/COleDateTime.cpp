// COleDateTime.cpp - automation dates through the platform's variant-time
// conversions.
#include "afxdisp.h"

#include <cmath>
#include <cwchar>

namespace {

// An automation DATE below zero keeps its time of day as a positive fraction
// counted backwards (-1.25 is 29 December 1899 06:00); these map it to and
// from a continuous day count.
double DateToLinear(DATE dt)
{
    if (dt >= 0)
        return dt;
    // With dt = -1.25, whole is -1 and dt - whole is -0.25, so the linear value is -0.75: a
    // quarter day after day -1.
    double whole = std::ceil(dt);
    return whole - (dt - whole);
}

DATE LinearToDate(double linear)
{
    if (linear >= 0)
        return linear;
    // Inverse of DateToLinear: -0.75 has whole -1 and fraction 0.25, giving back -1.25.
    double whole = std::floor(linear);
    double fraction = linear - whole;
    return whole - fraction;
}

} // namespace

// --- COleDateTimeSpan ---------------------------------------------------------------------

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    // Hours, minutes and seconds fold into a fraction of a day; 1 day and 12 hours give 1.5, and
    // out-of-range parts simply add on.
    m_span = lDays + (nHours + (nMins + nSecs / 60.0) / 60.0) / 24.0;
    m_status = valid;
}

namespace {

// Whole seconds of a span's fractional day, rounded to the nearest second.
LONG SpanSecondsOfDay(double span)
{
    // Whole days are removed by trunc, so the hour, minute and second getters never include days;
    // 1.5 gives 43200 seconds and GetHours returns 12.
    double seconds = std::fabs(span - std::trunc(span)) * 86400.0;
    LONG s = LONG(std::floor(seconds + 0.5));
    // A negative span gives negative parts, so -0.5 gives GetHours of -12.
    return span < 0 ? -s : s;
}

} // namespace

LONG COleDateTimeSpan::GetHours() const { return SpanSecondsOfDay(m_span) / 3600; }
LONG COleDateTimeSpan::GetMinutes() const { return SpanSecondsOfDay(m_span) / 60 % 60; }
LONG COleDateTimeSpan::GetSeconds() const { return SpanSecondsOfDay(m_span) % 60; }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& span) const
{
    COleDateTimeSpan result(m_span + span.m_span);
    // The result is invalid if either operand is invalid.
    result.m_status = (m_status == valid && span.m_status == valid) ? valid : invalid;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& span) const
{
    COleDateTimeSpan result(m_span - span.m_span);
    result.m_status = (m_status == valid && span.m_status == valid) ? valid : invalid;
    return result;
}

// --- COleDateTime -------------------------------------------------------------------------

COleDateTime PASCAL COleDateTime::GetCurrentTime()
{
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    // Milliseconds are dropped so the value holds whole seconds.
    st.wMilliseconds = 0;
    return COleDateTime(st);
}

// The value stays invalid and zero unless CTime can express the time as a system time.
COleDateTime::COleDateTime(__time64_t timeSrc) : m_dt(0), m_status(invalid)
{
    SYSTEMTIME st;
    if (CTime(timeSrc).GetAsSystemTime(st))
        *this = COleDateTime(st);
}

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc) : m_dt(0), m_status(valid)
{
    SYSTEMTIME st = systimeSrc;
    st.wMilliseconds = 0;
    if (!::SystemTimeToVariantTime(&st, &m_dt))
        m_status = invalid;
}

COleDateTime::COleDateTime(const FILETIME& filetimeSrc) : m_dt(0), m_status(invalid)
{
    FILETIME local;
    SYSTEMTIME st;
    // The file time is turned into local time before the conversion.
    if (::FileTimeToLocalFileTime(&filetimeSrc, &local) && ::FileTimeToSystemTime(&local, &st))
        *this = COleDateTime(st);
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    // SystemTimeToVariantTime rolls an overlong day into the next month, so
    // the calendar is checked here first.
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap rule: 2024 is leap, 1900 is not, 2000 is.
    bool leap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    // For example 29 February 2023 fails here because 2023 is not leap.
    bool ok = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
              nDay <= kDays[nMonth - 1] + (nMonth == 2 && leap ? 1 : 0) && nHour >= 0 && nHour <= 23 &&
              nMin >= 0 && nMin <= 59 && nSec >= 0 && nSec <= 59;
    // Any failure leaves the value zero and invalid.
    m_dt = 0;
    m_status = invalid;
    if (ok) {
        SYSTEMTIME st = {WORD(nYear), WORD(nMonth), 0, WORD(nDay), WORD(nHour), WORD(nMin), WORD(nSec), 0};
        if (::SystemTimeToVariantTime(&st, &m_dt))
            m_status = valid;
    }
    // The return is 0 when valid and 1 when invalid.
    return m_status == valid ? 0 : 1;
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    return m_status == valid && ::VariantTimeToSystemTime(m_dt, &st);
}

namespace {

int Field(const COleDateTime& date, WORD SYSTEMTIME::*field)
{
    SYSTEMTIME st;
    // Each field getter returns -1 for an invalid date.
    return date.GetAsSystemTime(st) ? st.*field : -1;
}

} // namespace

int COleDateTime::GetYear() const { return Field(*this, &SYSTEMTIME::wYear); }
int COleDateTime::GetMonth() const { return Field(*this, &SYSTEMTIME::wMonth); }
int COleDateTime::GetDay() const { return Field(*this, &SYSTEMTIME::wDay); }
int COleDateTime::GetHour() const { return Field(*this, &SYSTEMTIME::wHour); }
int COleDateTime::GetMinute() const { return Field(*this, &SYSTEMTIME::wMinute); }
int COleDateTime::GetSecond() const { return Field(*this, &SYSTEMTIME::wSecond); }

int COleDateTime::GetDayOfWeek() const
{
    int day = Field(*this, &SYSTEMTIME::wDayOfWeek);
    // SYSTEMTIME counts Sunday as 0, so Sunday is returned as 1 and Saturday as 7.
    return day < 0 ? -1 : day + 1;
}

int COleDateTime::GetDayOfYear() const
{
    SYSTEMTIME st;
    if (!GetAsSystemTime(st))
        return -1;
    COleDateTime first(st.wYear, 1, 1, 0, 0, 0);
    // Linear day numbers keep dates before 1900 counting forwards; 1 February gives 31 days after
    // 1 January, plus one, so 32.
    return int(std::floor(DateToLinear(m_dt)) - std::floor(DateToLinear(first.m_dt))) + 1;
}

BOOL COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID lcid)
{
    m_dt = 0;
    m_status = invalid;
    if (lpszDate == nullptr)
        return FALSE;
    // A failed parse leaves the value zero and invalid.
    if (FAILED(::VarDateFromStr(const_cast<LPOLESTR>(lpszDate), lcid, dwFlags, &m_dt)))
        return FALSE;
    m_status = valid;
    return TRUE;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const
{
    SYSTEMTIME st;
    if (lpszFormat == nullptr || !GetAsSystemTime(st))
        return CString();
    struct tm t = {};
    t.tm_year = st.wYear - 1900;
    t.tm_mon = st.wMonth - 1;
    t.tm_mday = st.wDay;
    t.tm_hour = st.wHour;
    t.tm_min = st.wMinute;
    t.tm_sec = st.wSecond;
    t.tm_wday = st.wDayOfWeek;
    t.tm_yday = GetDayOfYear() - 1;
    t.tm_isdst = -1;
    TCHAR buffer[256];
    // wcsftime returns 0 when the result does not fit in 256 characters, which gives an empty
    // string.
    size_t n = wcsftime(buffer, _countof(buffer), lpszFormat, &t);
    return CString(buffer, int(n));
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    BSTR text = nullptr;
    if (m_status != valid || FAILED(::VarBstrFromDate(m_dt, lcid, dwFlags, &text)))
        return CString();
    CString result(text);
    ::SysFreeString(text);
    return result;
}

bool COleDateTime::operator==(const COleDateTime& date) const
{
    // Equality compares status as well as the raw value, while operator< compares only the linear
    // values.
    return m_status == date.m_status && m_dt == date.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& date) const
{
    return DateToLinear(m_dt) < DateToLinear(date.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result(LinearToDate(DateToLinear(m_dt) + span.m_span));
    // A sum outside the years 100 to 9999 has no fields to read: it is invalid.
    SYSTEMTIME st;
    // A non-finite value, one the system cannot convert, or a year outside 100 to 9999 makes the
    // result invalid.
    const bool inRange = std::isfinite(result.m_dt) && ::VariantTimeToSystemTime(result.m_dt, &st) &&
                         st.wYear >= 100 && st.wYear <= 9999;
    result.m_status = (m_status == valid && span.m_status == COleDateTimeSpan::valid && inRange) ? valid : invalid;
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return *this + -span;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    // The difference is taken on linear values so it stays continuous across day zero; the result
    // is invalid if either date is invalid.
    COleDateTimeSpan result(DateToLinear(m_dt) - DateToLinear(date.m_dt));
    if (m_status != valid || date.m_status != valid)
        result.m_status = COleDateTimeSpan::invalid;
    return result;
}
