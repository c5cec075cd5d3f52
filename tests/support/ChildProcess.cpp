// ChildProcess.cpp - ChildProcess.
#include "ChildProcess.h"

std::wstring BesideTestProgram(const std::wstring& fileName)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps everything up to and including the last backslash, so "C:\t\run.exe" with "c.exe"
    // gives "C:\t\c.exe"; with no backslash, npos + 1 wraps to 0 and only fileName is returned.
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + fileName;
}

ChildProcess::ChildProcess(const std::wstring& program, const std::wstring& arguments)
{
    // The program is quoted as the first token so a path with spaces stays one argument.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    // On failure m_process stays null, so Started() is false and the destructor does nothing.
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return;
    ::CloseHandle(pi.hThread);
    m_process = pi.hProcess;
    m_id = pi.dwProcessId;
}

ChildProcess::~ChildProcess()
{
    if (m_process == nullptr)
        return;
    // A child still running is ended with exit code 1 and given up to five seconds to go before
    // its handle is closed.
    if (Running()) {
        ::TerminateProcess(m_process, 1);
        ::WaitForSingleObject(m_process, 5000);
    }
    ::CloseHandle(m_process);
}

bool ChildProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const
{
    if (m_process == nullptr || ::WaitForSingleObject(m_process, timeoutMs) != WAIT_OBJECT_0)
        return false;
    if (exitCode != nullptr)
        ::GetExitCodeProcess(m_process, exitCode);
    return true;
}
