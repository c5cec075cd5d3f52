// TiFtpClient.cpp - CTiFtpClient: log-on, the download and upload workers,
// remote files, and folder and file operations on the server.
//
// WinINet allows one listing or open file at a time on an FTP connection, so
// every listing here is closed before the next command is sent.
#include "net/TiFtpClient.h"

#include "frame/TiSplitPath.h"

#include <memory>
#include <vector>

namespace {

// One entry of a folder listing: its bare name and whether the server reports it as a folder.
struct ListEntry
{
    CString name;
    BOOL directory;
};

// The entries of one listing, taken whole so that the connection is free again.
std::vector<ListEntry> ListFolder(CFtpConnection* pConnection, LPCTSTR pstrPattern)
{
    // FindNextFile returns FALSE on the last entry but still moves onto it, so each entry, the
    // last included, is read before the loop ends. The "." and ".." entries are skipped, which
    // keeps ClearFtpFolder from recursing into the folder itself or its parent.
    std::vector<ListEntry> entries;
    CFtpFileFind finder(pConnection);
    BOOL more = finder.FindFile(pstrPattern);
    while (more) {
        more = finder.FindNextFile();
        if (!finder.IsDots())
            entries.push_back({finder.GetFileName(), finder.IsDirectory()});
    }
    return entries;
}

CString JoinFtpPath(const CString& folder, const CString& name)
{
    // Remote paths are joined with "/" whatever the local path separator is.
    return CTiSplitPath::UnionPathFile(folder, name, _T("/"));
}

} // namespace

// ---------------------------------------------------------------------------
// Life and log-on

CTiFtpClient::CTiFtpClient()
{
    m_bHttpMode = FALSE;
}

CTiFtpClient::~CTiFtpClient()
{
    // Stop, then JoinWorker, then CloseSubs: the worker reads m_pConnection, so the connection is
    // deleted only after the thread has ended.
    Stop();
    JoinWorker();
    CloseSubs();
}

void CTiFtpClient::SetLogonInfo(LPCTSTR pstrServer, INTERNET_PORT nPort, LPCTSTR pstrUser, LPCTSTR pstrPassword)
{
    // The server string is kept as given; InitSession parses it as an ftp URL.
    m_strServer = pstrServer;
    m_nPort = nPort;
    m_strUser = pstrUser;
    m_strPassword = pstrPassword;
}

void CTiFtpClient::SetRetries(int nCount, DWORD dwPause)
{
    m_nRetries = nCount;
    m_dwRetryPause = dwPause;
}

BOOL CTiFtpClient::InitSession(HWND hWnd, LPCTSTR pstrAgent)
{
    // Status messages go through the session, so it must be open before the URL check reports
    // anything.
    if (!OpenSession(hWnd, pstrAgent, PRE_CONFIG_INTERNET_ACCESS))
        return FALSE;

    SendStatusMessage(_T("Checking URL..."));
    DWORD service = 0;
    CString server, object;
    INTERNET_PORT port = 0;
    // Only an ftp URL with a host passes. The connection uses that host but m_nPort, not the URL's
    // port, so a port in the URL has no effect.
    if (!AfxParseURL(m_strServer, service, server, object, port) || service != AFX_INET_SERVICE_FTP ||
        server.IsEmpty()) {
        SendStatusMessage(_T("Check URL failed."));
        return FALSE;
    }
    // With m_nRetries of 0 or less no attempt is made and the log-on fails. Each failed attempt's
    // exception is deleted, and the next attempt follows at once.
    for (int attempt = 1; attempt <= m_nRetries; ++attempt) {
        m_pSession->SetStatus(_T("Try linking to server...(%d of %d)"), attempt, m_nRetries);
        try {
            m_pConnection = m_pSession->GetFtpConnection(server, m_strUser, m_strPassword, m_nPort, m_bPassive);
            return TRUE;
        } catch (CInternetException* e) {
            e->Delete();
        }
    }
    return FALSE;
}

void CTiFtpClient::CloseSubs()
{
    // The folder cache is cleared with the connection, so after a new log-on GetRemoteFile and
    // PutFile change directory again instead of trusting the old folder.
    m_strCurrentFolder.Empty();
    m_strParsedFolder.Empty();
    delete m_pConnection;
    m_pConnection = nullptr;
}

