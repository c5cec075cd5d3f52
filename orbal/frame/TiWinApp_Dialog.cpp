// TiWinApp_Dialog.cpp - CTiWinApp_Dialog and CTiHideDialog.
//
// Index:
//   1. Construction and the global locale
//   2. Start-up and shut-down
//   3. Start with Windows, the browser setting, the options
//   4. Single instance
//   5. Forced close
//   6. CTiHideDialog
#include "TiWinApp_Dialog.h"

#include "TiRegistry.h"
#include "TiFileFunctions.h"
#include "TiResourceScope.h"
#include "TiSplitPath.h"
#include "crypto/ScopedHandle.h"
#include "documents/TiOptionBase.h"
#include "draw/TiVisualManager.h"
#include "net/TiInternetSession.h"
#include "resource.h"

#include <afxdisp.h>
#include "system/TiSystidyFn.h"

#include <climits>
#include <stdexcept>

namespace {

const TCHAR kRegistryRoot[] = _T("Vantorel Software");
const TCHAR kRunKey[] = _T("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\");
const TCHAR kInternetSettingsKey[] = _T("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\");
const TCHAR kRefreshModeValue[] = _T("SyncMode5");
const DWORD kRefreshEveryVisit = 3;
const DWORD kRefreshModeUnknown = 4;

// The user's default locale; this toolchain's C++ runtime knows no named
// locales and throws for it, and then the classic locale stands in.
std::locale UserDefaultLocale()
{
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

CString ModulePath()
{
    WCHAR path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

} // namespace

// ===========================================================================
// 1. Construction and the global locale
// ===========================================================================

CTiWinApp_Dialog::CTiWinApp_Dialog(CTiOptionBase* options)
    : m_nForceCloseDelay(5), m_nSingleInstance(0), m_nWakeupMessage(0),
      m_previousLocale(std::locale::global(UserDefaultLocale())), m_pOptions(options),
      m_dwSavedRefreshMode(kRefreshEveryVisit), m_hInstanceMutex(nullptr), m_bStarted(false),
      m_bOwnsRefreshMode(false), m_hForceCloseStop(nullptr)
{
}

CTiWinApp_Dialog::~CTiWinApp_Dialog()
{
    StopForceClose();
    if (m_hInstanceMutex != nullptr)
        ::CloseHandle(m_hInstanceMutex);
    std::locale::global(m_previousLocale);
}

// ===========================================================================
// 2. Start-up and shut-down
// ===========================================================================

BOOL CTiWinApp_Dialog::InitInstance()
{
    // Dialogs of programs for Windows 95 and later get the 3-D look from the
    // platform itself; only the control container needs switching on.
    AfxEnableControlContainer();

    bool alone = true;
    if (m_nSingleInstance) {
        if (!RunSingleInstance())
            return FALSE;
    } else {
        alone = HoldInstanceMutex();
    }
    m_bStarted = true;

    SetRegistryKey(kRegistryRoot);
    AutoRun(m_pOptions != nullptr ? m_pOptions->m_nAutoRun : 0, 0);
    // A second instance found the setting already changed by the first: it
    // leaves it to the first, which alone knows the user's own value.
    m_bOwnsRefreshMode = alone;
    if (m_bOwnsRefreshMode)
        m_dwSavedRefreshMode = SetIeAccessWebPageMode(FALSE);
    if (m_pOptions != nullptr)
        tiSetProxyServer(m_pOptions->m_proxy);

    const bool hideTaskbarIcon = m_pOptions != nullptr && m_pOptions->m_nHideTaskbarIcon;
    CTiHideDialog hideDialog;
    CWnd* parent = hideTaskbarIcon && hideDialog.Create() ? &hideDialog : nullptr;

    CDialog* dialog = CreateMainDialog(parent);
    m_pMainWnd = dialog;
    if (dialog != nullptr) {
        hideDialog.SetHideWnd(dialog);
        dialog->DoModal();
    }
    if (hideDialog.GetSafeHwnd() != nullptr)
        hideDialog.DestroyWindow();
    m_pMainWnd = nullptr;
    delete dialog;
    return FALSE;
}

int CTiWinApp_Dialog::ExitInstance()
{
    // A refused instance ran none of the start-up: what the shut-down would
    // save, restore or delete belongs to the instance that runs.
    if (m_bStarted) {
        SaveAppion();
        if (m_bOwnsRefreshMode)
            SetIeAccessWebPageMode(TRUE);
        // Downloads and the update installer of a running instance live in the shared folder.
        const bool othersRunning = ReleaseInstanceMutex();
        if (!othersRunning && m_pOptions != nullptr)
            tiRemoveDirectory(m_pOptions->m_strTempPath, FALSE);
        // Only an instance the library made: one the application installed is its own.
        CTiVisualManager::DestroyInstance(TRUE);
    }
    StopForceClose();
    return CWinApp::ExitInstance();
}

// ===========================================================================
// 3. Start with Windows, the browser setting, the options
// ===========================================================================

void CTiWinApp_Dialog::AutoRun(int enable, int force)
{
    CTiRegistry key(HKEY_LOCAL_MACHINE, kRunKey);
    if (!key.IsOpen())
        return;
    const LPCTSTR name = m_pszExeName;
    const BOOL exists = key.FindValue(name);
    if (enable) {
        // Quoted, so that a path with spaces cannot be read as another program and its arguments.
        if (!exists || force)
            key.WriteString(name, _T("\"") + ModulePath() + _T("\""));
    } else if (exists) {
        key.DeleteValue(name);
    }
}

DWORD CTiWinApp_Dialog::SetIeAccessWebPageMode(BOOL restore)
{
    DWORD found = kRefreshModeUnknown;
    CTiRegistry key(HKEY_CURRENT_USER, kInternetSettingsKey);
    if (!key.IsOpen())
        return found;
    DWORD value = 0;
    if (key.ReadDWORD(kRefreshModeValue, value))
        found = value;
    key.WriteDWORD(kRefreshModeValue, restore ? m_dwSavedRefreshMode : kRefreshEveryVisit);
    return found;
}

void CTiWinApp_Dialog::SaveAppion()
{
    if (m_pOptions != nullptr)
        m_pOptions->Save();
}

// ===========================================================================
// 4. Single instance
// ===========================================================================

int CTiWinApp_Dialog::RunSingleInstance()
{
    const CString name = m_pOptions != nullptr ? m_pOptions->m_strAppName : CString();
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name);
    if (mutex == nullptr || ::GetLastError() != ERROR_ALREADY_EXISTS) {
        m_hInstanceMutex = mutex;
        return 1;
    }
    ::CloseHandle(mutex);

    const CString self = CTiSplitPath::GetFileName(ModulePath());
    const DWORD selfId = ::GetCurrentProcessId();
    std::vector<PROCESSENTRY32W> processes;
    CTiSystidyFn::GetProcessInfoList(processes);
    for (const PROCESSENTRY32W& entry : processes) {
        if (entry.th32ProcessID == selfId || CTiSplitPath::GetFileName(entry.szExeFile).CompareNoCase(self) != 0)
            continue;
        if (HWND hWnd = CTiSystidyFn::GetProcessMainWnd(entry.th32ProcessID)) {
            if (!::IsWindowVisible(hWnd) && m_nWakeupMessage != 0)
                ::SendMessageW(hWnd, m_nWakeupMessage, 0, 0);
            if (::IsIconic(hWnd))
                ::ShowWindow(hWnd, SW_RESTORE);
            ::SetForegroundWindow(hWnd);
        }
        break;
    }
    return 0;
}

bool CTiWinApp_Dialog::HoldInstanceMutex()
{
    const CString name = m_pOptions != nullptr ? m_pOptions->m_strAppName : CString();
    m_hInstanceMutex = ::CreateMutexW(nullptr, FALSE, name);
    return m_hInstanceMutex == nullptr || ::GetLastError() != ERROR_ALREADY_EXISTS;
}

bool CTiWinApp_Dialog::ReleaseInstanceMutex()
{
    if (m_hInstanceMutex != nullptr) {
        ::CloseHandle(m_hInstanceMutex);
        m_hInstanceMutex = nullptr;
    }
    if (m_pOptions == nullptr || m_pOptions->m_strAppName.IsEmpty())
        return false;
    // With this process's handle gone, the mutex exists only while another instance holds it.
    ScopedHandle other(::OpenMutexW(SYNCHRONIZE, FALSE, m_pOptions->m_strAppName));
    return other.IsValid();
}

// ===========================================================================
// 5. Forced close
// ===========================================================================

void CTiWinApp_Dialog::ForceClose(int seconds)
{
    m_nForceCloseDelay = seconds;
    if (m_hForceCloseStop == nullptr)
        m_hForceCloseStop = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (HANDLE thread = ::CreateThread(nullptr, 0, ForceCloseThread, this, 0, nullptr))
        m_forceCloseThreads.push_back(thread);
}

DWORD WINAPI CTiWinApp_Dialog::ForceCloseThread(LPVOID frame)
{
    CTiWinApp_Dialog* self = static_cast<CTiWinApp_Dialog*>(frame);
    const int seconds = self->m_nForceCloseDelay < 0 ? 0 : self->m_nForceCloseDelay;
    const DWORD delay = seconds >= INT_MAX / 1000 ? INFINITE - 1 : static_cast<DWORD>(seconds) * 1000;
    // The program ended on its own first: nothing is left to close.
    if (::WaitForSingleObject(self->m_hForceCloseStop, delay) == WAIT_OBJECT_0)
        return 0;
    self->SaveAppion();
    HANDLE process = ::OpenProcess(PROCESS_ALL_ACCESS, FALSE, ::GetCurrentProcessId());
    ::TerminateProcess(process != nullptr ? process : ::GetCurrentProcess(), 0);
    return 0;
}

void CTiWinApp_Dialog::StopForceClose()
{
    if (m_hForceCloseStop == nullptr)
        return;
    // A thread past its wait is saving and ends the process; the others return at once.
    ::SetEvent(m_hForceCloseStop);
    for (HANDLE thread : m_forceCloseThreads) {
        ::WaitForSingleObject(thread, INFINITE);
        ::CloseHandle(thread);
    }
    m_forceCloseThreads.clear();
    ::CloseHandle(m_hForceCloseStop);
    m_hForceCloseStop = nullptr;
}

// ===========================================================================
// 6. CTiHideDialog
// ===========================================================================

BEGIN_MESSAGE_MAP(CTiHideDialog, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CTiHideDialog::CTiHideDialog() : m_pHideWnd(nullptr) {}

BOOL CTiHideDialog::Create()
{
    CTiResourceScope scope;
    HWND programManager = ::FindWindowW(_T("ProgMan"), nullptr);
    return CDialog::Create(MAKEINTRESOURCE(IDD_TI_HIDEDIALOG), CWnd::FromHandle(programManager));
}

BOOL CTiHideDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
    return TRUE;
}

void CTiHideDialog::OnClose()
{
    if (m_pHideWnd != nullptr && m_pHideWnd->GetSafeHwnd() != nullptr && !m_pHideWnd->IsWindowVisible())
        m_pHideWnd->SendMessage(WM_CLOSE, 0, 0);
}
