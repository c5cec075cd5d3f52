// afxinet.h - the framework's internet classes over WinINet.
//
// Classes: CInternetException, CInternetSession, CInternetConnection,
// CHttpConnection, CFtpConnection, CInternetFile, CHttpFile, CFtpFileFind.
// Free functions: AfxParseURL, AfxThrowInternetException, AfxInternetSetOption,
// AfxUrlMkSetSessionOption, AfxSetInternetOptionObserver.
//
// Every object owns the WinINet handle it opened and closes it in Close() or
// its destructor. Failures of the platform are thrown as CInternetException
// (by pointer; the catcher calls Delete()), except where a member's comment
// says it returns FALSE.
//
// CInternetFile derives from CObject, not from a stdio file class: it reads and
// writes raw bytes only.
#pragma once

#include "afx.h"

#include <wininet.h>

class CInternetSession;
class CInternetConnection;
class CHttpConnection;
class CFtpConnection;
class CInternetFile;
class CHttpFile;

// Service types that AfxParseURL reports.
#define AFX_INET_SERVICE_FTP     INTERNET_SERVICE_FTP
#define AFX_INET_SERVICE_HTTP    INTERNET_SERVICE_HTTP
#define AFX_INET_SERVICE_GOPHER  INTERNET_SERVICE_GOPHER
#define AFX_INET_SERVICE_FILE    0x00000004
#define AFX_INET_SERVICE_HTTPS   0x00000006
#define AFX_INET_SERVICE_UNK     0x00001000

// Splits a URL into service, server, object (path and query, "/" when absent)
// and port (the scheme's default when absent); FALSE when it is no URL.
AFX_FRAMEWORK_API BOOL AFXAPI AfxParseURL(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer,
                                           CString& strObject, INTERNET_PORT& nPort);

// One error of WinINet, with the context of the call that failed.
class AFX_FRAMEWORK_API CInternetException : public CException
{
    DECLARE_DYNAMIC(CInternetException)
public:
    explicit CInternetException(DWORD dwError);

    // The platform's text for m_dwError (taken from wininet.dll); FALSE when it has none.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) override;

    DWORD m_dwError;          // a WinINet or system error code
    DWORD_PTR m_dwContext;    // the context value of the failing call
};

// Throws a CInternetException; an error of 0 means GetLastError().
[[noreturn]] AFX_FRAMEWORK_API void AFXAPI AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError = 0);

// The seam through which every option the framework sets passes. The observer
// sees the handle (null for process-wide options), the option and its value
// before the platform does; tests use it where the platform ignores an option.
enum AFX_INET_OPTION_TARGET
{
    AFX_INET_OPTION_WININET = 0,   // InternetSetOptionW
    AFX_INET_OPTION_URLMON = 1     // UrlMkSetSessionOption
};
typedef void (CALLBACK* AFX_INET_OPTION_OBSERVER)(AFX_INET_OPTION_TARGET target, HINTERNET hInternet,
                                                  DWORD dwOption, LPCVOID lpBuffer, DWORD dwBufferLength);

// Installs the observer (null removes it); returns the previous one.
AFX_FRAMEWORK_API AFX_INET_OPTION_OBSERVER AFXAPI AfxSetInternetOptionObserver(AFX_INET_OPTION_OBSERVER pfn);
// InternetSetOptionW through the observer seam.
AFX_FRAMEWORK_API BOOL AFXAPI AfxInternetSetOption(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer,
                                                   DWORD dwBufferLength);
// UrlMkSetSessionOption (the URL moniker session of the process) through the
// observer seam; returns the platform's HRESULT.
AFX_FRAMEWORK_API HRESULT AFXAPI AfxUrlMkSetSessionOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength);

// One WinINet session: the root of every connection and file.
class AFX_FRAMEWORK_API CInternetSession : public CObject
{
    DECLARE_DYNAMIC(CInternetSession)
public:
// Constructors
    // Opens the session; throws CInternetException when the platform refuses.
    CInternetSession(LPCTSTR pstrAgent = nullptr, DWORD_PTR dwContext = 1,
                     DWORD dwAccessType = PRE_CONFIG_INTERNET_ACCESS, LPCTSTR pstrProxyName = nullptr,
                     LPCTSTR pstrProxyBypass = nullptr, DWORD dwFlags = 0);
    ~CInternetSession() override;

// Attributes
    // Sets an option on the session handle (through the observer seam).
    BOOL SetOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength, DWORD dwFlags = 0);
    BOOL SetOption(DWORD dwOption, DWORD dwValue, DWORD dwFlags = 0);
    BOOL QueryOption(DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufLen) const;
    BOOL QueryOption(DWORD dwOption, DWORD& dwValue) const;
    DWORD_PTR GetContext() const { return m_dwContext; }
    operator HINTERNET() const { return m_hSession; }

