// afxdtctl.h - wrappers of the date and time picker and the month calendar.
//
// Classes: CDateTimeCtrl, CMonthCalCtrl. Functions: DDX_DateTimeCtrl,
// DDX_MonthCalCtrl.
//
// Thin layers over the controls' messages. A CTime is the local time; a
// COleDateTime is taken as it stands.
#pragma once

#include "afxwin.h"
#include "afxdisp.h"

class CMonthCalCtrl;

class AFX_FRAMEWORK_API CDateTimeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
// Attributes
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // GDT_VALID with the control's time, GDT_NONE when a DTS_SHOWNONE control
    // holds no time, GDT_ERROR when it cannot be read.
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const { return (DWORD)::SendMessageW(m_hWnd, DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest); }
    DWORD GetTime(CTime& timeDest) const;
    // FALSE when the control holds no time.
    BOOL GetTime(COleDateTime& timeDest) const;
    // Null clears a DTS_SHOWNONE control.
    BOOL SetTime(const SYSTEMTIME* pTimeNew = nullptr);
    BOOL SetTime(const CTime* pTimeNew);
    BOOL SetTime(const COleDateTime& timeNew);
    // A format string of the control's own ("yyyy-MM-dd"); null goes back to the style's format.
    BOOL SetFormat(LPCTSTR pstrFormat) { return (BOOL)::SendMessageW(m_hWnd, DTM_SETFORMATW, 0, (LPARAM)pstrFormat); }
    // GDTR_MIN and GDTR_MAX tell which limits are set; a missing one leaves its CTime alone.
    DWORD GetRange(CTime* pMinTime, CTime* pMaxTime) const;
    // Null lifts a limit.
    BOOL SetRange(const CTime* pMinTime, const CTime* pMaxTime);
    // The calendar while it is dropped down, else null.
    CMonthCalCtrl* GetMonthCalCtrl() const;
    COLORREF GetMonthCalColor(int iColor) const { return (COLORREF)::SendMessageW(m_hWnd, DTM_GETMCCOLOR, iColor, 0); }
    COLORREF SetMonthCalColor(int iColor, COLORREF ref) { return (COLORREF)::SendMessageW(m_hWnd, DTM_SETMCCOLOR, iColor, ref); }
    void SetMonthCalFont(HFONT hFont, BOOL bRedraw = TRUE) { ::SendMessageW(m_hWnd, DTM_SETMCFONT, (WPARAM)hFont, bRedraw); }
    CFont* GetMonthCalFont() const { return CFont::FromHandle((HFONT)::SendMessageW(m_hWnd, DTM_GETMCFONT, 0, 0)); }
};

class AFX_FRAMEWORK_API CMonthCalCtrl : public CWnd
{
    DECLARE_DYNAMIC(CMonthCalCtrl)
public:
// Attributes
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL GetCurSel(LPSYSTEMTIME pDateTime) const { return (BOOL)::SendMessageW(m_hWnd, MCM_GETCURSEL, 0, (LPARAM)pDateTime); }
    BOOL GetCurSel(CTime& refDateTime) const;
    BOOL GetCurSel(COleDateTime& refDateTime) const;
    BOOL SetCurSel(const SYSTEMTIME* pDateTime) { return (BOOL)::SendMessageW(m_hWnd, MCM_SETCURSEL, 0, (LPARAM)pDateTime); }
    BOOL SetCurSel(const CTime& refDateTime);
    BOOL SetCurSel(const COleDateTime& refDateTime);
    BOOL GetToday(LPSYSTEMTIME pDateTime) const { return (BOOL)::SendMessageW(m_hWnd, MCM_GETTODAY, 0, (LPARAM)pDateTime); }
    void SetToday(const SYSTEMTIME* pDateTime) { ::SendMessageW(m_hWnd, MCM_SETTODAY, 0, (LPARAM)pDateTime); }
    // The size that shows one month fully.
    BOOL GetMinReqRect(RECT* pRect) const { return (BOOL)::SendMessageW(m_hWnd, MCM_GETMINREQRECT, 0, (LPARAM)pRect); }
    int GetFirstDayOfWeek(BOOL* pbLocal = nullptr) const;
    BOOL SetFirstDayOfWeek(int iDay, int* lpnOld = nullptr);
    COLORREF GetColor(int nRegion) const { return (COLORREF)::SendMessageW(m_hWnd, MCM_GETCOLOR, nRegion, 0); }
    COLORREF SetColor(int nRegion, COLORREF ref) { return (COLORREF)::SendMessageW(m_hWnd, MCM_SETCOLOR, nRegion, ref); }
};

// Dialog data exchange with the controls' times.
AFX_FRAMEWORK_API void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);
AFX_FRAMEWORK_API void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
AFX_FRAMEWORK_API void AFXAPI DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, CTime& value);
AFX_FRAMEWORK_API void AFXAPI DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
