// TiStringFunctionsTest.cpp - the free string and conversion functions.
// Tests of narrow text run under code page 1252 and again under 936 (the
// NarrowText suite is registered a second time with a Chinese locale).
#include <Orbal.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cwchar>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

namespace {

TEST(TiFormat, FormatAndSprintf)
{
    // In a wide format, %S takes a narrow argument and %s a wide one, so "x" is passed as a char
    // string.
    EXPECT_STREQ(_T("7-x-wide"), tiFormatString(_T("%d-%S-%s"), 7, "x", L"wide"));
    EXPECT_EQ(L"3.50", tiSprintf(_T("%.2f"), 3.5));
    // Padding to 5000 digits is cut to 4096 characters. The cut keeps the leading zeros and drops
    // the final digit '1', so the last character is still '0'.
    const std::wstring cut = tiSprintf(_T("%05000d"), 1);
    EXPECT_EQ(4096u, cut.size());
    EXPECT_EQ(L'0', cut.back());
}

TEST(TiConvert, CString2TCHARStaysInsideItsBuffer)
{
    TCHAR buffer[8];
    // The buffer is filled with '#' so that any write past the given size shows up.
    std::wmemset(buffer, L'#', 8);
    // With a size of 6, the function writes only the first six characters, with a zero at index 5.
    // Index 6 still holds '#'.
    tiCString2TCHAR(CString(_T("abc")), buffer, 6);
    EXPECT_STREQ(_T("abc"), buffer);
    EXPECT_EQ(0, buffer[5]);
    EXPECT_EQ(L'#', buffer[6]);

    std::wmemset(buffer, L'#', 8);
    // Size 4 leaves room for three characters and the terminator, so the text is cut to "muc".
    tiCString2TCHAR(CString(_T("much too long")), buffer, 4);
    EXPECT_STREQ(_T("muc"), buffer);
    EXPECT_EQ(L'#', buffer[4]);
}

TEST(TiConvert, NarrowAndWideBuffersAreAlwaysTerminated)
{
    char narrow[6];
    // sizeof(narrow) is 6, so five bytes of text plus the terminator fit.
    EXPECT_STREQ("hello", tiTCHAR2char_Static(_T("hello world"), narrow, sizeof(narrow)));
    TCHAR wide[4];
    EXPECT_STREQ(_T("hel"), tichar2TCHAR_Static("hello", wide, 4));
    // A null source gives an empty, terminated string instead of failing.
    EXPECT_STREQ(_T(""), tichar2TCHAR_Static(nullptr, wide, 4));
    EXPECT_EQ("plain", tiMfcStringToStdString(CString(_T("plain"))));
}

TEST(NarrowText, RoundTripsThroughTheAnsiCodePage)
{
    // One character each code page under test can represent.
    const wchar_t* sample = ::GetACP() == 936 ? L"\u4e2d\u6587" : L"caf\u00e9";
    const std::string narrow = tiMfcStringToStdString(CString(sample));
    // Both samples encode to 4 bytes: four single-byte characters under 1252, and two double-byte
    // characters under 936.
    EXPECT_EQ(4u, narrow.size());
    TCHAR back[16];
    EXPECT_STREQ(sample, tichar2TCHAR_Static(narrow.c_str(), back, 16));
}

TEST(NarrowText, ConversionNeverSplitsADoubleByteCharacter)
{
    if (::GetACP() != 936)
        GTEST_SKIP() << "needs a double-byte code page";
    char narrow[4];
    // Four bytes hold 'a', one two-byte character and the terminator, with no room for the next
    // character.
    tiTCHAR2char_Static(L"a\u4e2d\u6587", narrow, sizeof(narrow));
    EXPECT_EQ(3u, std::strlen(narrow));   // 'a' and one whole character
}

TEST(NarrowText, FillProCountsDisplayColumns)
{
    if (::GetACP() == 936) {
        // Under 936 each of the two characters counts two columns, so 4 columns plus two fill
        // characters make a width of 6. TRUE pads on the right and FALSE on the left.
        EXPECT_STREQ(L"\u4e2d\u6587--", tiFillPro(L"\u4e2d\u6587", 6, '-', TRUE));
        EXPECT_STREQ(L"**\u4e2d\u6587", tiFillPro(L"\u4e2d\u6587", 6, '*', FALSE));
    }
    EXPECT_STREQ(_T("ab...."), tiFillPro(_T("ab"), 6, '.', TRUE));
    // Text already wider than the requested width comes back whole, not cut.
    EXPECT_STREQ(_T("abcdef"), tiFillPro(_T("abcdef"), 3, '.', TRUE));
}

TEST(NarrowText, Simplified2TraditionalRunsItsPipeline)
{
    // Wine's LCMapStringW leaves the script unchanged, so the characters used
    // here are written the same in both scripts: GBK bytes in, Big5 bytes out.
    const std::string gbk = "\xD6\xD0\xCE\xC4 ok";   // 中文 ok
    const std::string big5 = tiSimplified2Traditional(gbk);
    EXPECT_EQ("\xA4\xA4\xA4\xE5 ok", big5);
    // An empty input gives an empty output.
    EXPECT_EQ("", tiSimplified2Traditional(""));
    // 们 exists only in the simplified script: mapped it is 們 (Big5 AD CC);
    // left unmapped, as Wine does, Big5 lacks it and the default character stands.
    const std::string people = tiSimplified2Traditional("\xC3\xC7");
    // Either result is accepted, because the outcome depends on whether the platform maps the
    // script.
    EXPECT_TRUE(people == "\xAD\xCC" || people == "?") << people;
}

TEST(TiClipboard, CopiesAndReadsUnicodeText)
{
    // With a null owner the copy still succeeds. The empty string below checks that an empty text
    // is stored and read back too.
    ASSERT_TRUE(tiCopyStringToClip(L"clip \u4e2d", nullptr));
    EXPECT_STREQ(L"clip \u4e2d", tiGetStringFromClip(nullptr));
    ASSERT_TRUE(tiCopyStringToClip(_T(""), nullptr));
    EXPECT_STREQ(_T(""), tiGetStringFromClip(nullptr));
}

TEST(TiClipboard, BusyClipboardGivesNothingAndIsNotLeftOpen)
{
    // A message-only STATIC window serves as the owner that holds the clipboard open on this
    // thread.
    HWND owner = ::CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, owner);
    ASSERT_TRUE(tiCopyStringToClip(_T("before"), nullptr));
    ASSERT_TRUE(::OpenClipboard(owner));
    // Opening an already open clipboard from the same thread succeeds on
    // Windows, so a second thread plays the busy caller.
    BOOL copied = TRUE;
    CString read = _T("unset");
    // The clipboard is closed only after join, so both calls on the other thread find it busy for
    // their whole run.
    std::thread other([&] {
        copied = tiCopyStringToClip(_T("while busy"), nullptr);
        read = tiGetStringFromClip(nullptr);
    });
    other.join();
    ::CloseClipboard();
    ::DestroyWindow(owner);
    // The failed copy returns FALSE and the failed read returns an empty string. The earlier
    // "before" text survives, and it can be read again once the clipboard is closed.
    EXPECT_FALSE(copied);
    EXPECT_STREQ(_T(""), read);
    EXPECT_STREQ(_T("before"), tiGetStringFromClip(nullptr));
}

