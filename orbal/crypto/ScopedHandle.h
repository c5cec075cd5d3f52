// ScopedHandle.h - the file handle guard and the wide-path file helpers that the
// hash and cipher classes share. Internal to the library: not part of Orbal.h.
//
// Files are opened with their wide names through the kernel directly, so names
// outside the ANSI code page open and no process-wide locale is touched.
#pragma once

#include <afx.h>

// Owns a kernel file handle and closes it however the scope ends.
class ScopedHandle
{
public:
    explicit ScopedHandle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    ~ScopedHandle() { Close(); }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    HANDLE Get() const { return m_handle; }
    // Closes now; reports whether the close (and so the last buffered write) succeeded.
    bool Close()
    {
        bool ok = true;
        if (IsValid())
            ok = ::CloseHandle(m_handle) != FALSE;
        m_handle = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE m_handle;
};

// Opens an existing file for sequential reading, sharing it as the C runtime's "rb" would.
inline HANDLE OpenForReading(LPCWSTR path)
{
    return ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// Reads up to size bytes; false on a read error. got is 0 at the end of the file.
inline bool ReadSome(HANDLE file, void* buffer, DWORD size, DWORD& got)
{
    got = 0;
    return ::ReadFile(file, buffer, size, &got, nullptr) != FALSE;
}

// Writes all size bytes or reports failure.
inline bool WriteAll(HANDLE file, const void* buffer, DWORD size)
{
    const BYTE* bytes = static_cast<const BYTE*>(buffer);
    while (size > 0) {
        DWORD written = 0;
        if (!::WriteFile(file, bytes, size, &written, nullptr) || written == 0)
            return false;
        bytes += written;
        size -= written;
    }
    return true;
}