// ---------------------------------------------------------------------------
// Workers

BOOL CTiFtpClient::Start(BOOL bDownload)
{
    // m_bUpload is set before the thread starts because GetRemoteFile reads it to choose between
    // reading and writing.
    m_bUpload = !bDownload;
    return StartWorker(bDownload ? &CTiFtpClient::DownloadThread : &CTiFtpClient::UploadThread);
}

unsigned __stdcall CTiFtpClient::DownloadThread(void* pParam)
{
    return static_cast<CTiFtpClient*>(pParam)->Worker(FALSE);
}

unsigned __stdcall CTiFtpClient::UploadThread(void* pParam)
{
    return static_cast<CTiFtpClient*>(pParam)->Worker(TRUE);
}

DWORD CTiFtpClient::Worker(BOOL bUpload)
{
    // Files go strictly in order on the one connection. A stop seen between files ends the job
    // with 3 and skips EndJob.
    for (int index = 0; index < GetSize(); ++index) {
        if (StoppedBeforeFile())
            return 3;
        CString remotePath = m_files[index].szUrl;
        CString localPath = CString(m_files[index].szFolder) + m_files[index].szName;
        BOOL ok = bUpload ? PutFile(index, remotePath, localPath) : GetFile(index, remotePath, localPath);
        // The cache file that GetRemoteFile recorded for this download is deleted before the next
        // file, so at most one exists at a time.
        if (!m_strCacheFile.IsEmpty()) {
            ::DeleteFileW(m_strCacheFile);
            m_strCacheFile.Empty();
        }
        SendMessageW(index, 0, 0, ok ? TIWEBGRAB_FINISHED : TIWEBGRAB_FAILED);
    }
    return EndJob();
}

// ---------------------------------------------------------------------------
// Remote files

CInternetFile* CTiFtpClient::GetRemoteFile(int nIndex, LPCTSTR pstrRemotePath)
{
    if (m_pConnection == nullptr)
        return nullptr;
    CString folder;
    CString name = CTiSplitPath::Ftp_ParseFolderAndFile(pstrRemotePath, folder);
    // For a download the folder is changed only when it differs, ignoring case, from the last
    // folder entered, so a run of files in one folder sends a single directory change. For an
    // upload PutFile has already entered the folder.
    m_strParsedFolder = folder;
    if (!m_bUpload) {
        if (!folder.IsEmpty() && folder.CompareNoCase(m_strCurrentFolder) != 0) {
            if (!m_pConnection->SetCurrentDirectory(folder))
                return nullptr;
            m_strCurrentFolder = folder;
        }
        UpDownloadFileInfo(nIndex, name);
    }
    // A stop cuts the retries short; the pause comes only between attempts, never after the last.
    for (int attempt = 1; attempt <= m_nRetries && m_bRunning; ++attempt) {
        m_pSession->SetStatus(_T("Opening Remotefile...(%d of %d)"), attempt, m_nRetries);
        try {
            if (m_bUpload)
                return m_pConnection->OpenFile(name, GENERIC_WRITE, FTP_TRANSFER_TYPE_BINARY);
            // As HTTP requests do: nothing of the transfer goes to the
            // platform's cache. Wine writes a cache file all the same; its
            // name is kept so that the worker removes it after the transfer.
            CInternetFile* pFile = m_pConnection->OpenFile(
                name, GENERIC_READ, m_dwTransferType | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE);
            WCHAR cached[MAX_PATH + 1] = {};
            // The length is in bytes and leaves one WCHAR free, so the name stays terminated: with
            // MAX_PATH of 260 the buffer holds 261 WCHARs (522 bytes) and the query may fill 520
            // of them.
            DWORD length = sizeof(cached) - sizeof(WCHAR);
            if (pFile->QueryOption(INTERNET_OPTION_DATAFILE_NAME, cached, &length))
                m_strCacheFile = cached;
            return pFile;
        } catch (CInternetException* e) {
            e->Delete();
        }
        if (attempt < m_nRetries)
            ::Sleep(m_dwRetryPause);
    }
    return nullptr;
}