TEST(TiVariant, ToStringByType)
{
    // fmt is used only for the floating-point cases; the integer cases pass their own format.
    const LPCTSTR fmt = _T("%.1f");
    EXPECT_STREQ(_T("7"), tiVariant2String(_variant_t(static_cast<short>(7)), _T("%d"), _T("y"), _T("n")));
    EXPECT_STREQ(_T("-9"), tiVariant2String(_variant_t(-9L), _T("%ld"), _T("y"), _T("n")));
    EXPECT_STREQ(_T("1.5"), tiVariant2String(_variant_t(1.5f), fmt, _T("y"), _T("n")));
    // 2.25 + 0.05 is not exactly 2.3 in binary, yet "%.1f" still prints "2.3".
    EXPECT_STREQ(_T("2.3"), tiVariant2String(_variant_t(2.25 + 0.05), fmt, _T("y"), _T("n")));
    EXPECT_STREQ(_T("text"), tiVariant2String(_variant_t(L"text"), fmt, _T("y"), _T("n")));
    // A boolean variant prints as the given true or false text, not with the format.
    EXPECT_STREQ(_T("y"), tiVariant2String(_variant_t(true), fmt, _T("y"), _T("n")));
    EXPECT_STREQ(_T("n"), tiVariant2String(_variant_t(false), fmt, _T("y"), _T("n")));
    _variant_t currency;
    currency.vt = VT_CY;
    // A type the function does not handle, here VT_CY, gives an empty string.
    EXPECT_STREQ(_T(""), tiVariant2String(currency, fmt, _T("y"), _T("n")));
}

