// TiString.h - strings and conversions.
//
// Classes: CTiString. Free functions: the ti... formatting, conversion,
// clipboard, variant, hexadecimal, GUID, URL-encoding, padding, Chinese script,
// stream-line, rounding, size-unit, digit-grouping, array and byte-copy helpers.
//
// All text is UTF-16 unless a function says it works on narrow text (the
// system's ANSI code page).
#pragma once

#include <afx.h>
#include <comdef.h>

#include <istream>
#include <string>

// CTiString adds number conversion, searching, trimming, padding, counting,
// removing and replacing to CString. It adds no data: a CTiString and a
// CString are the same size and share buffers freely. Positions are zero-based
// UTF-16 code units; members whose names start with NC compare case-insensitively.
class AFX_EXT_CLASS CTiString : public CString
{
public:
// Constructors
    CTiString() = default;
    CTiString(const CTiString& stringSrc) = default;
    CTiString(const CString& stringSrc) : CString(stringSrc) {}
    CTiString(LPCSTR lpsz) : CString(lpsz) {}
    CTiString(LPCWSTR lpsz) : CString(lpsz) {}
    CTiString(TCHAR ch, int nRepeat = 1) : CString(ch, nRepeat) {}
    CTiString(LPCTSTR lpch, int nLength) : CString(lpch, nLength) {}
    CTiString(const unsigned char* psz) : CString(psz) {}
    CTiString(int value);             // decimal
    CTiString(unsigned int value);    // "%u"
    CTiString(unsigned long value);   // decimal
    CTiString(double value);          // "%g"