BOOL CTiFtpClient::UpDownloadFileInfo(int nIndex, LPCTSTR pstrFileName)
{
    // The listing, not the size command: WinINet's size query is not reliable
    // on every platform.
    for (int attempt = 1; attempt <= m_nRetries; ++attempt) {
        m_pSession->SetStatus(_T("Reading Remotefile info...(%d of %d)"), attempt, m_nRetries);
        CFtpFileFind finder(m_pConnection);
        // Only the first match is read; its size and last write time go into the file's record for
        // progress and time stamps.
        if (finder.FindFile(pstrFileName)) {
            finder.FindNextFile();
            _TIWEBGRABFILE& file = m_files[nIndex];
            file.SetSize(finder.GetLength());
            finder.GetLastWriteTime(&file.ftTime);
            return TRUE;
        }
        finder.Close();
        if (attempt < m_nRetries)
            ::Sleep(m_dwRetryPause);
    }
    return FALSE;
}

void CTiFtpClient::UpUploadFileInfo(int nIndex, HANDLE hLocalFile)
{
    SendStatusMessage(_T("Reading Localfile info..."));
    _TIWEBGRABFILE& file = m_files[nIndex];
    LARGE_INTEGER size{};
    // The size is set only when the query succeeds; the last write time goes into the record
    // either way.
    if (::GetFileSizeEx(hLocalFile, &size))
        file.SetSize(static_cast<ULONGLONG>(size.QuadPart));
    ::GetFileTime(hLocalFile, nullptr, nullptr, &file.ftTime);
}

BOOL CTiFtpClient::PutFile(int nIndex, LPCTSTR pstrRemotePath, LPCTSTR pstrLocalPath)
{
    // The begin event comes first, as for downloads: every failed or
    // finished event follows one, and a non-zero answer skips the file.
    if (SendMessageW(nIndex, 0, 0, TIWEBGRAB_BEGIN) != 0)
        return TRUE;
    HANDLE hLocal = ::CreateFileW(pstrLocalPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hLocal == INVALID_HANDLE_VALUE) {
        SendStatusMessage(_T("Open Localfile failed."));
        return FALSE;
    }
    // The guard closes the local handle on every early return below.
    std::unique_ptr<void, decltype(&::CloseHandle)> localGuard(hLocal, &::CloseHandle);
    UpUploadFileInfo(nIndex, hLocal);

    CString folder;
    CString name = CTiSplitPath::Ftp_ParseFolderAndFile(pstrRemotePath, folder);
    if (m_pConnection == nullptr)
        return FALSE;
    if (!folder.IsEmpty() && folder.CompareNoCase(m_strCurrentFolder) != 0) {
        // Missing levels of the target folder are created before it is entered. m_strCurrentFolder
        // then lets following files in the same folder skip both steps.
        CreateFtpFolder(folder);
        if (!m_pConnection->SetCurrentDirectory(folder))
            return FALSE;
        m_strCurrentFolder = folder;
    }
    // With m_bUseTempFile the data goes to name.tmp and is renamed only when the whole local file
    // was sent, so the name itself never shows a partial upload.
    CString remoteName = m_bUseTempFile ? name + _T(".tmp") : name;

    CInternetFile* pFile = GetRemoteFile(nIndex, remoteName);
    if (pFile == nullptr) {
        if (m_bRunning)
            SendStatusMessage(_T("Open Remotefile failed."));
        else
            SendStoppedStatus();
        return FALSE;
    }
    SetActiveFile(pFile);
    std::unique_ptr<CInternetFile> remoteGuard(pFile);

    // Progress reports elapsed whole seconds and the total bytes sent: 2500 ms after the start
    // with 8192 bytes written sends 2 and 8192.
    const DWORD started = ::GetTickCount();
    ULONGLONG total = 0;
    BYTE buffer[4096];
    // exhausted becomes TRUE only when ReadFile returns 0 bytes. A read error, a stop,
    // WaitWhilePaused returning FALSE or a write exception leaves it FALSE, and the upload counts
    // as failed.
    BOOL exhausted = FALSE;
    try {
        while (m_bRunning && WaitWhilePaused()) {
            DWORD read = 0;
            if (!::ReadFile(hLocal, buffer, sizeof(buffer), &read, nullptr))
                break;
            if (read == 0) {
                exhausted = TRUE;
                break;
            }
            pFile->Write(buffer, read);
            total += read;
            SendMessageW(nIndex, static_cast<int>((::GetTickCount() - started) / 1000), total, TIWEBGRAB_PROGRESS);
        }
    } catch (CInternetException* e) {
        e->Delete();
    }
    SetActiveFile(nullptr);
    pFile->Close();
    // The local file is closed now, before the rename or removal on the server.
    localGuard.reset();

    if (exhausted)
        return m_bUseTempFile ? m_pConnection->Rename(remoteName, name) : TRUE;
    if (!m_bRunning)
        SendStoppedStatus();
    if (m_bUseTempFile)
        m_pConnection->Remove(remoteName);
    return FALSE;
}

