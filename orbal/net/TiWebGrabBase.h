// TiWebGrabBase.h - the download engine: the file list, the local file with
// its temporary name and resume trailer, the transfer loop, the file events
// and the worker-thread control shared by the HTTP and FTP engines.
//
// Records: _TIWEBGRABFILE. Classes: CTiWebGrabBase.
//
// File events reach the notification window as WM_TI_NETFILE (wParam the
// record index, lParam the event): TIWEBGRAB_BEGIN, _FAILED, _FINISHED and
// _JOBEND are sent and wait for the window; TIWEBGRAB_PROGRESS is posted, at
// most once per progress interval, so that the window's queue never fills.
#pragma once

#include "net/TiInternetSession.h"

#include <afxwin.h>

#include <atomic>
#include <mutex>
#include <vector>

// Window message with a file event: wParam the record index, lParam the event.
#define WM_TI_NETFILE 0x2B57

// File events, also kept as a record's state.
enum
{
    TIWEBGRAB_BEGIN = 10,      // a file begins; a non-zero answer skips it
    TIWEBGRAB_PROGRESS = 11,   // bytes arrived (posted)
    TIWEBGRAB_FINISHED = 12,   // the file is in place
    TIWEBGRAB_FAILED = 13,     // the file failed
    TIWEBGRAB_JOBEND = 14      // the job ended (index 0)
};

// One file of a job. Zero-filled with state TIWEBGRAB_BEGIN on construction.
// Sizes are kept in 64 bits; the 32-bit fields hold the same values
// saturated at 0xFFFFFFFF for callers that read those.
struct AFX_EXT_CLASS _TIWEBGRABFILE
{
    WCHAR szUrl[4096];      // remote address (for uploads: the remote path)
    WCHAR szName[4096];     // local file name, without folder
    WCHAR szFolder[4096];   // local folder, with its trailing separator
    WCHAR szExtra[4096];    // the caller's text; the engine does not use it
    DWORD dwSize;           // ullSize saturated to 32 bits
    DWORD dwDone;           // ullDone saturated to 32 bits
    DWORD dwReserved;
    int nState;             // the last file event
    DWORD dwData;           // the caller's value given to AddFile
    FILETIME ftTime;        // remote last-modified time, zero until known
    ULONGLONG ullSize;      // remote length in bytes, 0 while unknown
    ULONGLONG ullDone;      // bytes present locally, as last reported

    _TIWEBGRABFILE();
    // Sets ullSize and dwSize (saturated).
    void SetSize(ULONGLONG size) { ullSize = size; dwSize = Saturated(size); }
    // Sets ullDone and dwDone (saturated).
    void SetDone(ULONGLONG done) { ullDone = done; dwDone = Saturated(done); }
    // A 64-bit count as a 32-bit field: 0xFFFFFFFF from 4 GiB on.
    static DWORD Saturated(ULONGLONG value) { return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(value); }
};

// The 16 bytes at the end of a partial file while resuming is enabled.
#pragma pack(push, 1)
struct TiResumeTrailer
{
    char szMark[4];          // "qvx" and a zero byte
    FILETIME ftTime;         // the remote file's last-modified time
    DWORD dwPosition;        // bytes written from the start of the file
};
#pragma pack(pop)
static_assert(sizeof(TiResumeTrailer) == 16, "the resume trailer is 16 bytes on disk");

// The completion callback: called on the worker thread with each finished record.
typedef void (*TIWEBGRAB_DOWNEDFUNC)(_TIWEBGRABFILE* pFile);

