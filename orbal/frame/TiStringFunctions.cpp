// TiStringFunctions.cpp - the free string and conversion functions declared in
// TiString.h.
//
// Sections: formatting and resources, narrow and wide text, clipboard,
// variants, hexadecimal/GUID/URL text, padding/replacing/Chinese script,
// streams and numbers, arrays and bytes.
#include "TiString.h"

#include "AnsiText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include <objbase.h>

namespace {

// Converts with WideCharToMultiByte into a string of the exact size.
std::string ToNarrow(LPCWSTR wide, int length, UINT codePage)
{
    // An empty or negative length gives an empty string without calling the converter, so a
    // zero-byte buffer is never requested.
    if (length <= 0)
        return std::string();
    // The first call passes no output buffer and only measures the bytes needed; if it fails it
    // returns 0 and the result is simply an empty string.
    const int bytes = ::WideCharToMultiByte(codePage, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(codePage, 0, wide, length, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

// length counts the bytes of narrow to convert, so the input needs no terminator and the result
// holds none.
std::wstring ToWide(const char* narrow, int length, UINT codePage)
{
    if (length <= 0)
        return std::wstring();
    // The first call measures the number of wide characters and the second fills a string of
    // exactly that size.
    const int chars = ::MultiByteToWideChar(codePage, 0, narrow, length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(chars), L'\0');
    ::MultiByteToWideChar(codePage, 0, narrow, length, wide.data(), chars);
    return wide;
}

// Closes the clipboard however the function using it ends.
class ClipboardScope
{
public:
    // Records whether OpenClipboard succeeded, so the destructor closes only a clipboard this
    // object opened; callers must test IsOpen before using the clipboard.
    explicit ClipboardScope(HWND owner) : m_open(::OpenClipboard(owner) != FALSE) {}
    ~ClipboardScope()
    {
        if (m_open)
            ::CloseClipboard();
    }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

template <typename Text>
void ReplaceEvery(Text& text, const Text& oldText, const Text& newText)
{
    if (oldText.empty())
        return;
    // The next search starts after the inserted text, so text inside newText is never matched
    // again. For example, replacing "a" with "aa" in "aa" gives "aaaa" and does not loop forever.
    for (size_t pos = text.find(oldText); pos != Text::npos; pos = text.find(oldText, pos + newText.size()))
        text.replace(pos, oldText.size(), newText);
}

template <typename Stream, typename Text>
Stream& ReadLine(Stream& stream, Text& line, int maxCount)
{
    using Char = typename Text::value_type;
    if (maxCount <= 0) {
        line.clear();
        return stream;
    }
    // getline stores at most maxCount - 1 characters plus a terminator; a longer line is cut there
    // and sets the stream's failbit.
    std::vector<Char> buffer(static_cast<size_t>(maxCount), Char());
    stream.getline(buffer.data(), maxCount);
    line.assign(buffer.data());
    return stream;
}

} // namespace

// Counts whole characters only: a double-byte lead byte is kept together with its trail byte. For
// example, with limit 2 and the bytes "a" + lead + trail, the loop keeps 1, because adding the
// two-byte character would reach 3.
size_t AnsiCutPoint(const std::string& text, size_t limit)
{
    size_t keep = 0;
    while (keep < text.size()) {
        const size_t step = ::IsDBCSLeadByte(static_cast<BYTE>(text[keep])) ? 2 : 1;
        if (keep + step > limit)
            break;
        keep += step;
    }
    return keep;
}

// --- formatting and resources -------------------------------------------------------------

CString WINAPI tiLoadString(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// The format is loaded from the string resource formatId, and the variable arguments begin after
// that parameter.
CString AFX_CDECL tiFormatString(UINT formatId, ...)
{
    CString format;
    format.LoadString(formatId);
    va_list args;
    va_start(args, formatId);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    return text;
}

CString AFX_CDECL tiFormatString(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    return text;
}

std::wstring AFX_CDECL tiSprintf(LPCTSTR format, ...)
{
    // Output is cut at 4096 characters, and the last slot is set to 0 afterwards because
    // _vsnwprintf adds no terminator when it truncates.
    constexpr int kLimit = 4096;
    wchar_t buffer[kLimit + 1];
    va_list args;
    va_start(args, format);
    _vsnwprintf(buffer, kLimit, format, args);
    va_end(args);
    buffer[kLimit] = 0;
    return buffer;
}

// --- narrow and wide text ----------------------------------------------------------------------

char* WINAPI tiTCHAR2char_Static(LPCTSTR wide, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return buffer;
    // A null source is treated as empty text, so the buffer still receives a terminator.
    const std::string narrow = wide == nullptr ? std::string() : ToNarrow(wide, static_cast<int>(std::wcslen(wide)), CP_ACP);
    // One slot is kept for the terminator, and AnsiCutPoint makes sure no lead byte is left
    // without its trail byte.
    const size_t keep = AnsiCutPoint(narrow, static_cast<size_t>(size - 1));
    std::memcpy(buffer, narrow.data(), keep);
    buffer[keep] = 0;
    return buffer;
}

TCHAR* WINAPI tichar2TCHAR_Static(const char* narrow, TCHAR* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return buffer;
    const std::wstring wide = narrow == nullptr ? std::wstring() : ToWide(narrow, static_cast<int>(std::strlen(narrow)), CP_ACP);
    // Cuts at size - 1 wide characters, so the terminator always fits.
    const size_t keep = std::min(wide.size(), static_cast<size_t>(size - 1));
    std::wmemcpy(buffer, wide.data(), keep);
    buffer[keep] = 0;
    return buffer;
}

TCHAR* WINAPI tiCString2TCHAR(const CString& text, TCHAR* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return buffer;
    // Zero-filling the whole buffer first leaves every slot after the copied characters as a
    // terminator.
    std::wmemset(buffer, 0, size);
    std::wmemcpy(buffer, text, std::min(text.GetLength(), size - 1));
    return buffer;
}

// The whole length is converted through the ANSI code page, embedded nulls included.
std::string WINAPI tiMfcStringToStdString(const CString& text) { return ToNarrow(text, text.GetLength(), CP_ACP); }

// --- clipboard ------------------------------------------------------------------------------------

BOOL WINAPI tiCopyStringToClip(LPCTSTR text, HWND owner)
{
    ClipboardScope clipboard(owner);
    if (!clipboard.IsOpen())
        return 0;
    ::EmptyClipboard();
    const size_t length = text == nullptr ? 0 : std::wcslen(text);
    // The block holds the text and its terminator as UTF-16. GMEM_MOVEABLE is the kind of memory
    // SetClipboardData takes.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (length + 1) * sizeof(WCHAR));
    if (block == nullptr)
        return 0;
    if (void* target = ::GlobalLock(block)) {
        std::memcpy(target, text == nullptr ? L"" : text, (length + 1) * sizeof(WCHAR));
        ::GlobalUnlock(block);
    }
    // After a successful SetClipboardData the system owns the block. Only on failure is it freed
    // here.
    if (::SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
        ::GlobalFree(block);
        return 0;
    }
    return 1;
}

CString WINAPI tiGetStringFromClip(HWND owner)
{
    ClipboardScope clipboard(owner);
    if (!clipboard.IsOpen())
        return CString();
    HANDLE block = ::GetClipboardData(CF_UNICODETEXT);
    if (block == nullptr)
        return CString();
    CString text;
    if (auto* source = static_cast<LPCWSTR>(::GlobalLock(block))) {
        // Bounding the length by the block's size stops the scan at the block's end when the data
        // has no terminator.
        const size_t capacity = ::GlobalSize(block) / sizeof(WCHAR);
        text = CString(source, static_cast<int>(wcsnlen(source, capacity)));
        ::GlobalUnlock(block);
    }
    return text;
}

// --- variants ---------------------------------------------------------------------------------------

CString WINAPI tiVariant2String(const _variant_t& value, LPCTSTR numberFormat, LPCTSTR trueText, LPCTSTR falseText)
{
    CString text;
    switch (V_VT(&value)) {
    // The format receives an int for VT_I2 and a long for VT_I4, so numberFormat must suit an
    // integer for these types.
    case VT_I2: text.Format(numberFormat, static_cast<int>(V_I2(&value))); break;
    case VT_I4: text.Format(numberFormat, static_cast<long>(V_I4(&value))); break;
    // A float is widened to double, so the same "%f"-style format serves VT_R4 and VT_R8.
    case VT_R4: text.Format(numberFormat, static_cast<double>(V_R4(&value))); break;
    case VT_R8: text.Format(numberFormat, V_R8(&value)); break;
    case VT_BSTR: text = V_BSTR(&value); break;
    // Any type not listed here gives an empty string.
    case VT_BOOL: text = V_BOOL(&value) ? trueText : falseText; break;
    default: break;
    }
    return text;
}

BOOL WINAPI tiString2Variant(LPCTSTR text, _variant_t& value, LPCTSTR trueText)
{
    // The variant keeps the type it already has, and only its value is parsed from text.
    switch (V_VT(&value)) {
    case VT_I2: {
        const int number = _wtoi(text);
        // Assigning a short keeps the type VT_I2.
        value = static_cast<short>(number);
        return 1;
    }
    case VT_I4:
    case VT_ERROR: {
        const long number = _wtol(text);
        if (V_VT(&value) == VT_ERROR)
            V_ERROR(&value) = number;
        else
            V_I4(&value) = number;
        return 1;
    }
    case VT_R4: {
        float number = 0;
        // If nothing parses, swscanf leaves number at 0, so invalid text stores 0.
        swscanf(text, L"%f", &number);
        V_R4(&value) = number;
        return 1;
    }
    case VT_R8:
    case VT_DATE: {
        double number = 0;
        swscanf(text, L"%lf", &number);
        if (V_VT(&value) == VT_DATE)
            V_DATE(&value) = number;
        else
            V_R8(&value) = number;
        return 1;
    }
    case VT_BSTR:
        // A null text is stored as a null BSTR, still of type VT_BSTR.
        value = text == nullptr ? _variant_t(static_cast<LPCWSTR>(nullptr)) : _variant_t(text);
        return 1;
    case VT_BOOL:
        // The comparison is exact and case-sensitive; any other text, or a null on either side,
        // gives false.
        V_BOOL(&value) = (text != nullptr && trueText != nullptr && std::wcscmp(text, trueText) == 0)
                             ? VARIANT_TRUE : VARIANT_FALSE;
        return 1;
    // Unlisted types leave the variant unchanged and return 0.
    default:
        return 0;
    }
}

// --- hexadecimal, GUID and URL text ----------------------------------------------------------------------

CString WINAPI tiGetHexString(const BYTE* bytes, int count, LPCTSTR itemFormat)
{
    CString text;
    CString item;
    for (int i = 0; i < count; ++i) {
        // itemFormat is applied to each byte. For example, "%02X" turns {0x0A, 0xFF} into "0AFF".
        // A count of 0 or less gives an empty string.
        item.Format(itemFormat, static_cast<unsigned int>(bytes[i]));
        text += item;
    }
    return text;
}

CString WINAPI tiGetGuidString()
{
    // Keeps the last GUID text; the caller receives a copy of it.
    static CString s_last;
    GUID guid;
    if (SUCCEEDED(::CoCreateGuid(&guid))) {
        s_last.Format(_T("%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X"),
                      static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3,
                      guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                      guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    } else {
        // If CoCreateGuid fails, a decimal number from rand is returned in place of the GUID form.
        s_last.Format(_T("%d"), std::rand());
    }
    return s_last;
}

CString WINAPI tiUrlEncode(LPCTSTR text)
{
    // Converts to UTF-8 first, so each character becomes one to four encoded bytes.
    const std::string utf8 = text == nullptr ? std::string() : ToNarrow(text, static_cast<int>(std::wcslen(text)), CP_UTF8);
    // Null, empty or unconvertible text is returned unchanged.
    if (utf8.empty())
        return CString(text);
    static const TCHAR kHex[] = _T("0123456789ABCDEF");
    CString encoded;
    LPTSTR out = encoded.GetBuffer(static_cast<int>(utf8.size()) * 3);
    // Every byte is encoded, letters too. For example, "A" gives "%41" and "é" gives "%C3%A9". The
    // buffer was sized at exactly three characters per byte.
    for (unsigned char byte : utf8) {
        *out++ = _T('%');
        *out++ = kHex[byte >> 4];
        *out++ = kHex[byte & 0x0F];
    }
    encoded.ReleaseBuffer(static_cast<int>(utf8.size()) * 3);
    return encoded;
}

// --- padding, replacing and Chinese script -------------------------------------------------------------------

CString WINAPI tiFillPro(LPCTSTR text, int width, char fillChar, BOOL padAtEnd)
{
    std::string narrow = text == nullptr ? std::string() : ToNarrow(text, static_cast<int>(std::wcslen(text)), CP_ACP);
    // The width is counted in ANSI bytes, so a double-byte character counts as two. For example,
    // "ab" with width 5, fill '0' and padAtEnd false gives "000ab".
    const int missing = width - static_cast<int>(narrow.size());
    if (missing <= 0)
        return CString(text);
    const std::string padding(static_cast<size_t>(missing), fillChar);
    narrow = padAtEnd ? narrow + padding : padding + narrow;
    return CString(narrow.c_str());
}

const char* WINAPI tiStringReplace(std::string& text, const std::string& oldText, const std::string& newText)
{
    ReplaceEvery(text, oldText, newText);
    return text.c_str();
}

const wchar_t* WINAPI tiStringReplace(std::wstring& text, const std::wstring& oldText, const std::wstring& newText)
{
    ReplaceEvery(text, oldText, newText);
    return text.c_str();
}

std::string WINAPI tiSimplified2Traditional(const std::string& text)
{
    constexpr LCID kChinesePrc = MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_CHINESE_PRC);
    // The input is read as code page 936 (GBK), mapped to traditional characters, and returned in
    // code page 950 (Big5).
    const std::wstring gbk = ToWide(text.data(), static_cast<int>(text.size()), 936);
    if (gbk.empty())
        return std::string();
    const int chars = ::LCMapStringW(kChinesePrc, LCMAP_TRADITIONAL_CHINESE, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
    if (chars <= 0)
        return std::string();
    std::wstring mapped(static_cast<size_t>(chars), L'\0');
    ::LCMapStringW(kChinesePrc, LCMAP_TRADITIONAL_CHINESE, gbk.data(), static_cast<int>(gbk.size()), mapped.data(), chars);
    // Characters that Big5 cannot hold become "?".
    const int bytes = ::WideCharToMultiByte(950, 0, mapped.data(), chars, nullptr, 0, "?", nullptr);
    std::string big5(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(950, 0, mapped.data(), chars, big5.data(), bytes, "?", nullptr);
    return big5;
}

// --- streams and numbers -----------------------------------------------------------------------------------------

std::istream& WINAPI tiGetStreamLine(std::istream& stream, std::string& line, int maxCount)
{
    return ReadLine(stream, line, maxCount);
}

std::wistream& WINAPI tiGetStreamLine(std::wistream& stream, std::wstring& line, int maxCount)
{
    return ReadLine(stream, line, maxCount);
}

double WINAPI tiAdjustPrecision(double value, int digits)
{
    char format[32];
    // Rounds by printing with "%.Nf" and parsing the result back. For example, digits 2 turns
    // 3.14159 into "3.14" and then 3.14.
    _snprintf(format, sizeof(format), "%%.%df", digits);
    const int length = _scprintf(format, value);
    std::vector<char> printed(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    _snprintf(printed.data(), printed.size(), format, value);
    return std::strtod(printed.data(), nullptr);
}

// Gives exactly the same result as tiAdjustPrecision.
double WINAPI tiRound(double value, int digits) { return tiAdjustPrecision(value, digits); }

int WINAPI tiCapabilityTransition(double value, int startUnit, double& scaled, double base)
{
    scaled = value;
    int unit = startUnit;
    // An infinite value would be divided for ever; it stays as it is, like
    // NaN and a base that does not shrink the value.
    if (!std::isfinite(value) || !(base > 1.0))
        return unit;
    // Divides while the quotient stays at least 1. For example, 1536 with unit 0 and base 1024:
    // 1.5 is kept and unit becomes 1; the next quotient is below 1, so the function returns 1. A
    // value below base, or a negative value, comes back unchanged.
    for (double quotient = value / base; quotient >= 1.0; quotient /= base) {
        scaled = quotient;
        ++unit;
    }
    return unit;
}

CString WINAPI tiGetCapabilityString(double value, int unit, LPCTSTR numberFormat, LPCTSTR byteText)
{
    // Slot 0 is never read, because unit 0 uses byteText instead.
    static const LPCTSTR kUnits[] = {nullptr, _T(" KB"), _T(" MB"), _T(" GB"), _T(" TB")};
    CString format;
    if (unit == 0)
        format = CString(_T("%.0f ")) + byteText;
    else if (unit >= 1 && unit <= 4)
        format = CString(numberFormat) + kUnits[unit];
    else
        return CString();
    CString text;
    text.Format(format, value);
    return text;
}

CString WINAPI tiGetCurrencyFormat(LPCTSTR digits)
{
    CString grouped(digits);
    // Inserts a comma every three digits from the right. For "1234567", commas go in at positions
    // 1 and 5, giving "1,234,567". For "123456", the loop starts at 0 and puts a comma in front.
    for (int pos = grouped.GetLength() % 3; pos < grouped.GetLength(); pos += 4)
        grouped.Insert(pos, _T(','));
    // Removes that leading comma, so "123456" becomes "123,456".
    grouped.TrimLeft(_T(','));
    return grouped;
}

// --- two-dimensional integer arrays and bytes ------------------------------------------------------------------

void WINAPI tiArrayOne2Two(const int* flat, int** rowTable, int rows, int cols)
{
    // Each row pointer must have room for cols ints. Rows are copied one by one because they need
    // not be next to each other.
    for (int r = 0; r < rows; ++r)
        std::memcpy(rowTable[r], flat + static_cast<size_t>(r) * cols, sizeof(int) * cols);
}

void WINAPI tiArrayOne2Two(const int* flat, int* flatOut, int rows, int cols)
{
    // With flat storage, the whole rows × cols block is copied at once; memmove allows the two
    // blocks to overlap.
    std::memmove(flatOut, flat, sizeof(int) * static_cast<size_t>(rows) * cols);
}

void WINAPI tiArrayTwo2One(int* const* rowTable, int rows, int cols, int* flat)
{
    for (int r = 0; r < rows; ++r)
        std::memcpy(flat + static_cast<size_t>(r) * cols, rowTable[r], sizeof(int) * cols);
}

void WINAPI tiArrayTwo2One(const int* flatIn, int rows, int cols, int* flat)
{
    std::memmove(flat, flatIn, sizeof(int) * static_cast<size_t>(rows) * cols);
}

int** WINAPI tiMallocTwo(int rows, int cols)
{
    // Every row is a separate new[]. Release the table with tiFreeTwo, passing the same row count.
    int** table = new int*[rows];
    for (int r = 0; r < rows; ++r)
        table[r] = new int[cols];
    return table;
}

// A null table is ignored. rows must match the count given to tiMallocTwo.
void WINAPI tiFreeTwo(int** table, int rows)
{
    if (table == nullptr)
        return;
    for (int r = 0; r < rows; ++r)
        delete[] table[r];
    delete[] table;
}

void WINAPI tiMathRotate(int* const* source, int** target, int rows, int cols)
{
    // This is a transpose: source must have at least cols rows, each with at least rows columns.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            target[r][c] = source[c][r];
}

void* WINAPI tiMemCat(void* target, const void* source, int targetOffset, int count, int sourceOffset)
{
    // Both offsets are in bytes. A count of 0 or less copies nothing, and memmove allows the
    // ranges to overlap.
    if (count > 0)
        std::memmove(static_cast<BYTE*>(target) + targetOffset, static_cast<const BYTE*>(source) + sourceOffset, count);
    return target;
}
