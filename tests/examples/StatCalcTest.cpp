// StatCalcTest.cpp - the StatCalc sample, built against the installed SDK,
// started as its own process and worked through its window as a user works
// it: numbers typed, buttons clicked, results read, the About box opened and
// closed, the program ended.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The sample's control ids (examples/StatCalc/resource.h).
constexpr int IDM_ABOUTBOX = 0x0010;
constexpr int IDC_NUMBERS = 1000;
constexpr int IDC_DECIMALS = 1001;
constexpr int IDC_SUM = 1002;
constexpr int IDC_MEAN = 1003;
constexpr int IDC_STDDEV = 1004;
constexpr int IDC_COPY = 1005;
constexpr int IDC_RESULT = 1006;

constexpr DWORD kStartMs = 20000;
constexpr DWORD kWaitMs = 5000;

// A host path as Wine's Z: drive shows it.
CString DosPath(const char* pszHostPath)
{
    CString path = CString("Z:") + pszHostPath;
    path.Replace(_T('/'), _T('\\'));
    return path;
}

// The text control of a message box.
constexpr int kMessageBoxText = 0xFFFF;

struct WindowQuery
{
    DWORD dwProcessId;
    LPCWSTR lpszTitle;   // null: a message box
    HWND hFound;
};

BOOL CALLBACK MatchWindow(HWND hWnd, LPARAM lParam)
{
    auto* pQuery = reinterpret_cast<WindowQuery*>(lParam);
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    if (dwProcessId != pQuery->dwProcessId || !::IsWindowVisible(hWnd))
        return TRUE;
    WCHAR szTitle[64] = {};
    ::GetWindowTextW(hWnd, szTitle, 64);
    const bool bMessageBox = ::GetDlgItem(hWnd, kMessageBoxText) != nullptr;
    if (pQuery->lpszTitle != nullptr ? (bMessageBox || lstrcmpW(szTitle, pQuery->lpszTitle) != 0) : !bMessageBox)
        return TRUE;
    pQuery->hFound = hWnd;
    return FALSE;
}

// A visible top-level window of the process with this title, or with a null
// title its message box.
HWND WaitForWindow(DWORD dwProcessId, LPCWSTR lpszTitle, DWORD dwTimeoutMs = kWaitMs)
{
    const DWORD dwStart = ::GetTickCount();
    do {
        WindowQuery query{dwProcessId, lpszTitle, nullptr};
        ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&query));
        if (query.hFound != nullptr)
            return query.hFound;
        ::Sleep(20);
    } while (::GetTickCount() - dwStart < dwTimeoutMs);
    return nullptr;
}

bool WaitUntil(bool (*pfnDone)(HWND), HWND hWnd)
{
    const DWORD dwStart = ::GetTickCount();
    while (!pfnDone(hWnd)) {
        if (::GetTickCount() - dwStart >= kWaitMs)
            return false;
        ::Sleep(20);
    }
    return true;
}

CString TextOf(HWND hWnd)
{
    WCHAR szText[256] = {};
    ::SendMessageW(hWnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(szText));
    return szText;
}

// One run of the sample, started by the fixture and ended by the test or,
// failing that, by the fixture.
class StatCalcTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* pszExe = std::getenv("ORBAL_STATCALC_EXE");
        const char* pszSdkBin = std::getenv("ORBAL_SDK_BIN");
        ASSERT_NE(nullptr, pszExe);
        ASSERT_NE(nullptr, pszSdkBin);
        // The program finds the SDK's DLLs on its path, as a user's would.
        WCHAR szPath[4096] = {};
        ::GetEnvironmentVariableW(L"PATH", szPath, 4096);
        ::SetEnvironmentVariableW(L"PATH", DosPath(pszSdkBin) + L";" + szPath);

        CString commandLine = L"\"" + DosPath(pszExe) + L"\"";
        STARTUPINFOW si = {sizeof(si)};
        ASSERT_TRUE(::CreateProcessW(nullptr, commandLine.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                     &si, &m_process));
        commandLine.ReleaseBuffer();
        ::CloseHandle(m_process.hThread);
        m_hMain = WaitForWindow(m_process.dwProcessId, L"StatCalc", kStartMs);
        ASSERT_NE(nullptr, m_hMain);
    }

    void TearDown() override
    {
        if (m_process.hProcess == nullptr)
            return;
        if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(m_process.hProcess, 99);
        ::CloseHandle(m_process.hProcess);
    }

    HWND Item(int nID) const { return ::GetDlgItem(m_hMain, nID); }
    void Type(int nID, LPCWSTR lpszText) const { ::SendMessageW(Item(nID), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszText)); }
    void Click(int nID) const { ::SendMessageW(Item(nID), BM_CLICK, 0, 0); }
    CString Result() const { return TextOf(Item(IDC_RESULT)); }

    // Ends the program through its OK button; its exit code, or 99 when it stayed.
    DWORD CloseAndExitCode()
    {
        ::PostMessageW(Item(IDOK), BM_CLICK, 0, 0);
        DWORD dwCode = 99;
        if (::WaitForSingleObject(m_process.hProcess, kWaitMs) == WAIT_OBJECT_0)
            ::GetExitCodeProcess(m_process.hProcess, &dwCode);
        return dwCode;
    }

    PROCESS_INFORMATION m_process = {};
    HWND m_hMain = nullptr;
};