    CTiString& operator=(const CTiString& stringSrc) = default;
    using CString::operator=;

// Number conversions (no error report: unparsable text gives 0)
    static BOOL Bool(LPCTSTR text);
    static TCHAR Char(LPCTSTR text);
    static int Int(LPCTSTR text);
    static long Long(LPCTSTR text);
    static __int64 Int64(LPCTSTR text);
    static double Double(LPCTSTR text);
    static double StrTod(LPCTSTR text, LPTSTR* endPtr);
    static long StrTol(LPCTSTR text, LPTSTR* endPtr, int base);
    static unsigned long StrToul(LPCTSTR text, LPTSTR* endPtr, int base);
    // wcstok: keeps its position between calls on one thread's behalf only.
    static LPTSTR StrTok(LPTSTR text, LPCTSTR delimiters);
    static CString IToA(int value, int radix = 10);
    static CString LToA(long value, int radix = 10);
    static CString ULToA(unsigned long value, int radix = 10);
    static CString I64ToA(__int64 value, int radix = 10);
    static CString UI64ToA(unsigned __int64 value, int radix = 10);
    static CString UNToA(unsigned int value);
    static CString DBToA(double value);
    static CString DBToA(double value, int digits);   // fixed with digits decimals

// Character classes (1 or 0)
    static int IsLower(int ch);
    static int IsUpper(int ch);
    static int IsAlpha(int ch);
    static int IsDigit(int ch);
    static int IsAlnum(int ch);
    // 1 when every character's low byte is a digit; 1 for the empty text.
    static int IsDigitString(LPCTSTR text);

// Text helpers
    // The printf format "%w.plf" matching a sample number text.
    static CString GetDoubleFormatString(LPCTSTR text);
    // Uppercase hex without leading zeros, digit pairs from the right joined by separator.
    static CString Algorism2Hex(DWORD value, LPCTSTR separator = _T(""));
    // The longest run of characters that a and b share (the first such run of a).
    static CString GetMaxSameSubString(LPCTSTR a, LPCTSTR b);

// Searching; -1 when nothing is found
    // Tries the characters of set in order and returns where the first one that
    // occurs at or after start stands.
    int FindEx(LPCTSTR set, int start = 0) const;
    int NCFindEx(LPCTSTR set, int start = 0) const;
    int NCFind(TCHAR ch, int start = 0) const;
    int NCFind(LPCTSTR text, int start = 0) const;

// Extraction
    // The text after the first occurrence of marker; empty when marker is absent.
    CString MidPro(LPCTSTR marker) const;
    CString MidPro(LPCTSTR marker, int count) const;

// Building and trimming
    void Repeat(int count, LPCTSTR text, BOOL clearFirst);
    // TrimRight then TrimLeft with the same argument.
    void TrimLR() { Trim(); }
    void TrimLR(TCHAR ch) { Trim(ch); }
    void TrimLR(LPCTSTR set) { Trim(set); }
    void TrimLeftEx(LPCTSTR prefix, BOOL ignoreCase = FALSE);
    void TrimRightEx(LPCTSTR suffix, BOOL ignoreCase = FALSE);

// Padding; the string itself is left unchanged
    CString Fill(int width, LPCTSTR fillText, BOOL padAtEnd) const;
    CString FillEx(int width, LPCTSTR fillText, BOOL padAtEnd, LPCTSTR marker, BOOL splitBefore,
                   int start = 0) const;
    // A copy with separator inserted after every step characters of the text.
    CString AddSeparator(int step, LPCTSTR separator) const;

// Counting
    int Count(TCHAR ch) const;
    int Count(LPCTSTR text) const;   // non-overlapping, left to right

// Removing; each returns what it removed (characters or occurrences)
    int Remove(int first, int last);
    int RemoveOneOf(LPCTSTR text, int start = 0);
    int RemoveOneOf(TCHAR ch, int start = 0);
    int NCRemoveOneOf(LPCTSTR text, int start = 0);
    int Remove(LPCTSTR text, int start = 0);
    int Remove(TCHAR ch, int start = 0);
    int NCRemove(LPCTSTR text, int start = 0);

// Replacing. ReplaceOneOf returns the new length (0 when nothing was found);
// Replace returns the number of replacements. An empty search text changes
// nothing; a replacement that contains the searched text is not searched again.
// Replace, NCReplace, Remove and NCRemove build their result in one pass.
    int ReplaceOneOf(LPCTSTR oldText, LPCTSTR newText, int start = 0);
    int Replace(LPCTSTR oldText, LPCTSTR newText, int start = 0);
    int Replace(TCHAR chOld, TCHAR chNew) { return CString::Replace(chOld, chNew); }
    int NCReplaceOneOf(LPCTSTR oldText, LPCTSTR newText, int start = 0);
    int NCReplace(LPCTSTR oldText, LPCTSTR newText, int start = 0);
    // Remove(first, last), then insert newText at first.
    int ReplacePro(LPCTSTR newText, int first, int last);

// String ciphers (in crypto/TiStringCipher.cpp; character types in crypto/TiStringCipher.h)
    // Mixes each unit with the text's first half: a text twice as long; empty for an empty text.
    static CString AverageString(LPCTSTR text);
    // A one-way code from pairs of bytes: length - length % 2 characters of charType; empty unless 2 <= length <= 259.
    static CString EtnString(const char* bytes, int length, int charType);
    // A one-way code of the text; short texts are padded from key (empty: tiGetEtnStringKey()).
    static CString EtnString(LPCTSTR text, int length, int charType, LPCTSTR key = _T(""));

private:
    int FindFrom(LPCTSTR text, int start, BOOL ignoreCase) const;
    int RemoveAll(LPCTSTR text, int start, BOOL ignoreCase);
    int ReplaceAll(LPCTSTR oldText, LPCTSTR newText, int start, BOOL ignoreCase);
    int ReplaceFirst(LPCTSTR oldText, LPCTSTR newText, int start, BOOL ignoreCase);
};

// --- formatting and resources ---------------------------------------------------------

// The string resource id of the current resource module (or the resource chain).
AFX_EXT_API CString WINAPI tiLoadString(UINT id);
AFX_EXT_API CString AFX_CDECL tiFormatString(UINT formatId, ...);
AFX_EXT_API CString AFX_CDECL tiFormatString(LPCTSTR format, ...);
// Formats through a 4096-character buffer; longer output is cut there.
AFX_EXT_API std::wstring AFX_CDECL tiSprintf(LPCTSTR format, ...);

// --- narrow and wide text ---------------------------------------------------------------

// Wide to narrow (ANSI code page) in a buffer of size bytes, always terminated.
AFX_EXT_API char* WINAPI tiTCHAR2char_Static(LPCTSTR wide, char* buffer, int size);
// Narrow to wide in a buffer of size characters, always terminated.
AFX_EXT_API TCHAR* WINAPI tichar2TCHAR_Static(const char* narrow, TCHAR* buffer, int size);
// Zero-fills size characters of buffer and copies as much of text as fits
// before a terminator.
AFX_EXT_API TCHAR* WINAPI tiCString2TCHAR(const CString& text, TCHAR* buffer, int size);
AFX_EXT_API std::string WINAPI tiMfcStringToStdString(const CString& text);

// --- clipboard ------------------------------------------------------------------------------

