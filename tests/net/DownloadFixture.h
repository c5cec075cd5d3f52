// DownloadFixture.h - the fixtures of the HTTP download tests: an engine
// with a recording window and a scratch folder, and the partial file of a
// broken-off transfer to resume from.
#pragma once

#include "NetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace nettest {

// 1994-11-15 08:12:31 UTC, the test server's Last-Modified.
inline FILETIME ServerTime()
{
    ULONGLONG ticks = (784887151ull + 11644473600ull) * 10000000ull;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

inline bool SameTime(const FILETIME& a, const FILETIME& b)
{
    return ::CompareFileTime(&a, &b) == 0;
}

inline bool IsZero(const FILETIME& t)
{
    return t.dwLowDateTime == 0 && t.dwHighDateTime == 0;
}

class HttpDownload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = ScratchFolder(CString(name).Mid(0, 40));
        client = std::make_unique<CTiHttpClient>();
    }

    void Logon() { ASSERT_TRUE(client->Logon(rec.Wnd(), L"OrbalTest")); }

    // Starts the job and waits for its end event.
    void Run()
    {
        ASSERT_TRUE(client->Start(TRUE));
        ASSERT_TRUE(rec.WaitJobEnd());
    }

    _TIWEBGRABFILE Record(int index)
    {
        _TIWEBGRABFILE file;
        EXPECT_TRUE(client->GetFileInfo(index, file));
        return file;
    }

    Recorder rec;
    CString folder;
    std::unique_ptr<CTiHttpClient> client;
};

// The resumable partial file of a transfer that broke off after 'after' bytes.
class HttpResume : public HttpDownload
{
protected:
    void SetUp() override
    {
        HttpDownload::SetUp();
        Logon();
        client->EnableUseRbtFile(TRUE);
    }

    // Breaks off a download of size bytes after 'after' bytes; returns the
    // trailer's position, checked against what arrived.
    DWORD BreakOff(DWORD size, DWORD after)
    {
        std::string partial = BreakOffPartial(size, after);
        if (partial.size() != size)
            return 0;
        std::string trailer = partial.substr(size - 16);
        EXPECT_EQ(std::string("qvx\0", 4), trailer.substr(0, 4));
        FILETIME time{};
        memcpy(&time, trailer.data() + 4, 8);
        EXPECT_TRUE(SameTime(ServerTime(), time));
        DWORD position = 0;
        memcpy(&position, trailer.data() + 12, 4);
        EXPECT_TRUE(SameBytes(Content(0, position), partial.substr(0, position)));
        return position;
    }

    // The partial file such a break leaves, preallocated to the announced size.
    std::string BreakOffPartial(DWORD size, DWORD after)
    {
        CString url;
        url.Format(L"/drop/r.bin?size=%lu&after=%lu", size, after);
        client->AddFile(HttpUrl(url), L"r.bin", folder, L"", 0);
        Run();
        EXPECT_EQ("0:10 0:13 0:14", rec.EventTrace());
        EXPECT_FALSE(FileExists(folder + L"r.bin"));
        std::string partial = ReadFileBytes(folder + L"r.bin.qvx!_tmp");
        EXPECT_EQ(size, partial.size());
        client->RemoveAllFile();
        rec.events.clear();
        return partial;
    }
};

} // namespace nettest
