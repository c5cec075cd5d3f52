// AppTest.cpp - the application object: profile settings in the registry
// and in an INI file, AfxWinMain's paths, and the application helpers.
#include "MessagePump.h"
#include "TestWindows.h"

#include <memory>

namespace {

// Registry key handed to SetRegistryKey. SetUp and TearDown delete HKCU\Software\Orbal Window
// Tests by a literal, so that literal must stay in step with this constant, or runs will see each
// other's values.
constexpr LPCTSTR kRegistryKey = _T("Orbal Window Tests");
// With a registry key set, values go under Software\<key>\<this name>\<section>, the path
// ReadRegistry rebuilds to check what was stored.
constexpr LPCTSTR kAppName = _T("ProfileApp");

class CTestApp : public CWinApp
{
public:
    explicit CTestApp(LPCTSTR lpszAppName = kAppName) : CWinApp(lpszAppName) {}
};

class ProfileTest : public ::testing::Test
{
protected:
    // The tree is deleted first so values left by an aborted earlier run cannot satisfy the reads.
    // SetRegistryKey comes after it, so every write lands in a fresh tree.
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Orbal Window Tests");
        m_app.SetRegistryKey(kRegistryKey);
    }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Orbal Window Tests"); }

    // Reads a value straight from HKCU\Software\<key>\<app>\<section>.
    static LONG ReadRegistry(LPCWSTR lpszSection, LPCWSTR lpszEntry, DWORD dwFlags, void* pData, DWORD* pcb)
    {
        CString subKey;
        // Example: section "Window" gives Software\Orbal Window Tests\ProfileApp\Window under
        // HKEY_CURRENT_USER.
        subKey.Format(L"Software\\%s\\%s\\%s", kRegistryKey, kAppName, lpszSection);
        // RegGetValueW with an RRF_RT_ flag fails when the stored type differs, so each read also
        // checks the type the app chose. pcb is the buffer size going in and the stored byte count
        // coming out.
        return ::RegGetValueW(HKEY_CURRENT_USER, subKey, lpszEntry, dwFlags, nullptr, pData, pcb);
    }

    CTestApp m_app;
};

TEST_F(ProfileTest, ValuesLandUnderTheApplicationsKey)
{
    // After SetRegistryKey the profile name is expected to be the bare application name, not a
    // file path.
    EXPECT_STREQ(kAppName, m_app.m_pszProfileName);
    ASSERT_TRUE(m_app.WriteProfileInt(_T("Window"), _T("Left"), -120));
    ASSERT_TRUE(m_app.WriteProfileString(_T("Window"), _T("Title"), _T("标题 title")));
    BYTE bytes[] = {0x00, 0x7F, 0x80, 0xFF};
    ASSERT_TRUE(m_app.WriteProfileBinary(_T("Columns"), _T("Widths"), bytes, sizeof(bytes)));

    DWORD dwValue = 0;
    DWORD cb = sizeof(dwValue);
    ASSERT_EQ(ERROR_SUCCESS, ReadRegistry(L"Window", L"Left", RRF_RT_REG_DWORD, &dwValue, &cb));
    // -120 is stored as a DWORD, so the read gives its two's-complement bit pattern 0xFFFFFF88.
    EXPECT_EQ(static_cast<DWORD>(-120), dwValue);
    WCHAR szText[32] = {};
    cb = sizeof(szText);
    ASSERT_EQ(ERROR_SUCCESS, ReadRegistry(L"Window", L"Title", RRF_RT_REG_SZ, szText, &cb));
    EXPECT_STREQ(L"标题 title", szText);
    BYTE stored[8] = {};
    cb = sizeof(stored);
    ASSERT_EQ(ERROR_SUCCESS, ReadRegistry(L"Columns", L"Widths", RRF_RT_REG_BINARY, stored, &cb));
    // The buffer holds 8 bytes but cb comes back as 4, so exactly the written length was stored.
    EXPECT_EQ(sizeof(bytes), cb);
    EXPECT_EQ(0, memcmp(bytes, stored, sizeof(bytes)));

    // GetProfileInt returns UINT, so the -120 written above comes back as the same unsigned bit
    // pattern.
    EXPECT_EQ(static_cast<UINT>(-120), m_app.GetProfileInt(_T("Window"), _T("Left"), 0));
    EXPECT_STREQ(_T("标题 title"), m_app.GetProfileString(_T("Window"), _T("Title")));
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(m_app.GetProfileBinary(_T("Columns"), _T("Widths"), &pData, &nBytes));
    // The unique_ptr frees the buffer with delete[] even when an assertion below returns early.
    std::unique_ptr<BYTE[]> owner(pData);
    ASSERT_EQ(sizeof(bytes), nBytes);
    EXPECT_EQ(0, memcmp(bytes, pData, nBytes));
}

