// InternetSession.cpp - CInternetSession, CInternetException, AfxParseURL and
// the option seam.
//
// Status callbacks: WinINet calls back on the thread that made the call (the
// sessions here are synchronous) with the handle the call used, which may be a
// connection or request made from the session. Each framework member that calls
// WinINet holds a CCallScope naming its session, so the callback finds the
// session through the calling thread; a callback from outside any scope is
// matched by the session handle itself.
#include "afxinet.h"

#include <urlmon.h>

#include <atomic>
#include <map>
#include <mutex>

namespace {

// g_sessionLock guards g_sessions. The constructor fills the map, Close empties it, and
// StatusCallback reads it on whatever thread WinINet calls back on.
std::mutex g_sessionLock;
// The map is keyed only by the handle InternetOpenW returned. A connection or request handle made
// from a session is never found here.
std::map<HINTERNET, CInternetSession*> g_sessions;   // session handle -> object
// CCallScope sets this for the length of one framework call. StatusCallback runs on the same
// thread, so it can reach the session whatever handle WinINet passes. It is null outside any
// scope.
thread_local const CInternetSession* t_currentSession = nullptr;

// The observer is atomic so AfxSetInternetOptionObserver may swap it while another thread reads it
// in NotifyObserver. A null value means nobody observes.
std::atomic<AFX_INET_OPTION_OBSERVER> g_optionObserver{nullptr};

void NotifyObserver(AFX_INET_OPTION_TARGET target, HINTERNET hInternet, DWORD dwOption, LPCVOID lpBuffer,
                    DWORD dwBufferLength)
{
    // The pointer is loaded once into a local, so the null test and the call use the same observer
    // even if another thread exchanges it in between.
    AFX_INET_OPTION_OBSERVER pfn = g_optionObserver.load();
    if (pfn != nullptr)
        pfn(target, hInternet, dwOption, lpBuffer, dwBufferLength);
}

// Schemes not listed here map to AFX_INET_SERVICE_UNK, and AfxParseURL reports failure for that
// value.
DWORD ServiceFromScheme(INTERNET_SCHEME scheme)
{
    switch (scheme) {
    case INTERNET_SCHEME_FTP: return AFX_INET_SERVICE_FTP;
    case INTERNET_SCHEME_HTTP: return AFX_INET_SERVICE_HTTP;
    case INTERNET_SCHEME_HTTPS: return AFX_INET_SERVICE_HTTPS;
    case INTERNET_SCHEME_GOPHER: return AFX_INET_SERVICE_GOPHER;
    case INTERNET_SCHEME_FILE: return AFX_INET_SERVICE_FILE;
    default: return AFX_INET_SERVICE_UNK;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// AfxParseURL

BOOL AFXAPI AfxParseURL(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject,
                        INTERNET_PORT& nPort)
{
    // dwServiceType is set before any early return, so a null, empty or unparseable URL always
    // leaves it as UNK.
    dwServiceType = AFX_INET_SERVICE_UNK;
    if (pstrURL == nullptr || *pstrURL == 0)
        return FALSE;

    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    // Nonzero lengths with null pointers make InternetCrackUrlW point into pstrURL and report each
    // piece's length instead of copying. The CString constructors below then copy exactly that
    // many characters.
    parts.dwSchemeLength = 1;
    parts.dwHostNameLength = 1;
    parts.dwUrlPathLength = 1;
    parts.dwExtraInfoLength = 1;
    if (!::InternetCrackUrlW(pstrURL, 0, 0, &parts))
        return FALSE;

    dwServiceType = ServiceFromScheme(parts.nScheme);
    strServer = CString(parts.lpszHostName, static_cast<int>(parts.dwHostNameLength));
    strObject = CString(parts.lpszUrlPath, static_cast<int>(parts.dwUrlPathLength)) +
                CString(parts.lpszExtraInfo, static_cast<int>(parts.dwExtraInfoLength));
    if (strObject.IsEmpty())
        strObject = _T("/");
    nPort = parts.nPort;
    // The out-parameters are filled even when the scheme is unknown. In that case the result is
    // still FALSE, while server, object and port hold what was parsed.
    return dwServiceType != AFX_INET_SERVICE_UNK;
}

// ---------------------------------------------------------------------------
// CInternetException

IMPLEMENT_DYNAMIC(CInternetException, CException)

CInternetException::CInternetException(DWORD dwError) : m_dwError(dwError), m_dwContext(0) {}

// The help context is always 0. The result is FALSE when there is no buffer to write to.
BOOL CInternetException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    *lpszError = 0;

    DWORD length = 0;
    HMODULE hWinInet = ::GetModuleHandleW(L"wininet.dll");
    // WinINet's own error texts live in wininet.dll's message table, so that table is tried first.
    // Codes it lacks fall back to the system table.
    if (hWinInet != nullptr)
        length = ::FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS, hWinInet,
                                  m_dwError, 0, lpszError, nMaxError, nullptr);
    if (length == 0)
        length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, m_dwError,
                                  0, lpszError, nMaxError, nullptr);
    // The platform ends its texts with a line break; callers show them inline.
    while (length > 0 && (lpszError[length - 1] == L'\n' || lpszError[length - 1] == L'\r'))
        lpszError[--length] = 0;
    // The result is TRUE only when some text remains after the trailing line breaks are trimmed.
    // On failure the buffer holds an empty string.
    return length > 0;
}

