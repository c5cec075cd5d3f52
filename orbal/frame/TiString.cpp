// TiString.cpp - CTiString.
//
// Sections: construction, number conversions, character classes, text
// helpers, searching, extraction, building and trimming, padding, counting,
// removing, replacing.
#include "TiString.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// Upper-cases a copy with CString::MakeUpper, so the case-insensitive finds fold the string and
// the search text in the same way.
CString UpperCopy(LPCTSTR text)
{
    CString upper(text);
    upper.MakeUpper();
    return upper;
}

// A null text counts as length 0, so every caller treats a null search or fill text like an empty
// one.
int SafeLength(LPCTSTR text) { return text == nullptr ? 0 : static_cast<int>(std::wcslen(text)); }

// Knuth-Morris-Pratt matching of one search text, one character at a time;
// with ignoreCase each character is upper-cased alone, as MakeUpper does.
class TextMatcher
{
public:
    // The pattern must be non-null and non-empty: the loop dereferences it, and Next indexes
    // m_pattern[0]. ReplaceAll and Occurs rely on callers checking the length first.
    TextMatcher(LPCTSTR pattern, BOOL ignoreCase) : m_ignoreCase(ignoreCase != FALSE)
    {
        for (LPCTSTR p = pattern; *p != 0; ++p)
            m_pattern.push_back(Fold(*p));
        // m_fallback[i] is the length of the longest proper prefix of pattern[0..i] that is also
        // its suffix; "abab" gives 0,0,1,2, and "aab" gives 0,1,0.
        m_fallback.assign(m_pattern.size(), 0);
        for (size_t i = 1, k = 0; i < m_pattern.size(); ++i) {
            while (k > 0 && m_pattern[i] != m_pattern[k])
                k = m_fallback[k - 1];
            if (m_pattern[i] == m_pattern[k])
                ++k;
            m_fallback[i] = static_cast<int>(k);
        }
    }

    // The number of pattern characters matched after c, given state before it.
    int Next(int state, TCHAR c) const
    {
        const wchar_t folded = Fold(c);
        size_t k = static_cast<size_t>(state);
        // A full match is first stepped back to its longest border, so a match that overlaps the
        // last one can still be found.
        if (k == m_pattern.size())
            k = m_fallback[k - 1];
        // Falls back through shorter borders until the next pattern character equals c. For "aab"
        // from state 2 with 'a': 'b' differs, so k falls to fallback[1] = 1, and 'a' matches,
        // giving 2.
        while (k > 0 && m_pattern[k] != folded)
            k = m_fallback[k - 1];
        return static_cast<int>(m_pattern[k] == folded ? k + 1 : k);
    }

    // Stops at the first full match; ReplaceAll uses it to test whether the replacement contains
    // the searched text.
    bool Occurs(LPCTSTR text, int length) const
    {
        int state = 0;
        for (int i = 0; i < length; ++i) {
            state = Next(state, text[i]);
            if (state == static_cast<int>(m_pattern.size()))
                return true;
        }
        return false;
    }

private:
    // Each UTF-16 unit is folded alone with towupper. Pattern and text are folded the same way, so
    // an exact compare of folded units is the case-insensitive compare.
    wchar_t Fold(TCHAR c) const { return m_ignoreCase ? static_cast<wchar_t>(std::towupper(c)) : c; }

    bool m_ignoreCase;
    std::wstring m_pattern;
    std::vector<int> m_fallback;
};

} // namespace

// --- construction --------------------------------------------------------------------

CTiString::CTiString(int value) : CString(IToA(value, 10)) {}
CTiString::CTiString(unsigned int value) : CString(UNToA(value)) {}
CTiString::CTiString(unsigned long value) : CString(ULToA(value, 10)) {}
// "%g" keeps six significant digits, so 1234567.0 becomes "1.23457e+06".
CTiString::CTiString(double value) : CString(DBToA(value)) {}

// --- number conversions ----------------------------------------------------------------

