// CFile.cpp - CFile over a Win32 handle, file status by name,
// CFileException, and CStdioFile's lines of text.
#include "afxfile.h"

#include <algorithm>
#include <climits>
#include <string>

IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CFile, CObject)

// --- CFileException ------------------------------------------------------------------------

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
{
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    // The help context is cleared even when the call then returns FALSE.
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    *lpszError = 0;
    // 0 and -1 carry no system error, so no message is built and the buffer is left as an empty
    // string.
    if (m_lOsError == -1 || m_lOsError == 0)
        return FALSE;
    LPWSTR system = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the pointer-to-pointer cast; it must be released with LocalFree, done just below
    // whether or not a message was found.
    DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                   FORMAT_MESSAGE_IGNORE_INSERTS,
                               nullptr, DWORD(m_lOsError), 0, reinterpret_cast<LPWSTR>(&system), 0, nullptr);
    CString text = n != 0 ? CString(system) : CString();
    if (system != nullptr)
        ::LocalFree(system);
    // System messages end in a line break, which TrimRight removes before the file name is
    // appended.
    text.TrimRight();
    if (text.IsEmpty())
        text.Format(L"error %ld", m_lOsError);
    if (!m_strFileName.IsEmpty())
        text += L" (" + m_strFileName + L")";
    // lstrcpynW cuts the text to nMaxError - 1 characters plus the terminator, so a long message
    // or path is truncated, not overrun.
    lstrcpynW(lpszError, text, int(nMaxError));
    return TRUE;
}

// Several Win32 codes fold into one cause; any code not listed becomes generic, and NO_ERROR alone
// maps to none.
int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_NAME: case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE: case ERROR_BAD_NETPATH: case ERROR_FILENAME_EXCED_RANGE:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED: case ERROR_WRITE_PROTECT: case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: case ERROR_CANNOT_MAKE:
        return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_NO_MORE_FILES: return directoryFull;
    case ERROR_SEEK: case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_WRITE_FAULT: case ERROR_READ_FAULT: case ERROR_CRC: case ERROR_GEN_FAILURE:
        return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return generic;
    }
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    // Thrown as a heap pointer, so the catcher owns the object and releases it through Delete.
    throw new CFileException(cause, lOsError, lpszFileName);
}

// --- CFile -------------------------------------------------------------------------------------

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

// Open reports into a local exception and its fields are rethrown as a new heap exception, so a
// failed construction always throws and never leaves a half-open object.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // State is reset first so that a failed Open leaves the object closed with no name.
    m_bCloseOnDelete = FALSE;
    m_hFile = hFileNull;
    m_strFileName.Empty();

    TCHAR full[MAX_PATH];
    if (lpszFileName == nullptr || ::GetFullPathNameW(lpszFileName, MAX_PATH, full, nullptr) == 0) {
        if (pError != nullptr) {
            pError->m_cause = CFileException::badPath;
            pError->m_lOsError = ERROR_BAD_PATHNAME;
            // The error records the name as the caller gave it, while m_strFileName holds the full
            // path only after success.
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_strFileName = full;

    DWORD access = 0;
    // The low two bits choose access; modeRead and modeWrite give one right each, and any other
    // value of those bits gives both.
    switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    default: access = GENERIC_READ | GENERIC_WRITE; break;
    }
    DWORD share = 0;
    // Only the share bits under mask 0x70 are considered; any value not listed, including
    // shareExclusive, shares nothing.
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: share = 0; break;
    }
    // bInheritHandle is true unless modeNoInherit is set.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, (nOpenFlags & modeNoInherit) == 0};
    // Without modeCreate the file must already exist; with it, modeNoTruncate keeps existing
    // contents (OPEN_ALWAYS) and otherwise they are truncated (CREATE_ALWAYS).
    DWORD creation = OPEN_EXISTING;
    if (nOpenFlags & modeCreate)
        creation = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    HANDLE h = ::CreateFileW(full, access, share, &sa, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (pError != nullptr) {
            LONG error = LONG(::GetLastError());
            pError->m_lOsError = error;
            pError->m_cause = CFileException::OsErrorToException(error);
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = h;
    // Only a handle opened here is owned and closed by the destructor.
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LARGE_INTEGER distance, position;
    distance.QuadPart = lOff;
    // nFrom is passed straight through as the Win32 move method, and the new absolute position
    // comes back through position.
    if (!::SetFilePointerEx(m_hFile, distance, &position, nFrom))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
    return ULONGLONG(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero = {}, position;
    // Moving by zero from the current position reads the position without changing it.
    if (!::SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
    return ULONGLONG(position.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // The file pointer is left at the new length after the file is cut or extended there.
    Seek(LONGLONG(dwNewLen), begin);
    if (!::SetEndOfFile(m_hFile))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(m_hFile, &size))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
    return ULONGLONG(size.QuadPart);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    // A zero count returns without calling ReadFile; at end of file ReadFile succeeds with 0
    // bytes, so 0 is also how callers see end of file.
    if (nCount == 0)
        return 0;
    DWORD read = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &read, nullptr))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
    return read;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    DWORD written = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &written, nullptr))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
    // A write that succeeds but stores fewer bytes than asked is reported as a full disk.
    if (written < nCount)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

