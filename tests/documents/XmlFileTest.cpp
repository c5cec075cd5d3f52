// XmlFileTest.cpp - CTiXmlDoc files: round trips in every encoding, byte
// order marks, declared and detected encodings, zero bytes, forced
// encodings, the load and save reports, and the file-format flags.
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DF = CTiXmlDoc::DocFlags;

std::wstring Fixture(LPCTSTR name)
{
    // The prefix and the name are joined as they are, with no separator added.
    return std::wstring(ORBAL_XML_FIXTURES) + name;
}

std::string ReadFixture(LPCTSTR name)
{
    // The whole file is read in 4096-byte blocks until ReadFile returns no more bytes. A file that
    // cannot be opened gives an empty string.
    HANDLE file = ::CreateFileW(Fixture(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (file != INVALID_HANDLE_VALUE && ::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    ::CloseHandle(file);
    return bytes;
}

// Each case saves text with its flags, checks the exact bytes, loads them back, and checks the
// text, the report and the flags. It then saves again and checks the bytes. In the reports, length
// counts bytes, or UTF-16 units after the mark, and wide chars counts the result. For example,
// GB2312 gives 50 bytes and 48 chars because its two characters take two bytes each.
TEST(XmlFile, RoundTripsInEachEncoding)
{
    const LPCTSTR cyrillic = _T("\x0416\x0443\x043a");
    const struct
    {
        const char* what;
        int flags;
        CString text;
        std::string bytes;
        LPCTSTR report;
    } cases[] = {
        {"UTF-8 without mark", 0, _T("<r>\x00e9</r>"), "<r>\xC3\xA9</r>",
         _T("length 9 (used UTF-8 detection) to 8 wide chars UTF-8")},
        {"UTF-8 with mark", DF::DF_UTF8_BOM, _T("<r>\x00e9</r>"), "\xEF\xBB\xBF<r>\xC3\xA9</r>",
         _T("UTF-8 BOM length 9 to 8 wide chars")},
        {"UTF-16LE", DF::DF_UTF16LE_FILE, _T("<r>\x00e9</r>"), std::string("\xFF\xFE<\0r\0>\0\xE9\0<\0/\0r\0>\0", 18),
         _T("UTF-16LE BOM length 8")},
        {"UTF-16BE", DF::DF_UTF16BE_FILE, _T("<r>\x00e9</r>"), std::string("\xFE\xFF\0<\0r\0>\0\xE9\0<\0/\0r\0>", 18),
         _T("UTF-16BE BOM length 8 endian swap")},
        {"named code page", 0, CString(_T("<?xml version=\"1.0\" encoding=\"windows-1251\"?><r>")) + cyrillic + _T("</r>"),
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?><r>\xC6\xF3\xEA</r>",
         _T("windows-1251 length 55 to 55 wide chars")},
        {"GB2312 declared", 0, CString(_T("<?xml version=\"1.0\" encoding=\"GB2312\"?><r>\x4e2d\x6587</r>")),
         "<?xml version=\"1.0\" encoding=\"GB2312\"?><r>\xD6\xD0\xCE\xC4</r>", _T("GB2312 length 50 to 48 wide chars")},
    };
    for (const auto& c : cases) {
        xmltest::TempFile file(_T("roundtrip.xml"));
        CTiXmlDoc doc(c.flags);
        ASSERT_TRUE(doc.SetDoc(c.text)) << c.what;
        EXPECT_TRUE(doc.Save(file.Path())) << c.what;
        EXPECT_EQ(c.bytes, file.ReadBytes()) << c.what;

        CTiXmlDoc loaded;
        EXPECT_TRUE(loaded.Load(file.Path())) << c.what;
        EXPECT_STREQ(c.text, loaded.GetDoc()) << c.what;
        EXPECT_STREQ(c.report, loaded.GetError()) << c.what;
        // Only a mark sets a format flag on load, so detected and declared encodings come back
        // with flags 0.
        EXPECT_EQ(c.flags, loaded.GetDocFlags()) << c.what;
        // Saving what was loaded writes the same bytes again.
        xmltest::TempFile again(_T("again.xml"));
        EXPECT_TRUE(loaded.Save(again.Path())) << c.what;
        EXPECT_EQ(c.bytes, again.ReadBytes()) << c.what;
    }
}

TEST(XmlFile, Gb2312FixtureLoadsAndSavesTheSameBytes)
{
    CTiXmlDoc doc;
    ASSERT_TRUE(doc.Load(Fixture(_T("gb2312.xml")).c_str()));
    EXPECT_STREQ(_T("GB2312 length 54 to 52 wide chars"), doc.GetError());
    ASSERT_TRUE(doc.FindElem(_T("r")));
    EXPECT_STREQ(_T("\x4e2d\x6587"), doc.GetData());
    xmltest::TempFile file(_T("gb.xml"));
    ASSERT_TRUE(doc.Save(file.Path()));
    EXPECT_EQ(ReadFixture(_T("gb2312.xml")), file.ReadBytes());
    // Saving replaces the load report with one for the conversion back from wide text, 52
    // characters to 54 bytes.
    EXPECT_STREQ(_T("from wide length 52 length 54"), doc.GetError());
}

TEST(XmlFile, BomOnlyFileGivesAnEmptyDocumentThatKeepsItsMark)
{
    CTiXmlDoc doc;
    // An empty document fails to load, but the mark is still recorded, so saving writes the mark
    // alone.
    EXPECT_FALSE(doc.Load(Fixture(_T("bom_only.xml")).c_str()));
    EXPECT_STREQ(_T("UTF-8 BOM 0 length Empty document"), doc.GetError());
    EXPECT_STREQ(_T(""), doc.GetDoc());
    EXPECT_EQ(DF::DF_UTF8_BOM, doc.GetDocFlags());
    xmltest::TempFile file(_T("bom.xml"));
    EXPECT_TRUE(doc.Save(file.Path()));
    EXPECT_EQ(std::string("\xEF\xBB\xBF"), file.ReadBytes());
}

TEST(XmlFile, ZeroBytesAreDroppedAndCounted)
{
    CTiXmlDoc doc;
    EXPECT_TRUE(doc.Load(Fixture(_T("nulls.xml")).c_str()));
    // Two zero bytes out of 11 are dropped, and the remaining 9 become 9 characters.
    EXPECT_STREQ(_T("length 11 (2 nulls removed) (used UTF-8 detection) to 9 wide chars UTF-8"), doc.GetError());
    EXPECT_STREQ(_T("<r>ab</r>"), doc.GetDoc());

    xmltest::TempFile wide(_T("nulls16.xml"));
    wide.WriteBytes(std::string("\xFF\xFE<\0r\0/\0\0\0>\0", 12));
    EXPECT_TRUE(doc.Load(wide.Path()));
    // After the mark, 10 bytes make 5 units, and dropping the zero unit leaves the 4 of "<r/>".
    EXPECT_STREQ(_T("UTF-16LE BOM length 5 (1 nulls removed)"), doc.GetError());
    EXPECT_STREQ(_T("<r/>"), doc.GetDoc());
}

TEST(XmlFile, BigEndianFixtureIsSwapped)
{
    CTiXmlDoc doc;
    ASSERT_TRUE(doc.Load(Fixture(_T("utf16be.xml")).c_str()));
    EXPECT_STREQ(_T("UTF-16BE BOM length 9 endian swap"), doc.GetError());
    EXPECT_STREQ(_T("<r>\x00e9\x20ac</r>"), doc.GetDoc());
    EXPECT_EQ(DF::DF_UTF16BE_FILE, doc.GetDocFlags());
}

// Bytes as the system code page reads them (1252 or 936 in these runs).
CString SystemCodePage(const std::string& bytes)
{
    WCHAR wide[256];
    // The conversion stops at 256 characters. If it fails, n is 0 and the result is empty.
    const int n = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide, 256);
    return CString(wide, n);
}

TEST(XmlFile, EncodingIsDeclaredDetectedOrTheSystemCodePage)
{
    CTiXmlDoc doc;
    // An unknown declared name reads with the system code page, and says so.
    // Under code page 936 the lone 0xE9 swallows the next byte, and the
    // document is then no longer well-formed; the text is read either way.
    doc.Load(Fixture(_T("unknown_encoding.xml")).c_str());
    EXPECT_STREQ(SystemCodePage(ReadFixture(_T("unknown_encoding.xml"))), doc.GetDoc());
    CString report;
    report.Format(_T("x-no-such-page length 55 (unknown encoding x-no-such-page read as ANSI) to %d wide chars"),
                  doc.GetDoc().GetLength());
    // Only the start is compared, since a well-formedness message may follow it.
    EXPECT_STREQ(report, doc.GetError().Left(report.GetLength()));

    // HTML names its charset in a meta element.
    CString text;
    CString encoding;
    // Given an empty encoding, ReadTextFile fills in the charset it found.
    ASSERT_TRUE(CTiXmlDoc::ReadTextFile(Fixture(_T("meta_charset.html")).c_str(), text, &report, nullptr, &encoding));
    EXPECT_STREQ(_T("gb2312"), encoding);
    EXPECT_NE(-1, text.Find(_T("<title>\x4e2d</title>")));

    // Without mark or declaration and not starting with "<": detection.
    xmltest::TempFile file(_T("detect.xml"));
    // The leading space keeps the file from starting with "<", and the bytes pass UTF-8 detection.
    file.WriteBytes(" <r>\xC3\xA9</r>");
    ASSERT_TRUE(doc.Load(file.Path()));
    EXPECT_STREQ(_T("length 10 (used UTF-8 detection) to 9 wide chars UTF-8"), doc.GetError());
    EXPECT_STREQ(_T(" <r>\x00e9</r>"), doc.GetDoc());
    // These bytes fail UTF-8 detection, so the system code page reads them and the report ends in
    // ANSI.
    file.WriteBytes(" <r>\xE9\xE9</r>");
    ASSERT_TRUE(doc.Load(file.Path()));
    EXPECT_STREQ(SystemCodePage(" <r>\xE9\xE9</r>"), doc.GetDoc());
    report.Format(_T("length 10 (used UTF-8 detection) to %d wide chars ANSI"), doc.GetDoc().GetLength());
    EXPECT_STREQ(report, doc.GetError());

    // A forced encoding wins over the declared one for 8-bit files.
    encoding = _T("windows-1251");
    file.WriteBytes("<r>\xC6</r>");
    ASSERT_TRUE(CTiXmlDoc::ReadTextFile(file.Path(), text, &report, nullptr, &encoding));
    EXPECT_STREQ(_T("forced windows-1251 length 8 to 8 wide chars"), report);
    EXPECT_STREQ(_T("<r>\x0416</r>"), text);
}

TEST(XmlFile, WithoutDeclarationTheBytesDecideWhateverTheFileStartsWith)
{
    // The same bytes, once at the very start and once after a line break:
    // not UTF-8, so both read with the system code page.
    for (const std::string lead : {"", "\n"}) {
        const std::string bytes = lead + "<r>\xE9\xE9</r>";
        xmltest::TempFile file(_T("nodecl.xml"));
        file.WriteBytes(bytes);
        CTiXmlDoc doc;
        ASSERT_TRUE(doc.Load(file.Path())) << lead;
        EXPECT_STREQ(SystemCodePage(bytes), doc.GetDoc()) << lead;
        EXPECT_NE(-1, doc.GetError().Find(_T("(used UTF-8 detection)"))) << lead;
        EXPECT_STREQ(_T("ANSI"), doc.GetError().Right(4)) << lead;
    }
}

TEST(XmlFile, InvalidBytesOfAUtf8FileAreReplacedAndCounted)
{
    xmltest::TempFile file(_T("badutf8.xml"));
    // Two invalid bytes, and one replacement character spelled in the file.
    file.WriteBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xE9x\xFF\xEF\xBF\xBD</r>");
    CTiXmlDoc doc;
    ASSERT_TRUE(doc.Load(file.Path()));
    ASSERT_TRUE(doc.FindElem(_T("r")));
    EXPECT_STREQ(_T("\xFFFDx\xFFFD\xFFFD"), doc.GetData());
    EXPECT_NE(-1, doc.GetError().Find(_T("(2 invalid UTF-8 sequences replaced)"))) << static_cast<LPCTSTR>(doc.GetError());

    file.WriteBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xC3\xA9</r>");
    ASSERT_TRUE(doc.Load(file.Path()));
    // A valid UTF-8 file adds nothing about replacements to the report.
    EXPECT_EQ(-1, doc.GetError().Find(_T("replaced"))) << static_cast<LPCTSTR>(doc.GetError());
}

std::string Ascii(LPCTSTR text)
{
    std::string out;
    // Each character is cut to its low byte, which keeps encoding names that are plain ASCII
    // intact.
    while (*text)
        out += static_cast<char>(*text++);
    return out;
}

TEST(XmlFile, EncodingsThePlatformHasUnderTheirCommonNames)
{
    const struct
    {
        LPCTSTR name;
        std::string bytes;
        LPCTSTR text;
    } cases[] = {
        {_T("EUC-JP"), "\xA4\xB3\xA4\xF3\xA4\xCB\xA4\xC1\xA4\xCF", _T("\x3053\x3093\x306B\x3061\x306F")},
        {_T("x-euc-jp"), "\xC6\xFC\xCB\xDC", _T("\x65E5\x672C")},
        {_T("EUC-CN"), "\xD6\xD0\xCE\xC4", _T("\x4E2D\x6587")},
        {_T("csEUCKR"), "\xC7\xD1", _T("\xD55C")},
        {_T("MacCyrillic"), "\x80\x81", _T("\x0410\x0411")},
        {_T("IBM855"), "\xA0\xA1", nullptr},
        {_T("cp855"), "\xA0\xA1", nullptr},
    };
    for (const auto& c : cases) {
        xmltest::TempFile file(_T("named.xml"));
        const std::string head = "<?xml version=\"1.0\" encoding=\"" + Ascii(c.name) + "\"?><r>";
        file.WriteBytes(head + c.bytes + "</r>");
        CTiXmlDoc doc;
        ASSERT_TRUE(doc.Load(file.Path())) << c.name << " " << static_cast<LPCTSTR>(doc.GetError());
        ASSERT_TRUE(doc.FindElem(_T("r")));
        // Code page 855 has no letter this test could name without the platform's table.
        CString expected = c.text;
        if (c.text == nullptr) {
            // The expected text comes from the platform's own conversion, and both bytes must
            // become one character each.
            WCHAR wide[8];
            const int n = ::MultiByteToWideChar(855, 0, c.bytes.data(), static_cast<int>(c.bytes.size()), wide, 8);
            ASSERT_EQ(2, n);
            expected = CString(wide, n);
        }
        EXPECT_STREQ(expected, doc.GetData()) << c.name;
        // A report without "unknown" shows the name was matched to a code page rather than read as
        // ANSI.
        EXPECT_EQ(-1, doc.GetError().Find(_T("unknown"))) << static_cast<LPCTSTR>(doc.GetError());
    }
}

TEST(XmlFile, AnEncodingThePlatformLacksIsReportedAndLoadsNothing)
{
    // GB18030 (code page 54936) exists on Windows; Wine 8 has no table for it.
    const std::string bytes = "<?xml version=\"1.0\" encoding=\"GB18030\"?><r>\xD6\xD0\x81\x30\x81\x30</r>";
    xmltest::TempFile file(_T("gb18030.xml"));
    file.WriteBytes(bytes);
    CTiXmlDoc doc(_T("<kept/>"));
    const bool loaded = doc.Load(file.Path());
    // Where the code page exists, only a successful load is required.
    if (::IsValidCodePage(54936)) {
        EXPECT_TRUE(loaded) << static_cast<LPCTSTR>(doc.GetError());
        return;
    }
    EXPECT_FALSE(loaded);
    // The report ends with exactly these 28 characters.
    EXPECT_STREQ(_T("unsupported encoding GB18030"), doc.GetError().Right(28)) << static_cast<LPCTSTR>(doc.GetError());
    // A failed load leaves the earlier document in place.
    EXPECT_STREQ(_T("<kept/>"), doc.GetDoc());

    // Writing in it fails as well, instead of writing nothing and succeeding.
    xmltest::TempFile out(_T("gb18030-out.xml"));
    CString report;
    EXPECT_FALSE(CTiXmlDoc::WriteTextFile(out.Path(), _T("<?xml version=\"1.0\" encoding=\"GB18030\"?><r/>"),
                                          &report));
    EXPECT_STREQ(_T("unsupported encoding GB18030"), report.Right(28)) << static_cast<LPCTSTR>(report);
}

TEST(XmlFile, LoadingClearsStaleFormatFlags)
{
    xmltest::TempFile little(_T("le.xml"));
    little.WriteBytes(std::string("\xFF\xFE<\0r\0/\0>\0", 10));
    xmltest::TempFile utf8(_T("u8.xml"));
    utf8.WriteBytes("\xEF\xBB\xBF<r/>");

    // Load replaces the format flags with what the file shows but keeps DF_IGNORE_CASE.
    CTiXmlDoc doc(DF::DF_UTF16BE_FILE | DF::DF_IGNORE_CASE);
    ASSERT_TRUE(doc.Load(little.Path()));
    EXPECT_EQ(DF::DF_UTF16LE_FILE | DF::DF_IGNORE_CASE, doc.GetDocFlags());
    xmltest::TempFile saved(_T("saved.xml"));
    ASSERT_TRUE(doc.Save(saved.Path()));
    EXPECT_EQ(little.ReadBytes(), saved.ReadBytes());

    ASSERT_TRUE(doc.Load(utf8.Path()));
    EXPECT_EQ(DF::DF_UTF8_BOM | DF::DF_IGNORE_CASE, doc.GetDocFlags());
    ASSERT_TRUE(doc.Save(saved.Path()));
    EXPECT_EQ(utf8.ReadBytes(), saved.ReadBytes());

    // Both UTF-16 flags set by hand: the little-endian mark wins and the
    // text is written to match it.
    CTiXmlDoc both(DF::DF_UTF16LE_FILE | DF::DF_UTF16BE_FILE);
    both.SetDoc(_T("<r/>"));
    ASSERT_TRUE(both.Save(saved.Path()));
    EXPECT_EQ(little.ReadBytes(), saved.ReadBytes());
}

TEST(XmlFile, FailuresReportTheSystemMessageAndKeepTheDocument)
{
    CTiXmlDoc doc(_T("<kept/>"));
    EXPECT_FALSE(doc.Load(_T("Z:\\no\\such\\folder\\file.xml")));
    EXPECT_FALSE(doc.GetError().IsEmpty());
    // The system message is reduced to a single line.
    EXPECT_EQ(-1, doc.GetError().FindOneOf(_T("\r\n")));
    EXPECT_STREQ(_T("<kept/>"), doc.GetDoc());
    // The document and its navigation still work after the failed load.
    EXPECT_TRUE(doc.FindElem(_T("kept")));
    EXPECT_FALSE(doc.Save(_T("Z:\\no\\such\\folder\\file.xml")));
    EXPECT_FALSE(doc.GetError().IsEmpty());
}

TEST(XmlFile, LostCharactersAreReportedButTheSaveSucceeds)
{
    CTiXmlDoc doc(_T("<?xml version=\"1.0\" encoding=\"us-ascii\"?><r>\x4e2d</r>"));
    xmltest::TempFile file(_T("lossy.xml"));
    EXPECT_TRUE(doc.Save(file.Path()));
    // Characters the declared encoding cannot hold are noted in the report, and Save still returns
    // true.
    EXPECT_STREQ(_T("from wide length 49 (chars lost in conversion!) length 49"), doc.GetError());
}

TEST(XmlFile, ForcedWideEncodingsUseWideUnitsWithoutAMark)
{
    const struct
    {
        LPCTSTR encoding;
        std::string bytes;
    } cases[] = {
        {_T("UTF-16"), std::string("<\0r\0>\0\xE9\0<\0/\0r\0>\0", 16)},
        {_T("unicodeFFFE"), std::string("\0<\0r\0>\0\xE9\0<\0/\0r\0>", 16)},
        {_T("UTF-32"), std::string("<\0\0\0>\0\0\0\0\xF6\x01\0", 12)},
    };
    for (const auto& c : cases) {
        xmltest::TempFile file(_T("wide.xml"));
        // Only the UTF-32 case has 12 bytes. Its surrogate pair becomes one four-byte unit, after
        // the units for "<" and ">".
        const CString text = c.bytes.size() == 12 ? CString(_T("<>\xD83D\xDE00")) : CString(_T("<r>\x00e9</r>"));
        CString encoding = c.encoding;
        CString report;
        ASSERT_TRUE(CTiXmlDoc::WriteTextFile(file.Path(), text, &report, nullptr, &encoding)) << c.encoding;
        EXPECT_EQ(c.bytes, file.ReadBytes()) << c.encoding;
        CString read;
        // encoding is an in-out argument, so it is set again before the read forces the same name.
        encoding = c.encoding;
        ASSERT_TRUE(CTiXmlDoc::ReadTextFile(file.Path(), read, &report, nullptr, &encoding)) << c.encoding;
        EXPECT_STREQ(text, read) << c.encoding;
    }
}

TEST(XmlFile, AppendingAddsToTheEndWithoutASecondMark)
{
    xmltest::TempFile file(_T("append.xml"));
    CString report;
    int flags = DF::DF_UTF8_BOM;
    ASSERT_TRUE(CTiXmlDoc::WriteTextFile(file.Path(), _T("<a/>"), &report, &flags));
    flags = DF::DF_UTF8_BOM | DF::DF_APPEND_FILE;
    // DF_APPEND_FILE writes at the end of the file, and no second mark is written even though
    // DF_UTF8_BOM is still set.
    ASSERT_TRUE(CTiXmlDoc::WriteTextFile(file.Path(), _T("<b/>"), &report, &flags));
    EXPECT_EQ(std::string("\xEF\xBB\xBF<a/><b/>"), file.ReadBytes());
}

} // namespace
