// TiAtomicSave.cpp - CTiAtomicSave.
//
// Sections: construction, temporary file, putting it in place.
//
// The temporary file is named after the target with a random part and stays
// in the target's folder, so the final rename never crosses volumes and so
// stays one step. A process killed mid-save leaves such a file behind (the
// target itself is then the old file or the new one); the next save of the
// same target deletes it.
#include "TiAtomicSave.h"

#include "crypto/ScopedHandle.h"

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <vector>

namespace {

// Attributes that a replaced target hands on to its successor, as
// ReplaceFileW hands them on.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Temporary names are the target's name, ".~", eight hexadecimal digits and ".tmp".
constexpr int kTempSuffixLength = 14;

// A name beside target that no other save in this or another process uses.
CString TempName(const CString& target)
{
    static std::atomic<unsigned> serial{0};
    const unsigned mix = (::GetCurrentProcessId() << 16) ^ ::GetTickCount() ^ (serial.fetch_add(1) * 0x9E3779B1u);
    CString name;
    name.Format(_T("%s.~%08X.tmp"), static_cast<LPCTSTR>(target), mix);
    return name;
}

bool IsTempSuffix(LPCTSTR suffix)
{
    if (lstrlenW(suffix) != kTempSuffixLength || suffix[0] != '.' || suffix[1] != '~' ||
        lstrcmpiW(suffix + 10, _T(".tmp")) != 0)
        return false;
    for (int i = 2; i < 10; ++i) {
        if (!iswxdigit(suffix[i]))
            return false;
    }
    return true;
}

// Deletes the temporary files that earlier saves of target left when they
// were killed. A save still writing holds its file open without sharing
// deletion, so its file stays; one that writes by name between Release and
// Commit may lose it and then fails.
void DeleteLeftovers(const CString& target)
{
    const int slash = std::max(target.ReverseFind('\\'), target.ReverseFind('/'));
    const CString folder = target.Left(slash + 1);
    const CString name = target.Mid(slash + 1);
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(target + _T(".~*.tmp"), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const CString found = data.cFileName;
        if (found.GetLength() == name.GetLength() + kTempSuffixLength &&
            found.Left(name.GetLength()).CompareNoCase(name) == 0 && IsTempSuffix(found.Mid(name.GetLength())))
            ::DeleteFileW(folder + found);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
}

} // namespace

// --- construction ----------------------------------------------------------------------

CTiAtomicSave::CTiAtomicSave(LPCTSTR target) : m_target(target) {}

CTiAtomicSave::~CTiAtomicSave()
{
    if (!m_committed)
        Discard();
}

CString CTiAtomicSave::GetErrorText() const
{
    if (m_error == 0)
        return CString();
    CFileException error(CFileException::OsErrorToException(static_cast<LONG>(m_error)), static_cast<LONG>(m_error));
    TCHAR text[512];
    return error.GetErrorMessage(text, _countof(text)) ? CString(text) : CString();
}

bool CTiAtomicSave::SaveFile(LPCTSTR target, const void* data, DWORD size, DWORD* error)
{
    CTiAtomicSave save(target);
    const bool ok = save.Open() && save.Write(data, size) && save.Commit();
    if (error != nullptr)
        *error = save.GetError();
    return ok;
}

bool CTiAtomicSave::Fail(DWORD error)
{
    if (m_error == 0)
        m_error = error != 0 ? error : ERROR_GEN_FAILURE;
    Discard();
    return false;
}

// --- temporary file --------------------------------------------------------------------------

bool CTiAtomicSave::Open(bool keepContents)
{
    if (m_target.IsEmpty())
        return Fail(ERROR_INVALID_NAME);
    if (!m_temp.IsEmpty())
        return Fail(ERROR_ALREADY_INITIALIZED);
    DeleteLeftovers(m_target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const CString name = TempName(m_target);
        m_file = ::CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        if (m_file != INVALID_HANDLE_VALUE) {
            m_temp = name;
            break;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return Fail(error);
    }
    if (m_temp.IsEmpty())
        return Fail(ERROR_FILE_EXISTS);
    return !keepContents || CopyTarget();
}

bool CTiAtomicSave::CopyTarget()
{
    ScopedHandle source(OpenForReading(m_target));
    if (!source.IsValid()) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || Fail(error);   // nothing to keep
    }
    std::vector<BYTE> chunk(64 * 1024);
    for (;;) {
        DWORD got = 0;
        if (!ReadSome(source.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), got))
            return Fail(::GetLastError());
        if (got == 0)
            return true;
        if (!Write(chunk.data(), got))
            return false;
    }
}

bool CTiAtomicSave::Write(const void* data, DWORD size)
{
    if (m_file == INVALID_HANDLE_VALUE)
        return Fail(m_error != 0 ? m_error : ERROR_INVALID_HANDLE);
    if (!WriteAll(m_file, data, size))
        return Fail(::GetLastError());
    return true;
}

bool CTiAtomicSave::Release()
{
    if (m_file == INVALID_HANDLE_VALUE)
        return Fail(m_error != 0 ? m_error : ERROR_INVALID_HANDLE);
    return FlushTemp();
}

// Flushes and closes the open temporary file, or, after Release, reopens it
// to flush what another writer left there.
bool CTiAtomicSave::FlushTemp()
{
    if (m_file == INVALID_HANDLE_VALUE) {
        m_file = ::CreateFileW(m_temp, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        if (m_file == INVALID_HANDLE_VALUE)
            return Fail(::GetLastError());
    }
    if (!::FlushFileBuffers(m_file))
        return Fail(::GetLastError());
    const HANDLE file = m_file;
    m_file = INVALID_HANDLE_VALUE;
    return ::CloseHandle(file) || Fail(::GetLastError());
}

void CTiAtomicSave::Discard()
{
    if (m_file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
    }
    if (!m_temp.IsEmpty()) {
        ::DeleteFileW(m_temp);
        m_temp.Empty();
    }
}

// --- putting it in place -------------------------------------------------------------------

bool CTiAtomicSave::Commit()
{
    if (m_temp.IsEmpty() || m_committed)
        return Fail(m_error != 0 ? m_error : ERROR_INVALID_HANDLE);
    if (!FlushTemp())
        return false;
    if (!PutInPlace())
        return false;
    m_committed = true;
    m_temp.Empty();
    return true;
}

// MoveFileExW, not ReplaceFileW: Wine's ReplaceFileW first moves the old
// file aside, which leaves a moment with no file at all, while a rename that
// replaces is one step on Windows and on the host. What ReplaceFileW would
// keep of the old file, its attributes, is set on the new one before the
// rename, and a read-only target is refused as ReplaceFileW refuses it.
bool CTiAtomicSave::PutInPlace()
{
    const DWORD attributes = ::GetFileAttributesW(m_target);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return Fail(error);
    }
    else {
        if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
            return Fail(ERROR_ACCESS_DENIED);
        const DWORD kept = attributes & kKeptAttributes;
        if (!::SetFileAttributesW(m_temp, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL))
            return Fail(::GetLastError());
    }
    if (!::MoveFileExW(m_temp, m_target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Fail(::GetLastError());
    return true;
}
