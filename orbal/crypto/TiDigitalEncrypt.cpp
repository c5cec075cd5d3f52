// TiDigitalEncrypt.cpp - CTiDigitalEncrypt: the digit tables derived from the
// seed text, the substitution itself, and the replaceable default seed.
#include "TiDigitalEncrypt.h"

#include "TiStringCipher.h"

#include <mutex>
#include <string>

namespace {

// The built-in seed; the tables, and so every code made with them, follow from it.
const wchar_t kBuiltInSeed[] = L"NorvaLinearScramble";

// Completes a table with the digits its code did not contain.
const wchar_t kCompletion[] = L"7531902468";

// SeedLock guards SeedText, so SetDefaultSeed and GetDefaultSeed may be called from different
// threads; both statics are built on their first use.
std::mutex& SeedLock()
{
    static std::mutex lock;
    return lock;
}

std::wstring& SeedText()
{
    static std::wstring seed = kBuiltInSeed;
    return seed;
}

// Any character that is not a digit maps to 0, so "a7" gives the same output as "07" and the
// letter cannot be recovered.
int DigitOf(TCHAR ch) { return ch >= _T('0') && ch <= _T('9') ? ch - _T('0') : 0; }

} // namespace

// The seed is read through GetDefaultSeed under the lock, so a concurrent SetDefaultSeed gives
// this object either the old seed or the new one.
CTiDigitalEncrypt::CTiDigitalEncrypt() : m_table{} { InitHashtable(GetDefaultSeed()); }

CTiDigitalEncrypt::~CTiDigitalEncrypt() = default;

void CTiDigitalEncrypt::SetDefaultSeed(LPCTSTR seed)
{
    const std::lock_guard<std::mutex> guard(SeedLock());
    SeedText() = seed != NULL && *seed != 0 ? seed : kBuiltInSeed;
}

CString CTiDigitalEncrypt::GetDefaultSeed()
{
    const std::lock_guard<std::mutex> guard(SeedLock());
    return CString(SeedText().c_str());
}

void CTiDigitalEncrypt::InitHashtable(LPCTSTR seed)
{
    CString mixed = CTiString::AverageString(seed);
    // Each of the ten tables takes its code from the current mixed text, which is mixed again
    // afterwards so that each table follows from a different state.
    for (int k = 0; k < 10; ++k) {
        WriteHashtable(CTiString::EtnString(mixed, 20, TI_CHARTYPE_DIGIT, _T("")), k);
        mixed = CTiString::AverageString(mixed);
    }
}

void CTiDigitalEncrypt::WriteHashtable(LPCTSTR code, int index)
{
    if (index < 0 || index > 9)
        return;
    // present skips digits already placed, so repeated digits in code count once.
    bool present[10] = {};
    int count = 0;
    const auto take = [&](LPCTSTR digits) {
        for (; digits != NULL && *digits != 0 && count < 10; ++digits) {
            if (*digits < _T('0') || *digits > _T('9'))
                continue;
            const int digit = *digits - _T('0');
            if (!present[digit]) {
                present[digit] = true;
                m_table[index][count++] = static_cast<BYTE>(digit);
            }
        }
    };
    take(code);
    // kCompletion holds each digit once, so the row always ends as a full permutation. For
    // example, code "3303" gives 3,0 and then 7,5,1,9,2,4,6,8.
    take(kCompletion);
}

int CTiDigitalEncrypt::CreateHashtableIndex(LPCTSTR key)
{
    unsigned sum = 0;
    // Example: key "AB" sums to 65 + 66 = 131, and 131 % 10 selects table 1.
    for (; key != NULL && *key != 0; ++key)
        sum += static_cast<WORD>(*key);
    return static_cast<int>(sum % 10);
}

int CTiDigitalEncrypt::FindValueFromHashtable(int index, int digit) const
{
    for (int i = 0; i < 10; ++i)
        if (m_table[index][i] == digit)
            return i;
    return 0;
}

CString CTiDigitalEncrypt::Startup(LPCTSTR digits, LPCTSTR key, BOOL decrypt)
{
    const int index = CreateHashtableIndex(key);
    CString result;
    for (; digits != NULL && *digits != 0; ++digits) {
        const int digit = DigitOf(*digits);
        // With the row 3,0,7,5,1,9,2,4,6,8, digit 2 encrypts to 7, and decrypting looks up 7 at
        // position 2.
        const int value = decrypt ? FindValueFromHashtable(index, digit) : m_table[index][digit];
        result += static_cast<TCHAR>(_T('0') + value);
    }
    return result;
}
