// Md5Test.cpp - CTiEtnMd5: the RFC 1321 test suite under the RFC's state, the
// library's default state pinned by known answers, truncated digests, the
// text conversion and the file digest.
#include "TempFolder.h"

#include <Orbal.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Opens the protected hexadecimal rendering to the tests.
class ExposedMd5 : public CTiEtnMd5
{
public:
    using CTiEtnMd5::MD5Data2HexString;
};

// Bytes (7 i + 3) mod 256: a message that crosses block boundaries.
std::vector<BYTE> Ramp(size_t count)
{
    // Entries are cut to a byte by the cast, so for i = 37 the value is 262, which is stored as 6.
    std::vector<BYTE> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<BYTE>(i * 7 + 3);
    return bytes;
}

// Hashes the bytes of text without its terminator, with a full 16-byte digest, starting from the
// given state.
CString Hex(const char* text, const DWORD* state)
{
    CTiEtnMd5 md5;
    return md5.GetMD5HexString(reinterpret_cast<const BYTE*>(text), static_cast<int>(strlen(text)), 16, state);
}

TEST(Md5Test, RfcStateGivesTheRfcTestSuite)
{
    const struct
    {
        const char* text;
        const wchar_t* digest;
    } suite[] = {
        {"", L"d41d8cd98f00b204e9800998ecf8427e"},
        {"a", L"0cc175b9c0f1b6a831c399e269772661"},
        {"abc", L"900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", L"f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", L"c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", L"d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         L"57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& entry : suite) {
        // Under RfcState every entry must match the RFC 1321 vectors.
        EXPECT_STREQ(entry.digest, Hex(entry.text, CTiEtnMd5::RfcState)) << entry.text;
        // The wide front end hashes the same ASCII bytes.
        CTiEtnMd5 md5;
        // The CString overload must give the same digest as the byte overload.
        EXPECT_STREQ(entry.digest, md5.GetMD5HexString(CString(entry.text), 16, CTiEtnMd5::RfcState));
    }
}

// Default-state digests, computed by an independent implementation of RFC 1321
// started from the library's state.
TEST(Md5Test, DefaultStateKnownAnswers)
{
    const struct
    {
        const char* text;
        const wchar_t* digest;
    } answers[] = {
        {"", L"21fae9157a6c62591f5dd5821c1b897a"},
        {"a", L"f8ce1874f3952f68584a41a1abb6e0c7"},
        {"abc", L"bc3adb9f565331603a12d56cb6e3aadf"},
        {"message digest", L"653ee2c17cf0888028c6e4ac8fbbf3a5"},
        {"abcdefghijklmnopqrstuvwxyz", L"69afaee30b74228f5bda0bc86addc630"},
    };
    for (const auto& entry : answers) {
        // A null state must select the library's default state.
        EXPECT_STREQ(entry.digest, Hex(entry.text, nullptr)) << entry.text;
        EXPECT_STREQ(entry.digest, Hex(entry.text, CTiEtnMd5::DefaultState)) << entry.text;
    }
}

// Lengths around the padding boundaries and past many blocks, both states.
TEST(Md5Test, MessagesAcrossBlockBoundaries)
{
    // 55 bytes is the longest message whose padding and 8-byte length still fit one 64-byte block;
    // 56 needs a second block, and 63, 64 and 65 sit around one whole block.
    const struct
    {
        size_t length;
        const wchar_t* defaultDigest;
        const wchar_t* rfcDigest;
    } cases[] = {
        {55, L"bae0baea764fdec3db0c0232388541c8", L"52c0e574e1198de5fe3f8f11440dcb1b"},
        {56, L"0a923e2031cf57e7e004f4fd80b7df7e", L"46c9907fc908ee68b1e7b8e71286a518"},
        {63, L"a1f905cb6aa0dcbdbaa29151639a9853", L"a62f6d59e837867693f042f5b8f5a236"},
        {64, L"c7cb23788ceaf047017b57a82215fa42", L"7160b8fb5e9e4023d549c3971fbaeead"},
        {65, L"963508c5f995bc5f337f360050ee8a84", L"70bd662e7aefbda85a0f7244167b7897"},
        {1000, L"d09190d4aa343df9a432e74fbb351b1c", L"10046f077f2082ac19676b8079f1cb1a"},
        {200003, L"a0e3c2b2d83bd951509251b915315fcf", L"71ea1a2345bc501090ed0f67ced13f5e"},
    };
    for (const auto& c : cases) {
        const std::vector<BYTE> data = Ramp(c.length);
        CTiEtnMd5 md5;
        // Without a length or a state, the full digest is taken from the default state.
        EXPECT_STREQ(c.defaultDigest, md5.GetMD5HexString(data.data(), static_cast<int>(data.size())))
            << c.length;
        EXPECT_STREQ(c.rfcDigest, md5.GetMD5HexString(data.data(), static_cast<int>(data.size()), 16,
                                                      CTiEtnMd5::RfcState))
            << c.length;
    }
}

TEST(Md5Test, TruncatedDigestWritesExactlyTheRequestedBytes)
{
    const BYTE message[] = {'a', 'b', 'c'};
    BYTE full[16];
    CTiEtnMd5 md5;
    ASSERT_EQ(16, md5.GetMD5Data(full, message, 3, 16, CTiEtnMd5::RfcState));
    for (int outLen : {1, 3, 8, 15}) {
        BYTE out[20];
        // Filling the buffer with 0xCC shows any byte written past outLen.
        memset(out, 0xCC, sizeof(out));
        EXPECT_EQ(outLen, md5.GetMD5Data(out, message, 3, outLen, CTiEtnMd5::RfcState));
        // A truncated digest must be the leading outLen bytes of the full digest.
        EXPECT_EQ(0, memcmp(out, full, static_cast<size_t>(outLen))) << outLen;
        for (int i = outLen; i < 20; ++i)
            EXPECT_EQ(0xCC, out[i]) << "byte " << i << " written for outLen " << outLen;
    }
    // An 8-byte digest renders as 16 characters, the start of the RFC digest of "abc".
    EXPECT_STREQ(L"900150983cd24fb0", md5.GetMD5HexString(message, 3, 8, CTiEtnMd5::RfcState));
    // Lengths past the digest are cut to it.
    EXPECT_STREQ(L"900150983cd24fb0d6963f7d28e17f72", md5.GetMD5HexString(message, 3, 40, CTiEtnMd5::RfcState));
}

TEST(Md5Test, HexRenderingKeepsLeadingZeros)
{
    const BYTE bytes[] = {0x00, 0x0A, 0xF0, 0xFF};
    // Each byte gives two lowercase digits, with a leading zero below 0x10.
    EXPECT_STREQ(L"000af0ff", ExposedMd5::MD5Data2HexString(bytes, 4));
    EXPECT_STREQ(L"", ExposedMd5::MD5Data2HexString(bytes, 0));
    // A zero or negative length gives an empty string.
    EXPECT_STREQ(L"", ExposedMd5::MD5Data2HexString(bytes, -1));
}

TEST(Md5Test, WideTextIsHashedAsItsAnsiBytes)
{
    const wchar_t* text = L"Caf\u00e9 \u00fcber";
    char narrow[64] = {};
    // The -1 length makes the count include the terminator, which is subtracted here; the
    // conversion uses the same ANSI code page as the wide overload, so the test holds under any
    // code page.
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof(narrow), nullptr, nullptr) - 1;
    CTiEtnMd5 md5;
    EXPECT_STREQ(md5.GetMD5HexString(reinterpret_cast<const BYTE*>(narrow), bytes), md5.GetMD5HexString(text));
    // Empty wide text gives the same digest as the empty message under the default state.
    EXPECT_STREQ(L"21fae9157a6c62591f5dd5821c1b897a", md5.GetMD5HexString(L""));
}

