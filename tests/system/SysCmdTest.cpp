// SysCmdTest.cpp - CTiSysCmd: command texts, commands run on real files and
// folders, on a child process and on a window of the test's own, and programs
// started directly and through the shell. The session commands (log off,
// restart, shut down) end every process of a Wine prefix; session_commands.sh
// runs them in a prefix of their own.
#include <Orbal.h>

#include "ChildProcess.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

const DWORD kWaitMs = 10000;

// Waits until the file exists (a program started elsewhere writes it).
bool WaitForFile(const std::wstring& path)
{
    const DWORD start = ::GetTickCount();
    while (!PathExists(path)) {
        if (::GetTickCount() - start > kWaitMs)
            return false;
        ::Sleep(20);
    }
    // The writer may still be closing it.
    ::Sleep(50);
    return true;
}

// A private folder for each test, removed with everything in it.
class SysCmd : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(PathExists(m_folder.Path())); }

    std::wstring Path(const std::wstring& name) const { return m_folder.Path(name); }
    static std::wstring Child() { return BesideTestProgram(L"syscmd_child.exe"); }

    TestFolder m_folder{L"orbal-syscmd"};
    CTiSysCmd m_cmd;
};

// --- text mode -------------------------------------------------------------------------------------------

TEST_F(SysCmd, TextModeWritesCommandTexts)
{
    struct Case
    {
        const wchar_t* seps;   // null keeps the default "|"
        std::function<CString(CTiSysCmd&)> make;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {nullptr, [](CTiSysCmd& c) { return c.CopyFileW(L"a", L"b", 1); }, L"Copy|a|b"},
        {nullptr, [](CTiSysCmd& c) { return c.MoveFileW(L"a", L"b", 1); }, L"Move|a|b"},
        {nullptr, [](CTiSysCmd& c) { return c.DeleteFileW(L"C:\\x\\a.txt", 1); }, L"Delete|C:\\x\\a.txt"},
        {nullptr, [](CTiSysCmd& c) { return c.RenFilename(L"a", L"b", 1); }, L"Ren|a|b"},
        {nullptr, [](CTiSysCmd& c) { return c.CreateFolder(L"d", 1); }, L"Md|d"},
        {nullptr, [](CTiSysCmd& c) { return c.DeleteFolder(L"d", 1); }, L"Rd|d"},
        {nullptr, [](CTiSysCmd& c) { return c.LogoutComputer(1); }, L"LogoutComputer"},
        {nullptr, [](CTiSysCmd& c) { return c.ResetComputer(1); }, L"ResetComputer"},
        {nullptr, [](CTiSysCmd& c) { return c.CloseComputer(1); }, L"CloseComputer"},
        {nullptr, [](CTiSysCmd& c) { return c.ExecProgram(L"notepad.exe a.txt", 1); }, L"ExecProgram|notepad.exe a.txt"},
        {nullptr, [](CTiSysCmd& c) { return c.ShellExec(L"a.txt", L"-x", 1); }, L"ShellExecute|a.txt|-x"},
        {nullptr, [](CTiSysCmd& c) { return c.KillProcess(1234, 1); }, L"KillProcess|1234"},
        {nullptr, [](CTiSysCmd& c) { return c.KillProcess(4294967295u, 1); }, L"KillProcess|4294967295"},
        // The title runs to the end of the text, so it may hold separators.
        {nullptr, [](CTiSysCmd& c) { return c.CloseWindow(L"Save | Cancel", 1); }, L"CloseWindow|Save | Cancel"},
        // An argument holding a separator would split into other arguments: refused.
        {nullptr, [](CTiSysCmd& c) { return c.CopyFileW(L"a|b", L"c", 1); }, L""},
        {nullptr, [](CTiSysCmd& c) { return c.ExecProgram(L"cmd /c echo a|b", 1); }, L""},
        {L"|;", [](CTiSysCmd& c) { return c.CopyFileW(L"a", L"b", 1); }, L"Copy|;a|;b"},
        {L"|;", [](CTiSysCmd& c) { return c.DeleteFileW(L"a;b", 1); }, L""},
        {L"#", [](CTiSysCmd& c) { return c.RenFilename(L"a|1", L"b|2", 1); }, L"Ren#a|1#b|2"},
    };
    for (const Case& c : cases) {
        CTiSysCmd cmd;
        if (c.seps != nullptr)
            cmd.SetSeps(c.seps);
        EXPECT_STREQ(c.expected, c.make(cmd));
    }
}

