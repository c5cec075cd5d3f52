// TiWebGrabBase.cpp - the download engine shared by the HTTP and FTP clients.
//
// Sections:
//   records and names       _TIWEBGRABFILE, safe names from URLs
//   life and file list      construction, Logon/Close, AddFile ...
//   worker control          Start helpers, Stop, Pause, Resume
//   file events             SendMessageW and the progress coalescing
//   local file              CreateFileName, CreateLocalFile, WriteFile, FillFile
//   transfer                GetFile, DownLoad
#include "net/TiWebGrabBase.h"

#include "frame/TiFileFunctions.h"
#include "frame/TiSplitPath.h"

#include <process.h>

#include <condition_variable>
#include <cstring>
#include <functional>
#include <thread>

namespace {

const char kTrailerMark[4] = {'q', 'v', 'x', 0};
// Bytes per read. A read returns only when its buffer is full (or the data
// ends), so a large buffer makes a slow transfer deaf to Stop and Pause and
// silent in its progress; but under Wine every read costs about as much as
// copying 64 KiB, so 4 KiB pieces hold a loopback download to a twentieth of
// what the network gives (measured: 4 KiB 54 MiB/s, 256 KiB 1130 MiB/s).
// The piece therefore starts small, doubles while reads come back at once
// and halves when one keeps the worker waiting.
const DWORD kMinChunk = 4096;
const DWORD kChunk = 1024 * 1024;
const DWORD kFastReadMs = 50;
const DWORD kSlowReadMs = 200;

// Past this, Stop no longer waits for a worker stuck in the platform (a
// closed handle does not end a blocked read everywhere): the worker ends on
// its own once the receive time-out ends the read, and the next Start and
// the destructor wait for that.
const DWORD kStopWaitMs = 1000;

// Writes the pieces of one transfer on a second thread, so that the disk and
// the network work at the same time; at most one piece waits to be written.
class PieceWriter
{
public:
    using WriteFn = std::function<BOOL(const BYTE* data, DWORD count, ULONGLONG position)>;

    PieceWriter(WriteFn write, DWORD capacity) : m_write(std::move(write)), m_pending(capacity)
    {
        m_thread = std::thread([this] { Run(); });
    }
    ~PieceWriter() { Finish(); }
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;

    // Takes the filled buffer and hands back an empty one of the same size;
    // waits while the previous piece is being written. FALSE once a write failed.
    BOOL Put(std::vector<BYTE>& buffer, DWORD count, ULONGLONG position)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_idle.wait(lock, [this] { return !m_full; });
        if (m_failed)
            return FALSE;
        m_pending.swap(buffer);
        m_count = count;
        m_position = position;
        m_full = true;
        m_ready.notify_one();
        return TRUE;
    }

    // Waits until every piece is written and ends the thread; FALSE when a write failed.
    BOOL Finish()
    {
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_idle.wait(lock, [this] { return !m_full; });
            m_stop = true;
            m_ready.notify_one();
        }
        if (m_thread.joinable())
            m_thread.join();
        return !m_failed;
    }

    // The system error of the failed write.
    DWORD Error() const { return m_error; }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;) {
            m_ready.wait(lock, [this] { return m_full || m_stop; });
            if (!m_full)
                return;
            lock.unlock();
            BOOL ok = m_failed ? FALSE : m_write(m_pending.data(), m_count, m_position);
            DWORD error = ok ? 0 : ::GetLastError();
            lock.lock();
            if (!ok && !m_failed) {
                m_failed = TRUE;
                m_error = error;
            }
            m_full = false;
            m_idle.notify_all();
        }
    }

    WriteFn m_write;
    std::vector<BYTE> m_pending;
    DWORD m_count = 0;
    ULONGLONG m_position = 0;
    bool m_full = false;
    bool m_stop = false;
    BOOL m_failed = FALSE;
    DWORD m_error = 0;
    std::mutex m_lock;
    std::condition_variable m_ready;
    std::condition_variable m_idle;
    std::thread m_thread;
};

