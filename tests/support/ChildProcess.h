// ChildProcess.h - a program of the build started by a test as a separate
// process, and ended however the test ends.
#pragma once

#include <windows.h>

#include <string>

// The full path of a file beside the running test program.
std::wstring BesideTestProgram(const std::wstring& fileName);

class ChildProcess
{
public:
    // Starts program (a path) with the command-line arguments that follow its quoted path.
    ChildProcess(const std::wstring& program, const std::wstring& arguments);
    // Ends the process when it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_process != nullptr; }
    DWORD Id() const { return m_id; }
    HANDLE Handle() const { return m_process; }
    // Waits up to timeoutMs for the end; true with the exit code when it ended.
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr) const;
    bool Running() const { return !WaitForExit(0); }

private:
    HANDLE m_process = nullptr;
    DWORD m_id = 0;
};
