// TiStringCipher.cpp - CTiString::AverageString and the two forms of
// CTiString::EtnString, and the replaceable default key text.
#include "TiStringCipher.h"

#include <cstring>
#include <mutex>
#include <string>

namespace {

// The built-in default key text (80 characters); existing codes depend on it.
const wchar_t kBuiltInKey[] =
    L"NrtejTpqBoxVdaUkRjsIjfLtdGqxefhBvmClovyApdjwbOogKresLhgIpdUteVexuBluudEhpjbUzzaj";

// The longest code: the narrow form works in a buffer of 260 bytes.
constexpr int kMaxCodeLength = 259;

// A function-local static mutex is created on first use, and the language makes that first use
// thread-safe; the setter and getter of the key text share it.
std::mutex& KeyLock()
{
    static std::mutex lock;
    return lock;
}

std::wstring& KeyText()
{
    // Starts as the built-in key and is read or replaced only while KeyLock is held.
    static std::wstring key = kBuiltInKey;
    return key;
}

// Two characters of a code from one pair of bytes.
void CodePair(unsigned p, unsigned q, int charType, char& c1, char& c2)
{
    // Each byte picks a character of the class by a modulo. For example, with DIGIT, 200 gives '0'
    // (200 % 10 = 0), and with UPPER, 200 gives 'S' (200 % 26 = 18).
    switch (charType) {
    case TI_CHARTYPE_DIGIT:
        c1 = static_cast<char>('0' + p % 10);
        c2 = static_cast<char>('0' + q % 10);
        break;
    case TI_CHARTYPE_UPPER:
        c1 = static_cast<char>('A' + p % 26);
        c2 = static_cast<char>('A' + q % 26);
        break;
    case TI_CHARTYPE_ALNUM:
        // p % 3 chooses digit, small or capital letter. For example, p = 65 has 65 % 3 = 2, so it
        // gives capital 'A' + 13, which is 'N'.
        if (p % 3 == 1)
            c1 = static_cast<char>('0' + p % 10);
        else if (p % 3 == 0)
            c1 = static_cast<char>('a' + p % 26);
        else
            c1 = static_cast<char>('A' + p % 26);
        // c2 depends on q and on c1's code. After 'N' (78, 78 % 3 = 0), a q that is not 2 modulo 3
        // gives a small letter.
        if (q % 3 == 2)
            c2 = static_cast<char>('0' + q % 10);
        else if (static_cast<unsigned char>(c1) % 3 != 1)
            c2 = static_cast<char>('a' + q % 26);
        else
            c2 = static_cast<char>('A' + q % 26);
        break;
    default:
        // Codes below 33 are moved up by 33; for example, 10 becomes 43, which is '+'.
        c1 = static_cast<char>(p < 33 ? p + 33 : p);
        c2 = static_cast<char>(q < 33 ? q + 33 : q);
        break;
    }
}

} // namespace

void WINAPI tiSetEtnStringKey(LPCTSTR key)
{
    const std::lock_guard<std::mutex> guard(KeyLock());
    KeyText() = key != NULL && *key != 0 ? key : kBuiltInKey;
}

CString WINAPI tiGetEtnStringKey()
{
    const std::lock_guard<std::mutex> guard(KeyLock());
    return CString(KeyText().c_str());
}

CString CTiString::AverageString(LPCTSTR text)
{
    const int length = text != NULL ? static_cast<int>(std::wcslen(text)) : 0;
    if (length == 0)
        return CString();
    // The first ceil(length / 2) characters are doubled (b = a); for example, length 5 gives 3.
    const int half = length - length / 2;
    CString mixed;
    LPTSTR first = mixed.GetBuffer(2 * length);
    LPTSTR second = first + length;
    for (int i = 0; i < length; ++i) {
        const unsigned a = static_cast<WORD>(text[i]);
        const unsigned b = i < half ? static_cast<WORD>(text[i]) : 0;
        // Example "AB": i = 0 gives x = 130 / 2 = 65 ('A') and y = 130 / 3 = 43 ('+'), and i = 1
        // gives 66 for both, so the result is "AB+B". A sum of 0x10000, such as a = b = 0x8000,
        // would truncate to 0, which the ':' and 'N' substitutes prevent.
        const unsigned x = (a + b) / (b % 2 + 1);
        const unsigned y = (a + b) / (a % 3 + 1);
        first[i] = static_cast<WCHAR>((x & 0xFFFF) == 0 ? L':' : x);
        second[i] = static_cast<WCHAR>((y & 0xFFFF) == 0 ? L'N' : y);
    }
    mixed.ReleaseBuffer(2 * length);
    return mixed;
}

CString CTiString::EtnString(const char* bytes, int length, int charType)
{
    // An odd length drops its last byte, so length 5 gives a 4-character code. The zeroed buffer
    // supplies the terminator.
    if (bytes == NULL || length < 2 || length > kMaxCodeLength)
        return CString();
    char code[kMaxCodeLength + 1] = {};
    for (int k = 0; k < length / 2; ++k)
        CodePair(static_cast<unsigned char>(bytes[2 * k]), static_cast<unsigned char>(bytes[2 * k + 1]), charType,
                 code[2 * k], code[2 * k + 1]);
    return CString(code);
}

CString CTiString::EtnString(LPCTSTR text, int length, int charType, LPCTSTR key)
{
    if (length < 2 || length > kMaxCodeLength)
        return CString();
    CString work = text != NULL ? text : _T("");
    if (work.GetLength() < length) {
        const CString padding = key != NULL && *key != 0 ? CString(key) : tiGetEtnStringKey();
        // Pads with key text up to length characters; a key shorter than the shortfall leaves work
        // short.
        work += padding.Left(length - work.GetLength());
    }
    // Each round doubles the text and cuts it back to length characters.
    for (int round = 0; round < 2; ++round)
        work = AverageString(work).Left(length);

    char narrow[kMaxCodeLength + 1] = {};
    // Narrows the mixed text into length bytes plus the terminator for the byte form above.
    tiTCHAR2char_Static(work, narrow, length + 1);
    return EtnString(narrow, length, charType);
}
