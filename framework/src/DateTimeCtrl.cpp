// DateTimeCtrl.cpp - CDateTimeCtrl and CMonthCalCtrl, and their dialog data
// exchange.
#include "afxdtctl.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)

namespace {

// The date classes are registered before every creation. The qualified call reaches CWnd's Create,
// which the controls' own shorter Create hides.
BOOL CreateDateControl(CWnd* pWnd, LPCTSTR lpszClass, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&icc);
    return pWnd->CWnd::Create(lpszClass, nullptr, dwStyle, rect, pParentWnd, nID);
}

// A CTime that fails to convert makes the write or range bound be skipped.
bool ToSystemTime(const CTime& time, SYSTEMTIME& st) { return time.GetAsSystemTime(st) != FALSE; }

bool ToSystemTime(const COleDateTime& time, SYSTEMTIME& st)
{
    // An invalid or null COleDateTime is refused before any conversion.
    return time.GetStatus() == COleDateTime::valid && time.GetAsSystemTime(st);
}

// The picker's time; false when it holds none.
bool ReadPicker(HWND hWnd, SYSTEMTIME& st) { return ::SendMessageW(hWnd, DTM_GETSYSTEMTIME, 0, (LPARAM)&st) == GDT_VALID; }

// The calendar's day, at midnight: the control leaves the time of day undefined.
bool ReadCalendar(HWND hWnd, SYSTEMTIME& st)
{
    // A zero result means no selection was read, and st is then not used.
    if (!::SendMessageW(hWnd, MCM_GETCURSEL, 0, (LPARAM)&st))
        return false;
    st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
    return true;
}

// value is assigned only on success; otherwise the caller's value is left as it was.
template <class TTime>
bool ReadTime(HWND hWnd, bool bCalendar, TTime& value)
{
    SYSTEMTIME st = {};
    if (!(bCalendar ? ReadCalendar(hWnd, st) : ReadPicker(hWnd, st)))
        return false;
    value = TTime(st);
    return true;
}

// A value that does not convert returns FALSE without a message being sent, so the control keeps
// its time.
template <class TTime>
BOOL WriteTime(HWND hWnd, bool bCalendar, const TTime& value)
{
    SYSTEMTIME st = {};
    if (!ToSystemTime(value, st))
        return FALSE;
    if (bCalendar)
        return (BOOL)::SendMessageW(hWnd, MCM_SETCURSEL, 0, (LPARAM)&st);
    return (BOOL)::SendMessageW(hWnd, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
}

// A control without a time leaves the member as it is.
template <class TTime>
void ExchangeTime(CDataExchange* pDX, int nIDC, TTime& value, bool bCalendar)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // The read's result is ignored, so an empty picker leaves the member unchanged and does not
    // call Fail.
    if (pDX->m_bSaveAndValidate)
        ReadTime(hWndCtrl, bCalendar, value);
    else
        WriteTime(hWndCtrl, bCalendar, value);
}

} // namespace

// --- CDateTimeCtrl ------------------------------------------------------------------------

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateDateControl(this, DATETIMEPICK_CLASSW, dwStyle, rect, pParentWnd, nID);
}

// The result is GDT_VALID, GDT_NONE or GDT_ERROR; timeDest is written only for GDT_VALID.
DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st = {};
    const DWORD dwResult = GetTime(&st);
    if (dwResult == GDT_VALID)
        timeDest = CTime(st);
    return dwResult;
}

// Reduces the three outcomes to a BOOL, so "no time" and "error" both give FALSE.
BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const { return ReadTime(m_hWnd, false, timeDest); }

// A null pointer clears the picker with GDT_NONE, which the control shows as unchecked when it has
// DTS_SHOWNONE.
BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew)
{
    if (pTimeNew != nullptr)
        return (BOOL)::SendMessageW(m_hWnd, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)pTimeNew);
    // The time is not read when clearing, but Wine's picker refuses a null one.
    const SYSTEMTIME none = {};
    return (BOOL)::SendMessageW(m_hWnd, DTM_SETSYSTEMTIME, GDT_NONE, (LPARAM)&none);
}

// A null CTime also clears. The cast picks the SYSTEMTIME overload, because a bare nullptr would
// match several overloads.
BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    if (pTimeNew == nullptr)
        return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
    return WriteTime(m_hWnd, false, *pTimeNew);
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew) { return WriteTime(m_hWnd, false, timeNew); }

