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
    using WriteFn = std::function<BOOL(const BYTE* data, DWORD count, DWORD position)>;

    PieceWriter(WriteFn write, DWORD capacity) : m_write(std::move(write)), m_pending(capacity)
    {
        m_thread = std::thread([this] { Run(); });
    }
    ~PieceWriter() { Finish(); }
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;

    // Takes the filled buffer and hands back an empty one of the same size;
    // waits while the previous piece is being written. FALSE once a write failed.
    BOOL Put(std::vector<BYTE>& buffer, DWORD count, DWORD position)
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
    DWORD m_position = 0;
    bool m_full = false;
    bool m_stop = false;
    BOOL m_failed = FALSE;
    DWORD m_error = 0;
    std::mutex m_lock;
    std::condition_variable m_ready;
    std::condition_variable m_idle;
    std::thread m_thread;
};

// The url without its query and fragment: they name no file.
CString UrlPath(LPCTSTR url)
{
    CString path = url;
    int end = path.FindOneOf(_T("?#"));
    return end >= 0 ? path.Left(end) : path;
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
    return safe;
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
    if (m_hThread != nullptr) {
        // A worker that Stop could not wait for still uses this object.
        AfxWaitForObject(m_hThread, INFINITE);
        ::CloseHandle(m_hThread);
    }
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
        CTiSplitPath::Url_GetFileName(UrlPath(file.szUrl), file.szFolder, name);
        localPath = CTiSplitPath::UnionPathFile(file.szFolder, SafeFileName(name), _T("\\"));
    } else {
        localPath = CTiSplitPath::UnionPathFile(file.szFolder, name, _T("\\"));
    }
    CString folder = FolderOf(localPath);
    lstrcpynW(file.szName, localPath.Mid(folder.GetLength()), _countof(file.szName));
    lstrcpynW(file.szFolder, folder, _countof(file.szFolder));
    file.dwSize = 0;
    file.dwDone = 0;
    file.nState = TIWEBGRAB_BEGIN;
    m_files.push_back(file);
    return m_files.back();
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
    if (m_hThread != nullptr) {
        AfxWaitForObject(m_hThread, INFINITE);
        ::CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    ::SetEvent(m_hResumeEvent);
    ::ResetEvent(m_hDoneEvent);
    m_dwStatusCode = 0;
    m_bRunning = TRUE;
    m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, pfnThread, this, 0, nullptr));
    if (m_hThread == nullptr)
        m_bRunning = FALSE;
    return m_hThread != nullptr;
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