// The abstract engine. One job at a time runs on one worker thread; the
// caller's thread controls it with Stop, Pause and Resume.
class AFX_EXT_CLASS CTiWebGrabBase : public CObject
{
public:
    CTiWebGrabBase();
    ~CTiWebGrabBase() override;
    CTiWebGrabBase(const CTiWebGrabBase&) = delete;
    CTiWebGrabBase& operator=(const CTiWebGrabBase&) = delete;

// Attributes
    void SetTimeOut(TiTimeout timeout) { m_timeout = timeout; }
    void SetProxy(const TiProxyInfo& proxy) { m_proxy = proxy; }
    // Request flags for HTTP requests; INTERNET_FLAG_RELOAD | NO_CACHE_WRITE | PRAGMA_NOCACHE by default.
    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    void EnableUseRbtFile(BOOL bEnable) { m_bUseRbtFile = bEnable; }
    void EnableUseTempFile(BOOL bEnable) { m_bUseTempFile = bEnable; }
    void SetDownedFunction(TIWEBGRAB_DOWNEDFUNC pfn) { m_pfnDowned = pfn; }
    // Minimum time between two posted progress events; 100 ms by default.
    void SetProgressInterval(DWORD dwMilliseconds) { m_dwProgressInterval = dwMilliseconds; }
    CTiInternetSession* GetSession() const { return m_pSession; }
    BOOL IsHttpMode() const { return m_bHttpMode; }
    // The HTTP status of the last request, 0 when none was made in this job.
    DWORD GetStatusCode() const { return m_dwStatusCode; }
    // Bytes per second at the last progress event.
    DWORD GetSpeed() const { return m_dwSpeed; }
    int GetSize() const { return static_cast<int>(m_files.size()); }
    BOOL IsRunning() const { return m_bRunning; }

// File list (not to be changed while a job runs)
    // Appends a record for url, saved as folder + name. An empty name is taken
    // from the url and made safe: it never leaves the folder, device names
    // get a "_" in front, names over 100 characters are shortened (the tail
    // of the name, a tag from the whole name, the extension), and a name that
    // another record of the list already uses is numbered ("a (2).zip").
    // The reference is valid until the list changes.
    _TIWEBGRABFILE& AddFile(LPCTSTR pstrUrl, LPCTSTR pstrName, LPCTSTR pstrFolder, LPCTSTR pstrExtra,
                            DWORD dwData);
    _TIWEBGRABFILE& AddFile(const _TIWEBGRABFILE& file);
    // Copies record nIndex; FALSE (output untouched) for an index outside the list.
    BOOL GetFileInfo(int nIndex, _TIWEBGRABFILE& file) const;
    void SetFileInfo(int nIndex, const _TIWEBGRABFILE& file);
    void RemoveAllFile() { m_files.clear(); }
    // True when every record finished (also for an empty list).
    BOOL IsFullTaskOkey() const;

// Operations
    // Stops any job, closes everything and prepares a new session whose events
    // go to hWnd; returns non-zero when the session is ready.
    virtual BOOL Logon(HWND hWnd, LPCTSTR pstrAgent);
    // Drops the session and closes the local file.
    void Close();
    // Downloads one file in the caller's thread; 0 without a session.
    virtual BOOL DownLoad(LPCTSTR pstrUrl, LPCTSTR pstrFolder, LPCTSTR pstrName);
    // Starts the worker thread.
    virtual BOOL Start(BOOL bArgument) = 0;
    // Ends the job: the worker is told to stop, its internet handles are
    // closed to unblock it, and the call waits for it while still handling
    // messages sent to this thread. Returns within about a second.
    void Stop();
    // Holds the worker between two pieces of data; Resume lets it go on.
    void Pause();
    void Resume();

// Overridables
    virtual BOOL IsUseRbtFile() { return m_bUseRbtFile; }
    virtual void EnablePASV(BOOL) {}
    virtual void SetLogonInfo(LPCTSTR, INTERNET_PORT, LPCTSTR, LPCTSTR) {}
    virtual void SetRetries(int, DWORD) {}

protected:
    // Drops the protocol's connection.
    virtual void CloseSubs() = 0;
    // Creates the session for a window and an agent text.
    virtual BOOL InitSession(HWND hWnd, LPCTSTR pstrAgent) = 0;
    // Hands a status text (data, never a format) to the session.
    virtual void SendStatusMessage(LPCTSTR pstrText);
    // Reports that Stop ended the transfer, so that the failed event that
    // follows does not show the step that was running.
    void SendStoppedStatus() { SendStatusMessage(_T("Transfer stopped.")); }
    // The file event: updates record nIndex and tells the notification window.
    virtual LRESULT SendMessageW(int nIndex, int nSeconds, ULONGLONG ullBytes, int nEvent);
    // Opens the remote file of record nIndex; null on failure.
    virtual CInternetFile* GetRemoteFile(int nIndex, LPCTSTR pstrObject) = 0;
    // Prepares a synchronous download of url; writes the remote object.
    virtual BOOL PreDownLoad(LPCTSTR pstrUrl, LPCTSTR pstrLocalPath, CString& strObject);
    // Puts the remote file at ullPosition. May replace the file (pFile) with a
    // new one; FALSE when the transfer must start again at 0.
    virtual BOOL SeekRemoteFile(int nIndex, CInternetFile*& pFile, ULONGLONG ullPosition);

