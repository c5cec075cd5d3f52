// TiStringTest.cpp - CTiString: construction, number conversions, character
// classes, searching, trimming, padding, counting, removing and replacing.
#include <Orbal.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <random>

namespace {

TEST(TiString, AddsNoDataToCString)
{
    // Equal sizes show that the derived class adds no fields of its own.
    EXPECT_EQ(sizeof(CString), sizeof(CTiString));
}

TEST(TiString, NumberConstructorsAndConversions)
{
    EXPECT_STREQ(_T("-42"), CTiString(-42));
    // The unsigned overloads print the full range without a sign.
    EXPECT_STREQ(_T("4294967295"), CTiString(4294967295u));
    EXPECT_STREQ(_T("4000000000"), CTiString(4000000000ul));
    EXPECT_STREQ(_T("0.5"), CTiString(0.5));
    // A character with a count repeats it, and a pointer with a count takes that many leading
    // characters.
    EXPECT_STREQ(_T("xxx"), CTiString(_T('x'), 3));
    EXPECT_STREQ(_T("ab"), CTiString(_T("abc"), 2));
    EXPECT_STREQ(_T("narrow"), CTiString("narrow"));

    // Int reads leading digits and stops at the first non-digit. Text with no digits gives 0.
    EXPECT_EQ(123, CTiString::Int(_T("123abc")));
    EXPECT_EQ(0, CTiString::Int(_T("abc")));
    EXPECT_TRUE(CTiString::Bool(_T("7")));
    EXPECT_FALSE(CTiString::Bool(_T("0")));
    EXPECT_EQ(_T('h'), CTiString::Char(_T("hi")));
    EXPECT_EQ(0, CTiString::Char(_T("")));
    // 2^53 + 1 cannot be held exactly in a double, so this checks that Int64 parses it as an
    // integer.
    EXPECT_EQ(9007199254740993LL, CTiString::Int64(_T("9007199254740993")));
    // Double stops at the first character that cannot continue the number, here the 'x'.
    EXPECT_DOUBLE_EQ(2.5, CTiString::Double(_T("2.5e0x")));
    LPTSTR end = nullptr;
    // StrTol sets end to the first character it did not parse.
    EXPECT_EQ(255, CTiString::StrTol(_T("ff!"), &end, 16));
    EXPECT_EQ(_T('!'), *end);

    EXPECT_STREQ(_T("ff"), CTiString::IToA(255, 16));
    EXPECT_STREQ(_T("-1"), CTiString::LToA(-1));
    EXPECT_STREQ(_T("11111111"), CTiString::ULToA(255, 2));
    EXPECT_STREQ(_T("-9223372036854775808"), CTiString::I64ToA(INT64_MIN));
    EXPECT_STREQ(_T("18446744073709551615"), CTiString::UI64ToA(UINT64_MAX));
    // Without a digit count, 1e20 comes out in exponent form with a three-digit exponent.
    EXPECT_STREQ(_T("1e+020"), CTiString::DBToA(1e20));
    EXPECT_STREQ(_T("3.14"), CTiString::DBToA(3.14159, 2));
    // Zero digits give no decimal point.
    EXPECT_STREQ(_T("3"), CTiString::DBToA(3.14159, 0));
}

TEST(TiString, StrTokKeepsItsPositionBetweenCalls)
{
    // The text is a writable array. The ";;" run gives no empty token, and a null first argument
    // goes on from where the previous call stopped.
    TCHAR text[] = _T("a,b;;c");
    EXPECT_STREQ(_T("a"), CTiString::StrTok(text, _T(",;")));
    EXPECT_STREQ(_T("b"), CTiString::StrTok(nullptr, _T(",;")));
    EXPECT_STREQ(_T("c"), CTiString::StrTok(nullptr, _T(",;")));
    EXPECT_EQ(nullptr, CTiString::StrTok(nullptr, _T(",;")));
}

TEST(TiString, CharacterClasses)
{
    EXPECT_EQ(1, CTiString::IsLower(_T('a')));
    EXPECT_EQ(0, CTiString::IsLower(_T('A')));
    EXPECT_EQ(1, CTiString::IsUpper(_T('A')));
    EXPECT_EQ(1, CTiString::IsAlpha(_T('z')));
    EXPECT_EQ(1, CTiString::IsDigit(_T('7')));
    EXPECT_EQ(0, CTiString::IsDigit(_T('x')));
    EXPECT_EQ(1, CTiString::IsAlnum(_T('7')));
    EXPECT_EQ(1, CTiString::IsDigitString(_T("0123")));
    // Empty text counts as a digit string.
    EXPECT_EQ(1, CTiString::IsDigitString(_T("")));
    EXPECT_EQ(0, CTiString::IsDigitString(_T("12a")));
    // Only the low byte counts: U+0131 has 0x31 ('1') there.
    EXPECT_EQ(1, CTiString::IsDigitString(L"\u0131"));
}

TEST(TiString, TextHelpers)
{
    struct
    {
        DWORD value;
        LPCTSTR separator;
        LPCTSTR hex;
    } const hexCases[] = {
        {0, _T("-"), _T("0")},        {255, _T("-"), _T("FF")},         {0x1234, _T(" "), _T("12 34")},
        {0x12345, _T("-"), _T("1-23-45")}, {0xABC, _T(""), _T("ABC")}, {0xFFFFFFFF, _T(":"), _T("FF:FF:FF:FF")},
    };
    for (const auto& c : hexCases)
        EXPECT_STREQ(c.hex, CTiString::Algorism2Hex(c.value, c.separator)) << c.value;

    // The width is the length of the whole text and the precision is the count of characters after
    // the first dot: "3.14" gives 4 and 2.
    EXPECT_STREQ(_T("%4.2lf"), CTiString::GetDoubleFormatString(_T("3.14")));
    EXPECT_STREQ(_T("%3.0lf"), CTiString::GetDoubleFormatString(_T("100")));
    EXPECT_STREQ(_T("%5.3lf"), CTiString::GetDoubleFormatString(_T("1.2.3")));   // everything after the first stop

    // The longest common substring is returned. Empty input or no shared character gives empty
    // text.
    EXPECT_STREQ(_T("common"), CTiString::GetMaxSameSubString(_T("xxcommonyy"), _T("zcommonz")));
    EXPECT_STREQ(_T(""), CTiString::GetMaxSameSubString(_T(""), _T("abc")));
    EXPECT_STREQ(_T(""), CTiString::GetMaxSameSubString(_T("abc"), _T("xyz")));
}

TEST(TiString, Searching)
{
    const CTiString s(_T("yx"));
    EXPECT_EQ(1, s.FindEx(_T("xy")));   // x is tried first and occurs
    // An empty character set finds nothing.
    EXPECT_EQ(-1, s.FindEx(_T("")));
    EXPECT_EQ(-1, s.FindEx(_T("q")));
    // NCFindEx ignores case, so the upper-case X at index 1 matches "x".
    EXPECT_EQ(1, CTiString(_T("aXbx")).NCFindEx(_T("x")));
    EXPECT_EQ(2, CTiString(_T("abCabc")).NCFind(_T('c')));
    // From index 3 the 'C' at 2 is skipped and the match is the 'c' at 5.
    EXPECT_EQ(5, CTiString(_T("abCabc")).NCFind(_T('c'), 3));
    // "Ab" at index 3 matches "aB" when case is ignored. The "ab" at 0 lies before the start.
    EXPECT_EQ(3, CTiString(_T("abCAbc")).NCFind(_T("aB"), 1));
    // An empty search text gives -1.
    EXPECT_EQ(-1, CTiString(_T("abc")).NCFind(_T("")));
}

TEST(TiString, MidProTakesTheTextAfterTheMarker)
{
    const CTiString s(_T("key=value"));
    // MidPro returns the text after the first marker. A count limits how many characters are
    // taken, and a missing marker gives empty text.
    EXPECT_STREQ(_T("value"), s.MidPro(_T("=")));
    EXPECT_STREQ(_T("va"), s.MidPro(_T("="), 2));
    EXPECT_STREQ(_T(""), s.MidPro(_T("#")));
}

TEST(TiString, RepeatAndTrimming)
{
    CTiString s(_T("<"));
    // FALSE appends the copies to the existing text; TRUE replaces the text with them.
    s.Repeat(3, _T("ab"), FALSE);
    EXPECT_STREQ(_T("<ababab"), s);
    s.Repeat(2, _T("z"), TRUE);
    EXPECT_STREQ(_T("zz"), s);

    s = _T("  padded  ");
    s.TrimLR();
    EXPECT_STREQ(_T("padded"), s);
    s = _T("--x--");
    s.TrimLR(_T('-'));
    EXPECT_STREQ(_T("x"), s);
    s = _T("-+x+-");
    // With a set, any of its characters is trimmed from both ends.
    s.TrimLR(_T("+-"));
    EXPECT_STREQ(_T("x"), s);

    s = _T("HTTP://host");
    // TrimLeftEx removes the prefix only when it matches, case-sensitive by default. TRUE ignores
    // case, and a prefix longer than the text changes nothing.
    s.TrimLeftEx(_T("http://"));
    EXPECT_STREQ(_T("HTTP://host"), s);
    s.TrimLeftEx(_T("http://"), TRUE);
    EXPECT_STREQ(_T("host"), s);
    s.TrimLeftEx(_T("longer than host"), TRUE);
    EXPECT_STREQ(_T("host"), s);
    s = _T("file.TXT");
    s.TrimRightEx(_T(".txt"), TRUE);
    EXPECT_STREQ(_T("file"), s);
    // The suffix is removed once, so only one trailing 'e' goes.
    s.TrimRightEx(_T("e"));
    EXPECT_STREQ(_T("fil"), s);
}

TEST(TiString, PaddingLeavesTheStringAlone)
{
    const CTiString s(_T("42"));
    // Fill returns a padded copy: the pattern repeats and is cut to length, giving "42" plus
    // "aba". A width that is not larger, or an empty pattern, returns the text as it is.
    EXPECT_STREQ(_T("00042"), s.Fill(5, _T("0"), FALSE));
    EXPECT_STREQ(_T("42aba"), s.Fill(5, _T("ab"), TRUE));
    EXPECT_STREQ(_T("42"), s.Fill(2, _T("0"), TRUE));
    EXPECT_STREQ(_T("42"), s.Fill(5, _T(""), TRUE));
    EXPECT_STREQ(_T("42"), s);

    const CTiString pair(_T("ab=cd"));
    // FillEx pads one part of "ab=cd" to width 5. The last flag picks the part before the marker
    // (TRUE) or after it (FALSE), and the third argument puts the padding after (TRUE) or before
    // (FALSE) that part. A missing marker leaves the text unchanged.
    EXPECT_STREQ(_T("ab...=cd"), pair.FillEx(5, _T("."), TRUE, _T("="), TRUE));
    EXPECT_STREQ(_T("...ab=cd"), pair.FillEx(5, _T("."), FALSE, _T("="), TRUE));
    EXPECT_STREQ(_T("ab=cd..."), pair.FillEx(5, _T("."), TRUE, _T("="), FALSE));
    EXPECT_STREQ(_T("ab=cd"), pair.FillEx(5, _T("."), TRUE, _T("#"), FALSE));

    // A separator goes after every n characters counted from the left, never at the end, so "ab"
    // with n = 2 gets none.
    EXPECT_STREQ(_T("ab-cd-ef"), CTiString(_T("abcdef")).AddSeparator(2, _T("-")));
    EXPECT_STREQ(_T("abc, def, g"), CTiString(_T("abcdefg")).AddSeparator(3, _T(", ")));
    EXPECT_STREQ(_T("ab"), CTiString(_T("ab")).AddSeparator(2, _T("-")));
}

TEST(TiString, Counting)
{
    const CTiString s(_T("aaaa-a"));
    EXPECT_EQ(5, s.Count(_T('a')));
    // Substring matches do not overlap: "aaaa" holds "aa" twice, at 0 and 2. An empty search text
    // counts 0.
    EXPECT_EQ(2, s.Count(_T("aa")));
    EXPECT_EQ(0, s.Count(_T("")));
    EXPECT_EQ(0, s.Count(_T("b")));
}

// first and last are inclusive indexes, and removed is the character count that Remove is expected
// to return.
struct RangeCase
{
    LPCTSTR text;
    int first;
    int last;
    int removed;
    LPCTSTR result;
};

TEST(TiString, RemoveRange)
{
    // Examples: 1..2 removes "bc", leaving "adef"; a last of -1 means the end of the text; a last
    // past the end is clamped; and a first after the last, or a negative first, removes nothing.
    const RangeCase cases[] = {
        {_T("abcdef"), 3, 1, 0, _T("abcdef")},  {_T("abcdef"), 0, -1, 6, _T("")},
        {_T("abcdef"), 1, 2, 2, _T("adef")},    {_T("abcdef"), 4, 99, 2, _T("abcd")},
        {_T("abcdef"), -1, 2, 0, _T("abcdef")}, {_T(""), 0, -1, 0, _T("")},
    };
    for (const auto& c : cases) {
        CTiString s(c.text);
        EXPECT_EQ(c.removed, s.Remove(c.first, c.last)) << c.text << " " << c.first << ".." << c.last;
        EXPECT_STREQ(c.result, s);
    }
    CTiString s(_T("abcdef"));
    // The inclusive range 1..4 ("bcde") becomes "XY", and the call returns 4, the length of the
    // replaced range.
    EXPECT_EQ(4, s.ReplacePro(_T("XY"), 1, 4));
    EXPECT_STREQ(_T("aXYf"), s);
}

TEST(TiString, RemoveText)
{
    CTiString s(_T("a-b-c"));
    EXPECT_EQ(1, s.RemoveOneOf(_T("-")));
    EXPECT_STREQ(_T("ab-c"), s);
    // From index 3 there is no '-' left in "ab-c". The character overload from index 1 finds the
    // one at 2.
    EXPECT_EQ(0, s.RemoveOneOf(_T("-"), 3));
    EXPECT_EQ(1, s.RemoveOneOf(_T('-'), 1));
    EXPECT_STREQ(_T("abc"), s);

    s = _T("aabb");
    EXPECT_EQ(2, s.Remove(_T("ab")));   // removing one brings the next together
    EXPECT_STREQ(_T(""), s);
    s = _T("x1x2x");
    // Starting at index 1 spares the leading 'x' and removes the two after it.
    EXPECT_EQ(2, s.Remove(_T('x'), 1));
    EXPECT_STREQ(_T("x12"), s);
    s = _T("AbaBab");
    // Ignoring case: "AbaBab" loses "Ab" and becomes "aBab", then "ab", then "", for 3 removals.
    EXPECT_EQ(3, s.NCRemove(_T("ab")));
    EXPECT_STREQ(_T(""), s);
    s = _T("XyZ");
    EXPECT_EQ(1, s.NCRemoveOneOf(_T("y")));
    EXPECT_STREQ(_T("XZ"), s);
    // An empty search text removes nothing.
    EXPECT_EQ(0, s.Remove(_T("")));
    EXPECT_STREQ(_T("XZ"), s);
}

struct ReplaceCase
{
    LPCTSTR text;
    LPCTSTR oldText;
    LPCTSTR newText;
    int start;
    int count;
    LPCTSTR result;
};

TEST(TiString, ReplaceTerminatesAndSearchesFromStart)
{
    // For example, "aaa" with "aa" becoming "a" takes two steps: "aaa" becomes "aa", and then "a".
    const ReplaceCase cases[] = {
        {_T("a.b.c"), _T("."), _T("/"), 0, 2, _T("a/b/c")},
        {_T("a.b.c"), _T("."), _T("/"), 2, 1, _T("a.b/c")},
        {_T("aaa"), _T("aa"), _T("a"), 0, 2, _T("a")},          // searched again from start
        {_T("abc"), _T(""), _T("x"), 0, 0, _T("abc")},          // empty search text
        {_T("aa"), _T("a"), _T("aa"), 0, 2, _T("aaaa")},        // replacement holds the text
        {_T("xax"), _T("a"), _T("bab"), 0, 1, _T("xbabx")},
        {_T("abc"), _T("q"), _T("z"), 0, 0, _T("abc")},
    };
    for (const auto& c : cases) {
        CTiString s(c.text);
        EXPECT_EQ(c.count, s.Replace(c.oldText, c.newText, c.start)) << c.text << ": " << c.oldText;
        EXPECT_STREQ(c.result, s);
    }
    CTiString s(_T("Aa"));
    // The replacement "AA" holds "a" when case is ignored, so the search resumes behind each
    // insertion and stops after 2.
    EXPECT_EQ(2, s.NCReplace(_T("a"), _T("AA")));
    EXPECT_STREQ(_T("AAAA"), s);
    s = _T("one Two");
    // The OneOf calls return the index just past the inserted text (4 + 3 = 7, then 4 + 4 = 8),
    // and 0 when nothing is found.
    EXPECT_EQ(7, s.NCReplaceOneOf(_T("two"), _T("Six")));
    EXPECT_STREQ(_T("one Six"), s);
    EXPECT_EQ(8, s.ReplaceOneOf(_T("Six"), _T("four")));
    EXPECT_EQ(0, s.ReplaceOneOf(_T("Six"), _T("four")));
    EXPECT_EQ(1, CTiString(_T("a-b")).Replace(_T('-'), _T('+')));
}

// The one-step definition that Replace, NCReplace, Remove and NCRemove follow:
// replace the leftmost occurrence from start, again and again, resuming
// behind the replacement when it holds the searched text. Gives up (-1)
// after limit steps.
int StepwiseReplace(CTiString& s, LPCTSTR oldText, LPCTSTR newText, int start, BOOL ignoreCase, int limit)
{
    CTiString replacement(newText);
    // Whether the replacement contains the searched text decides where each later search starts.
    const bool newHoldsOld = (ignoreCase ? replacement.NCFind(oldText) : replacement.Find(oldText)) >= 0;
    int from = start;
    // The loop allows limit + 1 replacements. Any text still matching after that counts as
    // endless.
    for (int count = 0; count <= limit; ++count) {
        const int pos = ignoreCase ? s.NCFind(oldText, from) : s.Find(oldText, from);
        if (pos < 0)
            return count;
        if (ignoreCase)
            s.NCReplaceOneOf(oldText, newText, pos);
        else
            s.ReplaceOneOf(oldText, newText, pos);
        // Without skipping past a replacement that holds the searched text, the next search would
        // find it again forever. Otherwise the search restarts from start.
        if (newHoldsOld)
            from = pos + replacement.GetLength();
    }
    return -1;
}

TEST(TiString, ReplaceAndRemoveMatchTheStepwiseDefinition)
{
    // The fixed seed makes every run use the same inputs.
    std::mt19937 random(20261213);
    auto text = [&](int minLength, int maxLength) {
        // Two letters in both cases make case-insensitive matches common.
        static const TCHAR kLetters[] = _T("abAB");
        CTiString result;
        const int length = std::uniform_int_distribution<int>(minLength, maxLength)(random);
        for (int i = 0; i < length; ++i)
            result += kLetters[std::uniform_int_distribution<int>(0, 3)(random)];
        return result;
    };
    int compared = 0;
    for (int round = 0; round < 20000; ++round) {
        const CTiString subject = text(0, 14);
        const CTiString oldText = text(1, 3);
        // Every fourth round uses empty replacement text, which is checked through Remove and
        // NCRemove.
        const CTiString newText = round % 4 == 0 ? CTiString() : text(0, 4);
        // A start of -1, or past the end of a short subject, is included on purpose.
        const int start = std::uniform_int_distribution<int>(-1, 4)(random);
        const BOOL ignoreCase = round % 2;
        CTiString expected(subject);
        const int expectedCount = StepwiseReplace(expected, oldText, newText, start, ignoreCase, 200);
        if (expectedCount < 0)
            continue;   // a replacement that keeps rebuilding the text: not a supported input
        CTiString actual(subject);
        const int count = newText.IsEmpty()
                              ? (ignoreCase ? actual.NCRemove(oldText, start) : actual.Remove(oldText, start))
                              : (ignoreCase ? actual.NCReplace(oldText, newText, start)
                                            : actual.Replace(oldText, newText, start));
        ASSERT_EQ(expectedCount, count) << "\"" << LPCTSTR(subject) << "\" " << LPCTSTR(oldText) << " -> " << LPCTSTR(newText) << " from " << start;
        ASSERT_STREQ(expected, actual) << "\"" << LPCTSTR(subject) << "\" " << LPCTSTR(oldText) << " -> " << LPCTSTR(newText) << " from " << start;
        ++compared;
    }
    // At least 19000 of the 20000 rounds must be compared, so skipped inputs stay rare.
    EXPECT_GT(compared, 19000);

    // Text behind a terminating zero inside the string is neither searched nor lost.
    CTiString embedded(_T("a-b"));
    // Appending '\0' puts a zero inside the text, and GetLength counts it.
    embedded += _T('\0');
    embedded += _T("c-d");
    // Only the '-' before the zero is replaced, and the length stays 7 with "c-d" intact behind
    // it.
    EXPECT_EQ(1, embedded.Replace(_T("-"), _T("+")));
    EXPECT_EQ(7, embedded.GetLength());
    EXPECT_EQ(0, std::wmemcmp(_T("a+b\0c-d"), embedded, 7));
}

} // namespace
