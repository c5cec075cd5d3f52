// PathsTest.cpp - CTiSplitPath: splitting, joining and FTP URLs.
#include <Orbal.h>

#include <gtest/gtest.h>

namespace {

// GetFullPath is expected to be drive plus dir, and GetFullName name plus ext.
struct SplitCase
{
    LPCTSTR path, drive, dir, name, ext;
};

const SplitCase kSplitCases[] = {
    {L"C:\\dir\\sub\\file.txt", L"C:", L"\\dir\\sub\\", L"file", L".txt"},
    {L"C:/dir/archive.tar.gz", L"C:", L"/dir/", L"archive.tar", L".gz"},
    {L"\\\\server\\share\\a.b", L"", L"\\\\server\\share\\", L"a", L".b"},
    {L"relative\\noext", L"", L"relative\\", L"noext", L""},
    {L"D:", L"D:", L"", L"", L""},
    {L"", L"", L"", L"", L""},
};

TEST(CTiSplitPath, SplitsIntoTheRuntimesFourParts)
{
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(::testing::Message() << "path " << c.path);
        CTiSplitPath split(c.path);
        EXPECT_STREQ(c.drive, split.GetDrive());
        EXPECT_STREQ(c.dir, split.GetDir());
        EXPECT_STREQ(c.name, split.GetFileName());
        EXPECT_STREQ(c.ext, split.GetExt());
        EXPECT_EQ(CString(c.drive) + c.dir, split.GetFullPath());
        EXPECT_EQ(CString(c.name) + c.ext, split.GetFullName());
        // The static forms must agree with the instance built from the same path.
        EXPECT_EQ(split.GetFullPath(), CTiSplitPath::GetFullPath(c.path));
        EXPECT_EQ(split.GetFullName(), CTiSplitPath::GetFullName(c.path));
        EXPECT_EQ(split.GetExt(), CTiSplitPath::GetExt(c.path));
    }
}

TEST(CTiSplitPath, NullPathAndResplitLeaveNoStaleParts)
{
    CTiSplitPath split(L"C:\\a\\b.txt");
    // A null path clears every part. Splitting again afterwards leaves no drive behind from the
    // earlier path.
    split.SplitPath(nullptr);
    EXPECT_TRUE(split.GetDrive().IsEmpty());
    EXPECT_TRUE(split.GetFullName().IsEmpty());
    split.SplitPath(L"x.y");
    EXPECT_TRUE(split.GetDrive().IsEmpty());
    EXPECT_STREQ(L"x.y", split.GetFullName());
}

TEST(CTiSplitPath, UnionPathFileDropsTrailingSeparatorsOfTheFolder)
{
    // Worked case: "C:\dir/\" loses no "/" because it ends in "\". Trimming "\" then gives
    // "C:\dir/", and joining gives "C:\dir/\a". An empty folder gives the file alone, with no
    // separator.
    struct Case { LPCTSTR folder, file, separator, expected; } cases[] = {
        {L"C:\\dir\\", L"a.txt", L"\\", L"C:\\dir\\a.txt"},
        {L"", L"a.txt", L"\\", L"a.txt"},
        {L"C:\\dir", L"a.txt", L"\\", L"C:\\dir\\a.txt"},
        {L"/pub/dir//", L"f.zip", L"/", L"/pub/dir/f.zip"},
        // "/" characters are trimmed first, then "\".
        {L"C:\\dir\\/", L"a", L"\\", L"C:\\dir\\a"},
        {L"C:\\dir/\\", L"a", L"\\", L"C:\\dir/\\a"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, CTiSplitPath::UnionPathFile(c.folder, c.file, c.separator)) << c.folder;
}

TEST(CTiSplitPath, ConvertsSeparatorsBothWays)
{
    EXPECT_STREQ(L"C:/a/b/", CTiSplitPath::WinPathToNetPath(L"C:\\a\\b\\"));
    EXPECT_STREQ(L"\\\\srv\\x", CTiSplitPath::NetPathToWinPath(L"//srv/x"));
}

TEST(CTiSplitPath, FolderListHoldsTheGrowingPrefixes)
{
    CStringArray folders;
    // Separators become "/". Each growing prefix starts and ends with "/", and the returned count
    // is the array's size after appending, as 4 in the next call shows.
    EXPECT_EQ(3, CTiSplitPath::GetFolderList(L"\\a\\b/c/", folders));
    ASSERT_EQ(3, folders.GetSize());
    EXPECT_STREQ(L"/a/", folders[0]);
    EXPECT_STREQ(L"/a/b/", folders[1]);
    EXPECT_STREQ(L"/a/b/c/", folders[2]);

    // Appends to what the array holds already.
    EXPECT_EQ(4, CTiSplitPath::GetFolderList(L"x", folders));
    EXPECT_STREQ(L"/x/", folders[3]);

    CStringArray none;
    // A path made only of separators adds nothing.
    EXPECT_EQ(0, CTiSplitPath::GetFolderList(L"//", none));
}

TEST(CTiSplitPath, UrlFileNameFillsAnEmptyNameFromTheUrl)
{
    CString name;
    // An empty name is filled from the URL's last segment. The folder works with or without a
    // trailing separator.
    EXPECT_STREQ(L"C:\\down\\setup.exe",
                 CTiSplitPath::Url_GetFileName(L"http://host/pub/setup.exe", L"C:\\down\\", name));
    EXPECT_STREQ(L"setup.exe", name);

    CString given(L"mine.bin");
    EXPECT_STREQ(L"C:\\down\\mine.bin", CTiSplitPath::Url_GetFileName(L"http://host/pub/setup.exe", L"C:\\down", given));
    EXPECT_STREQ(L"mine.bin", given);
}

TEST(CTiSplitPath, FtpUrlsLoseSchemeHostAndTrailingSlashes)
{
    // The scheme (in any case), host and port are dropped, "\" becomes "/", and trailing slashes
    // are trimmed. The folder keeps its trailing "/". With no path after the host, the host text
    // itself is left as the result.
    struct Case { LPCTSTR url, path, folder, file; } cases[] = {
        {L"ftp://host/dir/sub/f.zip", L"/dir/sub/f.zip", L"/dir/sub/", L"f.zip"},
        {L"FTP://host:21/dir/", L"/dir", L"/", L"dir"},
        {L"ftp://host\\a\\b.txt", L"/a/b.txt", L"/a/", L"b.txt"},
        {L"/already/a/path//", L"/already/a/path", L"/already/a/", L"path"},
        {L"ftp://hostonly", L"hostonly", L"", L"hostonly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "url " << c.url);
        EXPECT_STREQ(c.path, CTiSplitPath::Ftp_ParseUrl(c.url));
        // Starts as "stale" to show the call overwrites the folder, even with an empty one.
        CString folder(L"stale");
        EXPECT_STREQ(c.file, CTiSplitPath::Ftp_ParseFolderAndFile(c.url, folder));
        EXPECT_STREQ(c.folder, folder);
    }
}

} // namespace