    // One transfer from the remote object to the local path.
    BOOL GetFile(int nIndex, LPCTSTR pstrObject, LPCTSTR pstrLocalPath);
    // The name the file is written under: path [+ ".qvx!"] [+ "_tmp"].
    CString CreateFileName(LPCTSTR pstrPath, BOOL bTemp, BOOL bResume) const;
    // Opens the local file; continues a resumable one when its trailer
    // matches. A resumable file, or one under the temporary name, of known
    // size gets its length at once; FALSE (last error ERROR_DISK_FULL) when
    // the disk has no room for the size.
    BOOL CreateLocalFile(LPCTSTR pstrName, BOOL bResume, const _TIWEBGRABFILE& file);
    // Writes at the current place and keeps the trailer when resuming.
    BOOL WriteFile(const void* pData, DWORD dwCount, BOOL bResume, ULONGLONG ullPosition, ULONGLONG ullTotal);
    // Sizes the file to ullSize bytes without writing them.
    BOOL FillFile(ULONGLONG ullSize);
    void CloseFile();
    // Reads the trailer of an existing partial file and its length; FALSE when it has none.
    static BOOL ReadTrailer(LPCTSTR pstrName, TiResumeTrailer& trailer, ULONGLONG* pullLength = nullptr);

    // Remembers the remote file the worker reads, so that Stop can close it.
    void SetActiveFile(CInternetFile* pFile);
    // Closes the remote file and the protocol's handles for Stop.
    virtual void AbortTransfer();
    // Waits while paused; FALSE when the job was stopped meanwhile.
    BOOL WaitWhilePaused();
    // Starts the worker on pfnThread(this), after the last one ended.
    BOOL StartWorker(unsigned (__stdcall* pfnThread)(void*));
    // Waits for the worker to end, handling what it sends to this thread meanwhile.
    void JoinWorker();
    // The worker's last step: signals the done event when it stops on request.
    void WorkerStopped();
    // Opens the session with the stored time-outs and proxy for the window
    // hWnd; FALSE when the platform refuses.
    BOOL OpenSession(HWND hWnd, LPCTSTR pstrAgent, DWORD dwAccessType);
    // The worker's check before each file: when the job was stopped, closes
    // every handle, signals and returns TRUE.
    BOOL StoppedBeforeFile();
    // The worker's end of the list: reports the job's end (event 14) and
    // signals a stop that came meanwhile. Returns the worker's exit code 0.
    DWORD EndJob();

    std::vector<_TIWEBGRABFILE>& Files() { return m_files; }
    // True when a record of the list is saved under path (letter case aside).
    BOOL IsLocalPathTaken(const CString& path) const;

protected:
    BOOL m_bConnected = FALSE;
    BOOL m_bHttpMode = FALSE;
    HWND m_hNotifyWnd = nullptr;
    std::atomic<BOOL> m_bRunning{FALSE};
    HANDLE m_hThread = nullptr;
    HANDLE m_hDoneEvent = nullptr;
    HANDLE m_hResumeEvent = nullptr;   // set while not paused
    BOOL m_bUseRbtFile = FALSE;
    BOOL m_bUseTempFile = TRUE;
    DWORD m_dwStatusCode = 0;
    DWORD m_dwSpeed = 0;
    DWORD m_dwFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;
    TiResumeTrailer m_trailer{};
    ULONGLONG m_ullLocalPosition = 0;   // bytes written to the local file
    HANDLE m_hLocalFile = INVALID_HANDLE_VALUE;
    CTiInternetSession* m_pSession = nullptr;
    TIWEBGRAB_DOWNEDFUNC m_pfnDowned = nullptr;
    std::vector<_TIWEBGRABFILE> m_files;
    TiTimeout m_timeout{30000, 30000, 30000};
    TiProxyInfo m_proxy;
    DWORD m_dwProgressInterval = 100;
    ULONGLONG m_ullResumeHint = 0;      // trailer position of the partial file, before the request
    ULONGLONG m_ullResumeTotal = 0;     // the partial file's length: the size it was made for
    FILETIME m_ftResumeHint{};          // trailer time of the partial file
    DWORD m_dwLastProgressTick = 0;
    BOOL m_bProgressPosted = FALSE;

private:
    std::mutex m_activeLock;
    CInternetFile* m_pActiveFile = nullptr;
};
