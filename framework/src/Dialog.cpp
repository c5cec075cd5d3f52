// Dialog.cpp - CDialog (modeless and modal dialogs from templates found
// through the resource chain) and dialog data exchange.
//
// Index:
//   1. Creation
//   2. The modal run
//   3. Overridables
//   4. CDataExchange and the DDX_/DDV_ functions
#include "ThreadState.h"

#include <cerrno>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <type_traits>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

// ===========================================================================
// 1. Creation
// ===========================================================================

CDialog::CDialog() = default;

// Only an integer template ID gives a help ID; for example, MAKEINTRESOURCE(101) sets m_nIDHelp to
// 101.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(lpszTemplateName));
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

// A window that is already gone, or that is no longer mapped to this object, is left alone.
CDialog::~CDialog()
{
    // While the object is still a dialog, on whichever thread it goes.
    if (AfxIsMappedPermanent(this, m_hWnd) && ::IsWindow(m_hWnd))
        DestroyWindow();
}

// Every message other than WM_INITDIALOG returns FALSE, which leaves it to the dialog manager's
// default handling.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // A window that is not a CDialog gets TRUE, which lets the system set the initial focus.
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CDialog)))
        return TRUE;
    // The dialog manager's frames sit between us and the window procedure's
    // guard: an exception must end here. A dialog that failed to start ends.
    auto* pDlg = static_cast<CDialog*>(pWnd);
    // The flag stays false when OnInitDialog throws, because the guard then stops the lambda
    // before the assignment.
    bool bInitialised = false;
    const LRESULT lResult = AfxCallGuarded(hWnd, message, wParam, lParam, [&]() -> LRESULT {
        // OnInitDialog returning TRUE asks the system to focus the first tab-stop control.
        const BOOL bFocus = pDlg->OnInitDialog();
        bInitialised = true;
        return bFocus;
    });
    if (!bInitialised) {
        // A modal run then ends with -1, the same result as a failed start.
        pDlg->EndDialog(-1);
        return FALSE;
    }
    return lResult;
}

LPCDLGTEMPLATE CDialog::LockTemplate(HINSTANCE* phInst)
{
    if (m_lpszTemplateName == nullptr)
        return nullptr;
    // The resource chain picks the module, and FindResource looks there. phInst is written only
    // when the template loads.
    HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResourceW(hInst, m_lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInst, hResource) : nullptr;
    if (hTemplate == nullptr)
        return nullptr;
    *phInst = hInst;
    // Locked resource data stays valid while its module is loaded, so nothing is unlocked here.
    return static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate));
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // A help ID already set by the constructor is kept.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE lpTemplate = LockTemplate(&hInst);
    return lpTemplate != nullptr && CreateDlgIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void*)
{
    // The extra argument is ignored. A null instance falls back to AfxGetResourceHandle inside
    // CreateDlgIndirect.
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, nullptr);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    // This only stores the template. DoModal uses it when no template name is set.
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    // One window per object: a second creation fails with ERROR_ALREADY_EXISTS.
    if (m_hWnd != nullptr) {
        ::SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (lpDialogTemplate == nullptr)
        return FALSE;
    if (hInst == nullptr)
        hInst = AfxGetResourceHandle();

    // The hook attaches the dialog before its first message, so OnCreate and
    // OnNcCalcSize run before OnInitDialog.
    AfxHookWindowCreate(this);
    // A null parent creates an unowned dialog.
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, lpDialogTemplate, pParentWnd->GetSafeHwnd(), &AfxDlgProc, 0);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // Success means only that a window came back; it does not depend on the unhook result.
    return hWnd != nullptr;
}

// ===========================================================================
// 2. The modal run
// ===========================================================================