void AFXAPI AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError)
{
    // A zero dwError means the caller's WinINet call has just failed, so the thread's last error
    // is used instead. It must be read before any other call can overwrite it.
    if (dwError == 0)
        dwError = ::GetLastError();
    CInternetException* pException = new CInternetException(dwError);
    pException->m_dwContext = dwContext;
    // The exception is thrown by pointer, so the handler that catches it owns the heap object.
    throw pException;
}

// ---------------------------------------------------------------------------
// The option seam

AFX_INET_OPTION_OBSERVER AFXAPI AfxSetInternetOptionObserver(AFX_INET_OPTION_OBSERVER pfn)
{
    // The previous observer is returned so a caller can restore it. Passing null switches
    // observing off.
    return g_optionObserver.exchange(pfn);
}

BOOL AFXAPI AfxInternetSetOption(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength)
{
    // The observer sees each option before it is applied, including options the following call
    // then rejects.
    NotifyObserver(AFX_INET_OPTION_WININET, hInternet, dwOption, lpBuffer, dwBufferLength);
    return ::InternetSetOptionW(hInternet, dwOption, lpBuffer, dwBufferLength);
}

HRESULT AFXAPI AfxUrlMkSetSessionOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength)
{
    NotifyObserver(AFX_INET_OPTION_URLMON, nullptr, dwOption, lpBuffer, dwBufferLength);
    // The trailing 0 is the reserved argument of UrlMkSetSessionOption.
    return ::UrlMkSetSessionOption(dwOption, lpBuffer, dwBufferLength, 0);
}

// ---------------------------------------------------------------------------
// CInternetSession

IMPLEMENT_DYNAMIC(CInternetSession, CObject)

CInternetSession::CInternetSession(LPCTSTR pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType,
                                   LPCTSTR pstrProxyName, LPCTSTR pstrProxyBypass, DWORD dwFlags)
    : m_hSession(nullptr), m_dwContext(dwContext), m_dwFlags(dwFlags), m_bCallbackEnabled(FALSE)
{
    // A null or empty agent is replaced by the executable's file name: "C:\Apps\tool.exe" becomes
    // "tool.exe". If the module path cannot be read, a fixed name is used.
    CString agent = pstrAgent;
    if (agent.IsEmpty()) {
        TCHAR modulePath[MAX_PATH];
        DWORD length = ::GetModuleFileNameW(nullptr, modulePath, MAX_PATH);
        agent = length > 0 ? modulePath : _T("Orbal");
        int slash = agent.ReverseFind(_T('\\'));
        if (slash >= 0)
            agent = agent.Mid(slash + 1);
    }
    m_hSession = ::InternetOpenW(agent, dwAccessType, pstrProxyName, pstrProxyBypass, dwFlags);
    // A failed InternetOpenW throws before registration, so g_sessions never holds a null handle
    // for this object.
    if (m_hSession == nullptr)
        AfxThrowInternetException(dwContext);
    std::lock_guard<std::mutex> lock(g_sessionLock);
    g_sessions[m_hSession] = this;
}

CInternetSession::~CInternetSession()
{
    // The qualified call runs this class's Close even when a derived class overrides it, since the
    // derived part is already destroyed by this point.
    CInternetSession::Close();
}

void CInternetSession::Close()
{
    // Close can be called repeatedly: once the handle is cleared, later calls return at once.
    if (m_hSession == nullptr)
        return;
    HINTERNET hSession = m_hSession;
    // The member is cleared and the map entry removed before the callback is unhooked and the
    // handle closed. A callback that arrives during closing therefore no longer finds this object
    // by handle.
    m_hSession = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_sessionLock);
        g_sessions.erase(hSession);
    }
    if (m_bCallbackEnabled)
        ::InternetSetStatusCallbackW(hSession, nullptr);
    m_bCallbackEnabled = FALSE;
    ::InternetCloseHandle(hSession);
}

// The fourth parameter is ignored. The option goes through AfxInternetSetOption so the observer
// sees it, with the session handle as target.
BOOL CInternetSession::SetOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength, DWORD)
{
    return AfxInternetSetOption(m_hSession, dwOption, lpBuffer, dwBufferLength);
}

BOOL CInternetSession::SetOption(DWORD dwOption, DWORD dwValue, DWORD dwFlags)
{
    // The address of the by-value copy is passed, which stays valid for the duration of the call.
    return SetOption(dwOption, &dwValue, sizeof(dwValue), dwFlags);
}

BOOL CInternetSession::QueryOption(DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufLen) const
{
    return ::InternetQueryOptionW(m_hSession, dwOption, lpBuffer, lpdwBufLen);
}

