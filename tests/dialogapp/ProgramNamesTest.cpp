// ProgramNamesTest.cpp - the names generated dialog programs use: afx_msg,
// the __AFXWIN_H__ guard, ON_WM_QUERYDRAGICON, commands that reach the
// application (ID_HELP, CWinApp::OnHelp), the range checks, the clipboard,
// the main window from a worker thread, and the harmless boilerplate (visual
// and shell managers, CWinAppEx, the restart-manager flags).
#include <afxwin.h>
#include <afxcontrolbars.h>
#include <afxdialogex.h>
#include <afxdisp.h>
#include <afxmt.h>

#ifndef __AFXWIN_H__
#error "generated headers test this name"
#endif

#include "MessageBoxCapture.h"
#include "MessagePump.h"
#include "resource.h"

#include <gtest/gtest.h>

namespace {

// A program's dialog, declared the way generated ones are.
class CProgramDlg : public CDialogEx
{
public:
    // The stock application icon comes from the system and is never destroyed here.
    explicit CProgramDlg(CWnd* pParent = nullptr) : CDialogEx(IDD_PROGRAM, pParent)
    {
        m_hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    }

    HICON m_hIcon;

protected:
    // Its reply goes back to the sender as the LRESULT of WM_QUERYDRAGICON.
    afx_msg HCURSOR OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
    DECLARE_MESSAGE_MAP()
};

// ON_WM_QUERYDRAGICON routes the message to the member with the fixed name OnQueryDragIcon.
BEGIN_MESSAGE_MAP(CProgramDlg, CDialogEx)
    ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

// An application that counts the commands reaching it.
class CCommandApp : public CWinApp
{
public:
    CCommandApp() : CWinApp(_T("CommandApp"))
    {
        // Set as generated applications do; the tests here do not read it back.
        m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
    }

    // These counters are public so the tests can read how many commands reached the application.
    int m_nHelp = 0;
    int m_nValueCommands = 0;
    int m_nValueChanges = 0;

protected:
    afx_msg void OnHelpCommand() { ++m_nHelp; }
    afx_msg void OnValueCommand() { ++m_nValueCommands; }
    afx_msg void OnValueChange() { ++m_nValueChanges; }
    DECLARE_MESSAGE_MAP()
};

// ID_HELP and IDC_VALUE as plain commands, plus IDC_VALUE's EN_CHANGE notification. The tests show
// which of these the dialog passes on to the application.
BEGIN_MESSAGE_MAP(CCommandApp, CWinApp)
    ON_COMMAND(ID_HELP, &CCommandApp::OnHelpCommand)
    ON_COMMAND(IDC_VALUE, &CCommandApp::OnValueCommand)
    ON_EN_CHANGE(IDC_VALUE, &CCommandApp::OnValueChange)
END_MESSAGE_MAP()

// A generated application's map, as it stands.
class CHelpApp : public CWinApp
{
public:
    CHelpApp() : CWinApp(_T("HelpApp")) {}
    DECLARE_MESSAGE_MAP()
};

// ID_HELP goes to the base CWinApp::OnHelp, exactly as a generated map has it.
BEGIN_MESSAGE_MAP(CHelpApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

void ClickButton(CWnd& dlg, int nID)
{
    ::SendMessageW(::GetDlgItem(dlg, nID), BM_CLICK, 0, 0);
}

TEST(ProgramNames, QueryDragIconAnswersTheHandlersIcon)
{
    CProgramDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PROGRAM));
    // The reply must be the very icon handle stored in m_hIcon.
    EXPECT_EQ(reinterpret_cast<LRESULT>(dlg.m_hIcon), dlg.SendMessage(WM_QUERYDRAGICON));
    dlg.DestroyWindow();
}

TEST(ProgramNames, ButtonCommandsGoOnToTheApplicationNotificationsDoNot)
{
    // Built before the dialog and kept alive past DestroyWindow: this is the application that
    // commands routed through the dialog reach.
    CCommandApp app;
    CProgramDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PROGRAM));
    // BM_CLICK makes the button send its WM_COMMAND to the dialog. The dialog does not handle
    // ID_HELP, so the command goes on to the application.
    ClickButton(dlg, ID_HELP);
    EXPECT_EQ(1, app.m_nHelp);
    // A control's notification stays with the dialog, even one it leaves unhandled.
    dlg.SetDlgItemText(IDC_VALUE, _T("12"));
    EXPECT_EQ(0, app.m_nValueChanges);
    EXPECT_EQ(0, app.m_nValueCommands);
    // A plain command with that id does go on.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VALUE, 0), 0);
    EXPECT_EQ(1, app.m_nValueCommands);
    dlg.DestroyWindow();
}

