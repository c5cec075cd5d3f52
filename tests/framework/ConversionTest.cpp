// ConversionTest.cpp - CA2W, CW2A and their kin: code pages, the inline
// buffer and the heap, null, and the forms that copy nothing.
#include <afx.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Conversion, Utf8RoundTripsThroughWideText)
{
    // Mixes non-ASCII characters with one beyond 16 bits, which UTF-16 stores as a surrogate pair.
    const std::wstring wide = L"\u4e2d\u6587 \U0001F600 caf\u00e9";
    const CW2A utf8(wide.c_str(), CP_UTF8);
    EXPECT_STREQ("\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80 caf\xC3\xA9", utf8);
    // Converting the UTF-8 back must give the original wide text.
    const CA2W back(utf8, CP_UTF8);
    EXPECT_STREQ(wide.c_str(), back);
}

TEST(Conversion, AnsiIsTheDefaultCodePage)
{
    // Characters the run's code page holds, and their bytes there.
    const struct
    {
        UINT nACP;
        LPCWSTR wide;
        LPCSTR narrow;
    } cases[] = {
        {1252, L"caf\u00e9", "caf\xE9"},
        {936, L"\u4e2d\u6587", "\xD6\xD0\xCE\xC4"},
    };
    for (const auto& c : cases) {
        // Only the case for the running ANSI code page is checked, since conversions given no code
        // page use that one.
        if (c.nACP != ::GetACP())
            continue;
        const CString text = c.wide;
        EXPECT_STREQ(c.narrow, CT2CA(text));
        EXPECT_STREQ(c.wide, CA2CT(c.narrow));
        EXPECT_STREQ(c.wide, CA2T(c.narrow));
        EXPECT_STREQ(c.narrow, CT2A(text));
    }
}

TEST(Conversion, LongTextGoesToTheHeapShortTextStaysInline)
{
    // 127 characters plus the terminator make 128, which fits the inline buffer, so m_psz points
    // at it. One more character sends the text to the heap.
    const std::wstring fits(127, L'x');     // 128 characters with the terminator
    const std::wstring longer(128, L'y');
    const CW2A small(fits.c_str());
    EXPECT_EQ(small.m_szBuffer, small.m_psz);
    const CW2A large(longer.c_str());
    EXPECT_NE(large.m_szBuffer, large.m_psz);
    EXPECT_EQ(std::string(128, 'y'), std::string(large));
    // 5000 characters check the other direction far past the inline size.
    const CA2W wideLarge(std::string(5000, 'z').c_str());
    EXPECT_EQ(std::wstring(5000, L'z'), std::wstring(wideLarge));
}

TEST(Conversion, NullStaysNullAndLikeTypesAreNotCopiedUnlessWritable)
{
    // A null source converts to a null pointer, not an empty string.
    EXPECT_EQ(nullptr, static_cast<LPSTR>(CW2A(nullptr)));
    EXPECT_EQ(nullptr, static_cast<LPWSTR>(CA2W(nullptr)));
    EXPECT_EQ(nullptr, static_cast<LPCWSTR>(CT2CW(nullptr)));

    const CString text = L"same";
    // Source and target are the same const wide type, so the pointer is passed through.
    const CT2CW passed(text);
    EXPECT_EQ(static_cast<LPCTSTR>(text), static_cast<LPCWSTR>(passed));
    // A writable target gets its own copy, so writing through it leaves text unchanged.
    CT2W copy(text);
    EXPECT_NE(static_cast<LPCTSTR>(text), static_cast<LPWSTR>(copy));
    copy.m_psz[0] = L'S';
    EXPECT_STREQ(L"Same", copy);
    EXPECT_STREQ(L"same", text);
}

} // namespace