// The last component of a url's path: the query and fragment name no file.
CString UrlFileName(LPCTSTR url)
{
    CString path = url;
    int end = path.FindOneOf(_T("?#"));
    if (end >= 0)
        path = path.Left(end);
    int slash = std::max(path.ReverseFind(_T('/')), path.ReverseFind(_T('\\')));
    return path.Mid(slash + 1);
}

// Longest local name taken from a url; longer ones are shortened so that the
// folder still has room on the way to the platform's path limit.
const int kMaxNameLength = 100;
// Longest extension kept when a name is shortened.
const int kMaxExtensionLength = 16;

// Names the file system reserves for devices, with any extension.
bool IsDeviceName(const CString& name)
{
    CString base = name;
    int dot = base.Find(_T('.'));
    if (dot >= 0)
        base = base.Left(dot);
    base.TrimRight(_T(' '));
    base.MakeUpper();
    static const LPCTSTR kDevices[] = {_T("CON"), _T("PRN"), _T("AUX"), _T("NUL"), _T("CONIN$"), _T("CONOUT$")};
    for (LPCTSTR device : kDevices) {
        if (base == device)
            return true;
    }
    return base.GetLength() == 4 && (base.Left(3) == _T("COM") || base.Left(3) == _T("LPT")) &&
           base[3] >= _T('0') && base[3] <= _T('9');
}

// FNV-1a of a name, so that two long names shortened alike stay apart.
DWORD NameHash(const CString& name)
{
    DWORD hash = 2166136261u;
    for (int i = 0; i < name.GetLength(); ++i) {
        hash ^= static_cast<WORD>(name[i]);
        hash *= 16777619u;
    }
    return hash;
}

// A long name as the tail of its base name, a tag made from the whole name
// and its extension, kMaxNameLength characters in all.
CString ShortenedName(const CString& name)
{
    int dot = name.ReverseFind(_T('.'));
    CString extension = dot > 0 && name.GetLength() - dot <= kMaxExtensionLength ? name.Mid(dot) : CString();
    CString base = name.Left(name.GetLength() - extension.GetLength());
    CString tag;
    tag.Format(_T("~%08lX"), static_cast<unsigned long>(NameHash(name)));
    int keep = kMaxNameLength - tag.GetLength() - extension.GetLength();
    return base.Right(keep) + tag + extension;
}

// A name taken from a URL must stay inside the chosen folder and be a name
// the file system takes.
CString SafeFileName(const CString& name)
{
    CString safe = name;
    for (int i = 0; i < safe.GetLength(); ++i) {
        TCHAR ch = safe[i];
        if (ch < 0x20 || _tcschr(_T("\\/:*?\"<>|"), ch) != nullptr)
            safe.SetAt(i, _T('_'));
    }
    if (safe.IsEmpty() || safe.SpanIncluding(_T(".")) == safe)
        safe = _T("_") + safe.Mid(1);
    if (IsDeviceName(safe))
        safe = _T("_") + safe;
    if (safe.GetLength() > kMaxNameLength)
        safe = ShortenedName(safe);
    return safe;
}

// name with " (n)" before its extension.
CString NumberedName(const CString& name, int n)
{
    int dot = name.ReverseFind(_T('.'));
    if (dot <= 0)
        dot = name.GetLength();
    CString number;
    number.Format(_T(" (%d)"), n);
    return name.Left(dot) + number + name.Mid(dot);
}

bool IsZero(const FILETIME& time)
{
    return time.dwLowDateTime == 0 && time.dwHighDateTime == 0;
}

CString LastErrorText(DWORD error)
{
    WCHAR text[256] = {};
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                    0, text, 255, nullptr);
    while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r'))
        text[--length] = 0;
    return text;
}