// A temporary folder with a help file of a type that the test registers:
// opening it with the shell copies it to a marker file. The type goes to
// HKEY_CLASSES_ROOT of the test prefix: Wine 8 does not look for file types
// under HKEY_CURRENT_USER\Software\Classes.
class HelpFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WCHAR szTemp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szTemp);
        // The process id keeps the folder of each test run apart.
        m_folder.Format(L"%sorbal-help-%lu", szTemp, ::GetCurrentProcessId());
        ::CreateDirectoryW(m_folder, nullptr);
        m_helpFile = m_folder + L"\\guide.orbalhelp";
        m_marker = m_folder + L"\\opened.txt";
        CString command;
        // In Format "%%1" becomes "%1", which the shell replaces with the opened file's path. The
        // result is a command of the form: cmd.exe /c copy "%1" "<folder>\opened.txt".
        command.Format(L"cmd.exe /c copy \"%%1\" \"%s\"", static_cast<LPCTSTR>(m_marker));
        SetClassesValue(L".orbalhelp", L"OrbalHelpTest");
        // The extension key names the type, and the type's open verb runs the copy command.
        SetClassesValue(L"OrbalHelpTest\\shell\\open\\command", command);
    }
    // Both keys are removed so the file type does not outlive the test.
    void TearDown() override
    {
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".orbalhelp");
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"OrbalHelpTest");
        ::DeleteFileW(m_helpFile);
        ::DeleteFileW(m_marker);
        ::RemoveDirectoryW(m_folder);
    }

    // The size counts bytes including the terminator; for "abc" it is (3 + 1) * 2 = 8.
    static void SetClassesValue(LPCWSTR lpszKey, LPCWSTR lpszValue)
    {
        ::RegSetKeyValueW(HKEY_CLASSES_ROOT, lpszKey, nullptr, REG_SZ, lpszValue,
                          static_cast<DWORD>((::lstrlenW(lpszValue) + 1) * sizeof(WCHAR)));
    }

    CString m_folder;
    CString m_helpFile;
    CString m_marker;
};

TEST_F(HelpFileTest, OnHelpOpensTheHelpFileOrSaysThereIsNone)
{
    CHelpApp app;
    // The old path is released with free and replaced by a _wcsdup copy, so the new string also
    // comes from the C heap.
    free(const_cast<LPTSTR>(app.m_pszHelpFilePath));
    app.m_pszHelpFilePath = _wcsdup(m_helpFile);
    CProgramDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PROGRAM));
    {
        // No file yet: the user is told, and nothing is opened.
        CMessageBoxCapture capture;
        // The help file does not exist yet. Exactly one message box is expected, and its text must
        // contain the path.
        ClickButton(dlg, ID_HELP);
        ASSERT_EQ(1u, capture.Boxes().size());
        EXPECT_NE(-1, capture.Boxes()[0].text.Find(m_helpFile));
    }
    // Once the file exists, OnHelp must open it without any message box.
    CFile(m_helpFile, CFile::modeCreate | CFile::modeWrite).Write("help", 4);
    {
        CMessageBoxCapture capture;
        ClickButton(dlg, ID_HELP);
        EXPECT_TRUE(capture.Boxes().empty());
    }
    // The shell runs the copy on its own. PumpUntil pumps messages for up to 10000 ms until the
    // marker file appears.
    EXPECT_TRUE(PumpUntil([&] { return ::GetFileAttributesW(m_marker) != INVALID_FILE_ATTRIBUTES; }, 10000));
    dlg.DestroyWindow();
}

struct RangeCase
{
    const char* name;
    void (*check)(CDataExchange*);
    LPCTSTR prompt;   // null when the value is in range
};

