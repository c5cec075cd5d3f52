// TiInternetSession.cpp - CTiInternetSession, tiSetProxyServer, tiCheckNetConnect.
#include "net/TiInternetSession.h"

#include <cstdio>
#include <string>

namespace {

// Pairs a WinINet error code with its English message for GetErrorMessage.
struct ErrorText
{
    DWORD code;
    LPCTSTR text;
};

// GetErrorMessage searches this table front to back, so the order of entries does not matter.
// Codes that are not listed, such as 12034 or 12035, get an empty message.
const ErrorText kErrorTexts[] = {
    {12001, _T("No more handles could be generated at this time.")},
    {12002, _T("The request has timed out.")},
    {12003, _T("An internal error has occurred.")},
    {12004, _T("An internal error has occurred.")},
    {12005, _T("The URL is invalid.")},
    {12006, _T("The URL scheme could not be recognized or is not supported.")},
    {12007, _T("The server name could not be resolved.")},
    {12008, _T("The requested protocol could not be located.")},
    {12009, _T("A request to InternetQueryOption or InternetSetOption specified an invalid option value.")},
    {12010, _T("The length of an option supplied to InternetQueryOption or InternetSetOption is incorrect for ")
            _T("the type of option specified.")},
    {12011, _T("The request option cannot be set, only queried.")},
    {12012, _T("The Win32 Internet function support is being shut down or unloaded.")},
    {12013, _T("The request to connect and log on to an FTP server could not be completed because the supplied ")
            _T("user name is incorrect.")},
    {12014, _T("The request to connect and log on to an FTP server could not be completed because the supplied ")
            _T("password is incorrect.")},
    {12015, _T("The request to connect to and log on to an FTP server failed.")},
    {12016, _T("The requested operation is invalid.")},
    {12017, _T("The operation was canceled, usually because the handle on which the request was operating was ")
            _T("closed before the operation completed.")},
    {12018, _T("The type of handle supplied is incorrect for this operation.")},
    {12019, _T("The requested operation cannot be carried out because the handle supplied is not in the correct ")
            _T("state. ")},
    {12020, _T("The request cannot be made via a proxy.")},
    {12021, _T("A required registry value could not be located.")},
    {12022, _T("A required registry value was located but is an incorrect type or has an invalid value.")},
    {12023, _T("Direct network access cannot be made at this time.")},
    {12024, _T("An asynchronous request could not be made because a zero context value was supplied.")},
    {12025, _T("An asynchronous request could not be made because a callback function has not been set.")},
    {12026, _T("The required operation could not be completed because one or more requests are pending.")},
    {12027, _T("The format of the request is invalid.")},
    {12028, _T("The requested item could not be located.")},
    {12029, _T("The attempt to connect to the server failed.")},
    {12030, _T("The connection with the server has been terminated.")},
    {12031, _T("The connection with the server has been reset.")},
    {12032, _T("Calls for the Win32 Internet function to redo the request.")},
    {12033, _T("The request to the proxy was invalid.")},
    {12036, _T("The request failed because the handle already exists.")},
    {12110, _T("The requested operation cannot be made on the FTP session  handle because an operation is ")
            _T("already in progress.")},
    {12111, _T("The FTP operation was not completed because the session was aborted.")},
};

std::string Narrow(LPCWSTR text)
{
    // With a null output buffer and -1 as the length, the call returns the size needed including
    // the terminator, for example 4 for "abc". A result of 0 means the conversion failed and
    // leaves the string empty.
    int length = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The string holds only the characters. The terminator written by the second call lands in the
    // slot that std::string keeps after its last character.
    std::string out(length > 0 ? length - 1 : 0, '\0');
    // A length of 1 is just the terminator, so an empty input skips the second call.
    if (length > 1)
        ::WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), length, nullptr, nullptr);
    return out;
}

// The proxy as the platform takes it: "server:port" with no bypass list, or
// direct access when the record is not enabled. The session's options are set
// through the wide entry point and so take wide text; the URL moniker session
// only knows narrow option records.
template <typename Char>
struct ProxyOption
{
    // Owns the characters that info.lpszProxy is made to point at, so the text lives as long as
    // the record handed to the platform.
    std::basic_string<Char> text;
    // Value-initialised so that any field the callers do not set is zero.
    INTERNET_PROXY_INFO info{};
};

ProxyOption<WCHAR> WideProxyOption(const TiProxyInfo& proxy)
{
    ProxyOption<WCHAR> option;
    // When the proxy is disabled, text stays empty and the caller leaves lpszProxy null.
    if (proxy.bEnabled) {
        CString text;
        // For example, server "gate" and port 8080 give "gate:8080". The port is cast because %d
        // expects an int.
        text.Format(_T("%s:%d"), proxy.szServer, static_cast<int>(proxy.nPort));
        option.text = static_cast<LPCTSTR>(text);
    }
    return option;
}

ProxyOption<char> NarrowProxyOption(const TiProxyInfo& proxy)
{
    ProxyOption<char> option;
    if (proxy.bEnabled)
        option.text = Narrow(proxy.szServer) + ":" + std::to_string(proxy.nPort);
    return option;
}

} // namespace