// range[0] is the minimum and range[1] the maximum. The returned flags say which bounds exist, and
// a missing bound leaves the caller's CTime untouched.
DWORD CDateTimeCtrl::GetRange(CTime* pMinTime, CTime* pMaxTime) const
{
    SYSTEMTIME range[2] = {};
    const DWORD dwFlags = (DWORD)::SendMessageW(m_hWnd, DTM_GETRANGE, 0, (LPARAM)range);
    if ((dwFlags & GDTR_MIN) && pMinTime != nullptr)
        *pMinTime = CTime(range[0]);
    if ((dwFlags & GDTR_MAX) && pMaxTime != nullptr)
        *pMaxTime = CTime(range[1]);
    return dwFlags;
}

// A bound that is null or fails to convert is left out of the flags, which removes that limit. For
// example, a minimum with a null maximum sends only GDTR_MIN.
BOOL CDateTimeCtrl::SetRange(const CTime* pMinTime, const CTime* pMaxTime)
{
    SYSTEMTIME range[2] = {};
    DWORD dwFlags = 0;
    if (pMinTime != nullptr && ToSystemTime(*pMinTime, range[0]))
        dwFlags |= GDTR_MIN;
    if (pMaxTime != nullptr && ToSystemTime(*pMaxTime, range[1]))
        dwFlags |= GDTR_MAX;
    return (BOOL)::SendMessageW(m_hWnd, DTM_SETRANGE, dwFlags, (LPARAM)range);
}

CMonthCalCtrl* CDateTimeCtrl::GetMonthCalCtrl() const
{
    // The picker reports its drop-down calendar only while the calendar is open, and null
    // otherwise.
    return static_cast<CMonthCalCtrl*>(CWnd::FromHandle((HWND)::SendMessageW(m_hWnd, DTM_GETMONTHCAL, 0, 0)));
}

// --- CMonthCalCtrl ------------------------------------------------------------------------

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateDateControl(this, MONTHCAL_CLASSW, dwStyle, rect, pParentWnd, nID);
}

BOOL CMonthCalCtrl::GetCurSel(CTime& refDateTime) const { return ReadTime(m_hWnd, true, refDateTime); }
BOOL CMonthCalCtrl::GetCurSel(COleDateTime& refDateTime) const { return ReadTime(m_hWnd, true, refDateTime); }
BOOL CMonthCalCtrl::SetCurSel(const CTime& refDateTime) { return WriteTime(m_hWnd, true, refDateTime); }
BOOL CMonthCalCtrl::SetCurSel(const COleDateTime& refDateTime) { return WriteTime(m_hWnd, true, refDateTime); }

// The low word counts 0 for Monday through 6 for Sunday. For example, 0x00010006 gives 6 with
// *pbLocal set to FALSE.
int CMonthCalCtrl::GetFirstDayOfWeek(BOOL* pbLocal) const
{
    const DWORD dwResult = (DWORD)::SendMessageW(m_hWnd, MCM_GETFIRSTDAYOFWEEK, 0, 0);
    // The high word says that the day differs from the locale's.
    if (pbLocal != nullptr)
        *pbLocal = HIWORD(dwResult) == 0;
    return LOWORD(dwResult);
}

BOOL CMonthCalCtrl::SetFirstDayOfWeek(int iDay, int* lpnOld)
{
    // The old value comes back in the low word. The call always reports TRUE.
    const DWORD dwOld = (DWORD)::SendMessageW(m_hWnd, MCM_SETFIRSTDAYOFWEEK, 0, iDay);
    if (lpnOld != nullptr)
        *lpnOld = LOWORD(dwOld);
    return TRUE;
}

// --- Dialog data exchange -----------------------------------------------------------------

void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value) { ExchangeTime(pDX, nIDC, value, false); }
void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value) { ExchangeTime(pDX, nIDC, value, false); }
// Calendar reads carry midnight, so a CTime member loses its time of day after saving.
void AFXAPI DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, CTime& value) { ExchangeTime(pDX, nIDC, value, true); }
void AFXAPI DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value) { ExchangeTime(pDX, nIDC, value, true); }
