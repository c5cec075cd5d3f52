// HeaderFileTest.cpp - CTiFile and its 184-byte header, byte for byte.
#include <Orbal.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

namespace {

class HeaderFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TCHAR temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        m_path.Format(L"%sorbal_head_%lu.dat", temp, ::GetCurrentProcessId());
    }
    void TearDown() override { ::DeleteFileW(m_path); }

    // Reads the whole file as raw bytes, so the comparison covers the padding and not only the
    // text.
    std::vector<BYTE> FileBytes() const
    {
        std::ifstream file(LPCWSTR(m_path), std::ios::binary);
        return std::vector<BYTE>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    // Writes each code unit low byte first, with no terminator. The zero-filled buffer already
    // supplies it.
    static void PutWide(std::vector<BYTE>& bytes, size_t offset, LPCWSTR text)
    {
        for (size_t i = 0; text[i] != 0; ++i) {
            bytes[offset + 2 * i] = BYTE(text[i] & 0xFF);
            bytes[offset + 2 * i + 1] = BYTE(text[i] >> 8);
        }
    }

    // Low byte first, like PutWide.
    static void PutDword(std::vector<BYTE>& bytes, size_t offset, DWORD value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = BYTE(value >> (8 * i));
    }

    CString m_path;
};

TEST_F(HeaderFileTest, HeaderIsWrittenAndReadBackByteForByte)
{
    {
        CTiFile file(LPCWSTR(m_path), std::ios::out | std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(file.is_open());
        file.SetHeadInfo(L"ORBALDATA", 0x01020304, 16, L"first text", L"第二");
        ASSERT_TRUE(file.WriteHeadInfo());
        // Only the first 10 of the 13 characters are written: 10 wide characters is 20 bytes.
        EXPECT_EQ(20, file.WritePro(L"0123456789ABC", 10));
        // "ab" is padded with zeros to the 4 characters asked for, which gives 8 bytes.
        EXPECT_EQ(8, file.WritePro(L"ab", 4));
    }

    // 184 header bytes, then 20 and 8 bytes of text, for 212 in all.
    std::vector<BYTE> expected(184 + 28, 0);
    // Field offsets: the flag fills bytes 0–41 (21 wide characters), text1 fills 42–107 (33
    // characters), text2 fills 108–175 (34 characters), then the version at 176 and the hold size
    // at 180.
    PutWide(expected, 0, L"ORBALDATA");
    PutWide(expected, 42, L"first text");
    PutWide(expected, 108, L"第二");
    PutDword(expected, 176, 0x01020304);
    PutDword(expected, 180, 16);
    PutWide(expected, 184, L"0123456789");
    PutWide(expected, 204, L"ab");
    EXPECT_EQ(expected, FileBytes());
    EXPECT_EQ(LONGLONG(expected.size()), CTiFile::GetFileSize(m_path));

    CTiFile file(LPCWSTR(m_path), std::ios::in | std::ios::binary);
    ASSERT_TRUE(file.ReadHeadInfo(L"ORBALDATA"));
    EXPECT_STREQ(L"ORBALDATA", file.GetFlag());
    EXPECT_EQ(0x01020304u, file.GetVersion());
    EXPECT_EQ(16u, file.GetHoldSize());
    // 200 is 184 plus the hold size of 16.
    EXPECT_EQ(200u, file.GetHeadEndPos());
    EXPECT_TRUE(file.CheckFlag(L"ORBALDATA"));
    // The flag compare is case-sensitive.
    EXPECT_FALSE(file.CheckFlag(L"orbaldata"));
    EXPECT_TRUE(file.CheckVersion(0x01020304));
    CTiFile::_TIFILEHEAD head = file.GetHeadInfo();
    EXPECT_STREQ(L"first text", head.szText1);
    EXPECT_STREQ(L"第二", head.szText2);

    CString text;
    // The read comes back as the text up to the padding. The third read, past the end, returns 0
    // and empties text.
    EXPECT_EQ(20, file.ReadPro(text, 20));
    EXPECT_STREQ(L"0123456789", text);
    EXPECT_EQ(8, file.ReadPro(text, 8));
    EXPECT_STREQ(L"ab", text);
    EXPECT_EQ(0, file.ReadPro(text, 8));
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(HeaderFileTest, LongTextsAreCutToTheirFields)
{
    CTiFile file;
    const CString longText(L'x', 50);
    // The texts are cut to one less than their field width, leaving room for the terminator: 21-1,
    // 33-1 and 34-1.
    file.SetHeadInfo(longText, 1, 0, longText, longText);
    CTiFile::_TIFILEHEAD head = file.GetHeadInfo();
    EXPECT_EQ(20u, wcslen(head.szFlag));
    EXPECT_EQ(32u, wcslen(head.szText1));
    EXPECT_EQ(33u, wcslen(head.szText2));
    EXPECT_EQ(1u, head.dwVersion);
}

TEST_F(HeaderFileTest, StoredTextsWithoutTerminatorsReadBackTerminated)
{
    std::vector<BYTE> bytes(184, 0);
    // Fills all 176 text bytes with 'A' code units and no zero anywhere. Each field must still
    // read back cut to its length.
    for (size_t i = 0; i < 176; i += 2)
        bytes[i] = 'A';
    PutDword(bytes, 176, 7);
    {
        std::ofstream out(LPCWSTR(m_path), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    CTiFile file(LPCWSTR(m_path), std::ios::in | std::ios::binary);
    ASSERT_TRUE(file.ReadHeadInfo());
    CTiFile::_TIFILEHEAD head = file.GetHeadInfo();
    EXPECT_EQ(CString(L'A', 20), head.szFlag);
    EXPECT_EQ(CString(L'A', 32), head.szText1);
    EXPECT_EQ(CString(L'A', 33), head.szText2);
    EXPECT_EQ(7u, file.GetVersion());
}

TEST_F(HeaderFileTest, WrongFlagOrShortFileFailsTheStream)
{
    {
        CTiFile file(LPCWSTR(m_path), std::ios::out | std::ios::binary | std::ios::trunc);
        file.SetHeadInfo(L"KIND-A", 1, 0);
        file.WriteHeadInfo();
    }
    CTiFile wrong(LPCWSTR(m_path), std::ios::in | std::ios::binary);
    // With a mismatched flag the read fails, the stream is put in the failed state and closed, and
    // a later ReadPro returns 0.
    EXPECT_FALSE(wrong.ReadHeadInfo(L"KIND-B"));
    EXPECT_TRUE(wrong.fail());
    EXPECT_FALSE(wrong.is_open());
    CString text;
    EXPECT_EQ(0, wrong.ReadPro(text, 2));

    {
        std::ofstream out(LPCWSTR(m_path), std::ios::binary | std::ios::trunc);
        // Five bytes is far less than the 184-byte header, so reading the header fails.
        out << "short";
    }
    CTiFile shortFile(LPCWSTR(m_path), std::ios::in | std::ios::binary);
    EXPECT_FALSE(shortFile.ReadHeadInfo());
    // A missing file gives -1.
    EXPECT_EQ(-1, CTiFile::GetFileSize(L"Z:\\no\\such\\file.dat"));
}

} // namespace
