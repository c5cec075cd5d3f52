// CommandsPage.cpp - the system commands as command texts (text mode).
#include "CommandsPage.h"

#include <Orbal.h>

namespace {

// An empty text is the command's refusal; the list says so.
CString Shown(const CString& text) { return text.IsEmpty() ? CString(_T("(refused)")) : text; }

} // namespace

// Each row pairs a call, written out as source text, with the text that call returns. The result
// goes through Shown, so an empty result reads as "(refused)". All rows share one CTiSysCmd and
// run in this order, so SetSeps near the end changes only the last row.
void CCommandsPage::FillRows()
{
    CTiSysCmd cmd;
    AddRow(_T("CopyFileW(\"C:\\Data\\a.txt\", \"D:\\Backup\\a.txt\")"),
           Shown(cmd.CopyFileW(_T("C:\\Data\\a.txt"), _T("D:\\Backup\\a.txt"), 1)));
    AddRow(_T("MoveFileW(\"C:\\Data\\a.txt\", \"C:\\Old\\a.txt\")"),
           Shown(cmd.MoveFileW(_T("C:\\Data\\a.txt"), _T("C:\\Old\\a.txt"), 1)));
    AddRow(_T("RenFilename(\"C:\\Data\\a.txt\", \"C:\\Data\\b.txt\")"),
           Shown(cmd.RenFilename(_T("C:\\Data\\a.txt"), _T("C:\\Data\\b.txt"), 1)));
    AddRow(_T("DeleteFileW(\"C:\\Data\\b.txt\")"), Shown(cmd.DeleteFileW(_T("C:\\Data\\b.txt"), 1)));
    AddRow(_T("CreateFolder(\"C:\\Data\\New\")"), Shown(cmd.CreateFolder(_T("C:\\Data\\New"), 1)));
    AddRow(_T("DeleteFolder(\"C:\\Data\\New\")"), Shown(cmd.DeleteFolder(_T("C:\\Data\\New"), 1)));
    AddRow(_T("ExecProgram(\"notepad.exe readme.txt\")"), Shown(cmd.ExecProgram(_T("notepad.exe readme.txt"), 1)));
    AddRow(_T("ShellExec(\"https://example.com/\", \"\")"), Shown(cmd.ShellExec(_T("https://example.com/"), _T(""), 1)));
    AddRow(_T("KillProcess(4242)"), Shown(cmd.KillProcess(4242, 1)));
    AddRow(_T("CloseWindow(\"Report | Draft\")"), Shown(cmd.CloseWindow(_T("Report | Draft"), 1)));
    AddRow(_T("CloseComputer()"), Shown(cmd.CloseComputer(1)));
    // The same call is made twice on a file name that contains '|': once here with the object's
    // separators as they are, and again after SetSeps. The two rows show how the separator setting
    // changes the result.
    AddRow(_T("CopyFileW(\"a|b.txt\", \"c.txt\")"), Shown(cmd.CopyFileW(_T("a|b.txt"), _T("c.txt"), 1)));
    // SetSeps changes the object's state, so every later call uses ";". It has to stay between the
    // two '|' rows to keep them a before-and-after pair.
    cmd.SetSeps(_T(";"));
    AddRow(_T("SetSeps(\";\"), CopyFileW(\"a|b.txt\", \"c.txt\")"), Shown(cmd.CopyFileW(_T("a|b.txt"), _T("c.txt"), 1)));
}