// True when the disk of folder can take ullSize more bytes (or cannot tell);
// otherwise sets ERROR_DISK_FULL.
BOOL HasRoomFor(const CString& folder, ULONGLONG ullSize)
{
    ULARGE_INTEGER available{};
    if (ullSize == 0 || !::GetDiskFreeSpaceExW(folder.IsEmpty() ? nullptr : static_cast<LPCTSTR>(folder),
                                               &available, nullptr, nullptr))
        return TRUE;
    if (ullSize <= available.QuadPart)
        return TRUE;
    ::SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

CString FolderOf(const CString& path)
{
    int slash = std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
    return slash >= 0 ? path.Left(slash + 1) : CString();
}

} // namespace

// ---------------------------------------------------------------------------
// Records

_TIWEBGRABFILE::_TIWEBGRABFILE()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    nState = TIWEBGRAB_BEGIN;
}

// ---------------------------------------------------------------------------
// Life and file list

CTiWebGrabBase::CTiWebGrabBase()
{
    m_hDoneEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_hResumeEvent = ::CreateEventW(nullptr, TRUE, TRUE, nullptr);
    std::memcpy(m_trailer.szMark, kTrailerMark, sizeof(kTrailerMark));
}

CTiWebGrabBase::~CTiWebGrabBase()
{
    Stop();
    // A worker that Stop could not wait for still uses this object.
    JoinWorker();
    Close();
    ::CloseHandle(m_hResumeEvent);
    ::CloseHandle(m_hDoneEvent);
}

BOOL CTiWebGrabBase::Logon(HWND hWnd, LPCTSTR pstrAgent)
{
    Stop();
    Close();
    CloseSubs();
    m_bConnected = InitSession(hWnd, pstrAgent);
    return m_bConnected;
}

void CTiWebGrabBase::Close()
{
    m_bConnected = FALSE;
    CloseFile();
    delete m_pSession;
    m_pSession = nullptr;
}

_TIWEBGRABFILE& CTiWebGrabBase::AddFile(LPCTSTR pstrUrl, LPCTSTR pstrName, LPCTSTR pstrFolder, LPCTSTR pstrExtra,
                                        DWORD dwData)
{
    _TIWEBGRABFILE file;
    lstrcpynW(file.szUrl, pstrUrl != nullptr ? pstrUrl : L"", _countof(file.szUrl));
    lstrcpynW(file.szName, pstrName != nullptr ? pstrName : L"", _countof(file.szName));
    lstrcpynW(file.szFolder, pstrFolder != nullptr ? pstrFolder : L"", _countof(file.szFolder));
    lstrcpynW(file.szExtra, pstrExtra != nullptr ? pstrExtra : L"", _countof(file.szExtra));
    file.dwData = dwData;
    return AddFile(file);
}

_TIWEBGRABFILE& CTiWebGrabBase::AddFile(const _TIWEBGRABFILE& source)
{
    _TIWEBGRABFILE file = source;
    CString name = file.szName;
    CString localPath;
    if (name.IsEmpty()) {
        // A name of the url's making never silently takes the place of another
        // file of the job: it is numbered instead.
        CString safe = SafeFileName(UrlFileName(file.szUrl));
        localPath = CTiSplitPath::UnionPathFile(file.szFolder, safe, _T("\\"));
        for (int n = 2; IsLocalPathTaken(localPath); ++n)
            localPath = CTiSplitPath::UnionPathFile(file.szFolder, NumberedName(safe, n), _T("\\"));
    } else {
        localPath = CTiSplitPath::UnionPathFile(file.szFolder, name, _T("\\"));
    }
    CString folder = FolderOf(localPath);
    lstrcpynW(file.szName, localPath.Mid(folder.GetLength()), _countof(file.szName));
    lstrcpynW(file.szFolder, folder, _countof(file.szFolder));
    file.SetSize(0);
    file.SetDone(0);
    file.nState = TIWEBGRAB_BEGIN;
    m_files.push_back(file);
    return m_files.back();
}

