// InternetFile.cpp - connections, remote files and FTP listings over WinINet.
//
// Sections: CInternetConnection, CHttpConnection, CFtpConnection,
// CInternetFile, CHttpFile, CFtpFileFind.
//
// Every member that calls WinINet holds a CCallScope of its session, so that
// status callbacks raised by the call reach the session object.
#include "afxinet.h"

#include <atomic>
#include <cwchar>

namespace {

using CCallScope = CInternetSession::CCallScope;

// Takes a handle out of a slot so that two threads closing it at once close it once.
HINTERNET TakeHandle(HINTERNET& slot)
{
    // Atomically stores null and returns the previous value, so only one caller ever receives a
    // non-null handle to close.
    return reinterpret_cast<HINTERNET>(
        ::InterlockedExchangePointer(reinterpret_cast<PVOID*>(&slot), nullptr));
}

// Reads an HTTP date in any of its three forms, strictly:
//   Sun, 06 Nov 1994 08:49:37 GMT       (RFC 1123)
//   Sunday, 06-Nov-94 08:49:37 GMT      (RFC 850; years below 70 are 20xx)
//   Sun Nov  6 08:49:37 1994            (asctime)
// FALSE for anything else or for a day, hour or year out of range: a date
// that cannot be read is no date.
class HttpDateReader
{
public:
    explicit HttpDateReader(LPCWSTR text) : m_p(text) {}

