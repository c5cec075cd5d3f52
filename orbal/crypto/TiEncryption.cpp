// TiEncryption.cpp - CTiEncryption: the file cipher on top of the block
// operation, reading and writing through wide-path kernel handles.
#include "TiEncryption.h"

#include "ScopedHandle.h"

#include <vector>

namespace {

// Big enough to keep the cipher busy between system calls; a multiple of 8.
constexpr DWORD kChunk = 64 * 1024;

// True when both handles refer to one file (the same volume and file index).
bool SameFile(HANDLE a, HANDLE b)
{
    BY_HANDLE_FILE_INFORMATION ia, ib;
    if (!::GetFileInformationByHandle(a, &ia) || !::GetFileInformationByHandle(b, &ib))
        return false;
    return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
           ia.nFileIndexLow == ib.nFileIndexLow;
}

} // namespace

CTiEncryption::~CTiEncryption() = default;

BOOL CTiEncryption::GoFile(LPCTSTR source, LPCTSTR target, const BYTE* key, int keyLength, BOOL decrypt,
                           DWORD plainPrefix)
{
    if (source == NULL || target == NULL)
        return FALSE;
    ScopedHandle in(OpenForReading(source));
    if (!in.IsValid())
        return FALSE;
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(in.Get(), &size))
        return FALSE;

    // Opened without truncating first: were target the source itself, truncating
    // would destroy the data before it is read.
    ScopedHandle out(::CreateFileW(target, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!out.IsValid() || SameFile(in.Get(), out.Get()) || !::SetEndOfFile(out.Get()))
        return FALSE;

    std::vector<BYTE> plain(kChunk), coded(kChunk);
    if (plainPrefix != 0 && static_cast<LONGLONG>(plainPrefix) <= size.QuadPart) {
        for (DWORD left = plainPrefix; left > 0;) {
            DWORD got = 0;
            if (!ReadSome(in.Get(), plain.data(), left < kChunk ? left : kChunk, got) || got == 0 ||
                !WriteAll(out.Get(), plain.data(), got))
                return FALSE;
            left -= got;
        }
    }

    for (;;) {
        DWORD got = 0;
        // Fill the chunk completely unless the file ends, so that only the
        // file's last piece can be shorter than a block.
        while (got < kChunk) {
            DWORD part = 0;
            if (!ReadSome(in.Get(), plain.data() + got, kChunk - got, part))
                return FALSE;
            if (part == 0)
                break;
            got += part;
        }
        if (got == 0)
            break;
        const DWORD blocks = got & ~7u;
        if (blocks > 0 && Startup(coded.data(), plain.data(), static_cast<long>(blocks), key, keyLength, decrypt) == 0)
            return FALSE;
        for (DWORD i = blocks; i < got; ++i)
            coded[i] = plain[i];
        if (!WriteAll(out.Get(), coded.data(), got))
            return FALSE;
        if (got < kChunk)
            break;
    }
    in.Close();
    return out.Close() ? TRUE : FALSE;
}

BOOL CTiEncryption::GoFile(LPCTSTR path, const BYTE* key, int keyLength, BOOL decrypt, DWORD plainPrefix)
{
    if (path == NULL)
        return FALSE;
    const CString temporary = CString(path) + _T(".tmp");
    if (!GoFile(path, temporary, key, keyLength, decrypt, plainPrefix))
        return FALSE;
    // One replacing rename: the original is never gone while the result is not in place.
    return ::MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING) ? TRUE : FALSE;
}
