// TiSysCmd.cpp - CTiSysCmd.
//
// Index:
//   1. Command texts and splitting
//   2. ExecCommand
//   3. The operations
#include "TiSysCmd.h"

#include "TiSystidyFn.h"

#include <shellapi.h>

#include <cwchar>

namespace {

// ExecCommand looks only at empty versus non-empty, so any non-empty result counts as success.
const TCHAR kSucceed[] = _T("Succeed");
// The ANSI command line of ExecProgram, terminator included.
const int kCommandLineBytes = 260;

CString Result(BOOL ok) { return ok ? CString(kSucceed) : CString(); }

// A process number of decimal digits only.
bool ParseProcessId(const CString& text, DWORD& processId)
{
    // Ten decimal digits at most and nothing else: a sign, a space or an empty text is refused.
    // Ten digits stay within std::wcstoull but may exceed 32 bits, so "4294967296" fails the next
    // check.
    if (text.IsEmpty() || text.GetLength() > 10 || text.SpanIncluding(_T("0123456789")) != text)
        return false;
    unsigned long long value = std::wcstoull(text, nullptr, 10);
    if (value > 0xFFFFFFFFull)
        return false;
    processId = static_cast<DWORD>(value);
    return true;
}

} // namespace

CTiSysCmd::CTiSysCmd() : m_strSeps(_T("|")) {}

CTiSysCmd::~CTiSysCmd() = default;

void CTiSysCmd::SetSeps(LPCTSTR seps) { m_strSeps = seps; }

// ===========================================================================
// 1. Command texts and splitting
// ===========================================================================

bool CTiSysCmd::HoldsSeparator(LPCTSTR argument) const
{
    // A null argument or an empty separator text holds no separator; std::wcspbrk finds any single
    // character of m_strSeps.
    return argument != nullptr && !m_strSeps.IsEmpty() && std::wcspbrk(argument, m_strSeps) != nullptr;
}

CString CTiSysCmd::CommandText(LPCTSTR word, std::initializer_list<LPCTSTR> arguments) const
{
    CString text = word;
    for (LPCTSTR argument : arguments) {
        // Such an argument would come back as two fields: another command.
        if (HoldsSeparator(argument))
            return CString();
        // With the separator "|", Copy with "a.txt" and "b.txt" gives "Copy|a.txt|b.txt".
        text += m_strSeps;
        // A null argument still writes its separator, leaving an empty field that SunderString
        // drops, so ExecCommand then counts one argument fewer.
        if (argument != nullptr)
            text += argument;
    }
    return text;
}

void CTiSysCmd::SunderString(LPCTSTR text, CStringArray& fields, LPCTSTR seps)
{
    if (text == nullptr)
        return;
    const CString all(text);
    const CString separators(seps);
    int start = 0;
    // The loop runs until start passes the length, so the last field, which has no separator after
    // it, is added too: "Copy||a|b" gives Copy, a and b. Fields are appended to, never cleared.
    while (start <= all.GetLength()) {
        int end = start;
        while (end < all.GetLength() && separators.Find(all[end]) < 0)
            ++end;
        if (end > start)
            fields.Add(all.Mid(start, end - start));
        start = end + 1;
    }
}

bool CTiSysCmd::CString2TCHAR(const CString& text, LPSTR buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return false;
    buffer[0] = 0;
    if (text.IsEmpty())
        return true;
    BOOL lossy = FALSE;
    // This first call only measures: with an explicit length the count excludes the terminator,
    // and lossy turns true when a character has no exact ANSI form, since best-fit replacement is
    // off.
    const int needed = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, text.GetLength(), nullptr, 0,
                                             nullptr, &lossy);
    // needed must stay below size to leave room for the terminator: with 260 bytes, at most 259
    // bytes of text fit.
    if (needed <= 0 || needed >= size || lossy)
        return false;
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, text.GetLength(), buffer, size, nullptr, nullptr);
    // A conversion with an explicit length writes no terminator, so it is added after the needed
    // bytes.
    buffer[needed] = 0;
    return true;
}

