// TiHttpClient.cpp - CTiHttpClient: the HTTP download worker, remote files
// with resume by Range, and the one-shot GET and POST requests.
#include "net/TiHttpClient.h"

#include <memory>
#include <string>

namespace {

// Redirects followed for one file before the engine gives up on it.
const int kMaxRedirects = 20;
// The answer to a Range request that starts beyond the file.
const DWORD kRangeNotSatisfiable = 416;

// Only these five statuses are followed as redirects. A 300 or a 304 is not among them, so
// GetRemoteFile reports it as an unexpected status.
bool IsRedirect(DWORD status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Redirect targets must pass this test, so a Location naming ftp or any other scheme is refused.
bool IsWebService(DWORD service)
{
    return service == AFX_INET_SERVICE_HTTP || service == AFX_INET_SERVICE_HTTPS;
}

// A count of bytes as a header gives it: decimal digits only (spaces around
// them allowed), within 64 bits. Anything else (a sign, garbage) is no count.
bool ParseCount(LPCTSTR text, int length, ULONGLONG& value)
{
    // Leading and trailing spaces are skipped by moving the two ends inwards. For example, "  123
    // " has i=2 and length=5, so only "123" is read.
    int i = 0;
    while (i < length && text[i] == _T(' '))
        ++i;
    while (length > i && text[length - 1] == _T(' '))
        --length;
    // An empty or all-space text is no count.
    if (i == length)
        return false;
    value = 0;
    for (; i < length; ++i) {
        if (text[i] < _T('0') || text[i] > _T('9'))
            return false;
        const ULONGLONG digit = static_cast<ULONGLONG>(text[i] - _T('0'));
        // The check runs before the multiply, so value*10+digit never wraps. 18446744073709551615
        // parses, but at ...616 the test (max-6)/10 = 1844674407370955160 is below the value
        // 1844674407370955161, so it fails.
        if (value > (~0ull - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

// Convenience overload that reads the whole CString.
bool ParseCount(const CString& text, ULONGLONG& value)
{
    return ParseCount(text, text.GetLength(), value);
}

// "bytes first-last/total" of a 206 answer; FALSE when it cannot be read or
// the total is not known ("*").
bool ParseContentRange(const CString& text, ULONGLONG& first, ULONGLONG& last, ULONGLONG& total)
{
    // For example, "bytes 500-999/1000" leaves "500-999/1000", with dash=3 and slash=7, and gives
    // first=500, last=999 and total=1000. The dash>0 test rejects a missing first position, and a
    // total of "*" fails ParseCount.
    CString rest = text;
    rest.Trim();
    if (rest.Left(6).CompareNoCase(_T("bytes ")) != 0)
        return false;
    rest = rest.Mid(6);
    const int dash = rest.Find(_T('-'));
    const int slash = rest.Find(_T('/'));
    return dash > 0 && slash > dash && ParseCount(rest, dash, first) &&
           ParseCount(static_cast<LPCTSTR>(rest) + dash + 1, slash - dash - 1, last) &&
           ParseCount(rest.Mid(slash + 1), total) && first <= last && last < total;
}

// The address a redirect's Location names, seen from base; FALSE when there
// is none or it is neither http nor https.
bool RedirectTarget(LPCTSTR base, const CString& location, CString& target, DWORD& service, CString& server,
                    CString& object, INTERNET_PORT& port)
{
    WCHAR combined[INTERNET_MAX_URL_LENGTH + 1] = {};
    DWORD length = INTERNET_MAX_URL_LENGTH;
    if (location.IsEmpty() || !::InternetCombineUrlW(base, location, combined, &length, ICU_NO_ENCODE) ||
        !AfxParseURL(combined, service, server, object, port) || !IsWebService(service) || server.IsEmpty())
        return false;
    target = combined;
    return true;
}

// Gives the RFC 1123 text that If-Range needs, or an empty string when the time cannot be
// converted.
CString HttpDate(const FILETIME& time)
{
    SYSTEMTIME st{};
    WCHAR text[INTERNET_RFC1123_BUFSIZE + 1] = {};
    if (!::FileTimeToSystemTime(&time, &st) ||
        !::InternetTimeFromSystemTimeW(&st, INTERNET_RFC1123_FORMAT, text, sizeof(text)))
        return CString();
    return text;
}

// The engine's own message for the error code comes first. The exception's text is used only when
// that message is empty.
CString ExceptionText(CInternetException* e)
{
    CString text = CTiInternetSession::GetErrorMessage(e->m_dwError);
    if (text.IsEmpty()) {
        WCHAR message[256] = {};
        e->GetErrorMessage(message, 256);
        text = message;
    }
    return text;
}

} // namespace

// All bytes are gathered before any conversion, so a multibyte character split across two Read
// calls still converts correctly.
void WINAPI tiReadInternetAnswer(CInternetFile& file, CString& strAnswer)
{
    std::string bytes;
    char buffer[4096];
    for (;;) {
        UINT read = file.Read(buffer, sizeof(buffer));
        if (read == 0)
            break;
        bytes.append(buffer, read);
    }
    // An empty answer leaves strAnswer untouched.
    if (bytes.empty())
        return;
    // The first call only measures the wide length, and the second call writes that many
    // characters.
    int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    CString text;
    if (length > 0) {
        LPTSTR out = text.GetBuffer(length);
        ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), out, length);
        text.ReleaseBuffer(length);
    }
    // The text is appended, so earlier content of strAnswer stays.
    strAnswer += text;
}

// ---------------------------------------------------------------------------
// Life and session

CTiHttpClient::CTiHttpClient()
{
    m_bHttpMode = TRUE;
}

// The worker is stopped and joined before CloseSubs deletes the connection it may still be using.
CTiHttpClient::~CTiHttpClient()
{
    Stop();
    JoinWorker();
    CloseSubs();
}

// Opens the session with direct access, without a proxy.
BOOL CTiHttpClient::InitSession(HWND hWnd, LPCTSTR pstrAgent)
{
    return OpenSession(hWnd, pstrAgent, INTERNET_OPEN_TYPE_DIRECT);
}

void CTiHttpClient::CloseSubs()
{
    delete m_pConnection;
    m_pConnection = nullptr;
}

// Any previous connection is deleted first, so the client holds at most one. A throwing
// GetHttpConnection yields FALSE with no connection.
BOOL CTiHttpClient::OpenConnection(LPCTSTR pstrServer, INTERNET_PORT nPort, BOOL bSecure)
{
    CloseSubs();
    if (m_pSession == nullptr)
        return FALSE;
    try {
        m_pConnection = m_pSession->GetHttpConnection(pstrServer, nPort);
    } catch (CInternetException* e) {
        e->Delete();
        m_pConnection = nullptr;
    }
    // m_bSecure is set even on failure. This is harmless, because IsConnectedTo tests for a null
    // connection first.
    m_bSecure = bSecure;
    return m_pConnection != nullptr;
}

// The server name is compared case-insensitively. http and https on the same host and port count
// as different connections.
BOOL CTiHttpClient::IsConnectedTo(DWORD dwService, const CString& strServer, INTERNET_PORT nPort) const
{
    return m_pConnection != nullptr && strServer.CompareNoCase(m_pConnection->GetServerName()) == 0 &&
           nPort == m_pConnection->GetPort() && m_bSecure == (dwService == AFX_INET_SERVICE_HTTPS);
}

// Parses the URL, returns its object path in strObject and connects to its server. The local path
// is not used.
BOOL CTiHttpClient::PreDownLoad(LPCTSTR pstrUrl, LPCTSTR, CString& strObject)
{
    DWORD service = 0;
    CString server;
    INTERNET_PORT port = 0;
    if (!AfxParseURL(pstrUrl, service, server, strObject, port))
        return FALSE;
    return OpenConnection(server, port, service == AFX_INET_SERVICE_HTTPS);
}

// ---------------------------------------------------------------------------
// Worker

BOOL CTiHttpClient::Start(BOOL)
{
    return StartWorker(&CTiHttpClient::ThreadProc);
}

// pParam is the client itself, as handed to StartWorker.
unsigned __stdcall CTiHttpClient::ThreadProc(void* pParam)
{
    return static_cast<CTiHttpClient*>(pParam)->DownloadWorker();
}

// Each record is handled in turn. A bad URL or a failed connection reports TIWEBGRAB_FAILED for
// that index and moves on to the next record. A stop seen before a file ends the thread with 3,
// and otherwise EndJob gives the exit code.
DWORD CTiHttpClient::DownloadWorker()
{
    for (int index = 0; index < GetSize(); ++index) {
        if (StoppedBeforeFile())
            return 3;
        const _TIWEBGRABFILE& file = m_files[index];
        // The folder and name are joined as they are, so szFolder must end with its own separator.
        CString localPath = CString(file.szFolder) + file.szName;

        SendStatusMessage(_T("Checking URL..."));
        DWORD service = 0;
        CString server, object;
        INTERNET_PORT port = 0;
        if (!AfxParseURL(file.szUrl, service, server, object, port)) {
            SendStatusMessage(_T("Check URL failed."));
            SendMessageW(index, 0, 0, TIWEBGRAB_FAILED);
            continue;
        }
        // Consecutive records on the same scheme, server and port reuse the open connection.
        if (!IsConnectedTo(service, server, port)) {
            SendStatusMessage(_T("Linking to Server..."));
            if (!OpenConnection(server, port, service == AFX_INET_SERVICE_HTTPS)) {
                SendStatusMessage(_T("Link to Server failed."));
                SendMessageW(index, 0, 0, TIWEBGRAB_FAILED);
                continue;
            }
        }
        BOOL ok = GetFile(index, object, localPath);
        SendMessageW(index, 0, 0, ok ? TIWEBGRAB_FINISHED : TIWEBGRAB_FAILED);
    }
    return EndJob();
}

// ---------------------------------------------------------------------------
// Remote files

CHttpFile* CTiHttpClient::SendGet(LPCTSTR pstrObject, BOOL bRange)
{
    // Redirects are the engine's to follow: the platform has no limit.
    const DWORD flags = m_dwFlags | INTERNET_FLAG_NO_AUTO_REDIRECT | (m_bSecure ? INTERNET_FLAG_SECURE : 0);
    // The unique_ptr deletes the request if SendRequest throws. On success, ownership passes to
    // the caller through release.
    std::unique_ptr<CHttpFile> pFile(
        m_pConnection->OpenRequest(HTTP_VERB_GET, pstrObject, nullptr, 1, nullptr, nullptr, flags));
    // Some platforms ignore the session's time-outs; the request's own are honoured.
    if (m_timeout.dwConnect != 0)
        pFile->SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, m_timeout.dwConnect);
    if (m_timeout.dwReceive != 0)
        pFile->SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, m_timeout.dwReceive);
    if (m_timeout.dwSend != 0)
        pFile->SetOption(INTERNET_OPTION_SEND_TIMEOUT, m_timeout.dwSend);
    // Setting the file aside before sending lets Stop close a request
    // whose answer never comes.
    SetActiveFile(pFile.get());
    CString headers;
    if (bRange) {
        // An open-ended range from the partial file's length; a hint of 4096 sends "Range:
        // bytes=4096-".
        headers.Format(_T("Range: bytes=%I64u-\r\n"), m_ullResumeHint);
        // Only an unchanged file may continue: otherwise the server sends all of it.
        if (m_ftResumeHint.dwLowDateTime != 0 || m_ftResumeHint.dwHighDateTime != 0)
            headers += _T("If-Range: ") + HttpDate(m_ftResumeHint) + _T("\r\n");
    }
    try {
        if (headers.IsEmpty())
            pFile->SendRequest();
        else
            pFile->SendRequest(headers);
    } catch (CInternetException*) {
        // The active file is cleared before the unique_ptr deletes the request during unwinding,
        // so Stop cannot reach a freed request.
        SetActiveFile(nullptr);
        throw;
    }
    DWORD status = 0;
    // The status is kept in m_dwStatusCode, where GetRemoteFile reads it.
    pFile->QueryInfoStatusCode(status);
    m_dwStatusCode = status;
    return pFile.release();
}

BOOL CTiHttpClient::FollowRedirect(const CString& strLocation)
{
    if (strLocation.IsEmpty()) {
        SendStatusMessage(_T("Redirect without a target."));
        return FALSE;
    }
    CString base;
    base.Format(_T("%s://%s:%u%s"), m_bSecure ? _T("https") : _T("http"),
                static_cast<LPCTSTR>(m_pConnection->GetServerName()), m_pConnection->GetPort(),
                static_cast<LPCTSTR>(m_strObject));
    CString target, server, object;
    DWORD service = 0;
    INTERNET_PORT port = 0;
    if (!RedirectTarget(base, strLocation, target, service, server, object, port)) {
        SendStatusMessage(_T("Redirect refused: only http and https addresses are followed."));
        return FALSE;
    }
    SendStatusMessage(_T("Redirect."));
    if (!IsConnectedTo(service, server, port)) {
        SendStatusMessage(_T("Linking to Server..."));
        if (!OpenConnection(server, port, service == AFX_INET_SERVICE_HTTPS)) {
            SendStatusMessage(_T("Link to Server failed."));
            return FALSE;
        }
    }
    // The object is replaced only once a connection to its server is ready, so a failure leaves
    // the previous request's state intact.
    m_strObject = object;
    return TRUE;
}

// The loop ends either with an accepted answer, whose size is set in the record, or with null. The
// caller then owns the returned request.
CInternetFile* CTiHttpClient::GetRemoteFile(int nIndex, LPCTSTR pstrObject)
{
    if (m_pConnection == nullptr)
        return nullptr;
    // Kept in m_strObject so that FollowRedirect resolves against it and SeekRemoteFile can ask
    // again.
    m_strObject = pstrObject;
    // This stays 0 unless a matching 206 is accepted.
    m_ullRemoteOffset = 0;
    BOOL bRange = IsUseRbtFile() && m_ullResumeHint > 0;
    int redirects = 0;
    CHttpFile* pFile = nullptr;
    // Clears the active file before deleting, as SendGet does, so Stop never sees a deleted
    // request.
    auto drop = [&]() {
        SetActiveFile(nullptr);
        delete pFile;
        pFile = nullptr;
    };
    try {
        _TIWEBGRABFILE& file = m_files[nIndex];
        for (;;) {
            pFile = SendGet(m_strObject, bRange);
            const DWORD status = m_dwStatusCode;
            if (IsRedirect(status)) {
                CString location;
                // Location is read before drop deletes the request.
                pFile->QueryInfo(HTTP_QUERY_LOCATION, location);
                drop();
                // The counter checks before following, so up to 20 redirects are followed and the
                // 21st fails.
                if (++redirects > kMaxRedirects) {
                    SendStatusMessage(_T("Too many redirects."));
                    return nullptr;
                }
                if (!FollowRedirect(location))
                    return nullptr;
                continue;
            }
            if (bRange && (status == HTTP_STATUS_PARTIAL_CONTENT || status == kRangeNotSatisfiable)) {
                // The rest of the partial file, exactly: from its position to
                // the end of a file of its length. Anything else starts the
                // file again, asked for once more without a range.
                CString range;
                ULONGLONG first = 0, last = 0, total = 0, length = 0;
                // With a hint of 500 and a partial length of 1000, only "bytes 500-999/1000" is
                // accepted.
                const bool continues = status == HTTP_STATUS_PARTIAL_CONTENT &&
                                       pFile->QueryInfo(HTTP_QUERY_CONTENT_RANGE, range) &&
                                       ParseContentRange(range, first, last, total) && first == m_ullResumeHint &&
                                       total == m_ullResumeTotal && last + 1 == total;
                CString lengthText;
                // A missing Content-Length is accepted. A present one must equal the range's size,
                // here 500.
                if (continues && (!pFile->QueryInfo(HTTP_QUERY_CONTENT_LENGTH, lengthText) ||
                                  (ParseCount(lengthText, length) && length == last - first + 1))) {
                    SendStatusMessage(_T("Reading Remotefile info..."));
                    m_ullRemoteOffset = first;
                    file.SetSize(total);
                    break;
                }
                drop();
                SendStatusMessage(_T("The partial file does not fit the server's: starting again."));
                // With bRange now off, the next answer must be 200. A second 206 falls to the
                // unexpected-status branch.
                bRange = FALSE;
                continue;
            }
            if (status != HTTP_STATUS_OK) {
                CString text;
                text.Format(_T("Unexpected HTTP status %lu."), status);
                SendStatusMessage(text);
                drop();
                return nullptr;
            }
            SendStatusMessage(_T("Reading Remotefile info..."));
            // No length, or one that is no count of bytes: the size is unknown.
            CString lengthText;
            ULONGLONG length = 0;
            // A size of 0 stands for an unknown length.
            file.SetSize(pFile->QueryInfo(HTTP_QUERY_CONTENT_LENGTH, lengthText) && ParseCount(lengthText, length)
                             ? length
                             : 0);
            break;
        }
        SYSTEMTIME st{};
        file.ftTime = FILETIME{};
        // ftTime stays zero when there is no Last-Modified or it cannot be converted.
        if (pFile->QueryInfo(HTTP_QUERY_LAST_MODIFIED, &st) && !::SystemTimeToFileTime(&st, &file.ftTime))
            file.ftTime = FILETIME{};
        return pFile;
    } catch (CInternetException* e) {
        // After Stop, exceptions from closing the request are not reported as status text.
        if (m_bRunning)
            SendStatusMessage(ExceptionText(e));
        e->Delete();
        drop();
        return nullptr;
    }
}

// Returns TRUE only when the requested position is where this response starts. For example, an
// offset of 500 asked for 500 gives TRUE.
BOOL CTiHttpClient::SeekRemoteFile(int nIndex, CInternetFile*& pFile, ULONGLONG ullPosition)
{
    // An HTTP response cannot seek: it starts where the request asked it to.
    if (ullPosition == m_ullRemoteOffset)
        return TRUE;
    // A full-file answer with a nonzero position asked for leaves the request as it is. The FALSE
    // tells the caller the data starts at 0.
    if (m_ullRemoteOffset == 0)
        return FALSE;   // the whole file is coming: start again at 0
    // The response continues a file the local side no longer has: ask again
    // for all of it.
    SetActiveFile(nullptr);
    delete pFile;
    // Clearing both hints turns off the Range in the new request. pFile may come back null if that
    // request fails.
    m_ullResumeHint = 0;
    m_ftResumeHint = FILETIME{};
    // A copy, because GetRemoteFile assigns its argument to m_strObject.
    const CString object = m_strObject;
    pFile = GetRemoteFile(nIndex, object);
    return FALSE;
}

// ---------------------------------------------------------------------------
// One-shot requests

BOOL CTiHttpClient::SendGetRequest(CString& strAnswer, LPCTSTR pstrFirst, LPCTSTR pstrThird, int,
                                   LPCTSTR pstrSecond, DWORD dwFlags)
{
    if (m_pSession == nullptr)
        return FALSE;
    // The pieces are joined in the order first, second, third, not in the order of the parameters.
    CString url = CString(pstrFirst) + pstrSecond + pstrThird;
    // The headers end with a blank line, and the length passed leaves out the terminator.
    static const TCHAR kHeaders[] = _T("Accept: */*\r\n\r\n");
    try {
        // Redirects are followed here, within the same limit as downloads:
        // the platform follows a loop for ever.
        for (int redirects = 0;; ++redirects) {
            std::unique_ptr<CInternetFile> pFile(m_pSession->OpenURL(
                url, 1, dwFlags | INTERNET_FLAG_NO_AUTO_REDIRECT, kHeaders, _countof(kHeaders) - 1));
            // A URL that is not http, such as ftp, yields no CHttpFile and so fails.
            CHttpFile* pHttp = dynamic_cast<CHttpFile*>(pFile.get());
            DWORD status = 0;
            if (pHttp == nullptr || !pHttp->QueryInfoStatusCode(status))
                return FALSE;
            m_dwStatusCode = status;
            CString location;
            // A 3xx without a Location skips this branch. Being below 400, its body is then read
            // and TRUE is returned.
            if (IsRedirect(status) && pHttp->QueryInfo(HTTP_QUERY_LOCATION, location) && !location.IsEmpty()) {
                CString target, server, object;
                DWORD service = 0;
                INTERNET_PORT port = 0;
                // The redirect is resolved against the current url. The limit matches downloads:
                // 20 followed, then failure.
                if (redirects >= kMaxRedirects || !RedirectTarget(url, location, target, service, server, object, port))
                    return FALSE;
                url = target;
                continue;
            }
            if (status >= 400)
                return FALSE;
            tiReadInternetAnswer(*pFile, strAnswer);
            return TRUE;
        }
    } catch (CInternetException* e) {
        e->Delete();
        return FALSE;
    }
}

// Each call uses its own temporary connection, separate from the download connection in
// m_pConnection.
BOOL CTiHttpClient::SendPostRequest(CString& strAnswer, LPCTSTR pstrUrl, LPCTSTR pstrBody, BOOL bWide,
                                    LPCTSTR pstrHeaders, DWORD dwFlags)
{
    if (m_pSession == nullptr)
        return FALSE;
    DWORD service = 0;
    CString server, object;
    INTERNET_PORT port = 0;
    if (!AfxParseURL(pstrUrl, service, server, object, port))
        return FALSE;

    std::string narrow;
    const void* body = pstrBody;
    // The wide body length is in bytes without the terminator, so "ab" sends 4 bytes.
    DWORD bodyLength = static_cast<DWORD>(lstrlenW(pstrBody)) * sizeof(WCHAR);
    if (!bWide) {
        // With -1 the length includes the terminator, so "ab" measures 3 and narrow holds 2 bytes.
        int length = ::WideCharToMultiByte(CP_ACP, 0, pstrBody, -1, nullptr, 0, nullptr, nullptr);
        narrow.resize(length > 0 ? length - 1 : 0);
        if (length > 1)
            ::WideCharToMultiByte(CP_ACP, 0, pstrBody, -1, narrow.data(), length, nullptr, nullptr);
        body = narrow.data();
        bodyLength = static_cast<DWORD>(narrow.size());
    }

    // The declaration order means the request is destroyed before its connection.
    std::unique_ptr<CHttpConnection> pConnection;
    std::unique_ptr<CHttpFile> pFile;
    try {
        pConnection.reset(m_pSession->GetHttpConnection(server, port));
        pFile.reset(pConnection->OpenRequest(HTTP_VERB_POST, object, nullptr, 1, nullptr, nullptr, dwFlags));
        // The header length is given explicitly, so an empty header text sends no extra headers.
        pFile->SendRequest(pstrHeaders, static_cast<DWORD>(lstrlenW(pstrHeaders)), const_cast<void*>(body),
                           bodyLength);
        DWORD status = 0;
        if (!pFile->QueryInfoStatusCode(status))
            return FALSE;
        m_dwStatusCode = status;
        if (status >= 400)
            return FALSE;
        tiReadInternetAnswer(*pFile, strAnswer);
        return TRUE;
    } catch (CInternetException* e) {
        e->Delete();
        return FALSE;
    }
}
