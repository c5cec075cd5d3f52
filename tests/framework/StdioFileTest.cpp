// StdioFileTest.cpp - CStdioFile: lines in the ANSI code page, UTF-16 and
// UTF-8, line ends in text and binary mode, byte order marks, and lines
// longer than the caller's buffer. Runs under code pages 1252 and 936.
#include <afx.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A scratch file in the temporary folder, removed afterwards.
class StdioFileTest : public ::testing::Test
{
protected:
    // Names the file after the process id so parallel runs do not share it, and removes any copy
    // left from an earlier run.
    void SetUp() override
    {
        WCHAR szDir[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szDir);
        m_path.Format(L"%sorbal-stdio-%lu.txt", szDir, ::GetCurrentProcessId());
        ::DeleteFileW(m_path);
    }
    void TearDown() override { ::DeleteFileW(m_path); }

    // Reads the raw bytes, with no encoding or line-end handling.
    std::string ReadBytes() const
    {
        CFile file(m_path, CFile::modeRead);
        std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }

    void WriteBytes(const std::string& bytes) const
    {
        // modeCreate truncates, so the file holds exactly these bytes.
        CFile file(m_path, CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }

    // Reads every line with the given encoding and mode flags; ReadString returns false at the end
    // of the file.
    std::vector<CString> ReadLines(UINT nOpenFlags) const
    {
        CStdioFile file(m_path, CFile::modeRead | nOpenFlags);
        std::vector<CString> lines;
        CString line;
        while (file.ReadString(line))
            lines.push_back(line);
        return lines;
    }

    CString m_path;
};

// Text that the ANSI code page of the run can hold, and its bytes there.
struct AnsiSample
{
    CString text;
    std::string bytes;
};

// Other code pages fall back to plain ASCII, whose bytes and text agree.
AnsiSample SampleForCodePage()
{
    switch (::GetACP()) {
    case 936: return {L"\u4e2d\u6587", "\xD6\xD0\xCE\xC4"};
    case 1252: return {L"caf\u00e9", "caf\xE9"};
    default: return {L"plain", "plain"};
    }
}

struct EncodingCase
{
    const char* name;
    UINT nFlags;
    std::string bom;
};

// Each encoding's flags, with the byte order mark it writes first; ANSI writes none.
const EncodingCase kEncodings[] = {
    {"ansi", 0, ""},
    {"utf16", CFile::typeUnicode, "\xFF\xFE"},
    {"utf8", CFile::typeUtf8, "\xEF\xBB\xBF"},
};

// The string's UTF-16 units as raw bytes, in memory order.
std::string Utf16Bytes(const CString& text)
{
    return std::string(reinterpret_cast<LPCSTR>(static_cast<LPCTSTR>(text)), text.GetLength() * sizeof(WCHAR));
}

TEST_F(StdioFileTest, LinesComeBackInEveryEncoding)
{
    const CString sample = SampleForCodePage().text;
    for (const auto& c : kEncodings) {
        {
            // The inner scope closes the file before it is read back.
            CStdioFile file(m_path, CFile::modeCreate | CFile::modeWrite | c.nFlags);
            file.WriteString(L"first line\n");
            // The doubled newline makes an empty third line; the last line has no end but must
            // still come back.
            file.WriteString(L"second " + sample + L" line\n\n");
            file.WriteString(L"last without an end");
        }
        const std::vector<CString> lines = ReadLines(c.nFlags);
        ASSERT_EQ(4u, lines.size()) << c.name;
        EXPECT_STREQ(L"first line", lines[0]) << c.name;
        EXPECT_STREQ(L"second " + sample + L" line", lines[1]) << c.name;
        EXPECT_STREQ(L"", lines[2]) << c.name;
        EXPECT_STREQ(L"last without an end", lines[3]) << c.name;
    }
}

TEST_F(StdioFileTest, BytesOnDiskFollowEncodingAndMode)
{
    const AnsiSample sample = SampleForCodePage();
    // Two lines, each ended by a bare newline.
    const CString text = L"a\n" + sample.text + L"\n";
    // Text mode writes each newline as a return and a newline, binary mode writes it unchanged,
    // and each encoding puts its mark first.
    struct Case
    {
        const char* name;
        UINT nFlags;
        std::string expected;
    } cases[] = {
        {"ansi text", 0, "a\r\n" + sample.bytes + "\r\n"},
        {"ansi binary", CFile::typeBinary, "a\n" + sample.bytes + "\n"},
        {"utf16 text", CFile::typeUnicode, "\xFF\xFE" + Utf16Bytes(L"a\r\n" + sample.text + L"\r\n")},
        {"utf16 binary", CFile::typeUnicode | CFile::typeBinary, "\xFF\xFE" + Utf16Bytes(text)},
        {"utf8 text", CFile::typeUtf8, "\xEF\xBB\xBF" "a\r\n" + std::string(CW2A(sample.text, CP_UTF8)) + "\r\n"},
    };
    for (const auto& c : cases) {
        {
            CStdioFile file(m_path, CFile::modeCreate | CFile::modeWrite | c.nFlags);
            file.WriteString(text);
        }
        EXPECT_EQ(c.expected, ReadBytes()) << c.name;
    }
}

TEST_F(StdioFileTest, AppendingAddsNoSecondByteOrderMark)
{
    for (const auto& c : kEncodings) {
        {
            CStdioFile file(m_path, CFile::modeCreate | CFile::modeWrite | c.nFlags);
            file.WriteString(L"one\n");
        }
        {
            // modeNoTruncate keeps the first line and SeekToEnd puts the write after it; the mark
            // must not be written a second time there.
            CStdioFile file(m_path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | c.nFlags);
            file.SeekToEnd();
            file.WriteString(L"two\n");
        }
        const std::string bytes = ReadBytes();
        // The mark sits only at offset 0. For ANSI the empty mark matches at 0 and the second
        // check is skipped, since an empty string would also match at 1.
        EXPECT_EQ(0u, bytes.find(c.bom)) << c.name;
        EXPECT_EQ(std::string::npos, c.bom.empty() ? std::string::npos : bytes.find(c.bom, 1)) << c.name;
        const std::vector<CString> lines = ReadLines(c.nFlags);
        ASSERT_EQ(2u, lines.size()) << c.name;
        EXPECT_STREQ(L"two", lines[1]) << c.name;
    }
}

TEST_F(StdioFileTest, TextModeReadsBothLineEndsBinaryModeKeepsTheReturn)
{
    // Line ends: return-newline, a bare newline, return-newline twice, and a lone return with no
    // newline after it.
    WriteBytes("one\r\ntwo\nthree\r\n\r\nlone\rreturn");
    const std::vector<CString> text = ReadLines(0);
    // Text mode ends a line at either form and keeps a lone return inside the line.
    const std::vector<CString> expected = {L"one", L"two", L"three", L"", L"lone\rreturn"};
    EXPECT_EQ(expected, text);
    const std::vector<CString> binary = ReadLines(CFile::typeBinary);
    ASSERT_EQ(5u, binary.size());
    // Binary mode ends lines only at the newline and keeps the return before it.
    EXPECT_STREQ(L"one\r", binary[0]);
    EXPECT_STREQ(L"two", binary[1]);
}

TEST_F(StdioFileTest, EmptyFilesAndLoneByteOrderMarksHaveNoLines)
{
    for (const auto& c : kEncodings) {
        // For ANSI the mark is empty, so this writes an empty file.
        WriteBytes(c.bom);
        EXPECT_TRUE(ReadLines(c.nFlags).empty()) << c.name;
        CStdioFile file(m_path, CFile::modeRead | c.nFlags);
        WCHAR szLine[8] = L"x";
        // Nothing follows the mark, so the buffer form returns null rather than an empty line.
        EXPECT_EQ(nullptr, file.ReadString(szLine, 8)) << c.name;
    }
}

TEST_F(StdioFileTest, LongLinesAreReadInPiecesThatFitTheBuffer)
{
    {
        CStdioFile file(m_path, CFile::modeCreate | CFile::modeWrite);
        file.WriteString(L"abcdef\nxy\n");
    }
    CStdioFile file(m_path, CFile::modeRead);
    // A buffer of 4 holds 3 characters and the terminator.
    WCHAR szPiece[4] = {};
    std::vector<CString> pieces;
    while (file.ReadString(szPiece, 4) != nullptr)
        pieces.push_back(szPiece);
    // abcdef splits into abc and def, and the newline then comes as a piece of its own. The buffer
    // form keeps the newline, so xy plus newline fits whole.
    const std::vector<CString> expected = {L"abc", L"def", L"\n", L"xy\n"};
    EXPECT_EQ(expected, pieces);
}

TEST_F(StdioFileTest, PiecesNeverSplitACharacter)
{
    // A surrogate pair in UTF-16, and in the ANSI code page a character of one
    // or two bytes: each piece ends on a whole character.
    const CString sample = SampleForCodePage().text;
    // nMax counts the terminator, so 3 leaves room for two UTF-16 units and 2 for one. With only
    // one unit left after a, the pair cannot fit beside it, so a comes alone and the pair comes
    // next.
    const struct
    {
        const char* name;
        UINT nFlags;
        CString text;
        UINT nMax;
        std::vector<CString> pieces;
    } cases[] = {
        {"utf16 pair", CFile::typeUnicode | CFile::typeBinary, L"a\U0001F600b", 3, {L"a", L"\U0001F600", L"b"}},
        {"utf8 pair", CFile::typeUtf8 | CFile::typeBinary, L"a\U0001F600b", 3, {L"a", L"\U0001F600", L"b"}},
        {"ansi", CFile::typeBinary, sample, 2, {sample.Mid(0, 1), sample.Mid(1, 1), sample.Mid(2, 1), sample.Mid(3, 1)}},
    };
    for (const auto& c : cases) {
        {
            CStdioFile file(m_path, CFile::modeCreate | CFile::modeWrite | c.nFlags);
            file.WriteString(c.text);
        }
        CStdioFile file(m_path, CFile::modeRead | c.nFlags);
        WCHAR szPiece[4] = {};
        std::vector<CString> pieces;
        while (file.ReadString(szPiece, c.nMax) != nullptr)
            pieces.push_back(szPiece);
        // Mid past the end gives empty pieces, as for the last two of a two-character sample;
        // those are dropped from the expectation.
        std::vector<CString> expected;
        for (const CString& piece : c.pieces) {
            if (!piece.IsEmpty())
                expected.push_back(piece);
        }
        EXPECT_EQ(expected, pieces) << c.name;
    }
}

} // namespace