    BOOL Read(SYSTEMTIME& st)
    {
        // Clears the result first, so a failed parse leaves no partial date behind.
        st = SYSTEMTIME{};
        Spaces();
        LPCWSTR weekday = m_p;
        while (IsLetter(*m_p))
            ++m_p;
        const int weekdayLength = static_cast<int>(m_p - weekday);
        // At least three letters are needed, and only the first three are compared, ignoring case.
        // "Sunday" and "Sun" both match, while "Su" fails. An index of 7 means no name matched.
        if (weekdayLength < 3 || (st.wDayOfWeek = static_cast<WORD>(Find(kDays, 7, weekday))) == 7)
            return FALSE;
        int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
        // A comma after the weekday marks the RFC 1123 or RFC 850 forms. Without a comma, the text
        // must be asctime.
        if (*m_p == L',') {
            ++m_p;
            Spaces();
            if (!Number(day, 1, 2))
                return FALSE;
            // The separator after the day picks the form: a dash for "06-Nov-94", spaces for "06
            // Nov 1994".
            const bool rfc850 = *m_p == L'-';
            if (!(rfc850 ? Literal(L'-') : Spaces()) || !Month(month) || !(rfc850 ? Literal(L'-') : Spaces()))
                return FALSE;
            LPCWSTR digits = m_p;
            // Number reads at most four digits, and the length check then rejects three digits, so
            // "994" fails.
            if (!Number(year, 2, 4) || (m_p - digits != 2 && m_p - digits != 4))
                return FALSE;
            if (m_p - digits == 2)
                year += year < 70 ? 2000 : 1900;
            if (!Spaces() || !Clock(hour, minute, second) || !Spaces() || !Zone())
                return FALSE;
        }
        else {
            // Several spaces may come before the day, so the padded asctime day "Nov  6" reads as
            // 6.
            if (!Spaces() || !Month(month) || !Spaces() || !Number(day, 1, 2) || !Spaces() ||
                !Clock(hour, minute, second) || !Spaces() || !Number(year, 4, 4))
                return FALSE;
            Spaces();
            // In asctime form a trailing GMT or UTC is optional, so the result of Zone is ignored
            // here.
            Zone();
        }
        Spaces();
        // The whole text must be consumed after trailing spaces. The year must lie in 1601 to
        // 30827, the range SYSTEMTIME and FILETIME convert between. Second 60 is accepted for a
        // leap second.
        if (*m_p != 0 || day < 1 || day > DaysIn(month, year) || hour > 23 || minute > 59 || second > 60 ||
            year < 1601 || year > 30827)
            return FALSE;
        st.wYear = static_cast<WORD>(year);
        st.wMonth = static_cast<WORD>(month);
        st.wDay = static_cast<WORD>(day);
        st.wHour = static_cast<WORD>(hour);
        st.wMinute = static_cast<WORD>(minute);
        // A leap second is clamped to 59, since SystemTimeToFileTime rejects 60.
        st.wSecond = static_cast<WORD>(second > 59 ? 59 : second);
        // The weekday is recomputed, not trusted.
        FILETIME ft{};
        // The round trip through FILETIME fills wDayOfWeek from the date, so a wrong weekday name
        // in the text does not reach the result.
        return ::SystemTimeToFileTime(&st, &ft) && ::FileTimeToSystemTime(&ft, &st);
    }

private:
    static bool IsLetter(WCHAR c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

    // The index of the name whose first three letters start text, or count.
    static int Find(const LPCWSTR* names, int count, LPCWSTR text)
    {
        for (int i = 0; i < count; ++i) {
            if (::_wcsnicmp(names[i], text, 3) == 0)
                return i;
        }
        return count;
    }

    static int DaysIn(int month, int year)
    {
        static const int kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // Century years are leap years only when divisible by 400. So February 2000 has 29 days,
        // and February 1900 has 28.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 2 && leap ? 29 : kDaysIn[month - 1];
    }

    // Skips spaces; true when there was at least one.
    bool Spaces()
    {
        LPCWSTR start = m_p;
        while (*m_p == L' ')
            ++m_p;
        return m_p != start;
    }

    bool Literal(WCHAR c)
    {
        if (*m_p != c)
            return false;
        ++m_p;
        return true;
    }

    // minDigits to maxDigits decimal digits.
    bool Number(int& value, int minDigits, int maxDigits)
    {
        value = 0;
        int digits = 0;
        // Reading stops after maxDigits. A digit still following then fails the check, so "123"
        // read with at most two digits is rejected rather than split.
        while (*m_p >= L'0' && *m_p <= L'9' && digits < maxDigits) {
            value = value * 10 + (*m_p++ - L'0');
            ++digits;
        }
        return digits >= minDigits && !(*m_p >= L'0' && *m_p <= L'9');
    }

    bool Month(int& month)
    {
        static const LPCWSTR kMonths[12] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                            L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
        // Exactly three letters must be present, so "June" or "Ju" fails before any lookup.
        if (!IsLetter(m_p[0]) || !IsLetter(m_p[1]) || !IsLetter(m_p[2]) || IsLetter(m_p[3]))
            return false;
        // Find returns 12 when no name matches, which gives month 13 and a false result.
        month = Find(kMonths, 12, m_p) + 1;
        m_p += 3;
        return month <= 12;
    }

    bool Clock(int& hour, int& minute, int& second)
    {
        // Each of hour, minute and second must be exactly two digits, so "8:49:37" fails.
        return Number(hour, 2, 2) && Literal(L':') && Number(minute, 2, 2) && Literal(L':') && Number(second, 2, 2);
    }

    bool Zone()
    {
        if (::_wcsnicmp(m_p, L"GMT", 3) == 0 || ::_wcsnicmp(m_p, L"UTC", 3) == 0) {
            m_p += 3;
            return true;
        }
        return false;
    }

    static constexpr LPCWSTR kDays[7] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
    LPCWSTR m_p;
};

} // namespace

// ---------------------------------------------------------------------------
// CInternetConnection

IMPLEMENT_DYNAMIC(CInternetConnection, CObject)

CInternetConnection::CInternetConnection(CInternetSession* pSession, LPCTSTR pstrServer, INTERNET_PORT nPort,
                                         DWORD_PTR dwContext)
    : m_pSession(pSession), m_strServerName(pstrServer), m_nPort(nPort), m_dwContext(dwContext)
{
}

CInternetConnection::~CInternetConnection()
{
    // The class's own Close is named explicitly, the version that applies while the base part is
    // destroyed.
    CInternetConnection::Close();
}

void CInternetConnection::Close()
{
    // The handle is taken out of the slot atomically, so a second Close, here or on another
    // thread, finds null and does nothing.
    HINTERNET hConnection = TakeHandle(m_hConnection);
    if (hConnection != nullptr) {
        CCallScope scope(m_pSession);
        ::InternetCloseHandle(hConnection);
    }
}

BOOL CInternetConnection::SetOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength, DWORD)
{
    // The trailing flags argument is not used; only the handle, option and buffer are passed on.
    return AfxInternetSetOption(m_hConnection, dwOption, lpBuffer, dwBufferLength);
}