BOOL CTiString::Bool(LPCTSTR text) { return Int(text) != 0; }
// An empty text yields its terminator, 0, just as a null text does.
TCHAR CTiString::Char(LPCTSTR text) { return text == nullptr ? 0 : text[0]; }
// _wtoi stops at the first non-digit: "12ab" gives 12, and "ab" gives 0.
int CTiString::Int(LPCTSTR text) { return _wtoi(text); }
long CTiString::Long(LPCTSTR text) { return _wtol(text); }
__int64 CTiString::Int64(LPCTSTR text) { return _wtoi64(text); }
double CTiString::Double(LPCTSTR text) { return std::wcstod(text, nullptr); }
double CTiString::StrTod(LPCTSTR text, LPTSTR* endPtr) { return std::wcstod(text, endPtr); }
long CTiString::StrTol(LPCTSTR text, LPTSTR* endPtr, int base) { return std::wcstol(text, endPtr, base); }
unsigned long CTiString::StrToul(LPCTSTR text, LPTSTR* endPtr, int base) { return std::wcstoul(text, endPtr, base); }
LPTSTR CTiString::StrTok(LPTSTR text, LPCTSTR delimiters) { return ::wcstok(text, delimiters); }

// The runtime's conversions need at most 65 characters (64 binary digits and a sign).
CString CTiString::IToA(int value, int radix)
{
    TCHAR buffer[72];
    // The runtime prints a minus sign only in radix 10; other radixes print the unsigned bit
    // pattern, so IToA(-1, 16) gives "ffffffff".
    return _itow(value, buffer, radix);
}

CString CTiString::LToA(long value, int radix)
{
    TCHAR buffer[72];
    return _ltow(value, buffer, radix);
}

CString CTiString::ULToA(unsigned long value, int radix)
{
    TCHAR buffer[72];
    return _ultow(value, buffer, radix);
}

CString CTiString::I64ToA(__int64 value, int radix)
{
    TCHAR buffer[72];
    return _i64tow(value, buffer, radix);
}

CString CTiString::UI64ToA(unsigned __int64 value, int radix)
{
    TCHAR buffer[72];
    return _ui64tow(value, buffer, radix);
}

CString CTiString::UNToA(unsigned int value)
{
    CString text;
    text.Format(_T("%u"), value);
    return text;
}

CString CTiString::DBToA(double value)
{
    CString text;
    text.Format(_T("%g"), value);
    return text;
}

CString CTiString::DBToA(double value, int digits)
{
    CString format;
    // The doubled "%" survives formatting, so digits 2 builds "%.2f", and DBToA(3.14159, 2) gives
    // "3.14".
    format.Format(_T("%%.%df"), digits);
    CString text;
    text.Format(format, value);
    return text;
}

// --- character classes --------------------------------------------------------------------

int CTiString::IsLower(int ch) { return std::iswlower(static_cast<wint_t>(ch)) ? 1 : 0; }
int CTiString::IsUpper(int ch) { return std::iswupper(static_cast<wint_t>(ch)) ? 1 : 0; }
int CTiString::IsAlpha(int ch) { return std::iswalpha(static_cast<wint_t>(ch)) ? 1 : 0; }
int CTiString::IsDigit(int ch) { return std::iswdigit(static_cast<wint_t>(ch)) ? 1 : 0; }
int CTiString::IsAlnum(int ch) { return std::iswalnum(static_cast<wint_t>(ch)) ? 1 : 0; }

int CTiString::IsDigitString(LPCTSTR text)
{
    for (; text != nullptr && *text != 0; ++text) {
        // Only the low byte is tested, so a unit such as 0x0130 counts as the digit '0'. A null
        // text also gives 1.
        if (!IsDigit(*text & 0xFF))
            return 0;
    }
    return 1;
}

// --- text helpers ----------------------------------------------------------------------------

CString CTiString::GetDoubleFormatString(LPCTSTR text)
{
    const int width = SafeLength(text);
    const TCHAR* point = text == nullptr ? nullptr : std::wcschr(text, _T('.'));
    // Precision counts the characters after the first '.', and width is the whole text: "123.45"
    // gives "%6.2lf", "123" gives "%3.0lf", and null gives "%0.0lf".
    const int precision = point == nullptr ? 0 : static_cast<int>(text + width - point - 1);
    CString format;
    format.Format(_T("%%%d.%dlf"), width, precision);
    return format;
}

