// GifTestMain.cpp - the GIF test program's entry: GoogleTest, plus the fuzz
// loop's duration (--fuzz-seconds=N, overridden by ORBAL_GIF_FUZZ_SECONDS),
// and the helpers of GifTestSupport.h.
#include "GifFuzz.h"
#include "GifTestSupport.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

std::wstring FixturePath(const wchar_t* name)
{
    // No separator is inserted, so ORBAL_GIF_FIXTURES has to end with one for the result to name a
    // file inside that directory.
    return std::wstring(ORBAL_GIF_FIXTURES) + name;
}

std::vector<BYTE> ReadFixture(const wchar_t* name)
{
    std::vector<BYTE> data;
    HANDLE file = ::CreateFileW(FixturePath(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return data;
    // Only the low 32 bits of the size are asked for; an empty file leaves the vector empty and
    // the read below is skipped.
    data.resize(::GetFileSize(file, nullptr));
    DWORD got = 0;
    // A failed or short read clears the bytes, so callers see the same empty result as for a
    // missing file.
    if (!data.empty() && (!::ReadFile(file, data.data(), static_cast<DWORD>(data.size()), &got, nullptr) ||
                          got != data.size()))
        data.clear();
    ::CloseHandle(file);
    return data;
}

int CountThreads()
{
    // The snapshot holds the threads of every process in the system, so the loop keeps only those
    // owned by this one.
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == ::GetCurrentProcessId();
    ::CloseHandle(snapshot);
    return count;
}

CGuardedData::CGuardedData(const BYTE* pData, size_t nLength) : m_nLength(nLength)
{
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    const size_t page = info.dwPageSize;
    // Whole pages for the data plus one guard page: with 4096-byte pages and 5000 bytes, (5000 +
    // 4095) / 4096 + 1 = 3 pages, the last made no-access.
    const size_t pages = (nLength + page - 1) / page + 1;
    m_pBase = static_cast<BYTE*>(::VirtualAlloc(nullptr, pages * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old = 0;
    ::VirtualProtect(m_pBase + (pages - 1) * page, page, PAGE_NOACCESS, &old);
    // The data ends where the guard page begins, at offset 8192 - 5000 = 3192 in that example;
    // zero bytes put the pointer on the guard page itself.
    m_pData = m_pBase + (pages - 1) * page - nLength;
    if (nLength != 0)
        std::memcpy(m_pData, pData, nLength);
}

CGuardedData::~CGuardedData()
{
    ::VirtualFree(m_pBase, 0, MEM_RELEASE);
}

int main(int argc, char** argv)
{
    // 15 is the length of the prefix; atoi reads anything that is not a number as 0.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--fuzz-seconds=", 15) == 0)
            g_nFuzzSeconds = std::atoi(argv[i] + 15);
    // The environment wins, so that a longer run needs no change to the registered test.
    if (const char* env = std::getenv("ORBAL_GIF_FUZZ_SECONDS"))
        g_nFuzzSeconds = std::atoi(env);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