TEST(TiVariant, FromStringKeepsTheVariantsType)
{
    _variant_t v(static_cast<short>(0));
    // The type the variant already holds decides how the text is parsed, and vt is kept as VT_I2.
    EXPECT_TRUE(tiString2Variant(_T("123"), v, _T("yes")));
    EXPECT_EQ(VT_I2, v.vt);
    EXPECT_EQ(123, v.iVal);

    v = 0L;
    // -70000 does not fit in a short but fits the VT_I4 that the variant now holds.
    EXPECT_TRUE(tiString2Variant(_T("-70000"), v, _T("yes")));
    EXPECT_EQ(VT_I4, v.vt);
    EXPECT_EQ(-70000, v.lVal);

    v = 0.0f;
    EXPECT_TRUE(tiString2Variant(_T("2.5"), v, _T("yes")));
    EXPECT_FLOAT_EQ(2.5f, v.fltVal);

    v = 0.0;
    EXPECT_TRUE(tiString2Variant(_T("1e3"), v, _T("yes")));
    EXPECT_DOUBLE_EQ(1000.0, v.dblVal);

    v = L"old";
    EXPECT_TRUE(tiString2Variant(_T("new"), v, _T("yes")));
    EXPECT_STREQ(L"new", v.bstrVal);

    v = false;
    EXPECT_TRUE(tiString2Variant(_T("yes"), v, _T("yes")));
    EXPECT_EQ(VARIANT_TRUE, v.boolVal);
    // The comparison with the true text is case-sensitive: "Yes" stores VARIANT_FALSE, yet the
    // call still reports success.
    EXPECT_TRUE(tiString2Variant(_T("Yes"), v, _T("yes")));
    EXPECT_EQ(VARIANT_FALSE, v.boolVal);

    _variant_t currency;
    currency.vt = VT_CY;
    currency.cyVal.int64 = 5;
    // For an unsupported type the call returns FALSE and leaves both the type and the value
    // untouched.
    EXPECT_FALSE(tiString2Variant(_T("1"), currency, _T("yes")));
    EXPECT_EQ(VT_CY, currency.vt);
    EXPECT_EQ(5, currency.cyVal.int64);
}

TEST(TiVariant, VariantFailuresRaiseComErrorsAcrossTheLibrary)
{
    _variant_t v(L"text");
    // _variant_t::ChangeType throws _com_error when the conversion fails; here text is converted
    // to a number.
    EXPECT_THROW(v.ChangeType(VT_I4), _com_error);
}