CString CTiString::Algorism2Hex(DWORD value, LPCTSTR separator)
{
    CString digits;
    digits.Format(_T("%lX"), static_cast<unsigned long>(value));
    if (digits.GetLength() <= 2)
        return digits;
    CString grouped;
    // With an odd digit count, the first group holds one digit. 0x12345 with ":" gives "12345",
    // with separators before indexes 1 and 3, so the result is "1:23:45". Values up to 0xFF return
    // without a separator.
    const int lead = digits.GetLength() % 2;
    for (int i = 0; i < digits.GetLength(); ++i) {
        if (i > 0 && (i - lead) % 2 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

CString CTiString::GetMaxSameSubString(LPCTSTR a, LPCTSTR b)
{
    const int lenA = SafeLength(a);
    const int lenB = SafeLength(b);
    if (lenA == 0 || lenB == 0)
        return CString();
    // Longest common substring by dynamic programming over one row.
    std::vector<int> run(static_cast<size_t>(lenB) + 1, 0);
    int best = 0;
    int bestEnd = 0;
    for (int i = 1; i <= lenA; ++i) {
        for (int j = lenB; j >= 1; --j) {
            run[j] = a[i - 1] == b[j - 1] ? run[j - 1] + 1 : 0;
            // The strict comparison keeps the earliest end position in a when runs tie.
            if (run[j] > best) {
                best = run[j];
                bestEnd = i;
            }
        }
    }
    return CString(a + bestEnd - best, best);
}

// --- searching ---------------------------------------------------------------------------------

int CTiString::FindFrom(LPCTSTR text, int start, BOOL ignoreCase) const
{
    // An empty or null text gives -1 here rather than CString::Find's result.
    if (SafeLength(text) == 0)
        return -1;
    if (!ignoreCase)
        return Find(text, start);
    // Searches upper-cased copies of both texts and returns the position found in the copy
    // unchanged.
    return UpperCopy(*this).Find(UpperCopy(text), start);
}

int CTiString::FindEx(LPCTSTR set, int start) const
{
    // Returns the first character of set, in set order, that occurs, not the leftmost hit: "hello"
    // with set "ol" gives 4, although 'l' stands at 2.
    for (LPCTSTR p = set; p != nullptr && *p != 0; ++p) {
        const int pos = Find(*p, start);
        if (pos >= 0)
            return pos;
    }
    return -1;
}

int CTiString::NCFindEx(LPCTSTR set, int start) const
{
    return CTiString(UpperCopy(*this)).FindEx(UpperCopy(set), start);
}

int CTiString::NCFind(TCHAR ch, int start) const
{
    const TCHAR text[2] = {ch, 0};
    return FindFrom(text, start, TRUE);
}

int CTiString::NCFind(LPCTSTR text, int start) const { return FindFrom(text, start, TRUE); }

// --- extraction ----------------------------------------------------------------------------------

CString CTiString::MidPro(LPCTSTR marker) const { return MidPro(marker, GetLength()); }

CString CTiString::MidPro(LPCTSTR marker, int count) const
{
    // The marker is always searched from position 0. The one-argument form passes GetLength() as
    // count, which is enough for the whole rest: "key=value" with "=" gives "value".
    const int pos = Find(marker);
    if (pos < 0)
        return CString();
    return Mid(pos + SafeLength(marker), count);
}

// --- building and trimming -------------------------------------------------------------------------

void CTiString::Repeat(int count, LPCTSTR text, BOOL clearFirst)
{
    // Without clearFirst the copies are appended to the current text; a count of 0 or less adds
    // nothing.
    if (clearFirst)
        Empty();
    for (int i = 0; i < count; ++i)
        *this += text;
}

void CTiString::TrimLeftEx(LPCTSTR prefix, BOOL ignoreCase)
{
    const int len = SafeLength(prefix);
    // Removes one occurrence of prefix at most. Case is folded with MakeLower here, so "ABCabc"
    // with prefix "abc" and ignoreCase becomes "abc".
    if (len == 0 || GetLength() < len)
        return;
    CString head = Left(len);
    CString wanted(prefix);
    if (ignoreCase) {
        head.MakeLower();
        wanted.MakeLower();
    }
    if (head == wanted)
        *this = Mid(len);
}

void CTiString::TrimRightEx(LPCTSTR suffix, BOOL ignoreCase)
{
    const int len = SafeLength(suffix);
    if (len == 0 || GetLength() < len)
        return;
    CString tail = Right(len);
    CString wanted(suffix);
    if (ignoreCase) {
        tail.MakeLower();
        wanted.MakeLower();
    }
    if (tail == wanted)
        *this = Left(GetLength() - len);
}

// --- padding ------------------------------------------------------------------------------------------

CString CTiString::Fill(int width, LPCTSTR fillText, BOOL padAtEnd) const
{
    const int missing = width - GetLength();
    if (missing <= 0 || SafeLength(fillText) == 0)
        return *this;
    CString padding;
    // fillText is repeated and then cut to exactly the missing count. "42" at width 5 with "ab" at
    // the front gives "aba42", and with "0" gives "00042".
    while (padding.GetLength() < missing)
        padding += fillText;
    padding = padding.Left(missing);
    return padAtEnd ? *this + padding : padding + *this;
}

CString CTiString::FillEx(int width, LPCTSTR fillText, BOOL padAtEnd, LPCTSTR marker, BOOL splitBefore,
                          int start) const
{
    const int pos = FindFrom(marker, start, FALSE);
    if (pos < 0)
        return *this;
    // With splitBefore, the marker starts the back part and the front is padded; otherwise the
    // marker ends the front and the back is padded. "3.5", marker ".", splitBefore, width 4, " "
    // gives "   3.5". A missing or empty marker returns the text unchanged.
    const int split = splitBefore ? pos : pos + SafeLength(marker);
    CTiString front(Left(split));
    CTiString back(Mid(split));
    if (splitBefore)
        return front.Fill(width, fillText, padAtEnd) + back;
    return front + back.Fill(width, fillText, padAtEnd);
}

CString CTiString::AddSeparator(int step, LPCTSTR separator) const
{
    CTiString result(*this);
    if (step <= 0)
        return result;
    // advance steps over the separator just inserted. The bound uses the growing length, so no
    // separator trails: "1234567", step 3, "," gives "123,4567" and then "123,456,7".
    const int advance = step + SafeLength(separator);
    for (int pos = step; pos < result.GetLength(); pos += advance)
        result.Insert(pos, separator);
    return result;
}

// --- counting -------------------------------------------------------------------------------------------

int CTiString::Count(TCHAR ch) const
{
    return static_cast<int>(std::count(static_cast<LPCTSTR>(*this), static_cast<LPCTSTR>(*this) + GetLength(), ch));
}

int CTiString::Count(LPCTSTR text) const
{
    const int len = SafeLength(text);
    if (len == 0)
        return 0;
    int count = 0;
    // Each search restarts past the whole match, so "aaaa" holds "aa" twice, not three times.
    for (int pos = Find(text); pos >= 0; pos = Find(text, pos + len))
        ++count;
    return count;
}

// --- removing ----------------------------------------------------------------------------------------------

int CTiString::Remove(int first, int last)
{
    // The range is inclusive, and a negative or too-large last means the end. "abcdef" with
    // Remove(1, 3) gives "aef" and returns 3; an empty string returns 0.
    if (last < 0 || last >= GetLength())
        last = GetLength() - 1;
    if (first < 0 || first > last)
        return 0;
    Delete(first, last - first + 1);
    return last - first + 1;
}

int CTiString::RemoveOneOf(LPCTSTR text, int start)
{
    const int pos = FindFrom(text, start, FALSE);
    if (pos < 0)
        return 0;
    Delete(pos, SafeLength(text));
    return SafeLength(text);
}

int CTiString::RemoveOneOf(TCHAR ch, int start)
{
    const TCHAR text[2] = {ch, 0};
    return RemoveOneOf(text, start);
}

int CTiString::NCRemoveOneOf(LPCTSTR text, int start)
{
    const int pos = FindFrom(text, start, TRUE);
    if (pos < 0)
        return 0;
    Delete(pos, SafeLength(text));
    return SafeLength(text);
}

int CTiString::RemoveAll(LPCTSTR text, int start, BOOL ignoreCase)
{
    // The empty replacement never contains the text, so text brought together by a removal is
    // removed too: "aabb" without "ab" becomes "" with a count of 2.
    return ReplaceAll(text, _T(""), start, ignoreCase);
}

int CTiString::Remove(LPCTSTR text, int start) { return RemoveAll(text, start, FALSE); }

int CTiString::Remove(TCHAR ch, int start)
{
    const TCHAR text[2] = {ch, 0};
    return RemoveAll(text, start, FALSE);
}

int CTiString::NCRemove(LPCTSTR text, int start) { return RemoveAll(text, start, TRUE); }

// --- replacing --------------------------------------------------------------------------------------------

int CTiString::ReplaceFirst(LPCTSTR oldText, LPCTSTR newText, int start, BOOL ignoreCase)
{
    const int pos = FindFrom(oldText, start, ignoreCase);
    if (pos < 0)
        return 0;
    Delete(pos, SafeLength(oldText));
    // Returns CString::Insert's result, the new length.
    return Insert(pos, newText);
}

int CTiString::ReplaceAll(LPCTSTR oldText, LPCTSTR newText, int start, BOOL ignoreCase)
{
    // The result is that of replacing the leftmost occurrence at or after
    // start again and again, each search starting from start, so that text
    // which a replacement brings together is replaced too; a replacement that
    // itself holds the searched text would be found for ever, so then the
    // search resumes behind each replacement instead. Both are built in one
    // pass: the text is copied to an output whose every character carries
    // the match state after it, and when the output ends with the searched
    // text it is taken off and the replacement fed in through the same
    // matcher (or, in the second case, appended past the matcher's reach).
    const int oldLength = SafeLength(oldText);
    if (oldLength == 0)
        return 0;
    // Built only after the empty check, since the matcher needs a non-empty pattern.
    const TextMatcher matcher(oldText, ignoreCase);
    LPCTSTR replacement = newText != nullptr ? newText : _T("");
    const int newLength = SafeLength(replacement);
    // For example, "ab" replaced by "xaby" contains it, and so does "a" replaced by "aa".
    const bool newHoldsOld = matcher.Occurs(replacement, newLength);

    // The search covers start up to the next terminating zero, as a search
    // of the C string from start does; the rest is carried over.
    const int length = GetLength();
    // A negative start counts from 0; a start past the end changes nothing and returns 0.
    if (start < 0)
        start = 0;
    if (start > length)
        return 0;
    LPCTSTR text = *this;
    // wcslen stops at the first embedded zero after start; the units from there on are appended
    // unchanged at the end.
    const int regionEnd = start + static_cast<int>(std::wcslen(text + start));

    std::wstring out;
    out.reserve(static_cast<size_t>(length));
    // The text before start is copied with state 0 and frozen, so no match can begin inside it.
    out.assign(text, text + start);
    std::vector<int> states(out.size(), 0);
    states.reserve(static_cast<size_t>(length));
    size_t frozen = out.size();   // the matcher never looks before this
    int count = 0;
    struct Span { LPCTSTR next; LPCTSTR end; };
    std::vector<Span> pending{{text + start, text + regionEnd}};
    while (!pending.empty()) {
        Span& top = pending.back();
        if (top.next == top.end) {
            pending.pop_back();
            continue;
        }
        const TCHAR c = *top.next++;
        // At or before the frozen point, matching restarts from 0. Otherwise it continues from the
        // state after the last output unit.
        const int state = matcher.Next(out.size() > frozen ? states.back() : 0, c);
        out.push_back(c);
        states.push_back(state);
        if (state < oldLength)
            continue;
        ++count;
        // The states still kept stay valid, because each depends only on the units before it.
        // Matching resumes from the state before the match, so a match can span earlier output and
        // replacement text: "abb" with "ab" replaced by "a" gives "a", with a count of 2.
        out.resize(out.size() - oldLength);
        states.resize(states.size() - oldLength);
        if (newHoldsOld) {
            out.append(replacement, newLength);
            // The appended replacement gets zero states and lies behind the frozen point, so
            // nothing inside or before it is matched again: "aa" with "a" replaced by "aa" gives
            // "aaaa", with a count of 2.
            states.resize(out.size(), 0);
            frozen = out.size();
        }
        else {
            // pending is a stack, so the replacement's units are fed before the rest of the span
            // that produced the match. top is not touched after this push, which may move the
            // vector's elements.
            pending.push_back({replacement, replacement + newLength});
        }
    }
    // With no match the string is left untouched, not rebuilt.
    if (count > 0) {
        out.append(text + regionEnd, text + length);
        *this = CString(out.c_str(), static_cast<int>(out.size()));
    }
    return count;
}

int CTiString::ReplaceOneOf(LPCTSTR oldText, LPCTSTR newText, int start)
{
    return ReplaceFirst(oldText, newText, start, FALSE);
}

int CTiString::Replace(LPCTSTR oldText, LPCTSTR newText, int start) { return ReplaceAll(oldText, newText, start, FALSE); }

int CTiString::NCReplaceOneOf(LPCTSTR oldText, LPCTSTR newText, int start)
{
    return ReplaceFirst(oldText, newText, start, TRUE);
}

int CTiString::NCReplace(LPCTSTR oldText, LPCTSTR newText, int start) { return ReplaceAll(oldText, newText, start, TRUE); }

int CTiString::ReplacePro(LPCTSTR newText, int first, int last)
{
    // Returns the new length. "abcdef" with ReplacePro("XY", 1, 3) gives "aXYef" and returns 5; a
    // last of -1 replaces through the end.
    Remove(first, last);
    return Insert(first, newText);
}