// Operations
    // Opens an http://, https://, ftp:// or file:// URL for reading; throws on failure.
    CInternetFile* OpenURL(LPCTSTR pstrURL, DWORD_PTR dwContext = 1,
                           DWORD dwFlags = INTERNET_FLAG_TRANSFER_ASCII, LPCTSTR pstrHeaders = nullptr,
                           DWORD dwHeadersLength = 0);
    // Logs on to an FTP server; throws on failure. The caller deletes the result.
    CFtpConnection* GetFtpConnection(LPCTSTR pstrServer, LPCTSTR pstrUserName = nullptr,
                                     LPCTSTR pstrPassword = nullptr,
                                     INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER, BOOL bPassive = FALSE);
    // An HTTP connection object (WinINet connects lazily, on the first request).
    CHttpConnection* GetHttpConnection(LPCTSTR pstrServer, INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER,
                                       LPCTSTR pstrUserName = nullptr, LPCTSTR pstrPassword = nullptr);
    CHttpConnection* GetHttpConnection(LPCTSTR pstrServer, DWORD dwFlags,
                                       INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER,
                                       LPCTSTR pstrUserName = nullptr, LPCTSTR pstrPassword = nullptr);
    // Switches delivery of status callbacks to OnStatusCallback on or off.
    BOOL EnableStatusCallback(BOOL bEnable = TRUE);
    // Closes the session handle; connections made from it stop working.
    virtual void Close();

// Overridables
    // Called on the thread that made the WinINet call, for every status the
    // platform reports while callbacks are enabled.
    virtual void OnStatusCallback(DWORD_PTR dwContext, DWORD dwInternetStatus, LPVOID lpvStatusInformation,
                                  DWORD dwStatusInformationLength);

// Implementation
    // Remembers this session as the one whose calls run on the current thread,
    // for as long as the guard lives, so that callbacks reach it.
    class AFX_FRAMEWORK_API CCallScope
    {
    public:
        explicit CCallScope(const CInternetSession* pSession);
        ~CCallScope();
        CCallScope(const CCallScope&) = delete;
        CCallScope& operator=(const CCallScope&) = delete;

    private:
        const CInternetSession* m_pPrevious;
    };

protected:
    HINTERNET m_hSession;
    DWORD_PTR m_dwContext;
    DWORD m_dwFlags;
    BOOL m_bCallbackEnabled;

private:
    static void CALLBACK StatusCallback(HINTERNET hInternet, DWORD_PTR dwContext, DWORD dwInternetStatus,
                                        LPVOID lpvStatusInformation, DWORD dwStatusInformationLength);
    friend class CCallScope;
};

// A connection to one server made from a session.
class AFX_FRAMEWORK_API CInternetConnection : public CObject
{
    DECLARE_DYNAMIC(CInternetConnection)
public:
    CInternetConnection(CInternetSession* pSession, LPCTSTR pstrServer,
                        INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER, DWORD_PTR dwContext = 1);
    ~CInternetConnection() override;

// Attributes
    BOOL SetOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength, DWORD dwFlags = 0);
    BOOL SetOption(DWORD dwOption, DWORD dwValue, DWORD dwFlags = 0);
    BOOL QueryOption(DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufLen) const;
    BOOL QueryOption(DWORD dwOption, DWORD& dwValue) const;
    CInternetSession* GetSession() const { return m_pSession; }
    CString GetServerName() const { return m_strServerName; }
    INTERNET_PORT GetPort() const { return m_nPort; }
    DWORD_PTR GetContext() const { return m_dwContext; }
    operator HINTERNET() const { return m_hConnection; }

// Operations
    // Closes the connection handle; files opened on it stop working.
    virtual void Close();

protected:
    HINTERNET m_hConnection = nullptr;
    CInternetSession* m_pSession;
    CString m_strServerName;
    INTERNET_PORT m_nPort;
    DWORD_PTR m_dwContext;
};

// Verbs of CHttpConnection::OpenRequest.
#define HTTP_VERB_MIN      0
#define HTTP_VERB_POST     0
#define HTTP_VERB_GET      1
#define HTTP_VERB_HEAD     2
#define HTTP_VERB_PUT      3
#define HTTP_VERB_LINK     4
#define HTTP_VERB_DELETE   5
#define HTTP_VERB_UNLINK   6
#define HTTP_VERB_MAX      6

