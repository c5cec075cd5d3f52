// FtpClientTest.cpp - the FTP engine against pyftpdlib on loopback: log-on
// retries, downloads in passive and active mode, uploads under a temporary
// name, stopping an upload, listings and folder and file operations, checked
// in the server's command log and on its disk.
#include "NetTestSupport.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>
#include <memory>

using namespace nettest;

namespace {

// Whole-line match against the server's command log.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// rfind(prefix, 0) can only match at position 0, so this is a starts-with test. It is used for
// commands such as PASV, PORT and MKD, whose arguments vary.
bool ContainsPrefix(const std::vector<std::string>& lines, const std::string& prefix)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// True when the platform's URL cache holds a file made for name: an entry of
// its index, or a file of the cache folder named after it ("name[0]").
bool CacheHolds(const CString& name)
{
    // An entry larger than 64 KiB makes the find call fail, and the index scan then ends with
    // nothing found.
    std::vector<BYTE> buffer(64 * 1024);
    auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(buffer.data());
    DWORD size = static_cast<DWORD>(buffer.size());
    // With a null pattern, every entry of the URL cache index is enumerated.
    HANDLE hFind = ::FindFirstUrlCacheEntryW(nullptr, entry, &size);
    bool found = false;
    // The loop stops at the first match or when no next entry is returned.
    while (hFind != nullptr && !found) {
        found = entry->lpszSourceUrlName != nullptr && wcsstr(entry->lpszSourceUrlName, name) != nullptr;
        // The size is in/out and holds the last entry's length, so it is reset to the full buffer
        // before each call.
        size = static_cast<DWORD>(buffer.size());
        if (!::FindNextUrlCacheEntryW(hFind, entry, &size))
            break;
    }
    if (hFind != nullptr)
        ::FindCloseUrlCache(hFind);
    // When the cache folder cannot be located, only the index result counts.
    WCHAR root[MAX_PATH] = {};
    // A match in the index already settles it, so the folder walk is skipped.
    if (found || FAILED(::SHGetFolderPathW(nullptr, CSIDL_INTERNET_CACHE, nullptr, 0, root)))
        return found;
    // Files the platform made but never entered in the index stay behind too.
    std::vector<CString> folders{CString(root)};
    // Depth-first walk of the cache folder, with folders as an explicit stack.
    while (!folders.empty() && !found) {
        CString folder = folders.back();
        folders.pop_back();
        WIN32_FIND_DATAW data;
        HANDLE hDir = ::FindFirstFileW(folder + L"\\*", &data);
        if (hDir == INVALID_HANDLE_VALUE)
            continue;
        do {
            CString item = data.cFileName;
            // Skipping the dot entries keeps the walk from revisiting the same folder or its
            // parent forever.
            if (item == L"." || item == L"..")
                continue;
            // Files are matched by the name without its extension plus '['. For example,
            // "cache-12-34.bin" gives the prefix "cache-12-34[", which matches
            // "cache-12-34[1].bin".
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                folders.push_back(folder + L"\\" + item);
            else
                found = found || item.Find(name.Left(name.ReverseFind(L'.')) + L"[") == 0;
        } while (::FindNextFileW(hDir, &data));
        ::FindClose(hDir);
    }
    return found;
}

// Each test gets a fresh engine and its own scratch folder named after the test, with the name cut
// to 30 characters.
class FtpClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = ScratchFolder(CString(L"ftp-") + CString(name).Mid(0, 30));
        client = std::make_unique<CTiFtpClient>();
    }

    void Logon(bool slow = false)
    {
        // slow selects the throttled server, and the password comes from the environment.
        client->SetLogonInfo(L"ftp://127.0.0.1", FtpPort(slow), L"tester", Env(L"ORBAL_NET_PASSWORD").c_str());
        ASSERT_TRUE(client->Logon(rec.Wnd(), L"OrbalTest")) << rec.StatusTrace();
    }

    // TRUE runs the queue as downloads and FALSE as uploads; the job end is awaited for up to 30
    // s.
    void Run(BOOL download)
    {
        ASSERT_TRUE(client->Start(download));
        ASSERT_TRUE(rec.WaitJobEnd(30000));
    }

    Recorder rec;
    CString folder;
    std::unique_ptr<CTiFtpClient> client;
};