LRESULT CTiWebGrabBase::SendMessageW(int nIndex, int nSeconds, DWORD dwBytes, int nEvent)
{
    _TIWEBGRABFILE* pFile = nIndex >= 0 && nIndex < GetSize() ? &m_files[nIndex] : nullptr;

    switch (nEvent) {
    case TIWEBGRAB_PROGRESS: {
        m_dwSpeed = nSeconds > 0 ? dwBytes / static_cast<DWORD>(nSeconds) : dwBytes;
        if (pFile != nullptr) {
            pFile->nState = nEvent;
            pFile->dwDone = dwBytes;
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

BOOL CTiWebGrabBase::ReadTrailer(LPCTSTR pstrName, TiResumeTrailer& trailer)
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
    return ok;
}

BOOL CTiWebGrabBase::CreateLocalFile(LPCTSTR pstrName, BOOL bResume, const _TIWEBGRABFILE& file)
{
    CloseFile();
    std::memcpy(m_trailer.szMark, kTrailerMark, sizeof(kTrailerMark));
    m_trailer.ftTime = file.ftTime;
    m_trailer.dwPosition = 0;
    m_dwLocalPosition = 0;
    CString folder = FolderOf(pstrName);
    if (!folder.IsEmpty())
        tiCreateDirectory(folder);

    if (!bResume) {
        m_hLocalFile = ::CreateFileW(pstrName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        return m_hLocalFile != INVALID_HANDLE_VALUE;
    }

    WIN32_FILE_ATTRIBUTE_DATA data{};
    BOOL existed = ::GetFileAttributesExW(pstrName, GetFileExInfoStandard, &data);
    if (existed && (data.nFileSizeHigh != 0 || data.nFileSizeLow != file.dwSize)) {
        ::DeleteFileW(pstrName);
        existed = FALSE;
    }
    m_hLocalFile = ::CreateFileW(pstrName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_hLocalFile == INVALID_HANDLE_VALUE)
        return FALSE;

    TiResumeTrailer trailer{};
    if (existed && ReadTrailer(pstrName, trailer) && ::CompareFileTime(&trailer.ftTime, &file.ftTime) == 0 &&
        trailer.dwPosition < file.dwSize) {
        LARGE_INTEGER position{};
        position.QuadPart = trailer.dwPosition;
        if (::SetFilePointerEx(m_hLocalFile, position, nullptr, FILE_BEGIN)) {
            m_dwLocalPosition = trailer.dwPosition;
            m_trailer.dwPosition = trailer.dwPosition;
            return TRUE;
        }
    }
    return FillFile(file.dwSize);
}

BOOL CTiWebGrabBase::FillFile(DWORD dwSize)
{
    // The file gets its length without a byte of it being written.
    LARGE_INTEGER position{};
    position.QuadPart = dwSize;
    if (!::SetFilePointerEx(m_hLocalFile, position, nullptr, FILE_BEGIN) || !::SetEndOfFile(m_hLocalFile))
        return FALSE;
    position.QuadPart = 0;
    return ::SetFilePointerEx(m_hLocalFile, position, nullptr, FILE_BEGIN);
}

BOOL CTiWebGrabBase::WriteFile(const void* pData, DWORD dwCount, BOOL bResume, DWORD dwPosition, DWORD dwTotal)
{
    DWORD written = 0;
    if (!::WriteFile(m_hLocalFile, pData, dwCount, &written, nullptr) || written != dwCount)
        return FALSE;
    DWORD newPosition = dwPosition + dwCount;
    m_dwLocalPosition = newPosition;
    // The trailer goes over the last 16 bytes only while they hold no data
    // yet; nearer the end it would overwrite bytes already received.
    if (bResume && dwTotal >= sizeof(TiResumeTrailer) && newPosition <= dwTotal - sizeof(TiResumeTrailer)) {
        m_trailer.dwPosition = newPosition;
        LARGE_INTEGER place{};
        place.QuadPart = dwTotal - sizeof(TiResumeTrailer);
        if (!::SetFilePointerEx(m_hLocalFile, place, nullptr, FILE_BEGIN) ||
            !::WriteFile(m_hLocalFile, &m_trailer, sizeof(m_trailer), &written, nullptr))
            return FALSE;
        place.QuadPart = newPosition;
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

BOOL CTiWebGrabBase::SeekRemoteFile(int, CInternetFile*& pFile, DWORD dwPosition)
{
    if (dwPosition == 0)
        return TRUE;
    try {
        pFile->Seek(dwPosition, FILE_BEGIN);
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
    m_dwResumeHint = 0;
    m_ftResumeHint = FILETIME{};
    if (bResume && ReadTrailer(localName, hint)) {
        m_dwResumeHint = hint.dwPosition;
        m_ftResumeHint = hint.ftTime;
    }

    SendStatusMessage(_T("Opening Remotefile..."));
    CInternetFile* pFile = GetRemoteFile(nIndex, pstrObject);
    if (pFile == nullptr) {
        SendStatusMessage(_T("Open Remotefile failed."));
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
    const DWORD dwTotal = file.dwSize;
    if (!CreateLocalFile(localName, bResume, file)) {
        closeRemote();
        SendStatusMessage(_T("Create Localfile failed."));
        return FALSE;
    }

    DWORD position = m_dwLocalPosition;
    try {
        if (bResume) {
            BOOL placed = SeekRemoteFile(nIndex, pFile, position);
            SetActiveFile(pFile);
            if (pFile == nullptr) {
                CloseFile();
                SendStatusMessage(_T("Open Remotefile failed."));
                return FALSE;
            }
            if (!placed) {
                position = 0;
                m_dwLocalPosition = 0;
                LARGE_INTEGER start{};
                ::SetFilePointerEx(m_hLocalFile, start, nullptr, FILE_BEGIN);
            }
        }

        const DWORD started = ::GetTickCount();
        std::vector<BYTE> buffer(kChunk);
        PieceWriter writer(
            [&](const BYTE* data, DWORD count, DWORD at) { return WriteFile(data, count, bResume, at, dwTotal); },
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
            discardPartial();
            return FALSE;
        }
        if (dwTotal != 0 && position < dwTotal) {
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
