// XmlTextTest.cpp - CTiXmlDoc's text utilities: escaping, character and
// entity references, single-character codecs, UTF-8 detection, encoding
// names and conversions, declared encodings.
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row pairs an input with the exact text UnescapeText must return. A reference is decoded
// only when it is complete and gives a real character, so the unchanged rows matter as much as the
// decoded ones. Unterminated, non-numeric, surrogate, zero, out-of-range and unknown references
// must all come back verbatim. A name is accepted only if it matches a known entity.
TEST(XmlText, UnescapeDecodesWellFormedReferencesOnly)
{
    // Name matching is not uniformly case-blind: &AMP; and &Amp; both give '&', and &AUML; decodes
    // like &Auml;, yet &larr; and &lArr; are different arrows. Any change to the lookup must keep
    // every one of these rows.
    const struct
    {
        LPCTSTR text;
        LPCTSTR decoded;
    } cases[] = {
        {_T("&#x41;&#X41;&#65;"), _T("AAA")},
        {_T("&AMP;&amp;&Amp;"), _T("&&&")},
        {_T("&lt;&gt;&quot;&apos;"), _T("<>\"'")},
        {_T("&amp"), _T("&amp")},
        {_T("a & b"), _T("a & b")},
        {_T("&#0;"), _T("&#0;")},
        {_T("&#x1F600;"), _T("\xD83D\xDE00")},
        {_T("&#xD800;&#55296;"), _T("&#xD800;&#55296;")},     // surrogates are no characters
        {_T("&#x110000;"), _T("&#x110000;")},                 // beyond Unicode
        {_T("&#12a;&#x4G;&#;&#x;&#-5;"), _T("&#12a;&#x4G;&#;&#x;&#-5;")},   // not all digits
        {_T("&auml;&Auml;&AUML;"), _T("\x00e4\x00c4\x00c4")},
        {_T("&larr;&lArr;"), _T("\x2190\x21d0")},
        {_T("&sup1;&ndash;&permil;&oslash;&Oslash;&euro;"), _T("\x00b9\x2013\x2030\x00f8\x00d8\x20ac")},
        {_T("&nosuchname;&toolongname;"), _T("&nosuchname;&toolongname;")},
        {_T("&\x00e9;"), _T("&\x00e9;")},
        {_T("&;"), _T("&;")},
        {_T("&lt"), _T("&lt")},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.decoded, CTiXmlDoc::UnescapeText(c.text)) << c.text;
    // The second argument limits how many characters are read: with 4, only "&lt;" of "&lt;&gt;"
    // is seen, so a single '<' comes out and the rest is dropped.
    EXPECT_STREQ(_T("<"), CTiXmlDoc::UnescapeText(_T("&lt;&gt;"), 4));
    // With a limit of 3 the closing ';' falls outside the range, so "&lt" stays as text, exactly
    // like the unterminated "&lt" row in the table.
    EXPECT_STREQ(_T("&lt"), CTiXmlDoc::UnescapeText(_T("&lt;"), 3));
}

// With no flags, only '<', '>' and '&' are replaced and both quote characters pass through
// unchanged.
TEST(XmlText, EscapeReplacesMarkupAndOptionallyQuotesAndKeepsReferences)
{
    EXPECT_STREQ(_T("&lt;a&gt; &amp; 'q' \"d\""), CTiXmlDoc::EscapeText(_T("<a> & 'q' \"d\"")));
    EXPECT_STREQ(_T("&apos;&quot;"), CTiXmlDoc::EscapeText(_T("'\""), CTiXmlDoc::NF_ESCAPE_QUOTES));
    // NF_WITH_REFS keeps text that already reads as a reference (&amp;, &#65;, &x.y-z;). A bare
    // '&', an '&' with no closing ';' and a name starting with a digit are still escaped to &amp;.
    EXPECT_STREQ(_T("&amp; &amp; &#65; &x.y-z; &amp;x &amp;1;"),
                 CTiXmlDoc::EscapeText(_T("&amp; & &#65; &x.y-z; &x &1;"), CTiXmlDoc::NF_WITH_REFS));
    // A null input must give an empty string rather than fail.
    EXPECT_STREQ(_T(""), CTiXmlDoc::EscapeText(nullptr));
}