// Nothing is expected to listen on port 1, so every one of the three tries fails and each leaves a
// numbered status.
TEST_F(FtpClient, LogonToAnUnreachableServerTriesEachRetry)
{
    client->SetLogonInfo(L"ftp://127.0.0.1", 1, L"tester", L"x");
    client->SetRetries(3, 10);
    EXPECT_FALSE(client->Logon(rec.Wnd(), L"OrbalTest"));
    std::vector<CString> tries;
    for (const CString& s : rec.statuses) {
        if (s.Find(L"Try linking") == 0)
            tries.push_back(s);
    }
    ASSERT_EQ(3u, tries.size()) << rec.StatusTrace();
    EXPECT_STREQ(L"Try linking to server...(1 of 3)", tries[0]);
    EXPECT_STREQ(L"Try linking to server...(3 of 3)", tries[2]);
    EXPECT_TRUE(rec.HasStatus(L"Checking URL..."));

    rec.statuses.clear();
    // An http scheme is refused by the URL check before any link attempt.
    client->SetLogonInfo(L"http://127.0.0.1", FtpPort(), L"tester", L"x");
    EXPECT_FALSE(client->Logon(rec.Wnd(), L"OrbalTest"));
    EXPECT_TRUE(rec.HasStatus(L"Check URL failed."));
}

TEST_F(FtpClient, DefaultsAndAttributes)
{
    EXPECT_FALSE(client->IsHttpMode());
    EXPECT_TRUE(client->IsEnablePASV());
    EXPECT_EQ(static_cast<DWORD>(FTP_TRANSFER_TYPE_BINARY), client->GetTransferType());
    EXPECT_TRUE(client->IsUploadJob());
    // The FTP engine takes no resume file: enabling it leaves the flag off.
    client->EnableUseRbtFile(TRUE);
    EXPECT_FALSE(client->IsUseRbtFile());
}

// One transfer mode, with the data-channel command the server must log and the one it must not.
struct ModeCase
{
    BOOL passive;
    const char* dataCommand;   // what the server must see
    const char* otherCommand;  // what it must not see
};

class FtpDownload : public FtpClient, public ::testing::WithParamInterface<ModeCase>
{
};

// Three records: one by path, one by full URL and one that does not exist. The missing one must
// leave no file while the others still arrive.
TEST_P(FtpDownload, FilesArriveWithSizeAndTimeFromTheListing)
{
    ::CreateDirectoryW(FtpRoot() + L"get", nullptr);
    WriteFileBytes(FtpRoot() + L"get\\a.bin", Content(0, 50000));
    WriteFileBytes(FtpRoot() + L"get\\b.txt", "hello");
    client->EnablePASV(GetParam().passive);
    Logon();
    // Only commands logged after this mark belong to this job.
    size_t mark = FtpCommands().size();
    client->AddFile(L"/get/a.bin", L"", folder, L"", 0);
    client->AddFile(L"ftp://127.0.0.1/get/b.txt", L"", folder, L"", 0);
    client->AddFile(L"/get/missing.bin", L"", folder, L"", 0);
    Run(TRUE);

    EXPECT_EQ("0:10 0:12 1:10 1:12 2:10 2:13 0:14", rec.EventTrace()) << rec.StatusTrace();
    EXPECT_TRUE(SameBytes(Content(0, 50000), ReadFileBytes(folder + L"a.bin")));
    EXPECT_EQ("hello", ReadFileBytes(folder + L"b.txt"));
    EXPECT_FALSE(FileExists(folder + L"missing.bin"));
    _TIWEBGRABFILE file;
    ASSERT_TRUE(client->GetFileInfo(0, file));
    EXPECT_EQ(50000u, file.dwSize);
    // The size and time come from the server's listing, and the local file must carry the same
    // time.
    EXPECT_TRUE(file.ftTime.dwLowDateTime != 0 || file.ftTime.dwHighDateTime != 0);
    FILETIME local = LastWriteTime(folder + L"a.bin");
    EXPECT_EQ(0, ::CompareFileTime(&file.ftTime, &local));
    EXPECT_TRUE(rec.HasStatus(L"Opening Remotefile...(1 of 3)"));
    EXPECT_TRUE(rec.HasStatus(L"Reading Remotefile info...(1 of 3)"));

    std::vector<std::string> commands = FtpCommands(mark);
    EXPECT_TRUE(Contains(commands, "CWD /get/"));
    EXPECT_TRUE(Contains(commands, "RETR a.bin"));
    EXPECT_TRUE(ContainsPrefix(commands, GetParam().dataCommand));
    EXPECT_FALSE(ContainsPrefix(commands, GetParam().otherCommand));
}

// Runs the download test once in passive and once in active mode.
INSTANTIATE_TEST_SUITE_P(Modes, FtpDownload,
                         ::testing::Values(ModeCase{TRUE, "PASV", "PORT"}, ModeCase{FALSE, "PORT", "PASV"}));

