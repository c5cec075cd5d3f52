// TiMaskEdit.cpp - CTiMaskEdit, CTiDateEdit and CTiTimeEdit: the keystroke
// state machine over an edit box and the date and time checks.
//
// Sections:
//   1. Character classes
//   2. CTiMaskEdit: mask, font and keys
//   3. CTiDateEdit: the calendar check
//   4. CTiTimeEdit: the limits
#include "TiMaskEdit.h"

#include "frame/TiMyTime.h"

#include <algorithm>
#include <iterator>

// ===========================================================================
// 1. Character classes
// ===========================================================================

namespace {

bool IsDigit(TCHAR ch) { return ch >= _T('0') && ch <= _T('9'); }
bool IsLetter(TCHAR ch) { return (ch >= _T('a') && ch <= _T('z')) || (ch >= _T('A') && ch <= _T('Z')); }
bool IsHex(TCHAR ch) { return IsDigit(ch) || (ch >= _T('a') && ch <= _T('f')) || (ch >= _T('A') && ch <= _T('F')); }
bool IsAsciiPrintable(TCHAR ch) { return ch >= 0x20 && ch < 0x7F; }

// The character at nPos, or 0 past either end: the texts a box mirrors may be
// shorter than its mask.
TCHAR CharAt(const CString& text, int nPos) { return nPos >= 0 && nPos < text.GetLength() ? text[nPos] : 0; }

// The number written by the digits of text from nFirst on, nCount of them at most.
int NumberAt(const CString& text, int nFirst, int nCount)
{
    int nValue = 0;
    for (int i = nFirst; i < nFirst + nCount && IsDigit(CharAt(text, i)); ++i)
        nValue = nValue * 10 + (text[i] - _T('0'));
    return nValue;
}

} // namespace

// ===========================================================================
// 2. CTiMaskEdit: mask, font and keys
// ===========================================================================

IMPLEMENT_DYNAMIC(CTiMaskEdit, CEdit)

BEGIN_MESSAGE_MAP(CTiMaskEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

CTiMaskEdit::CTiMaskEdit() = default;

CTiMaskEdit::~CTiMaskEdit() = default;

void CTiMaskEdit::SetEditMask(LPCTSTR lpszMask, LPCTSTR lpszPrompt, LPCTSTR lpszInitial)
{
    m_strMask = lpszMask ? lpszMask : _T("");
    m_strPrompt = lpszPrompt ? lpszPrompt : _T("");
    if (lpszInitial) {
        m_strCurrent = lpszInitial;
        m_strTemplate = lpszInitial;
        if (m_hWnd)
            SetWindowText(lpszInitial);
    }
    UpdateFont();
}

void CTiMaskEdit::UpdateFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return;
    // The window keeps the old font until it has the new one.
    CFont font;
    if (!font.CreateFontIndirect(&metrics.lfMessageFont))
        return;
    if (m_hWnd)
        SetFont(&font, TRUE);
    m_font.DeleteObject();
    m_font.Attach(font.Detach());
}

bool CTiMaskEdit::ProcessMask(TCHAR ch, int nPos)
{
    switch (CharAt(m_strMask, nPos)) {
    case _T('#'): return IsDigit(ch) || ch == _T('+') || ch == _T('-') || ch == _T(' ');
    case _T('&'): return IsAsciiPrintable(ch);
    case _T('0'): return IsDigit(ch);
    case _T('9'): return IsDigit(ch) || ch == _T(' ');
    case _T('?'): return IsLetter(ch) || ch == _T(' ');
    case _T('A'): return IsLetter(ch) || IsDigit(ch);
    case _T('H'): return IsHex(ch);
    case _T('L'): return IsLetter(ch);
    case _T('X'): return IsHex(ch) || ch == _T(' ');
    case _T('a'): return IsLetter(ch) || IsDigit(ch) || ch == _T(' ');
    default: return false;
    }
}

void CTiMaskEdit::FormatOleDateTime(CString& strText, const COleDateTime& dt) { strText = dt.Format(); }

void CTiMaskEdit::Beep() { ::MessageBeep(static_cast<UINT>(-1)); }

BOOL CTiMaskEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && m_bUseMask && (pMsg->wParam == VK_INSERT || pMsg->wParam == VK_DELETE))
        return TRUE;
    return CEdit::PreTranslateMessage(pMsg);
}

bool CTiMaskEdit::CheckChar(TCHAR ch)
{
    if (!m_bUseMask || !IsPrintable(ch))
        return true;

    // A selection is given up: the key lands at its start.
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    int nTarget = nStart;
    for (int i = nStart; i < m_strPrompt.GetLength(); ++i) {
        if (m_strPrompt[i] == _T('_')) {
            nTarget = i;
            break;
        }
    }
    SetSel(nTarget, nTarget);

    // The box clamps the caret to its text: a short text leaves it before a literal.
    GetSel(nStart, nEnd);
    int nPos = nStart;
    if (nPos >= m_strMask.GetLength()) {
        Beep();
        return false;
    }
    if (nPos < m_strPrompt.GetLength() && m_strPrompt[nPos] != _T('_')) {
        SendChar(m_strPrompt[nPos]);
        GetSel(nPos, nEnd);
    }
    if (m_strValid.Find(ch) >= 0 || ProcessMask(ch, nPos))
        return true;
    Beep();
    return false;
}

void CTiMaskEdit::SendChar(TCHAR ch)
{
    m_bSending = true;
    SendMessage(WM_CHAR, ch, 1);
    m_bSending = false;
}

void CTiMaskEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const TCHAR ch = static_cast<TCHAR>(nChar);
    if (!m_bSending && !CheckChar(ch))
        return;

    if (m_bUseMask) {
        int nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        if (IsPrintable(ch)) {
            // Overwrite: the box inserts ch where this character stood.
            SetSel(nStart, nStart + 1);
            Clear();
            if (nStart < m_strCurrent.GetLength())
                m_strCurrent.SetAt(nStart, ch);
            else if (nStart == m_strCurrent.GetLength())
                m_strCurrent += ch;
        } else if (ch == VK_BACK) {
            if (nStart == nEnd && nStart >= 1 && nStart <= m_strCurrent.GetLength()) {
                SetSel(nStart - 1, nStart - 1);
                if (nStart - 1 < m_strTemplate.GetLength()) {
                    SendChar(m_strTemplate[nStart - 1]);
                    SetSel(nStart - 1, nStart - 1);
                }
            } else {
                Beep();
            }
            return;
        }
    }

    Default();

    if (!m_bSending && m_bUseMask && !m_strPrompt.IsEmpty()) {
        int nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        if (nStart < m_strPrompt.GetLength() && m_strPrompt[nStart] != _T('_'))
            SetSel(nStart + 1, nStart + 1);
    }
}

// ===========================================================================
// 3. CTiDateEdit: the calendar check
// ===========================================================================

IMPLEMENT_DYNAMIC(CTiDateEdit, CTiMaskEdit)

CTiDateEdit::CTiDateEdit()
{
    m_strMask = _T("0000-00-00");
    m_strPrompt = _T("____-__-__");
}

void CTiDateEdit::SetDateTime(const COleDateTime& dt)
{
    CString text;
    FormatOleDateTime(text, dt);
    SetDateTime(text);
}

void CTiDateEdit::SetDateTime(LPCTSTR lpszText)
{
    m_strTemplate = lpszText ? lpszText : _T("");
    m_strCurrent = m_strTemplate;
    if (m_hWnd)
        SetWindowText(m_strTemplate);
}

COleDateTime CTiDateEdit::GetDateTime() { return ReadOleDateTime(GetWindowDateTime()); }

CString CTiDateEdit::GetWindowDateTime() const
{
    CString text;
    if (m_hWnd)
        GetWindowText(text);
    return text;
}

COleDateTime CTiDateEdit::ReadOleDateTime(LPCTSTR lpszText)
{
    COleDateTime dt;
    dt.ParseDateTime(lpszText, 0, LANG_USER_DEFAULT);
    return dt;
}

bool CTiDateEdit::ProcessMask(TCHAR ch, int nPos)
{
    if (CharAt(m_strMask, nPos) != _T('0') || !IsDigit(ch))
        return false;
    const CString& text = m_strCurrent;
    switch (nPos) {
    case 3:   // the year 0000 does not exist
        return !(ch == _T('0') && text.Left(3) == _T("000"));
    case 5:   // tens of the month
        return ch <= _T('1');
    case 6:   // units of the month: 01 to 12
        if (CharAt(text, 5) == _T('0'))
            return ch != _T('0');
        if (CharAt(text, 5) == _T('1'))
            return ch <= _T('2');
        return true;
    case 8:   // tens of the day
        return NumberAt(text, 5, 2) == 2 ? ch <= _T('2') : ch <= _T('3');
    case 9: { // units of the day, against the month's length
        const int nMonth = NumberAt(text, 5, 2);
        switch (CharAt(text, 8)) {
        case _T('0'):
            return ch != _T('0');
        case _T('2'):
            return !(ch == _T('9') && nMonth == 2 && !CTiMyTime::IsLeapYear(NumberAt(text, 0, 4)));
        case _T('3'): {
            static const int kLongMonths[] = {1, 3, 5, 7, 8, 10, 12};
            const bool bLong = std::find(std::begin(kLongMonths), std::end(kLongMonths), nMonth) != std::end(kLongMonths);
            return ch <= (bLong ? _T('1') : _T('0'));
        }
        default:
            return true;
        }
    }
    default:
        return true;
    }
}

void CTiDateEdit::FormatOleDateTime(CString& strText, const COleDateTime& dt) { strText = dt.Format(_T("%Y-%m-%d")); }

// ===========================================================================
// 4. CTiTimeEdit: the limits
// ===========================================================================

IMPLEMENT_DYNAMIC(CTiTimeEdit, CTiDateEdit)

CTiTimeEdit::CTiTimeEdit()
{
    m_strMask = _T("00:00");
    m_strPrompt = _T("__:__");
}

// Two digits always: the keys are compared with the limit digit by digit, and
// a one-digit limit such as "9" would let the tens through unchecked.
void CTiTimeEdit::SetHours(int nHours) { m_strHours.Format(_T("%02d"), std::clamp(nHours, 0, 99)); }

void CTiTimeEdit::SetMins(int nMins) { m_strMins.Format(_T("%02d"), std::clamp(nMins, 0, 99)); }

bool CTiTimeEdit::ProcessMask(TCHAR ch, int nPos)
{
    if (CharAt(m_strMask, nPos) != _T('0') || !IsDigit(ch))
        return false;
    const CString& text = m_strCurrent;
    switch (nPos) {
    case 0: return ch <= m_strHours[0];
    case 1: return CharAt(text, 0) != m_strHours[0] || ch <= m_strHours[1];
    case 3: return ch <= m_strMins[0];
    case 4: return CharAt(text, 3) != m_strMins[0] || ch <= m_strMins[1];
    default: return true;
    }
}

void CTiTimeEdit::FormatOleDateTime(CString& strText, const COleDateTime& dt)
{
    strText = dt.m_dt == 0 ? CString(_T("00:00")) : dt.Format(_T("%H:%M"));
}
