// StringCipherTest.cpp - CTiString::AverageString and EtnString, the
// replaceable default key, and CTiDigitalEncrypt.
//
// Codes made from wide text pass through the ANSI code page, so their known
// answers are kept per code page and checked under the one the run has.
#include <Orbal.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens the digit tables to the tests through the protected look-up.
class ExposedDigitalEncrypt : public CTiDigitalEncrypt
{
public:
    // Rebuilds the table for index as a string: for each position 0 to 9, it appends the digit
    // stored at that position. Anything other than a permutation yields a string whose length is
    // not 10.
    std::wstring Table(int index) const
    {
        std::wstring digits;
        for (int position = 0; position < 10; ++position) {
            for (int digit = 0; digit < 10; ++digit)
                if (FindValueFromHashtable(index, digit) == position)
                    digits += static_cast<wchar_t>(L'0' + digit);
        }
        return digits;
    }
    using CTiDigitalEncrypt::CreateHashtableIndex;
};

// Restores the built-in key texts however a test ends.
class StringCipherTest : public ::testing::Test
{
protected:
    // Passing null puts back the built-in key text and seed, so a test that replaces them cannot
    // affect the next one.
    void TearDown() override
    {
        tiSetEtnStringKey(nullptr);
        CTiDigitalEncrypt::SetDefaultSeed(nullptr);
    }
};

