// afxconv.h - text conversions between wide (UTF-16) and narrow text, made
// as objects that stand in for a string argument.
//
// Templates: CConvertedText and CPassedText, named CA2WEX, CW2AEX, CW2WEX,
// CA2AEX, CA2CAEX and CW2CWEX (each with its buffer length). Names:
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
// Copies without converting, by the same rules; the code page is ignored.
AFX_FRAMEWORK_API LPWSTR AFXAPI AfxCopyWideText(LPCWSTR psz, UINT nCodePage, LPWSTR pBuffer, int nBuffer);
AFX_FRAMEWORK_API LPSTR AFXAPI AfxCopyNarrowText(LPCSTR psz, UINT nCodePage, LPSTR pBuffer, int nBuffer);
// Releases what a conversion put outside its caller's buffer; harmless on the buffer itself.
AFX_FRAMEWORK_API void AFXAPI AfxFreeConvertedText(void* pText, const void* pBuffer);

// A converted (or copied) text of one full expression or scope: in the
// object's own buffer when it fits, else on the heap. Convert is one of the
// functions above.
template <class TSource, class TTarget, int t_nBufferLength,
          TTarget* (AFXAPI* Convert)(const TSource*, UINT, TTarget*, int)>
class CConvertedText
{
public:
    CConvertedText(const TSource* psz, UINT nCodePage = CP_ACP)
        : m_psz(Convert(psz, nCodePage, m_szBuffer, t_nBufferLength))
    {
    }
    ~CConvertedText() { AfxFreeConvertedText(m_psz, m_szBuffer); }
    CConvertedText(const CConvertedText&) = delete;
    CConvertedText& operator=(const CConvertedText&) = delete;

    operator TTarget*() const { return m_psz; }

    TTarget* m_psz;
    TTarget m_szBuffer[t_nBufferLength];
};

// Text passed on as it is; the code page is ignored.
template <class TChar>
class CPassedText
{
public:
    CPassedText(const TChar* psz, UINT = CP_ACP) : m_psz(psz) {}
    CPassedText(const CPassedText&) = delete;
    CPassedText& operator=(const CPassedText&) = delete;

    operator const TChar*() const { return m_psz; }

    const TChar* m_psz;
};

// Narrow to wide, wide to narrow, and writable copies of either.
template <int t_nBufferLength = 128>
using CA2WEX = CConvertedText<char, WCHAR, t_nBufferLength, &AfxConvertToWide>;
template <int t_nBufferLength = 128>
using CW2AEX = CConvertedText<WCHAR, char, t_nBufferLength, &AfxConvertToNarrow>;
template <int t_nBufferLength = 128>
using CW2WEX = CConvertedText<WCHAR, WCHAR, t_nBufferLength, &AfxCopyWideText>;
template <int t_nBufferLength = 128>
using CA2AEX = CConvertedText<char, char, t_nBufferLength, &AfxCopyNarrowText>;
// Between like types without copying.
template <int t_nBufferLength = 128>
using CA2CAEX = CPassedText<char>;
template <int t_nBufferLength = 128>
using CW2CWEX = CPassedText<WCHAR>;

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
