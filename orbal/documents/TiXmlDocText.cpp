// TiXmlDocText.cpp - CTiXmlDoc: text in and out of the UTF-16 document.
//
// Index
//   1. escaping and references
//   2. declared encodings
//   3. character codecs and UTF-8 detection
//   4. encoding names and conversions
//   5. files: open, read, write, Load and Save
//
// Files are read and written with the Win32 file functions through a handle
// guard; every step leaves a readable report (the document's error text).
#include "TiXmlDoc.h"
#include "TiXmlDocTables.h"

#include "frame/TiAtomicSave.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <vector>

namespace {

inline bool IsSpace(TCHAR c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline bool IsAsciiLetter(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Only A to Z are folded, so a non-ASCII character keeps its value and never equals an ASCII
// literal.
inline int FoldAscii(int c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// A span of text equals a lower-case ASCII literal, ASCII letters folded.
bool EqualsNoCase(LPCTSTR text, int length, const char* literal)
{
    // A length mismatch rejects at once; only the text side is folded, so the literal must already
    // be lower case.
    const int n = static_cast<int>(std::strlen(literal));
    if (length != n)
        return false;
    for (int i = 0; i < n; ++i)
        if (FoldAscii(text[i]) != literal[i])
            return false;
    return true;
}

// --- 1. escaping and references -------------------------------------------------------------

// Length of a well-formed reference starting at the "&" of p, or 0.
int ReferenceLength(LPCTSTR p)
{
    // '#' is accepted as a first character so character references such as "&#65;" pass the same
    // check as names; any unit of 128 or above counts as a name character.
    auto isStart = [](TCHAR c) { return IsAsciiLetter(c) || c == '#' || c == '_' || c == ':' || c >= 128; };
    auto isPart = [](TCHAR c) {
        return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-' || c == '.' || c >= 128;
    };
    if (!isStart(p[1]))
        return 0;
    int i = 2;
    while (isPart(p[i]))
        ++i;
    // For "&amp;" the scan stops at index 4, which is ';', so 5 is returned; without the ';' the
    // result is 0 and the '&' is escaped.
    return p[i] == ';' ? i + 1 : 0;
}

// The code point of a named entity (name folded to lower case), 0 when unknown.
// Names that differ only in case share a key: a reference written in small
// letters takes the small form when there is one, any other the capital form.
int LookupEntity(const char* folded, int length, bool small)
{
    // The bucket is the byte sum modulo 130: "amp" sums to 97 + 109 + 112 = 318, so it is looked
    // up in bucket 58.
    unsigned sum = 0;
    for (int i = 0; i < length; ++i)
        sum += static_cast<unsigned char>(folded[i]);
    int found = 0;
    // Records are packed back to back as a one-digit name length, four digits of code point and
    // the folded name; the bucket string ends at its zero.
    for (const char* r = g_xmlEntityBuckets[sum % 130]; *r != 0;) {
        const int nameLength = r[0] - '0';
        if (nameLength == length && std::memcmp(r + 5, folded, length) == 0) {
            const int value = (r[1] - '0') * 1000 + (r[2] - '0') * 100 + (r[3] - '0') * 10 + (r[4] - '0');
            // Without small the first matching record wins; with small the first match is held and
            // a second record with the same folded name replaces it, so the second is returned
            // when there are two.
            if (!small || found != 0)
                return value;
            found = value;
        }
        r += 5 + nameLength;
    }
    return found;
}

// The value of the character reference body ("#65", "#x41"), 0 when it is
// not all digits or not a Unicode scalar value.
int CharReferenceValue(const char* body, int length)
{
    // The body arrives folded, so "#X41" reads as "#x41" and hex digits A to F as a to f, which is
    // why only small letters are tested.
    const bool hex = length >= 2 && body[1] == 'x';
    int i = hex ? 2 : 1;
    if (i >= length)
        return 0;
    // The body has at most nine characters, so at most eight digits and no overflow of a long
    // long; "#x41" gives 0x41, which is 65.
    long long value = 0;
    for (; i < length; ++i) {
        const char c = body[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return 0;
        value = value * (hex ? 16 : 10) + digit;
    }
    // Zero, values above the Unicode range and surrogate code points give 0, which callers take as
    // no reference.
    if (value < 1 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return static_cast<int>(value);
}

} // namespace

CString CTiXmlDoc::EscapeText(LPCTSTR text, int flags)
{
    if (text == nullptr || *text == 0)
        return CString();
    const int length = static_cast<int>(std::wcslen(text));
    std::vector<TCHAR> out;
    // Reserves about a tenth more than the text for the longer entity forms; the vector still
    // grows if more is needed.
    out.reserve(length + length / 10 + 7);
    auto append = [&out](LPCTSTR s) {
        while (*s)
            out.push_back(*s++);
    };
    for (LPCTSTR p = text; *p; ++p) {
        switch (*p) {
        case '<':
            append(_T("&lt;"));
            break;
        case '>':
            append(_T("&gt;"));
            break;
        case '&': {
            // With NF_WITH_REFS a well-formed reference such as "&lt;" is copied as is instead of
            // becoming "&amp;lt;"; p moves to its last character so the loop's ++p resumes after
            // the ';'.
            const int reference = (flags & NF_WITH_REFS) ? ReferenceLength(p) : 0;
            if (reference > 0) {
                out.insert(out.end(), p, p + reference);
                p += reference - 1;
            }
            else {
                append(_T("&amp;"));
            }
            break;
        }
        case '\'':
            if (flags & NF_ESCAPE_QUOTES)
                append(_T("&apos;"));
            else
                out.push_back(*p);
            break;
        case '"':
            if (flags & NF_ESCAPE_QUOTES)
                append(_T("&quot;"));
            else
                out.push_back(*p);
            break;
        default:
            out.push_back(*p);
        }
    }
    return CString(out.data(), static_cast<int>(out.size()));
}

CString CTiXmlDoc::UnescapeText(LPCTSTR text, int length)
{
    CString result;
    x_UnescapeInto(result, text, length);
    return result;
}

void CTiXmlDoc::x_UnescapeInto(CString& result, LPCTSTR text, int length)
{
    if (text == nullptr) {
        result.Empty();
        return;
    }
    // A negative length means the text is zero-terminated.
    if (length < 0)
        length = static_cast<int>(std::wcslen(text));
    // A reference is never shorter than what it decodes to, so the text's
    // length is room enough; a buffer of the caller's is used when it is.
    if (result.GetAllocLength() < length)
        result.Empty();
    if (length == 0) {
        result.Empty();
        return;
    }
    // Each reference decodes to no more UTF-16 units than its own characters, so writing into a
    // buffer of length units never runs past it.
    LPTSTR out = result.GetBuffer(length);
    // Text with no '&' is copied directly, skipping the reference parsing.
    const TCHAR* amp = std::find(text, text + length, _T('&'));
    if (amp == text + length) {
        for (int i = 0; i < length; ++i)   // mostly short: no call for the copy
            out[i] = text[i];
        result.ReleaseBuffer(length);
        return;
    }
    int n = 0;
    for (int i = 0; i < length; ++i) {
        const TCHAR c = text[i];
        if (c != '&') {
            out[n++] = c;
            continue;
        }
        // Collects up to ten ASCII characters after '&', folded to lower case, noting whether any
        // was a capital; a non-ASCII character or the text's end stops the scan without a closing
        // ';'.
        char body[10];
        int k = 0;
        int j = i + 1;
        bool small = true;
        bool closed = false;
        for (; j < length && k < 10; ++j) {
            const TCHAR d = text[j];
            if (d == ';') {
                closed = true;
                break;
            }
            if (d >= 128)
                break;
            if (d >= 'A' && d <= 'Z')
                small = false;
            body[k++] = static_cast<char>(FoldAscii(d));
        }
        int value = 0;
        // Only a closed body of one to nine characters is decoded: "&#65;" gives 'A', and "&Amp;"
        // is looked up as "amp" with small false.
        if (closed && k > 0 && k <= 9)
            value = body[0] == '#' ? CharReferenceValue(body, k) : LookupEntity(body, k, small);
        // An unknown or malformed reference keeps its '&' as plain text, and the characters after
        // it are copied one by one on the following passes.
        if (value == 0) {
            out[n++] = c;
            continue;
        }
        int units = 0;
        // A code point above 0xFFFF takes two units, still fewer than the characters of its
        // numeric reference.
        EncodeCharUTF16(value, reinterpret_cast<unsigned short*>(out + n), units);
        n += units;
        // i moves to the ';' so the loop's ++i resumes after the reference.
        i = j;
    }
    result.ReleaseBuffer(n);
}

// --- 2. declared encodings -------------------------------------------------------------------------

CString CTiXmlDoc::GetDeclaredEncoding(LPCTSTR text)
{
    if (text == nullptr)
        return CString();
    // Parses node by node with case-insensitive matching and returns the first encoding named by
    // an XML declaration or an HTML meta tag, or an empty string.
    TokenPos token(text, DF_IGNORE_CASE);
    NodePos node;
    bool inHtml = false;
    for (;;) {
        x_ParseNode(token, node);
        const int type = node.nNodeType;
        if (type == -1 || type == -2)
            return CString();
        LPCTSTR name = text + node.nNameStart;
        if (type == NT_PROCESSING_INSTRUCTION) {
            // Only a declaration at the very start of the text counts; other processing
            // instructions are skipped.
            if (node.nStart != 0 || !EqualsNoCase(name, node.nNameLength, "xml"))
                continue;
            TokenPos attrib(text, DF_IGNORE_CASE);
            // The attribute scan starts past the "<?" and is bounded by the node's end.
            attrib.nNext = node.nStart + 2;
            attrib.nEnd = node.nStart + node.nLength;
            return attrib.FindAttrib(_T("encoding")) ? attrib.GetTokenText() : CString();
        }
        if (type == 0 && EqualsNoCase(name, node.nNameLength, "head"))
            return CString();
        if (type != NT_ELEMENT)
            continue;
        // Meta tags are considered only when the first element is html; any other first element
        // means no encoding is found.
        if (!inHtml) {
            if (!EqualsNoCase(name, node.nNameLength, "html"))
                return CString();
            inHtml = true;
            continue;
        }
        if (!EqualsNoCase(name, node.nNameLength, "meta"))
            continue;
        TokenPos attrib(text, DF_IGNORE_CASE);
        attrib.nNext = node.nStart + 1;
        attrib.nEnd = node.nStart + node.nLength;
        if (!attrib.FindAttrib(_T("http-equiv")) || !EqualsNoCase(text + attrib.nL, attrib.Length(), "content-type"))
            continue;
        // The scan restarts at the tag start, so content is found whether it comes before or after
        // http-equiv.
        attrib.nNext = node.nStart + 1;
        if (!attrib.FindAttrib(_T("content")))
            continue;
        const CString content = attrib.GetTokenText();
        TokenPos value(content, DF_IGNORE_CASE);
        // Walks the content value's tokens for charset followed by '=' and a value, which is
        // returned; a charset without them ends the search in this tag and the outer loop moves to
        // the next node.
        while (value.FindName()) {
            if (!EqualsNoCase(static_cast<LPCTSTR>(content) + value.nL, value.Length(), "charset"))
                continue;
            if (value.FindName() && content[value.nL] == '=' && value.FindName())
                return value.GetTokenText();
            break;
        }
    }
}

// --- 3. character codecs and UTF-8 detection ------------------------------------------------------

int CTiXmlDoc::DecodeCharUTF8(const char*& cursor, const char* end)
{
    // Returns the code point and moves cursor past the bytes used, or -1 at the end or on a
    // malformed sequence; after a failure the cursor sits past the lead byte and any continuation
    // bytes already read.
    if (cursor >= end)
        return -1;
    const unsigned lead = static_cast<unsigned char>(*cursor++);
    if (lead < 0x80)
        return static_cast<int>(lead);
    int extra;
    int value;
    if (lead < 0xC0)
        return -1;   // a continuation byte cannot start a character
    // The lead byte's high bits give the count of continuation bytes: 110xxxxx one, 1110xxxx two,
    // 11110xxx three; leads with more high bits set are rejected.
    if (!(lead & 0x20)) {
        extra = 1;
        value = lead & 0x1F;
    }
    else if (!(lead & 0x10)) {
        extra = 2;
        value = lead & 0x0F;
    }
    else if (!(lead & 0x08)) {
        extra = 3;
        value = lead & 0x07;
    }
    else {
        return -1;
    }
    for (; extra > 0; --extra) {
        if (cursor >= end)
            return -1;
        const unsigned next = static_cast<unsigned char>(*cursor);
        if ((next & 0xC0) != 0x80)
            return -1;
        // Each continuation adds six bits: E2 82 AC builds 0x2, then 0x82, then 0x20AC; results
        // above U+10FFFF are rejected below.
        value = (value << 6) | static_cast<int>(next & 0x3F);
        ++cursor;
    }
    return value <= 0x10FFFF ? value : -1;
}

void CTiXmlDoc::EncodeCharUTF8(int value, char* out, int& length)
{
    // Adds the byte count to length rather than setting it, so a null out measures and repeated
    // calls total a string; 0x20AC takes the three-byte branch and becomes E2 82 AC.
    const unsigned v = static_cast<unsigned>(value);
    if (v < 0x80) {
        if (out)
            out[0] = static_cast<char>(v);
        length += 1;
    }
    else if (v < 0x800) {
        if (out) {
            out[0] = static_cast<char>(0xC0 | (v >> 6));
            out[1] = static_cast<char>(0x80 | (v & 0x3F));
        }
        length += 2;
    }
    else if (v < 0x10000) {
        if (out) {
            out[0] = static_cast<char>(0xE0 | (v >> 12));
            out[1] = static_cast<char>(0x80 | ((v >> 6) & 0x3F));
            out[2] = static_cast<char>(0x80 | (v & 0x3F));
        }
        length += 3;
    }
    else {
        if (out) {
            out[0] = static_cast<char>(0xF0 | ((v >> 18) & 0x07));
            out[1] = static_cast<char>(0x80 | ((v >> 12) & 0x3F));
            out[2] = static_cast<char>(0x80 | ((v >> 6) & 0x3F));
            out[3] = static_cast<char>(0x80 | (v & 0x3F));
        }
        length += 4;
    }
}

int CTiXmlDoc::DecodeCharUTF16(const unsigned short*& cursor, const unsigned short* end)
{
    if (cursor >= end)
        return -1;
    const int unit = *cursor++;
    // Units outside the surrogate range are returned as they are; on a broken pair only the first
    // unit has been passed, so the next call starts at the unit that broke it.
    if (unit < 0xD800 || unit > 0xDFFF)
        return unit;
    // Only a high surrogate followed by a low one makes a character.
    if (unit > 0xDBFF || cursor >= end || *cursor < 0xDC00 || *cursor > 0xDFFF)
        return -1;
    const int next = *cursor++;
    // D83D DE00 gives ((0x3D << 10) | 0x200) + 0x10000, which is 0x1F600.
    return (((unit & 0x3FF) << 10) | (next & 0x3FF)) + 0x10000;
}

void CTiXmlDoc::EncodeCharUTF16(int value, unsigned short* out, int& length)
{
    // Like EncodeCharUTF8 it adds to length and writes only when out is given; 0x1F600 less
    // 0x10000 is 0xF600, whose top bits 0x3D give D83D and whose low ten bits 0x200 give DE00.
    if (value < 0x10000) {
        if (out)
            out[0] = static_cast<unsigned short>(value);
        length += 1;
        return;
    }
    if (out) {
        out[0] = static_cast<unsigned short>(0xD800 + ((value - 0x10000) >> 10));
        out[1] = static_cast<unsigned short>(0xDC00 + (value & 0x3FF));
    }
    length += 2;
}

bool CTiXmlDoc::DetectUTF8(const char* bytes, int length, int* count)
{
    const char* p = bytes;
    const char* end = bytes + length;
    int multiByte = 0;
    bool valid = true;
    // Scanning stops at the first zero byte as well as at length; each non-ASCII byte starts a
    // sequence that must decode whole.
    while (p < end && *p != 0) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            ++p;
            continue;
        }
        ++multiByte;
        if (DecodeCharUTF8(p, end) < 0) {
            valid = false;
            break;
        }
    }
    // count receives the sequences seen up to the first invalid one, even when false is returned;
    // pure ASCII returns true with a count of 0.
    if (count)
        *count = multiByte;
    return valid;
}

int CTiXmlDoc::UTF16To8(char* out, LPCTSTR text, int capacity)
{
    if (text == nullptr)
        return 0;
    auto p = reinterpret_cast<const unsigned short*>(text);
    const unsigned short* end = p + std::wcslen(text);
    int written = 0;
    while (p < end) {
        // Broken surrogates become '?'; with a null out nothing is written and the full UTF-8 byte
        // count is returned.
        int value = DecodeCharUTF16(p, end);
        if (value < 0)
            value = '?';
        int n = 0;
        EncodeCharUTF8(value, nullptr, n);
        if (out) {
            // A character that would not fit whole is dropped with all after it, so the output
            // never ends mid-sequence; the terminator is written only when a byte is left for it.
            if (written + n > capacity)
                break;
            int ignored = 0;
            EncodeCharUTF8(value, out + written, ignored);
        }
        written += n;
    }
    if (out && written < capacity)
        out[written] = 0;
    return written;
}

int CTiXmlDoc::UTF8To16(LPTSTR out, const char* bytes, int length)
{
    const char* p = bytes;
    const char* end = bytes + length;
    int units = 0;
    while (p < end && *p != 0) {
        int value = DecodeCharUTF8(p, end);
        if (value < 0)
            value = '?';
        EncodeCharUTF16(value, out ? reinterpret_cast<unsigned short*>(out + units) : nullptr, units);
    }
    // With a null out the result is the UTF-16 units needed; with an out it is the input bytes
    // used, and out must already hold the units the measuring call reported.
    if (out == nullptr)
        return units;
    // A terminator is written only when decoding stopped at a zero byte inside the input.
    if (p < end && *p == 0)
        out[units] = 0;
    return static_cast<int>(p - bytes);
}

// --- 4. encoding names and conversions ---------------------------------------------------------------

int CTiXmlDoc::x_GetEncodingCodePage(LPCTSTR name)
{
    if (name == nullptr || *name == 0)
        return 0;
    // This case-sensitive check of the first six characters sends any name starting with UTF-32 to
    // 65005 before the table is consulted.
    if (std::wcsncmp(name, _T("UTF-32"), 6) == 0)
        return 65005;
    const int length = static_cast<int>(std::wcslen(name));
    // Names of 100 or more characters, or with a non-ASCII character, are unknown and give -1; an
    // empty name gives 0.
    if (length >= 100)
        return -1;
    char folded[100];
    unsigned sum = 0;
    for (int i = 0; i < length; ++i) {
        const int c = FoldAscii(name[i]);
        if (c >= 128)
            return -1;
        folded[i] = static_cast<char>(c);
        sum += static_cast<unsigned>(c);
    }
    // The bucket is the folded characters' sum modulo 150; its records are a two-digit name
    // length, five digits of code page and the folded name.
    for (const char* r = g_xmlEncodingBuckets[sum % 150]; *r != 0;) {
        const int nameLength = (r[0] - '0') * 10 + (r[1] - '0');
        if (nameLength == length && std::memcmp(r + 7, folded, length) == 0) {
            int page = 0;
            for (int i = 2; i < 7; ++i)
                page = page * 10 + (r[i] - '0');
            return page;
        }
        r += 7 + nameLength;
    }
    return -1;
}

void CTiXmlDoc::x_EndianSwapUTF16(unsigned short* text, int length)
{
    for (int i = 0; i < length; ++i)
        text[i] = static_cast<unsigned short>((text[i] << 8) | (text[i] >> 8));
}

namespace {

int WideToMulti(UINT page, LPCWSTR from, int length, char* out, int capacity, bool& lossy)
{
    BOOL usedDefault = FALSE;
    // UTF-7 and UTF-8 accept no lost-characters flag.
    const bool askLoss = page != CP_UTF8 && page != CP_UTF7;
    // With a null out the capacity passed is 0, so the call returns the bytes needed.
    int n = ::WideCharToMultiByte(page, 0, from, length, out, out ? capacity : 0, nullptr,
                                  askLoss ? &usedDefault : nullptr);
    // If the code page rejects the lost-character flag, the call is repeated without it and lossy
    // stays unchanged.
    if (n == 0 && askLoss && ::GetLastError() == ERROR_INVALID_PARAMETER)
        n = ::WideCharToMultiByte(page, 0, from, length, out, out ? capacity : 0, nullptr, nullptr);
    // lossy is only set here, never cleared, so the caller resets it before a run.
    if (usedDefault)
        lossy = true;
    return n;
}

} // namespace

int CTiXmlDoc::x_ConvertEncoding(ConvertEncoding& request, void* out)
{
    // Unknown names (-1) and empty names (0) both become page 0, the system ANSI code page, which
    // is why unknown encodings are reported as read or written as ANSI.
    const int s = std::max(0, x_GetEncodingCodePage(request.strFromEncoding));
    const int t = std::max(0, x_GetEncodingCodePage(request.strToEncoding));
    const int length = request.nFromLen;
    const int capacity = request.nToCount;
    // The result counts target units, bytes, UTF-16 units or UTF-32 values; an empty source gives
    // 0.
    if (length <= 0)
        return 0;
    // A UTF-32 source is an array of nFromLen values, encoded as UTF-16 for target 1200 and as
    // UTF-8 for any other target.
    if (s == 65005) {
        auto values = static_cast<const unsigned*>(request.pFrom);
        int n = 0;
        for (int i = 0; i < length; ++i) {
            const int value = static_cast<int>(values[i]);
            if (t == 1200)
                EncodeCharUTF16(value, out ? static_cast<unsigned short*>(out) + n : nullptr, n);
            else
                EncodeCharUTF8(value, out ? static_cast<char*>(out) + n : nullptr, n);
        }
        return n;
    }
    if (t == 1200 || t == 1201) {
        // Between the two UTF-16 pages the units are copied and byte-swapped when the pages
        // differ; the source length is returned whether or not out is given.
        if (s == 1200 || s == 1201) {
            if (out) {
                std::memcpy(out, request.pFrom, sizeof(unsigned short) * length);
                if (s != t)
                    x_EndianSwapUTF16(static_cast<unsigned short*>(out), length);
            }
            return length;
        }
        return ::MultiByteToWideChar(s, 0, static_cast<const char*>(request.pFrom), length,
                                     static_cast<LPWSTR>(out), out ? capacity : 0);
    }
    if (s == 1200) {
        auto from = static_cast<LPCWSTR>(request.pFrom);
        // Each surrogate pair becomes one UTF-32 value, with 63 ('?') for a broken pair.
        if (t == 65005) {
            auto p = reinterpret_cast<const unsigned short*>(from);
            const unsigned short* end = p + length;
            int n = 0;
            while (p < end) {
                int value = DecodeCharUTF16(p, end);
                if (out)
                    static_cast<unsigned*>(out)[n] = static_cast<unsigned>(value < 0 ? 63 : value);
                ++n;
            }
            return n;
        }
        return WideToMulti(t, from, length, static_cast<char*>(out), capacity, request.bLossy);
    }
    if (s == 65001 && t == 65005) {
        auto p = static_cast<const char*>(request.pFrom);
        const char* end = p + length;
        int n = 0;
        while (p < end) {
            const int value = DecodeCharUTF8(p, end);
            if (out)
                static_cast<unsigned*>(out)[n] = static_cast<unsigned>(value < 0 ? 63 : value);
            ++n;
        }
        return n;
    }
    // Any other pair goes through UTF-16.
    std::vector<WCHAR> wide(static_cast<size_t>(length) * 2 + 1);
    const int units = ::MultiByteToWideChar(s, 0, static_cast<const char*>(request.pFrom), length, wide.data(),
                                            static_cast<int>(wide.size()));
    if (t == 65005) {
        // For a UTF-32 target the UTF-16 text is fed back in with a UTF-16 source name so the
        // UTF-16 branch finishes it.
        ConvertEncoding inner;
        inner.strFromEncoding = _T("UTF-16");
        inner.strToEncoding = request.strToEncoding;
        inner.pFrom = wide.data();
        inner.nFromLen = units;
        inner.nToCount = capacity;
        return x_ConvertEncoding(inner, out);
    }
    return WideToMulti(t, wide.data(), units, static_cast<char*>(out), capacity, request.bLossy);
}

// --- 5. files ---------------------------------------------------------------------------------------

namespace {

// Closes the file handle it holds.
class FileHandleGuard
{
public:
    // Closes the handle on every return path; INVALID_HANDLE_VALUE is never passed to CloseHandle.
    explicit FileHandleGuard(HANDLE handle) : m_handle(handle) {}
    ~FileHandleGuard()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    FileHandleGuard(const FileHandleGuard&) = delete;
    FileHandleGuard& operator=(const FileHandleGuard&) = delete;

private:
    HANDLE m_handle;
};

// The system's message for an error code, first line only.
CString SystemMessage(DWORD error)
{
    LPWSTR buffer = nullptr;
    // The system allocates the message; it is copied into a CString and freed before anything
    // else.
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                         | FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, error, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    CString message;
    if (n != 0 && buffer != nullptr)
        message = CString(buffer, static_cast<int>(n));
    if (buffer != nullptr)
        ::LocalFree(buffer);
    // Only the text before the first CR or LF is kept; an empty result becomes "error N".
    const int end = message.FindOneOf(_T("\r\n"));
    if (end >= 0)
        message = message.Left(end);
    if (message.IsEmpty())
        message.Format(_T("error %u"), static_cast<unsigned>(error));
    return message;
}

bool ReadBytes(HANDLE file, void* buffer, int count, int& done)
{
    done = 0;
    // Repeats ReadFile until count bytes arrive or a read returns none at end of file; done may
    // end short.
    while (done < count) {
        DWORD got = 0;
        if (!::ReadFile(file, static_cast<char*>(buffer) + done, static_cast<DWORD>(count - done), &got, nullptr))
            return false;
        if (got == 0)
            break;
        done += static_cast<int>(got);
    }
    return true;
}

bool WriteBytes(HANDLE file, const void* buffer, int count)
{
    int done = 0;
    while (done < count) {
        DWORD put = 0;
        // A write that succeeds but writes nothing counts as failure, which keeps the loop from
        // spinning.
        if (!::WriteFile(file, static_cast<const char*>(buffer) + done, static_cast<DWORD>(count - done), &put,
                         nullptr)
            || put == 0)
            return false;
        done += static_cast<int>(put);
    }
    return true;
}

struct ByteOrderMark
{
    unsigned char bytes[3];
    int length;
    LPCTSTR name;
    int flag;
    int unitSize;
};

// Order matters: reading takes the first mark that matches, writing the first whose flag is set,
// so UTF-8 precedes UTF-16LE and UTF-16LE precedes UTF-16BE.
const ByteOrderMark kMarks[] = {
    {{0xEF, 0xBB, 0xBF}, 3, _T("UTF-8"), CTiXmlDoc::DF_UTF8_BOM, 1},
    {{0xFF, 0xFE, 0}, 2, _T("UTF-16LE"), CTiXmlDoc::DF_UTF16LE_FILE, 2},
    {{0xFE, 0xFF, 0}, 2, _T("UTF-16BE"), CTiXmlDoc::DF_UTF16BE_FILE, 2},
};

const int kFileFormatFlags = CTiXmlDoc::DF_UTF8_BOM | CTiXmlDoc::DF_UTF16LE_FILE | CTiXmlDoc::DF_UTF16BE_FILE;

// Above this a file's text cannot be held beside its bytes in a 32-bit process.
const LONGLONG kMaxFileBytes = 0x3FFFFFFF;

CString Formatted(LPCTSTR format, int value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// Opens the file for the operation that fp's flags name and handles the marks.
bool OpenFile(LPCTSTR fileName, CTiXmlDoc::FilePos& fp)
{
    const bool reading = (fp.nDocFlags & CTiXmlDoc::DF_READ_FILE) != 0;
    const bool appending = !reading && (fp.nDocFlags & CTiXmlDoc::DF_APPEND_FILE) != 0;
    // Reading opens an existing file, appending opens or creates one, and writing creates or
    // truncates; others may read the file meanwhile.
    fp.hFile = ::CreateFileW(fileName != nullptr ? fileName : _T(""), reading ? GENERIC_READ : GENERIC_WRITE,
                             FILE_SHARE_READ, nullptr,
                             reading ? OPEN_EXISTING : (appending ? OPEN_ALWAYS : CREATE_ALWAYS),
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (fp.hFile == INVALID_HANDLE_VALUE) {
        fp.strIOResult = SystemMessage(::GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(fp.hFile, &size)) {
        fp.strIOResult = SystemMessage(::GetLastError());
        return false;
    }
    bool markFound = false;
    if (reading) {
        // Oversized files are refused before any read, which also keeps the size within int for
        // the casts below.
        if (size.QuadPart > kMaxFileBytes) {
            fp.strIOResult = SystemMessage(ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
        // The 1024-byte sample moves the file pointer, so it is set back afterwards.
        char sample[1025];
        int got = 0;
        if (!ReadBytes(fp.hFile, sample, 1024, got)) {
            fp.strIOResult = SystemMessage(::GetLastError());
            return false;
        }
        // A file read into a used document keeps none of the old format flags.
        fp.nDocFlags &= ~kFileFormatFlags;
        int skip = 0;
        for (const ByteOrderMark& mark : kMarks) {
            if (got >= mark.length && std::memcmp(sample, mark.bytes, mark.length) == 0) {
                fp.nDocFlags |= mark.flag;
                fp.strEncoding = mark.name;
                fp.nFileCharUnitSize = mark.unitSize;
                skip = mark.length;
                markFound = true;
                break;
            }
        }
        if (!markFound) {
            fp.nFileCharUnitSize = 1;
            std::vector<TCHAR> wide(got + 1);
            // The first call decodes the sample and returns the bytes used; the second measures
            // the units those bytes give, so the terminator lands right after the decoded text.
            const int consumed = CTiXmlDoc::UTF8To16(wide.data(), sample, got);
            const int units = CTiXmlDoc::UTF8To16(nullptr, sample, consumed);
            wide[units] = 0;
            // Without a declaration the encoding is detected from all the
            // bytes when they are read, whatever the file starts with.
            fp.strEncoding = CTiXmlDoc::GetDeclaredEncoding(wide.data());
        }
        // The pointer is set after the mark, or to the start when there is none, so the mark never
        // reaches the text.
        LARGE_INTEGER to{};
        to.QuadPart = skip;
        ::SetFilePointerEx(fp.hFile, to, nullptr, FILE_BEGIN);
        fp.nFileByteLen = static_cast<int>(size.QuadPart) - skip;
        // A 10-byte UTF-16 file with its mark leaves 8 bytes, which are 4 units.
        fp.nFileTextLen = fp.nFileByteLen / fp.nFileCharUnitSize;
    }
    else {
        if (appending) {
            LARGE_INTEGER zero{};
            ::SetFilePointerEx(fp.hFile, zero, nullptr, FILE_END);
        }
        for (const ByteOrderMark& mark : kMarks) {
            if (!(fp.nDocFlags & mark.flag))
                continue;
            fp.strEncoding = mark.name;
            fp.nFileCharUnitSize = mark.unitSize;
            // The mark is written only into an empty file, so appending to a file with content
            // adds no second mark, though its encoding is still used.
            if (size.QuadPart == 0) {
                if (!WriteBytes(fp.hFile, mark.bytes, mark.length)) {
                    fp.strIOResult = SystemMessage(::GetLastError());
                    return false;
                }
                markFound = true;
            }
            break;
        }
    }
    // The report starts with the encoding name, followed by BOM when a mark was read or written.
    if (!fp.strEncoding.IsEmpty())
        fp.strIOResult = fp.strEncoding + (markFound ? _T(" BOM ") : _T(" "));
    return true;
}

// Bytes per unit of an encoding for the conversions: 2 for UTF-16, 4 for
// UTF-32 values, 1 for everything else.
int UnitBytes(const CString& encoding)
{
    const int page = CTiXmlDoc::x_GetEncodingCodePage(encoding);
    return page == 1200 || page == 1201 ? 2 : page == 65005 ? 4 : 1;
}

// How many replacement characters (U+FFFD) a UTF-8 decoding put in for
// invalid bytes: those in the text less those the bytes spelled out.
int ReplacedSequences(const char* bytes, int count, LPCTSTR text, int units)
{
    // MultiByteToWideChar puts U+FFFD for invalid UTF-8, so one real EF BF BD and one stray byte
    // give 2 - 1 = 1 replacement.
    const int made = static_cast<int>(std::count(text, text + units, _T('\xFFFD')));
    int spelled = 0;
    for (int i = 0; i + 2 < count; ++i) {
        if (bytes[i] == '\xEF' && bytes[i + 1] == '\xBF' && bytes[i + 2] == '\xBD')
            ++spelled;
    }
    return made - spelled;
}

// Removes the zero units of count units of size bytes; returns the units kept.
int RemoveZeroUnits(char* bytes, int count, int size)
{
    // Single bytes drop every zero; wider units are dropped only when all their bytes are zero, so
    // 41 00 00 00 42 00 at size 2 keeps 41 00 42 00 and returns 2.
    if (size == 1)
        return static_cast<int>(std::remove(bytes, bytes + count, '\0') - bytes);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const char* u = bytes + i * size;
        if (std::any_of(u, u + size, [](char b) { return b != 0; })) {
            if (kept != i)
                std::memmove(bytes + kept * size, u, size);
            ++kept;
        }
    }
    return kept;
}

bool ReadText(CTiXmlDoc::FilePos& fp, CString& text)
{
    text.Empty();
    // An empty file reads as an empty text and succeeds.
    if (fp.nFileByteLen <= 0) {
        fp.strIOResult += _T("0 length ");
        return true;
    }
    if (fp.nFileCharUnitSize == 2) {
        const int units = fp.nFileTextLen;
        // UTF-16 files are read straight into the string's buffer; an odd trailing byte is never
        // read.
        LPTSTR buffer = text.GetBuffer(units);
        int got = 0;
        if (!ReadBytes(fp.hFile, buffer, units * 2, got)) {
            text.ReleaseBuffer(0);
            fp.strIOResult = SystemMessage(::GetLastError());
            return false;
        }
        const int read = got / 2;
        fp.nOpFileTextLen = read;
        fp.strIOResult += Formatted(_T("length %d "), read);
        // Zero units are removed before any swap; a zero unit is zero in either byte order.
        const int kept = static_cast<int>(std::remove(buffer, buffer + read, _T('\0')) - buffer);
        if (kept < read)
            fp.strIOResult += Formatted(_T("(%d nulls removed) "), read - kept);
        if (CTiXmlDoc::x_EndianSwapRequired(fp.nDocFlags)) {
            CTiXmlDoc::x_EndianSwapUTF16(reinterpret_cast<unsigned short*>(buffer), kept);
            fp.strIOResult += _T("endian swap ");
        }
        text.ReleaseBuffer(kept);
        return true;
    }
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[fp.nFileByteLen + 1]);
    if (!bytes) {
        fp.strIOResult = SystemMessage(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    int got = 0;
    if (!ReadBytes(fp.hFile, bytes.get(), fp.nFileByteLen, got)) {
        fp.strIOResult = SystemMessage(::GetLastError());
        return false;
    }
    fp.nOpFileTextLen = got;
    fp.strIOResult += Formatted(_T("length %d "), got);
    // A forced or declared UTF-16 or UTF-32 name makes wider units of the bytes.
    const int unit = UnitBytes(fp.strEncoding);
    const int kept = RemoveZeroUnits(bytes.get(), got / unit, unit);
    if (kept < got / unit)
        fp.strIOResult += Formatted(_T("(%d nulls removed) "), got / unit - kept);
    // With no mark, declaration or forced name, the bytes count as UTF-8 only when they validate;
    // otherwise the empty name sends the conversion to the ANSI page.
    if (fp.strEncoding.IsEmpty()) {
        if (CTiXmlDoc::DetectUTF8(bytes.get(), kept))
            fp.strEncoding = _T("UTF-8");
        fp.strIOResult += _T("(used UTF-8 detection) ");
    }
    else if (CTiXmlDoc::x_GetEncodingCodePage(fp.strEncoding) < 0) {
        fp.strIOResult += _T("(unknown encoding ") + fp.strEncoding + _T(" read as ANSI) ");
    }
    CTiXmlDoc::ConvertEncoding request;
    request.strFromEncoding = fp.strEncoding;
    request.strToEncoding = _T("UTF-16");
    request.pFrom = bytes.get();
    request.nFromLen = kept;
    // The conversion runs twice, first with a null out to measure, then into a buffer with about
    // one percent plus one unit spare.
    const int needed = CTiXmlDoc::x_ConvertEncoding(request, nullptr);
    // When kept is 0, as for a file of zero bytes only, the measure is 0 and an empty text is
    // returned successfully.
    if (needed <= 0 && kept > 0) {
        // The platform has no such code page: nothing of the file can be read.
        fp.strIOResult += _T("unsupported encoding ") + fp.strEncoding;
        return false;
    }
    request.nToCount = needed + needed / 100 + 1;
    LPTSTR buffer = text.GetBuffer(request.nToCount);
    const int units = std::max(0, CTiXmlDoc::x_ConvertEncoding(request, buffer));
    const int replaced = CTiXmlDoc::x_GetEncodingCodePage(fp.strEncoding) == CP_UTF8
        ? ReplacedSequences(bytes.get(), kept, buffer, units)
        : 0;
    text.ReleaseBuffer(units);
    fp.strIOResult += Formatted(_T("to %d wide chars "), units);
    if (replaced > 0)
        fp.strIOResult += Formatted(_T("(%d invalid UTF-8 sequences replaced) "), replaced);
    return true;
}

bool WriteText(CTiXmlDoc::FilePos& fp, const CString& text)
{
    const int length = text.GetLength();
    if (length == 0)
        return true;
    bool ok;
    int written;
    if (fp.nFileCharUnitSize == 2) {
        // Swap only for the mark actually chosen: with both UTF-16 flags set
        // the little-endian mark is written and the text must match it.
        if (fp.strEncoding == _T("UTF-16BE")) {
            std::vector<unsigned short> swapped(static_cast<LPCTSTR>(text), static_cast<LPCTSTR>(text) + length);
            CTiXmlDoc::x_EndianSwapUTF16(swapped.data(), length);
            fp.strIOResult += _T("endian swap ");
            ok = WriteBytes(fp.hFile, swapped.data(), length * 2);
        }
        else {
            ok = WriteBytes(fp.hFile, static_cast<LPCTSTR>(text), length * 2);
        }
        written = length;
    }
    else {
        // Without a mark or forced name the encoding comes from the text's own declaration, then
        // UTF-8 for text starting with '<', and otherwise stays empty, meaning ANSI.
        if (fp.strEncoding.IsEmpty()) {
            fp.strEncoding = CTiXmlDoc::GetDeclaredEncoding(text);
            if (fp.strEncoding.IsEmpty() && text[0] == '<')
                fp.strEncoding = _T("UTF-8");
        }
        CTiXmlDoc::ConvertEncoding request;
        request.strFromEncoding = _T("UTF-16");
        request.strToEncoding = fp.strEncoding;
        request.pFrom = static_cast<LPCTSTR>(text);
        request.nFromLen = length;
        if (CTiXmlDoc::x_GetEncodingCodePage(fp.strEncoding) < 0)
            fp.strIOResult += _T("(unknown encoding ") + fp.strEncoding + _T(" written as ANSI) ");
        const int needed = CTiXmlDoc::x_ConvertEncoding(request, nullptr);
        if (needed <= 0) {
            // Nothing would be written while the caller is told all went well.
            fp.strIOResult += _T("unsupported encoding ") + fp.strEncoding;
            return false;
        }
        request.nToCount = needed + needed / 100 + 1;
        // bLossy is cleared here because the conversion only ever sets it.
        request.bLossy = false;
        const int unit = UnitBytes(fp.strEncoding);
        // Counts are in target units, so the byte buffer holds units times the unit size.
        std::unique_ptr<char[]> bytes(new (std::nothrow) char[static_cast<size_t>(request.nToCount) * unit]);
        if (!bytes) {
            fp.strIOResult = SystemMessage(ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
        written = std::max(0, CTiXmlDoc::x_ConvertEncoding(request, bytes.get()));
        fp.strIOResult += Formatted(_T("from wide length %d "), length);
        if (request.bLossy)
            fp.strIOResult += _T("(chars lost in conversion!) ");
        ok = WriteBytes(fp.hFile, bytes.get(), written * unit);
    }
    if (!ok) {
        fp.strIOResult = SystemMessage(::GetLastError());
        return false;
    }
    fp.nOpFileTextLen = written;
    fp.strIOResult += Formatted(_T("length %d "), written);
    return true;
}

} // namespace

bool CTiXmlDoc::ReadTextFile(LPCTSTR fileName, CString& text, CString* report, int* flags, CString* encoding)
{
    FilePos fp;
    // Read is forced on and write and append off, whatever the caller's flags.
    fp.nDocFlags = ((flags ? *flags : 0) | DF_READ_FILE) & ~(DF_WRITE_FILE | DF_APPEND_FILE);
    bool ok = OpenFile(fileName, fp);
    // The guard is made after OpenFile so a handle opened before a later failure inside OpenFile
    // is still closed.
    FileHandleGuard guard(fp.hFile);
    if (ok) {
        // A caller's encoding replaces the found one only for single-byte files, which include
        // those with a UTF-8 mark.
        if (encoding != nullptr && !encoding->IsEmpty() && fp.nFileCharUnitSize == 1 && fp.strEncoding != *encoding) {
            fp.strEncoding = *encoding;
            fp.strIOResult += _T("forced ") + *encoding + _T(" ");
        }
        // named is taken before reading, so the report adds the encoding only when detection chose
        // it, or ANSI when nothing did.
        const bool named = !fp.strEncoding.IsEmpty();
        CString result;
        ok = ReadText(fp, result);
        if (ok) {
            if (!named)
                fp.strIOResult += fp.strEncoding.IsEmpty() ? CString(_T("ANSI ")) : fp.strEncoding + _T(" ");
            // text changes only on success, so a failed read leaves the caller's string as it was.
            text = result;
        }
        // Flags return whenever the file opened, carrying the mark found but not the read flag.
        if (flags)
            *flags = fp.nDocFlags & ~DF_READ_FILE;
    }
    fp.strIOResult.TrimRight();
    if (report)
        *report = fp.strIOResult;
    // encoding receives the name finally used, forced or detected, even on failure.
    if (encoding)
        *encoding = fp.strEncoding;
    return ok;
}

bool CTiXmlDoc::WriteTextFile(LPCTSTR fileName, const CString& text, CString* report, int* flags, CString* encoding)
{
    FilePos fp;
    fp.nDocFlags = ((flags ? *flags : 0) | DF_WRITE_FILE) & ~DF_READ_FILE;
    bool ok = OpenFile(fileName, fp);
    FileHandleGuard guard(fp.hFile);
    if (ok) {
        if (encoding != nullptr && !encoding->IsEmpty() && fp.nFileCharUnitSize == 1 && fp.strEncoding != *encoding) {
            fp.strEncoding = *encoding;
            fp.strIOResult += _T("forced ") + *encoding + _T(" ");
        }
        ok = WriteText(fp, text);
    }
    fp.strIOResult.TrimRight();
    if (report)
        *report = fp.strIOResult;
    if (encoding)
        *encoding = fp.strEncoding;
    return ok;
}

bool CTiXmlDoc::Load(LPCTSTR fileName)
{
    CString text;
    CString report;
    int flags = m_nDocFlags;
    const bool ok = ReadTextFile(fileName, text, &report, &flags, nullptr);
    // The report is stored even on failure, while the document's text and flags stay as they were.
    m_strError = report;
    if (!ok)
        return false;   // the document keeps its text and table
    // The flags now carry the file's mark, so a later Save writes the same mark.
    m_nDocFlags = flags;
    m_strDoc = text;
    return x_ParseDoc();
}

bool CTiXmlDoc::Save(LPCTSTR fileName)
{
    // The text goes to a temporary file beside the target, which replaces the
    // target only once it is complete and flushed; appending starts from a
    // copy of the old bytes.
    int flags = m_nDocFlags & ~(DF_READ_FILE | DF_WRITE_FILE);
    CTiAtomicSave save(fileName);
    if (!save.Open((flags & DF_APPEND_FILE) != 0) || !save.Release()) {
        m_strError = save.GetErrorText();
        return false;
    }
    // WriteTextFile writes its report into m_strError; the flags it updates are not stored back
    // into the document.
    if (!WriteTextFile(save.GetTempPath(), m_strDoc, &m_strError, &flags, nullptr))
        return false;
    if (!save.Commit()) {
        m_strError = save.GetErrorText();
        return false;
    }
    return true;
}