TEST_F(SysCmd, TextModeTouchesNothing)
{
    WriteFileText(Path(L"a.txt"), "alpha");
    EXPECT_STREQ(L"Copy|" + CString(Path(L"a.txt").c_str()) + L"|" + CString(Path(L"b.txt").c_str()),
                 m_cmd.CopyFileW(Path(L"a.txt").c_str(), Path(L"b.txt").c_str(), 1));
    m_cmd.DeleteFileW(Path(L"a.txt").c_str(), 1);
    m_cmd.CreateFolder(Path(L"sub").c_str(), 1);
    EXPECT_EQ("alpha", ReadFileText(Path(L"a.txt")));
    EXPECT_FALSE(PathExists(Path(L"b.txt")));
    EXPECT_FALSE(PathExists(Path(L"sub")));
}

// --- execute mode on files and folders -------------------------------------------------------------------

TEST_F(SysCmd, CommandsRunOnFilesAndFolders)
{
    WriteFileText(Path(L"a.txt"), "alpha");
    WriteFileText(Path(L"old.txt"), "old");
    const std::wstring a = Path(L"a.txt"), b = Path(L"b.txt"), c = Path(L"c.txt"), d = Path(L"d.txt");
    const std::wstring sub = Path(L"sub");
    struct Step
    {
        const wchar_t* seps;
        std::wstring command;
        int result;
        std::function<bool()> check;
    };
    const Step steps[] = {
        {L"|", L"Copy|" + a + L"|" + b, 1, [&] { return ReadFileText(b) == "alpha" && ReadFileText(a) == "alpha"; }},
        // Copy overwrites an existing target.
        {L"|", L"Copy|" + Path(L"old.txt") + L"|" + b, 1, [&] { return ReadFileText(b) == "old"; }},
        {L"|", L"delete|" + b, 1, [&] { return !PathExists(b); }},
        {L"|", L"COPY||" + a + L"||" + b + L"|", 1, [&] { return ReadFileText(b) == "alpha"; }},
        {L"|;", L"Move;" + b + L"|" + c, 1, [&] { return !PathExists(b) && ReadFileText(c) == "alpha"; }},
        {L"|", L"ren|" + c + L"|" + d, 1, [&] { return !PathExists(c) && ReadFileText(d) == "alpha"; }},
        {L"|", L"Md|" + sub, 1, [&] { return (::GetFileAttributesW(sub.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0; }},
        {L"|", L"Copy|" + a + L"|" + sub + L"\\inner.txt", 1, [&] { return PathExists(sub + L"\\inner.txt"); }},
        // Rd removes only an empty folder.
        {L"|", L"Rd|" + sub, 0, [&] { return PathExists(sub); }},
        {L"|", L"Delete|" + sub + L"\\inner.txt", 1, [&] { return !PathExists(sub + L"\\inner.txt"); }},
        {L"|", L"rD|" + sub, 1, [&] { return !PathExists(sub); }},
        // Failures and texts that name no command of the table.
        {L"|", L"Delete|" + b, 0, [&] { return !PathExists(b); }},
        {L"|", L"Copy|" + Path(L"missing.txt") + L"|" + b, 0, [&] { return !PathExists(b); }},
        {L"|", L"Copy|" + a, 0, [&] { return !PathExists(b); }},
        // More fields than the command takes: the text split where it was not meant to.
        {L"|", L"Delete|" + a + L"|" + d, 0, [&] { return PathExists(a) && PathExists(d); }},
        {L"|", L"Erase|" + a, 0, [&] { return PathExists(a); }},
        {L"|", L"", 0, [] { return true; }},
        {L"|", L"|||", 0, [] { return true; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.command);
        m_cmd.SetSeps(step.seps);
        EXPECT_EQ(step.result, m_cmd.ExecCommand(step.command.c_str()));
        EXPECT_TRUE(step.check());
    }
}

TEST_F(SysCmd, DirectCallsReportSucceedOrNothing)
{
    WriteFileText(Path(L"a.txt"), "alpha");
    EXPECT_STREQ(L"Succeed", m_cmd.CopyFileW(Path(L"a.txt").c_str(), Path(L"b.txt").c_str()));
    EXPECT_STREQ(L"", m_cmd.CopyFileW(Path(L"none.txt").c_str(), Path(L"c.txt").c_str()));
    EXPECT_STREQ(L"Succeed", m_cmd.RenFilename(Path(L"b.txt").c_str(), Path(L"c.txt").c_str()));
    EXPECT_STREQ(L"", m_cmd.MoveFileW(Path(L"b.txt").c_str(), Path(L"d.txt").c_str()));
    EXPECT_STREQ(L"Succeed", m_cmd.CreateFolder(Path(L"sub").c_str()));
    EXPECT_STREQ(L"", m_cmd.CreateFolder(Path(L"sub").c_str()));
    EXPECT_STREQ(L"Succeed", m_cmd.DeleteFolder(Path(L"sub").c_str()));
    EXPECT_STREQ(L"Succeed", m_cmd.DeleteFileW(Path(L"c.txt").c_str()));
    EXPECT_STREQ(L"", m_cmd.DeleteFileW(Path(L"c.txt").c_str()));
}

// --- processes -------------------------------------------------------------------------------------------

TEST_F(SysCmd, KillProcessEndsASleepingChild)
{
    for (const bool throughText : {false, true}) {
        SCOPED_TRACE(throughText ? "ExecCommand" : "KillProcess");
        ChildProcess child(Child(), L"sleep 60000");
        ASSERT_TRUE(child.Started());
        EXPECT_FALSE(child.WaitForExit(100));
        if (throughText) {
            EXPECT_EQ(1, m_cmd.ExecCommand(m_cmd.KillProcess(child.Id(), 1)));
        } else {
            EXPECT_STREQ(L"Succeed", m_cmd.KillProcess(child.Id()));
        }
        EXPECT_TRUE(child.WaitForExit(kWaitMs));
    }
    // A number that names no process (Wine still opens and "ends" a process
    // that has already ended, so a finished child cannot stand in for one),
    // and numbers that are no process number.
    EXPECT_STREQ(L"", m_cmd.KillProcess(0x7FFFFFF0));
    EXPECT_EQ(0, m_cmd.ExecCommand(L"KillProcess|2147483632"));
    EXPECT_EQ(0, m_cmd.ExecCommand(L"KillProcess|12ab"));
    EXPECT_EQ(0, m_cmd.ExecCommand(L"KillProcess|99999999999"));
}

TEST(SystidyFn, ProcessListHoldsThisProgramAndAChild)
{
    ChildProcess child(BesideTestProgram(L"syscmd_child.exe"), L"sleep 60000");
    ASSERT_TRUE(child.Started());
    std::vector<PROCESSENTRY32W> list(3);
    const int count = CTiSystidyFn::GetProcessInfoList(list);
    EXPECT_EQ(static_cast<size_t>(count), list.size());
    auto find = [&list](DWORD id) {
        for (const PROCESSENTRY32W& entry : list)
            if (entry.th32ProcessID == id)
                return CString(entry.szExeFile);
        return CString();
    };
    EXPECT_EQ(0, CTiSplitPath::GetFullName(find(::GetCurrentProcessId())).CompareNoCase(L"system_tests.exe"));
    EXPECT_EQ(0, CTiSplitPath::GetFullName(find(child.Id())).CompareNoCase(L"syscmd_child.exe"));
    // A console child has no window to wake.
    EXPECT_EQ(nullptr, CTiSystidyFn::GetProcessMainWnd(child.Id()));
    EXPECT_TRUE(CTiSystidyFn::KillProcess(child.Id()));
    EXPECT_TRUE(child.WaitForExit(kWaitMs));
}

TEST_F(SysCmd, ExecProgramRunsACommandLine)
{
    const std::wstring marker = Path(L"exec.txt");
    const std::wstring line = L"\"" + Child() + L"\" touch \"" + marker + L"\" ran";
    EXPECT_STREQ(L"Succeed", m_cmd.ExecProgram(line.c_str()));
    ASSERT_TRUE(WaitForFile(marker));
    EXPECT_EQ("ran", ReadFileText(marker));

    EXPECT_STREQ(L"", m_cmd.ExecProgram(L"Z:\\no\\such\\program.exe"));
    EXPECT_STREQ(L"", m_cmd.ExecProgram(L""));
    // A line longer than the 259 bytes that fit is refused, not cut and run.
    const std::wstring longMarker = Path(L"long.txt");
    std::wstring longLine = L"\"" + Child() + L"\" touch \"" + longMarker + L"\" " + std::wstring(300, L'x');
    EXPECT_STREQ(L"", m_cmd.ExecProgram(longLine.c_str()));
    // Text the ANSI code page cannot hold would run another command.
    const std::wstring foreign = L"\"" + Child() + L"\" touch \"" + Path(L"\u0416.txt") + L"\" ran";
    if (::GetACP() == 1252) {
        EXPECT_STREQ(L"", m_cmd.ExecProgram(foreign.c_str()));
    }
    ::Sleep(300);
    EXPECT_FALSE(PathExists(longMarker));
}

TEST_F(SysCmd, ShellExecOpensThroughTheShell)
{
    const std::wstring marker = Path(L"shell.txt");
    const std::wstring parameters = L"touch \"" + marker + L"\" opened";
    EXPECT_STREQ(L"Succeed", m_cmd.ShellExec(Child().c_str(), parameters.c_str()));
    ASSERT_TRUE(WaitForFile(marker));
    EXPECT_EQ("opened", ReadFileText(marker));

    const std::wstring viaText = Path(L"text.txt");
    EXPECT_EQ(1, m_cmd.ExecCommand(
                     m_cmd.ShellExec(Child().c_str(), (L"touch \"" + viaText + L"\" text").c_str(), 1)));
    EXPECT_TRUE(WaitForFile(viaText));

    // The shell's failure (32 or less) is reported, not taken for success.
    EXPECT_STREQ(L"", m_cmd.ShellExec(Path(L"no-such-document.txt").c_str(), L""));
    EXPECT_EQ(0, m_cmd.ExecCommand((L"ShellExecute|" + Path(L"no-such-document.txt")).c_str()));
}

// --- windows ---------------------------------------------------------------------------------------------

// A top-level window of the test's own that counts the close messages it gets.
class CountingWindow
{
public:
    explicit CountingWindow(const wchar_t* title)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OrbalSysCmdTarget";
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowExW(0, wc.lpszClassName, title, WS_OVERLAPPED, 0, 0, 100, 50, nullptr, nullptr,
                                   wc.hInstance, nullptr);
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CountingWindow() { ::DestroyWindow(m_hWnd); }

    int closes = 0;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_CLOSE) {
            if (auto* self = reinterpret_cast<CountingWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA)))
                ++self->closes;
            return 0;   // stays open, as a window that asks the user first would
        }
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }

    HWND m_hWnd = nullptr;
};

TEST_F(SysCmd, CloseWindowSendsTheCloseMessageToTheTitledWindow)
{
    CountingWindow window(L"Orbal | close me");
    EXPECT_STREQ(L"Succeed", m_cmd.CloseWindow(L"Orbal | close me"));
    EXPECT_EQ(1, window.closes);
    // Through a command text: the title keeps its separator.
    EXPECT_EQ(1, m_cmd.ExecCommand(m_cmd.CloseWindow(L"Orbal | close me", 1)));
    EXPECT_EQ(2, window.closes);
    m_cmd.SetSeps(L"|;");
    EXPECT_EQ(1, m_cmd.ExecCommand(m_cmd.CloseWindow(L"Orbal | close me", 1)));
    EXPECT_EQ(3, window.closes);

    // No window of that title, or none named at all: nothing was closed.
    EXPECT_STREQ(L"", m_cmd.CloseWindow(L"Orbal | no such window"));
    EXPECT_STREQ(L"", m_cmd.CloseWindow(L""));
    EXPECT_EQ(0, m_cmd.ExecCommand(L"CloseWindow"));
    EXPECT_EQ(3, window.closes);
}

} // namespace