BOOL CInternetConnection::SetOption(DWORD dwOption, DWORD dwValue, DWORD dwFlags)
{
    // Passes the address of the by-value parameter together with its size as the option buffer.
    return SetOption(dwOption, &dwValue, sizeof(dwValue), dwFlags);
}

BOOL CInternetConnection::QueryOption(DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufLen) const
{
    return ::InternetQueryOptionW(m_hConnection, dwOption, lpBuffer, lpdwBufLen);
}

BOOL CInternetConnection::QueryOption(DWORD dwOption, DWORD& dwValue) const
{
    DWORD length = sizeof(dwValue);
    return QueryOption(dwOption, &dwValue, &length);
}

// ---------------------------------------------------------------------------
// CHttpConnection

IMPLEMENT_DYNAMIC(CHttpConnection, CInternetConnection)

CHttpConnection::CHttpConnection(CInternetSession* pSession, LPCTSTR pstrServer, INTERNET_PORT nPort,
                                 LPCTSTR pstrUserName, LPCTSTR pstrPassword, DWORD_PTR dwContext)
    : CInternetConnection(pSession, pstrServer, nPort, dwContext)
{
    // Connects with no extra flags. The other constructor passes its dwFlags, and both throw on
    // failure, so the connection object is never built without a connection handle.
    Connect(0, pstrUserName, pstrPassword);
}

CHttpConnection::CHttpConnection(CInternetSession* pSession, LPCTSTR pstrServer, DWORD dwFlags,
                                 INTERNET_PORT nPort, LPCTSTR pstrUserName, LPCTSTR pstrPassword,
                                 DWORD_PTR dwContext)
    : CInternetConnection(pSession, pstrServer, nPort, dwContext)
{
    Connect(dwFlags, pstrUserName, pstrPassword);
}

void CHttpConnection::Connect(DWORD dwFlags, LPCTSTR pstrUserName, LPCTSTR pstrPassword)
{
    CCallScope scope(m_pSession);
    // The session object converts to its WinINet handle here. The server name and port were stored
    // by the base constructor.
    m_hConnection = ::InternetConnectW(*m_pSession, m_strServerName, m_nPort, pstrUserName, pstrPassword,
                                       INTERNET_SERVICE_HTTP, dwFlags, m_dwContext);
    if (m_hConnection == nullptr)
        AfxThrowInternetException(m_dwContext);
}

CHttpFile* CHttpConnection::OpenRequest(LPCTSTR pstrVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer,
                                        DWORD_PTR dwContext, LPCTSTR* ppstrAcceptTypes, LPCTSTR pstrVersion,
                                        DWORD dwFlags)
{
    CCallScope scope(m_pSession);
    HINTERNET hRequest = ::HttpOpenRequestW(m_hConnection, pstrVerb, pstrObjectName, pstrVersion, pstrReferer,
                                            ppstrAcceptTypes, dwFlags, dwContext);
    if (hRequest == nullptr)
        AfxThrowInternetException(dwContext);
    // The new file object takes over the request handle and keeps this connection for its session.
    // The caller deletes the object, which closes the handle.
    return new CHttpFile(hRequest, pstrVerb, pstrObjectName, this, dwContext);
}