// Several spellings and aliases lead to the same code page, and a name of digits only is taken as
// its own page (437). An empty name gives 0, while an unknown name, a name with a non-ASCII
// character, or "utf-32" in lower case gives -1, even though "UTF-32" itself is known.
TEST(XmlText, EncodingNamesGiveTheirCodePages)
{
    const struct
    {
        LPCTSTR name;
        int page;
    } cases[] = {
        {_T("UTF-8"), 65001}, {_T("utf-8"), 65001}, {_T("Unicode-2-0-UTF-8"), 65001}, {_T("437"), 437},
        {_T("GB2312"), 936}, {_T("gbk"), 936}, {_T("Big5"), 950}, {_T("ISO-8859-1"), 28591},
        {_T("iso_646.irv:1991"), 20127}, {_T("_iso-2022-jp$sio"), 50222}, {_T("Shift_JIS"), 932},
        {_T("extended_unix_code_packed_format_for_japanese"), 20932}, {_T("x-ebcdic-cp-us-euro"), 1140},
        {_T("EUC-JP"), 20932}, {_T("x-euc-jp"), 20932}, {_T("EUC-CN"), 936}, {_T("csEUCKR"), 949},
        {_T("IBM855"), 855}, {_T("cp855"), 855}, {_T("MacCyrillic"), 10007}, {_T("GB18030"), 54936},
        {_T("cp500"), 500}, {_T("cp775"), 775}, {_T("utf8"), 65001}, {_T("UTF-16LE"), 1200},
        {_T("UTF-16"), 1200}, {_T("unicodeFFFE"), 1201}, {_T("koi8-r"), 20866}, {_T("windows-1251"), 1251},
        {_T(""), 0}, {_T("UTF-32"), 65005}, {_T("UTF-32BE"), 65005}, {_T("utf-32"), -1},
        {_T("no-such-encoding"), -1}, {_T("gb2312\x00e9"), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.page, CTiXmlDoc::x_GetEncodingCodePage(c.name)) << c.name;
    // A 100-character name must come back as -1 like any other unknown name.
    EXPECT_EQ(-1, CTiXmlDoc::x_GetEncodingCodePage(CString(_T('a'), 100)));
}

// DecodeCharUTF8 advances the cursor it is given by reference, and 'consumed' pins how far it
// moves on failure as well as on success. An overlong form is accepted. A five-byte lead or a
// stray continuation byte fails after one byte, and "\xC3\x41" also fails after one byte so that
// 'A' can be read next. A truncated sequence and a value above U+10FFFF fail only after all of
// their bytes have been read.
TEST(XmlText, Utf8CharactersDecodeOrAreRejected)
{
    const struct
    {
        std::string bytes;
        int value;
        int consumed;
    } cases[] = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE4\xB8\xAD", 0x4E2D, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xC0\x81", 1, 2},                 // overlong forms pass
        {"\xF8\x88\x80\x80\x80", -1, 1},
        {"\xE4\xB8", -1, 2},                // runs into the end
        {"\x80", -1, 1},                    // a continuation byte cannot lead
        {"\xC3\x41", -1, 1},
        {"\xF4\x90\x80\x80", -1, 4},        // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        const char* cursor = c.bytes.data();
        EXPECT_EQ(c.value, CTiXmlDoc::DecodeCharUTF8(cursor, c.bytes.data() + c.bytes.size())) << c.bytes;
        EXPECT_EQ(c.consumed, cursor - c.bytes.data()) << c.bytes;
    }
    // These values sit on both sides of each UTF-8 length boundary: 0x7FF is the last two-byte
    // value, 0x800 the first three-byte value, 0xFFFF the last three-byte value, 0x10000 the first
    // four-byte value, and 0x10FFFF the highest value.
    const int values[] = {0x41, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF};
    const int lengths[] = {1, 2, 3, 3, 4, 4};
    for (int i = 0; i < 6; ++i) {
        char out[4];
        int length = 0;
        // A null output pointer asks only for the size. Starting from 0, length must end up as the
        // byte count, and it is set back to 0 before the real encode.
        CTiXmlDoc::EncodeCharUTF8(values[i], nullptr, length);
        EXPECT_EQ(lengths[i], length);
        length = 0;
        CTiXmlDoc::EncodeCharUTF8(values[i], out, length);
        const char* cursor = out;
        // Decoding the bytes just written, bounded by out + length, must give back the original
        // value.
        EXPECT_EQ(values[i], CTiXmlDoc::DecodeCharUTF8(cursor, out + length));
    }
}

