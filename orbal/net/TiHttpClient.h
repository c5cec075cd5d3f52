// TiHttpClient.h - the HTTP engine of the download engine, and two one-shot
// requests (GET of a composed address, POST of a text body) that return the
// server's answer as text.
//
// Classes: CTiHttpClient.
#pragma once

#include "net/TiWebGrabBase.h"

// Downloads the records of its file list over HTTP on a worker thread,
// reusing one connection while scheme, server and port stay the same. Only a
// 200 answer (or a 206 answer to its own Range request) is taken as the file.
// Redirects are followed here, not by the platform: at most 20 of them, and
// only to http and https addresses.
//
// With resuming on, a partial file is continued with a Range request from
// its recorded position. A 206 answer continues it only when its
// Content-Range starts at that position and names the partial file's length
// as the total; a 416 answer or any other 206 makes the engine ask once more
// without a range and start the file again; a 200 answer starts it again.
class AFX_EXT_CLASS CTiHttpClient : public CTiWebGrabBase
{
public:
    CTiHttpClient();
    ~CTiHttpClient() override;

// Operations
    // Starts the worker over the file list; the argument is not used.
    BOOL Start(BOOL bArgument = TRUE) override;
    // GETs the address pstrFirst + pstrSecond + pstrThird (nIgnored is not
    // used) and appends the answer to strAnswer; 0 on failure or a status of
    // 400 or more. Needs a successful Logon.
    BOOL SendGetRequest(CString& strAnswer, LPCTSTR pstrFirst, LPCTSTR pstrThird, int nIgnored = 0,
                        LPCTSTR pstrSecond = _T(""),
                        DWORD dwFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE);
    // POSTs pstrBody to the address, as ANSI text (bWide 0) or as UTF-16 code
    // units, with the extra headers, and appends the answer to strAnswer; 0 on
    // failure or a status of 400 or more. Needs a successful Logon.
    BOOL SendPostRequest(CString& strAnswer, LPCTSTR pstrUrl, LPCTSTR pstrBody, BOOL bWide = FALSE,
                         LPCTSTR pstrHeaders = _T(""),
                         DWORD dwFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE);

protected:
    BOOL InitSession(HWND hWnd, LPCTSTR pstrAgent) override;
    BOOL PreDownLoad(LPCTSTR pstrUrl, LPCTSTR pstrLocalPath, CString& strObject) override;
    CInternetFile* GetRemoteFile(int nIndex, LPCTSTR pstrObject) override;
    BOOL SeekRemoteFile(int nIndex, CInternetFile*& pFile, ULONGLONG ullPosition) override;
    void CloseSubs() override;

    // Opens a connection to server and port, replacing the current one;
    // bSecure makes its requests https.
    BOOL OpenConnection(LPCTSTR pstrServer, INTERNET_PORT nPort, BOOL bSecure);
    // True when the current connection serves scheme, server and port.
    BOOL IsConnectedTo(DWORD dwService, const CString& strServer, INTERNET_PORT nPort) const;
    // Opens and sends a GET of the object on the current connection, with a
    // Range from the partial file's position when bRange; keeps the status.
    // Throws CInternetException.
    CHttpFile* SendGet(LPCTSTR pstrObject, BOOL bRange);
    // Moves to the target of a redirect (the Location text): a connection to
    // its server and its object as m_strObject. FALSE, with a status text,
    // when there is no target or it is neither http nor https.
    BOOL FollowRedirect(const CString& strLocation);
    // The worker's loop over the file list; returns the thread's exit code.
    DWORD DownloadWorker();

protected:
    CHttpConnection* m_pConnection = nullptr;
    BOOL m_bSecure = FALSE;            // the connection's requests are https
    CString m_strObject;               // the object of the open request
    ULONGLONG m_ullRemoteOffset = 0;   // where the open response's body starts in the file

private:
    static unsigned __stdcall ThreadProc(void* pParam);
};

// Appends everything the file still delivers to strAnswer, converted from the
// ANSI code page as a whole so that no character is split between pieces.
AFX_EXT_API void WINAPI tiReadInternetAnswer(CInternetFile& file, CString& strAnswer);