CHttpFile* CHttpConnection::OpenRequest(int nVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer,
                                        DWORD_PTR dwContext, LPCTSTR* ppstrAcceptTypes, LPCTSTR pstrVersion,
                                        DWORD dwFlags)
{
    static const LPCTSTR verbs[] = {_T("POST"), _T("GET"), _T("HEAD"), _T("PUT"),
                                    _T("LINK"), _T("DELETE"), _T("UNLINK")};
    // The range check throws before the table is indexed. A value inside the range picks its verb
    // by position, so 1 gives "GET".
    if (nVerb < HTTP_VERB_MIN || nVerb > HTTP_VERB_MAX)
        AfxThrowInternetException(dwContext, ERROR_INVALID_PARAMETER);
    return OpenRequest(verbs[nVerb], pstrObjectName, pstrReferer, dwContext, ppstrAcceptTypes, pstrVersion,
                       dwFlags);
}

// ---------------------------------------------------------------------------
// CFtpConnection

IMPLEMENT_DYNAMIC(CFtpConnection, CInternetConnection)

CFtpConnection::CFtpConnection(CInternetSession* pSession, LPCTSTR pstrServer, LPCTSTR pstrUserName,
                               LPCTSTR pstrPassword, DWORD_PTR dwContext, INTERNET_PORT nPort, BOOL bPassive)
    : CInternetConnection(pSession, pstrServer, nPort, dwContext)
{
    CCallScope scope(m_pSession);
    // A failure throws from the constructor, so no half-built FTP connection is left behind.
    m_hConnection = ::InternetConnectW(*m_pSession, pstrServer, nPort, pstrUserName, pstrPassword,
                                       INTERNET_SERVICE_FTP, bPassive ? INTERNET_FLAG_PASSIVE : 0, dwContext);
    if (m_hConnection == nullptr)
        AfxThrowInternetException(dwContext);
}

BOOL CFtpConnection::SetCurrentDirectory(LPCTSTR pstrDirName)
{
    CCallScope scope(m_pSession);
    return ::FtpSetCurrentDirectoryW(m_hConnection, pstrDirName);
}

BOOL CFtpConnection::GetCurrentDirectory(CString& strDirName) const
{
    CCallScope scope(m_pSession);
    // The buffer holds INTERNET_MAX_PATH_LENGTH characters plus the terminator, and its size is
    // passed in characters.
    WCHAR buffer[INTERNET_MAX_PATH_LENGTH + 1];
    DWORD length = _countof(buffer);
    if (!::FtpGetCurrentDirectoryW(m_hConnection, buffer, &length))
        return FALSE;
    strDirName = buffer;
    return TRUE;
}

BOOL CFtpConnection::CreateDirectory(LPCTSTR pstrDirName)
{
    CCallScope scope(m_pSession);
    return ::FtpCreateDirectoryW(m_hConnection, pstrDirName);
}

BOOL CFtpConnection::RemoveDirectory(LPCTSTR pstrDirName)
{
    CCallScope scope(m_pSession);
    return ::FtpRemoveDirectoryW(m_hConnection, pstrDirName);
}

BOOL CFtpConnection::Remove(LPCTSTR pstrFileName)
{
    CCallScope scope(m_pSession);
    return ::FtpDeleteFileW(m_hConnection, pstrFileName);
}

BOOL CFtpConnection::Rename(LPCTSTR pstrExisting, LPCTSTR pstrNew)
{
    CCallScope scope(m_pSession);
    return ::FtpRenameFileW(m_hConnection, pstrExisting, pstrNew);
}