// A connection to an HTTP server; requests are opened on it.
class AFX_FRAMEWORK_API CHttpConnection : public CInternetConnection
{
    DECLARE_DYNAMIC(CHttpConnection)
public:
    // Throws CInternetException when the connection handle cannot be made.
    CHttpConnection(CInternetSession* pSession, LPCTSTR pstrServer,
                    INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER, LPCTSTR pstrUserName = nullptr,
                    LPCTSTR pstrPassword = nullptr, DWORD_PTR dwContext = 1);
    CHttpConnection(CInternetSession* pSession, LPCTSTR pstrServer, DWORD dwFlags,
                    INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER, LPCTSTR pstrUserName = nullptr,
                    LPCTSTR pstrPassword = nullptr, DWORD_PTR dwContext = 1);

    // A request ready to be sent; throws on failure. The caller deletes the result.
    CHttpFile* OpenRequest(LPCTSTR pstrVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer = nullptr,
                           DWORD_PTR dwContext = 1, LPCTSTR* ppstrAcceptTypes = nullptr,
                           LPCTSTR pstrVersion = nullptr, DWORD dwFlags = INTERNET_FLAG_EXISTING_CONNECT);
    CHttpFile* OpenRequest(int nVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer = nullptr,
                           DWORD_PTR dwContext = 1, LPCTSTR* ppstrAcceptTypes = nullptr,
                           LPCTSTR pstrVersion = nullptr, DWORD dwFlags = INTERNET_FLAG_EXISTING_CONNECT);

private:
    void Connect(DWORD dwFlags, LPCTSTR pstrUserName, LPCTSTR pstrPassword);
};

// A logged-on FTP connection. WinINet allows one open file or listing at a
// time on it.
class AFX_FRAMEWORK_API CFtpConnection : public CInternetConnection
{
    DECLARE_DYNAMIC(CFtpConnection)
public:
    // Logs on; throws CInternetException on failure.
    CFtpConnection(CInternetSession* pSession, LPCTSTR pstrServer, LPCTSTR pstrUserName = nullptr,
                   LPCTSTR pstrPassword = nullptr, DWORD_PTR dwContext = 1,
                   INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER, BOOL bPassive = FALSE);

// Operations on the server's folders and files; FALSE on failure
    BOOL SetCurrentDirectory(LPCTSTR pstrDirName);
    BOOL GetCurrentDirectory(CString& strDirName) const;
    BOOL CreateDirectory(LPCTSTR pstrDirName);
    BOOL RemoveDirectory(LPCTSTR pstrDirName);
    BOOL Remove(LPCTSTR pstrFileName);
    BOOL Rename(LPCTSTR pstrExisting, LPCTSTR pstrNew);
    BOOL GetFile(LPCTSTR pstrRemoteFile, LPCTSTR pstrLocalFile, BOOL bFailIfExists = TRUE,
                 DWORD dwAttributes = FILE_ATTRIBUTE_NORMAL, DWORD dwFlags = FTP_TRANSFER_TYPE_BINARY,
                 DWORD_PTR dwContext = 1);
    BOOL PutFile(LPCTSTR pstrLocalFile, LPCTSTR pstrRemoteFile, DWORD dwFlags = FTP_TRANSFER_TYPE_BINARY,
                 DWORD_PTR dwContext = 1);
    // Opens a server file for GENERIC_READ or GENERIC_WRITE; throws on failure.
    CInternetFile* OpenFile(LPCTSTR pstrFileName, DWORD dwAccess = GENERIC_READ,
                            DWORD dwFlags = FTP_TRANSFER_TYPE_BINARY, DWORD_PTR dwContext = 1);
};

// An open remote file: a response body, an FTP transfer or an opened URL.
class AFX_FRAMEWORK_API CInternetFile : public CObject
{
    DECLARE_DYNAMIC(CInternetFile)
public:
    CInternetFile(HINTERNET hFile, LPCTSTR pstrFileName, CInternetConnection* pConnection, BOOL bReadMode,
                  DWORD_PTR dwContext = 1);
    ~CInternetFile() override;

// Attributes
    BOOL SetOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength, DWORD dwFlags = 0);
    BOOL SetOption(DWORD dwOption, DWORD dwValue, DWORD dwFlags = 0);
    BOOL QueryOption(DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufLen) const;
    BOOL QueryOption(DWORD dwOption, DWORD& dwValue) const;
    CString GetFileName() const { return m_strFileName; }
    CInternetConnection* GetConnection() const { return m_pConnection; }
    DWORD_PTR GetContext() const { return m_dwContext; }
    operator HINTERNET() const { return m_hFile; }
    // The bytes that can be read now without blocking; throws on failure.
    virtual ULONGLONG GetLength() const;

