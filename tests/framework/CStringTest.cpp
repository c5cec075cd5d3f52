// CStringTest.cpp - CString: sharing, clamping, editing, appending,
// searching, trimming, formatting with the C runtime's rules, and buffer access.
#include <afx.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A copy shares the buffer, so both pointers match; SetAt on b must give b its own copy first and
// leave a untouched.
TEST(CString, CopiesShareOneBufferUntilOneWrites)
{
    CString a(_T("shared"));
    CString b(a);
    EXPECT_EQ(static_cast<LPCTSTR>(a), static_cast<LPCTSTR>(b));
    b.SetAt(0, _T('S'));
    EXPECT_NE(static_cast<LPCTSTR>(a), static_cast<LPCTSTR>(b));
    EXPECT_STREQ(_T("shared"), a);
    EXPECT_STREQ(_T("Shared"), b);
}

TEST(CString, CountsStayRightWhenThreadsCopyAndDrop)
{
    // Four threads each copy and assign 20000 times, raising and dropping the shared buffer's
    // count. A lost update would free or leak that buffer, so source must still read correctly
    // afterwards.
    const CString source(_T("counted on several threads"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                CString copy(source);
                CString other;
                other = copy;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Appending to a fresh copy must detach it from source, which works only if the count is exact
    // again.
    CString last(source);
    last += _T("!");
    EXPECT_STREQ(_T("counted on several threads"), source);
    EXPECT_STREQ(_T("counted on several threads!"), last);
}

// Lengths on both sides of each size of the small-buffer blocks and past the
// largest, made, grown, shared and dropped on several threads at once: every
// string keeps its own text, so no block is handed out twice.
TEST(CString, BuffersOfEverySizeStayApartAcrossThreads)
{
    // Lengths come in pairs such as 9 and 10, one on each side of a block boundary.
    const int lengths[] = {1, 9, 10, 25, 26, 57, 58, 121, 122, 249, 250, 1000};
    std::vector<std::thread> threads;
    // One slot per thread, so no thread writes another thread's counter.
    std::vector<int> faults(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Each thread fills its strings with its own letter, so a character from another
            // thread shows up as a fault.
            const TCHAR mark = static_cast<TCHAR>('a' + t);
            std::vector<CString> kept;
            for (int round = 0; round < 300; ++round) {
                for (int length : lengths) {
                    CString s(mark, length);
                    CString copy(s);
                    copy += mark;
                    kept.push_back(copy);
                    if (s.GetLength() != length || copy.GetLength() != length + 1)
                        ++faults[t];
                }
                // Holds at most about 100 strings, so old buffers are freed and reused while
                // others are still alive.
                if (kept.size() > 100)
                    kept.erase(kept.begin(), kept.begin() + 50);
                // SpanIncluding returns the leading run of the thread's letter; if it is shorter
                // than the string, a foreign character got in.
                for (const CString& k : kept)
                    if (k.SpanIncluding(CString(mark)) != k)
                        ++faults[t];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(std::vector<int>(4, 0), faults);
}

// A buffer of each block size keeps its capacity exact: growing it asks for a
// new buffer, and the old text stays with the strings that share it.
TEST(CString, BlockBuffersGrowAndShareLikeHeapBuffers)
{
    // For each length of a boundary pair, the copy must report exactly that capacity.
    for (int length : {9, 10, 25, 26, 249, 250}) {
        const CString original(_T('x'), length);
        CString grown(original);
        EXPECT_EQ(length, grown.GetAllocLength());
        // The shared buffer has no spare room, so the append must take a new one and leave
        // original unchanged.
        grown += _T('y');
        EXPECT_EQ(length + 1, grown.GetLength());
        EXPECT_EQ(CString(_T('x'), length) + _T('y'), grown);
        EXPECT_EQ(CString(_T('x'), length), original);
        // The enlarged buffer keeps the text. The terminator written at the far end does not
        // shorten it, because the one after the y comes first.
        LPTSTR p = grown.GetBuffer(length * 3);
        p[length * 3 - 1] = 0;
        EXPECT_EQ(CString(_T('x'), length) + _T('y'), CString(p));
        // With no length given, ReleaseBuffer measures up to the terminator, giving length + 1.
        grown.ReleaseBuffer();
        EXPECT_EQ(length + 1, grown.GetLength());
    }
}

TEST(CString, NarrowTextIsConvertedThroughTheAnsiCodePage)
{
    EXPECT_STREQ(_T("plain"), CString("plain"));
    // A null narrow pointer yields an empty string.
    EXPECT_STREQ(_T(""), CString(static_cast<LPCSTR>(nullptr)));
    const char latin[] = {'c', static_cast<char>(0xE9), 0};   // é in 1252, a lead byte in 936
    // The expected wide text holds only under code page 1252; other runs check only the plain
    // cases.
    if (::GetACP() == 1252) {
        EXPECT_STREQ(L"c\u00e9", CString(latin));
    }
}

// One Mid call: start, count and the expected text.
struct ExtractCase
{
    int first;
    int count;
    LPCTSTR mid;
};

TEST(CString, MidLeftAndRightClampToTheString)
{
    const CString s(_T("abcdef"));
    // A negative start clamps to 0, so -3,2 gives ab. A start at or past the end, or a negative
    // count, gives an empty string. A count past the end stops at the end.
    const ExtractCase cases[] = {
        {0, 3, _T("abc")}, {2, 2, _T("cd")}, {4, 10, _T("ef")}, {-3, 2, _T("ab")},
        {7, 2, _T("")},    {1, -1, _T("")},  {6, 1, _T("")},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.mid, s.Mid(c.first, c.count)) << c.first << "," << c.count;
    EXPECT_STREQ(_T("def"), s.Mid(3));
    EXPECT_STREQ(_T("abcdef"), s.Mid(-1));
    // Left and Right clamp their counts the same way: negative gives empty, too large gives the
    // whole string.
    EXPECT_STREQ(_T(""), s.Left(-2));
    EXPECT_STREQ(_T("ab"), s.Left(2));
    EXPECT_STREQ(_T("abcdef"), s.Left(99));
    EXPECT_STREQ(_T("ef"), s.Right(2));
    EXPECT_STREQ(_T("abcdef"), s.Right(99));
    EXPECT_STREQ(_T(""), s.Right(-1));
}

TEST(CString, SearchesReturnPositionsOrMinusOne)
{
    const CString s(_T("one two one"));
    EXPECT_EQ(0, s.Find(_T('o')));
    // The start index is inclusive; starting at 1, past the o at 0, finds the one at 6.
    EXPECT_EQ(6, s.Find(_T('o'), 1));
    EXPECT_EQ(-1, s.Find(_T('z')));
    // A start past the end finds nothing rather than failing.
    EXPECT_EQ(-1, s.Find(_T('o'), 99));
    EXPECT_EQ(8, s.Find(_T("one"), 1));
    EXPECT_EQ(-1, s.Find(_T("one"), 9));
    // An empty needle matches at 0.
    EXPECT_EQ(0, s.Find(_T("")));
    EXPECT_EQ(10, s.ReverseFind(_T('e')));
    EXPECT_EQ(-1, s.ReverseFind(_T('x')));
    // Returns the first position holding any listed character: the e at 2 comes before the w at 5.
    EXPECT_EQ(2, s.FindOneOf(_T("ew")));
    EXPECT_EQ(-1, s.FindOneOf(_T("xyz")));
}

TEST(CString, EditsReturnTheirCountsAndLengths)
{
    CString s(_T("a-b-c"));
    // Replace returns how many replacements it made.
    EXPECT_EQ(2, s.Replace(_T('-'), _T('+')));
    EXPECT_STREQ(_T("a+b+c"), s);
    EXPECT_EQ(2, s.Replace(_T("+"), _T("++")));
    EXPECT_STREQ(_T("a++b++c"), s);
    // An empty search text replaces nothing and returns 0.
    EXPECT_EQ(0, s.Replace(_T(""), _T("x")));
    // Remove returns the count removed, and a++b++c holds 4 of them.
    EXPECT_EQ(4, s.Remove(_T('+')));
    EXPECT_STREQ(_T("abc"), s);
    // Insert returns the new length. An index past the end appends, and a negative index inserts
    // at 0.
    EXPECT_EQ(5, s.Insert(1, _T("XY")));
    EXPECT_STREQ(_T("aXYbc"), s);
    EXPECT_EQ(6, s.Insert(99, _T('!')));
    EXPECT_EQ(7, s.Insert(-5, _T('<')));
    EXPECT_STREQ(_T("<aXYbc!"), s);
    // Delete returns the new length; removing 2 at index 2 of <aXYbc! drops XY.
    EXPECT_EQ(5, s.Delete(2, 2));
    EXPECT_STREQ(_T("<abc!"), s);
    // A count past the end stops at the end, keeping 3 characters of <abc!. A start of 7, past
    // length 3, then deletes nothing.
    EXPECT_EQ(3, s.Delete(3, 99));
    EXPECT_EQ(3, s.Delete(7));
    EXPECT_STREQ(_T("<ab"), s);
}

TEST(CString, ReplaceNeverSearchesItsOwnReplacement)
{
    CString s(_T("aa"));
    // Each match is replaced once and the scan resumes after the inserted text, so aa becomes aaaa
    // in 2 replacements instead of looping.
    EXPECT_EQ(2, s.Replace(_T("a"), _T("aa")));
    EXPECT_STREQ(_T("aaaa"), s);
}

TEST(CString, TrimFamily)
{
    CString s(_T(" \t text \r\n"));
    // With no argument, Trim removes spaces, tabs, returns and newlines from both ends.
    s.Trim();
    EXPECT_STREQ(_T("text"), s);
    s = _T("xxtextxx");
    s.TrimLeft(_T('x'));
    EXPECT_STREQ(_T("textxx"), s);
    s.TrimRight(_T("x"));
    EXPECT_STREQ(_T("text"), s);
    s = _T("abcba");
    // The argument is a set of characters, not a sequence: any a or b at either end goes, so abcba
    // leaves c.
    s.Trim(_T("ab"));
    EXPECT_STREQ(_T("c"), s);
}

TEST(CString, CaseAndComparison)
{
    CString s(_T("MiXeD"));
    s.MakeUpper();
    EXPECT_STREQ(_T("MIXED"), s);
    s.MakeLower();
    EXPECT_STREQ(_T("mixed"), s);
    // Reverses the lowercase result, so mixed becomes dexim.
    s.MakeReverse();
    EXPECT_STREQ(_T("dexim"), s);
    EXPECT_LT(CString(_T("a")).Compare(_T("b")), 0);
    EXPECT_EQ(0, CString(_T("ABC")).CompareNoCase(_T("abc")));
    EXPECT_TRUE(CString(_T("x")) == _T("x"));
    // The comparison operators accept a plain string on either side.
    EXPECT_TRUE(_T("a") < CString(_T("b")));
}

TEST(CString, FormatFollowsTheRuntimePrintf)
{
    CString s;
    // In a wide format, %s takes wide text and %S takes narrow text.
    s.Format(_T("%s|%S|%d"), L"wide", "narrow", 42);
    EXPECT_STREQ(_T("wide|narrow|42"), s);
    s.Format(_T("%e"), 1.5);
    // The exponent has three digits, as this runtime's printf writes it.
    EXPECT_STREQ(_T("1.500000e+000"), s);
    s.Format(_T("%5.2f|%-4d|%x"), 3.14159, 7, 255);
    EXPECT_STREQ(_T(" 3.14|7   |ff"), s);
    s.Format(_T("%s"), L"");
    EXPECT_TRUE(s.IsEmpty());

    CString longer;
    // %0*d takes the width 5000 from the arguments; the result checks that Format grows past any
    // fixed first buffer.
    longer.Format(_T("%0*d"), 5000, 1);
    EXPECT_EQ(5000, longer.GetLength());
}

TEST(CString, GetBufferAndReleaseBuffer)
{
    CString s(_T("abc"));
    CString shared(s);
    // GetBuffer on a shared string must detach it, so writing through p leaves shared as abc.
    LPTSTR p = s.GetBuffer(11);
    EXPECT_GE(s.GetAllocLength(), 11);
    wcscpy(p, L"longer text");
    // With no length, ReleaseBuffer measures up to the terminator.
    s.ReleaseBuffer();
    EXPECT_STREQ(_T("longer text"), s);
    EXPECT_STREQ(_T("abc"), shared);
    // GetBuffer(0) returns the existing buffer with its text; ReleaseBuffer(6) then cuts the
    // length to 6.
    p = s.GetBuffer(0);
    s.ReleaseBuffer(6);
    EXPECT_STREQ(_T("longer"), s);
    // Sets the length directly, here truncating to lo.
    s.GetBufferSetLength(2);
    EXPECT_STREQ(_T("lo"), s);
    EXPECT_EQ(2, s.GetLength());
}

TEST(CString, ConcatenationGrowsAndKeepsAliases)
{
    CString s;
    // 1000 single-character appends force repeated growth.
    for (int i = 0; i < 1000; ++i)
        s += _T('x');
    EXPECT_EQ(1000, s.GetLength());
    CString t(_T("ab"));
    // Appending a string to itself must read the source before the buffer is replaced.
    t += t;
    EXPECT_STREQ(_T("abab"), t);
    EXPECT_STREQ(_T("ab!"), CString(_T("ab")) + _T('!'));
    EXPECT_STREQ(_T("<ab"), _T("<") + CString(_T("ab")));
}

TEST(CString, AppendAddsTextCountedTextAndCharacters)
{
    CString s(_T("ab"));
    CString shared(s);
    s.Append(_T("cd"));
    // A count appends at most that many characters.
    s.Append(_T("efgh"), 2);
    s.Append(_T("ij"), 10);       // stops at the terminator
    s.Append(_T("zz"), -1);       // a negative count appends nothing
    // A null pointer appends nothing.
    s.Append(static_cast<LPCTSTR>(nullptr));
    s.AppendChar(_T('!'));
    s.Append(CString(_T("<>")));
    EXPECT_STREQ(_T("abcdefij!<>"), s);
    EXPECT_STREQ(_T("ab"), shared);
    // Self-append doubles the text.
    s.Append(s);
    EXPECT_STREQ(_T("abcdefij!<>abcdefij!<>"), s);
    s.AppendFormat(_T("|%d|%s"), 7, L"w");
    EXPECT_STREQ(_T("abcdefij!<>abcdefij!<>|7|w"), s);
}

TEST(CString, SysStrings)
{
    // The caller owns the returned BSTR and frees it with SysFreeString.
    BSTR b = CString(_T("bstr")).AllocSysString();
    EXPECT_EQ(4u, ::SysStringLen(b));
    EXPECT_STREQ(L"bstr", b);
    // Replaces the text of an existing BSTR through its address.
    CString(_T("again")).SetSysString(&b);
    EXPECT_STREQ(L"again", b);
    ::SysFreeString(b);
}

} // namespace