BOOL CFtpConnection::GetFile(LPCTSTR pstrRemoteFile, LPCTSTR pstrLocalFile, BOOL bFailIfExists,
                             DWORD dwAttributes, DWORD dwFlags, DWORD_PTR dwContext)
{
    CCallScope scope(m_pSession);
    return ::FtpGetFileW(m_hConnection, pstrRemoteFile, pstrLocalFile, bFailIfExists, dwAttributes, dwFlags,
                         dwContext);
}

BOOL CFtpConnection::PutFile(LPCTSTR pstrLocalFile, LPCTSTR pstrRemoteFile, DWORD dwFlags, DWORD_PTR dwContext)
{
    CCallScope scope(m_pSession);
    return ::FtpPutFileW(m_hConnection, pstrLocalFile, pstrRemoteFile, dwFlags, dwContext);
}

CInternetFile* CFtpConnection::OpenFile(LPCTSTR pstrFileName, DWORD dwAccess, DWORD dwFlags, DWORD_PTR dwContext)
{
    CCallScope scope(m_pSession);
    HINTERNET hFile = ::FtpOpenFileW(m_hConnection, pstrFileName, dwAccess, dwFlags, dwContext);
    if (hFile == nullptr)
        AfxThrowInternetException(dwContext);
    // The file is marked for reading only when the access is exactly GENERIC_READ; any other
    // access value counts as writing.
    return new CInternetFile(hFile, pstrFileName, this, dwAccess == GENERIC_READ, dwContext);
}

// ---------------------------------------------------------------------------
// CInternetFile

IMPLEMENT_DYNAMIC(CInternetFile, CObject)

CInternetFile::CInternetFile(HINTERNET hFile, LPCTSTR pstrFileName, CInternetConnection* pConnection,
                             BOOL bReadMode, DWORD_PTR dwContext)
    : m_hFile(hFile), m_strFileName(pstrFileName), m_pConnection(pConnection), m_bReadMode(bReadMode),
      m_dwContext(dwContext)
{
}

CInternetFile::~CInternetFile()
{
    CInternetFile::Close();
}

const CInternetSession* CInternetFile::SessionOf() const
{
    // A file without a connection has no session, and its calls then run under a scope given null.
    return m_pConnection != nullptr ? m_pConnection->GetSession() : nullptr;
}

BOOL CInternetFile::SetOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength, DWORD)
{
    return AfxInternetSetOption(m_hFile, dwOption, lpBuffer, dwBufferLength);
}

BOOL CInternetFile::SetOption(DWORD dwOption, DWORD dwValue, DWORD dwFlags)
{
    return SetOption(dwOption, &dwValue, sizeof(dwValue), dwFlags);
}

BOOL CInternetFile::QueryOption(DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufLen) const
{
    return ::InternetQueryOptionW(m_hFile, dwOption, lpBuffer, lpdwBufLen);
}

BOOL CInternetFile::QueryOption(DWORD dwOption, DWORD& dwValue) const
{
    DWORD length = sizeof(dwValue);
    return QueryOption(dwOption, &dwValue, &length);
}

ULONGLONG CInternetFile::GetLength() const
{
    CCallScope scope(SessionOf());
    DWORD available = 0;
    // Returns the number of bytes that can be read now, as reported by InternetQueryDataAvailable,
    // not a total size.
    if (!::InternetQueryDataAvailable(m_hFile, &available, 0, 0))
        AfxThrowInternetException(m_dwContext);
    return available;
}

UINT CInternetFile::Read(void* lpBuf, UINT nCount)
{
    // The slot is read once, so the null check and the read use the same handle. A closed file
    // shows as null and is reported as a cancelled operation.
    HINTERNET hFile = m_hFile;
    if (hFile == nullptr)
        AfxThrowInternetException(m_dwContext, ERROR_INTERNET_OPERATION_CANCELLED);
    CCallScope scope(SessionOf());
    DWORD read = 0;
    if (!::InternetReadFile(hFile, lpBuf, nCount, &read))
        AfxThrowInternetException(m_dwContext);
    return read;
}