CString CTiSysCmd::TitleAfterWord(LPCTSTR command) const
{
    const CString text(command);
    int pos = 0;
    // Skips separators before the word, then the word itself.
    while (pos < text.GetLength() && m_strSeps.Find(text[pos]) >= 0)
        ++pos;
    while (pos < text.GetLength() && m_strSeps.Find(text[pos]) < 0)
        ++pos;
    // Text mode writes the whole separator text; a hand-written command may use one character of it.
    if (!m_strSeps.IsEmpty() && text.Mid(pos, m_strSeps.GetLength()) == m_strSeps)
        return text.Mid(pos + m_strSeps.GetLength());
    // With separators ", ", both "CloseWindow, Notes" and "CloseWindow,Notes" give "Notes"; past
    // the end of the text Mid gives an empty title.
    return text.Mid(pos + 1);
}

// ===========================================================================
// 2. ExecCommand
// ===========================================================================

int CTiSysCmd::ExecCommand(LPCTSTR command)
{
    CStringArray fields;
    SunderString(command, fields, m_strSeps);
    // An empty or null text, or one of separators only, gives no field and returns 0.
    if (fields.GetSize() == 0)
        return 0;
    const CString word = fields[0];
    const INT_PTR arguments = fields.GetSize() - 1;
    auto is = [&word](LPCTSTR name) { return word.CompareNoCase(name) == 0; };
    // arg(i) is the field after the word, numbered from 0; each branch checks the count first, so
    // the index stays in range.
    auto arg = [&fields](int i) { return static_cast<LPCTSTR>(fields[i + 1]); };

    // Each command wants its exact number of arguments: more fields mean the
    // text split where its author did not mean it to, and a guess could copy
    // or delete another file than the one meant.

    CString result;
    // CloseWindow needs only some field after the word, because its title comes from the raw text:
    // "CloseWindow|Report|Draft" closes "Report|Draft" although it split into two arguments.
    if (is(_T("CloseWindow")))
        result = arguments >= 1 ? CloseWindow(TitleAfterWord(command)) : CString();
    else if (is(_T("Copy")) && arguments == 2)
        result = CopyFileW(arg(0), arg(1));
    else if (is(_T("Move")) && arguments == 2)
        result = MoveFileW(arg(0), arg(1));
    else if (is(_T("Delete")) && arguments == 1)
        result = DeleteFileW(arg(0));
    else if (is(_T("Ren")) && arguments == 2)
        result = RenFilename(arg(0), arg(1));
    else if (is(_T("Md")) && arguments == 1)
        result = CreateFolder(arg(0));
    else if (is(_T("Rd")) && arguments == 1)
        result = DeleteFolder(arg(0));
    else if (is(_T("LogoutComputer")) && arguments == 0)
        result = LogoutComputer();
    else if (is(_T("ResetComputer")) && arguments == 0)
        result = ResetComputer();
    else if (is(_T("CloseComputer")) && arguments == 0)
        result = CloseComputer();
    else if (is(_T("ExecProgram")) && arguments == 1)
        result = ExecProgram(arg(0));
    else if (is(_T("ShellExecute")) && (arguments == 1 || arguments == 2))
        result = ShellExec(arg(0), arguments == 2 ? arg(1) : _T(""));
    else if (is(_T("KillProcess")) && arguments == 1) {
        DWORD processId = 0;
        // A number ParseProcessId refuses leaves result empty, so the command returns 0 without
        // ending any process.
        if (ParseProcessId(arg(0), processId))
            result = KillProcess(processId);
    }
    return result.IsEmpty() ? 0 : 1;
}

// ===========================================================================
// 3. The operations
// ===========================================================================

CString CTiSysCmd::CopyFileW(LPCTSTR source, LPCTSTR target, int textMode)
{
    if (textMode)
        return CommandText(_T("Copy"), {source, target});
    return Result(::CopyFileW(source, target, FALSE));
}

CString CTiSysCmd::MoveFileW(LPCTSTR source, LPCTSTR target, int textMode)
{
    if (textMode)
        return CommandText(_T("Move"), {source, target});
    return Result(::MoveFileW(source, target));
}

