// GifTestSupport.h - what the GIF tests share: reading a fixture, counting the
// process's threads, waiting for a condition, and a copy
// of data that ends exactly at an inaccessible page, so that any read past
// its end stops the program at once.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The bytes of a fixture written by make_gif_fixtures.py; empty when it is missing.
std::vector<BYTE> ReadFixture(const wchar_t* name);
// The full path of a fixture.
std::wstring FixturePath(const wchar_t* name);

// Threads of this process now.
int CountThreads();

// Waits (without pumping) until done() holds or ms pass; returns done().
template <class F>
bool WaitFor(F done, DWORD ms = 3000)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > ms)
            return false;
        ::Sleep(5);
    }
    return true;
}

// A copy of some bytes placed so that the byte after the last one is on a no-access page.
class CGuardedData
{
public:
    CGuardedData(const BYTE* pData, size_t nLength);
    explicit CGuardedData(const std::vector<BYTE>& data) : CGuardedData(data.data(), data.size()) {}
    ~CGuardedData();
    CGuardedData(const CGuardedData&) = delete;
    CGuardedData& operator=(const CGuardedData&) = delete;

    const BYTE* Data() const { return m_pData; }
    size_t Length() const { return m_nLength; }

private:
    BYTE* m_pBase = nullptr;
    BYTE* m_pData = nullptr;
    size_t m_nLength = 0;
};
