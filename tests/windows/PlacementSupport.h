// PlacementSupport.h - what the placement and dialog tests share: an
// application whose profile lives in a registry key of its own, raw access
// to the values, and a placement store that counts its writes.
#pragma once

#include <Orbal.h>

#include <gtest/gtest.h>

#include <vector>

// HKCU\Software\Orbal Windows Tests\PlacementApp, emptied before and after each test.
class ProfileFixture : public ::testing::Test
{
protected:
    static constexpr LPCTSTR kRegistryKey = _T("Orbal Windows Tests");
    static constexpr LPCTSTR kAppName = _T("PlacementApp");

    ProfileFixture() : m_app(kAppName) {}
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Orbal Windows Tests");
        m_app.SetRegistryKey(kRegistryKey);
    }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Orbal Windows Tests"); }

    // The raw bytes of a value of the application's section, empty when missing.
    static std::vector<BYTE> ReadValue(LPCTSTR lpszSection, LPCTSTR lpszEntry)
    {
        CString subKey;
        subKey.Format(_T("Software\\%s\\%s\\%s"), kRegistryKey, kAppName, lpszSection);
        BYTE buffer[256];
        DWORD cb = sizeof(buffer);
        if (::RegGetValueW(HKEY_CURRENT_USER, subKey, lpszEntry, RRF_RT_ANY, nullptr, buffer, &cb) != ERROR_SUCCESS)
            return {};
        return std::vector<BYTE>(buffer, buffer + cb);
    }
    // Writes a binary value of the application's section as it stands.
    void WriteValue(LPCTSTR lpszSection, LPCTSTR lpszEntry, std::vector<BYTE> bytes)
    {
        ASSERT_TRUE(m_app.WriteProfileBinary(lpszSection, lpszEntry, bytes.data(), static_cast<UINT>(bytes.size())));
    }

    CWinApp m_app;
};

// A placement store that counts binary writes and says when it is deleted.
class CCountingStore : public CTiPlacementManager
{
public:
    explicit CCountingStore(bool* pbDeleted = nullptr) : m_pbDeleted(pbDeleted) {}
    ~CCountingStore() override
    {
        if (m_pbDeleted != nullptr)
            *m_pbDeleted = true;
    }
    BOOL PutBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes) override
    {
        ++m_nWrites;
        return CTiPlacementManager::PutBinary(lpszSection, lpszEntry, pData, nBytes);
    }
    int m_nWrites = 0;

private:
    bool* m_pbDeleted;
};
