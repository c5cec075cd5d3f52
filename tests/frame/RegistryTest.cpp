// RegistryTest.cpp - CTiRegistry against the Wine prefix's registry.
#include <Orbal.h>

#include <gtest/gtest.h>

namespace {

// kBase ends in a backslash because SetUp passes it as the parent path and names the "Registry"
// subkey separately; kKey is the joined path that Open and DeleteKey use.
const LPCTSTR kBase = L"Software\\OrbalTests\\";
const LPCTSTR kKey = L"Software\\OrbalTests\\Registry";

// Each test starts with an open handle on a freshly created key. TearDown closes the handle before
// deleting the key, so no value written by one test is seen by the next.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT failing in SetUp stops the test before its body runs, so no test body works on
        // a key that could not be created or opened.
        ASSERT_TRUE(CTiRegistry::CreateKey(HKEY_CURRENT_USER, kBase, L"Registry"));
        ASSERT_TRUE(m_reg.Open(HKEY_CURRENT_USER, kKey));
    }
    void TearDown() override
    {
        m_reg.Close();
        // The result of DeleteKey is not checked, and the kBase parent key is left in place.
        CTiRegistry::DeleteKey(HKEY_CURRENT_USER, kKey);
    }

    CTiRegistry m_reg;
};

TEST_F(RegistryTest, NumbersAndStringsRoundTrip)
{
    // A value with its top bit set checks that all 32 bits come back as an unsigned number.
    EXPECT_TRUE(m_reg.WriteDWORD(L"Count", 0xDEADBEEF));
    DWORD value = 0;
    EXPECT_TRUE(m_reg.ReadDWORD(L"Count", value));
    EXPECT_EQ(0xDEADBEEFu, value);

    EXPECT_TRUE(m_reg.WriteString(L"Name", L"Vantorel 软件"));
    CString text;
    EXPECT_TRUE(m_reg.ReadString(L"Name", text));
    EXPECT_STREQ(L"Vantorel 软件", text);

    BYTE bytes[4] = {};
    // ReadByte reads the raw bytes of a REG_DWORD. The layout is little-endian, so the low byte
    // 0xEF comes first.
    EXPECT_TRUE(m_reg.ReadByte(L"Count", bytes, 4));
    EXPECT_EQ(0xEF, bytes[0]);

    LONG error = 0;
    // The optional error pointer receives the registry error code, and GetLastError reports the
    // same code afterwards.
    EXPECT_FALSE(m_reg.ReadDWORD(L"Missing", value, &error));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, error);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, m_reg.GetLastError());
    // Reading the DWORD value "Count" as a string fails, because the value's type does not match.
    EXPECT_FALSE(m_reg.ReadString(L"Count", text, &error));
}

TEST_F(RegistryTest, FindValueCountsLongValuesAndDeleteRemovesThem)
{
    m_reg.WriteString(L"Short", L"s");
    // A 1000-character value checks that FindValue reports a value whatever its length.
    m_reg.WriteString(L"Long", CString(L'x', 1000));
    EXPECT_TRUE(m_reg.FindValue(L"Short"));
    EXPECT_TRUE(m_reg.FindValue(L"Long"));
    EXPECT_FALSE(m_reg.FindValue(L"None"));

    EXPECT_TRUE(m_reg.DeleteValue(L"Short"));
    EXPECT_FALSE(m_reg.FindValue(L"Short"));
    // The static overload works on the raw HKEY from GetKey, and the object's own view of the key
    // reflects the deletion.
    EXPECT_TRUE(CTiRegistry::DeleteValue(m_reg.GetKey(), L"Long"));
    EXPECT_FALSE(m_reg.FindValue(L"Long"));
}

TEST_F(RegistryTest, StringsAreTerminatedInsideTheBuffer)
{
    // A value stored without its terminator reads back as exactly its characters.
    const CString full(L'y', 4095);
    // 8190 bytes are exactly 4095 wide characters with no terminating zero after them.
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExW(m_reg.GetKey(), L"Full", 0, REG_SZ,
                                              reinterpret_cast<const BYTE*>(LPCTSTR(full)), 8190));
    CString text;
    ASSERT_TRUE(m_reg.ReadString(L"Full", text));
    EXPECT_EQ(full, text);

    // At 5000 characters ReadString fails with ERROR_MORE_DATA instead of returning cut text,
    // while 4095 still fits.
    m_reg.WriteString(L"TooLong", CString(L'z', 5000));
    LONG error = 0;
    EXPECT_FALSE(m_reg.ReadString(L"TooLong", text, &error));
    EXPECT_EQ(ERROR_MORE_DATA, error);
}

TEST_F(RegistryTest, StringListsSplitAtSemicolons)
{
    // A trailing semicolon adds no empty item, but an empty item between two semicolons is kept.
    // ";" alone gives one empty item, and "" gives an empty list that is not null.
    struct Case { LPCTSTR stored; std::vector<std::wstring> items; } cases[] = {
        {L"a;b;c", {L"a", L"b", L"c"}},
        {L"a;b;c;", {L"a", L"b", L"c"}},
        {L"one", {L"one"}},
        {L"x;;y", {L"x", L"", L"y"}},
        {L";", {L""}},
        {L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored);
        m_reg.WriteString(L"List", c.stored);
        // The result is a null-terminated array of strings that the caller owns and must release
        // with DeleteList.
        LPTSTR* list = m_reg.ReadMultipleStrings(L"List");
        ASSERT_NE(nullptr, list);
        std::vector<std::wstring> items;
        for (LPTSTR* item = list; *item != nullptr; ++item)
            items.emplace_back(*item);
        EXPECT_EQ(c.items, items);
        CTiRegistry::DeleteList(list);
    }
    // A value that does not exist gives nullptr rather than an empty list.
    EXPECT_EQ(nullptr, m_reg.ReadMultipleStrings(L"Absent"));
}

TEST(CTiRegistry, ClosedOrMissingKeysFailQuietly)
{
    // This constructor opens the key at once. When that fails, the object stays closed and keeps
    // the error code.
    CTiRegistry reg(HKEY_CURRENT_USER, L"Software\\OrbalTests\\DoesNotExist");
    EXPECT_FALSE(reg.IsOpen());
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, reg.GetLastError());
    DWORD value = 0;
    LONG error = 0;
    EXPECT_FALSE(reg.ReadDWORD(L"x", value, &error));
    EXPECT_NE(0, error);
    EXPECT_FALSE(reg.WriteString(L"x", L"y"));
    // Close on an object that never opened returns FALSE.
    EXPECT_FALSE(reg.Close());

    // An object whose open failed can still be opened later with Open.
    ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, L"Software"));
    EXPECT_TRUE(reg.IsOpen());
    EXPECT_TRUE(reg.Close());
    EXPECT_FALSE(reg.IsOpen());
}

} // namespace
