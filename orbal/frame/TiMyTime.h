// TiMyTime.h - dates and times: a calendar time far outside the framework's
// time types, and helpers over CTime and COleDateTime.
//
// Classes: CTiMyTime. Free functions: tiGetCurrentTime, tiCOleDateTime2CTime,
// tiString2OleDateTime, tiCompareFileTime.
#pragma once

#include <afx.h>
#include <afxdisp.h>

// A calendar time held as one signed 64-bit count of seconds from the start
// of year 0. The calendar applies the Gregorian leap-year rule to every year,
// negative ones included, except that year 0 is never a leap year. Every
// date that GetTotalSeconds accepts reads back unchanged through
// GetDataItems.
class AFX_EXT_CLASS CTiMyTime
{
public:
// Constructors
    // The current local time.
    CTiMyTime();
    // A count of seconds, unchanged.
    explicit CTiMyTime(__int64 seconds);
    // The count for a calendar date and time; an invalid month or day throws
    // the date library's range error (a std::out_of_range).
    CTiMyTime(int year, int month, int day, int hour, int minute, int second);
    CTiMyTime(const CTiMyTime& other) = default;
    CTiMyTime& operator=(const CTiMyTime& other) = default;
    virtual ~CTiMyTime() = default;

// Attributes
    __int64 GetTimeData() const { return m_time; }
    // The calendar year the count falls in.
    __int64 GetYear() const;
    // The calendar components of the count. Returns the leap days counted
    // between the start of year 0 and the start of the count's year: the leap
    // years from 1 to the year before it, or for years up to 0 minus the leap
    // years from it to -1.
    __int64 GetDataItems(__int64& year, int& month, int& day, int& hour, int& minute, int& second) const;

// Calendar rules
    // False for year 0; otherwise divisible by 4 and either not by 100 or by 400.
    static bool IsLeapYear(__int64 year);
    // Leap years from first to last inclusive; 0 when first is after last.
    static __int64 GetRangeLeapYearCount(__int64 first, __int64 last);
    // The count of seconds for a calendar date and time. Hours, minutes and
    // seconds may lie outside their usual ranges and carry over; an invalid
    // month or day throws std::out_of_range with the date library's message.
    static __int64 GetTotalSeconds(int year, int month, int day, int hour, int minute, int second);

// Arithmetic: add when add is true, subtract otherwise
    // Moves the date by whole calendar years, keeping month, day and time of
    // day; 29 February becomes 28 February in a year without it.
    void AddDecYear(int years, bool add);
    void AddDecDay(int days, bool add);
    void AddDecHour(__int64 hours, bool add);
    void AddDecMinute(__int64 minutes, bool add);
    void AddDecSecond(__int64 seconds, bool add);

private:
    __int64 m_time;
};

// The current time from the local clock, or from the UTC clock when local is 0.
AFX_EXT_API CTime WINAPI tiGetCurrentTime(BOOL local = TRUE);
// The current time formatted with format1 followed by format2 (CTime::Format
// codes). A null format2 stands for the time of day as "HH:MM:SS".
AFX_EXT_API CString WINAPI tiGetCurrentTime(LPCTSTR format1, LPCTSTR format2, BOOL local = TRUE);
// The CTime with the same calendar fields as date (local time).
AFX_EXT_API CTime WINAPI tiCOleDateTime2CTime(const COleDateTime& date);
// The text as a date in the user's locale format; an invalid date when it
// cannot be converted.
AFX_EXT_API COleDateTime WINAPI tiString2OleDateTime(LPCTSTR text);
// 1 when date is later than the file's last modification time, or when the
// file's status cannot be read; else 0.
AFX_EXT_API BOOL WINAPI tiCompareFileTime(const COleDateTime& date, LPCTSTR path);
// 1 when the first file was modified later than the second; 0 otherwise or
// when either status cannot be read.
AFX_EXT_API BOOL WINAPI tiCompareFileTime(LPCTSTR firstPath, LPCTSTR secondPath);
