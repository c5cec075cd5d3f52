// FileCipherTest.cpp - CTiEncryption::GoFile with CTiEtnDes: the file layout
// (plain prefix, whole blocks, plain tail), round trips, in-place
// transformation and its failure cases.
#include "TempFolder.h"

#include <Orbal.h>
#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <string>
#include <thread>
#include <vector>

namespace {

// An 8-byte and a 16-byte key: every file case runs under both lengths.
const std::vector<BYTE> kSingleKey = {'O', 'r', 'b', 'a', 'l', 'K', 'e', 'y'};
const std::vector<BYTE> kTripleKey = {'O', 'r', 'b', 'a', 'l', 'K', 'e', 'y', 't', 'r', 'i', 'p', 'l', 'e', '!', '!'};

// What the encrypted file must hold: the prefix plain (when it fits), whole
// blocks encrypted one by one, the short tail plain.
std::vector<BYTE> ExpectedCipher(const std::vector<BYTE>& plain, const std::vector<BYTE>& key, DWORD prefix)
{
    std::vector<BYTE> expected = plain;
    // A prefix of zero or past the end of the file means encryption starts at byte 0. For size
    // 100, prefix 101 starts at 0, while prefix 100 starts at 100, so no block fits and the whole
    // file stays plain.
    const size_t start = prefix != 0 && prefix <= plain.size() ? prefix : 0;
    CTiEtnDes des;
    // Only whole blocks are transformed; a tail shorter than 8 bytes stays a copy of the plain
    // bytes. For size 13 and prefix 3, the block at 3 covers bytes 3 to 10, and 11 to 13 fails the
    // test, so bytes 11 and 12 stay plain.
    for (size_t at = start; at + 8 <= plain.size(); at += 8)
        des.Startup(&expected[at], &plain[at], 8, key.data(), static_cast<int>(key.size()), FALSE);
    return expected;
}

class FileCipherTest : public ::testing::Test
{
protected:
    // A fresh folder for each test, emptied and removed when the fixture is destroyed.
    TempFolder m_folder;
    CTiEtnDes m_des;
};

TEST_F(FileCipherTest, EncryptsBlocksBetweenPlainPrefixAndTailAndRestores)
{
    // The cases cover an empty file, a file shorter than one block, partial tails, a prefix equal
    // to and longer than the file, sizes just past multiples of 65536 and a prefix longer than
    // 65536.
    const struct
    {
        size_t size;
        DWORD prefix;
    } cases[] = {
        {0, 0}, {5, 0}, {13, 0}, {13, 3}, {64, 0}, {100, 10}, {100, 101}, {100, 100},
        {65536 + 3, 0}, {65536 * 3 + 5, 17}, {200001, 65536 + 1},
    };
    for (const auto& key : {kSingleKey, kTripleKey}) {
        for (const auto& c : cases) {
            // Labels any failure inside the loops with the case and key length that produced it.
            SCOPED_TRACE(testing::Message() << "size " << c.size << ", prefix " << c.prefix << ", key "
                                            << key.size());
            const std::wstring source = m_folder.Path(L"plain.bin"), coded = m_folder.Path(L"coded.bin"),
                               back = m_folder.Path(L"back.bin");
            // Seeded by the size, so each case writes different contents.
            const std::vector<BYTE> plain = PatternBytes(c.size, static_cast<unsigned>(c.size));
            WriteFileBytes(source, plain);
            const int keyLength = static_cast<int>(key.size());
            // The two-path form takes source, target, key, key length, the decrypt flag and the
            // plain prefix length.
            ASSERT_TRUE(m_des.GoFile(source.c_str(), coded.c_str(), key.data(), keyLength, FALSE, c.prefix));
            EXPECT_EQ(ExpectedCipher(plain, key, c.prefix), ReadFileBytes(coded));
            // Decrypting with TRUE and the same prefix must give back the original bytes exactly.
            ASSERT_TRUE(m_des.GoFile(coded.c_str(), back.c_str(), key.data(), keyLength, TRUE, c.prefix));
            EXPECT_EQ(plain, ReadFileBytes(back));
        }
    }
}

TEST_F(FileCipherTest, OverwritesALongerTarget)
{
    const std::wstring source = m_folder.Path(L"short.bin"), target = m_folder.Path(L"long.bin");
    WriteFileBytes(source, PatternBytes(20));
    WriteFileBytes(target, PatternBytes(5000));
    ASSERT_TRUE(m_des.GoFile(source.c_str(), target.c_str(), kSingleKey.data(), 8, FALSE));
    // The target must end at 20 bytes, so none of the older 5000 bytes may remain after the
    // written data.
    EXPECT_EQ(20u, ReadFileBytes(target).size());
}

TEST_F(FileCipherTest, InPlaceRoundTripLeavesNoTemporaryFile)
{
    // The test needs a file name outside ASCII, so it cannot run where such names are lost.
    if (!m_folder.CanStore(L"\u6587\u4ef6\u00e9"))
        GTEST_SKIP() << "the host locale cannot store file names outside ASCII";
    const std::wstring path = m_folder.Path(L"\u6587\u4ef6 \u00e9t\u00e9.dat");
    const std::vector<BYTE> plain = PatternBytes(70001, 9);
    WriteFileBytes(path, plain);
    // The one-path form transforms the file in place, keeping the first 7 of 70001 bytes plain.
    ASSERT_TRUE(m_des.GoFile(path.c_str(), kTripleKey.data(), 16, FALSE, 7));
    EXPECT_EQ(ExpectedCipher(plain, kTripleKey, 7), ReadFileBytes(path));
    // Nothing named after the file with ".tmp" may remain once the in-place call returns.
    EXPECT_FALSE(FileExists(path + L".tmp"));
    ASSERT_TRUE(m_des.GoFile(path.c_str(), kTripleKey.data(), 16, TRUE, 7));
    EXPECT_EQ(plain, ReadFileBytes(path));
}

TEST_F(FileCipherTest, MissingSourceFailsAndCreatesNothing)
{
    const std::wstring missing = m_folder.Path(L"missing.bin"), target = m_folder.Path(L"target.bin");
    // Both forms must fail on a missing source, and neither may leave a target or a ".tmp" file
    // behind.
    EXPECT_FALSE(m_des.GoFile(missing.c_str(), target.c_str(), kSingleKey.data(), 8, FALSE));
    EXPECT_FALSE(FileExists(target));
    EXPECT_FALSE(m_des.GoFile(missing.c_str(), kSingleKey.data(), 8, FALSE));
    EXPECT_FALSE(FileExists(missing + L".tmp"));
}

TEST_F(FileCipherTest, SourceAndTargetBeingOneFileFailsWithTheDataKept)
{
    const std::wstring path = m_folder.Path(L"same.bin");
    const std::vector<BYTE> plain = PatternBytes(100);
    WriteFileBytes(path, plain);
    // The same path given as source and target must be refused, with the 100 bytes still intact.
    EXPECT_FALSE(m_des.GoFile(path.c_str(), path.c_str(), kSingleKey.data(), 8, FALSE));
    EXPECT_EQ(plain, ReadFileBytes(path));
}

TEST_F(FileCipherTest, UnwritableTargetFails)
{
    const std::wstring source = m_folder.Path(L"plain.bin");
    WriteFileBytes(source, PatternBytes(16));
    // The folder named in this path does not exist, so the target cannot be created.
    const std::wstring target = m_folder.Path(L"no such folder\\target.bin");
    EXPECT_FALSE(m_des.GoFile(source.c_str(), target.c_str(), kSingleKey.data(), 8, FALSE));
}

// A cipher whose block operation fails: the file cipher must report it and
// leave the original in place.
class FailingCipher : public CTiEncryption
{
public:
    // Every block call returns 0; the test expects GoFile to report that as failure and leave the
    // file unchanged.
    long Startup(BYTE*, const BYTE*, long, const BYTE*, int, BOOL) override { return 0; }
};

TEST_F(FileCipherTest, FailingBlockOperationLeavesTheOriginal)
{
    const std::wstring path = m_folder.Path(L"keep.bin");
    const std::vector<BYTE> plain = PatternBytes(40);
    WriteFileBytes(path, plain);
    FailingCipher failing;
    EXPECT_FALSE(failing.GoFile(path.c_str(), kSingleKey.data(), 8, FALSE));
    EXPECT_EQ(plain, ReadFileBytes(path));
}

TEST_F(FileCipherTest, TwoThreadsEncryptFilesAtOnce)
{
    if (!m_folder.CanStore(L"\u4e2d\u00e9"))
        GTEST_SKIP() << "the host locale cannot store file names outside ASCII";
    const std::wstring a = m_folder.Path(L"a \u4e2d.bin"), b = m_folder.Path(L"b \u00e9.bin");
    const std::vector<BYTE> plainA = PatternBytes(150000, 1), plainB = PatternBytes(90001, 2);
    WriteFileBytes(a, plainA);
    WriteFileBytes(b, plainB);
    // Each flag is written only by its own thread and read only after both joins.
    bool okA = true, okB = true;
    std::thread ta([&] {
        CTiEtnDes des;
        // Even passes encrypt and odd passes decrypt, so six passes leave the file plain, as
        // checked after the joins.
        for (int i = 0; i < 6; ++i)
            okA = okA && des.GoFile(a.c_str(), kSingleKey.data(), 8, i % 2 != 0, 0);
    });
    std::thread tb([&] {
        CTiEtnDes des;
        for (int i = 0; i < 6; ++i)
            okB = okB && des.GoFile(b.c_str(), kTripleKey.data(), 16, i % 2 != 0, 5);
    });
    ta.join();
    tb.join();
    EXPECT_TRUE(okA);
    EXPECT_TRUE(okB);
    EXPECT_EQ(plainA, ReadFileBytes(a));
    EXPECT_EQ(plainB, ReadFileBytes(b));
}

// Other threads may be formatting text meanwhile: the file functions must not
// switch the process-wide C locale, not even for a moment. A second thread
// watches the locale name while files are hashed and encrypted.
TEST_F(FileCipherTest, FileFunctionsLeaveTheProcessLocaleAlone)
{
    // The locale name as it stands before any file call, for the watcher and the final check.
    const std::wstring before = _wsetlocale(LC_ALL, nullptr);
    const std::wstring path = m_folder.Path(L"locale.bin");
    WriteFileBytes(path, PatternBytes(1 << 20));
    std::atomic<bool> done{false}, stable{true};
    // Polls until the main thread is done; a different name seen at any moment clears the flag for
    // good.
    std::thread watcher([&] {
        while (!done)
            if (before != _wsetlocale(LC_ALL, nullptr))
                stable = false;
    });
    CTiEtnMd5 md5;
    for (int i = 0; i < 4; ++i) {
        // Four passes alternate between encrypting and decrypting a 1 MiB file, and the MD5 file
        // digest runs between them.
        EXPECT_TRUE(m_des.GoFile(path.c_str(), kSingleKey.data(), 8, i % 2 != 0));
        // A full 16-byte digest renders as 32 hexadecimal characters.
        EXPECT_EQ(32, md5.GoFile(path.c_str()).GetLength());
    }
    done = true;
    watcher.join();
    EXPECT_TRUE(stable);
    EXPECT_EQ(before, std::wstring(_wsetlocale(LC_ALL, nullptr)));
}

} // namespace