void CInternetFile::Write(const void* lpBuf, UINT nCount)
{
    HINTERNET hFile = m_hFile;
    if (hFile == nullptr)
        AfxThrowInternetException(m_dwContext, ERROR_INTERNET_OPERATION_CANCELLED);
    CCallScope scope(SessionOf());
    const BYTE* p = static_cast<const BYTE*>(lpBuf);
    while (nCount > 0) {
        DWORD written = 0;
        // InternetWriteFile may accept fewer bytes than asked, so the loop continues from where it
        // stopped. A write of zero bytes is treated as an error, which keeps the loop from
        // spinning forever.
        if (!::InternetWriteFile(hFile, p, nCount, &written) || written == 0)
            AfxThrowInternetException(m_dwContext);
        p += written;
        nCount -= written;
    }
}

ULONGLONG CInternetFile::Seek(LONGLONG lOffset, UINT nFrom)
{
    CCallScope scope(SessionOf());
    // Any origin other than FILE_CURRENT is treated as FILE_BEGIN. Only the low 32 bits of the
    // offset are passed.
    DWORD method = nFrom == FILE_CURRENT ? FILE_CURRENT : FILE_BEGIN;
    DWORD position = ::InternetSetFilePointer(m_hFile, static_cast<LONG>(lOffset), nullptr, method, m_dwContext);
    if (position == INVALID_SET_FILE_POINTER)
        AfxThrowInternetException(m_dwContext);
    return position;
}

void CInternetFile::Close()
{
    HINTERNET hFile = TakeHandle(m_hFile);
    if (hFile != nullptr) {
        CCallScope scope(SessionOf());
        ::InternetCloseHandle(hFile);
    }
}

void CInternetFile::Abort()
{
    // Aborting does nothing beyond closing the handle.
    Close();
}

// ---------------------------------------------------------------------------
// CHttpFile

IMPLEMENT_DYNAMIC(CHttpFile, CInternetFile)

CHttpFile::CHttpFile(HINTERNET hFile, LPCTSTR pstrVerb, LPCTSTR pstrObject, CHttpConnection* pConnection,
                     DWORD_PTR dwContext)
    : CInternetFile(hFile, pstrObject, pConnection, TRUE, dwContext), m_strVerb(pstrVerb), m_strObject(pstrObject)
{
}

BOOL CHttpFile::AddRequestHeaders(LPCTSTR pstrHeaders, DWORD dwFlags, int dwHeadersLen)
{
    CCallScope scope(SessionOf());
    // The header length is given in characters, and the int is converted to DWORD for the API.
    return ::HttpAddRequestHeadersW(m_hFile, pstrHeaders, static_cast<DWORD>(dwHeadersLen), dwFlags);
}

BOOL CHttpFile::AddRequestHeaders(const CString& str, DWORD dwFlags)
{
    return AddRequestHeaders(str, dwFlags, str.GetLength());
}

BOOL CHttpFile::SendRequest(LPCTSTR pstrHeaders, DWORD dwHeadersLen, LPVOID lpOptional, DWORD dwOptionalLen)
{
    CCallScope scope(SessionOf());
    // A header length of zero with headers present is computed from the string, so callers may
    // pass 0 for a null-terminated block.
    if (pstrHeaders != nullptr && dwHeadersLen == 0)
        dwHeadersLen = static_cast<DWORD>(lstrlenW(pstrHeaders));
    if (!::HttpSendRequestW(m_hFile, pstrHeaders, dwHeadersLen, lpOptional, dwOptionalLen))
        AfxThrowInternetException(m_dwContext);
    return TRUE;
}

BOOL CHttpFile::SendRequest(const CString& strHeaders, LPVOID lpOptional, DWORD dwOptionalLen)
{
    return SendRequest(strHeaders, static_cast<DWORD>(strHeaders.GetLength()), lpOptional, dwOptionalLen);
}