INT_PTR CDialog::DoModal()
{
    // Fails the same way as CreateDlgIndirect when a window exists, returning -1.
    if (m_hWnd != nullptr) {
        ::SetLastError(ERROR_ALREADY_EXISTS);
        return -1;
    }
    HINSTANCE hInst = AfxGetResourceHandle();
    LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
    // A named template wins over one passed to InitModalIndirect.
    if (m_lpszTemplateName != nullptr)
        lpTemplate = LockTemplate(&hInst);
    if (lpTemplate == nullptr)
        return -1;

    // GetSafeOwner_ also fills m_hWndTop, which is re-enabled after the run.
    HWND hWndParent = GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &m_hWndTop);
    bool bEnableParent = false;
    // Only an owner that is currently enabled is disabled, so it is never enabled afterwards by
    // mistake. The desktop is never disabled.
    if (hWndParent != nullptr && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = true;
    }

    // -1 is the result when the loop never runs: creation fails, or EndDialog during OnInitDialog
    // clears WF_CONTINUEMODAL.
    m_nModalResult = -1;
    // The flag is set before creation, so an EndDialog from OnInitDialog can clear it and the loop
    // is skipped.
    m_nFlags |= WF_CONTINUEMODAL;
    try {
        if (CreateDlgIndirect(lpTemplate, CWnd::FromHandle(hWndParent), hInst) && (m_nFlags & WF_CONTINUEMODAL)) {
            DWORD dwFlags = MLF_SHOWONIDLE;
            if (GetStyle() & DS_NOIDLEMSG)
                dwFlags |= MLF_NOIDLEMSG;
            RunModalLoop(dwFlags);
        }
        // The dialog is hidden before the owner is re-enabled and reactivated, so it does not
        // flash behind.
        if (m_hWnd != nullptr)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    } catch (...) {
        // From the loop's own calls (PreTranslateMessage, OnIdle, ...): the
        // procedures' guards took everything else. Reported, never swallowed.
        MSG msg{};
        msg.hwnd = m_hWnd;
        AfxQueueCurrentException(msg);
        m_nModalResult = -1;
    }
    // Cleared on every path, including the exception path, so a later DoModal starts clean.
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);

    // The owner comes back before the dialog goes, so activation returns to it.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    // Activation moves to the owner before the destroy, so the system does not pick another
    // window.
    if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    DestroyWindow();
    if (m_hWndTop != nullptr)
        ::EnableWindow(m_hWndTop, TRUE);
    // Cleared so a later run starts without a stale top window.
    m_hWndTop = nullptr;
    return m_nModalResult;
}

