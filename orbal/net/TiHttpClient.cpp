// TiHttpClient.cpp - CTiHttpClient: the HTTP download worker, remote files
// with resume by Range, and the one-shot GET and POST requests.
#include "net/TiHttpClient.h"

#include <memory>
#include <string>

namespace {

// "bytes first-last/total" of a 206 answer; FALSE when it cannot be read.
BOOL ParseContentRange(const CString& text, DWORD& first, DWORD& total)
{
    unsigned long a = 0, b = 0, t = 0;
    if (swscanf(text, L"bytes %lu-%lu/%lu", &a, &b, &t) == 3) {
        first = a;
        total = t;
        return TRUE;
    }
    if (swscanf(text, L"bytes %lu-%lu/*", &a, &b) == 2) {
        first = a;
        total = 0;
        return TRUE;
    }
    return FALSE;
}

CString HttpDate(const FILETIME& time)
{
    SYSTEMTIME st{};
    WCHAR text[INTERNET_RFC1123_BUFSIZE + 1] = {};
    if (!::FileTimeToSystemTime(&time, &st) ||
        !::InternetTimeFromSystemTimeW(&st, INTERNET_RFC1123_FORMAT, text, sizeof(text)))
        return CString();
    return text;
}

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
    if (bytes.empty())
        return;
    int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    CString text;
    if (length > 0) {
        LPTSTR out = text.GetBuffer(length);
        ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), out, length);
        text.ReleaseBuffer(length);
    }
    strAnswer += text;
}

// ---------------------------------------------------------------------------
// Life and session

CTiHttpClient::CTiHttpClient()
{
    m_bHttpMode = TRUE;
}

CTiHttpClient::~CTiHttpClient()
{
    Stop();
    if (m_hThread != nullptr) {
        AfxWaitForObject(m_hThread, INFINITE);
        ::CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    CloseSubs();
}

BOOL CTiHttpClient::InitSession(HWND hWnd, LPCTSTR pstrAgent)
{
    return OpenSession(hWnd, pstrAgent, INTERNET_OPEN_TYPE_DIRECT);
}

void CTiHttpClient::CloseSubs()
{
    delete m_pConnection;
    m_pConnection = nullptr;
}

BOOL CTiHttpClient::OpenConnection(LPCTSTR pstrServer, INTERNET_PORT nPort)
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
    return m_pConnection != nullptr;
}

BOOL CTiHttpClient::PreDownLoad(LPCTSTR pstrUrl, LPCTSTR, CString& strObject)
{
    DWORD service = 0;
    CString server;
    INTERNET_PORT port = 0;
    if (!AfxParseURL(pstrUrl, service, server, strObject, port))
        return FALSE;
    return OpenConnection(server, port);
}

// ---------------------------------------------------------------------------
// Worker

BOOL CTiHttpClient::Start(BOOL)
{
    return StartWorker(&CTiHttpClient::ThreadProc);
}

unsigned __stdcall CTiHttpClient::ThreadProc(void* pParam)
{
    return static_cast<CTiHttpClient*>(pParam)->DownloadWorker();
}

