// TiInternetSession.h - the internet session of the download engine, the proxy
// and time-out records, and the process-wide proxy and connection functions.
//
// Records: TiProxyInfo, TiTimeout. Classes: CTiInternetSession.
// Free functions: tiSetProxyServer, tiCheckNetConnect.
#pragma once

#include <afxinet.h>

// Window message with a status text: wParam is the text's address, valid only
// while the message is being sent; lParam is 0.
#define WM_TI_NETSTATUS 0x2B56

// A proxy to use, copied whole wherever it is kept.
struct TiProxyInfo
{
    DWORD dwReserved = 0;        // not read by the library
    BOOL bEnabled = FALSE;       // FALSE: connect directly
    UINT nPort = 8080;           // proxy port
    WCHAR szServer[260] = {};    // proxy host name
    WCHAR szUser[260] = {};      // proxy user name; empty means none
    WCHAR szPassword[260] = {};  // proxy password; empty means none
};

// Time-outs in milliseconds; 0 leaves the platform's default in place.
struct TiTimeout
{
    DWORD dwConnect = 0;
    DWORD dwReceive = 0;
    DWORD dwSend = 0;
};

// An internet session that reports the platform's progress as English texts to
// a status window and knows the English messages of the internet error codes.
class AFX_EXT_CLASS CTiInternetSession : public CInternetSession
{
public:
// Constructors
    // Opens the session and switches status callbacks on; hStatusWnd may be null.
    CTiInternetSession(LPCTSTR pstrAgent, HWND hStatusWnd, DWORD_PTR dwContext, DWORD dwAccessType,
                       LPCTSTR pstrProxyName, LPCTSTR pstrProxyBypass, DWORD dwFlags);
    // The same with context 1 and no proxy texts.
    CTiInternetSession(LPCTSTR pstrAgent, HWND hStatusWnd, DWORD dwAccessType = INTERNET_OPEN_TYPE_DIRECT);

// Attributes
    // Replaces the window that receives status texts (null: none).
    void SetStatusWnd(HWND hStatusWnd) { m_hStatusWnd = hStatusWnd; }
    HWND GetStatusWnd() const { return m_hStatusWnd; }
    // Set one session time-out in milliseconds; 0 changes nothing.
    void SetConnectTimeOut(DWORD dwMilliseconds);
    void SetReceiveTimeOut(DWORD dwMilliseconds);
    void SetSendTimeOut(DWORD dwMilliseconds);
    // Sets the session's proxy from the record; returns the platform's answer
    // to setting the proxy itself.
    BOOL SetProxyServer(const TiProxyInfo& proxy);

// Operations
    // The English message for an internet error code; empty for other codes.
    static CString GetErrorMessage(DWORD dwError);

// Overridables
    // Formats at most 512 characters and sends them to the status window as
    // WM_TI_NETSTATUS; an empty text or a missing window sends nothing.
    virtual void SetStatus(LPCTSTR pstrFormat, ...);
    // Turns the platform's status codes into texts for SetStatus.
    void OnStatusCallback(DWORD_PTR dwContext, DWORD dwInternetStatus, LPVOID lpvStatusInformation,
                          DWORD dwStatusInformationLength) override;

protected:
    HWND m_hStatusWnd;
};

// Sets the proxy of the process's URL moniker session (what embedded browser
// windows use) from the record; 1 when setting the proxy itself succeeded.
AFX_EXT_API BOOL WINAPI tiSetProxyServer(const TiProxyInfo& proxy);

// With bConnectedState: asks the platform for the connected state, stores its
// flags through pdwFlags when given, and returns 0 when the call fails or the
// state is offline. Otherwise asks the platform to reach the url's server
// (forcing a connection attempt) and returns its answer.
AFX_EXT_API BOOL WINAPI tiCheckNetConnect(BOOL bConnectedState, LPDWORD pdwFlags, LPCTSTR pstrUrl);
