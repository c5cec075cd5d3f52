// TiSysCmd.h - CTiSysCmd, simple system commands run directly or written as
// one-line command texts (for example to hand them to another program).
//
// Classes: CTiSysCmd.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <initializer_list>

// Each operation takes a last argument, textMode. With textMode non-zero it
// runs nothing and returns its command text: the command word, then for each
// argument the separator text and the argument. With textMode 0 it runs and
// returns "Succeed", or an empty text when the system refused.
//
// Command words: Copy, Move, Delete, Ren, Md, Rd, LogoutComputer,
// ResetComputer, CloseComputer, ExecProgram, ShellExecute, KillProcess,
// CloseWindow; ExecCommand compares them without regard to case.
//
// A command text splits at every separator character, so in text mode an
// argument that holds one is refused (empty text); only CloseWindow's title,
// which runs to the end of the text, may hold separators.
class AFX_EXT_CLASS CTiSysCmd
{
public:
    CTiSysCmd();
    virtual ~CTiSysCmd();

// Attributes
    // The separator text, "|" by default; every character of it separates fields.
    void SetSeps(LPCTSTR seps);
    const CString& GetSeps() const { return m_strSeps; }

// Operations
    // Splits command at the separator characters (empty fields are dropped),
    // runs the command named by the first field with the following fields as
    // its arguments, and returns 1 when it succeeded. 0 for an unknown word,
    // a wrong number of arguments or a failure. CloseWindow's title is all of
    // the text after the word and its separator.
    int ExecCommand(LPCTSTR command);

    // Copies source to target, overwriting an existing target.
    CString CopyFileW(LPCTSTR source, LPCTSTR target, int textMode = 0);
    // Moves source to target.
    CString MoveFileW(LPCTSTR source, LPCTSTR target, int textMode = 0);
    // Deletes a file.
    CString DeleteFileW(LPCTSTR file, int textMode = 0);
    // Renames (moves) oldPath to newPath.
    CString RenFilename(LPCTSTR oldPath, LPCTSTR newPath, int textMode = 0);
    // Creates one folder (its parent must exist).
    CString CreateFolder(LPCTSTR folder, int textMode = 0);
    // Removes an empty folder.
    CString DeleteFolder(LPCTSTR folder, int textMode = 0);
    // Forced log-off of the session.
    CString LogoutComputer(int textMode = 0);
    // Forced restart, with the shut-down privilege.
    CString ResetComputer(int textMode = 0);
    // Forced shut-down with power-off, with the shut-down privilege.
    CString CloseComputer(int textMode = 0);
    // Runs commandLine, shown normally. The line goes to the platform as ANSI
    // text of at most 259 bytes: a longer line, or one the ANSI code page
    // cannot hold exactly, is refused rather than run altered.
    CString ExecProgram(LPCTSTR commandLine, int textMode = 0);
    // Opens file with its default verb and parameters, shown maximised.
    CString ShellExec(LPCTSTR file, LPCTSTR parameters, int textMode = 0);
    // Ends the process; the command text writes the number in decimal.
    CString KillProcess(DWORD processId, int textMode = 0);
    // Sends the close message to the top-level window with exactly this title;
    // "Succeed" when such a window was found and sent it.
    CString CloseWindow(LPCTSTR title, int textMode = 0);

private:
    // The command text, or an empty text when an argument holds a separator.
    CString CommandText(LPCTSTR word, std::initializer_list<LPCTSTR> arguments) const;
    bool HoldsSeparator(LPCTSTR argument) const;
    // Appends the non-empty fields of text between separator characters.
    static void SunderString(LPCTSTR text, CStringArray& fields, LPCTSTR seps);
    // Converts text to ANSI into buffer (size bytes with the terminator);
    // false when it does not fit or the code page cannot hold it exactly.
    static bool CString2TCHAR(const CString& text, LPSTR buffer, int size);
    // CloseWindow's title within a command text: everything after the word and its separator.
    CString TitleAfterWord(LPCTSTR command) const;

    CString m_strSeps;
};