DWORD CTiHttpClient::DownloadWorker()
{
    for (int index = 0; index < GetSize(); ++index) {
        if (StoppedBeforeFile())
            return 3;
        const _TIWEBGRABFILE& file = m_files[index];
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
        if (m_pConnection == nullptr || server.CompareNoCase(m_pConnection->GetServerName()) != 0 ||
            port != m_pConnection->GetPort()) {
            SendStatusMessage(_T("Linking to Server..."));
            if (!OpenConnection(server, port)) {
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

CInternetFile* CTiHttpClient::GetRemoteFile(int nIndex, LPCTSTR pstrObject)
{
    if (m_pConnection == nullptr)
        return nullptr;
    m_strObject = pstrObject;
    m_dwRemoteOffset = 0;
    CHttpFile* pFile = nullptr;
    try {
        pFile = m_pConnection->OpenRequest(HTTP_VERB_GET, pstrObject, nullptr, 1, nullptr, nullptr, m_dwFlags);
        // Some platforms ignore the session's time-outs; the request's own are honoured.
        if (m_timeout.dwConnect != 0)
            pFile->SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, m_timeout.dwConnect);
        if (m_timeout.dwReceive != 0)
            pFile->SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, m_timeout.dwReceive);
        if (m_timeout.dwSend != 0)
            pFile->SetOption(INTERNET_OPTION_SEND_TIMEOUT, m_timeout.dwSend);
        // Setting the file aside before sending lets Stop close a request
        // whose answer never comes.
        SetActiveFile(pFile);
        CString headers;
        if (IsUseRbtFile() && m_dwResumeHint > 0) {
            headers.Format(_T("Range: bytes=%lu-\r\n"), static_cast<unsigned long>(m_dwResumeHint));
            // Only an unchanged file may continue: otherwise the server sends all of it.
            if (m_ftResumeHint.dwLowDateTime != 0 || m_ftResumeHint.dwHighDateTime != 0)
                headers += _T("If-Range: ") + HttpDate(m_ftResumeHint) + _T("\r\n");
        }
        if (headers.IsEmpty())
            pFile->SendRequest();
        else
            pFile->SendRequest(headers);

        DWORD status = 0;
        pFile->QueryInfoStatusCode(status);
        m_dwStatusCode = status;
        if (status >= 400) {
            SetActiveFile(nullptr);
            delete pFile;
            return nullptr;
        }
        SendStatusMessage(_T("Reading Remotefile info..."));

        _TIWEBGRABFILE& file = m_files[nIndex];
        DWORD length = 0;
        BOOL hasLength = pFile->QueryInfo(HTTP_QUERY_CONTENT_LENGTH, length);
        CString range;
        DWORD first = 0, total = 0;
        if (status == HTTP_STATUS_PARTIAL_CONTENT && pFile->QueryInfo(HTTP_QUERY_CONTENT_RANGE, range) &&
            ParseContentRange(range, first, total)) {
            m_dwRemoteOffset = first;
            if (total != 0)
                file.dwSize = total;
            else if (hasLength)
                file.dwSize = first + length;
        } else if (hasLength) {
            file.dwSize = length;
        }
        if (file.dwSize == 0 && !hasLength)
            file.dwSize = static_cast<DWORD>(pFile->GetLength());

        SYSTEMTIME st{};
        file.ftTime = FILETIME{};
        if (pFile->QueryInfo(HTTP_QUERY_LAST_MODIFIED, &st))
            ::SystemTimeToFileTime(&st, &file.ftTime);
        return pFile;
    } catch (CInternetException* e) {
        if (m_bRunning)
            SendStatusMessage(ExceptionText(e));
        e->Delete();
        SetActiveFile(nullptr);
        delete pFile;
        return nullptr;
    }
}

BOOL CTiHttpClient::SeekRemoteFile(int nIndex, CInternetFile*& pFile, DWORD dwPosition)
{
    // An HTTP response cannot seek: it starts where the request asked it to.
    if (dwPosition == m_dwRemoteOffset)
        return TRUE;
    if (m_dwRemoteOffset == 0)
        return FALSE;   // the whole file is coming: start again at 0
    // The response continues a file the local side no longer has: ask again
    // for all of it.
    SetActiveFile(nullptr);
    delete pFile;
    m_dwResumeHint = 0;
    m_ftResumeHint = FILETIME{};
    pFile = GetRemoteFile(nIndex, m_strObject);
    return FALSE;
}

// ---------------------------------------------------------------------------
// One-shot requests

BOOL CTiHttpClient::SendGetRequest(CString& strAnswer, LPCTSTR pstrFirst, LPCTSTR pstrThird, int,
                                   LPCTSTR pstrSecond, DWORD dwFlags)
{
    if (m_pSession == nullptr)
        return FALSE;
    CString url = CString(pstrFirst) + pstrSecond + pstrThird;
    static const TCHAR kHeaders[] = _T("Accept: */*\r\n\r\n");
    std::unique_ptr<CInternetFile> pFile;
    try {
        pFile.reset(m_pSession->OpenURL(url, 1, dwFlags, kHeaders, _countof(kHeaders) - 1));
        CHttpFile* pHttp = dynamic_cast<CHttpFile*>(pFile.get());
        DWORD status = 0;
        if (pHttp == nullptr || !pHttp->QueryInfoStatusCode(status))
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
    DWORD bodyLength = static_cast<DWORD>(lstrlenW(pstrBody)) * sizeof(WCHAR);
    if (!bWide) {
        int length = ::WideCharToMultiByte(CP_ACP, 0, pstrBody, -1, nullptr, 0, nullptr, nullptr);
        narrow.resize(length > 0 ? length - 1 : 0);
        if (length > 1)
            ::WideCharToMultiByte(CP_ACP, 0, pstrBody, -1, narrow.data(), length, nullptr, nullptr);
        body = narrow.data();
        bodyLength = static_cast<DWORD>(narrow.size());
    }

    std::unique_ptr<CHttpConnection> pConnection;
    std::unique_ptr<CHttpFile> pFile;
    try {
        pConnection.reset(m_pSession->GetHttpConnection(server, port));
        pFile.reset(pConnection->OpenRequest(HTTP_VERB_POST, object, nullptr, 1, nullptr, nullptr, dwFlags));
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