// ---------------------------------------------------------------------------
// CTiInternetSession

CTiInternetSession::CTiInternetSession(LPCTSTR pstrAgent, HWND hStatusWnd, DWORD_PTR dwContext,
                                       DWORD dwAccessType, LPCTSTR pstrProxyName, LPCTSTR pstrProxyBypass,
                                       DWORD dwFlags)
    : CInternetSession(pstrAgent, dwContext, dwAccessType, pstrProxyName, pstrProxyBypass, dwFlags),
      m_hStatusWnd(hStatusWnd)
{
    // Without this, MFC does not route the platform's progress to OnStatusCallback, and no status
    // text reaches the window.
    EnableStatusCallback(TRUE);
}

// Delegates with context 1, no proxy name, no bypass list and no flags.
CTiInternetSession::CTiInternetSession(LPCTSTR pstrAgent, HWND hStatusWnd, DWORD dwAccessType)
    : CTiInternetSession(pstrAgent, hStatusWnd, 1, dwAccessType, nullptr, nullptr, 0)
{
}

void CTiInternetSession::SetConnectTimeOut(DWORD dwMilliseconds)
{
    // Zero is skipped rather than passed on, which leaves the session's current time-out in place.
    if (dwMilliseconds != 0)
        SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, dwMilliseconds);
}

void CTiInternetSession::SetReceiveTimeOut(DWORD dwMilliseconds)
{
    if (dwMilliseconds != 0)
        SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, dwMilliseconds);
}

void CTiInternetSession::SetSendTimeOut(DWORD dwMilliseconds)
{
    if (dwMilliseconds != 0)
        SetOption(INTERNET_OPTION_SEND_TIMEOUT, dwMilliseconds);
}

BOOL CTiInternetSession::SetProxyServer(const TiProxyInfo& proxy)
{
    ProxyOption<WCHAR> option = WideProxyOption(proxy);
    // A disabled record still sets the option, which switches the session to direct access.
    option.info.dwAccessType = proxy.bEnabled ? INTERNET_OPEN_TYPE_PROXY : INTERNET_OPEN_TYPE_DIRECT;
    // The pointer is taken only after the record has been returned, because moving a string may
    // move its characters. The cast only matches the record's declared field type.
    option.info.lpszProxy = proxy.bEnabled ? reinterpret_cast<LPCTSTR>(option.text.c_str()) : nullptr;
    option.info.lpszProxyBypass = nullptr;
    // option is still alive here, so the proxy text stays valid for the whole call.
    BOOL result = SetOption(INTERNET_OPTION_PROXY, &option.info, sizeof(option.info));
    if (proxy.bEnabled) {
        // Lengths are in bytes and include the terminator, for example "abc" gives (3 + 1) * 2 =
        // 8. Empty fields are not sent, so any credentials already on the session stay as they
        // were.
        if (proxy.szUser[0] != 0)
            SetOption(INTERNET_OPTION_PROXY_USERNAME, const_cast<LPWSTR>(proxy.szUser),
                      static_cast<DWORD>(lstrlenW(proxy.szUser) + 1) * sizeof(WCHAR));
        if (proxy.szPassword[0] != 0)
            SetOption(INTERNET_OPTION_PROXY_PASSWORD, const_cast<LPWSTR>(proxy.szPassword),
                      static_cast<DWORD>(lstrlenW(proxy.szPassword) + 1) * sizeof(WCHAR));
    }
    // The results of setting the user name and the password do not affect the return value.
    return result;
}

CString CTiInternetSession::GetErrorMessage(DWORD dwError)
{
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code == dwError)
            return entry.text;
    }
    return CString();
}

void CTiInternetSession::SetStatus(LPCTSTR pstrFormat, ...)
{
    // One element more than the 512 characters passed as the limit, so that a cut text can still
    // be terminated.
    WCHAR text[513];
    va_list args;
    va_start(args, pstrFormat);
    // On overflow this returns a negative number and writes no terminator, hence the explicit
    // terminator below.
    int length = _vsnwprintf(text, 512, pstrFormat, args);
    va_end(args);
    // A text longer than 512 characters is cut, not dropped.
    text[length < 0 || length > 512 ? 512 : length] = 0;
    // Checked after formatting, so a format that yields nothing sends no message.
    if (m_hStatusWnd != nullptr && text[0] != 0)
        ::SendMessageW(m_hStatusWnd, WM_TI_NETSTATUS, reinterpret_cast<WPARAM>(text), 0);
}