// Operations
    // Reads up to nCount bytes; 0 at the end of the data. Throws on failure.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // Writes all nCount bytes; throws on failure.
    virtual void Write(const void* lpBuf, UINT nCount);
    // Moves the read position (FILE_BEGIN or FILE_CURRENT); throws on failure.
    virtual ULONGLONG Seek(LONGLONG lOffset, UINT nFrom);
    // Closes the handle. Safe to call from another thread to end a transfer.
    virtual void Close();
    // Closes the handle without finishing the transfer.
    virtual void Abort();

protected:
    HINTERNET m_hFile;
    CString m_strFileName;
    CInternetConnection* m_pConnection;
    BOOL m_bReadMode;
    DWORD_PTR m_dwContext;

    const CInternetSession* SessionOf() const;
};

// One HTTP request and its response.
class AFX_FRAMEWORK_API CHttpFile : public CInternetFile
{
    DECLARE_DYNAMIC(CHttpFile)
public:
    CHttpFile(HINTERNET hFile, LPCTSTR pstrVerb, LPCTSTR pstrObject, CHttpConnection* pConnection,
              DWORD_PTR dwContext = 1);

// Request
    BOOL AddRequestHeaders(LPCTSTR pstrHeaders, DWORD dwFlags = HTTP_ADDREQ_FLAG_ADD_IF_NEW, int dwHeadersLen = -1);
    BOOL AddRequestHeaders(const CString& str, DWORD dwFlags = HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    // Sends the request with an optional body; throws on failure.
    BOOL SendRequest(LPCTSTR pstrHeaders = nullptr, DWORD dwHeadersLen = 0, LPVOID lpOptional = nullptr,
                     DWORD dwOptionalLen = 0);
    BOOL SendRequest(const CString& strHeaders, LPVOID lpOptional = nullptr, DWORD dwOptionalLen = 0);
    // Starts a request whose body of dwTotalLen bytes follows through Write; throws on failure.
    BOOL SendRequestEx(DWORD dwTotalLen, DWORD dwFlags = HSR_INITIATE, DWORD_PTR dwContext = 1);
    // Ends a request begun with SendRequestEx; throws on failure.
    BOOL EndRequest(DWORD dwFlags = 0, LPINTERNET_BUFFERS lpBuffIn = nullptr, DWORD_PTR dwContext = 1);

// Response; FALSE when the item is absent
    BOOL QueryInfo(DWORD dwInfoLevel, LPVOID lpvBuffer, LPDWORD lpdwBufferLength, LPDWORD lpdwIndex = nullptr) const;
    BOOL QueryInfo(DWORD dwInfoLevel, CString& str, LPDWORD lpdwIndex = nullptr) const;
    // A date header read as text and parsed in any HTTP date form; FALSE
    // (ERROR_HTTP_INVALID_HEADER) when it holds no valid date.
    BOOL QueryInfo(DWORD dwInfoLevel, SYSTEMTIME* pSysTime, LPDWORD lpdwIndex = nullptr) const;
    BOOL QueryInfo(DWORD dwInfoLevel, DWORD& dwResult, LPDWORD lpdwIndex = nullptr) const;
    BOOL QueryInfoStatusCode(DWORD& dwStatusCode) const;

    CString GetVerb() const { return m_strVerb; }
    CString GetObject() const { return m_strObject; }

protected:
    CString m_strVerb;
    CString m_strObject;
};

// Lists an FTP folder. After FindFile, each FindNextFile makes the next entry
// current; the current entry's attributes are read with the getters.
class AFX_FRAMEWORK_API CFtpFileFind : public CObject
{
    DECLARE_DYNAMIC(CFtpFileFind)
public:
    explicit CFtpFileFind(CFtpConnection* pConnection, DWORD_PTR dwContext = 1);
    ~CFtpFileFind() override;

    // Starts a listing ("*" when the name is null); FALSE when nothing matches.
    virtual BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwFlags = INTERNET_FLAG_RELOAD);
    // Makes the next entry current; FALSE when it was the last one.
    virtual BOOL FindNextFile();
    // Ends the listing; the connection is free for other commands again.
    void Close();

    CString GetFileName() const;
    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
    BOOL GetCreationTime(FILETIME* pTimeStamp) const;
    DWORD GetAttributes() const;
    BOOL IsDirectory() const;
    // True for the entries "." and "..".
    BOOL IsDots() const;

protected:
    CFtpConnection* m_pConnection;
    DWORD_PTR m_dwContext;
    HINTERNET m_hFind = nullptr;
    WIN32_FIND_DATAW m_found{};
    WIN32_FIND_DATAW m_next{};
    BOOL m_bHasFound = FALSE;
    BOOL m_bHasNext = FALSE;
};