// The name carries the process id and tick count, so an entry left by an earlier run cannot match.
TEST_F(FtpClient, DownloadsLeaveNothingInThePlatformCache)
{
    CString name;
    name.Format(L"cache-%lu-%lu.bin", ::GetCurrentProcessId(), ::GetTickCount());
    WriteFileBytes(FtpRoot() + name, Content(0, 70000));
    Logon();
    client->AddFile(L"/" + name, L"", folder, L"", 0);
    Run(TRUE);
    ASSERT_EQ("0:10 0:12 0:14", rec.EventTrace()) << rec.StatusTrace();
    EXPECT_TRUE(SameBytes(Content(0, 70000), ReadFileBytes(folder + name)));
    EXPECT_FALSE(CacheHolds(name));
}

// The local file does not exist, so the upload fails before any transfer and gives its reason as a
// status.
TEST_F(FtpClient, AnUploadThatCannotStartHasItsBeginEventAndSaysWhy)
{
    Logon();
    client->AddFile(L"/never.zip", L"missing.zip", folder, L"", 0);
    Run(FALSE);
    EXPECT_EQ("0:10 0:13 0:14", rec.EventTrace());
    EXPECT_TRUE(rec.HasStatus(L"Open Localfile failed.")) << rec.StatusTrace();
}

// The target folders do not exist yet, so the upload must create them with MKD. It then stores
// under a .tmp name and renames with RNFR/RNTO, leaving no .tmp behind.
TEST_F(FtpClient, UploadGoesToATemporaryNameThenIsRenamed)
{
    std::string data = Content(7, 30000);
    WriteFileBytes(folder + L"a.zip", data);
    Logon();
    size_t mark = FtpCommands().size();
    client->AddFile(L"/up/deep/a.zip", L"a.zip", folder, L"", 0);
    Run(FALSE);

    EXPECT_EQ("0:10 0:12 0:14", rec.EventTrace()) << rec.StatusTrace();
    EXPECT_FALSE(client->IsUploadJob() == FALSE);
    EXPECT_TRUE(SameBytes(data, ReadFileBytes(FtpRoot() + L"up\\deep\\a.zip")));
    EXPECT_FALSE(FileExists(FtpRoot() + L"up\\deep\\a.zip.tmp"));
    std::vector<std::string> commands = FtpCommands(mark);
    EXPECT_TRUE(Contains(commands, "STOR a.zip.tmp"));
    EXPECT_TRUE(Contains(commands, "RNFR a.zip.tmp"));
    EXPECT_TRUE(Contains(commands, "RNTO a.zip"));
    EXPECT_TRUE(ContainsPrefix(commands, "MKD /up"));
    _TIWEBGRABFILE file;
    ASSERT_TRUE(client->GetFileInfo(0, file));
    EXPECT_EQ(30000u, file.dwSize);
}

// With temporary names off, the file is stored under its final name and no rename is sent.
TEST_F(FtpClient, UploadWithoutTemporaryNameWritesTheFinalName)
{
    WriteFileBytes(folder + L"b.zip", "plain");
    Logon();
    client->EnableUseTempFile(FALSE);
    size_t mark = FtpCommands().size();
    client->AddFile(L"/b.zip", L"b.zip", folder, L"", 0);
    Run(FALSE);
    EXPECT_EQ("plain", ReadFileBytes(FtpRoot() + L"b.zip"));
    std::vector<std::string> commands = FtpCommands(mark);
    EXPECT_TRUE(Contains(commands, "STOR b.zip"));
    EXPECT_FALSE(ContainsPrefix(commands, "RNFR"));
}

TEST_F(FtpClient, StoppingAnUploadRemovesTheTemporaryFile)
{
    // 64 KiB/s: a 2 MiB upload is still running when it is stopped.
    WriteFileBytes(folder + L"slow.zip", Content(0, 2 * 1024 * 1024));
    // Uses the throttled server; its command log and disk are reached with the same true flag.
    Logon(true);
    size_t mark = FtpCommands(0, true).size();
    client->AddFile(L"/slow.zip", L"slow.zip", folder, L"", 0);
    ASSERT_TRUE(client->Start(FALSE));
    // Waits for the first progress event so the stop lands mid-transfer.
    ASSERT_TRUE(rec.PumpUntil([&] { return rec.Count(TIWEBGRAB_PROGRESS) > 0; }, 10000));
    DWORD start = ::GetTickCount();
    client->Stop();
    EXPECT_LT(::GetTickCount() - start, 1500u);
    // Destroying the engine waits for its worker. The pump afterwards delivers events still queued
    // for the window.
    client.reset();
    rec.PumpUntil([] { return false; }, 300);
    // Only the first two trace entries are compared, since what follows depends on when the stop
    // landed.
    EXPECT_EQ("0:10 0:13", rec.EventTrace().substr(0, 9));
    EXPECT_TRUE(rec.HasStatus(L"Transfer stopped.")) << rec.StatusTrace();
    EXPECT_FALSE(FileExists(FtpRoot(true) + L"slow.zip"));
    EXPECT_FALSE(FileExists(FtpRoot(true) + L"slow.zip.tmp"));
    // The temporary file is removed on the server with DELE, not left for the server to clean.
    EXPECT_TRUE(Contains(FtpCommands(mark, true), "DELE slow.zip.tmp"));
}