BOOL CTiWebGrabBase::IsLocalPathTaken(const CString& path) const
{
    for (const _TIWEBGRABFILE& file : m_files) {
        if (path.CompareNoCase(CString(file.szFolder) + file.szName) == 0)
            return TRUE;
    }
    return FALSE;
}

BOOL CTiWebGrabBase::GetFileInfo(int nIndex, _TIWEBGRABFILE& file) const
{
    if (nIndex < 0 || nIndex >= GetSize())
        return FALSE;
    file = m_files[nIndex];
    return TRUE;
}

void CTiWebGrabBase::SetFileInfo(int nIndex, const _TIWEBGRABFILE& file)
{
    if (nIndex >= 0 && nIndex < GetSize())
        m_files[nIndex] = file;
}

BOOL CTiWebGrabBase::IsFullTaskOkey() const
{
    for (const _TIWEBGRABFILE& file : m_files) {
        if (file.nState != TIWEBGRAB_FINISHED)
            return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Worker control

BOOL CTiWebGrabBase::StartWorker(unsigned (__stdcall* pfnThread)(void*))
{
    JoinWorker();
    ::SetEvent(m_hResumeEvent);
    ::ResetEvent(m_hDoneEvent);
    m_dwStatusCode = 0;
    m_bRunning = TRUE;
    m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, pfnThread, this, 0, nullptr));
    if (m_hThread == nullptr)
        m_bRunning = FALSE;
    return m_hThread != nullptr;
}

void CTiWebGrabBase::JoinWorker()
{
    if (m_hThread == nullptr)
        return;
    // The worker may still send its last events and texts to this thread.
    AfxWaitForObject(m_hThread, INFINITE);
    ::CloseHandle(m_hThread);
    m_hThread = nullptr;
}

void CTiWebGrabBase::WorkerStopped()
{
    ::SetEvent(m_hDoneEvent);
}

BOOL CTiWebGrabBase::OpenSession(HWND hWnd, LPCTSTR pstrAgent, DWORD dwAccessType)
{
    m_dwStatusCode = 0;
    m_hNotifyWnd = hWnd;
    try {
        m_pSession = new CTiInternetSession(pstrAgent, hWnd, dwAccessType);
    } catch (CInternetException* e) {
        e->Delete();
        m_pSession = nullptr;
        return FALSE;
    }
    m_pSession->SetConnectTimeOut(m_timeout.dwConnect);
    m_pSession->SetReceiveTimeOut(m_timeout.dwReceive);
    m_pSession->SetSendTimeOut(m_timeout.dwSend);
    m_pSession->SetProxyServer(m_proxy);
    return TRUE;
}

BOOL CTiWebGrabBase::StoppedBeforeFile()
{
    if (m_bRunning)
        return FALSE;
    CloseSubs();
    Close();
    WorkerStopped();
    return TRUE;
}

DWORD CTiWebGrabBase::EndJob()
{
    const BOOL stopped = !m_bRunning;
    SendMessageW(0, 0, 0, TIWEBGRAB_JOBEND);
    if (stopped)
        WorkerStopped();
    return 0;
}

void CTiWebGrabBase::SetActiveFile(CInternetFile* pFile)
{
    std::lock_guard<std::mutex> lock(m_activeLock);
    m_pActiveFile = pFile;
}

void CTiWebGrabBase::AbortTransfer()
{
    std::lock_guard<std::mutex> lock(m_activeLock);
    if (m_pActiveFile != nullptr)
        m_pActiveFile->Close();
}

BOOL CTiWebGrabBase::WaitWhilePaused()
{
    ::WaitForSingleObject(m_hResumeEvent, INFINITE);
    return m_bRunning;
}