// A call from another thread only posts the result, in wParam, with lParam 1. The dialog's own
// thread then ends the run.
void CDialog::EndDialog(int nResult)
{
    // The flags and the window belong to the dialog's thread.
    if (AfxIsOtherThreadsWindow(m_hWnd)) {
        ::PostMessageW(m_hWnd, AfxEndModalMessage(), static_cast<WPARAM>(nResult), 1);
        return;
    }
    // The modal loop ends only for a modal run; ::EndDialog hides the window either way.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

// ===========================================================================
// 3. Overridables
// ===========================================================================

BOOL CDialog::OnInitDialog()
{
    // Pushes the member values into the controls.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A FALSE from UpdateData keeps the dialog open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Only keyboard and mouse messages reach IsDialogMessage, which supplies Tab, arrow and
    // default-button handling. A TRUE from it means the message was consumed.
    const bool bKey = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    const bool bMouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
    if (!bKey && !bMouse)
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

// ===========================================================================
// 4. CDataExchange and the DDX_/DDV_ functions
// ===========================================================================

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // A control ID missing from the dialog throws rather than returning null.
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hWndCtrl == nullptr)
        AfxThrowNotSupportedException();
    // Remembered so that Fail and DDV_MaxChars act on the control just exchanged.
    m_hWndLastControl = hWndCtrl;
    // Reset for each control, so a DDV after a non-edit control does not send edit messages.
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    // While loading, there is no control to send the user back to.
    if (!m_bSaveAndValidate)
        AfxThrowUserException();
    if (m_hWndLastControl != nullptr) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    // The user exception unwinds out of the rest of the DDX chain.
    AfxThrowUserException();
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // An already attached control returns early, so repeated UpdateData calls do not subclass it
    // twice.
    if (rControl.m_hWnd != nullptr)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

namespace {

// Parses the whole text (blanks around it allowed) as a number of the
// given kind; false when anything else is left over.
template <class T>
bool ParseNumber(const CString& text, T& value)
{
    // Traces: " 42 " gives 42 and true; "42x", "" and "abc" give false. For an int, "3000000000"
    // is out of range and gives false.
    LPCWSTR psz = text;
    while (std::iswspace(*psz))
        ++psz;
    if (*psz == 0)
        return false;
    wchar_t* pEnd = nullptr;
    // Reset first, so the ERANGE check reflects only this conversion.
    errno = 0;
    if constexpr (std::is_floating_point_v<T>) {
        // Overflow sets ERANGE, which the check below rejects.
        value = static_cast<T>(std::wcstod(psz, &pEnd));
    } else if constexpr (std::is_signed_v<T>) {
        const long long n = std::wcstoll(psz, &pEnd, 10);
        // Narrower types are range-checked here. For long long itself, wcstoll clamps and sets
        // ERANGE, which is caught below. A Windows long is 32 bits.
        if (n < static_cast<long long>(std::numeric_limits<T>::min()) || n > static_cast<long long>(std::numeric_limits<T>::max()))
            return false;
        value = static_cast<T>(n);
    } else {
        // A minus sign is rejected because wcstoull would negate it into a large value; this
        // rejects "-0" too, while "+5" passes.
        if (*psz == L'-')
            return false;
        const unsigned long long n = std::wcstoull(psz, &pEnd, 10);
        if (n > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
            return false;
        value = static_cast<T>(n);
    }
    // pEnd equal to psz means no digits were read.
    if (pEnd == psz || errno == ERANGE)
        return false;
    // Trailing blanks are allowed; anything else left over makes the parse fail.
    while (std::iswspace(*pEnd))
        ++pEnd;
    return *pEnd == 0;
}

template <class T>
void TextNumber(CDataExchange* pDX, int nIDC, T& value, LPCTSTR lpszPrompt, LPCTSTR lpszFormat)
{
    // Marking the control as an edit control lets Fail select its text and DDV_MaxChars limit it.
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        T parsed{};
        CString text;
        pDX->m_pDlgWnd->GetDlgItemText(nIDC, text);
        if (!ParseNumber(text, parsed)) {
            AfxMessageBox(lpszPrompt, MB_ICONEXCLAMATION);
            // Fail throws, so value is not changed when the parse fails.
            pDX->Fail();
        }
        value = parsed;
    } else {
        CString text;
        // With "%.15g", 0.1 is written as 0.1 and whole numbers have no decimals.
        text.Format(lpszFormat, value);
        ::SetWindowTextW(hWndCtrl, text);
    }
}

} // namespace

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    // The string goes in and out unvalidated; any limit comes from a following DDV_MaxChars.
    if (pDX->m_bSaveAndValidate)
        pDX->m_pDlgWnd->GetDlgItemText(nIDC, value);
    else
        ::SetWindowTextW(hWndCtrl, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    TextNumber(pDX, nIDC, value, _T("Please enter an integer."), _T("%d"));
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    TextNumber(pDX, nIDC, value, _T("Please enter a positive integer."), _T("%u"));
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    TextNumber(pDX, nIDC, value, _T("Please enter an integer."), _T("%ld"));
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    TextNumber(pDX, nIDC, value, _T("Please enter a positive integer."), _T("%lu"));
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    TextNumber(pDX, nIDC, value, _T("Please enter a number."), _T("%.15g"));
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // A tri-state box reads 0, 1 or 2.
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0);
    else
        ::SendMessageW(hWndCtrl, BM_SETCHECK, (WPARAM)value, 0);
}

void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nIDC to the next control with WS_GROUP.
    int iButton = 0;
    // The first control is handled even though it carries WS_GROUP. The index counts only radio
    // buttons, so other controls in the group are skipped. For example, with three buttons and the
    // second checked, value becomes 1; loading -1 unchecks them all.
    do {
        if (::SendMessageW(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0) == BST_CHECKED)
                    value = iButton;
            } else {
                ::SendMessageW(hWndCtrl, BM_SETCHECK, iButton == value, 0);
            }
            ++iButton;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && !(::GetWindowLongW(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

// Must follow the DDX_Text for the same control. When saving, 11 characters against nChars 10
// fail; when loading, the edit control is limited to nChars.
void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() > nChars) {
            CString prompt;
            prompt.Format(_T("Enter no more than %d characters."), nChars);
            AfxMessageBox(prompt, MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    } else if (pDX->m_hWndLastControl != nullptr && pDX->m_bEditLastControl) {
        ::SendMessageW(pDX->m_hWndLastControl, EM_LIMITTEXT, nChars, 0);
    }
}

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // The bounds are inclusive, and nothing is checked while loading.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString prompt;
    prompt.Format(_T("Please enter an integer between %d and %d."), minVal, maxVal);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}
