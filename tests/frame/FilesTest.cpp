// FilesTest.cpp - file and folder functions against the Wine prefix's real
// file system and recycle bin.
#include <Orbal.h>

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstdlib>

namespace {

// A fresh folder under the temporary folder, removed with everything in it
// at the end of each test.
class FilesTest : public ::testing::Test
{
protected:
    // Each test gets its own folder, named from the temporary path, the process id and a counter
    // that grows per test. Tests run one after another, or separate processes, therefore never
    // share a folder. The first test uses serial 1.
    void SetUp() override
    {
        TCHAR temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        m_root.Format(L"%sorbal_files_%lu_%lu", temp, ::GetCurrentProcessId(), ++s_serial);
        ASSERT_TRUE(::CreateDirectoryW(m_root, nullptr));
    }
    // TRUE removes the root folder as well as its contents (compare the tree test below, where
    // FALSE keeps the folder). This cleans up even after a failed test.
    void TearDown() override { tiRemoveDirectory(m_root, TRUE); }

    // The part after the root may use either separator. Several tests pass "/" on purpose.
    CString Path(LPCTSTR relative) const { return m_root + L"\\" + relative; }

    // CFile::modeCreate truncates a file that already exists. The text is written without its
    // terminator, so "12345" gives a 5-byte file.
    static void MakeFile(const CString& path, const char* text = "data")
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write(text, UINT(strlen(text)));
    }

    // Any attributes count, so this is true for folders as well as files.
    static bool Exists(const CString& path) { return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

    CString m_root;
    // Shared by every fixture instance in the process, which is what keeps the folder names apart.
    static inline unsigned long s_serial = 0;
};

TEST_F(FilesTest, FileListHoldsSortedFullPathsOfFilesOnly)
{
    ASSERT_TRUE(::CreateDirectoryW(Path(L"data"), nullptr));
    for (LPCTSTR name : {L"b.txt", L"a.txt", L"B.log", L"_x.txt"})
        MakeFile(Path(L"data\\") + name);
    ASSERT_TRUE(::CreateDirectoryW(Path(L"data\\sub"), nullptr));
    MakeFile(Path(L"data\\sub\\deep.txt"));

    // The list already holds an entry before the call. It is kept and included in the returned
    // count: 4 files plus 1 kept entry gives 5. The subfolder and its file are left out.
    std::vector<std::wstring> list{L"zzz-kept"};
    // A folder given with a mixed trailing separator is listed with "\".
    EXPECT_EQ(5, tiGetFileList(Path(L"data/"), L"*.*", list));
    const std::wstring base = std::wstring(Path(L"data\\"));
    // The order is by code unit, not by case-folded name: 'B' (0x42) < '_' (0x5F) < 'a' < 'b'. The
    // kept entry ends up last.
    std::vector<std::wstring> expected{base + L"B.log", base + L"_x.txt", base + L"a.txt", base + L"b.txt",
                                       L"zzz-kept"};
    EXPECT_EQ(expected, list);

    std::vector<std::wstring> texts;
    // A doubled trailing separator is accepted too. "*.txt" matches a.txt, b.txt and _x.txt, which
    // gives 3.
    EXPECT_EQ(3, tiGetFileList(Path(L"data\\\\"), L"*.txt", texts));
    std::vector<std::wstring> none;
    // A missing folder gives 0 and adds nothing.
    EXPECT_EQ(0, tiGetFileList(Path(L"missing"), L"*.*", none));

    // A relative folder still gives full paths.
    TCHAR saved[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, saved);
    // The process's current folder is changed here and restored before any expectation runs, so a
    // failed check cannot leave it changed for later tests.
    ASSERT_TRUE(::SetCurrentDirectoryW(m_root));
    std::vector<std::wstring> relative;
    // "data\sub\.." resolves back to data. The result is absolute and has no dot segments, as the
    // expected base+"B.log" shows.
    const int count = tiGetFileList(L"data\\sub\\..", L"*.log", relative);
    ::SetCurrentDirectoryW(saved);
    EXPECT_EQ(1, count);
    EXPECT_EQ(std::vector<std::wstring>{base + L"B.log"}, relative);
}

TEST_F(FilesTest, FolderListHoldsSortedNamesOfFoldersOnly)
{
    for (LPCTSTR name : {L"zeta", L"Alpha", L"beta"})
        ASSERT_TRUE(::CreateDirectoryW(Path(name), nullptr));
    MakeFile(Path(L"file.txt"));

    std::vector<std::wstring> list;
    // Only folder names come back, not full paths, and file.txt is skipped. 'A' (0x41) sorts
    // before 'b' and 'z'.
    EXPECT_EQ(3, tiGetFolderList(m_root, L"*", list));
    EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"beta", L"zeta"}), list);
}