TEST(Md5Test, CompareTellsEqualTextsApartFromOthers)
{
    CTiEtnMd5 md5;
    // The comparison is case-sensitive, and two empty texts count as equal.
    EXPECT_TRUE(md5.CompareStringW(L"password", L"password"));
    EXPECT_FALSE(md5.CompareStringW(L"password", L"Password"));
    EXPECT_TRUE(md5.CompareStringW(L"", L""));
}

TEST(Md5Test, FileDigestEqualsTheBufferDigest)
{
    TempFolder folder;
    if (!folder.CanStore(L"\u03b1\u4e2d\u0436"))
        GTEST_SKIP() << "the host locale cannot store file names outside ASCII";
    const std::vector<BYTE> data = Ramp(200003);
    // A name outside any ANSI code page: files are opened by their wide names.
    const std::wstring path = folder.Path(L"\u03b1\u4e2d\u0436 data.bin");
    WriteFileBytes(path, data);
    CTiEtnMd5 md5;
    // The file digest of the 200003-byte ramp must equal its buffer digest under both states.
    EXPECT_STREQ(L"a0e3c2b2d83bd951509251b915315fcf", md5.GoFile(path.c_str()));
    // A 6-byte digest gives 12 characters, the start of the RFC-state digest.
    EXPECT_STREQ(L"71ea1a2345bc", md5.GoFile(path.c_str(), 6, CTiEtnMd5::RfcState));

    const std::wstring empty = folder.Path(L"empty.bin");
    WriteFileBytes(empty, {});
    EXPECT_STREQ(L"21fae9157a6c62591f5dd5821c1b897a", md5.GoFile(empty.c_str()));
    // A file that cannot be opened gives an empty string.
    EXPECT_STREQ(L"", md5.GoFile(folder.Path(L"missing.bin").c_str()));
}

TEST(Md5Test, TwoThreadsHashFilesAtOnce)
{
    TempFolder folder;
    if (!folder.CanStore(L"\u4e2d\u00e9"))
        GTEST_SKIP() << "the host locale cannot store file names outside ASCII";
    const std::wstring first = folder.Path(L"first \u00e9.bin"), second = folder.Path(L"second \u4e2d.bin");
    WriteFileBytes(first, Ramp(200003));
    WriteFileBytes(second, Ramp(1000));
    // Each thread fills only its own row, so the 20 results of each can be compared after the
    // joins.
    CString results[2][20];
    std::thread a([&] {
        CTiEtnMd5 md5;
        for (auto& r : results[0])
            r = md5.GoFile(first.c_str());
    });
    std::thread b([&] {
        CTiEtnMd5 md5;
        for (auto& r : results[1])
            r = md5.GoFile(second.c_str());
    });
    a.join();
    b.join();
    for (int i = 0; i < 20; ++i) {
        EXPECT_STREQ(L"a0e3c2b2d83bd951509251b915315fcf", results[0][i]);
        EXPECT_STREQ(L"d09190d4aa343df9a432e74fbb351b1c", results[1][i]);
    }
}

} // namespace
