// AtomicSaveTest.cpp - CTiAtomicSave: a new or replaced file, what the old
// file hands on, targets that refuse to be replaced, appending, and the
// temporary file never outliving a failed save.
#include <Orbal.h>

#include <gtest/gtest.h>

#include <FileBytes.h>

#include <string>
#include <vector>

namespace {

class AtomicSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TCHAR temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        m_root.Format(L"%sorbal_save_%lu", temp, ::GetCurrentProcessId());
        tiRemoveDirectory(m_root, TRUE);
        ASSERT_TRUE(::CreateDirectoryW(m_root, nullptr));
        m_target = m_root + L"\\settings.dat";
    }
    void TearDown() override
    {
        ::SetFileAttributesW(m_target, FILE_ATTRIBUTE_NORMAL);
        tiRemoveDirectory(m_root, TRUE);
    }

    static bool Save(LPCTSTR path, const std::string& bytes, DWORD* error = nullptr)
    {
        return CTiAtomicSave::SaveFile(path, bytes.data(), static_cast<DWORD>(bytes.size()), error);
    }

    // Every name in the folder but the target's.
    std::vector<std::wstring> Others() const
    {
        std::vector<std::wstring> names;
        tiGetFileList(m_root, L"*", names);
        std::erase(names, std::wstring(m_target));
        return names;
    }

    CString m_root;
    CString m_target;
};

TEST_F(AtomicSave, CreatesAndReplacesWholeFiles)
{
    EXPECT_TRUE(Save(m_target, "first"));
    EXPECT_EQ("first", ReadFileBytes(m_target));
    EXPECT_TRUE(Save(m_target, "second, longer"));
    EXPECT_EQ("second, longer", ReadFileBytes(m_target));
    EXPECT_TRUE(Save(m_target, ""));
    EXPECT_EQ("", ReadFileBytes(m_target));
    EXPECT_TRUE(Others().empty());

    // Writes in pieces, and a temporary file that is never committed goes.
    {
        CTiAtomicSave save(m_target);
        ASSERT_TRUE(save.Open());
        EXPECT_TRUE(save.Write("a", 1));
        EXPECT_TRUE(save.Write("bc", 2));
        EXPECT_EQ(1u, Others().size());
        EXPECT_EQ("", ReadFileBytes(m_target));
        EXPECT_TRUE(save.Commit());
        EXPECT_EQ(0u, save.GetError());
    }
    EXPECT_EQ("abc", ReadFileBytes(m_target));
    {
        CTiAtomicSave abandoned(m_target);
        ASSERT_TRUE(abandoned.Open());
        abandoned.Write("lost", 4);
    }
    EXPECT_EQ("abc", ReadFileBytes(m_target));
    EXPECT_TRUE(Others().empty());
}

TEST_F(AtomicSave, AppendingStartsFromTheOldBytes)
{
    ASSERT_TRUE(Save(m_target, "old;"));
    CTiAtomicSave save(m_target);
    ASSERT_TRUE(save.Open(true));
    ASSERT_TRUE(save.Write("new", 3));
    ASSERT_TRUE(save.Commit());
    EXPECT_EQ("old;new", ReadFileBytes(m_target));

    CTiAtomicSave fresh(m_root + L"\\fresh.dat");   // nothing to keep
    ASSERT_TRUE(fresh.Open(true));
    ASSERT_TRUE(fresh.Write("x", 1));
    ASSERT_TRUE(fresh.Commit());
    EXPECT_EQ("x", ReadFileBytes(m_root + L"\\fresh.dat"));
}

// A writer that opens files by name writes the temporary file between
// Release and Commit.
TEST_F(AtomicSave, WritersByNameUseTheTemporaryPath)
{
    CTiAtomicSave save(m_target);
    ASSERT_TRUE(save.Open());
    ASSERT_TRUE(save.Release());
    CTiBuffer buffer;
    buffer.Write("by name");
    ASSERT_TRUE(buffer.WriteFile(save.GetTempPath()));
    ASSERT_TRUE(save.Commit());
    EXPECT_EQ("by name", ReadFileBytes(m_target));
    EXPECT_TRUE(Others().empty());
}

// The new file keeps the old one's hidden and system attributes; a read-only
// target and one held open without shared deletion are refused and stay
// whole, and the failure names the reason.
TEST_F(AtomicSave, TargetsKeepAttributesAndRefusalsLeaveThemWhole)
{
    ASSERT_TRUE(Save(m_target, "hidden"));
    ASSERT_TRUE(::SetFileAttributesW(m_target, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    EXPECT_TRUE(Save(m_target, "still hidden"));
    EXPECT_EQ("still hidden", ReadFileBytes(m_target));
    const DWORD attributes = ::GetFileAttributesW(m_target);
    EXPECT_EQ(DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
              attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));

    ASSERT_TRUE(::SetFileAttributesW(m_target, FILE_ATTRIBUTE_READONLY));
    DWORD error = 0;
    EXPECT_FALSE(Save(m_target, "refused", &error));
    EXPECT_EQ(DWORD(ERROR_ACCESS_DENIED), error);
    EXPECT_EQ("still hidden", ReadFileBytes(m_target));
    ASSERT_TRUE(::SetFileAttributesW(m_target, FILE_ATTRIBUTE_NORMAL));

    HANDLE locked = ::CreateFileW(m_target, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);
    CTiAtomicSave save(m_target);
    ASSERT_TRUE(save.Open());
    ASSERT_TRUE(save.Write("refused", 7));
    EXPECT_FALSE(save.Commit());
    EXPECT_NE(0u, save.GetError());
    EXPECT_FALSE(save.GetErrorText().IsEmpty());
    ::CloseHandle(locked);
    EXPECT_EQ("still hidden", ReadFileBytes(m_target));
    EXPECT_TRUE(Others().empty());

    // A target that is a folder, or in a folder that does not exist.
    ASSERT_TRUE(::CreateDirectoryW(m_root + L"\\folder", nullptr));
    EXPECT_FALSE(Save(m_root + L"\\folder", "x"));
    EXPECT_FALSE(Save(m_root + L"\\missing\\file.dat", "x", &error));
    EXPECT_EQ(DWORD(ERROR_PATH_NOT_FOUND), error);
    EXPECT_FALSE(Save(L"", "x"));
}

// A save killed after creating its temporary file leaves it; the next save
// of the same file deletes it, and nothing else.
TEST_F(AtomicSave, NextSaveClearsWhatAKilledOneLeft)
{
    ASSERT_TRUE(Save(m_target, "old"));
    for (LPCTSTR name : {L"settings.dat.~0123ABCD.tmp", L"settings.dat.~DEADBEEF.tmp", L"settings.dat.~1.tmp",
                         L"other.dat.~0123ABCD.tmp", L"settings.dat.~0123ABCD.tmp.keep"}) {
        CTiBuffer buffer;
        buffer.Write("left");
        ASSERT_TRUE(buffer.WriteFile(m_root + L"\\" + name));
    }
    ASSERT_TRUE(Save(m_target, "new"));
    const std::wstring base = std::wstring(m_root) + L"\\";
    EXPECT_EQ((std::vector<std::wstring>{base + L"other.dat.~0123ABCD.tmp", base + L"settings.dat.~0123ABCD.tmp.keep",
                                         base + L"settings.dat.~1.tmp"}),
              Others());
}

} // namespace