TEST(XmlText, Utf16PairsDecodeAndLoneSurrogatesAreRejected)
{
    const unsigned short pair[] = {0xD83D, 0xDE00};
    const unsigned short* cursor = pair;
    EXPECT_EQ(0x1F600, CTiXmlDoc::DecodeCharUTF16(cursor, pair + 2));
    EXPECT_EQ(pair + 2, cursor);
    const unsigned short lone[] = {0xD83D, 0x41};
    cursor = lone;
    // A high surrogate followed by a non-surrogate gives -1 and moves the cursor past that
    // surrogate only, so the next call reads 0x41.
    EXPECT_EQ(-1, CTiXmlDoc::DecodeCharUTF16(cursor, lone + 2));
    EXPECT_EQ(0x41, CTiXmlDoc::DecodeCharUTF16(cursor, lone + 2));
    cursor = pair;
    // A high surrogate that ends the range is rejected as well, because the end is pair + 1.
    EXPECT_EQ(-1, CTiXmlDoc::DecodeCharUTF16(cursor, pair + 1));
    unsigned short out[2];
    int length = 0;
    CTiXmlDoc::EncodeCharUTF16(0x1F600, out, length);
    EXPECT_EQ(2, length);
    EXPECT_EQ(0xD83D, out[0]);
    EXPECT_EQ(0xDE00, out[1]);
}

TEST(XmlText, WholeTextConversionsMeasureStopAndTerminate)
{
    // a, e acute, a CJK character, a pair: 1 + 2 + 3 + 4 bytes.
    const LPCTSTR text = _T("a\x00e9\x4e2d\xD83D\xDE00");
    // A null destination returns the full UTF-8 length without a terminator: 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(10, CTiXmlDoc::UTF16To8(nullptr, text, 0));
    char bytes[16];
    std::fill(bytes, bytes + 16, 'x');
    // After 6 bytes, the 4-byte pair plus a terminator would need 11 of the 9 bytes. The
    // conversion stops before the pair instead of splitting it, returns 6 and writes the zero at
    // bytes[6].
    EXPECT_EQ(6, CTiXmlDoc::UTF16To8(bytes, text, 9));   // the pair does not fit
    EXPECT_EQ(0, bytes[6]);
    std::fill(bytes, bytes + 16, 'x');
    // 'a' plus the two bytes of e acute fill all 3 bytes exactly, so no terminator is written and
    // bytes[3] stays 'x'.
    EXPECT_EQ(3, CTiXmlDoc::UTF16To8(bytes, text, 3));   // no room for the terminator
    EXPECT_EQ('x', bytes[3]);
    // A lone low surrogate is written as a single '?'.
    EXPECT_EQ(1, CTiXmlDoc::UTF16To8(bytes, _T("\xDC00"), 8));
    EXPECT_STREQ("?", bytes);

    // The buffer holds a zero byte before "tail". Passing sizeof - 1 hands over the whole array,
    // so the conversion itself must stop at the zero.
    const char utf8[] = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\0tail";
    // With no destination the result is the count of UTF-16 units: a, e acute and the CJK
    // character are one each, and the pair is two, giving 5.
    EXPECT_EQ(5, CTiXmlDoc::UTF8To16(nullptr, utf8, sizeof utf8 - 1));
    TCHAR wide[16];
    EXPECT_EQ(10, CTiXmlDoc::UTF8To16(wide, utf8, sizeof utf8 - 1));   // stops at the zero byte
    EXPECT_STREQ(text, wide);
    // An invalid byte still takes one unit in the output, so "\xFF" "b" measures 2 instead of 1.
    EXPECT_EQ(2, CTiXmlDoc::UTF8To16(nullptr, "\xFF" "b", 2));
}

TEST(XmlText, Utf8DetectionCountsAndRejectsOtherEncodings)
{
    int count = -1;
    // Only 10 of the 12 bytes are scanned. The count reports the 2 multibyte characters, and the
    // ASCII bytes are not counted.
    EXPECT_TRUE(CTiXmlDoc::DetectUTF8("<r>\xC3\xA9\xE4\xB8\xAD</r>", 10, &count));
    EXPECT_EQ(2, count);
    EXPECT_FALSE(CTiXmlDoc::DetectUTF8("<r>\xD6\xD0\xCE\xC4</r>", 11));   // GB2312 text
    EXPECT_FALSE(CTiXmlDoc::DetectUTF8("caf\xE9!", 5));                   // Latin-1 text
    // The length says 4, but scanning ends at the zero byte, so the 0xFF after it is never judged.
    EXPECT_TRUE(CTiXmlDoc::DetectUTF8("ok\0\xFF", 4));                    // stops at a zero byte
}