BOOL CHttpFile::SendRequestEx(DWORD dwTotalLen, DWORD dwFlags, DWORD_PTR dwContext)
{
    CCallScope scope(SessionOf());
    // Only the total body length is set, so the body must then be sent with Write, followed by
    // EndRequest.
    INTERNET_BUFFERSW buffers{};
    buffers.dwStructSize = sizeof(buffers);
    buffers.dwBufferTotal = dwTotalLen;
    // The platform reserves its flags argument; HSR_ASYNC is not supported here.
    UNUSED_ALWAYS(dwFlags);
    if (!::HttpSendRequestExW(m_hFile, &buffers, nullptr, 0, dwContext))
        AfxThrowInternetException(dwContext);
    // The file is switched to writing until EndRequest switches it back. Reads belong after
    // EndRequest.
    m_bReadMode = FALSE;
    return TRUE;
}

BOOL CHttpFile::EndRequest(DWORD dwFlags, LPINTERNET_BUFFERS lpBuffIn, DWORD_PTR dwContext)
{
    CCallScope scope(SessionOf());
    UNUSED_ALWAYS(dwFlags);
    // The framework's buffer pointer is reinterpreted as the wide-character form that
    // HttpEndRequestW takes.
    if (!::HttpEndRequestW(m_hFile, reinterpret_cast<LPINTERNET_BUFFERSW>(lpBuffIn), 0, dwContext))
        AfxThrowInternetException(dwContext);
    m_bReadMode = TRUE;
    return TRUE;
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, LPVOID lpvBuffer, LPDWORD lpdwBufferLength, LPDWORD lpdwIndex) const
{
    return ::HttpQueryInfoW(m_hFile, dwInfoLevel, lpvBuffer, lpdwBufferLength, lpdwIndex);
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, CString& str, LPDWORD lpdwIndex) const
{
    DWORD length = 0;
    // The first call passes no buffer, only to learn the size in bytes. Any error other than
    // ERROR_INSUFFICIENT_BUFFER, or a size of zero, means the header cannot be read.
    DWORD index = lpdwIndex != nullptr ? *lpdwIndex : 0;
    ::HttpQueryInfoW(m_hFile, dwInfoLevel, nullptr, &length, &index);
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || length == 0)
        return FALSE;
    // The index is reset, so the second call asks for the same occurrence of the header as the
    // first.
    index = lpdwIndex != nullptr ? *lpdwIndex : 0;
    // The byte count is turned into characters, plus one for the terminator: 10 bytes reserve 6
    // characters.
    LPTSTR buffer = str.GetBuffer(static_cast<int>(length / sizeof(WCHAR)) + 1);
    BOOL ok = ::HttpQueryInfoW(m_hFile, dwInfoLevel, buffer, &length, &index);
    // On success the string is cut to the reported length; on failure it is left empty.
    str.ReleaseBuffer(ok ? static_cast<int>(length / sizeof(WCHAR)) : 0);
    // The caller's index is advanced only on success, so it can step through repeated headers.
    if (ok && lpdwIndex != nullptr)
        *lpdwIndex = index;
    return ok;
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, SYSTEMTIME* pSysTime, LPDWORD lpdwIndex) const
{
    // Read as text and parsed here: Wine's own date conversion faults on
    // some malformed dates, and takes others for the current time.
    CString text;
    // The SYSTEMTIME flag is removed so the header comes back as text for HttpDateReader.
    if (pSysTime == nullptr || !QueryInfo(dwInfoLevel & ~HTTP_QUERY_FLAG_SYSTEMTIME, text, lpdwIndex))
        return FALSE;
    if (HttpDateReader(text).Read(*pSysTime))
        return TRUE;
    ::SetLastError(ERROR_HTTP_INVALID_HEADER);
    return FALSE;
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, DWORD& dwResult, LPDWORD lpdwIndex) const
{
    DWORD length = sizeof(DWORD);
    // HTTP_QUERY_FLAG_NUMBER makes WinINet return the header as a DWORD, and the buffer length is
    // set to its size.
    return QueryInfo(dwInfoLevel | HTTP_QUERY_FLAG_NUMBER, &dwResult, &length, lpdwIndex);
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& dwStatusCode) const
{
    return QueryInfo(HTTP_QUERY_STATUS_CODE, dwStatusCode);
}