TEST_F(ProfileTest, MissingValuesGiveTheDefaults)
{
    EXPECT_EQ(9u, m_app.GetProfileInt(_T("Nowhere"), _T("Count"), 9));
    EXPECT_STREQ(_T("fallback"), m_app.GetProfileString(_T("Nowhere"), _T("Name"), _T("fallback")));
    EXPECT_STREQ(_T(""), m_app.GetProfileString(_T("Nowhere"), _T("Name")));
    // Both outputs start with non-zero junk, so the checks below show that a failed lookup resets
    // them to null and zero.
    LPBYTE pData = reinterpret_cast<LPBYTE>(1);
    UINT nBytes = 5;
    EXPECT_FALSE(m_app.GetProfileBinary(_T("Nowhere"), _T("Blob"), &pData, &nBytes));
    EXPECT_EQ(nullptr, pData);
    EXPECT_EQ(0u, nBytes);
    // A value of another type is not taken for an integer.
    m_app.WriteProfileString(_T("Mixed"), _T("Count"), _T("12"));
    // The entry holds the string "12", yet the default 3 is returned, not 12.
    EXPECT_EQ(3u, m_app.GetProfileInt(_T("Mixed"), _T("Count"), 3));
}

TEST_F(ProfileTest, NullValueDeletesTheEntryAndNullEntryTheSection)
{
    m_app.WriteProfileString(_T("S"), _T("A"), _T("1"));
    m_app.WriteProfileString(_T("S"), _T("B"), _T("2"));
    // A null value removes only entry A. The check on B shows its neighbour survives.
    ASSERT_TRUE(m_app.WriteProfileString(_T("S"), _T("A"), nullptr));
    EXPECT_STREQ(_T("gone"), m_app.GetProfileString(_T("S"), _T("A"), _T("gone")));
    EXPECT_STREQ(_T("2"), m_app.GetProfileString(_T("S"), _T("B")));
    // A null entry name removes the whole section S, and B with it.
    ASSERT_TRUE(m_app.WriteProfileString(_T("S"), nullptr, nullptr));
    EXPECT_STREQ(_T("gone"), m_app.GetProfileString(_T("S"), _T("B"), _T("gone")));
}

TEST(Profile, WithoutARegistryKeyTheIniFileIsUsed)
{
    WCHAR szDir[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szDir);
    const CString path = CString(szDir) + _T("orbal-window-test.ini");
    ::DeleteFileW(path);
    CTestApp app;
    // The constructor's profile name is released with free and replaced by a _wcsdup copy of a
    // full path. With no SetRegistryKey call, the profile calls then read and write this INI file.
    free(const_cast<LPTSTR>(app.m_pszProfileName));
    app.m_pszProfileName = _wcsdup(path);

    ASSERT_TRUE(app.WriteProfileInt(_T("Main"), _T("Count"), 31));
    BYTE bytes[] = {0x12, 0xAB};
    ASSERT_TRUE(app.WriteProfileBinary(_T("Main"), _T("Blob"), bytes, sizeof(bytes)));
    EXPECT_EQ(31u, app.GetProfileInt(_T("Main"), _T("Count"), 0));
    WCHAR szStored[16] = {};
    ::GetPrivateProfileStringW(L"Main", L"Blob", L"", szStored, 16, path);
    // Worked: 0x12 gives low 2 'C', high 1 'B'; 0xAB gives low 11 'L', high 10 'K'.
    EXPECT_STREQ(L"CBLK", szStored);   // low nibble then high nibble, each 'A' + n
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary(_T("Main"), _T("Blob"), &pData, &nBytes));
    std::unique_ptr<BYTE[]> owner(pData);
    ASSERT_EQ(2u, nBytes);
    EXPECT_EQ(0x12, pData[0]);
    EXPECT_EQ(0xAB, pData[1]);
    ::DeleteFileW(path);
}

// The main window of the AfxWinMain tests: deletes itself when it goes.
class CMainWnd : public CWnd
{
public:
    // Set by the destructor, so a test can see the object was deleted once its window went away.
    static bool s_bDeleted;
    ~CMainWnd() override { s_bDeleted = true; }
    // The object is allocated with new in InitInstance, so its window's final message deletes it.
    void PostNcDestroy() override { delete this; }
};
bool CMainWnd::s_bDeleted = false;

class CLifeApp : public CWinApp
{
public:
    // bInitResult is what InitInstance returns after it has created the window and queued
    // WM_CLOSE.
    CLifeApp(BOOL bInitResult) : CWinApp(_T("LifeApp")), m_bInitResult(bInitResult) {}
    BOOL m_bInitResult;
    HWND m_hMainWnd = nullptr;
    int m_nExitCalls = 0;

