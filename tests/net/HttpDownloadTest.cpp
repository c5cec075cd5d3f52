// HttpDownloadTest.cpp - the download engine over HTTP on loopback: events,
// temporary and resume names, the resume trailer, Range requests, the file's
// time, connection reuse, stopping and pausing, progress coalescing.
#include "DownloadFixture.h"

using namespace nettest;

namespace {

// The extra text and the data value given to AddFile must come back unchanged in the record.
TEST_F(HttpDownload, OneFileArrivesWholeWithEventsStatusesAndServerTime)
{
    Logon();
    // Only server requests logged after this mark belong to this job.
    int mark = RequestMark();
    client->AddFile(HttpUrl(L"/files/a.bin?size=10000"), L"", folder, L"extra", 7);
    Run();

    EXPECT_EQ("0:10 0:12 0:14", rec.EventTrace()) << rec.StatusTrace();
    EXPECT_GE(rec.Count(TIWEBGRAB_PROGRESS), 1);
    for (const wchar_t* text : {L"Checking URL...", L"Linking to Server...", L"Opening Remotefile...",
                                L"Reading Remotefile info..."})
        EXPECT_TRUE(rec.HasStatus(text)) << std::wstring(text);
    EXPECT_TRUE(SameBytes(Content(0, 10000), ReadFileBytes(folder + L"a.bin")));
    EXPECT_FALSE(FileExists(folder + L"a.bin_tmp"));
    EXPECT_TRUE(SameTime(ServerTime(), LastWriteTime(folder + L"a.bin")));

    _TIWEBGRABFILE file = Record(0);
    EXPECT_EQ(10000u, file.dwSize);
    EXPECT_EQ(10000u, file.dwDone);
    EXPECT_EQ(TIWEBGRAB_FINISHED, file.nState);
    EXPECT_EQ(7u, file.dwData);
    EXPECT_STREQ(L"extra", file.szExtra);
    EXPECT_TRUE(SameTime(ServerTime(), file.ftTime));
    EXPECT_EQ(200u, client->GetStatusCode());
    EXPECT_TRUE(client->IsFullTaskOkey());

    std::vector<Request> requests = Requests(mark);
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("GET", requests[0].method);
    // A fresh download asks for no range; the log shows "-", unlike the resume cases.
    EXPECT_EQ("-", requests[0].range);
}

// lm=0 makes the server send no Last-Modified, so the record's time stays zero and the file keeps
// the time it was written.
TEST_F(HttpDownload, WithoutLastModifiedTheFileKeepsItsOwnTime)
{
    Logon();
    SYSTEMTIME now{};
    ::GetSystemTime(&now);
    FILETIME before{};
    ::SystemTimeToFileTime(&now, &before);
    client->AddFile(HttpUrl(L"/files/b.bin?size=100&lm=0"), L"", folder, L"", 0);
    Run();

    EXPECT_EQ("0:10 0:12 0:14", rec.EventTrace());
    EXPECT_TRUE(IsZero(Record(0).ftTime));
    FILETIME written = LastWriteTime(folder + L"b.bin");
    // Not stamped with a zero or made-up time: the time of writing.
    ULONGLONG a = (static_cast<ULONGLONG>(before.dwHighDateTime) << 32) | before.dwLowDateTime;
    ULONGLONG b = (static_cast<ULONGLONG>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
    // The written time may trail the start time by up to 2 s (20,000,000 units of 100 ns) for
    // clock granularity.
    EXPECT_GE(b + 20000000ull, a);
}

// A failed record does not stop the queue: the second file still arrives, but the job as a whole
// is no longer okay.
TEST_F(HttpDownload, NotFoundFailsTheRecordAndKeepsTheStatusCode)
{
    Logon();
    client->AddFile(HttpUrl(L"/missing/c.bin"), L"", folder, L"", 0);
    client->AddFile(HttpUrl(L"/files/d.bin?size=10"), L"", folder, L"", 0);
    Run();

    EXPECT_EQ("0:10 0:13 1:10 1:12 0:14", rec.EventTrace());
    EXPECT_TRUE(rec.HasStatus(L"Open Remotefile failed."));
    EXPECT_FALSE(FileExists(folder + L"c.bin"));
    EXPECT_FALSE(FileExists(folder + L"c.bin_tmp"));
    EXPECT_EQ(TIWEBGRAB_FAILED, Record(0).nState);
    EXPECT_FALSE(client->IsFullTaskOkey());
}

TEST_F(HttpDownload, StatusCodeOfAFailedRequestIsKept)
{
    Logon();
    client->AddFile(HttpUrl(L"/missing/c.bin"), L"", folder, L"", 0);
    Run();
    EXPECT_EQ(404u, client->GetStatusCode());
}

// A nonzero answer to the begin event skips the record. No request reaches the server, and the
// skip is not a failure.
TEST_F(HttpDownload, AnswerToTheBeginEventSkipsTheFile)
{
    Logon();
    int mark = RequestMark();
    rec.onEvent = [](int index, int event) { return index == 0 && event == TIWEBGRAB_BEGIN ? 1 : 0; };
    client->AddFile(HttpUrl(L"/files/skip.bin?size=10"), L"", folder, L"", 0);
    Run();

    EXPECT_EQ("0:10 0:12 0:14", rec.EventTrace());
    EXPECT_FALSE(FileExists(folder + L"skip.bin"));
    EXPECT_TRUE(client->IsFullTaskOkey());
    EXPECT_TRUE(Requests(mark).empty());
}

TEST_F(HttpDownload, CompletionCallbackGetsEachFinishedRecord)
{
    // Static so the lambda, which captures nothing, can reach it.
    static std::vector<std::wstring> finished;
    finished.clear();
    Logon();
    client->SetDownedFunction([](_TIWEBGRABFILE* file) { finished.push_back(file->szName); });
    client->AddFile(HttpUrl(L"/files/e1.bin?size=10"), L"", folder, L"", 0);
    client->AddFile(HttpUrl(L"/missing/e2.bin"), L"", folder, L"", 0);
    client->AddFile(HttpUrl(L"/files/e3.bin?size=10"), L"", folder, L"", 0);
    Run();
    // The record that failed is not reported, so only e1 and e3 appear.
    EXPECT_EQ((std::vector<std::wstring>{L"e1.bin", L"e3.bin"}), finished);
}

TEST_F(HttpDownload, ConnectionIsReusedWhileServerAndPortStay)
{
    Logon();
    int mark = RequestMark();
    int mark2 = RequestMark(true);
    client->AddFile(HttpUrl(L"/files/r1.bin?size=100"), L"", folder, L"", 0);
    client->AddFile(HttpUrl(L"/files/r2.bin?size=100"), L"", folder, L"", 0);
    // The true flag selects the second server port. r4 goes back to the first server, which
    // therefore logs three requests.
    client->AddFile(HttpUrl(L"/files/r3.bin?size=100", true), L"", folder, L"", 0);
    client->AddFile(HttpUrl(L"/files/r4.bin?size=100"), L"", folder, L"", 0);
    Run();
    EXPECT_EQ(4, rec.Count(TIWEBGRAB_FINISHED));

    std::vector<Request> first = Requests(mark);
    std::vector<Request> second = Requests(mark2, true);
    ASSERT_EQ(3u, first.size());
    ASSERT_EQ(1u, second.size());
    // One connection for r1 and r2; the other port needs a new one, and so
    // does the way back (the platform may hand it a pooled socket again).
    EXPECT_EQ(first[0].clientPort, first[1].clientPort);
    // Three links: one shared by r1 and r2, one for r3 and one for r4.
    EXPECT_EQ(3, std::count(rec.statuses.begin(), rec.statuses.end(), CString(L"Linking to Server...")));
}

TEST_F(HttpDownload, RedirectIsFollowed)
{
    Logon();
    // The target's query is percent-encoded inside the redirect's own query. The explicit name
    // decides the local file, not the redirect target.
    client->AddFile(HttpUrl(L"/redirect?to=/files/x.bin%3Fsize%3D500"), L"moved.bin", folder, L"", 0);
    Run();
    EXPECT_EQ("0:10 0:12 0:14", rec.EventTrace());
    EXPECT_TRUE(SameBytes(Content(0, 500), ReadFileBytes(folder + L"moved.bin")));
}

TEST_F(HttpDownload, ReplacesAnOlderFileInPlace)
{
    Logon();
    WriteFileBytes(folder + L"old.bin", "old contents");
    client->AddFile(HttpUrl(L"/files/old.bin?size=300"), L"", folder, L"", 0);
    Run();
    EXPECT_TRUE(SameBytes(Content(0, 300), ReadFileBytes(folder + L"old.bin")));
}

// The file arrives, but moving it into place fails. The folder and its contents survive, and the
// temporary file is removed.
TEST_F(HttpDownload, AFailedMoveKeepsWhatWasThere)
{
    Logon();
    // A folder where the file should go: the move cannot replace it.
    ASSERT_TRUE(::CreateDirectoryW(folder + L"taken.bin", nullptr));
    WriteFileBytes(folder + L"taken.bin\\keep.txt", "keep");
    client->AddFile(HttpUrl(L"/files/taken.bin?size=300"), L"", folder, L"", 0);
    Run();
    EXPECT_EQ("0:10 0:13 0:14", rec.EventTrace());
    EXPECT_EQ("keep", ReadFileBytes(folder + L"taken.bin\\keep.txt"));
    EXPECT_FALSE(FileExists(folder + L"taken.bin_tmp"));
}

// One combination of temporary and resume flags, with the name the file must have while it is
// being written.
struct NameCase
{
    BOOL temp;
    BOOL resume;
    const wchar_t* partialName;
};

class HttpDownloadNames : public HttpDownload, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(HttpDownloadNames, WritesUnderThePartialNameThenMovesIntoPlace)
{
    const NameCase& c = GetParam();
    Logon();
    client->EnableUseTempFile(c.temp);
    client->EnableUseRbtFile(c.resume);
    bool seenPartial = false;
    bool seenFinal = false;
    CString partial = folder + c.partialName;
    CString target = folder + L"n.bin";
    // On the first progress event, the partial name must exist and the final name must not. When
    // the two names are the same, seenFinal stays false.
    rec.onEvent = [&](int, int event) {
        if (event == TIWEBGRAB_PROGRESS && !seenPartial) {
            seenPartial = FileExists(partial);
            seenFinal = partial != target && FileExists(target);
        }
        return 0;
    };
    // The trickle endpoint sends 40000 bytes in 8000-byte chunks with delays, so progress events
    // come while the file is incomplete.
    client->AddFile(HttpUrl(L"/trickle/n.bin?size=40000&chunk=8000&delay=100"), L"", folder, L"", 0);
    Run();
    EXPECT_TRUE(seenPartial);
    EXPECT_FALSE(seenFinal);
    EXPECT_TRUE(SameBytes(Content(0, 40000), ReadFileBytes(target)));
    if (partial != target) {
        EXPECT_FALSE(FileExists(partial));
    }
}

// Temporary only, temporary and resume, resume only, and neither. With neither flag, the file is
// written under its final name.
INSTANTIATE_TEST_SUITE_P(Names, HttpDownloadNames,
                         ::testing::Values(NameCase{TRUE, FALSE, L"n.bin_tmp"},
                                           NameCase{TRUE, TRUE, L"n.bin.qvx!_tmp"},
                                           NameCase{FALSE, TRUE, L"n.bin.qvx!"},
                                           NameCase{FALSE, FALSE, L"n.bin"}));

// The server drops the connection after 20000 of the 50000 announced bytes. With the temporary
// name on, neither name is left.
TEST_F(HttpDownload, TruncatedTransferFailsAndLeavesNothingInPlace)
{
    Logon();
    client->AddFile(HttpUrl(L"/drop/t.bin?size=50000&after=20000"), L"", folder, L"", 0);
    Run();
    EXPECT_EQ("0:10 0:13 0:14", rec.EventTrace());
    EXPECT_FALSE(FileExists(folder + L"t.bin"));
    EXPECT_FALSE(FileExists(folder + L"t.bin_tmp"));
}

// The file holds exactly the 20000 bytes that arrived.
TEST_F(HttpDownload, WithoutTheTemporaryNameABrokenTransferLeavesWhatArrived)
{
    Logon();
    client->EnableUseTempFile(FALSE);
    client->AddFile(HttpUrl(L"/drop/t.bin?size=50000&after=20000"), L"", folder, L"", 0);
    Run();
    EXPECT_EQ("0:10 0:13 0:14", rec.EventTrace());
    // Not a file of the announced length whose end is zeros.
    EXPECT_TRUE(SameBytes(Content(0, 20000), ReadFileBytes(folder + L"t.bin")));
}

// The partial file's trailer records 100000, so the resume asks for bytes=100000- and gets 206.
// The server sends 300000 − 100000 = 200000 bytes.
TEST_F(HttpResume, TrailerRecordsWhatArrivedAndTheRangeAsksForTheRestOnly)
{
    DWORD position = BreakOff(300000, 100000);
    EXPECT_EQ(100000u, position);

    int mark = RequestMark();
    client->AddFile(HttpUrl(L"/files/r.bin?size=300000"), L"r.bin", folder, L"", 0);
    Run();
    EXPECT_EQ("0:10 0:12 0:14", rec.EventTrace());
    EXPECT_TRUE(SameBytes(Content(0, 300000), ReadFileBytes(folder + L"r.bin")));
    EXPECT_FALSE(FileExists(folder + L"r.bin.qvx!_tmp"));
    EXPECT_TRUE(SameTime(ServerTime(), LastWriteTime(folder + L"r.bin")));
    EXPECT_EQ(206u, client->GetStatusCode());

    std::vector<Request> requests = Requests(mark);
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("bytes=100000-", requests[0].range);
    EXPECT_EQ(206, requests[0].status);
    // Not one byte before the position went over the wire again.
    EXPECT_EQ(200000, requests[0].sent);
}

// range=0 makes the server ignore the Range header. The 200 answer resends all 300000 bytes, and
// the file still comes out whole.
TEST_F(HttpResume, AServerThatIgnoresTheRangeStartsTheFileAgain)
{
    BreakOff(300000, 100000);
    int mark = RequestMark();
    client->AddFile(HttpUrl(L"/files/r.bin?size=300000&range=0"), L"r.bin", folder, L"", 0);
    Run();
    EXPECT_EQ("0:10 0:12 0:14", rec.EventTrace());
    EXPECT_TRUE(SameBytes(Content(0, 300000), ReadFileBytes(folder + L"r.bin")));
    std::vector<Request> requests = Requests(mark);
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(200, requests[0].status);
    EXPECT_EQ(300000, requests[0].sent);
}

// The changed modification time makes If-Range fail, so the server answers 200 with the whole
// file.
TEST_F(HttpResume, AChangedRemoteFileStartsAgainFromZero)
{
    BreakOff(300000, 100000);
    int mark = RequestMark();
    // Another modification time: If-Range makes the server send it all.
    client->AddFile(HttpUrl(L"/files/r.bin?size=300000&lmtime=900000000"), L"r.bin", folder, L"", 0);
    Run();
    EXPECT_EQ("0:10 0:12 0:14", rec.EventTrace());
    EXPECT_TRUE(SameBytes(Content(0, 300000), ReadFileBytes(folder + L"r.bin")));
    std::vector<Request> requests = Requests(mark);
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(200, requests[0].status);
}

// The partial file was made for 300000 bytes but the file is now 250000, so the last request
// carries the whole 250000. There may be more than one request, so only the last is checked.
TEST_F(HttpResume, APartialFileOfAnotherLengthIsDeletedFirst)
{
    BreakOff(300000, 100000);
    int mark = RequestMark();
    client->AddFile(HttpUrl(L"/files/r.bin?size=250000"), L"r.bin", folder, L"", 0);
    Run();
    EXPECT_EQ("0:10 0:12 0:14", rec.EventTrace());
    EXPECT_TRUE(SameBytes(Content(0, 250000), ReadFileBytes(folder + L"r.bin")));
    std::vector<Request> requests = Requests(mark);
    // The range asked for was answered, but the local file could not use it:
    // the whole file was fetched again.
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(250000, requests.back().sent);
}

// A 16-byte trailer at the end of 20000 bytes would start at 19984, inside the 19990 bytes
// received. All 19990 bytes must still be data.
TEST_F(HttpResume, TheLastBytesAreNeverOverwrittenByTheTrailer)
{
    // Breaks off 10 bytes before the end: the trailer may not go over data.
    std::string partial = BreakOffPartial(20000, 19990);
    EXPECT_TRUE(SameBytes(Content(0, 19990), partial.substr(0, 19990)));
    client->AddFile(HttpUrl(L"/files/r.bin?size=20000"), L"r.bin", folder, L"", 0);
    Run();
    EXPECT_TRUE(SameBytes(Content(0, 20000), ReadFileBytes(folder + L"r.bin")));
}

// size=0 announces no length. With resume on from the fixture, the result is an empty file with no
// trailer appended.
TEST_F(HttpResume, UnknownSizeWritesNoTrailer)
{
    client->AddFile(HttpUrl(L"/files/z.bin?size=0"), L"", folder, L"", 0);
    Run();
    EXPECT_EQ("0:10 0:12 0:14", rec.EventTrace());
    EXPECT_TRUE(FileExists(folder + L"z.bin"));
    EXPECT_EQ(0u, ReadFileBytes(folder + L"z.bin").size());
}

TEST_F(HttpDownload, StopReturnsWithinASecondFromAStalledTransfer)
{
    // A closed handle does not end a blocked read under Wine: the worker
    // leaves when the receive time-out ends the read, and the engine's
    // destructor waits for it.
    client->SetTimeOut(TiTimeout{5000, 2000, 5000});
    Logon();
    client->EnableUseRbtFile(TRUE);
    client->AddFile(HttpUrl(L"/stall/s.bin?size=100000&after=20000"), L"", folder, L"", 0);
    ASSERT_TRUE(client->Start(TRUE));
    ASSERT_TRUE(rec.PumpUntil([&] { return rec.Count(TIWEBGRAB_PROGRESS) > 0; }, 10000));
    ::Sleep(200);
    DWORD start = ::GetTickCount();
    client->Stop();
    DWORD elapsed = ::GetTickCount() - start;
    EXPECT_LT(elapsed, 1500u);
    start = ::GetTickCount();
    client.reset();
    EXPECT_LT(::GetTickCount() - start, 4000u);
    EXPECT_FALSE(FileExists(folder + L"s.bin"));
    // Stopped while resuming: the partial file stays for a later resume.
    EXPECT_TRUE(FileExists(folder + L"s.bin.qvx!_tmp"));
}

TEST_F(HttpDownload, StopHandlesEventsSentToTheStoppingThread)
{
    Logon();
    client->AddFile(HttpUrl(L"/trickle/w.bin?size=100000&chunk=1000&delay=50"), L"", folder, L"", 0);
    ASSERT_TRUE(client->Start(TRUE));
    // No pumping here: once the worker's begin event waits for this thread,
    // only Stop's own wait can serve it.
    DWORD waited = ::GetTickCount();
    // Waits up to 5 s until a message sent by another thread is pending for this thread. A sent
    // message is reported in the high word of GetQueueStatus.
    while ((HIWORD(::GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) == 0 && ::GetTickCount() - waited < 5000)
        ::Sleep(5);
    DWORD start = ::GetTickCount();
    client->Stop();
    // Stop must serve that pending message itself, or the worker and this thread would wait on
    // each other.
    EXPECT_LT(::GetTickCount() - start, 1500u);
    EXPECT_FALSE(client->IsRunning());
    EXPECT_GE(rec.Count(TIWEBGRAB_BEGIN), 1);
    EXPECT_FALSE(FileExists(folder + L"w.bin"));
}

TEST_F(HttpDownload, PauseHoldsTheTransferAndResumeFinishesIt)
{
    Logon();
    client->AddFile(HttpUrl(L"/trickle/p.bin?size=60000&chunk=4000&delay=30"), L"", folder, L"", 0);
    ASSERT_TRUE(client->Start(TRUE));
    ASSERT_TRUE(rec.PumpUntil([&] { return rec.Count(TIWEBGRAB_PROGRESS) > 0; }, 10000));
    client->Pause();
    // Lets data already in flight settle before taking the count. It must then stay the same for
    // another 400 ms.
    rec.PumpUntil([] { return false; }, 300);
    DWORD held = Record(0).dwDone;
    rec.PumpUntil([] { return false; }, 400);
    EXPECT_EQ(held, Record(0).dwDone);
    EXPECT_LT(held, 60000u);
    client->Resume();
    ASSERT_TRUE(rec.WaitJobEnd());
    EXPECT_TRUE(SameBytes(Content(0, 60000), ReadFileBytes(folder + L"p.bin")));
}

// DownLoad runs in this thread and pumps nothing, so every progress post is still in the window's
// queue. Each post carries its event code in lParam.
TEST_F(HttpDownload, ProgressPostsAreCoalescedInTime)
{
    Logon();
    DWORD start = ::GetTickCount();
    ASSERT_TRUE(client->DownLoad(HttpUrl(L"/files/big.bin?size=8388608"), folder, L""));
    DWORD elapsed = ::GetTickCount() - start;
    // Nothing was pumped: every progress post is still queued.
    int posted = 0;
    MSG msg;
    while (::PeekMessageW(&msg, rec.Wnd(), WM_TI_NETFILE, WM_TI_NETFILE, PM_REMOVE))
        posted += msg.lParam == TIWEBGRAB_PROGRESS ? 1 : 0;
    EXPECT_GE(posted, 1);
    // At most one progress post per 100 ms, plus two. For example, 1000 ms allows at most 12.
    EXPECT_LE(static_cast<DWORD>(posted), elapsed / 100 + 2);
    EXPECT_EQ(8388608u, Record(0).dwDone);
    EXPECT_EQ(8388608u, ReadFileBytes(folder + L"big.bin").size());
}

TEST_F(HttpDownload, SynchronousDownloadNeedsALogon)
{
    // Without a prior Logon, the synchronous download fails.
    EXPECT_FALSE(client->DownLoad(HttpUrl(L"/files/a.bin"), folder, L""));
    Logon();
    EXPECT_TRUE(client->DownLoad(HttpUrl(L"/files/a.bin?size=77"), folder, L"sync.bin"));
    EXPECT_TRUE(SameBytes(Content(0, 77), ReadFileBytes(folder + L"sync.bin")));
}

TEST(WebGrabFileList, RecordsAndNames)
{
    CTiHttpClient client;
    EXPECT_TRUE(client.IsFullTaskOkey());
    EXPECT_TRUE(client.IsHttpMode());
    _TIWEBGRABFILE out;
    out.dwData = 99;
    // A failed lookup on an empty list leaves the output record untouched.
    EXPECT_FALSE(client.GetFileInfo(0, out));
    EXPECT_EQ(99u, out.dwData);

    _TIWEBGRABFILE& a = client.AddFile(L"http://h/dir/a.zip?x=1", L"", L"C:\\dl\\", L"", 5);
    EXPECT_EQ(TIWEBGRAB_BEGIN, a.nState);
    EXPECT_STREQ(L"C:\\dl\\", a.szFolder);
    EXPECT_EQ(1, client.GetSize());
    // A name with a subfolder is split: the subfolder joins the folder and only b.zip stays as the
    // name. The folder gets its missing trailing backslash.
    client.AddFile(L"http://h/x", L"sub\\b.zip", L"C:\\dl", L"", 0);
    ASSERT_TRUE(client.GetFileInfo(1, out));
    EXPECT_STREQ(L"b.zip", out.szName);
    EXPECT_STREQ(L"C:\\dl\\sub\\", out.szFolder);
    client.RemoveAllFile();
    EXPECT_EQ(0, client.GetSize());
}

// Names taken from URLs cannot climb out of the chosen folder. Dots, backslashes and drive colons
// are neutralized as the table shows, and the folder stays unchanged.
TEST(WebGrabFileList, NamesFromUrlsStayInTheChosenFolder)
{
    struct Case
    {
        const wchar_t* url;
        const wchar_t* name;
    } cases[] = {
        {L"http://h/files/..", L"_."},
        {L"http://h/files/.", L"_"},
        {L"http://h/a/..\\..\\evil.bin", L"evil.bin"},
        {L"http://h/a/c:evil.bin", L"c_evil.bin"},
    };
    for (const Case& c : cases) {
        CTiHttpClient client;
        _TIWEBGRABFILE& file = client.AddFile(c.url, L"", L"C:\\dl\\", L"", 0);
        EXPECT_STREQ(L"C:\\dl\\", file.szFolder) << std::wstring(c.url);
        EXPECT_STREQ(c.name, file.szName) << std::wstring(c.url);
    }
}

} // namespace
