// TempFolder.cpp - the temporary folder and whole-file helpers of the crypto tests.
#include "TempFolder.h"

TempFolder::TempFolder()
{
    // GetTempPathW returns the path with a trailing backslash, so the name is appended directly.
    wchar_t base[MAX_PATH];
    ::GetTempPathW(MAX_PATH, base);
    // The process id and a counter shared across threads, incremented atomically, give each folder
    // in each run a distinct name.
    static LONG counter = 0;
    wchar_t name[64];
    swprintf(name, 64, L"orbal_crypto_%lu_%ld", ::GetCurrentProcessId(), ::InterlockedIncrement(&counter));
    m_path = std::wstring(base) + name;
    ::CreateDirectoryW(m_path.c_str(), nullptr);
}

TempFolder::~TempFolder()
{
    WIN32_FIND_DATAW found;
    // Only plain files are deleted before RemoveDirectoryW, which removes the folder only once it
    // is empty.
    HANDLE search = ::FindFirstFileW((m_path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ::DeleteFileW(Path(found.cFileName).c_str());
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryW(m_path.c_str());
}

bool TempFolder::CanStore(const std::wstring& name) const
{
    const std::wstring path = Path(name);
    // CREATE_NEW fails if the name already exists, so the probe never replaces a test file; a name
    // the host cannot store also fails here.
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    ::DeleteFileW(path.c_str());
    return true;
}

void WriteFileBytes(const std::wstring& path, const std::vector<BYTE>& bytes)
{
    // CREATE_ALWAYS empties an existing file, so an empty vector leaves a zero-length file.
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (!bytes.empty())
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

std::vector<BYTE> ReadFileBytes(const std::wstring& path)
{
    std::vector<BYTE> bytes;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    // Sized from the low 32 bits of the length, then cut to the bytes actually read, so a failed
    // read gives an empty vector.
    bytes.resize(::GetFileSize(file, nullptr));
    DWORD got = 0;
    if (!bytes.empty())
        ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    bytes.resize(got);
    ::CloseHandle(file);
    return bytes;
}

bool FileExists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<BYTE> PatternBytes(size_t count, unsigned seed)
{
    std::vector<BYTE> bytes(count);
    unsigned state = seed;
    for (auto& b : bytes) {
        // The state advances before the first byte, so the seed itself is never output. For seed 0
        // the state becomes 12345 and the first byte is 12345 >> 16 = 0.
        state = state * 1103515245u + 12345u;
        // Each byte takes bits 16 to 23 of the state.
        b = static_cast<BYTE>(state >> 16);
    }
    return bytes;
}
