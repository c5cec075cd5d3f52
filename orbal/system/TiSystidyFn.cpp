// TiSystidyFn.cpp - CTiSystidyFn.
#include "TiSystidyFn.h"

#include "crypto/ScopedHandle.h"

static_assert(sizeof(PROCESSENTRY32W) == 556, "the process record is the platform's 556-byte one");

namespace {

const int kMaxTitle = 260;

struct MainWndSearch
{
    DWORD processId;
    HWND found;
};

bool HasTitle(HWND hWnd)
{
    WCHAR title[kMaxTitle] = {};
    return ::GetWindowTextW(hWnd, title, kMaxTitle) > 0;
}

BOOL CALLBACK FindTitledWindow(HWND hWnd, LPARAM lParam)
{
    MainWndSearch& search = *reinterpret_cast<MainWndSearch*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(hWnd, &owner);
    if (owner != search.processId || !HasTitle(hWnd))
        return TRUE;
    search.found = hWnd;
    return FALSE;
}

} // namespace

int CTiSystidyFn::GetProcessInfoList(std::vector<PROCESSENTRY32W>& list)
{
    list.clear();
    ScopedHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.IsValid())
        return 0;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more; more = ::Process32NextW(snapshot.Get(), &entry))
        list.push_back(entry);
    return static_cast<int>(list.size());
}

HWND CTiSystidyFn::GetProcessMainWnd(DWORD processId)
{
    MainWndSearch search = {processId, nullptr};
    ::EnumWindows(FindTitledWindow, reinterpret_cast<LPARAM>(&search));
    HWND hWnd = search.found;
    if (hWnd == nullptr)
        return nullptr;
    // Up from an owned pop-up to its main window. An owner without a title is
    // no main window: it is the invisible owner that keeps the main window
    // off the task bar, and a wake-up sent there would be lost.
    for (HWND parent = ::GetParent(hWnd); parent != nullptr && HasTitle(parent); parent = ::GetParent(hWnd))
        hWnd = parent;
    return hWnd;
}

BOOL CTiSystidyFn::KillProcess(DWORD processId)
{
    ScopedHandle process(::OpenProcess(PROCESS_TERMINATE, FALSE, processId));
    return process.IsValid() && ::TerminateProcess(process.Get(), 0);
}

BOOL CTiSystidyFn::ExitWindowsPro(UINT flags)
{
    HANDLE token = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        ScopedHandle tokenScope(token);
        TOKEN_PRIVILEGES privileges = {};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        if (::LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid))
            ::AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    }
    // Without the privilege the platform refuses, and that refusal is the answer.
    return ::ExitWindowsEx(flags, 0);
}