void CTiInternetSession::OnStatusCallback(DWORD_PTR, DWORD dwInternetStatus, LPVOID lpvStatusInformation,
                                          DWORD dwStatusInformationLength)
{
    // The host name: narrow text on Windows; some platforms hand the wide
    // name to wide callbacks. Host names are ASCII, so a zero second byte
    // tells the two apart. Copied so that it is terminated.
    auto host = [&]() {
        std::string name;
        // The data is read as bytes first; dwStatusInformationLength counts bytes, not characters.
        const char* bytes = static_cast<const char*>(lpvStatusInformation);
        if (bytes == nullptr || dwStatusInformationLength == 0)
            return name;
        if (dwStatusInformationLength >= 4 && bytes[0] != 0 && bytes[1] == 0) {
            const WCHAR* wide = static_cast<const WCHAR*>(lpvStatusInformation);
            // Reads half the byte length in characters and stops at a zero, so the bytes
            // "a\0b\0\0\0" with length 6 give "ab". Characters from 0x80 up become '?'.
            for (DWORD i = 0; i < dwStatusInformationLength / 2 && wide[i] != 0; ++i)
                name += static_cast<char>(wide[i] < 0x80 ? wide[i] : '?');
        } else {
            // strnlen keeps the copy within the reported length when the bytes carry no
            // terminator.
            name.assign(bytes, strnlen(bytes, dwStatusInformationLength));
        }
        return name;
    };

    switch (dwInternetStatus) {
    case 10:   // resolving name
        // In a wide format, %S takes a narrow string, which is what host() yields.
        SetStatus(_T("Resolving name for %S."), host().c_str());
        break;
    case 11:   // name resolved
        SetStatus(_T("Resolved name for %S."), host().c_str());
        break;
    case 20:   // connecting
        SetStatus(_T("Connecting to Server..."));
        break;
    case 21:   // connected
        SetStatus(_T("Connected to Server."));
        break;
    case 42:   // control response received
        SetStatus(_T("Response Received."));
        break;
    case 50:   // closing connection
        SetStatus(_T("Closing Connection."));
        break;
    case 51:   // connection closed
        SetStatus(_T("Connection Closed."));
        break;
    case 100:  // request complete
        // An 8-byte record is read as two DWORDs, result then error, and both are shown in
        // hexadecimal. A record of any other length is reported as complete.
        if (dwStatusInformationLength == 8 && lpvStatusInformation != nullptr) {
            const DWORD* result = static_cast<const DWORD*>(lpvStatusInformation);
            SetStatus(_T("Request Failed.[dwResult=%8.8X,dwError=%8.8X]"), result[0], result[1]);
        } else {
            SetStatus(_T("Request Complete."));
        }
        break;
    case 110:  // redirect
        SetStatus(_T("Redirect."));
        break;
    // These frequent codes are listed so that they stay silent instead of reaching the default
    // text.
    case 30:    // sending request
    case 31:    // request sent
    case 40:    // receiving response
    case 41:    // response received
    case 60:    // handle created
    case 70:    // handle closing
    case 200:   // state change
        break;
    default:
        // Every code not named above is reported with its number in decimal.
        SetStatus(_T("Unknown Status %d!"), static_cast<int>(dwInternetStatus));
        break;
    }
}

// ---------------------------------------------------------------------------
// Process-wide functions

BOOL WINAPI tiSetProxyServer(const TiProxyInfo& proxy)
{
    // Unlike the session, the moniker session is given narrow texts, so this record holds a char
    // string.
    ProxyOption<char> option = NarrowProxyOption(proxy);
    option.info.dwAccessType = proxy.bEnabled ? INTERNET_OPEN_TYPE_PROXY : INTERNET_OPEN_TYPE_DIRECT;
    // The moniker session reads the record's texts as narrow strings.
    option.info.lpszProxy = proxy.bEnabled ? reinterpret_cast<LPCTSTR>(option.text.c_str()) : nullptr;
    option.info.lpszProxyBypass = nullptr;
    // The moniker call answers with an HRESULT; SUCCEEDED turns it into the BOOL that is returned.
    BOOL result = SUCCEEDED(AfxUrlMkSetSessionOption(INTERNET_OPTION_PROXY, &option.info, sizeof(option.info)));
    if (proxy.bEnabled) {
        // Narrowed into locals that stay alive through both calls below.
        std::string user = Narrow(proxy.szUser);
        std::string password = Narrow(proxy.szPassword);
        // Here the byte count is the narrow length plus the terminator, for example 4 for "abc".
        if (!user.empty())
            AfxUrlMkSetSessionOption(INTERNET_OPTION_PROXY_USERNAME, user.data(), static_cast<DWORD>(user.size() + 1));
        if (!password.empty())
            AfxUrlMkSetSessionOption(INTERNET_OPTION_PROXY_PASSWORD, password.data(),
                                     static_cast<DWORD>(password.size() + 1));
    }
    // As in the session version, only the proxy call decides the result.
    return result;
}

BOOL WINAPI tiCheckNetConnect(BOOL bConnectedState, LPDWORD pdwFlags, LPCTSTR pstrUrl)
{
    if (bConnectedState) {
        DWORD flags = 0;
        // The call fills flags, and they are handed to the caller even when the call reports
        // failure.
        BOOL ok = ::InternetGetConnectedState(&flags, 0);
        if (pdwFlags != nullptr)
            *pdwFlags = flags;
        // A state that has the offline bit set yields FALSE even when the call itself succeeded.
        return ok && (flags & INTERNET_CONNECTION_OFFLINE) == 0;
    }
    // The platform's BOOL answer is returned as it is, and pdwFlags is left untouched on this
    // path.
    return ::InternetCheckConnectionW(pstrUrl, FLAG_ICC_FORCE_CONNECTION, 0);
}
