// HttpHostileTest.cpp - the download engine against answers a file must not
// be made of: statuses other than 200, redirect loops and redirects out of
// the web, resume answers that do not fit the partial file, lengths that are
// no lengths, dates that are no dates; and the local names a URL can ask for.
#include "DownloadFixture.h"

#include <wininet.h>

using namespace nettest;

namespace {

// A query value as the scripted server reads it.
CString Escaped(const CString& value)
{
    CString out;
    for (int i = 0; i < value.GetLength(); ++i) {
        wchar_t c = value[i];
        if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' ||
            c == L'.' || c == L'_' || c == L'/')
            out += c;
        else {
            CString hex;
            hex.Format(L"%%%02X", static_cast<unsigned>(c));
            out += hex;
        }
    }
    return out;
}

struct AnswerCase
{
    const wchar_t* what;
    const wchar_t* path;          // on the first server; {ftp} is the FTP server's port
    const wchar_t* status;        // a status text the engine gives, or null
};

class HttpNotAFile : public HttpDownload, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(HttpNotAFile, FailsAndLeavesNothingInPlace)
{
    const AnswerCase& c = GetParam();
    Logon();
    CString path = c.path;
    CString port;
    port.Format(L"%u", FtpPort());
    path.Replace(L"{ftp}", port);
    client->AddFile(HttpUrl(path), L"f.bin", folder, L"", 0);
    DWORD start = ::GetTickCount();
    Run();
    EXPECT_LT(::GetTickCount() - start, 15000u);
    EXPECT_EQ("0:10 0:13 0:14", rec.EventTrace()) << rec.StatusTrace();
    EXPECT_FALSE(FileExists(folder + L"f.bin"));
    EXPECT_FALSE(FileExists(folder + L"f.bin_tmp"));
    EXPECT_TRUE(rec.HasStatus(L"Open Remotefile failed.")) << rec.StatusTrace();
    if (c.status != nullptr) {
        EXPECT_TRUE(rec.HasStatus(c.status)) << rec.StatusTrace();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HttpNotAFile,
    ::testing::Values(
        AnswerCase{L"a 300 page", L"/raw/a?status=300%20Multiple%20Choices&size=100",
                   L"Unexpected HTTP status 300."},
        AnswerCase{L"a 204 answer", L"/raw/a?status=204%20No%20Content", L"Unexpected HTTP status 204."},
        AnswerCase{L"a 302 without Location", L"/raw/a?status=302%20Found&size=10", L"Redirect without a target."},
        AnswerCase{L"a 206 not asked for",
                   L"/raw/a?status=206%20Partial%20Content&h=Content-Range:%20bytes%200-9/10&size=10",
                   L"Unexpected HTTP status 206."},
        AnswerCase{L"an unreadable status line", L"/raw/a?line=HTTP/1.1%20abc&size=10", nullptr},
        AnswerCase{L"a redirect to ftp", L"/redirect?to=ftp://127.0.0.1:{ftp}/x.bin",
                   L"Redirect refused: only http and https addresses are followed."},
        AnswerCase{L"a redirect to a local file", L"/redirect?to=file:///C:/windows/win.ini",
                   L"Redirect refused: only http and https addresses are followed."},
        AnswerCase{L"a redirect loop", L"/loop", L"Too many redirects."}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(HttpDownload, RedirectsAreFollowedTwentyTimesAcrossServersAndRelativeTargets)
{
    Logon();
    CString second = Escaped(HttpUrl(L"/files/s.bin?size=300", true));
    CString to = Escaped(L"/files/c.bin?size=200");
    int mark = RequestMark();
    int mark2 = RequestMark(true);
    // Nineteen steps of the chain and its last redirect: twenty in all.
    client->AddFile(HttpUrl(L"/chain?n=19&to=" + to), L"twenty.bin", folder, L"", 0);
    client->AddFile(HttpUrl(L"/chain?n=20&to=" + to), L"twentyone.bin", folder, L"", 0);
    client->AddFile(HttpUrl(L"/redirect?to=" + second), L"second.bin", folder, L"", 0);
    client->AddFile(HttpUrl(L"/redirect?to=files/r.bin%3Fsize%3D100"), L"relative.bin", folder, L"", 0);
    Run();

    EXPECT_EQ("0:10 0:12 1:10 1:13 2:10 2:12 3:10 3:12 0:14", rec.EventTrace()) << rec.StatusTrace();
    EXPECT_TRUE(SameBytes(Content(0, 200), ReadFileBytes(folder + L"twenty.bin")));
    EXPECT_FALSE(FileExists(folder + L"twentyone.bin"));
    EXPECT_TRUE(rec.HasStatus(L"Too many redirects."));
    EXPECT_TRUE(SameBytes(Content(0, 300), ReadFileBytes(folder + L"second.bin")));
    EXPECT_TRUE(SameBytes(Content(0, 100), ReadFileBytes(folder + L"relative.bin")));

    std::vector<Request> first = Requests(mark);
    // 21 requests for the first file, 21 for the second (the 21st redirect is
    // not followed), 1 and 2 for the others.
    ASSERT_EQ(21u + 21u + 1u + 2u, first.size());
    EXPECT_EQ("/files/c.bin?size=200", first[20].target);
    EXPECT_EQ("/files/r.bin?size=100", first.back().target);
    std::vector<Request> other = Requests(mark2, true);
    ASSERT_EQ(1u, other.size());
    EXPECT_EQ("/files/s.bin?size=300", other[0].target);
}

TEST_F(HttpDownload, ALengthThatIsNoLengthLeavesTheSizeUnknown)
{
    struct Case
    {
        const wchar_t* path;
        size_t bytes;
    } cases[] = {
        {L"/raw/neg.bin?h=Content-Length:%20-5&size=300", 300},
        {L"/raw/junk.bin?h=Content-Length:%2012abc&size=300", 300},
        {L"/raw/chunked.bin?chunked=1&size=3000", 3000},
    };
    Logon();
    client->EnableUseRbtFile(TRUE);
    for (const Case& c : cases)
        client->AddFile(HttpUrl(c.path), L"", folder, L"", 0);
    Run();
    ASSERT_EQ("0:10 0:12 1:10 1:12 2:10 2:12 0:14", rec.EventTrace()) << rec.StatusTrace();
    for (int i = 0; i < 3; ++i) {
        _TIWEBGRABFILE file = Record(i);
        EXPECT_EQ(0u, file.ullSize) << i;
        EXPECT_EQ(0u, file.dwSize) << i;
        EXPECT_EQ(cases[i].bytes, file.ullDone) << i;
        // Nothing was made to the length a wrong count would give.
        EXPECT_TRUE(SameBytes(Content(0, cases[i].bytes), ReadFileBytes(CString(file.szFolder) + file.szName)));
    }
}

TEST_F(HttpDownload, SizesBeyondFourGibibytesAreKeptWhole)
{
    Logon();
    // Announces 5 GiB, sends 1000 bytes and closes.
    client->AddFile(HttpUrl(L"/drop/huge.bin?size=5368709120&after=1000"), L"", folder, L"", 0);
    Run();
    EXPECT_EQ("0:10 0:13 0:14", rec.EventTrace());
    _TIWEBGRABFILE file = Record(0);
    EXPECT_EQ(5368709120ull, file.ullSize);
    EXPECT_EQ(0xFFFFFFFFu, file.dwSize);
    EXPECT_EQ(1000u, file.ullDone);
    EXPECT_TRUE(rec.HasStatus(L"Remotefile ended early.")) << rec.StatusTrace();
    EXPECT_FALSE(FileExists(folder + L"huge.bin_tmp"));

    _TIWEBGRABFILE record;
    record.SetSize(0x100000000ull);
    record.SetDone(0xFFFFFFFFull);
    EXPECT_EQ(0xFFFFFFFFu, record.dwSize);
    EXPECT_EQ(0xFFFFFFFFu, record.dwDone);
    record.SetSize(12);
    EXPECT_EQ(12u, record.dwSize);
}

TEST_F(HttpDownload, ALengthTheDiskCannotHoldIsRefusedBeforeAnythingIsWritten)
{
    Logon();
    // 2^50 bytes: no disk here has room for them.
    client->AddFile(HttpUrl(L"/drop/vast.bin?size=1125899906842624&after=1000"), L"", folder, L"", 0);
    client->EnableUseRbtFile(TRUE);
    Run();
    EXPECT_EQ("0:10 0:13 0:14", rec.EventTrace());
    EXPECT_TRUE(rec.HasStatus(L"Create Localfile failed.")) << rec.StatusTrace();
    EXPECT_FALSE(FileExists(folder + L"vast.bin.qvx!_tmp"));
    EXPECT_FALSE(FileExists(folder + L"vast.bin"));
}

TEST_F(HttpDownload, LastModifiedIsTakenOnlyWhenItIsADate)
{
    struct Case
    {
        const wchar_t* header;
        const wchar_t* time;   // as read back, UTC; null: no time
    } cases[] = {
        {L"Tue, 15 Nov 1994 08:12:31 GMT", L"1994-11-15 08:12:31"},
        {L"Sunday, 06-Nov-94 08:49:37 GMT", L"1994-11-06 08:49:37"},
        {L"Sun Nov  6 08:49:37 1994", L"1994-11-06 08:49:37"},
        {L"garbage", nullptr},
        {L"Tue, 45 Nov 1994 08:12:31 GMT", nullptr},
        {L"Mon, 29 Feb 2021 08:12:31 GMT", nullptr},
        {L"Tue, 15 Nov 1994 25:12:31 GMT", nullptr},
        {L"Tue, 15 Nov 1994", nullptr},
        {L"Tue, 15 Nov 1994 08:12:31 GMT trailing", nullptr},
        {L"0", nullptr},
    };
    Logon();
    for (const Case& c : cases)
        client->AddFile(HttpUrl(L"/files/t.bin?size=10&lmraw=" + Escaped(c.header)), L"", folder, L"", 0);
    Run();
    ASSERT_EQ(static_cast<int>(std::size(cases)), rec.Count(TIWEBGRAB_FINISHED)) << rec.StatusTrace();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        _TIWEBGRABFILE file = Record(static_cast<int>(i));
        CString time;
        SYSTEMTIME st{};
        if (!IsZero(file.ftTime) && ::FileTimeToSystemTime(&file.ftTime, &st))
            time.Format(L"%04u-%02u-%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                        st.wSecond);
        EXPECT_STREQ(c.time != nullptr ? c.time : L"", time) << std::wstring(c.header);
    }
}

// Resume answers a partial file must not be continued with: each makes the
// engine ask once more without a range and fetch the whole file.
struct ResumeCase
{
    const wchar_t* query;   // of /files/r.bin
    DWORD after;            // where the first transfer broke off (of 300,000 bytes)
    DWORD size;             // the file's size now
    int firstStatus;        // the answer to the Range request
};

class HttpResumeAnswer : public HttpResume, public ::testing::WithParamInterface<ResumeCase>
{
};

TEST_P(HttpResumeAnswer, StartsTheFileAgainOnce)
{
    const ResumeCase& c = GetParam();
    BreakOff(300000, c.after);
    int mark = RequestMark();
    client->AddFile(HttpUrl(CString(L"/files/r.bin?") + c.query), L"r.bin", folder, L"", 0);
    Run();
    EXPECT_EQ("0:10 0:12 0:14", rec.EventTrace()) << rec.StatusTrace();
    EXPECT_TRUE(SameBytes(Content(0, c.size), ReadFileBytes(folder + L"r.bin")));
    EXPECT_FALSE(FileExists(folder + L"r.bin.qvx!_tmp"));
    EXPECT_EQ(c.size, Record(0).ullSize);

    std::vector<Request> requests = Requests(mark);
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("bytes=" + std::to_string(c.after) + "-", requests[0].range);
    EXPECT_EQ(c.firstStatus, requests[0].status);
    EXPECT_EQ("-", requests[1].range);
    EXPECT_EQ(200, requests[1].status);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HttpResumeAnswer,
    ::testing::Values(ResumeCase{L"size=300000&ranged=nocr", 100000, 300000, 206},    // no Content-Range
                      ResumeCase{L"size=300000&ranged=start", 100000, 300000, 206},   // another start
                      ResumeCase{L"size=300000&ranged=total", 100000, 300000, 206},   // another total
                      ResumeCase{L"size=300000&ranged=416", 100000, 300000, 416},     // refused
                      ResumeCase{L"size=250000", 280000, 250000, 416}));               // shrunk below the position

TEST_F(HttpDownload, NamesFromLongUrlsAndDeviceNamesAreSavedApart)
{
    Logon();
    CString longA = L"/files/" + CString(L'a', 300) + L"-one.bin?size=100";
    CString longB = L"/files/" + CString(L'a', 300) + L"-two.bin?size=200";
    client->AddFile(HttpUrl(longA), L"", folder, L"", 0);
    client->AddFile(HttpUrl(longB), L"", folder, L"", 0);
    client->AddFile(HttpUrl(L"/files/con?size=30"), L"", folder, L"", 0);
    client->AddFile(HttpUrl(L"/files/aux.txt?size=40"), L"", folder, L"", 0);
    client->AddFile(HttpUrl(L"/files/same.bin?size=50"), L"", folder, L"", 0);
    client->AddFile(HttpUrl(L"/files/same.bin?size=60", true), L"", folder, L"", 0);
    Run();
    ASSERT_EQ(6, rec.Count(TIWEBGRAB_FINISHED)) << rec.StatusTrace();
    const size_t sizes[] = {100, 200, 30, 40, 50, 60};
    for (int i = 0; i < 6; ++i) {
        _TIWEBGRABFILE file = Record(i);
        EXPECT_LE(wcslen(file.szName), 100u);
        EXPECT_TRUE(SameBytes(Content(0, sizes[i]), ReadFileBytes(folder + file.szName))) << i;
    }
    EXPECT_STRNE(Record(0).szName, Record(1).szName);
    // The tail of the name and its extension are kept.
    EXPECT_NE(nullptr, wcsstr(Record(1).szName, L"aaa-two~"));
    EXPECT_EQ(L".bin", CString(Record(1).szName).Right(4));
    EXPECT_STREQ(L"_con", Record(2).szName);
    EXPECT_STREQ(L"_aux.txt", Record(3).szName);
    EXPECT_STREQ(L"same (2).bin", Record(5).szName);
}

// Answers whose end WinINet under Wine does not check, so the engine cannot
// either (docs/net.md, "Limits of the platform"): they pass for complete.
TEST_F(HttpDownload, WhatThePlatformTakesForCompleteAnswers)
{
    Logon();
    client->AddFile(HttpUrl(L"/raw/cut.bin?chunked=1&cut=1&size=3000"), L"", folder, L"", 0);
    client->AddFile(HttpUrl(L"/raw/old.bin?line=none&size=500"), L"", folder, L"", 0);
    client->AddFile(HttpUrl(L"/raw/two.bin?h=Content-Length:%20100&h=Content-Length:%20200&size=200"), L"", folder,
                    L"", 0);
    Run();
    EXPECT_EQ("0:10 0:12 1:10 1:12 2:10 2:12 0:14", rec.EventTrace()) << rec.StatusTrace();
    // Half of the chunked body. The HTTP/0.9 body without its first line,
    // which was taken for a status line (byte 10 of the content is a line
    // feed). Of two lengths, the first as the size, and the body read to the
    // end of the connection.
    EXPECT_TRUE(SameBytes(Content(0, 1500), ReadFileBytes(folder + L"cut.bin")));
    EXPECT_TRUE(SameBytes(Content(11, 489), ReadFileBytes(folder + L"old.bin")));
    EXPECT_EQ(0u, Record(1).ullSize);
    EXPECT_TRUE(SameBytes(Content(0, 200), ReadFileBytes(folder + L"two.bin")));
    EXPECT_EQ(100u, Record(2).ullSize);
}

TEST_F(HttpDownload, AStoppedTransferSaysSoBeforeItsFailedEvent)
{
    Logon();
    client->AddFile(HttpUrl(L"/trickle/w.bin?size=100000&chunk=1000&delay=50"), L"", folder, L"", 0);
    ASSERT_TRUE(client->Start(TRUE));
    ASSERT_TRUE(rec.PumpUntil([&] { return rec.Count(TIWEBGRAB_PROGRESS) > 0; }, 10000));
    client->Stop();
    ASSERT_TRUE(rec.PumpUntil([&] { return rec.Count(TIWEBGRAB_FAILED) > 0; }, 5000));
    ASSERT_FALSE(rec.statuses.empty());
    EXPECT_STREQ(L"Transfer stopped.", rec.statuses.back()) << rec.StatusTrace();
}

} // namespace