TEST_F(FtpClient, FolderAndFileOperations)
{
    Logon();
    CString root = FtpRoot();
    // Creates every missing level of the path.
    ASSERT_TRUE(client->CreateFtpFolder(L"/ops/y/z"));
    EXPECT_TRUE(FileExists(root + L"ops\\y\\z"));
    // Levels that exist are left alone.
    EXPECT_TRUE(client->CreateFtpFolder(L"/ops/y/z2"));
    EXPECT_TRUE(FileExists(root + L"ops\\y\\z2"));

    WriteFileBytes(root + L"ops\\y\\one.txt", "1");
    WriteFileBytes(root + L"ops\\y\\two.txt", "2");
    WriteFileBytes(root + L"ops\\y\\keep.dat", "k");
    EXPECT_TRUE(client->RemoveFtpFile(L"/ops/y/*.txt"));
    EXPECT_FALSE(FileExists(root + L"ops\\y\\one.txt"));
    EXPECT_FALSE(FileExists(root + L"ops\\y\\two.txt"));
    EXPECT_TRUE(FileExists(root + L"ops\\y\\keep.dat"));
    // The wildcard now matches nothing, and that counts as a failure.
    EXPECT_FALSE(client->RemoveFtpFile(L"/ops/y/*.txt"));

    EXPECT_TRUE(client->RenameFtpFile(L"/ops/y/keep.dat", L"/ops/kept.dat"));
    EXPECT_EQ("k", ReadFileBytes(root + L"ops\\kept.dat"));
    EXPECT_FALSE(client->RenameFtpFile(L"/ops/none.dat", L"/ops/other.dat"));

    EXPECT_TRUE(client->EnterFtpFolder(L"/ops/y"));
    EXPECT_FALSE(client->EnterFtpFolder(L"/ops/nothing"));

    // A folder that still has contents is refused without the recursive flag. With TRUE, the whole
    // tree and its files go.
    EXPECT_FALSE(client->RemoveFtpFolder(L"/ops/y", FALSE));
    EXPECT_TRUE(client->RemoveFtpFolder(L"/ops/y/z2", FALSE));
    EXPECT_FALSE(FileExists(root + L"ops\\y\\z2"));
    WriteFileBytes(root + L"ops\\y\\z\\deep.txt", "d");
    EXPECT_TRUE(client->RemoveFtpFolder(L"/ops", TRUE));
    EXPECT_FALSE(FileExists(root + L"ops"));
}

TEST_F(FtpClient, ListingReportsNamesKindsAndSizes)
{
    ::CreateDirectoryW(FtpRoot() + L"list", nullptr);
    ::CreateDirectoryW(FtpRoot() + L"list\\sub", nullptr);
    WriteFileBytes(FtpRoot() + L"list\\f.bin", Content(0, 1234));
    Logon();
    CFtpFileFind finder(client->GetConnection());
    ASSERT_TRUE(finder.FindFile(L"/list/*"));
    std::vector<std::wstring> seen;
    BOOL more = TRUE;
    // FindNextFile returns FALSE on the last entry, which is still valid, so each entry is handled
    // before the loop checks more.
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots())
            continue;
        seen.push_back(std::wstring(finder.GetFileName()) + (finder.IsDirectory() ? L"/" : L"") + L":" +
                       std::to_wstring(finder.IsDirectory() ? 0 : finder.GetLength()));
    }
    // The server's listing order is not fixed, so the names are sorted before comparing. Folders
    // get a '/' and a size of 0.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ((std::vector<std::wstring>{L"f.bin:1234", L"sub/:0"}), seen);
    finder.Close();
    // A pattern that matches nothing makes FindFile fail.
    EXPECT_FALSE(finder.FindFile(L"/list/*.none"));
}

} // namespace
