// afxtime.h - the framework's calendar time and time span.
//
// Classes: CTimeSpan, CTime.
//
// A CTime is a count of seconds since 1 January 1970 UTC, held in 64 bits so
// that it runs past 2038. Its calendar accessors and Format work in local
// time; the ...Gmt forms in UTC.
#pragma once

#include "afxstr.h"

#include <ctime>

// windows.h maps GetCurrentTime to GetTickCount; CTime has a member of that name.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

// A signed difference between two CTime values, in seconds.
class AFX_FRAMEWORK_API CTimeSpan
{
public:
// Constructors
    CTimeSpan() : m_timeSpan(0) {}
    CTimeSpan(__time64_t time) : m_timeSpan(time) {}
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

// Attributes
    LONGLONG GetDays() const { return m_timeSpan / (24 * 3600); }
    LONGLONG GetTotalHours() const { return m_timeSpan / 3600; }
    LONG GetHours() const { return LONG(GetTotalHours() % 24); }
    LONGLONG GetTotalMinutes() const { return m_timeSpan / 60; }
    LONG GetMinutes() const { return LONG(GetTotalMinutes() % 60); }
    LONGLONG GetTotalSeconds() const { return m_timeSpan; }
    LONG GetSeconds() const { return LONG(m_timeSpan % 60); }
    __time64_t GetTimeSpan() const { return m_timeSpan; }

// Operators
    CTimeSpan operator+(CTimeSpan span) const { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
    CTimeSpan operator-(CTimeSpan span) const { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
    CTimeSpan& operator+=(CTimeSpan span) { m_timeSpan += span.m_timeSpan; return *this; }
    CTimeSpan& operator-=(CTimeSpan span) { m_timeSpan -= span.m_timeSpan; return *this; }
    bool operator==(CTimeSpan span) const { return m_timeSpan == span.m_timeSpan; }
    bool operator!=(CTimeSpan span) const { return m_timeSpan != span.m_timeSpan; }
    bool operator<(CTimeSpan span) const { return m_timeSpan < span.m_timeSpan; }
    bool operator>(CTimeSpan span) const { return m_timeSpan > span.m_timeSpan; }
    bool operator<=(CTimeSpan span) const { return m_timeSpan <= span.m_timeSpan; }
    bool operator>=(CTimeSpan span) const { return m_timeSpan >= span.m_timeSpan; }

// Formatting: %D days, %H hours, %M minutes, %S seconds, %% a percent sign
    CString Format(LPCTSTR pFormat) const;

private:
    __time64_t m_timeSpan;
};

// An absolute time with one-second resolution.
class AFX_FRAMEWORK_API CTime
{
public:
    // The system clock now.
    static CTime PASCAL GetCurrentTime();

// Constructors. The calendar forms take local time; nDST -1 lets the system
// decide whether daylight-saving time applies. A calendar value that the C
// runtime cannot represent gives the time -1.
    CTime() : m_time(0) {}
    CTime(__time64_t time) : m_time(time) {}
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(WORD wDosDate, WORD wDosTime, int nDST = -1);
    CTime(const SYSTEMTIME& st, int nDST = -1);
    // A file time is UTC; the conversion is exact to the second.
    CTime(const FILETIME& ft, int nDST = -1);

// Attributes
    __time64_t GetTime() const { return m_time; }
    // The broken-down time in UTC or local time, copied into ptm when given;
    // null when the C runtime cannot represent the time.
    struct tm* GetGmtTm(struct tm* ptm = nullptr) const;
    struct tm* GetLocalTm(struct tm* ptm = nullptr) const;
    // The local time as a SYSTEMTIME; FALSE when it cannot be represented.
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;
    // The time as a UTC file time.
    void GetAsFileTime(FILETIME& ft) const;

    int GetYear() const;
    int GetMonth() const;        // 1 to 12
    int GetDay() const;          // 1 to 31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;    // 1 = Sunday

// Operators
    CTimeSpan operator-(CTime time) const { return CTimeSpan(m_time - time.m_time); }
    CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
    CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan span) { m_time += span.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan span) { m_time -= span.GetTimeSpan(); return *this; }
    bool operator==(CTime time) const { return m_time == time.m_time; }
    bool operator!=(CTime time) const { return m_time != time.m_time; }
    bool operator<(CTime time) const { return m_time < time.m_time; }
    bool operator>(CTime time) const { return m_time > time.m_time; }
    bool operator<=(CTime time) const { return m_time <= time.m_time; }
    bool operator>=(CTime time) const { return m_time >= time.m_time; }

// Formatting with the C runtime's wcsftime codes, in local time or in UTC
    CString Format(LPCTSTR pFormat) const;
    CString FormatGmt(LPCTSTR pFormat) const;

private:
    __time64_t m_time;
};