void CFile::Flush()
{
    // Flushing a closed file does nothing.
    if (m_hFile != hFileNull && !::FlushFileBuffers(m_hFile))
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
}

void CFile::Close()
{
    BOOL ok = TRUE;
    if (m_hFile != hFileNull)
        ok = ::CloseHandle(m_hFile);
    // The handle and ownership are cleared before any throw, so neither a second Close nor the
    // destructor closes the same handle again.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (!ok)
        CFileException::ThrowOsError(LONG(::GetLastError()), m_strFileName);
}

// Unlike Close, errors from CloseHandle are ignored, so Abort never throws.
void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const
{
    // Either separator counts; with none ReverseFind gives -1 and Mid(0) returns the whole name,
    // and "C:\\dir\\a.txt" gives "a.txt".
    int slash = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
    return m_strFileName.Mid(slash + 1);
}

namespace {

void FillStatus(const WIN32_FILE_ATTRIBUTE_DATA& data, CFileStatus& rStatus)
{
    rStatus.m_ctime = CTime(data.ftCreationTime);
    rStatus.m_atime = CTime(data.ftLastAccessTime);
    rStatus.m_mtime = CTime(data.ftLastWriteTime);
    // The two 32-bit halves join into one 64-bit size.
    rStatus.m_size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // Only the low byte of the attributes fits in m_attribute; higher flags are dropped.
    rStatus.m_attribute = BYTE(data.dwFileAttributes);
    rStatus._m_padding = 0;
}

} // namespace

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    BY_HANDLE_FILE_INFORMATION info;
    if (m_hFile == hFileNull || !::GetFileInformationByHandle(m_hFile, &info))
        return FALSE;
    // The handle information is copied field by field into the by-name layout so both GetStatus
    // overloads share FillStatus.
    WIN32_FILE_ATTRIBUTE_DATA data = {info.dwFileAttributes, info.ftCreationTime, info.ftLastAccessTime,
                                      info.ftLastWriteTime, info.nFileSizeHigh, info.nFileSizeLow};
    FillStatus(data, rStatus);
    // The full name comes from the path stored by Open, cut to _MAX_PATH characters.
    lstrcpynW(rStatus.m_szFullName, m_strFileName, _MAX_PATH);
    return TRUE;
}

BOOL PASCAL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    // A null or empty name fails without a system call; every failure leaves m_szFullName empty.
    if (lpszFileName == nullptr || *lpszFileName == 0 ||
        !::GetFileAttributesExW(lpszFileName, GetFileExInfoStandard, &data)) {
        rStatus.m_szFullName[0] = 0;
        return FALSE;
    }
    FillStatus(data, rStatus);
    // The status is still returned as valid if the full path cannot be built; only the name is
    // cleared.
    if (::GetFullPathNameW(lpszFileName, _MAX_PATH, rStatus.m_szFullName, nullptr) == 0)
        rStatus.m_szFullName[0] = 0;
    return TRUE;
}

