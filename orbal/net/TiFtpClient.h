// TiFtpClient.h - the FTP engine: log-on with retries, downloads and uploads
// of the file list on a worker thread, and folder and file operations on the
// server.
//
// Classes: CTiFtpClient.
//
// Remote paths are ftp:// URLs or absolute paths ("/dir/a.zip"). Uploads are
// written under the name + ".tmp" and renamed at the end while the
// temporary-name flag is on. FTP transfers never resume.
#pragma once

#include "net/TiWebGrabBase.h"

class AFX_EXT_CLASS CTiFtpClient : public CTiWebGrabBase
{
public:
    CTiFtpClient();
    ~CTiFtpClient() override;

// Attributes
    // The server address ("ftp://host" or "host"), port and account for Logon.
    void SetLogonInfo(LPCTSTR pstrServer, INTERNET_PORT nPort, LPCTSTR pstrUser, LPCTSTR pstrPassword) override;
    // Attempts for log-on, listing and opening, and the pause after a failed one.
    void SetRetries(int nCount, DWORD dwPause) override;
    void EnablePASV(BOOL bEnable) override { m_bPassive = bEnable; }
    BOOL IsEnablePASV() const { return m_bPassive; }
    // FTP_TRANSFER_TYPE_BINARY (2, the default) or FTP_TRANSFER_TYPE_ASCII, for downloads.
    void SetTransferType(DWORD dwType) { m_dwTransferType = dwType; }
    DWORD GetTransferType() const { return m_dwTransferType; }
    BOOL IsUploadJob() const { return m_bUpload; }
    BOOL IsUseRbtFile() override { return FALSE; }
    // The logged-on connection, null before Logon; for operations in the caller's thread.
    CFtpConnection* GetConnection() const { return m_pConnection; }

// Operations
    // Starts the download worker (bDownload non-zero) or the upload worker.
    BOOL Start(BOOL bDownload = TRUE) override;
    // Changes the server's current folder.
    BOOL EnterFtpFolder(LPCTSTR pstrFolder);
    // Creates each missing folder level of the path.
    BOOL CreateFtpFolder(LPCTSTR pstrPath);
    // Removes an empty folder, or with bRecursive the folder and all it holds.
    BOOL RemoveFtpFolder(LPCTSTR pstrPath, BOOL bRecursive);
    // Removes every file (not folder) matching the pattern; 1 when at least
    // one matched and all were removed.
    BOOL RemoveFtpFile(LPCTSTR pstrPattern);
    BOOL RenameFtpFile(LPCTSTR pstrOldPath, LPCTSTR pstrNewPath);

protected:
    BOOL InitSession(HWND hWnd, LPCTSTR pstrAgent) override;
    CInternetFile* GetRemoteFile(int nIndex, LPCTSTR pstrRemotePath) override;
    void CloseSubs() override;

    // One upload from the local path to the remote path.
    BOOL PutFile(int nIndex, LPCTSTR pstrRemotePath, LPCTSTR pstrLocalPath);
    // The size and time of a server file into record nIndex, from the listing.
    BOOL UpDownloadFileInfo(int nIndex, LPCTSTR pstrFileName);
    // The size and time of the local file into record nIndex.
    void UpUploadFileInfo(int nIndex, HANDLE hLocalFile);
    // Empties a folder and removes it.
    BOOL ClearFtpFolder(LPCTSTR pstrPath);

    DWORD Worker(BOOL bUpload);

protected:
    BOOL m_bUpload = TRUE;
    CString m_strCurrentFolder;
    CString m_strParsedFolder;
    CFtpConnection* m_pConnection = nullptr;
    INTERNET_PORT m_nPort = INTERNET_DEFAULT_FTP_PORT;
    int m_nRetries = 3;
    DWORD m_dwRetryPause = 100;
    BOOL m_bPassive = TRUE;
    DWORD m_dwTransferType = FTP_TRANSFER_TYPE_BINARY;
    CString m_strServer;
    CString m_strUser;
    CString m_strPassword;
    CString m_strCacheFile;   // the platform's cache file of the open download, removed after it

private:
    static unsigned __stdcall DownloadThread(void* pParam);
    static unsigned __stdcall UploadThread(void* pParam);
};
