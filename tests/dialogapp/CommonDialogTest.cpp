// CommonDialogTest.cpp - CFileDialog and CShellManager::BrowseForFolder,
// shown for real under Xvfb and answered from a second thread as a user
// would: a name typed, then OK or Cancel.
#include <afxcontrolbars.h>
#include <afxdlgs.h>

#include "resource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Finds the common dialog that the given thread shows and answers it once,
// from its own thread, while the dialog's modal loop runs. A dialog that the
// answer did not close within seconds (a complaint on top of it, say) is
// cancelled, so that a failing test ends instead of hanging.
class CDialogDriver
{
public:
    // The constructor starts the search thread at once, so each test builds the driver before
    // calling DoModal, which blocks the test thread. The thread looks for a dialog every 20 ms for
    // at most 500 tries, about ten seconds, and stops early once Finish sets m_bStop.
    CDialogDriver(DWORD dwThreadId, std::function<void(HWND)> answer)
        : m_thread([this, dwThreadId, answer] {
              for (int i = 0; i < 500 && !m_bStop; ++i) {
                  if (HWND hDlg = FindDialog(dwThreadId)) {
                      answer(hDlg);
                      // m_bAnswered is true only when the answer closed the dialog by itself. When
                      // CancelLeftovers had to cancel it, Finish returns false and the test fails.
                      m_bAnswered = !CancelLeftovers(dwThreadId, hDlg);
                      return;
                  }
                  ::Sleep(20);
              }
          })
    {
    }
    // Joining here matters when an ASSERT leaves a test early. A std::thread destroyed while still
    // joinable ends the program, and the lambdas capture locals of the test by reference.
    ~CDialogDriver() { Finish(); }