TEST_F(StatCalcTest, ButtonsShowSumMeanAndDeviation)
{
    const struct
    {
        LPCWSTR numbers;
        LPCWSTR decimals;
        int nButton;
        LPCWSTR result;
    } cases[] = {
        {L"2 4 4 4 5 5 7 9", L"2", IDC_SUM, L"Sum: 40.00"},
        {L"2 4 4 4 5 5 7 9", L"2", IDC_MEAN, L"Mean: 5.00"},
        {L"2 4 4 4 5 5 7 9", L"2", IDC_STDDEV, L"Standard deviation: 2.00"},
        {L"1.5, 2.25", L"3", IDC_SUM, L"Sum: 3.750"},
        {L"10 -4", L"0", IDC_MEAN, L"Mean: 3"},
        {L"", L"2", IDC_SUM, L"Enter some numbers."},
        {L"3 x 4", L"2", IDC_MEAN, L"Not a number: x"},
    };
    EXPECT_STREQ(L"Enter some numbers.", Result());
    for (const auto& c : cases) {
        Type(IDC_NUMBERS, c.numbers);
        Type(IDC_DECIMALS, c.decimals);
        Click(c.nButton);
        EXPECT_STREQ(c.result, Result()) << CW2A(c.numbers).m_psz << " / " << c.nButton;
    }
    EXPECT_EQ(0u, CloseAndExitCode());
}

TEST_F(StatCalcTest, TooManyDecimalsAreRefusedWithAMessage)
{
    Type(IDC_NUMBERS, L"1 2");
    Type(IDC_DECIMALS, L"9");
    ::PostMessageW(Item(IDC_SUM), BM_CLICK, 0, 0);
    HWND hBox = WaitForWindow(m_process.dwProcessId, nullptr);
    ASSERT_NE(nullptr, hBox);
    EXPECT_STREQ(L"Please enter an integer between 0 and 6.", TextOf(::GetDlgItem(hBox, kMessageBoxText)));
    ::PostMessageW(hBox, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(WaitUntil([](HWND hWnd) { return !::IsWindow(hWnd); }, hBox));
    EXPECT_STREQ(L"Enter some numbers.", Result());

    Type(IDC_DECIMALS, L"1");
    Click(IDC_SUM);
    EXPECT_STREQ(L"Sum: 3.0", Result());
    EXPECT_EQ(0u, CloseAndExitCode());
}

TEST_F(StatCalcTest, CopyPutsTheResultOnTheClipboard)
{
    Type(IDC_NUMBERS, L"0.5 0.25");
    Click(IDC_SUM);
    Click(IDC_COPY);
    CString copied;
    for (int i = 0; i < 50 && copied.IsEmpty(); ++i) {
        if (::OpenClipboard(nullptr)) {
            if (HANDLE hText = ::GetClipboardData(CF_UNICODETEXT)) {
                copied = static_cast<LPCWSTR>(::GlobalLock(hText));
                ::GlobalUnlock(hText);
            }
            ::CloseClipboard();
        }
        if (copied.IsEmpty())
            ::Sleep(20);
    }
    EXPECT_STREQ(L"Sum: 0.75", copied);
    EXPECT_EQ(0u, CloseAndExitCode());
}

// The drag icon is not asked for here: under Wine 8 a handle that another
// process answers (WM_QUERYDRAGICON, WM_GETICON) comes back as 0.
TEST_F(StatCalcTest, AboutBoxRunsModally)
{
    ::PostMessageW(m_hMain, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    HWND hAbout = WaitForWindow(m_process.dwProcessId, L"About StatCalc");
    ASSERT_NE(nullptr, hAbout);
    EXPECT_FALSE(::IsWindowEnabled(m_hMain));
    ::PostMessageW(::GetDlgItem(hAbout, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([](HWND hWnd) { return !::IsWindow(hWnd); }, hAbout));
    EXPECT_TRUE(WaitUntil([](HWND hWnd) { return ::IsWindowEnabled(hWnd) != FALSE; }, m_hMain));
    // The dialog goes on working afterwards.
    Type(IDC_NUMBERS, L"6");
    Click(IDC_MEAN);
    EXPECT_STREQ(L"Mean: 6.00", Result());
    EXPECT_EQ(0u, CloseAndExitCode());
}

} // namespace