void PASCAL CFile::SetStatus(LPCTSTR lpszFileName, const CFileStatus& status)
{
    DWORD attributes = ::GetFileAttributesW(lpszFileName);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        CFileException::ThrowOsError(LONG(::GetLastError()), lpszFileName);

    // A read-only file refuses new times; its attributes change after them.
    if (status.m_mtime.GetTime() != 0 || status.m_atime.GetTime() != 0 || status.m_ctime.GetTime() != 0) {
        if (attributes & FILE_ATTRIBUTE_READONLY)
            ::SetFileAttributesW(lpszFileName, attributes & ~FILE_ATTRIBUTE_READONLY);
        // Folders open only with backup semantics.
        HANDLE h = ::CreateFileW(lpszFileName, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        // The original attributes, including read-only, are restored before the error is thrown.
        if (h == INVALID_HANDLE_VALUE) {
            LONG error = LONG(::GetLastError());
            ::SetFileAttributesW(lpszFileName, attributes);
            CFileException::ThrowOsError(error, lpszFileName);
        }
        FILETIME c, a, m;
        status.m_ctime.GetAsFileTime(c);
        status.m_atime.GetAsFileTime(a);
        status.m_mtime.GetAsFileTime(m);
        // A null pointer tells SetFileTime to keep that time, so only the nonzero times in status
        // are written.
        BOOL ok = ::SetFileTime(h, status.m_ctime.GetTime() != 0 ? &c : nullptr,
                                status.m_atime.GetTime() != 0 ? &a : nullptr,
                                status.m_mtime.GetTime() != 0 ? &m : nullptr);
        // The error is read before CloseHandle, which could replace it.
        LONG error = LONG(::GetLastError());
        ::CloseHandle(h);
        if (!ok) {
            ::SetFileAttributesW(lpszFileName, attributes);
            CFileException::ThrowOsError(error, lpszFileName);
        }
    }

    // Bits above the low byte are kept from the file and the low byte comes from status, so this
    // step also puts back or clears read-only; for example, a file with read-only and archive set
    // and status.m_attribute holding only archive ends with read-only cleared.
    DWORD wanted = (attributes & ~DWORD(0xFF)) | status.m_attribute;
    // The attributes are read again because clearing read-only above may have changed them; an
    // unchanged value skips the set call.
    if (wanted != ::GetFileAttributesW(lpszFileName) && !::SetFileAttributesW(lpszFileName, wanted))
        CFileException::ThrowOsError(LONG(::GetLastError()), lpszFileName);
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    // A failure reports the old name in the exception.
    if (!::MoveFileW(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(LONG(::GetLastError()), lpszOldName);
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName)
{
    if (!::DeleteFileW(lpszFileName))
        CFileException::ThrowOsError(LONG(::GetLastError()), lpszFileName);
}

// --- CStdioFile --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

// Both marks are used as C strings through ByteOrderMark, so their length ends at the terminator.
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr char kUtf16Bom[] = "\xFF\xFE";

using TextEncoding = CStdioFile::TextEncoding;

// Bytes of one character unit: a UTF-16 file is searched for its line end in
// two-byte steps, so that a high byte of 0x0A is never taken for one.
size_t UnitSize(TextEncoding encoding) { return encoding == CStdioFile::encodingUtf16 ? 2 : 1; }

bool IsLineFeed(const std::string& bytes, size_t at, size_t unit)
{
    // The caller keeps at + unit within bytes; for UTF-16 a line feed is the unit 0A 00, low byte
    // first.
    return bytes[at] == '\n' && (unit == 1 || bytes[at + 1] == 0);
}

// The length in bytes of the character that starts at 'at', within the line
// that ends at nEnd. A broken sequence never swallows the line feed.
size_t CharBytes(const std::string& bytes, size_t at, size_t nEnd, TextEncoding encoding)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    size_t n = 1;
    switch (encoding) {
    case CStdioFile::encodingUtf16: {   // a surrogate pair stays together
        const auto unit = static_cast<WCHAR>(lead | (static_cast<unsigned char>(bytes[at + 1]) << 8));
        // For UTF-16 the line-feed check below is skipped, and a high surrogate takes four bytes
        // only when four remain before nEnd.
        return IS_HIGH_SURROGATE(unit) && nEnd - at >= 4 ? 4 : 2;
    }
    case CStdioFile::encodingUtf8:      // the lead byte gives the length
        n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        break;
    case CStdioFile::encodingAnsi:
        // ANSI lead bytes are judged by the system's default code page.
        n = ::IsDBCSLeadByteEx(CP_ACP, lead) ? 2 : 1;
        break;
    }
    // A sequence never runs past the line end; if a line feed falls inside it, the character ends
    // just before the line feed.
    n = std::min(n, nEnd - at);
    for (size_t i = 1; i < n; ++i) {
        if (bytes[at + i] == '\n')
            return i;
    }
    return n;
}

UINT CodePage(TextEncoding encoding) { return encoding == CStdioFile::encodingUtf8 ? CP_UTF8 : CP_ACP; }

CString Decode(const char* pBytes, size_t nBytes, TextEncoding encoding)
{
    if (nBytes == 0)
        return CString();
    if (encoding == CStdioFile::encodingUtf16)
        return CString(reinterpret_cast<LPCWSTR>(pBytes), static_cast<int>(nBytes / 2));
    const UINT nCodePage = CodePage(encoding);
    // The first call only measures the wide length; the second fills a buffer of exactly that
    // size.
    const int nChars = ::MultiByteToWideChar(nCodePage, 0, pBytes, static_cast<int>(nBytes), nullptr, 0);
    CString text;
    LPTSTR psz = text.GetBuffer(nChars);
    ::MultiByteToWideChar(nCodePage, 0, pBytes, static_cast<int>(nBytes), psz, nChars);
    text.ReleaseBuffer(nChars);
    return text;
}

std::string Encode(const CString& text, TextEncoding encoding)
{
    if (encoding == CStdioFile::encodingUtf16)
        return std::string(reinterpret_cast<LPCSTR>(static_cast<LPCTSTR>(text)), text.GetLength() * sizeof(WCHAR));
    const UINT nCodePage = CodePage(encoding);
    const int nBytes = ::WideCharToMultiByte(nCodePage, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    // A failed measurement of 0 or less yields an empty string, not a negative size.
    std::string bytes(static_cast<size_t>(std::max(nBytes, 0)), '\0');
    ::WideCharToMultiByte(nCodePage, 0, text, text.GetLength(), bytes.data(), nBytes, nullptr, nullptr);
    return bytes;
}

const char* ByteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case CStdioFile::encodingUtf16: return kUtf16Bom;
    case CStdioFile::encodingUtf8: return kUtf8Bom;
    // ANSI files have no mark, so nothing is skipped on reading or written on output.
    default: return "";
    }
}

} // namespace

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(HANDLE hFile) : CFile(hFile) {}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // The text flags are stored here and then removed, so CFile::Open sees only its own mode bits.
    SetTextMode(nOpenFlags);
    return CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary | typeUnicode | typeUtf8), pError);
}