// ---------------------------------------------------------------------------
// Folder and file operations

BOOL CTiFtpClient::EnterFtpFolder(LPCTSTR pstrFolder)
{
    if (m_pConnection == nullptr || !m_pConnection->SetCurrentDirectory(pstrFolder))
        return FALSE;
    m_strCurrentFolder = pstrFolder;
    return TRUE;
}

BOOL CTiFtpClient::CreateFtpFolder(LPCTSTR pstrPath)
{
    if (m_pConnection == nullptr)
        return FALSE;
    CStringArray levels;
    CTiSplitPath::GetFolderList(pstrPath, levels);
    BOOL ok = TRUE;
    for (INT_PTR i = 0; i < levels.GetSize(); ++i) {
        CString level = levels[i];
        level.TrimRight(_T('/'));
        CString current;
        // A level that exists already is entered, not created.
        if (m_pConnection->GetCurrentDirectory(current) && m_pConnection->SetCurrentDirectory(level)) {
            m_pConnection->SetCurrentDirectory(current);
            continue;
        }
        // CreateDirectory comes before "&& ok", so each level is still tried after an earlier one
        // failed.
        ok = m_pConnection->CreateDirectory(level) && ok;
    }
    return ok;
}

BOOL CTiFtpClient::RemoveFtpFolder(LPCTSTR pstrPath, BOOL bRecursive)
{
    if (m_pConnection == nullptr)
        return FALSE;
    // Without bRecursive only an empty folder can be removed; ClearFtpFolder first empties it,
    // depth first.
    return bRecursive ? ClearFtpFolder(pstrPath) : m_pConnection->RemoveDirectory(pstrPath);
}

BOOL CTiFtpClient::ClearFtpFolder(LPCTSTR pstrPath)
{
    CString folder = pstrPath;
    folder.TrimRight(_T('/'));
    BOOL ok = TRUE;
    for (const ListEntry& entry : ListFolder(m_pConnection, JoinFtpPath(folder, _T("*")))) {
        CString path = JoinFtpPath(folder, entry.name);
        // The listing is taken whole before any removal, so the connection is free for Remove and
        // the recursive listings.
        ok = (entry.directory ? ClearFtpFolder(path) : m_pConnection->Remove(path)) && ok;
    }
    return m_pConnection->RemoveDirectory(folder) && ok;
}

BOOL CTiFtpClient::RemoveFtpFile(LPCTSTR pstrPattern)
{
    if (m_pConnection == nullptr)
        return FALSE;
    CString pattern = pstrPattern;
    int slash = pattern.ReverseFind(_T('/'));
    CString folder = slash >= 0 ? pattern.Left(slash + 1) : CString();
    BOOL any = FALSE;
    BOOL ok = TRUE;
    for (const ListEntry& entry : ListFolder(m_pConnection, pattern)) {
        if (entry.directory)
            continue;
        any = TRUE;
        ok = m_pConnection->Remove(folder + entry.name) && ok;
    }
    // FALSE also when nothing matched or only folders matched.
    return any && ok;
}

BOOL CTiFtpClient::RenameFtpFile(LPCTSTR pstrOldPath, LPCTSTR pstrNewPath)
{
    // FALSE without a connection; otherwise the server's rename result.
    return m_pConnection != nullptr && m_pConnection->Rename(pstrOldPath, pstrNewPath);
}
