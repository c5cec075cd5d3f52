// afxstr.h - CString, the framework's counted, reference-counted UTF-16 string.
//
// Classes: CStringData (the shared buffer header), CString.
//
// A CString is one pointer to the characters of a buffer that copies share
// until one of them writes; the header in front of the characters holds the
// reference count, the length and the capacity. Counts are changed with
// interlocked operations, so copies may be made and dropped on any thread.
#pragma once

#include "afxver.h"
#include <cstdarg>

struct CStringData
{
    long nRefs;         // -1 while the buffer is locked or for the shared empty buffer
    int nDataLength;    // characters in use, without the terminator
    int nAllocLength;   // characters available, without the terminator

    TCHAR* data() { return reinterpret_cast<TCHAR*>(this + 1); }
};

class AFX_FRAMEWORK_API CString
{
public:
// Constructors
    CString();
    CString(const CString& stringSrc);
    CString(TCHAR ch, int nRepeat = 1);
    CString(LPCSTR lpsz);                      // narrow text in the ANSI code page
    CString(LPCWSTR lpsz);
    CString(LPCTSTR lpch, int nLength);        // the first nLength characters
    CString(const unsigned char* psz);         // narrow text in the ANSI code page
    ~CString();

// Attributes and access
    int GetLength() const { return GetData()->nDataLength; }
    BOOL IsEmpty() const { return GetData()->nDataLength == 0; }
    void Empty();
    TCHAR GetAt(int nIndex) const { return m_pchData[nIndex]; }
    TCHAR operator[](int nIndex) const { return m_pchData[nIndex]; }
    void SetAt(int nIndex, TCHAR ch);
    operator LPCTSTR() const { return m_pchData; }

// Assignment and concatenation
    const CString& operator=(const CString& stringSrc);
    const CString& operator=(TCHAR ch);
    const CString& operator=(LPCSTR lpsz);
    const CString& operator=(LPCWSTR lpsz);
    const CString& operator=(const unsigned char* psz);
    const CString& operator+=(const CString& string);
    const CString& operator+=(TCHAR ch);
    const CString& operator+=(LPCTSTR lpsz);

    // Appends the text; with nLength, at most that many characters of it (up to its terminator).
    void Append(LPCTSTR lpszSrc);
    void Append(LPCTSTR lpszSrc, int nLength);
    void Append(const CString& strSrc);
    void AppendChar(TCHAR ch);
    // Appends formatted text, with the rules of Format.
    void AFX_CDECL AppendFormat(LPCTSTR lpszFormat, ...);
    void AppendFormatV(LPCTSTR lpszFormat, va_list argList);

    friend AFX_FRAMEWORK_API CString AFXAPI operator+(const CString& string1, const CString& string2);
    friend AFX_FRAMEWORK_API CString AFXAPI operator+(const CString& string, TCHAR ch);
    friend AFX_FRAMEWORK_API CString AFXAPI operator+(TCHAR ch, const CString& string);
    friend AFX_FRAMEWORK_API CString AFXAPI operator+(const CString& string, LPCTSTR lpsz);
    friend AFX_FRAMEWORK_API CString AFXAPI operator+(LPCTSTR lpsz, const CString& string);

// Comparison: ordinal (Compare), case-folded (CompareNoCase) or by locale (Collate)
    int Compare(LPCTSTR lpsz) const;
    int CompareNoCase(LPCTSTR lpsz) const;
    int Collate(LPCTSTR lpsz) const;
    int CollateNoCase(LPCTSTR lpsz) const;

// Extraction; out-of-range arguments are clamped to the string
    CString Mid(int nFirst, int nCount) const;
    CString Mid(int nFirst) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCTSTR lpszCharSet) const;
    CString SpanExcluding(LPCTSTR lpszCharSet) const;

// Case and order, in place
    void MakeUpper();
    void MakeLower();
    void MakeReverse();

// Editing; each returns a count or the new length as noted
    int Replace(TCHAR chOld, TCHAR chNew);               // replacements made
    int Replace(LPCTSTR lpszOld, LPCTSTR lpszNew);       // replacements made; empty old text changes nothing
    int Remove(TCHAR chRemove);                          // characters removed
    int Insert(int nIndex, TCHAR ch);                    // new length
    int Insert(int nIndex, LPCTSTR pstr);                // new length
    int Delete(int nIndex, int nCount = 1);              // new length

