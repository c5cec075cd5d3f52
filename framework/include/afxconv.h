// afxconv.h - text conversions between wide (UTF-16) and narrow text, made
// as objects that stand in for a string argument.
//
// Templates: CA2WEX, CW2AEX, CW2WEX, CA2AEX, CA2CAEX, CW2CWEX. Names:
// CA2W, CW2A, CW2W, CA2A, CA2CA, CW2CW and, for this Unicode-only framework,
// the TCHAR forms CA2T, CT2A, CA2CT, CT2CA, CW2T, CT2W, CW2CT, CT2CW, CT2OLE,
// COLE2T, CT2COLE, COLE2CT.
//
// Narrow text is in the ANSI code page unless a code page is given:
// CW2A utf8(text, CP_UTF8). A converted copy lives as long as its object: a
// temporary until the end of the full expression, so keep a named object
// when the pointer is used later (CT2CA narrow(text); f(narrow);). Null
// converts to null. The C..2C.. forms between like types copy nothing.
#pragma once

#include "afxver.h"

// Converts the terminated text psz into pBuffer when it fits in nBuffer
// characters (terminator included), else into a block that
// AfxFreeConvertedText releases; returns where the text went, null for null.
AFX_FRAMEWORK_API LPWSTR AFXAPI AfxConvertToWide(LPCSTR psz, UINT nCodePage, LPWSTR pBuffer, int nBuffer);
AFX_FRAMEWORK_API LPSTR AFXAPI AfxConvertToNarrow(LPCWSTR psz, UINT nCodePage, LPSTR pBuffer, int nBuffer);
// Copies without converting, by the same rules.
AFX_FRAMEWORK_API LPWSTR AFXAPI AfxCopyWideText(LPCWSTR psz, LPWSTR pBuffer, int nBuffer);
AFX_FRAMEWORK_API LPSTR AFXAPI AfxCopyNarrowText(LPCSTR psz, LPSTR pBuffer, int nBuffer);
// Releases what a conversion put outside its caller's buffer; harmless on the buffer itself.
AFX_FRAMEWORK_API void AFXAPI AfxFreeConvertedText(void* pText, const void* pBuffer);

// Narrow to wide.
template <int t_nBufferLength = 128>
class CA2WEX
{
public:
    CA2WEX(LPCSTR psz, UINT nCodePage = CP_ACP) : m_psz(AfxConvertToWide(psz, nCodePage, m_szBuffer, t_nBufferLength)) {}
    ~CA2WEX() { AfxFreeConvertedText(m_psz, m_szBuffer); }
    CA2WEX(const CA2WEX&) = delete;
    CA2WEX& operator=(const CA2WEX&) = delete;

    operator LPWSTR() const { return m_psz; }

    LPWSTR m_psz;
    WCHAR m_szBuffer[t_nBufferLength];
};

// Wide to narrow.
template <int t_nBufferLength = 128>
class CW2AEX
{
public:
    CW2AEX(LPCWSTR psz, UINT nCodePage = CP_ACP) : m_psz(AfxConvertToNarrow(psz, nCodePage, m_szBuffer, t_nBufferLength)) {}
    ~CW2AEX() { AfxFreeConvertedText(m_psz, m_szBuffer); }
    CW2AEX(const CW2AEX&) = delete;
    CW2AEX& operator=(const CW2AEX&) = delete;

    operator LPSTR() const { return m_psz; }

    LPSTR m_psz;
    char m_szBuffer[t_nBufferLength];
};

// A writable copy of wide text; the code page is ignored.
template <int t_nBufferLength = 128>
class CW2WEX
{
public:
    CW2WEX(LPCWSTR psz, UINT = CP_ACP) : m_psz(AfxCopyWideText(psz, m_szBuffer, t_nBufferLength)) {}
    ~CW2WEX() { AfxFreeConvertedText(m_psz, m_szBuffer); }
    CW2WEX(const CW2WEX&) = delete;
    CW2WEX& operator=(const CW2WEX&) = delete;

    operator LPWSTR() const { return m_psz; }

    LPWSTR m_psz;
    WCHAR m_szBuffer[t_nBufferLength];
};

// A writable copy of narrow text; the code page is ignored.
template <int t_nBufferLength = 128>
class CA2AEX
{
public:
    CA2AEX(LPCSTR psz, UINT = CP_ACP) : m_psz(AfxCopyNarrowText(psz, m_szBuffer, t_nBufferLength)) {}
    ~CA2AEX() { AfxFreeConvertedText(m_psz, m_szBuffer); }
    CA2AEX(const CA2AEX&) = delete;
    CA2AEX& operator=(const CA2AEX&) = delete;

    operator LPSTR() const { return m_psz; }

    LPSTR m_psz;
    char m_szBuffer[t_nBufferLength];
};

// Narrow text passed on as it is.
template <int t_nBufferLength = 128>
class CA2CAEX
{
public:
    CA2CAEX(LPCSTR psz, UINT = CP_ACP) : m_psz(psz) {}
    CA2CAEX(const CA2CAEX&) = delete;
    CA2CAEX& operator=(const CA2CAEX&) = delete;

    operator LPCSTR() const { return m_psz; }

    LPCSTR m_psz;
};

// Wide text passed on as it is.
template <int t_nBufferLength = 128>
class CW2CWEX
{
public:
    CW2CWEX(LPCWSTR psz, UINT = CP_ACP) : m_psz(psz) {}
    CW2CWEX(const CW2CWEX&) = delete;
    CW2CWEX& operator=(const CW2CWEX&) = delete;

    operator LPCWSTR() const { return m_psz; }

    LPCWSTR m_psz;
};

typedef CA2WEX<> CA2W;
typedef CW2AEX<> CW2A;
typedef CW2WEX<> CW2W;
typedef CA2AEX<> CA2A;
typedef CA2CAEX<> CA2CA;
typedef CW2CWEX<> CW2CW;

// TCHAR is WCHAR here: narrow builds are not supported.
typedef CA2W CA2T;
typedef CW2A CT2A;
typedef CA2W CA2CT;
typedef CW2A CT2CA;
typedef CW2W CW2T;
typedef CW2W CT2W;
typedef CW2CW CW2CT;
typedef CW2CW CT2CW;
typedef CW2W CT2OLE;
typedef CW2W COLE2T;
typedef CW2CW CT2COLE;
typedef CW2CW COLE2CT;