TEST_F(StringCipherTest, AverageStringMixesEachUnitWithTheFirstHalf)
{
    const struct
    {
        std::wstring text;
        std::wstring mixed;
    } cases[] = {
        {L"", L""},
        // a = b = 65: x = 130 / 2 = 65 ("A"), y = 130 / (65 % 3 + 1) = 43 ("+").
        {L"A", L"A+"},
        // S = "ab"; "b": x = 196 / 1, y = 196 / 3; "c" has b = 0: x = y = 99.
        {L"abc", L"a\x00c4" L"caAc"},
        // 0x8000 + 0x8000 = 0x10000: x loses its low 16 bits and becomes ":".
        {std::wstring(1, L'\x8000'), L":\x5555"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mixed, std::wstring(CTiString::AverageString(c.text.c_str()))) << c.text.size();
    // A null text gives an empty result.
    EXPECT_EQ(0, CTiString::AverageString(nullptr).GetLength());
}

TEST_F(StringCipherTest, NarrowFormMapsPairsOfBytesIntoTheCharacterType)
{
    const char bytes[] = {'\x00', '\x01', '\x21', '\x7f', '\xc8', '\x0b', '\x1a', '\x02'};
    const struct
    {
        int type;
        const wchar_t* code;
    } cases[] = {
        {TI_CHARTYPE_DIGIT, L"01370162"},
        {TI_CHARTYPE_UPPER, L"ABHXSLAC"},
        // 0 % 3 = 0: "a"; 1 % 3 = 1 and "a" (97) % 3 = 1: "B"; ...
        {TI_CHARTYPE_ALNUM, L"aBhxS1A2"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.code, CTiString::EtnString(bytes, 8, c.type)) << c.type;
    // Printable: codes below 33 move up by 33.
    const char low[] = {'\x00', '\x20', '\x21', 'z'};
    // An unknown type such as 77 must behave like TI_CHARTYPE_PRINTABLE.
    EXPECT_STREQ(L"!A!z", CTiString::EtnString(low, 4, TI_CHARTYPE_PRINTABLE));
    EXPECT_STREQ(L"!A!z", CTiString::EtnString(low, 4, 77));
}

TEST_F(StringCipherTest, CodeLengthFollowsTheRequestedLength)
{
    const struct
    {
        int length;
        int codeLength;
    } cases[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 2}, {7, 6}, {20, 20}, {259, 258}, {260, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.codeLength, CTiString::EtnString(L"some text", c.length, TI_CHARTYPE_DIGIT).GetLength())
            << c.length;
        // 300 bytes, so the narrow source is long enough for every requested length.
        const std::string bytes(300, 'x');
        EXPECT_EQ(c.codeLength, CTiString::EtnString(bytes.c_str(), c.length, TI_CHARTYPE_UPPER).GetLength())
            << c.length;
    }
}

TEST_F(StringCipherTest, CodesHoldOnlyTheirCharacterType)
{
    // The texts include an empty text and text outside ASCII, at lengths both shorter and longer
    // than the text.
    const wchar_t* texts[] = {L"", L"a", L"password", L"\u4e2d\u6587\u5bc6\u7801", L"0123456789 long enough text"};
    for (const wchar_t* text : texts) {
        for (int length : {2, 9, 32, 100}) {
            const CString digits = CTiString::EtnString(text, length, TI_CHARTYPE_DIGIT);
            const CString upper = CTiString::EtnString(text, length, TI_CHARTYPE_UPPER);
            const CString alnum = CTiString::EtnString(text, length, TI_CHARTYPE_ALNUM);
            for (int i = 0; i < digits.GetLength(); ++i) {
                EXPECT_TRUE(iswdigit(digits[i])) << std::wstring(digits);
                EXPECT_TRUE(upper[i] >= L'A' && upper[i] <= L'Z') << std::wstring(upper);
                // Alphanumeric codes may use only ASCII letters and digits.
                EXPECT_TRUE(iswalnum(alnum[i]) && alnum[i] < 128) << std::wstring(alnum);
            }
            // Every code, even one made from empty text, has the rounded-down even length.
            EXPECT_EQ(length - length % 2, digits.GetLength());
        }
    }
}

// The codes stored by earlier versions must come out the same.
TEST_F(StringCipherTest, WideFormKnownAnswersUnderThePinnedCodePage)
{
    struct Answer
    {
        const wchar_t* text;
        int length;
        int type;
        const wchar_t* key;
        const wchar_t* code1252;
        const wchar_t* code936;
    };
    const Answer answers[] = {
        {L"", 16, TI_CHARTYPE_DIGIT, L"", L"3351394361060757", L"3381133336106075"},
        {L"password", 16, TI_CHARTYPE_DIGIT, L"", L"4755913384616423", L"3755913384616423"},
        {L"password", 32, TI_CHARTYPE_UPPER, L"", L"UTLLPHLLLLBXLBUJOHQIWTHDECLVCYYM", L"LTLLPHLLLLMPXLLLJOHQIWTHDECLVCYY"},
        {L"password", 20, TI_CHARTYPE_ALNUM, L"", L"4T7aGtggtkX79y43nue3", L"lt9uIomtipW18e99ble0"},
        {L"user@example.com", 12, TI_CHARTYPE_PRINTABLE, L"", L"use?Ae\x00f0" L"ample", L"use?\x0101" L"eeampl"},
        {L"abc", 10, TI_CHARTYPE_ALNUM, L"my own key text", L"7LvF12h9G2", L"7LvF12h9G2"},
        {L"\u4e2d\u6587", 16, TI_CHARTYPE_DIGIT, L"", L"3333513923610607", L"4866338113323610"},
    };
    // The answers depend on the ANSI code page, so only 1252 and 936 are checked.
    const UINT codePage = ::GetACP();
    if (codePage != 1252 && codePage != 936)
        GTEST_SKIP() << "known answers are kept for code pages 1252 and 936, not " << codePage;
    for (const auto& a : answers) {
        // The fourth argument supplies the key text for this call.
        const CString code = CTiString::EtnString(a.text, a.length, a.type, a.key);
        EXPECT_STREQ(codePage == 1252 ? a.code1252 : a.code936, code) << a.length << " " << a.type;
    }
}

TEST_F(StringCipherTest, DefaultKeyIsASettingWithTheBuiltInText)
{
    const CString builtIn =
        L"NrtejTpqBoxVdaUkRjsIjfLtdGqxefhBvmClovyApdjwbOogKresLhgIpdUteVexuBluudEhpjbUzzaj";
    // Before any replacement, the default key equals the built-in text, and passing that text
    // explicitly gives the same code as omitting it.
    EXPECT_STREQ(builtIn, tiGetEtnStringKey());
    const CString withDefault = CTiString::EtnString(L"pin", 24, TI_CHARTYPE_UPPER);
    EXPECT_STREQ(withDefault, CTiString::EtnString(L"pin", 24, TI_CHARTYPE_UPPER, builtIn));

    // With another default key, the short text "pin" must yield a different 24-character code.
    tiSetEtnStringKey(L"An application's own padding text, long enough for any code");
    EXPECT_STRNE(withDefault, CTiString::EtnString(L"pin", 24, TI_CHARTYPE_UPPER));
    // A text as long as the code needs no padding and ignores the key.
    const wchar_t* longText = L"a text of thirty characters...";
    const CString longCode = CTiString::EtnString(longText, 24, TI_CHARTYPE_UPPER);
    // Null restores the built-in text; the long text's code is unchanged because its key was never
    // used.
    tiSetEtnStringKey(nullptr);
    EXPECT_STREQ(longCode, CTiString::EtnString(longText, 24, TI_CHARTYPE_UPPER));
    EXPECT_STREQ(builtIn, tiGetEtnStringKey());
    EXPECT_STREQ(withDefault, CTiString::EtnString(L"pin", 24, TI_CHARTYPE_UPPER));
}

TEST_F(StringCipherTest, DigitTablesAreKnownPermutations)
{
    ExposedDigitalEncrypt cipher;
    // Under 1252 most mixed units fall outside the code page and turn into the
    // same replacement bytes, so most tables coincide.
    const wchar_t* tables1252[10] = {L"3175896024", L"3175902468", L"3175902468", L"3175902468", L"3175902468",
                                     L"3175902468", L"3175902468", L"3172590468", L"3175902468", L"3127590468"};
    const wchar_t* tables936[10] = {L"3175902468", L"3175902468", L"3175902468", L"3175902468", L"3175902468",
                                    L"0716359248", L"6012537948", L"3175092468", L"8153792046", L"0137952468"};
    // Under other code pages only the permutation property below is checked.
    const UINT codePage = ::GetACP();
    for (int k = 0; k < 10; ++k) {
        const std::wstring table = cipher.Table(k);
        // Every table must hold each of the ten digits exactly once.
        EXPECT_EQ(10u, table.size()) << k;
        for (wchar_t d = L'0'; d <= L'9'; ++d)
            EXPECT_NE(std::wstring::npos, table.find(d)) << k;
        if (codePage == 1252) {
            EXPECT_EQ(tables1252[k], table) << k;
        } else if (codePage == 936) {
            EXPECT_EQ(tables936[k], table) << k;
        }
    }
}

TEST_F(StringCipherTest, DigitCipherRoundTripsUnderEveryTable)
{
    ExposedDigitalEncrypt cipher;
    const wchar_t* inputs[] = {L"", L"0", L"0123456789", L"9876543210", L"13800138000", L"00000000000000000001"};
    for (int sum = 0; sum < 10; ++sum) {
        // A one-character key whose code is 48 + sum. Its index is (48 + sum) % 10, so "0" selects
        // table 8, and sums 0 to 9 cover all ten tables.
        const wchar_t key[] = {static_cast<wchar_t>(L'0' + sum), 0};
        ASSERT_EQ((L'0' + sum) % 10, ExposedDigitalEncrypt::CreateHashtableIndex(key));
        for (const wchar_t* input : inputs) {
            // Coding keeps the length, and decoding with TRUE under the same key restores the
            // input.
            const CString coded = cipher.Startup(input, key, FALSE);
            EXPECT_EQ(static_cast<int>(wcslen(input)), coded.GetLength());
            EXPECT_STREQ(input, cipher.Startup(coded, key, TRUE)) << key << " " << input;
        }
    }
}

TEST_F(StringCipherTest, DigitCipherKeysCountOnlyByTheirSumModuloTen)
{
    CTiDigitalEncrypt cipher;
    // "a" is 97, "k" is 107: the same table. The empty key selects table 0, as does "d" + "<" (100 + 60).
    EXPECT_STREQ(cipher.Startup(L"0123456789", L"a", FALSE), cipher.Startup(L"0123456789", L"k", FALSE));
    EXPECT_STREQ(cipher.Startup(L"0123456789", L"", FALSE), cipher.Startup(L"0123456789", L"d<", FALSE));
    // A null key must act like the empty key.
    EXPECT_STREQ(cipher.Startup(L"0123456789", nullptr, FALSE), cipher.Startup(L"0123456789", L"", FALSE));
    // Characters that are not digits count as 0, in both directions.
    EXPECT_STREQ(cipher.Startup(L"1020", L"key", FALSE), cipher.Startup(L"1x2-", L"key", FALSE));
    EXPECT_STREQ(cipher.Startup(L"1020", L"key", TRUE), cipher.Startup(L"1x2-", L"key", TRUE));
}

TEST_F(StringCipherTest, DigitCipherSeedIsASettingWithTheBuiltInText)
{
    // The default seed before any change.
    EXPECT_STREQ(L"NorvaLinearScramble", CTiDigitalEncrypt::GetDefaultSeed());
    // Built before the seed changes, so the test expects it to keep the built-in tables while
    // later objects take the new seed.
    ExposedDigitalEncrypt builtIn;
    CTiDigitalEncrypt::SetDefaultSeed(L"An application's own seed");
    ExposedDigitalEncrypt replaced;
    ExposedDigitalEncrypt reseeded;
    // Seeding explicitly with the same text must give the tables that the replaced default gives.
    reseeded.InitHashtable(L"An application's own seed");
    bool anyDifferent = false;
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(reseeded.Table(k), replaced.Table(k)) << k;
        anyDifferent = anyDifferent || builtIn.Table(k) != replaced.Table(k);
    }
    EXPECT_TRUE(anyDifferent);
    // An empty text, like null in TearDown, must restore the built-in seed, so new objects match
    // the first tables again.
    CTiDigitalEncrypt::SetDefaultSeed(L"");
    ExposedDigitalEncrypt restored;
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(builtIn.Table(k), restored.Table(k)) << k;
}

} // namespace