void CStdioFile::SetTextMode(UINT nOpenFlags)
{
    m_bTextMode = (nOpenFlags & typeBinary) == 0;
    // typeUnicode wins over typeUtf8; with neither, text is in the ANSI code page, and text mode
    // holds unless typeBinary is set.
    m_encoding = (nOpenFlags & typeUnicode) ? encodingUtf16 : (nOpenFlags & typeUtf8) ? encodingUtf8 : encodingAnsi;
}

BOOL CStdioFile::ReadLine(CString& line, UINT nMaxChars)
{
    line.Empty();
    const size_t unit = UnitSize(m_encoding);
    // Reading may run past the line end, so the start is kept to seek back to the exact end of
    // what was consumed.
    const ULONGLONG start = GetPosition();
    std::string bytes;
    size_t nLineEnd = std::string::npos;
    char block[512];
    size_t nScanned = 0;
    for (;;) {
        const UINT nRead = Read(block, sizeof(block));
        bytes.append(block, nRead);
        // nScanned carries over between blocks so bytes already searched are not searched again,
        // and a UTF-16 unit split across two blocks is checked once both halves are read; for the
        // UTF-16 bytes 41 00 0A 00 the line feed is found at 2 and nLineEnd is 4.
        for (; nScanned + unit <= bytes.size(); nScanned += unit) {
            if (IsLineFeed(bytes, nScanned, unit)) {
                nLineEnd = nScanned + unit;
                break;
            }
        }
        // The loop ends at a line feed or when Read returns 0 at end of file.
        if (nLineEnd != std::string::npos || nRead == 0)
            break;
    }
    if (nLineEnd == std::string::npos)
        nLineEnd = bytes.size() - bytes.size() % unit;

    // The byte order mark in front of the first line is not text.
    size_t nFrom = 0;
    const std::string bom = ByteOrderMark(m_encoding);
    // The mark is skipped only when the read began at offset 0.
    if (start == 0 && !bom.empty() && bytes.compare(0, bom.size(), bom) == 0)
        nFrom = bom.size();

    size_t nTo = nLineEnd;
    if (nMaxChars == UINT_MAX) {
        // The kept line includes its line feed and any carriage return before it.
        line = Decode(bytes.data() + nFrom, nLineEnd - nFrom, m_encoding);
    } else {
        // Character by character, so that the rest of a long line is read next time.
        nTo = nFrom;
        while (nTo < nLineEnd) {
            // Tracing UTF-8 C3 A9 0A with nMaxChars 1: the lead C3 gives a two-byte character,
            // decoded to one char and kept; the line feed would make two chars, so the loop stops
            // with nTo at 2 and the next call starts at the line feed.
            const size_t n = CharBytes(bytes, nTo, nLineEnd, m_encoding);
            const CString ch = Decode(bytes.data() + nTo, n, m_encoding);
            if (static_cast<UINT>(line.GetLength() + ch.GetLength()) > nMaxChars)
                break;
            line += ch;
            nTo += n;
        }
    }
    // The file pointer ends just after the consumed bytes, however far the block reads went.
    Seek(static_cast<LONGLONG>(start + nTo), begin);
    // FALSE means nothing but a possible mark was consumed, which is how end of file is reported.
    return nTo > nFrom;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    // FALSE only at end of file; an empty line still returns TRUE with an empty string.
    if (!ReadLine(rString, UINT_MAX))
        return FALSE;
    const int nLength = rString.GetLength();
    if (nLength > 0 && rString[nLength - 1] == _T('\n')) {
        // In binary mode only the line feed is removed, so a carriage return before it stays in
        // the text.
        const bool bCarriageReturn = m_bTextMode && nLength > 1 && rString[nLength - 2] == _T('\r');
        rString = rString.Left(nLength - (bCarriageReturn ? 2 : 1));
    }
    return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (lpsz == nullptr || nMax == 0)
        return nullptr;
    // In text mode "\r\n" reads as the one character "\n": allow room for the
    // pair, then give the character back when the translated line overflows.
    CString line;
    // One character of nMax is kept for the terminator.
    const UINT nRoom = nMax - 1;
    const ULONGLONG start = GetPosition();
    if (!ReadLine(line, m_bTextMode ? nRoom + 1 : nRoom)) {
        // After a failed read a null result means end of file, except that with nMax of 1 not at
        // end of file an empty string is still returned.
        if (nRoom > 0 || GetPosition() >= GetLength())
            return nullptr;
    }
    if (m_bTextMode) {
        const int nLength = line.GetLength();
        if (nLength > 1 && line[nLength - 1] == _T('\n') && line[nLength - 2] == _T('\r'))
            line = line.Left(nLength - 2) + _T('\n');
        else if (static_cast<UINT>(nLength) > nRoom) {
            // Otherwise the extra character allowed for the pair does not fit, so the line is read
            // again from its start with the true limit.
            Seek(static_cast<LONGLONG>(start), begin);
            ReadLine(line, nRoom);
        }
    }
    // lstrcpynW copies at most nMax - 1 characters plus the terminator.
    lstrcpynW(lpsz, line, static_cast<int>(nMax));
    return lpsz;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    // An empty string writes nothing, not even a byte order mark.
    if (lpsz == nullptr || *lpsz == 0)
        return;
    CString text = lpsz;
    if (m_bTextMode)
        text.Replace(_T("\n"), _T("\r\n"));
    std::string bytes = Encode(text, m_encoding);
    // The mark is written only at the start of an empty file, so appending to existing text never
    // adds one.
    if (GetPosition() == 0 && GetLength() == 0)
        bytes.insert(0, ByteOrderMark(m_encoding));
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
}