// Trimming of white space, of one character or of any character of a set
    void Trim();
    void Trim(TCHAR chTarget);
    void Trim(LPCTSTR lpszTargets);
    void TrimRight();
    void TrimRight(TCHAR chTarget);
    void TrimRight(LPCTSTR lpszTargets);
    void TrimLeft();
    void TrimLeft(TCHAR chTarget);
    void TrimLeft(LPCTSTR lpszTargets);

// Searching; each returns a zero-based position or -1
    int Find(TCHAR ch) const;
    int Find(TCHAR ch, int nStart) const;
    int Find(LPCTSTR lpszSub) const;
    int Find(LPCTSTR lpszSub, int nStart) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR lpszCharSet) const;

// Formatting with the C runtime's printf rules: in a wide format %s takes
// wide text and %S narrow text
    void AFX_CDECL Format(LPCTSTR lpszFormat, ...);
    void AFX_CDECL Format(UINT nFormatID, ...);
    void FormatV(LPCTSTR lpszFormat, va_list argList);

// Resources: looks the string up through the resource chain
    BOOL LoadString(UINT nID);

// OLE strings; the caller frees the result with SysFreeString
    BSTR AllocSysString() const;
    BSTR SetSysString(BSTR* pbstr) const;

// Direct buffer access. GetBuffer hands out a private buffer of at least
// nMinBufLength characters; ReleaseBuffer ends the access and sets the length
// (to the terminator's position for -1).
    LPTSTR GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);
    LPTSTR GetBufferSetLength(int nNewLength);
    void FreeExtra();
    LPTSTR LockBuffer();
    void UnlockBuffer();
    int GetAllocLength() const { return GetData()->nAllocLength; }

protected:
    LPTSTR m_pchData;

    CStringData* GetData() const { return reinterpret_cast<CStringData*>(m_pchData) - 1; }
    void Init();
    void AllocBuffer(int nLen);
    void AllocBeforeWrite(int nLen);
    void AssignCopy(int nSrcLen, LPCTSTR lpszSrcData);
    void ConcatCopy(int nSrc1Len, LPCTSTR lpszSrc1Data, int nSrc2Len, LPCTSTR lpszSrc2Data);
    void ConcatInPlace(int nSrcLen, LPCTSTR lpszSrcData);
    void CopyBeforeWrite();
    void Release();
    static void Release(CStringData* pData);
    static int SafeStrlen(LPCTSTR lpsz);
};

// Comparison operators, ordinal like Compare
AFX_FRAMEWORK_API bool AFXAPI operator==(const CString& s1, const CString& s2);
AFX_FRAMEWORK_API bool AFXAPI operator==(const CString& s1, LPCTSTR s2);
AFX_FRAMEWORK_API bool AFXAPI operator==(LPCTSTR s1, const CString& s2);
AFX_FRAMEWORK_API bool AFXAPI operator!=(const CString& s1, const CString& s2);
AFX_FRAMEWORK_API bool AFXAPI operator!=(const CString& s1, LPCTSTR s2);
AFX_FRAMEWORK_API bool AFXAPI operator!=(LPCTSTR s1, const CString& s2);
AFX_FRAMEWORK_API bool AFXAPI operator<(const CString& s1, const CString& s2);
AFX_FRAMEWORK_API bool AFXAPI operator<(const CString& s1, LPCTSTR s2);
AFX_FRAMEWORK_API bool AFXAPI operator<(LPCTSTR s1, const CString& s2);
AFX_FRAMEWORK_API bool AFXAPI operator>(const CString& s1, const CString& s2);
AFX_FRAMEWORK_API bool AFXAPI operator>(const CString& s1, LPCTSTR s2);
AFX_FRAMEWORK_API bool AFXAPI operator>(LPCTSTR s1, const CString& s2);
AFX_FRAMEWORK_API bool AFXAPI operator<=(const CString& s1, const CString& s2);
AFX_FRAMEWORK_API bool AFXAPI operator<=(const CString& s1, LPCTSTR s2);
AFX_FRAMEWORK_API bool AFXAPI operator<=(LPCTSTR s1, const CString& s2);
AFX_FRAMEWORK_API bool AFXAPI operator>=(const CString& s1, const CString& s2);
AFX_FRAMEWORK_API bool AFXAPI operator>=(const CString& s1, LPCTSTR s2);
AFX_FRAMEWORK_API bool AFXAPI operator>=(LPCTSTR s1, const CString& s2);