// The 3000000000 cases lie above the largest int. They show that the unsigned check compares and
// prints those values as unsigned. NaN is expected to fail even though it compares neither below
// nor above the range.
const RangeCase kRangeCases[] = {
    {"uint inside", [](CDataExchange* pDX) { DDV_MinMaxUInt(pDX, 10u, 1u, 10u); }, nullptr},
    {"uint above", [](CDataExchange* pDX) { DDV_MinMaxUInt(pDX, 11u, 1u, 10u); },
     _T("Please enter an integer between 1 and 10.")},
    {"uint wide range", [](CDataExchange* pDX) { DDV_MinMaxUInt(pDX, 3000000000u, 0u, 4000000000u); }, nullptr},
    {"uint below", [](CDataExchange* pDX) { DDV_MinMaxUInt(pDX, 0u, 3000000000u, 4000000000u); },
     _T("Please enter an integer between 3000000000 and 4000000000.")},
    {"long below", [](CDataExchange* pDX) { DDV_MinMaxLong(pDX, -6L, -5L, 5L); },
     _T("Please enter an integer between -5 and 5.")},
    {"dword inside", [](CDataExchange* pDX) { DDV_MinMaxDWord(pDX, 7ul, 7ul, 7ul); }, nullptr},
    {"double above", [](CDataExchange* pDX) { DDV_MinMaxDouble(pDX, 2.5, 0.5, 2.25); },
     _T("Please enter a number between 0.5 and 2.25.")},
    {"double not a number", [](CDataExchange* pDX) { DDV_MinMaxDouble(pDX, ::nan(""), 0.0, 1.0); },
     _T("Please enter a number between 0 and 1.")},
};

TEST(ProgramNames, RangeChecksFailWithThePromptOnlyWhenSaving)
{
    CProgramDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PROGRAM));
    for (const auto& c : kRangeCases) {
        CMessageBoxCapture capture;
        // TRUE makes this exchange a save, the only direction in which the DDV checks may fail.
        CDataExchange save(&dlg, TRUE);
        bool bFailed = false;
        try {
            c.check(&save);
        } catch (CUserException* e) {
            e->Delete();
            bFailed = true;
        }
        EXPECT_EQ(c.prompt != nullptr, bFailed) << c.name;
        if (c.prompt != nullptr) {
            ASSERT_EQ(1u, capture.Boxes().size()) << c.name;
            EXPECT_STREQ(c.prompt, capture.Boxes()[0].text) << c.name;
        }
        // Loading values into the controls never checks them.
        CDataExchange load(&dlg, FALSE);
        EXPECT_NO_THROW(c.check(&load)) << c.name;
    }
    dlg.DestroyWindow();
}

TEST(ProgramNames, OpenClipboardOpensItForTheWindow)
{
    CProgramDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PROGRAM));
    ASSERT_TRUE(dlg.OpenClipboard());
    ::EmptyClipboard();
    // The sample has a non-ASCII character, and sizeof includes the terminator, so the whole
    // string with its NUL is copied.
    const WCHAR szText[] = L"copied \u4e2d";
    // Clipboard data must be a GMEM_MOVEABLE block. After SetClipboardData the system owns it, so
    // the test never frees hText.
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(szText));
    memcpy(::GlobalLock(hText), szText, sizeof(szText));
    ::GlobalUnlock(hText);
    ::SetClipboardData(CF_UNICODETEXT, hText);
    // The window that opened the clipboard becomes its owner when data is set.
    EXPECT_EQ(dlg.m_hWnd, ::GetClipboardOwner());
    ::CloseClipboard();

    ASSERT_TRUE(dlg.OpenClipboard());
    // Reading back in a second session shows the text survived CloseClipboard.
    HANDLE hRead = ::GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(nullptr, hRead);
    EXPECT_STREQ(szText, static_cast<LPCWSTR>(::GlobalLock(hRead)));
    ::GlobalUnlock(hRead);
    ::CloseClipboard();
    dlg.DestroyWindow();
}

// Shared with the worker thread. hWnd is written before done is set, so the test reads it only
// after the wait succeeds.
struct MainWindowSeen
{
    HWND hWnd = nullptr;
    CEvent done;
};

UINT ReportMainWindow(LPVOID pParam)
{
    auto* pSeen = static_cast<MainWindowSeen*>(pParam);
    // GetSafeHwnd yields null when AfxGetMainWnd returns null, so the test sees a null handle
    // rather than a crash.
    pSeen->hWnd = AfxGetMainWnd()->GetSafeHwnd();
    pSeen->done.SetEvent();
    return 0;
}

