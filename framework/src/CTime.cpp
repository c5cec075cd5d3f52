// CTime.cpp - CTime and CTimeSpan: conversions through the C runtime's 64-bit
// time functions and formatting with wcsftime.
#include "afxtime.h"

#include <cwchar>

namespace {

// 100-nanosecond intervals from 1601-01-01 to 1970-01-01.
const LONGLONG kFileTimeEpoch = 116444736000000000LL;

// Writes the text with wcsftime into a fixed 256-character buffer. wcsftime returns 0 when the
// result and its terminator do not fit, so an overlong result gives an empty string, as a null tm
// or format does.
CString FormatTm(const struct tm* ptm, LPCTSTR pFormat)
{
    if (ptm == nullptr || pFormat == nullptr)
        return CString();
    TCHAR buffer[256];
    size_t n = wcsftime(buffer, _countof(buffer), pFormat, ptm);
    return CString(buffer, int(n));
}

} // namespace

// The parts fold into seconds from the innermost out: 1 day, 2 hours, 3 minutes, 4 seconds gives 4
// + 60*(3 + 60*(2 + 24*1)) = 93784. The 24 is a __time64_t, so the day product is worked in 64
// bits. No part is range-checked.
CTimeSpan::CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
    : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + __time64_t(24) * lDays)))
{
}

CString CTimeSpan::Format(LPCTSTR pFormat) const
{
    CString result;
    if (pFormat == nullptr)
        return result;
    TCHAR number[32];
    // Characters are copied through. A % followed by D inserts the unpadded days, and %H, %M or %S
    // insert that part padded to two digits. A % before any other character drops the %, so %%
    // gives one %. A lone trailing % is copied as it is.
    for (LPCTSTR p = pFormat; *p != 0; ++p) {
        if (*p != '%' || p[1] == 0) {
            result += *p;
            continue;
        }
        switch (*++p) {
        case 'D': swprintf(number, _countof(number), L"%I64d", (long long)GetDays()); result += number; break;
        case 'H': swprintf(number, _countof(number), L"%02ld", GetHours()); result += number; break;
        case 'M': swprintf(number, _countof(number), L"%02ld", GetMinutes()); result += number; break;
        case 'S': swprintf(number, _countof(number), L"%02ld", GetSeconds()); result += number; break;
        default: result += *p; break;
        }
    }
    return result;
}

CTime PASCAL CTime::GetCurrentTime() { return CTime(_time64(nullptr)); }

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    // Fields not set below, tm_wday and tm_yday, start at zero; _mktime64 ignores them on input
    // and fills them in.
    struct tm t = {};
    t.tm_sec = nSec;
    t.tm_min = nMin;
    t.tm_hour = nHour;
    t.tm_mday = nDay;
    // tm counts months from 0 and years from 1900, so month 3 of year 2000 becomes tm_mon 2 and
    // tm_year 100.
    t.tm_mon = nMonth - 1;
    t.tm_year = nYear - 1900;
    t.tm_isdst = nDST;
    // _mktime64 reads the fields as local time and normalizes out-of-range values, so day 32 of
    // month 1 becomes day 1 of month 2. It returns -1 when the time cannot be represented. A
    // negative nDST lets the runtime decide whether daylight time applies.
    m_time = _mktime64(&t);
}

// Unpacks the FAT date and time words. The year is the top seven bits counted from 1980, the month
// is bits 5–8 and the day bits 0–4. The hour is the top five bits of the time word and the minute
// bits 5–10. Seconds are stored halved in bits 0–4, so a stored 29 becomes 58.
CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
    : CTime((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0xF, wDosDate & 0x1F, wDosTime >> 11,
            (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2, nDST)
{
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)
{
}

CTime::CTime(const FILETIME& ft, int nDST)
{
    ULARGE_INTEGER v;
    v.LowPart = ft.dwLowDateTime;
    v.HighPart = ft.dwHighDateTime;
    // Ticks now count from 1970. One tick before 1970 (ticks -1) becomes -1 second under the
    // rounding below, where plain division would give 0.
    LONGLONG ticks = LONGLONG(v.QuadPart) - kFileTimeEpoch;
    // Round toward minus infinity so that times before 1970 stay ordered.
    m_time = ticks >= 0 ? ticks / 10000000 : -((-ticks + 9999999) / 10000000);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    // _gmtime64 returns a buffer owned by the runtime that later calls overwrite. Copying it into
    // ptm keeps the result. With a null ptm the caller gets that shared buffer itself, and null
    // comes back when the time cannot be converted.
    struct tm* t = _gmtime64(&m_time);
    if (t != nullptr && ptm != nullptr) {
        *ptm = *t;
        return ptm;
    }
    return t;
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    struct tm* t = _localtime64(&m_time);
    if (t != nullptr && ptm != nullptr) {
        *ptm = *t;
        return ptm;
    }
    return t;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm t;
    if (GetLocalTm(&t) == nullptr)
        return FALSE;
    st.wYear = WORD(t.tm_year + 1900);
    st.wMonth = WORD(t.tm_mon + 1);
    st.wDayOfWeek = WORD(t.tm_wday);
    st.wDay = WORD(t.tm_mday);
    st.wHour = WORD(t.tm_hour);
    st.wMinute = WORD(t.tm_min);
    st.wSecond = WORD(t.tm_sec);
    st.wMilliseconds = 0;
    return TRUE;
}

void CTime::GetAsFileTime(FILETIME& ft) const
{
    ULARGE_INTEGER v;
    // Scales seconds to 100-nanosecond ticks, then moves the origin back from 1970 to 1601.
    v.QuadPart = ULONGLONG(m_time * 10000000 + kFileTimeEpoch);
    ft.dwLowDateTime = v.LowPart;
    ft.dwHighDateTime = v.HighPart;
}

namespace {

int LocalField(const CTime& time, int tm::*field, int bias)
{
    struct tm t;
    // Gives -1 when local conversion fails. The bias turns tm's zero-based counts into calendar
    // ones, so tm_mon 0 becomes 1 and tm_wday 0 (Sunday) becomes 1.
    return time.GetLocalTm(&t) != nullptr ? t.*field + bias : -1;
}

} // namespace

int CTime::GetYear() const { return LocalField(*this, &tm::tm_year, 1900); }
int CTime::GetMonth() const { return LocalField(*this, &tm::tm_mon, 1); }
int CTime::GetDay() const { return LocalField(*this, &tm::tm_mday, 0); }
int CTime::GetHour() const { return LocalField(*this, &tm::tm_hour, 0); }
int CTime::GetMinute() const { return LocalField(*this, &tm::tm_min, 0); }
int CTime::GetSecond() const { return LocalField(*this, &tm::tm_sec, 0); }
int CTime::GetDayOfWeek() const { return LocalField(*this, &tm::tm_wday, 1); }

CString CTime::Format(LPCTSTR pFormat) const
{
    struct tm t;
    return FormatTm(GetLocalTm(&t), pFormat);
}

CString CTime::FormatGmt(LPCTSTR pFormat) const
{
    struct tm t;
    return FormatTm(GetGmtTm(&t), pFormat);
}
