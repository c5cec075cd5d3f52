// TiSystidyFn.h - CTiSystidyFn, process and session helpers: the process list,
// a process's main window, ending a process and ending the session.
//
// Classes: CTiSystidyFn.
#pragma once

#include <afx.h>

#include <tlhelp32.h>

#include <vector>

// Static helpers only; there is no object of this class.
class AFX_EXT_CLASS CTiSystidyFn
{
public:
    CTiSystidyFn() = delete;

// Processes
    // Empties list and fills it with one record per running process, in the
    // order the platform's snapshot gives them; returns the number of records
    // (0 when no snapshot could be taken).
    static int GetProcessInfoList(std::vector<PROCESSENTRY32W>& list);
    // The first top-level window of the process that has a title, climbed up
    // through its titled parents (owners of pop-ups) to one whose parent is
    // missing or untitled; null when the process has no titled top-level window.
    static HWND GetProcessMainWnd(DWORD processId);
    // Ends the process with exit code 0; 1 on success.
    static BOOL KillProcess(DWORD processId);

// Session
    // Obtains the shut-down privilege for this process and ends the session
    // with the platform's EWX_... flags; 1 when the platform accepted.
    static BOOL ExitWindowsPro(UINT flags);
};