    // Waits for the driver's thread; whether it found and answered the dialog.
    bool Finish()
    {
        // m_bStop only ends the search loop. Once a dialog has been found, the answer and the
        // cancelling still run to their end before the join returns.
        m_bStop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_bAnswered;
    }

private:
    // True when hDlg was still open after the answer and had to be cancelled.
    static bool CancelLeftovers(DWORD dwThreadId, HWND hDlg)
    {
        // Waits up to 250 steps of 20 ms, about five seconds, for the answer to close hDlg without
        // help.
        for (int i = 0; i < 250 && ::IsWindow(hDlg); ++i)
            ::Sleep(20);
        if (!::IsWindow(hDlg))
            return false;
        // hDlg is still open, so every 20 ms Cancel is posted to the first visible dialog of the
        // thread. That can be a message box over hDlg rather than hDlg itself. This goes on until
        // hDlg is gone or another five seconds pass.
        for (int i = 0; i < 250 && ::IsWindow(hDlg); ++i) {
            if (HWND hTop = FindDialog(dwThreadId))
                ::PostMessageW(hTop, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            ::Sleep(20);
        }
        return true;
    }

    // The topmost visible dialog of the thread, or null.
    static HWND FindDialog(DWORD dwThreadId)
    {
        // hFound stays null when the thread shows no visible window of the dialog class.
        HWND hFound = nullptr;
        ::EnumThreadWindows(dwThreadId, &TakeShownDialog, reinterpret_cast<LPARAM>(&hFound));
        return hFound;
    }

    // EnumThreadWindows callback. Returning FALSE stops the enumeration at the first visible
    // "#32770" window and writes its handle through lParam. Returning TRUE moves on to the next
    // window.
    static BOOL CALLBACK TakeShownDialog(HWND hWnd, LPARAM lParam)
    {
        // The buffer holds 15 characters and a terminator. A longer class name comes back cut
        // short, and the comparison then rejects it.
        WCHAR szClass[16] = {};
        ::GetClassNameW(hWnd, szClass, 16);
        if (lstrcmpW(szClass, L"#32770") != 0 || !::IsWindowVisible(hWnd))
            return TRUE;
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }

    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bAnswered{false};
    std::thread m_thread;
};

// Types a name into a file dialog and presses OK.
void TypeNameAndOpen(HWND hDlg, LPCWSTR lpszName)
{
    // The name box is the combo cmb13 when the dialog has one, otherwise the edit edt1. The text
    // is sent so it is in place before OK is posted. OK is posted rather than sent so the driver
    // thread never waits on the dialog's thread.
    HWND hName = ::GetDlgItem(hDlg, cmb13);
    if (hName == nullptr)
        hName = ::GetDlgItem(hDlg, edt1);
    ::SendMessageW(hName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszName));
    ::PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// Posted, not sent, so the driver thread returns at once and does not wait while the modal loop
// shuts down.
void Cancel(HWND hDlg) { ::PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

// A folder in the temporary folder with two text files.
class FileDialogTest : public ::testing::Test
{
protected:
    // The temporary path is turned into its long form first, so paths built from m_folder can be
    // compared as strings with those the dialog hands back. The process id in the folder name
    // keeps parallel runs apart.
    void SetUp() override
    {
        WCHAR szTemp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szTemp);
        WCHAR szLong[MAX_PATH] = {};
        ::GetLongPathNameW(szTemp, szLong, MAX_PATH);
        m_folder.Format(L"%sorbal-filedlg-%lu", szLong, ::GetCurrentProcessId());
        ::CreateDirectoryW(m_folder, nullptr);
        // Each file gets one byte so that it exists on disk; OFN_FILEMUSTEXIST accepts only
        // existing files.
        for (LPCWSTR lpszName : {L"pick me.txt", L"second.txt"})
            CFile(m_folder + L"\\" + lpszName, CFile::modeCreate | CFile::modeWrite).Write("x", 1);
        // A modeless dialog is the owner, so a test can check that DoModal disables it and enables
        // it again.
        ASSERT_TRUE(m_owner.Create(IDD_PROGRAM));
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        // report.txt is deleted too. RemoveDirectoryW removes only an empty folder, so any file
        // left behind would keep the folder in place.
        for (LPCWSTR lpszName : {L"pick me.txt", L"second.txt", L"report.txt"})
            ::DeleteFileW(m_folder + L"\\" + lpszName);
        ::RemoveDirectoryW(m_folder);
    }

    CString m_folder;
    CDialog m_owner;
};

TEST_F(FileDialogTest, OpenReturnsTheChosenFileAndItsParts)
{
    const CString path = m_folder + L"\\pick me.txt";
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, L"Text (*.txt)|*.txt|All files (*.*)|*.*||", &m_owner);
    // Written on the driver thread while DoModal runs, and read only after Finish has joined that
    // thread.
    BOOL bOwnerEnabled = TRUE;
    CDialogDriver driver(::GetCurrentThreadId(), [&](HWND hDlg) {
        // Sampled from inside the modal loop: the owner must be disabled while the dialog is up
        // and enabled again afterwards.
        bOwnerEnabled = ::IsWindowEnabled(m_owner);
        TypeNameAndOpen(hDlg, path);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(driver.Finish());
    EXPECT_FALSE(bOwnerEnabled);
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    EXPECT_STREQ(path, dlg.GetPathName());
    EXPECT_STREQ(L"pick me.txt", dlg.GetFileName());
    EXPECT_STREQ(L"pick me", dlg.GetFileTitle());
    EXPECT_STREQ(L"txt", dlg.GetFileExt());
    EXPECT_STREQ(m_folder, dlg.GetFolderPath());
    // With one file chosen, GetNextPathName returns its full path and sets pos to null.
    POSITION pos = dlg.GetStartPosition();
    EXPECT_STREQ(path, dlg.GetNextPathName(pos));
    EXPECT_EQ(nullptr, pos);
}

TEST_F(FileDialogTest, CancelGivesIdCancelAndTheFilterReachesTheDialog)
{
    // "start.txt" is the initial file name. Because the dialog is cancelled, GetPathName still
    // reports that name.
    CFileDialog dlg(TRUE, nullptr, L"start.txt", OFN_HIDEREADONLY, L"Text (*.txt)|*.txt|All files (*.*)|*.*||", &m_owner);
    std::vector<CString> types;
    CDialogDriver driver(::GetCurrentThreadId(), [&](HWND hDlg) {
        HWND hTypes = ::GetDlgItem(hDlg, cmb1);
        // cmb1 is the file type combo. It lists only the display half of each filter pair, so the
        // two pairs here give two entries.
        const int nCount = static_cast<int>(::SendMessageW(hTypes, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < nCount; ++i) {
            WCHAR szType[64] = {};
            ::SendMessageW(hTypes, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(szType));
            types.emplace_back(szType);
        }
        Cancel(hDlg);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(driver.Finish());
    const std::vector<CString> expected = {L"Text (*.txt)", L"All files (*.*)"};
    EXPECT_EQ(expected, types);
    EXPECT_STREQ(L"start.txt", dlg.GetPathName());
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtension)
{
    // Saving with default extension "txt" in m_folder: the typed "report" should come back as
    // m_folder plus "\report.txt".
    CFileDialog dlg(FALSE, L"txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, L"Text (*.txt)|*.txt||", &m_owner);
    // lpstrInitialDir points into m_folder's buffer, so m_folder must not change while DoModal
    // runs.
    dlg.m_ofn.lpstrInitialDir = m_folder;
    CDialogDriver driver(::GetCurrentThreadId(), [&](HWND hDlg) { TypeNameAndOpen(hDlg, L"report"); });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(driver.Finish());
    EXPECT_STREQ(m_folder + L"\\report.txt", dlg.GetPathName());
    EXPECT_STREQ(L"txt", dlg.GetFileExt());
}

TEST_F(FileDialogTest, SeveralFilesAreWalkedWithTheirFolder)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, L"All files (*.*)|*.*||", &m_owner);
    // A buffer of the test's own is set for the multi-selection result. nMaxFile counts WCHARs, so
    // it matches szFiles' 2048 elements.
    WCHAR szFiles[2048] = {};
    dlg.m_ofn.lpstrFile = szFiles;
    dlg.m_ofn.nMaxFile = 2048;
    dlg.m_ofn.lpstrInitialDir = m_folder;
    // Typing quoted names separated by a space selects both files, as a user could.
    CDialogDriver driver(::GetCurrentThreadId(), [&](HWND hDlg) { TypeNameAndOpen(hDlg, L"\"pick me.txt\" \"second.txt\""); });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(driver.Finish());
    std::vector<CString> paths;
    // GetNextPathName joins the folder and the next name, then advances pos; pos is null after the
    // last name.
    for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;)
        paths.push_back(dlg.GetNextPathName(pos));
    const std::vector<CString> expected = {m_folder + L"\\pick me.txt", m_folder + L"\\second.txt"};
    EXPECT_EQ(expected, paths);
    EXPECT_STREQ(m_folder, dlg.GetFolderPath());
}

TEST_F(FileDialogTest, BrowseForFolderStartsAtTheGivenFolder)
{
    // The same shell manager runs the browse dialog twice, cancelled first and then accepted.
    CShellManager shell;
    for (bool bAccept : {false, true}) {
        // The sentinel shows that a cancelled browse leaves the out string as it was.
        CString chosen = L"unchanged";
        CDialogDriver driver(::GetCurrentThreadId(), [&](HWND hDlg) {
            if (bAccept)
                ::PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            else
                Cancel(hDlg);
        });
        // Accepting without picking anything else should return the start folder m_folder.
        EXPECT_EQ(bAccept, shell.BrowseForFolder(chosen, &m_owner, m_folder, L"Pick a folder") != FALSE);
        EXPECT_TRUE(driver.Finish());
        EXPECT_STREQ(bAccept ? static_cast<LPCTSTR>(m_folder) : L"unchanged", chosen);
    }
}

} // namespace