// 1 when the text was placed on the clipboard as Unicode text.
AFX_EXT_API BOOL WINAPI tiCopyStringToClip(LPCTSTR text, HWND owner);
// The clipboard's Unicode text; empty when it is busy or holds none.
AFX_EXT_API CString WINAPI tiGetStringFromClip(HWND owner);

// --- variants ---------------------------------------------------------------------------------

// The variant's value as text; numbers through numberFormat.
AFX_EXT_API CString WINAPI tiVariant2String(const _variant_t& value, LPCTSTR numberFormat, LPCTSTR trueText,
                                            LPCTSTR falseText);
// Stores text in the variant's current type; 0 for a type it does not handle.
// Variant failures throw _com_error.
AFX_EXT_API BOOL WINAPI tiString2Variant(LPCTSTR text, _variant_t& value, LPCTSTR trueText);

// --- hexadecimal, GUID and URL text ------------------------------------------------------------

AFX_EXT_API CString WINAPI tiGetHexString(const BYTE* bytes, int count, LPCTSTR itemFormat);
// A new GUID as XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX; not for two threads at once.
AFX_EXT_API CString WINAPI tiGetGuidString();
// Every UTF-8 byte of the text as %XX, letters and digits included.
AFX_EXT_API CString WINAPI tiUrlEncode(LPCTSTR text);

// --- padding, replacing and Chinese script ------------------------------------------------------

// Pads to width display columns (bytes of the ANSI form) with fillChar.
AFX_EXT_API CString WINAPI tiFillPro(LPCTSTR text, int width, char fillChar, BOOL padAtEnd);
// Replaces every occurrence of oldText, never searching inserted text again;
// an empty oldText changes nothing. Returns the text's characters.
AFX_EXT_API const char* WINAPI tiStringReplace(std::string& text, const std::string& oldText,
                                               const std::string& newText);
AFX_EXT_API const wchar_t* WINAPI tiStringReplace(std::wstring& text, const std::wstring& oldText,
                                                  const std::wstring& newText);
// GBK text in, Big5 text out.
AFX_EXT_API std::string WINAPI tiSimplified2Traditional(const std::string& text);

// --- streams and numbers ----------------------------------------------------------------------------

// One line of at most maxCount - 1 characters, the line feed consumed.
AFX_EXT_API std::istream& WINAPI tiGetStreamLine(std::istream& stream, std::string& line, int maxCount);
AFX_EXT_API std::wistream& WINAPI tiGetStreamLine(std::wistream& stream, std::wstring& line, int maxCount);
// The value rounded as decimal printing with digits decimals rounds it.
AFX_EXT_API double WINAPI tiAdjustPrecision(double value, int digits);
AFX_EXT_API double WINAPI tiRound(double value, int digits);
// Divides by base while the quotient stays at least 1; returns startUnit plus
// the divisions made. A base of 1 or less, or a value that is infinite or
// NaN, divides nothing: startUnit, with scaled set to value.
AFX_EXT_API int WINAPI tiCapabilityTransition(double value, int startUnit, double& scaled, double base);
// "512 Byte", "1.50 MB": unit 0 to 4 with numberFormat; empty for any other unit.
AFX_EXT_API CString WINAPI tiGetCapabilityString(double value, int unit, LPCTSTR numberFormat, LPCTSTR byteText);
// Digits grouped by three with commas.
AFX_EXT_API CString WINAPI tiGetCurrencyFormat(LPCTSTR digits);

// --- two-dimensional integer arrays and bytes -----------------------------------------------------------

AFX_EXT_API void WINAPI tiArrayOne2Two(const int* flat, int** rowTable, int rows, int cols);
AFX_EXT_API void WINAPI tiArrayOne2Two(const int* flat, int* flatOut, int rows, int cols);
AFX_EXT_API void WINAPI tiArrayTwo2One(int* const* rowTable, int rows, int cols, int* flat);
AFX_EXT_API void WINAPI tiArrayTwo2One(const int* flatIn, int rows, int cols, int* flat);
// A row-pointer table of rows x cols uninitialised integers; release with tiFreeTwo.
AFX_EXT_API int** WINAPI tiMallocTwo(int rows, int cols);
AFX_EXT_API void WINAPI tiFreeTwo(int** table, int rows);
// target[r][c] = source[c][r] for r < rows, c < cols.
AFX_EXT_API void WINAPI tiMathRotate(int* const* source, int** target, int rows, int cols);
AFX_EXT_API void* WINAPI tiMemCat(void* target, const void* source, int targetOffset, int count, int sourceOffset);