void CTiWebGrabBase::Stop()
{
    m_bRunning = FALSE;
    ::SetEvent(m_hResumeEvent);
    if (m_hThread == nullptr)
        return;

    AbortTransfer();
    // The worker may be blocked sending an event to this very thread.
    if (AfxWaitForObject(m_hThread, kStopWaitMs) == WAIT_OBJECT_0) {
        ::CloseHandle(m_hThread);
        m_hThread = nullptr;
        CloseFile();
        return;
    }
    // The worker is still inside a platform call; it has been told to stop
    // and will close its own files. The next Start or the destructor waits.
}

void CTiWebGrabBase::Pause()
{
    if (m_bRunning)
        ::ResetEvent(m_hResumeEvent);
}

void CTiWebGrabBase::Resume()
{
    ::SetEvent(m_hResumeEvent);
}

// ---------------------------------------------------------------------------
// File events

void CTiWebGrabBase::SendStatusMessage(LPCTSTR pstrText)
{
    if (m_pSession != nullptr && pstrText != nullptr && *pstrText != 0)
        m_pSession->SetStatus(_T("%s"), pstrText);
}

LRESULT CTiWebGrabBase::SendMessageW(int nIndex, int nSeconds, ULONGLONG ullBytes, int nEvent)
{
    _TIWEBGRABFILE* pFile = nIndex >= 0 && nIndex < GetSize() ? &m_files[nIndex] : nullptr;

    switch (nEvent) {
    case TIWEBGRAB_PROGRESS: {
        m_dwSpeed = _TIWEBGRABFILE::Saturated(nSeconds > 0 ? ullBytes / static_cast<ULONGLONG>(nSeconds) : ullBytes);
        if (pFile != nullptr) {
            pFile->nState = nEvent;
            pFile->SetDone(ullBytes);
        }
        // Posted, at most once per interval: a fast transfer must not fill
        // the window's queue.
        DWORD now = ::GetTickCount();
        if (m_hNotifyWnd != nullptr && (!m_bProgressPosted || now - m_dwLastProgressTick >= m_dwProgressInterval)) {
            m_bProgressPosted = TRUE;
            m_dwLastProgressTick = now;
            ::PostMessageW(m_hNotifyWnd, WM_TI_NETFILE, static_cast<WPARAM>(nIndex), nEvent);
        }
        return 0;
    }
    case TIWEBGRAB_FINISHED:
        if (pFile != nullptr) {
            pFile->nState = nEvent;
            if (m_pfnDowned != nullptr)
                m_pfnDowned(pFile);
        }
        break;
    case TIWEBGRAB_FAILED:
        if (pFile != nullptr)
            pFile->nState = nEvent;
        break;
    case TIWEBGRAB_BEGIN:
        m_bProgressPosted = FALSE;
        break;
    case TIWEBGRAB_JOBEND:
        m_bRunning = FALSE;
        break;
    default:
        break;
    }
    if (m_hNotifyWnd == nullptr)
        return 0;
    return ::SendMessageW(m_hNotifyWnd, WM_TI_NETFILE, static_cast<WPARAM>(nIndex), nEvent);
}

// ---------------------------------------------------------------------------
// Local file

CString CTiWebGrabBase::CreateFileName(LPCTSTR pstrPath, BOOL bTemp, BOOL bResume) const
{
    CString name = pstrPath;
    if (bResume)
        name += _T(".qvx!");
    if (bTemp)
        name += _T("_tmp");
    return name;
}