    BOOL InitInstance() override
    {
        auto* pMain = new CMainWnd;
        if (!CreateTestPopup(*pMain))
            return FALSE;
        m_pMainWnd = pMain;
        m_hMainWnd = pMain->m_hWnd;
        // When the program runs, closing the main window ends it.
        pMain->PostMessage(WM_CLOSE);
        // With FALSE, the window exists and WM_CLOSE is still queued, so the test checks that
        // AfxWinMain destroys the window itself. With TRUE, the run loop handles the WM_CLOSE.
        return m_bInitResult;
    }
    int ExitInstance() override
    {
        ++m_nExitCalls;
        // The added 100 shows that AfxWinMain returns this override's value. With m_msgCur zeroed
        // the base gives 0, so both start results expect 100.
        return CWinApp::ExitInstance() + 100;
    }
};

TEST(WinMain, FailedInitInstanceDestroysTheMainWindowAndExits)
{
    // A fresh application is built for each start result, first FALSE, then TRUE.
    for (BOOL bInit : {FALSE, TRUE}) {
        CMainWnd::s_bDeleted = false;
        CLifeApp app(bInit);
        // Constructing the CWinApp makes it the current application.
        EXPECT_EQ(&app, AfxGetApp());
        // ExitInstance reports the wParam of the pump's last message.
        AfxGetThreadState()->m_msgCur = MSG{};
        const int nResult = AfxWinMain(::GetModuleHandleW(nullptr), nullptr, const_cast<LPTSTR>(_T("")), SW_SHOW);
        EXPECT_EQ(100, nResult) << bInit;
        EXPECT_EQ(1, app.m_nExitCalls) << bInit;
        EXPECT_FALSE(::IsWindow(app.m_hMainWnd)) << bInit;
        EXPECT_TRUE(CMainWnd::s_bDeleted) << bInit;
        EXPECT_EQ(nullptr, app.m_pMainWnd) << bInit;
        EXPECT_STREQ(_T("LifeApp"), AfxGetAppName());
        // Drop the queue's leftovers (the WM_CLOSE of the failed start).
        MSG msg;
        // Emptying the queue keeps a leftover WM_CLOSE from reaching the next iteration or test.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // Once each app is destroyed, no current application remains.
    EXPECT_EQ(nullptr, AfxGetApp());
}

TEST(WinApp, MainWindowAndResourcesHelpers)
{
    CTestApp app(_T("Helpers"));
    EXPECT_EQ(&app, AfxGetApp());
    // The application object is also reported as the current thread object.
    EXPECT_EQ(&app, AfxGetThread());
    EXPECT_EQ(nullptr, AfxGetMainWnd());
    CWnd wnd;
    ASSERT_TRUE(CreateTestPopup(wnd));
    app.m_pMainWnd = &wnd;
    EXPECT_EQ(&wnd, AfxGetMainWnd());
    wnd.DestroyWindow();
    // Destroying the main window clears it and asks the program to end.
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    MSG msg;
    // PM_REMOVE takes the WM_QUIT off the queue so later tests that pump messages do not stop
    // early.
    EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

    EXPECT_EQ(::LoadCursorW(nullptr, IDC_ARROW), app.LoadStandardCursor(IDC_ARROW));
    EXPECT_EQ(::LoadIconW(nullptr, IDI_APPLICATION), app.LoadStandardIcon(IDI_APPLICATION));
    // 4321 names no icon resource, so null is expected.
    EXPECT_EQ(nullptr, app.LoadIcon(4321));
    EXPECT_NE(nullptr, app.m_pszExeName);
    // The expected executable name is the test binary's base name, with no directory or extension.
    EXPECT_STREQ(_T("window_tests"), app.m_pszExeName);
}

TEST(WinApp, MainWindowPointerDoesNotOutliveAWindowNeverCreated)
{
    CTestApp app(_T("Dangling"));
    {
        CWnd never;
        // The wrapper is never created. Its destruction at the end of this block is expected to
        // clear m_pMainWnd.
        app.m_pMainWnd = &never;
    }
    EXPECT_EQ(nullptr, app.m_pMainWnd);
}

TEST(WndClass, RegisteredOncePerSetOfAttributes)
{
    // EXPECT_EQ compares the pointers, so repeating the same attributes must return the same name
    // buffer, not only an equal string.
    LPCTSTR lpszFirst = AfxRegisterWndClass(CS_HREDRAW);
    LPCTSTR lpszAgain = AfxRegisterWndClass(CS_HREDRAW);
    LPCTSTR lpszOther = AfxRegisterWndClass(CS_HREDRAW, ::LoadCursorW(nullptr, IDC_CROSS));
    EXPECT_EQ(lpszFirst, lpszAgain);
    // Changing only the cursor must give a different class name.
    EXPECT_STRNE(lpszFirst, lpszOther);
    EXPECT_EQ(0, CString(lpszFirst).Find(_T("Afx:")));
    WNDCLASSW wc{};
    // GetClassInfoW on the application's instance handle confirms that the class was registered
    // with the style and cursor requested.
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), lpszOther, &wc));
    EXPECT_EQ(static_cast<UINT>(CS_HREDRAW), wc.style);
    EXPECT_EQ(::LoadCursorW(nullptr, IDC_CROSS), wc.hCursor);
}

} // namespace