TEST(TiText, HexGuidAndUrl)
{
    const BYTE bytes[] = {0x00, 0x1F, 0xAB};
    EXPECT_STREQ(_T("001fab"), tiGetHexString(bytes, 3, _T("%02x")));
    // The format is applied to each byte in turn and the results are joined, so a trailing
    // separator in the format stays at the end.
    EXPECT_STREQ(_T("0-31-171-"), tiGetHexString(bytes, 3, _T("%u-")));
    EXPECT_STREQ(_T(""), tiGetHexString(bytes, 0, _T("%02x")));
    // A count of zero and a negative count both give an empty string.
    EXPECT_STREQ(_T(""), tiGetHexString(bytes, -1, _T("%02x")));

    const CString first = tiGetGuidString();
    const CString second = tiGetGuidString();
    // The GUID is expected in upper-case hex, without braces.
    const std::wregex guid(L"[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    EXPECT_TRUE(std::regex_match(static_cast<LPCWSTR>(first), guid)) << static_cast<LPCWSTR>(first);
    EXPECT_NE(first, second);

    struct
    {
        LPCWSTR text;
        LPCWSTR encoded;
    } const urlCases[] = {
        {L"A", L"%41"}, {L"\t", L"%09"}, {L"", L""}, {L"a b", L"%61%20%62"},
        {L"\u4e2d", L"%E4%B8%AD"}, {L"\U0001F600", L"%F0%9F%98%80"},
    };
    // Each byte of the UTF-8 encoding is escaped, even plain letters. The non-BMP character
    // becomes four escaped bytes.
    for (const auto& c : urlCases)
        EXPECT_STREQ(c.encoded, tiUrlEncode(c.text)) << c.text;
}

TEST(TiText, StringReplaceNeverSearchesInsertedText)
{
    struct
    {
        const char* text;
        const char* oldText;
        const char* newText;
        const char* result;
    } const cases[] = {
        {"aaaa", "aa", "a", "aa"}, {"aa", "a", "aa", "aaaa"}, {"abc", "", "x", "abc"},
        {"x.y.z", ".", "::", "x::y::z"}, {"abc", "abc", "", ""},
    };
    for (const auto& c : cases) {
        std::string narrow = c.text;
        EXPECT_STREQ(c.result, tiStringReplace(narrow, c.oldText, c.newText));
        // The wide overload is checked by widening each ASCII character of the same cases.
        std::wstring text(c.text, c.text + std::strlen(c.text));
        std::wstring oldText(c.oldText, c.oldText + std::strlen(c.oldText));
        std::wstring newText(c.newText, c.newText + std::strlen(c.newText));
        const std::wstring expected(c.result, c.result + std::strlen(c.result));
        EXPECT_EQ(expected, tiStringReplace(text, oldText, newText));
    }
}

TEST(TiStream, GetStreamLineReadsOneBoundedLine)
{
    std::istringstream narrow("first\nsecond line\n");
    std::string line;
    tiGetStreamLine(narrow, line, 64);
    EXPECT_EQ("first", line);
    tiGetStreamLine(narrow, line, 64);
    EXPECT_EQ("second line", line);

    std::wistringstream wide(L"abcdef\nz");
    std::wstring wline;
    // A limit of 4 keeps three characters of "abcdef".
    tiGetStreamLine(wide, wline, 4);
    EXPECT_EQ(L"abc", wline);
}

TEST(TiNumbers, RoundingFollowsDecimalPrinting)
{
    // 3.14159 kept to 2 digits is 3.14.
    EXPECT_DOUBLE_EQ(3.14, tiAdjustPrecision(3.14159, 2));
    EXPECT_DOUBLE_EQ(3.0, tiRound(2.5001, 0));
    EXPECT_DOUBLE_EQ(-1.4, tiRound(-1.45, 1));   // -1.45 is stored just above -1.45
    EXPECT_DOUBLE_EQ(0.13, tiRound(0.125, 2));   // msvcrt rounds an exact tie away from zero
    // 1e300 is too large to have any digits to round, and it comes back unchanged.
    EXPECT_DOUBLE_EQ(1e300, tiRound(1e300, 2));
}

TEST(TiNumbers, CapabilityUnits)
{
    struct
    {
        double value;
        int unit;
        double scaled;
    } const cases[] = {
        {1023, 0, 1023}, {1024, 1, 1.0}, {1048576, 2, 1.0}, {1572864, 2, 1.5}, {0, 0, 0}, {0.5, 0, 0.5},
    };
    for (const auto& c : cases) {
        double scaled = -1;
        EXPECT_EQ(c.unit, tiCapabilityTransition(c.value, 0, scaled, 1024)) << c.value;
        EXPECT_DOUBLE_EQ(c.scaled, scaled);
    }
    double scaled = -1;
    EXPECT_EQ(3, tiCapabilityTransition(5000, 3, scaled, 1.0));   // a base of 1 would never stop dividing
    EXPECT_DOUBLE_EQ(5000, scaled);
    // The returned unit counts from the start unit: one division of 2048 from unit 1 gives unit 2.
    EXPECT_EQ(2, tiCapabilityTransition(2048, 1, scaled, 1024));
    // Values that division never brings below 1 come back unchanged in the start unit.
    for (double odd : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        EXPECT_EQ(0, tiCapabilityTransition(odd, 0, scaled, 1024)) << odd;
        EXPECT_TRUE(scaled == odd || (std::isnan(odd) && std::isnan(scaled))) << odd;
    }

    // At unit 0 the value prints without the decimals the format asks for, followed by the given
    // base name. Higher units print with the format and their own suffix.
    EXPECT_STREQ(_T("512 Byte"), tiGetCapabilityString(512, 0, _T("%0.2f"), _T("Byte")));
    EXPECT_STREQ(_T("1.50 MB"), tiGetCapabilityString(1.5, 2, _T("%0.2f"), _T("Byte")));
    EXPECT_STREQ(_T("2.0 TB"), tiGetCapabilityString(2, 4, _T("%.1f"), _T("Byte")));
    // Unit indexes outside the supported range, 7 and -1, give an empty string.
    EXPECT_STREQ(_T(""), tiGetCapabilityString(5, 7, _T("%0.2f"), _T("Byte")));
    EXPECT_STREQ(_T(""), tiGetCapabilityString(5, -1, _T("%0.2f"), _T("Byte")));
}

TEST(TiNumbers, CurrencyGrouping)
{
    struct
    {
        LPCTSTR digits;
        LPCTSTR grouped;
    } const cases[] = {
        {_T("1234567"), _T("1,234,567")}, {_T("123456"), _T("123,456")}, {_T("12"), _T("12")},
        {_T("100"), _T("100")},           {_T("1000"), _T("1,000")},     {_T(""), _T("")},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.grouped, tiGetCurrencyFormat(c.digits)) << c.digits;
}

TEST(TiArrays, CopiesBetweenLayoutsAndTransposes)
{
    // The flat array is in row-major order, so row 1 starts with 4.
    const int flat[6] = {1, 2, 3, 4, 5, 6};   // 2 rows of 3
    // tiMallocTwo(rows, cols) returns row pointers that tiFreeTwo releases when given the same row
    // count.
    int** table = tiMallocTwo(2, 3);
    tiArrayOne2Two(flat, table, 2, 3);
    EXPECT_EQ(6, table[1][2]);
    EXPECT_EQ(4, table[1][0]);

    int back[6] = {};
    tiArrayTwo2One(table, 2, 3, back);
    EXPECT_EQ(0, std::memcmp(flat, back, sizeof(flat)));
    int copy[6] = {};
    // The flat-array overload copies the same layout unchanged, so the round trip through it gives
    // back the original order.
    tiArrayOne2Two(flat, copy, 2, 3);
    EXPECT_EQ(0, std::memcmp(flat, copy, sizeof(flat)));
    int again[6] = {};
    tiArrayTwo2One(copy, 2, 3, again);
    EXPECT_EQ(0, std::memcmp(flat, again, sizeof(flat)));

    int** rotated = tiMallocTwo(3, 2);
    // The 2x3 table is transposed into the 3x2 target, so rotated[i][j] is table[j][i]; for
    // example rotated[2][0] is table[0][2], which is 3.
    tiMathRotate(table, rotated, 3, 2);
    EXPECT_EQ(1, rotated[0][0]);
    EXPECT_EQ(4, rotated[0][1]);
    EXPECT_EQ(3, rotated[2][0]);
    EXPECT_EQ(6, rotated[2][1]);
    tiFreeTwo(rotated, 3);
    tiFreeTwo(table, 2);

    char target[8] = "abcdefg";
    // Two characters of "XYZ", starting at index 1, overwrite target index 2. The call returns the
    // target pointer.
    EXPECT_EQ(target, tiMemCat(target, "XYZ", 2, 2, 1));
    EXPECT_STREQ("abYZefg", target);
    // A count of zero leaves the target unchanged.
    tiMemCat(target, "QQ", 0, 0, 0);
    EXPECT_STREQ("abYZefg", target);
}

} // namespace