// ---------------------------------------------------------------------------
// CFtpFileFind

IMPLEMENT_DYNAMIC(CFtpFileFind, CObject)

CFtpFileFind::CFtpFileFind(CFtpConnection* pConnection, DWORD_PTR dwContext)
    : m_pConnection(pConnection), m_dwContext(dwContext)
{
}

CFtpFileFind::~CFtpFileFind()
{
    Close();
}

void CFtpFileFind::Close()
{
    // The handle is taken atomically, so it is closed at most once. Both flags are then cleared,
    // so the old result cannot be read after Close.
    HINTERNET hFind = TakeHandle(m_hFind);
    if (hFind != nullptr) {
        CCallScope scope(m_pConnection->GetSession());
        ::InternetCloseHandle(hFind);
    }
    m_bHasFound = FALSE;
    m_bHasNext = FALSE;
}

BOOL CFtpFileFind::FindFile(LPCTSTR pstrName, DWORD dwFlags)
{
    // Any previous search is closed first, so its handle is released and its result forgotten. A
    // null name searches for every entry with "*".
    Close();
    CCallScope scope(m_pConnection->GetSession());
    // The first entry is stored in m_next, not m_found. It only becomes readable after the first
    // FindNextFile.
    m_hFind = ::FtpFindFirstFileW(*m_pConnection, pstrName != nullptr ? pstrName : _T("*"), &m_next, dwFlags,
                                  m_dwContext);
    m_bHasNext = m_hFind != nullptr;
    return m_bHasNext;
}

BOOL CFtpFileFind::FindNextFile()
{
    if (!m_bHasNext)
        return FALSE;
    // The pending entry becomes the current one, and the next entry is fetched ahead of time. With
    // a single entry, FindFile returns TRUE, and FindNextFile returns FALSE while GetFileName
    // still gives that entry. Callers therefore read the current entry even when this call returns
    // FALSE.
    m_found = m_next;
    m_bHasFound = TRUE;
    CCallScope scope(m_pConnection->GetSession());
    m_bHasNext = ::InternetFindNextFileW(m_hFind, &m_next);
    return m_bHasNext;
}

CString CFtpFileFind::GetFileName() const
{
    return m_bHasFound ? CString(m_found.cFileName) : CString();
}

ULONGLONG CFtpFileFind::GetLength() const
{
    // The two 32-bit halves are joined: a high part of 1 and a low part of 5 give 4294967301.
    return m_bHasFound ? (static_cast<ULONGLONG>(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow : 0;
}

BOOL CFtpFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const
{
    if (!m_bHasFound || pTimeStamp == nullptr)
        return FALSE;
    *pTimeStamp = m_found.ftLastWriteTime;
    return TRUE;
}

BOOL CFtpFileFind::GetCreationTime(FILETIME* pTimeStamp) const
{
    if (!m_bHasFound || pTimeStamp == nullptr)
        return FALSE;
    *pTimeStamp = m_found.ftCreationTime;
    return TRUE;
}

DWORD CFtpFileFind::GetAttributes() const
{
    return m_bHasFound ? m_found.dwFileAttributes : 0;
}

BOOL CFtpFileFind::IsDirectory() const
{
    return m_bHasFound && (m_found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL CFtpFileFind::IsDots() const
{
    if (!m_bHasFound)
        return FALSE;
    // Only the entries named exactly "." and ".." count; a name such as "..." does not.
    return lstrcmpW(m_found.cFileName, L".") == 0 || lstrcmpW(m_found.cFileName, L"..") == 0;
}