CString CTiSysCmd::DeleteFileW(LPCTSTR file, int textMode)
{
    if (textMode)
        return CommandText(_T("Delete"), {file});
    return Result(::DeleteFileW(file));
}

CString CTiSysCmd::RenFilename(LPCTSTR oldPath, LPCTSTR newPath, int textMode)
{
    if (textMode)
        return CommandText(_T("Ren"), {oldPath, newPath});
    // Ren is the same platform move as Move; only its command word differs.
    return Result(::MoveFileW(oldPath, newPath));
}

CString CTiSysCmd::CreateFolder(LPCTSTR folder, int textMode)
{
    if (textMode)
        return CommandText(_T("Md"), {folder});
    return Result(::CreateDirectoryW(folder, nullptr));
}

CString CTiSysCmd::DeleteFolder(LPCTSTR folder, int textMode)
{
    if (textMode)
        return CommandText(_T("Rd"), {folder});
    return Result(::RemoveDirectoryW(folder));
}

CString CTiSysCmd::LogoutComputer(int textMode)
{
    if (textMode)
        return CommandText(_T("LogoutComputer"), {});
    // Log-off goes straight to the platform without ExitWindowsPro, since ending the own session
    // needs no shut-down privilege.
    return Result(::ExitWindowsEx(EWX_LOGOFF | EWX_FORCE, 0));
}

CString CTiSysCmd::ResetComputer(int textMode)
{
    if (textMode)
        return CommandText(_T("ResetComputer"), {});
    return Result(CTiSystidyFn::ExitWindowsPro(EWX_REBOOT | EWX_FORCE));
}

CString CTiSysCmd::CloseComputer(int textMode)
{
    if (textMode)
        return CommandText(_T("CloseComputer"), {});
    return Result(CTiSystidyFn::ExitWindowsPro(EWX_SHUTDOWN | EWX_POWEROFF | EWX_FORCE));
}

CString CTiSysCmd::ExecProgram(LPCTSTR commandLine, int textMode)
{
    if (textMode)
        return CommandText(_T("ExecProgram"), {commandLine});
    char buffer[kCommandLineBytes];
    // buffer[0] == 0 also catches an empty commandLine, for which CString2TCHAR returns true.
    if (!CString2TCHAR(commandLine, buffer, kCommandLineBytes) || buffer[0] == 0)
        return CString();
    // WinExec returns a value above 31 on success and an error code up to 31 otherwise.
    return Result(::WinExec(buffer, SW_SHOWNORMAL) > 31);
}

CString CTiSysCmd::ShellExec(LPCTSTR file, LPCTSTR parameters, int textMode)
{
    if (textMode)
        return CommandText(_T("ShellExecute"), {file, parameters});
    // A null verb lets the shell use the file's default verb; ShellExecuteW signals success with a
    // value above 32.
    HINSTANCE result = ::ShellExecuteW(nullptr, nullptr, file, parameters, nullptr, SW_SHOWMAXIMIZED);
    return Result(reinterpret_cast<INT_PTR>(result) > 32);
}

CString CTiSysCmd::KillProcess(DWORD processId, int textMode)
{
    if (textMode) {
        CString number;
        // Decimal digits hold no "|", but CommandText still refuses the text when the separator
        // text contains a digit.
        number.Format(_T("%lu"), processId);
        return CommandText(_T("KillProcess"), {number});
    }
    return Result(CTiSystidyFn::KillProcess(processId));
}

CString CTiSysCmd::CloseWindow(LPCTSTR title, int textMode)
{
    // Bypasses CommandText, so the title keeps its separators, and TitleAfterWord reads it back
    // whole; a null title writes an empty one.
    if (textMode)
        return CString(_T("CloseWindow")) + m_strSeps + (title != nullptr ? title : _T(""));
    // An empty title would match whichever untitled window comes first.
    if (title == nullptr || *title == 0)
        return CString();
    // A null class name matches any top-level window whose title equals the text exactly.
    HWND hWnd = ::FindWindowW(nullptr, title);
    if (hWnd == nullptr)
        return CString();
    ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
    return CString(kSucceed);
}