TEST_F(FilesTest, CreateDirectoryBuildsEveryMissingLevel)
{
    // Mixed separators and a trailing separator are accepted. All three missing levels are made.
    EXPECT_TRUE(tiCreateDirectory(Path(L"one\\two/three\\")));
    EXPECT_TRUE(tiGetFileStatus(Path(L"one\\two\\three")));
    // Existing folders are fine.
    EXPECT_TRUE(tiCreateDirectory(Path(L"one\\two")));

    // A file standing where a folder should be: the tree cannot be made.
    MakeFile(Path(L"blocker"));
    // Fails because a file named blocker sits where the first folder would have to be.
    EXPECT_FALSE(tiCreateDirectory(Path(L"blocker\\inner")));
    // A path that names an existing file is not taken as an existing folder.
    EXPECT_FALSE(tiCreateDirectory(Path(L"blocker")));
    EXPECT_FALSE(tiCreateDirectory(L""));

    // Relative paths get their first folder too.
    TCHAR saved[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, saved);
    ASSERT_TRUE(::SetCurrentDirectoryW(m_root));
    // The result is kept in a variable so the current folder can be restored before checking it.
    const BOOL relative = tiCreateDirectory(L"rel/a\\b");
    ::SetCurrentDirectoryW(saved);
    EXPECT_TRUE(relative);
    EXPECT_TRUE(tiGetFileStatus(Path(L"rel\\a\\b")));
}