TEST(XmlText, ConversionsRunThroughUtf32Utf16Utf8AndCodePages)
{
    const unsigned values[] = {0x41, 0xE9, 0x1F600};
    CTiXmlDoc::ConvertEncoding toWide;
    toWide.strFromEncoding = _T("UTF-32");
    toWide.strToEncoding = _T("UTF-16");
    toWide.pFrom = values;
    toWide.nFromLen = 3;
    // A null destination returns the needed count: 3 code points become 4 UTF-16 units, because
    // 0x1F600 needs a pair.
    EXPECT_EQ(4, CTiXmlDoc::x_ConvertEncoding(toWide, nullptr));
    unsigned short wide[4];
    toWide.nToCount = 4;
    ASSERT_EQ(4, CTiXmlDoc::x_ConvertEncoding(toWide, wide));
    // wide[2] is the high half of the pair made for 0x1F600.
    EXPECT_EQ(0xD83D, wide[2]);

    CTiXmlDoc::ConvertEncoding back;
    back.strFromEncoding = _T("UTF-16");
    back.strToEncoding = _T("UTF-32");
    back.pFrom = wide;
    back.nFromLen = 4;
    unsigned decoded[4] = {};
    // Going back, the pair merges into one value, so 4 units give 3 code points.
    ASSERT_EQ(3, CTiXmlDoc::x_ConvertEncoding(back, decoded));
    EXPECT_EQ(0x1F600u, decoded[2]);

    CTiXmlDoc::ConvertEncoding gb;
    gb.strFromEncoding = _T("UTF-16");
    gb.strToEncoding = _T("gb2312");
    gb.pFrom = _T("\x4e2d\x6587");
    gb.nFromLen = 2;
    char bytes[8] = {};
    gb.nToCount = 8;
    ASSERT_EQ(4, CTiXmlDoc::x_ConvertEncoding(gb, bytes));
    EXPECT_EQ(std::string("\xD6\xD0\xCE\xC4"), std::string(bytes, 4));
    // bLossy stays false because both characters exist in gb2312.
    EXPECT_FALSE(gb.bLossy);

    // The copy keeps pFrom, nFromLen and nToCount; only the target changes, and the CJK characters
    // cannot be written in us-ascii.
    CTiXmlDoc::ConvertEncoding ascii = gb;
    ascii.strToEncoding = _T("us-ascii");
    CTiXmlDoc::x_ConvertEncoding(ascii, bytes);
    EXPECT_TRUE(ascii.bLossy);

    // GB2312 to UTF-8 goes through UTF-16.
    CTiXmlDoc::ConvertEncoding pair;
    pair.strFromEncoding = _T("GB2312");
    pair.strToEncoding = _T("UTF-8");
    pair.pFrom = "\xD6\xD0";
    pair.nFromLen = 2;
    pair.nToCount = 8;
    ASSERT_EQ(3, CTiXmlDoc::x_ConvertEncoding(pair, bytes));
    EXPECT_EQ(std::string("\xE4\xB8\xAD"), std::string(bytes, 3));
}

// The XML declaration counts only at the very start of the text: one leading space already gives
// an empty result. The tag name's case and the quote style do not matter. The meta charset is used
// only when it sits inside head, within html, with http-equiv content-type, and the tag and
// attribute names may be in any case. Everything else, including empty input, gives an empty
// string.
TEST(XmlText, DeclaredEncodingComesFromTheDeclarationOrAnHtmlMeta)
{
    const struct
    {
        LPCTSTR text;
        LPCTSTR encoding;
    } cases[] = {
        {_T("<?xml version=\"1.0\" encoding=\"GB2312\"?><r/>"), _T("GB2312")},
        {_T("<?XML encoding='x'?>"), _T("x")},
        {_T(" <?xml version=\"1.0\" encoding=\"GB2312\"?><r/>"), _T("")},
        {_T("<?xml version=\"1.0\"?><r/>"), _T("")},
        {_T("<HTML><Head><META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html; Charset=big5\"></head></html>"),
         _T("big5")},
        {_T("<html><head></head><meta http-equiv='Content-Type' content='text/html; charset=utf-8'></html>"), _T("")},
        {_T("<body><meta http-equiv='Content-Type' content='text/html; charset=utf-8'></body>"), _T("")},
        {_T("<html><meta http-equiv='refresh' content='charset=utf-8'><meta name=x></html>"), _T("")},
        {_T(""), _T("")},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.encoding, CTiXmlDoc::GetDeclaredEncoding(c.text)) << c.text;
}

} // namespace
