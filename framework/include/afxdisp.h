// afxdisp.h - automation dates and the control-container switch.
//
// Classes: COleDateTimeSpan, COleDateTime. Functions: AfxEnableControlContainer.
//
// A COleDateTime is an automation DATE: days since 30 December 1899 as a
// double, the time of day in the fraction. Conversions go through the
// platform's variant-time functions, so they have one-second resolution and
// cover the years 100 to 9999.
#pragma once

#include "afx.h"

#include <oleauto.h>

class COleDateTime;

// A signed span between two dates, in days.
class AFX_FRAMEWORK_API COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

// Constructors
    COleDateTimeSpan() : m_span(0), m_status(valid) {}
    COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc), m_status(valid) {}
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

// Attributes
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 24 * 60; }
    double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }
    LONG GetDays() const { return LONG(m_span); }
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;
    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

// Operators
    COleDateTimeSpan operator+(const COleDateTimeSpan& span) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& span) const;
    COleDateTimeSpan operator-() const { return COleDateTimeSpan(-m_span); }
    bool operator==(const COleDateTimeSpan& span) const { return m_span == span.m_span; }
    bool operator!=(const COleDateTimeSpan& span) const { return m_span != span.m_span; }
    bool operator<(const COleDateTimeSpan& span) const { return m_span < span.m_span; }
    bool operator>(const COleDateTimeSpan& span) const { return m_span > span.m_span; }
    bool operator<=(const COleDateTimeSpan& span) const { return m_span <= span.m_span; }
    bool operator>=(const COleDateTimeSpan& span) const { return m_span >= span.m_span; }

    double m_span;
    DateTimeSpanStatus m_status;
};

class AFX_FRAMEWORK_API COleDateTime
{
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    // The local time now.
    static COleDateTime PASCAL GetCurrentTime();

// Constructors; a value outside the supported range gives an invalid date
    COleDateTime() : m_dt(0), m_status(valid) {}
    COleDateTime(DATE dtSrc) : m_dt(dtSrc), m_status(valid) {}
    COleDateTime(__time64_t timeSrc);            // local time of a C runtime time
    COleDateTime(const SYSTEMTIME& systimeSrc);
    COleDateTime(const FILETIME& filetimeSrc);   // a UTC file time, shown in local time
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

// Attributes
    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    // The date as a SYSTEMTIME; FALSE for an invalid date.
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;    // 1 = Sunday
    int GetDayOfYear() const;    // 1 = 1 January
    operator DATE() const { return m_dt; }

// Operations; each returns 0 on success and 1 when the date became invalid
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
    int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }
    // Parses text in the user's locale format; FALSE and an invalid date when it cannot.
    BOOL ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

// Formatting: with wcsftime codes, or in the locale's own form
    CString Format(LPCTSTR lpszFormat) const;
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;

// Operators; dates before 1899-12-30 count their fraction forward, so
// comparisons and arithmetic work on a continuous scale.
    bool operator==(const COleDateTime& date) const;
    bool operator!=(const COleDateTime& date) const { return !(*this == date); }
    bool operator<(const COleDateTime& date) const;
    bool operator>(const COleDateTime& date) const { return date < *this; }
    bool operator<=(const COleDateTime& date) const { return !(date < *this); }
    bool operator>=(const COleDateTime& date) const { return !(*this < date); }
    // A result outside the years 100 to 9999 is invalid.
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    DATE m_dt;
    DateTimeStatus m_status;
};

// Called by generated programs before their first dialog. Dialogs here hold
// no ActiveX controls, so there is nothing to switch on; the call is harmless.
AFX_FRAMEWORK_API void AFXAPI AfxEnableControlContainer();
