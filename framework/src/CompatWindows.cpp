// CompatWindows.cpp - what ordinary dialog programs call on the window layer
// beyond its core: the drag-icon request, commands that go on from a dialog
// to the application, the application's help command, the range checks of
// dialog data exchange, and the control-container switch.
//
// Index:
//   1. Windows and dialogs
//   2. The application's help
//   3. Range checks
//   4. Control containers
#include "afxwin.h"
#include "afxdisp.h"

#include <shellapi.h>

// ===========================================================================
// 1. Windows and dialogs
// ===========================================================================

// ON_WM_QUERYDRAGICON dispatches its HCURSOR handler as a UINT one.
static_assert(sizeof(HCURSOR) == sizeof(UINT), "a cursor handle must come back like a UINT");

HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Only plain commands (menus, accelerators, button clicks) go on; control
    // notifications stay with the dialog.
    if (nCode != CN_COMMAND)
        return FALSE;
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr && pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ===========================================================================
// 2. The application's help
// ===========================================================================

void CWinApp::OnHelp()
{
    CString path = m_pszHelpFilePath;
    if (path.IsEmpty()) {
        WCHAR szModule[MAX_PATH] = {};
        ::GetModuleFileNameW(m_hInstance, szModule, MAX_PATH);
        path = szModule;
        const int nDot = path.ReverseFind(_T('.'));
        if (nDot > path.ReverseFind(_T('\\')))
            path = path.Left(nDot);
        path += _T(".chm");
    }
    HWND hWndOwner = CWnd::GetSafeOwner_(nullptr, nullptr);
    if (::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES &&
        reinterpret_cast<INT_PTR>(::ShellExecuteW(hWndOwner, L"open", path, nullptr, nullptr, SW_SHOWNORMAL)) > 32)
        return;
    CString prompt;
    prompt.Format(_T("No help is available: %s cannot be opened."), static_cast<LPCTSTR>(path));
    AfxMessageBox(prompt, MB_ICONINFORMATION);
}

// ===========================================================================
// 3. Range checks
// ===========================================================================

namespace {

// Tells the user the range and fails the exchange when a saved value lies outside it.
template <class T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, LPCTSTR lpszPrompt)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString prompt;
    prompt.Format(lpszPrompt, minVal, maxVal);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

} // namespace

void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, _T("Please enter an integer between %u and %u."));
}

void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, _T("Please enter an integer between %ld and %ld."));
}

void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, _T("Please enter an integer between %lu and %lu."));
}

void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, _T("Please enter a number between %.15g and %.15g."));
}

// ===========================================================================
// 4. Control containers
// ===========================================================================

void AFXAPI AfxEnableControlContainer() {}