BOOL CInternetSession::QueryOption(DWORD dwOption, DWORD& dwValue) const
{
    // The length is in and out: it starts as the size of a DWORD and WinINet may update it.
    DWORD length = sizeof(dwValue);
    return QueryOption(dwOption, &dwValue, &length);
}

BOOL CInternetSession::EnableStatusCallback(BOOL bEnable)
{
    if (m_hSession == nullptr)
        return FALSE;
    INTERNET_STATUS_CALLBACK previous =
        ::InternetSetStatusCallbackW(m_hSession, bEnable ? &CInternetSession::StatusCallback : nullptr);
    // WinINet rejected the handle. m_bCallbackEnabled changes only on success.
    if (previous == INTERNET_INVALID_STATUS_CALLBACK)
        return FALSE;
    // StatusCallback checks this flag too, so disabling also silences callbacks that are still in
    // flight.
    m_bCallbackEnabled = bEnable;
    return TRUE;
}

// The default does nothing; derived classes override it to receive status.
void CInternetSession::OnStatusCallback(DWORD_PTR, DWORD, LPVOID, DWORD) {}

void CALLBACK CInternetSession::StatusCallback(HINTERNET hInternet, DWORD_PTR dwContext, DWORD dwInternetStatus,
                                               LPVOID lpvStatusInformation, DWORD dwStatusInformationLength)
{
    // The thread's current scope takes precedence over the handle, because during a call WinINet
    // may pass a connection or request handle that g_sessions does not hold.
    CInternetSession* pSession = const_cast<CInternetSession*>(t_currentSession);
    // Outside any scope, only callbacks for the session handle itself are routed; all others are
    // dropped.
    if (pSession == nullptr) {
        std::lock_guard<std::mutex> lock(g_sessionLock);
        auto it = g_sessions.find(hInternet);
        if (it == g_sessions.end())
            return;
        pSession = it->second;
    }
    if (pSession->m_bCallbackEnabled)
        pSession->OnStatusCallback(dwContext, dwInternetStatus, lpvStatusInformation, dwStatusInformationLength);
}

// The constructor saves the outer session so the destructor can restore it, which lets scopes
// nest. Scopes must end in reverse order of creation, as stack objects do.
CInternetSession::CCallScope::CCallScope(const CInternetSession* pSession) : m_pPrevious(t_currentSession)
{
    t_currentSession = pSession;
}

CInternetSession::CCallScope::~CCallScope()
{
    t_currentSession = m_pPrevious;
}

CInternetFile* CInternetSession::OpenURL(LPCTSTR pstrURL, DWORD_PTR dwContext, DWORD dwFlags,
                                         LPCTSTR pstrHeaders, DWORD dwHeadersLength)
{
    DWORD dwService = 0;
    CString server, object;
    INTERNET_PORT nPort = 0;
    // The result is not checked. An unparseable URL leaves dwService as UNK, so it falls to the
    // generic file below, and InternetOpenUrlW alone decides whether the URL opens.
    AfxParseURL(pstrURL, dwService, server, object, nPort);

    if (pstrHeaders != nullptr && dwHeadersLength == 0)
        dwHeadersLength = static_cast<DWORD>(-1);
    // The scope covers InternetOpenUrlW, so status callbacks made while opening reach this
    // session.
    CCallScope scope(this);
    HINTERNET hFile = ::InternetOpenUrlW(m_hSession, pstrURL, pstrHeaders, dwHeadersLength, dwFlags, dwContext);
    if (hFile == nullptr)
        AfxThrowInternetException(dwContext);
    // HTTP and HTTPS handles become a CHttpFile with verb GET and the parsed object. Other schemes
    // become a plain CInternetFile named by the whole URL. The caller gets a heap object.
    if (dwService == AFX_INET_SERVICE_HTTP || dwService == AFX_INET_SERVICE_HTTPS)
        return new CHttpFile(hFile, _T("GET"), object, nullptr, dwContext);
    return new CInternetFile(hFile, pstrURL, nullptr, TRUE, dwContext);
}

CFtpConnection* CInternetSession::GetFtpConnection(LPCTSTR pstrServer, LPCTSTR pstrUserName,
                                                   LPCTSTR pstrPassword, INTERNET_PORT nPort, BOOL bPassive)
{
    // Connections always take the session's context value, not a per-call one.
    return new CFtpConnection(this, pstrServer, pstrUserName, pstrPassword, m_dwContext, nPort, bPassive);
}

CHttpConnection* CInternetSession::GetHttpConnection(LPCTSTR pstrServer, INTERNET_PORT nPort,
                                                     LPCTSTR pstrUserName, LPCTSTR pstrPassword)
{
    return new CHttpConnection(this, pstrServer, nPort, pstrUserName, pstrPassword, m_dwContext);
}

CHttpConnection* CInternetSession::GetHttpConnection(LPCTSTR pstrServer, DWORD dwFlags, INTERNET_PORT nPort,
                                                     LPCTSTR pstrUserName, LPCTSTR pstrPassword)
{
    return new CHttpConnection(this, pstrServer, dwFlags, nPort, pstrUserName, pstrPassword, m_dwContext);
}