BOOL CTiWebGrabBase::ReadTrailer(LPCTSTR pstrName, TiResumeTrailer& trailer, ULONGLONG* pullLength)
{
    HANDLE hFile = ::CreateFileW(pstrName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL ok = FALSE;
    LARGE_INTEGER size{};
    DWORD read = 0;
    LARGE_INTEGER back{};
    back.QuadPart = -static_cast<LONGLONG>(sizeof(trailer));
    if (::GetFileSizeEx(hFile, &size) && size.QuadPart >= static_cast<LONGLONG>(sizeof(trailer)) &&
        ::SetFilePointerEx(hFile, back, nullptr, FILE_END) &&
        ::ReadFile(hFile, &trailer, sizeof(trailer), &read, nullptr) && read == sizeof(trailer))
        ok = std::memcmp(trailer.szMark, kTrailerMark, sizeof(kTrailerMark)) == 0;
    ::CloseHandle(hFile);
    if (ok && pullLength != nullptr)
        *pullLength = static_cast<ULONGLONG>(size.QuadPart);
    return ok;
}

BOOL CTiWebGrabBase::CreateLocalFile(LPCTSTR pstrName, BOOL bResume, const _TIWEBGRABFILE& file)
{
    CloseFile();
    std::memcpy(m_trailer.szMark, kTrailerMark, sizeof(kTrailerMark));
    m_trailer.ftTime = file.ftTime;
    m_trailer.dwPosition = 0;
    m_ullLocalPosition = 0;
    CString folder = FolderOf(pstrName);
    if (!folder.IsEmpty())
        tiCreateDirectory(folder);

    if (!bResume) {
        if (!HasRoomFor(folder, file.ullSize))
            return FALSE;
        // Opened and sized as a resumable file is, so that both ways to the
        // disk are one. Only under the temporary name: a file written to its
        // own name keeps the length of what arrived if the transfer fails.
        m_hLocalFile = ::CreateFileW(pstrName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        return m_hLocalFile != INVALID_HANDLE_VALUE && (!m_bUseTempFile || FillFile(file.ullSize));
    }

    WIN32_FILE_ATTRIBUTE_DATA data{};
    BOOL existed = ::GetFileAttributesExW(pstrName, GetFileExInfoStandard, &data);
    if (existed && ((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) != file.ullSize) {
        ::DeleteFileW(pstrName);
        existed = FALSE;
    }
    m_hLocalFile = ::CreateFileW(pstrName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_hLocalFile == INVALID_HANDLE_VALUE)
        return FALSE;

    TiResumeTrailer trailer{};
    if (existed && ReadTrailer(pstrName, trailer) && ::CompareFileTime(&trailer.ftTime, &file.ftTime) == 0 &&
        trailer.dwPosition < file.ullSize) {
        LARGE_INTEGER position{};
        position.QuadPart = trailer.dwPosition;
        if (::SetFilePointerEx(m_hLocalFile, position, nullptr, FILE_BEGIN)) {
            m_ullLocalPosition = trailer.dwPosition;
            m_trailer.dwPosition = trailer.dwPosition;
            return TRUE;
        }
    }
    if (!existed && !HasRoomFor(folder, file.ullSize)) {
        CloseFile();
        ::DeleteFileW(pstrName);
        ::SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return FillFile(file.ullSize);
}

BOOL CTiWebGrabBase::FillFile(ULONGLONG ullSize)
{
    // The file gets its length without a byte of it being written.
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(ullSize);
    if (!::SetFilePointerEx(m_hLocalFile, position, nullptr, FILE_BEGIN) || !::SetEndOfFile(m_hLocalFile))
        return FALSE;
    position.QuadPart = 0;
    return ::SetFilePointerEx(m_hLocalFile, position, nullptr, FILE_BEGIN);
}

BOOL CTiWebGrabBase::WriteFile(const void* pData, DWORD dwCount, BOOL bResume, ULONGLONG ullPosition,
                               ULONGLONG ullTotal)
{
    DWORD written = 0;
    if (!::WriteFile(m_hLocalFile, pData, dwCount, &written, nullptr) || written != dwCount)
        return FALSE;
    const ULONGLONG newPosition = ullPosition + dwCount;
    m_ullLocalPosition = newPosition;
    // The trailer goes over the last 16 bytes only while they hold no data
    // yet; nearer the end it would overwrite bytes already received. Its
    // position has 32 bits: past 4 GiB it keeps the last one it could hold,
    // and a resume starts there.
    if (bResume && ullTotal >= sizeof(TiResumeTrailer) && newPosition <= ullTotal - sizeof(TiResumeTrailer) &&
        newPosition <= 0xFFFFFFFFull) {
        m_trailer.dwPosition = static_cast<DWORD>(newPosition);
        LARGE_INTEGER place{};
        place.QuadPart = static_cast<LONGLONG>(ullTotal - sizeof(TiResumeTrailer));
        if (!::SetFilePointerEx(m_hLocalFile, place, nullptr, FILE_BEGIN) ||
            !::WriteFile(m_hLocalFile, &m_trailer, sizeof(m_trailer), &written, nullptr))
            return FALSE;
        place.QuadPart = static_cast<LONGLONG>(newPosition);
        if (!::SetFilePointerEx(m_hLocalFile, place, nullptr, FILE_BEGIN))
            return FALSE;
    }
    return TRUE;
}

void CTiWebGrabBase::CloseFile()
{
    if (m_hLocalFile != INVALID_HANDLE_VALUE) {
        ::CloseHandle(m_hLocalFile);
        m_hLocalFile = INVALID_HANDLE_VALUE;
    }
}

// ---------------------------------------------------------------------------
// Transfer

BOOL CTiWebGrabBase::PreDownLoad(LPCTSTR, LPCTSTR, CString&)
{
    return FALSE;
}

BOOL CTiWebGrabBase::SeekRemoteFile(int, CInternetFile*& pFile, ULONGLONG ullPosition)
{
    if (ullPosition == 0)
        return TRUE;
    try {
        pFile->Seek(static_cast<LONGLONG>(ullPosition), FILE_BEGIN);
        return TRUE;
    } catch (CInternetException* e) {
        e->Delete();
        return FALSE;
    }
}

BOOL CTiWebGrabBase::GetFile(int nIndex, LPCTSTR pstrObject, LPCTSTR pstrLocalPath)
{
    if (SendMessageW(nIndex, 0, 0, TIWEBGRAB_BEGIN) != 0)
        return TRUE;

    const BOOL bResume = IsUseRbtFile();
    const CString localName = CreateFileName(pstrLocalPath, m_bUseTempFile, bResume);
    // What a partial file already holds, so that the request can ask for the rest only.
    TiResumeTrailer hint{};
    m_ullResumeHint = 0;
    m_ullResumeTotal = 0;
    m_ftResumeHint = FILETIME{};
    if (bResume && ReadTrailer(localName, hint, &m_ullResumeTotal)) {
        m_ullResumeHint = hint.dwPosition;
        m_ftResumeHint = hint.ftTime;
    }

    SendStatusMessage(_T("Opening Remotefile..."));
    CInternetFile* pFile = GetRemoteFile(nIndex, pstrObject);
    if (pFile == nullptr) {
        if (m_bRunning)
            SendStatusMessage(_T("Open Remotefile failed."));
        else
            SendStoppedStatus();
        return FALSE;
    }
    SetActiveFile(pFile);
    auto closeRemote = [&]() {
        SetActiveFile(nullptr);
        if (pFile != nullptr) {
            pFile->Close();
            delete pFile;
            pFile = nullptr;
        }
    };
    // Without resuming, a file that did not arrive whole is of no use.
    auto discardPartial = [&]() {
        if (!bResume && localName.Compare(pstrLocalPath) != 0)
            ::DeleteFileW(localName);
    };

    const _TIWEBGRABFILE& file = m_files[nIndex];
    const ULONGLONG ullTotal = file.ullSize;
    if (!CreateLocalFile(localName, bResume, file)) {
        const DWORD error = ::GetLastError();
        closeRemote();
        discardPartial();
        if (error == ERROR_DISK_FULL)
            SendStatusMessage(LastErrorText(error));
        SendStatusMessage(_T("Create Localfile failed."));
        return FALSE;
    }

    ULONGLONG position = m_ullLocalPosition;
    try {
        if (bResume) {
            BOOL placed = SeekRemoteFile(nIndex, pFile, position);
            SetActiveFile(pFile);
            if (pFile == nullptr) {
                CloseFile();
                if (m_bRunning)
                    SendStatusMessage(_T("Open Remotefile failed."));
                else
                    SendStoppedStatus();
                return FALSE;
            }
            if (!placed) {
                position = 0;
                m_ullLocalPosition = 0;
                LARGE_INTEGER start{};
                ::SetFilePointerEx(m_hLocalFile, start, nullptr, FILE_BEGIN);
            }
        }

        const DWORD started = ::GetTickCount();
        std::vector<BYTE> buffer(kChunk);
        PieceWriter writer(
            [&](const BYTE* data, DWORD count, ULONGLONG at) { return WriteFile(data, count, bResume, at, ullTotal); },
            kChunk);
        auto writeFailed = [&]() {
            CString message = LastErrorText(writer.Error());
            closeRemote();
            CloseFile();
            SendStatusMessage(message);
            discardPartial();
            return FALSE;
        };
        DWORD piece = kMinChunk;
        BOOL ended = FALSE;
        while (m_bRunning && WaitWhilePaused()) {
            const DWORD before = ::GetTickCount();
            UINT read = pFile->Read(buffer.data(), piece);
            const DWORD took = ::GetTickCount() - before;
            if (read == piece && took < kFastReadMs && piece < kChunk)
                piece *= 2;
            else if (took > kSlowReadMs && piece > kMinChunk)
                piece /= 2;
            if (read == 0) {
                ended = TRUE;
                break;
            }
            if (!writer.Put(buffer, read, position))
                return writeFailed();
            position += read;
            SendMessageW(nIndex, static_cast<int>((::GetTickCount() - started) / 1000), position,
                         TIWEBGRAB_PROGRESS);
        }
        if (!writer.Finish())
            return writeFailed();
        closeRemote();
        CloseFile();

        if (!ended) {
            SendStoppedStatus();
            discardPartial();
            return FALSE;
        }
        if (ullTotal != 0 && position < ullTotal) {
            // The server announced more than arrived: keep the partial file
            // for a resume, but never put it in place.
            SendStatusMessage(_T("Remotefile ended early."));
            discardPartial();
            return FALSE;
        }
        if (localName.Compare(pstrLocalPath) != 0 &&
            !::MoveFileExW(localName, pstrLocalPath, MOVEFILE_REPLACE_EXISTING)) {
            SendStatusMessage(LastErrorText(::GetLastError()));
            ::DeleteFileW(localName);
            return FALSE;
        }
        if (!IsZero(m_files[nIndex].ftTime)) {
            FILETIME time = m_files[nIndex].ftTime;
            tiSetFileTime(pstrLocalPath, time, time, time);
        }
        return TRUE;
    } catch (CInternetException* e) {
        WCHAR message[256] = {};
        if (!e->GetErrorMessage(message, 256))
            lstrcpynW(message, CTiInternetSession::GetErrorMessage(e->m_dwError), 256);
        e->Delete();
        closeRemote();
        CloseFile();
        if (m_bRunning)
            SendStatusMessage(message);
        else
            SendStoppedStatus();
        discardPartial();
        return FALSE;
    }
}

BOOL CTiWebGrabBase::DownLoad(LPCTSTR pstrUrl, LPCTSTR pstrFolder, LPCTSTR pstrName)
{
    if (!m_bConnected)
        return FALSE;
    m_bRunning = TRUE;
    m_dwStatusCode = 0;
    if (m_hNotifyWnd != nullptr && m_pSession != nullptr)
        m_pSession->SetStatusWnd(m_hNotifyWnd);
    AddFile(pstrUrl, pstrName, pstrFolder, _T(""), 0);
    int index = GetSize() - 1;
    CString localPath = CString(m_files[index].szFolder) + m_files[index].szName;
    CString object;
    BOOL ok = PreDownLoad(pstrUrl, localPath, object) && GetFile(index, object, localPath);
    m_bRunning = FALSE;
    return ok;
}