TEST_F(FilesTest, RemoveDirectoryDeletesTheWholeTree)
{
    ASSERT_TRUE(tiCreateDirectory(Path(L"tree\\a\\b\\c")));
    MakeFile(Path(L"tree\\top.txt"));
    MakeFile(Path(L"tree\\a\\b\\c\\leaf.txt"));
    MakeFile(Path(L"tree\\a\\mid.txt"));

    // With FALSE the contents go but the named folder stays. The trailing "/" is accepted.
    EXPECT_TRUE(tiRemoveDirectory(Path(L"tree/"), FALSE));
    EXPECT_TRUE(Exists(Path(L"tree")));
    std::vector<std::wstring> left;
    // Both calls use the same vector. The file call adds nothing, so the folder count of 0 still
    // means nothing is left.
    EXPECT_EQ(0, tiGetFileList(Path(L"tree"), L"*.*", left));
    EXPECT_EQ(0, tiGetFolderList(Path(L"tree"), L"*.*", left));

    // A file that cannot be deleted makes the removal fail, and it stays.
    MakeFile(Path(L"tree\\locked.txt"));
    // Share mode 0 blocks deletion while this handle stays open.
    HANDLE locked = ::CreateFileW(Path(L"tree\\locked.txt"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);
    MakeFile(Path(L"tree\\free.txt"));
    // The removal goes on past the failure: free.txt is deleted even though locked.txt is not, and
    // the overall result is still false.
    EXPECT_FALSE(tiRemoveDirectory(Path(L"tree"), FALSE));
    EXPECT_TRUE(Exists(Path(L"tree\\locked.txt")));
    EXPECT_FALSE(Exists(Path(L"tree\\free.txt")));
    ::CloseHandle(locked);

    MakeFile(Path(L"tree\\again.txt"));
    // After the handle is closed, TRUE removes the folder itself too.
    EXPECT_TRUE(tiRemoveDirectory(Path(L"tree"), TRUE));
    EXPECT_FALSE(Exists(Path(L"tree")));
    // A second removal of the folder that is now gone fails rather than reporting success.
    EXPECT_FALSE(tiRemoveDirectory(Path(L"tree"), TRUE));
}

// A variable that tools/test-volumes.sh sets for the run; empty when absent.
CString Variable(LPCTSTR name)
{
    TCHAR value[MAX_PATH] = {};
    // GetEnvironmentVariableW returns 0 when the variable is unset. When the buffer is too small
    // it returns the size it needs, which is MAX_PATH or more. Both cases give an empty string.
    const DWORD n = ::GetEnvironmentVariableW(name, value, MAX_PATH);
    return n > 0 && n < MAX_PATH ? CString(value) : CString();
}

// Roots in every spelling are refused, each checked by its canaries still
// being there: a drive letter mapped onto a canary folder, a share mapped
// onto another, and a small disk mounted on a folder of the host, all set up
// in the test prefix by tools/test-volumes.sh. Folders inside them go.
TEST_F(FilesTest, RemoveDirectoryRefusesVolumeMountAndShareRootsInEverySpelling)
{
    const CString drive = Variable(L"ORBAL_CANARY_DRIVE");   // O:
    const CString share = Variable(L"ORBAL_CANARY_SHARE");   // \\orbal-canary\share
    if (drive.IsEmpty() || share.IsEmpty())
        GTEST_SKIP() << "no canary drive or share in this prefix (tools/run-tests.sh maps them)";
    // d is the drive letter alone. s is the share without its leading "\\", and fwd is the same
    // text with "/" separators.
    const CString d = drive.Left(1);
    const CString s = share.Mid(2);                          // orbal-canary\share
    CString fwd(s);
    fwd.Replace(L'\\', L'/');
    // path is where the canaries are planted. Every entry in spellings names that same root and
    // must be refused.
    struct Root { CString path; std::vector<CString> spellings; };
    std::vector<Root> roots = {
        {drive, {d + L":", d + L":\\", d + L":/", d + L":\\/", d + L":/\\", d + L":\\\\", d + L":\\.\\",
                 d + L":\\sub\\..", d + L":/sub/../", d + L":\\sub\\.\\..\\.", L"\\\\?\\" + d + L":\\",
                 L"\\\\?\\" + d + L":", L"\\\\.\\" + d + L":\\", L"\\\\.\\" + d + L":", L"//?/" + d + L":/",
                 L"//./" + d + L":/", L"\\\\?\\" + d + L":\\sub\\..", L"\\\\.\\" + d + L":\\sub\\..\\"}},
        {share, {share, share + L"\\", share + L"/", L"//" + fwd + L"/", share + L"\\sub\\..", share + L"\\.",
                 share + L"\\sub\\..\\sub\\..\\", L"\\\\?\\UNC\\" + s, L"\\\\?\\UNC\\" + s + L"\\",
                 L"\\\\?\\UNC\\" + s + L"\\sub\\..", L"\\\\.\\UNC\\" + s + L"\\", L"//?/UNC/" + fwd + L"/"}},
    };
    const CString disk = Variable(L"ORBAL_SMALL_DISK");          // P:, a mounted disk
    const CString mountPoint = Variable(L"ORBAL_MOUNT_POINT");   // the same disk as a folder of Z:
    // The mounted disk is checked only when both variables are set. Otherwise only the drive and
    // the share are covered.
    if (!disk.IsEmpty() && !mountPoint.IsEmpty()) {
        roots.push_back({disk, {disk, disk + L"\\", L"\\\\?\\" + disk + L"\\", mountPoint, mountPoint + L"\\",
                                mountPoint + L"\\sub\\..", L"\\\\?\\" + mountPoint + L"\\"}});
    }

    for (const Root& root : roots) {
        // sub can be left over from an earlier run, so ERROR_ALREADY_EXISTS counts as success.
        ASSERT_TRUE(::CreateDirectoryW(root.path + L"\\sub", nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS)
            << LPCTSTR(root.path);
        MakeFile(root.path + L"\\canary.txt");
        MakeFile(root.path + L"\\sub\\canary.txt");
        for (const CString& spelling : root.spellings) {
            EXPECT_FALSE(tiRemoveDirectory(spelling, FALSE)) << LPCTSTR(spelling);
            EXPECT_FALSE(tiRemoveDirectory(spelling, TRUE)) << LPCTSTR(spelling);
            // ASSERT stops the test at the first spelling that emptied a root. Later spellings
            // would otherwise be tested against a root that no longer has its canaries.
            ASSERT_TRUE(Exists(root.path + L"\\canary.txt")) << "emptied through " << LPCTSTR(spelling);
            ASSERT_TRUE(Exists(root.path + L"\\sub\\canary.txt")) << "emptied through " << LPCTSTR(spelling);
        }
        // A folder inside the volume goes, in a device spelling too.
        const CString inside = root.path[0] == L'\\' ? L"\\\\?\\UNC\\" + root.path.Mid(2) + L"\\sub"
                                                      : L"\\\\?\\" + root.path + L"\\sub";
        EXPECT_TRUE(tiRemoveDirectory(inside, TRUE)) << LPCTSTR(inside);
        EXPECT_FALSE(Exists(root.path + L"\\sub")) << LPCTSTR(inside);
        // Only sub and its canary go; the top-level canary stays. It is then deleted by hand so
        // the next run starts from the same state.
        EXPECT_TRUE(Exists(root.path + L"\\canary.txt"));
        ::DeleteFileW(root.path + L"\\canary.txt");
    }
}

// Nothing removed is never reported as done.
TEST_F(FilesTest, RemoveDirectoryFailsForWhatIsNotThere)
{
    MakeFile(Path(L"file.txt"));
    // The list covers a host that does not exist, folders that are missing, a plain file, a device
    // name and an object-namespace path. Each must fail in both modes.
    for (const CString& path : {CString(L"\\\\nosuchhost\\share"), CString(L"\\\\nosuchhost\\share\\dir"),
                                CString(L"\\\\?\\UNC\\nosuchhost\\share\\dir"), Path(L"missing"),
                                Path(L"missing\\deeper\\"), Path(L"file.txt"), CString(L"\\\\.\\NUL"),
                                CString(L"\\\\?\\GLOBALROOT\\Device")}) {
        EXPECT_FALSE(tiRemoveDirectory(path, FALSE)) << LPCTSTR(path);
        EXPECT_FALSE(tiRemoveDirectory(path, TRUE)) << LPCTSTR(path);
    }
    // Neither mode deleted the plain file.
    EXPECT_TRUE(Exists(Path(L"file.txt")));
}

// Wine 8's CreateSymbolicLinkW reports success and makes nothing, so this
// runs only where the system makes real directory links.
TEST_F(FilesTest, RemoveDirectoryRemovesLinksWithoutFollowingThem)
{
    ASSERT_TRUE(tiCreateDirectory(Path(L"target")));
    MakeFile(Path(L"target\\keep.txt"));
    ASSERT_TRUE(tiCreateDirectory(Path(L"tree")));
    const auto makeLink = [this](LPCTSTR name) {
        // A reported success is not trusted on its own. The new path must also carry the
        // reparse-point attribute.
        if (!::CreateSymbolicLinkW(Path(name), Path(L"target"), SYMBOLIC_LINK_FLAG_DIRECTORY))
            return false;
        const DWORD attributes = ::GetFileAttributesW(Path(name));
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    };
    if (!makeLink(L"tree\\link") || !makeLink(L"direct"))
        GTEST_SKIP() << "this system makes no directory symbolic links";

    // The tree holds a link to target. Removing the tree deletes the link without removing
    // target's contents.
    EXPECT_TRUE(tiRemoveDirectory(Path(L"tree"), TRUE));
    EXPECT_FALSE(Exists(Path(L"tree")));
    EXPECT_TRUE(Exists(Path(L"target\\keep.txt")));

    // A link named directly is not emptied either.
    EXPECT_FALSE(tiRemoveDirectory(Path(L"direct\\"), FALSE));
    EXPECT_TRUE(Exists(Path(L"target\\keep.txt")));
    // TRUE deletes the link itself, while target and its file stay.
    EXPECT_TRUE(tiRemoveDirectory(Path(L"direct\\"), TRUE));
    EXPECT_FALSE(Exists(Path(L"direct")));
    EXPECT_TRUE(Exists(Path(L"target\\keep.txt")));
}

TEST_F(FilesTest, FileSizeIsExactBeyondTwoGibibytes)
{
    // 3 GiB + 5 is 3,221,225,477 bytes. That is above the largest signed 32-bit value,
    // 2,147,483,647, so a size carried through a signed 32-bit type would not match.
    const ULONGLONG size = 3ULL * 1024 * 1024 * 1024 + 5;
    {
        CFile file(Path(L"big.bin"), CFile::modeCreate | CFile::modeWrite);
        file.SetLength(size);   // sparse on the host file system
    }
    EXPECT_EQ(size, tiGetFileSize(Path(L"big.bin")));
    MakeFile(Path(L"small.txt"), "12345");
    EXPECT_EQ(5u, tiGetFileSize(Path(L"small.txt")));
    // A missing file gives 0xFFFFFFFF, not 0.
    EXPECT_EQ(0xFFFFFFFFu, tiGetFileSize(Path(L"missing.txt")));
    EXPECT_TRUE(tiGetFileStatus(Path(L"small.txt")));
    EXPECT_TRUE(tiGetFileStatus(m_root));
    EXPECT_FALSE(tiGetFileStatus(Path(L"missing.txt")));
}

TEST_F(FilesTest, SetFileTimeWritesAllThreeTimes)
{
    MakeFile(Path(L"dated.txt"));
    // The fields are year, month, day of week, day, hour, minute, second and milliseconds.
    // SystemTimeToFileTime ignores the day of week.
    SYSTEMTIME st = {2009, 7, 0, 14, 8, 30, 15, 0};
    FILETIME when, later;
    ::SystemTimeToFileTime(&st, &when);
    st.wYear = 2010;
    ::SystemTimeToFileTime(&st, &later);

    for (const CString& path : {Path(L"dated.txt"), m_root}) {
        SCOPED_TRACE(::testing::Message() << (LPCTSTR)path);
        // Only the third time differs, so this pins the third argument as the last-write time. The
        // first two are equal and cannot be told apart here.
        ASSERT_TRUE(tiSetFileTime(path, when, when, later));
        WIN32_FILE_ATTRIBUTE_DATA data;
        ASSERT_TRUE(::GetFileAttributesExW(path, GetFileExInfoStandard, &data));
        EXPECT_EQ(0, ::CompareFileTime(&later, &data.ftLastWriteTime));
        CFileStatus status;
        ASSERT_TRUE(CFile::GetStatus(path, status));
        // CTime keeps whole seconds. This matches because the milliseconds are 0.
        EXPECT_EQ(CTime(later), status.m_mtime);
        EXPECT_EQ(CTime(when), status.m_atime);
    }
    // Setting times on a missing file fails.
    EXPECT_FALSE(tiSetFileTime(Path(L"missing.txt"), when, when, when));
}

TEST_F(FilesTest, RecycledFilesGoToTheTrashPermanentOnesVanish)
{
    // The test runner points Wine's XDG trash into the build tree. Wine makes
    // the Trash folder itself but not the folder that holds it.
    const wchar_t* xdg = _wgetenv(L"XDG_DATA_HOME");
    CString trash;
    // Only an absolute Unix path is used. NetPathToWinPath turns its "/" into "\", and "Z:" is put
    // in front, so /build/xdg becomes Z:\build\xdg.
    if (xdg != nullptr && *xdg == '/') {
        CString dataHome = CString(L"Z:") + CTiSplitPath::NetPathToWinPath(xdg);
        ASSERT_TRUE(tiCreateDirectory(dataHome));
        trash = dataHome + L"\\Trash\\";
    }

    MakeFile(Path(L"recycled_orbal.txt"));
    MakeFile(Path(L"gone_orbal.txt"));
    EXPECT_TRUE(tiRecycleFile(Path(L"recycled_orbal.txt"), FALSE));
    EXPECT_FALSE(Exists(Path(L"recycled_orbal.txt")));
    // FALSE sends the file to the trash. TRUE deletes it for good.
    EXPECT_TRUE(tiRecycleFile(Path(L"gone_orbal.txt"), TRUE));
    EXPECT_FALSE(Exists(Path(L"gone_orbal.txt")));
    EXPECT_FALSE(tiRecycleFile(Path(L"never_there.txt"), FALSE));

    // The skip comes after the recycle checks, so those still run when the variable is unset.
    if (trash.IsEmpty())
        GTEST_SKIP() << "XDG_DATA_HOME is not set; the trash's contents were not checked";
    // The recycled file appears under files\, and a matching .trashinfo record appears under
    // info\. The permanently deleted file appears in neither.
    EXPECT_TRUE(Exists(trash + L"files\\recycled_orbal.txt"));
    EXPECT_TRUE(Exists(trash + L"info\\recycled_orbal.txt.trashinfo"));
    EXPECT_FALSE(Exists(trash + L"files\\gone_orbal.txt"));
    ::DeleteFileW(trash + L"files\\recycled_orbal.txt");
    ::DeleteFileW(trash + L"info\\recycled_orbal.txt.trashinfo");
}

TEST(FileFolders, AppPathIsTheModulesFolder)
{
    TCHAR exe[MAX_PATH];
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    CString expected(exe);
    // Keeping the length up to and including the last "\" keeps the trailing separator, which
    // tiGetAppPath is expected to include.
    expected = expected.Left(expected.ReverseFind('\\') + 1);
    EXPECT_EQ(expected, tiGetAppPath());
    // Passing the Orbal.dll module handle gives the same folder, so the test expects the DLL
    // beside the test executable.
    EXPECT_EQ(expected, tiGetAppPath(::GetModuleHandleW(L"Orbal.dll")));

    CString appData = tiGetSpecialFolderLocation(CSIDL_APPDATA);
    EXPECT_FALSE(appData.IsEmpty());
    EXPECT_TRUE(tiGetFileStatus(appData));
}

} // namespace