TEST(ProgramNames, WorkerThreadsSeeTheApplicationsMainWindow)
{
    CHelpApp app;
    CProgramDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PROGRAM));
    // The worker must see this window through the application's m_pMainWnd.
    app.m_pMainWnd = &dlg;
    MainWindowSeen seen;
    ASSERT_NE(nullptr, AfxBeginThread(&ReportMainWindow, &seen));
    // Waits up to five seconds for the worker's report.
    ASSERT_TRUE(seen.done.Lock(5000));
    EXPECT_EQ(dlg.m_hWnd, seen.hWnd);
    // Cleared before the dialog is destroyed, so the application never points at a destroyed
    // window.
    app.m_pMainWnd = nullptr;
    dlg.DestroyWindow();
}

TEST(ProgramBoilerplate, VisualManagerIsKeptAsChosenUntilCleanUp)
{
    // Chooses the class; GetInstance creates the manager from it and returns the same object on
    // every call.
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerWindows));
    CMFCVisualManager* pManager = CMFCVisualManager::GetInstance();
    EXPECT_TRUE(pManager->IsKindOf(RUNTIME_CLASS(CMFCVisualManagerWindows)));
    EXPECT_EQ(pManager, CMFCVisualManager::GetInstance());
    // ControlBarCleanUp drops the chosen manager. The next GetInstance no longer gives the
    // Windows-style one.
    ControlBarCleanUp();
    EXPECT_FALSE(CMFCVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CMFCVisualManagerWindows)));
    // A class that is no visual manager leaves the plain one.
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CWnd));
    // The plain manager is recognised by its runtime class name.
    EXPECT_STREQ("CMFCVisualManager", CMFCVisualManager::GetInstance()->GetRuntimeClass()->m_lpszClassName);
    // Cleans up again so later tests start without a manager.
    ControlBarCleanUp();
}

TEST(ProgramBoilerplate, GeneratedInitInstanceStepsAreHarmless)
{
    CHelpApp app;
    // A freshly built CWinApp asks for no restart-manager support.
    EXPECT_EQ(0u, app.m_dwRestartManagerSupportFlags);
    app.m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
    AfxEnableControlContainer();
    // A shell manager is created and deleted at once, and nothing else depends on it.
    auto* pShellManager = new CShellManager;
    delete pShellManager;
    // The dialog still runs as before.
    CProgramDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PROGRAM));
    // The dialog is still a CDialog after these steps.
    EXPECT_TRUE(dlg.IsKindOf(RUNTIME_CLASS(CDialog)));
    dlg.DestroyWindow();
}

TEST(ProgramBoilerplate, WinAppExKeepsSettingsBelowItsRegistryBase)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Orbal DialogApp Tests");
    {
        // Settings go under HKEY_CURRENT_USER\Software plus the key set below. The tree is removed
        // before and after so each run starts empty.
        CWinAppEx app;
        app.SetRegistryKey(_T("Orbal DialogApp Tests"));
        // The default registry base is "Workspace".
        EXPECT_STREQ(_T("Workspace"), app.GetRegistryBase());
        ASSERT_TRUE(app.WriteInt(_T("Width"), 640));
        ASSERT_TRUE(app.WriteString(_T("Name"), _T("\u540d\u5b57")));
        EXPECT_EQ(640, app.GetInt(_T("Width")));
        // WriteInt wrote the value into section "Workspace", so the plain profile call finds it
        // there.
        EXPECT_EQ(640u, app.GetProfileInt(_T("Workspace"), _T("Width"), 0));
        // SetRegistryBase returns the previous base. Reads under "Other" then fall back to their
        // defaults.
        EXPECT_STREQ(_T("Workspace"), app.SetRegistryBase(_T("Other")));
        EXPECT_EQ(5, app.GetInt(_T("Width"), 5));
        EXPECT_STREQ(_T("fallback"), app.GetString(_T("Name"), _T("fallback")));
        // With no argument the base goes back to "Workspace", where the name written earlier is
        // found again.
        app.SetRegistryBase();
        EXPECT_STREQ(_T("\u540d\u5b57"), app.GetString(_T("Name")));

        // There is no shell manager until InitShellManager is called.
        EXPECT_EQ(nullptr, app.GetShellManager());
        ASSERT_TRUE(app.InitShellManager());
        CShellManager* pShellManager = app.GetShellManager();
        ASSERT_NE(nullptr, pShellManager);
        // A second InitShellManager keeps the existing manager rather than replacing it.
        app.InitShellManager();
        EXPECT_EQ(pShellManager, app.GetShellManager());
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Orbal DialogApp Tests");
}

} // namespace
