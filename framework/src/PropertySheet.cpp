// PropertySheet.cpp - CPropertyPage and CPropertySheet over the common
// controls' property sheet.
//
// Index:
//   1. CPropertyPage: construction, attachment, notifications
//   2. CPropertySheet: construction and pages
//   3. CPropertySheet: creation and the modal run
#include "afxdlgs.h"

#include <vector>

namespace {

// The page's record as the sheet gets it: the template is looked up along
// the resource chain when the sheet takes the page.
PROPSHEETPAGEW PageRecord(const CPropertyPage* pPage)
{
    // The page's own m_psp is copied, so it keeps its hInstance. The copy gets the module that
    // holds the template at the moment the sheet takes the page, while an indirect template needs
    // no module.
    PROPSHEETPAGEW record = pPage->m_psp;
    if (!(record.dwFlags & PSP_DLGINDIRECT))
        record.hInstance = AfxFindResourceHandle(record.pszTemplate, RT_DIALOG);
    return record;
}

} // namespace

// ===========================================================================
// 1. CPropertyPage
// ===========================================================================

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate)
{
    // MAKEINTRESOURCE turns the numeric id into the pointer form that pszTemplate and the resource
    // lookup expect.
    CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName)
{
    CommonConstruct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    m_psp = PROPSHEETPAGEW{};
    m_psp.dwSize = sizeof(m_psp);
    m_psp.pszTemplate = lpszTemplateName;
    // Every page uses PageDlgProc as its dialog procedure, and lParam carries the page object so
    // WM_INITDIALOG can find it.
    m_psp.pfnDlgProc = &CPropertyPage::PageDlgProc;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    // A title is used only when a caption id is given and loads. pszTitle points into
    // m_strCaption, which the page keeps.
    if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption)) {
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = m_strCaption;
    }
}

INT_PTR CALLBACK CPropertyPage::PageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every message other than WM_INITDIALOG gets FALSE, which is the dialog manager's default
    // handling.
    if (message != WM_INITDIALOG)
        return FALSE;
    // lParam is the sheet's copy of the page record, whose lParam is the page.
    auto* pPage = reinterpret_cast<CPropertyPage*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
    // A window that already has an object is not subclassed again. If subclassing fails, TRUE is
    // returned without running AfxDlgProc.
    if (CWnd::FromHandlePermanent(hWnd) == nullptr && !pPage->SubclassWindow(hWnd))
        return TRUE;
    return AfxDlgProc(hWnd, message, wParam, lParam);
}

CPropertySheet* CPropertyPage::GetParentSheet() const
{
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    return pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CPropertySheet))
               ? static_cast<CPropertySheet*>(pParent)
               : nullptr;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    if (HWND hWndSheet = ::GetParent(m_hWnd))
        ::SendMessageW(hWndSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::CancelToClose()
{
    if (HWND hWndSheet = ::GetParent(m_hWnd))
        ::SendMessageW(hWndSheet, PSM_CANCELTOCLOSE, 0, 0);
}

BOOL CPropertyPage::OnSetActive()
{
    // OnInitDialog has just filled the controls the first time.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

// UpdateData(TRUE) moves control values into members. FALSE keeps the page active through
// PSN_KILLACTIVE below.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    // By default, Apply runs OnOK and always accepts.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
BOOL CPropertyPage::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    // Only the sheet's notifications are ours; controls' go through the map.
    if (pNMHDR->hwndFrom != ::GetParent(m_hWnd))
        return CDialog::OnNotify(wParam, lParam, pResult);
    // The sheet learns how it ended from its pages: the common controls close
    // a modeless sheet without a command of their own.
    CPropertySheet* pSheet = GetParentSheet();
    switch (pNMHDR->code) {
    case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_KILLACTIVE:
        *pResult = !OnKillActive();
        return TRUE;
    case PSN_APPLY:
        if (pSheet != nullptr)
            pSheet->m_nEndCommand = IDOK;
        *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        if (pSheet != nullptr)
            pSheet->m_nEndCommand = IDCANCEL;
        OnReset();
        *pResult = 0;
        return TRUE;
    case PSN_QUERYCANCEL:
        *pResult = !OnQueryCancel();
        return TRUE;
    case PSN_WIZBACK:
        *pResult = OnWizardBack();
        return TRUE;
    case PSN_WIZNEXT:
        *pResult = OnWizardNext();
        return TRUE;
    case PSN_WIZFINISH:
        if (pSheet != nullptr)
            pSheet->m_nEndCommand = IDOK;
        *pResult = !OnWizardFinish();
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
}

// ===========================================================================
// 2. CPropertySheet: construction and pages
// ===========================================================================

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() { CommonConstruct(nullptr, 0); }

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    // If the string fails to load, the caption stays empty.
    m_strCaption.LoadString(nIDCaption);
    CommonConstruct(pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) : m_strCaption(pszCaption)
{
    CommonConstruct(pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    m_psh = PROPSHEETHEADERW{};
    m_psh.dwSize = sizeof(m_psh);
    // Until the window exists, nStartPage also serves as the active index for the getters below.
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    m_pages.Add(pPage);
    if (m_hWnd == nullptr)
        return;
    // A live sheet takes the page at once.
    pPage->m_bFirstSetActive = TRUE;
    const PROPSHEETPAGEW record = PageRecord(pPage);
    if (HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW(&record))
        ::SendMessageW(m_hWnd, PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(hPage));
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    // Out-of-range indexes give null.
    return nPage >= 0 && nPage < GetPageCount() ? static_cast<CPropertyPage*>(m_pages[nPage]) : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_pages[i] == pPage)
            return i;
    }
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    if (m_hWnd == nullptr)
        return GetPage(static_cast<int>(m_psh.nStartPage));
    // The live sheet reports the current page window, which maps back to an object only if it was
    // subclassed at WM_INITDIALOG.
    auto hWndPage = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    CWnd* pWnd = CWnd::FromHandlePermanent(hWndPage);
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CPropertyPage)) ? static_cast<CPropertyPage*>(pWnd)
                                                                             : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == nullptr)
        return static_cast<int>(m_psh.nStartPage);
    return GetPageIndex(GetActivePage());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    // The range check applies before and after creation alike.
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return static_cast<BOOL>(::SendMessageW(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

CTabCtrl* CPropertySheet::GetTabControl() const
{
    auto hWndTab = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, PSM_GETTABCONTROL, 0, 0));
    return static_cast<CTabCtrl*>(CWnd::FromHandle(hWndTab));
}

void CPropertySheet::SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }

// The message is posted, so the buttons change when the sheet processes its queue rather than
// during this call.
void CPropertySheet::SetWizardButtons(DWORD dwFlags) { ::PostMessageW(m_hWnd, PSM_SETWIZBUTTONS, 0, dwFlags); }

// ===========================================================================
// 3. CPropertySheet: creation and the modal run
// ===========================================================================

BOOL CPropertySheet::Create(CWnd* pParentWnd)
{
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    // The common controls read the records while they create the sheet; the
    // pages they keep copies of.
    std::vector<PROPSHEETPAGEW> records;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = GetPage(i);
        pPage->m_bFirstSetActive = TRUE;
        records.push_back(PageRecord(pPage));
    }
    // The sheet always gets records in ppsp (PSH_PROPSHEETPAGE) and is always modeless.
    // PropertySheetW then returns the window at once, and DoModal runs the loop itself.
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPSHEETPAGE) | PSH_PROPSHEETPAGE | PSH_MODELESS;
    m_psh.hwndParent = m_pParentWnd->GetSafeHwnd();
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.pszCaption = m_strCaption;
    m_psh.nPages = static_cast<UINT>(records.size());
    m_psh.ppsp = records.data();
    // IDCANCEL stands unless a page's apply, reset or finish notification sets another command.
    m_nEndCommand = IDCANCEL;

    // The first window the sheet makes is the sheet itself.
    AfxHookWindowCreate(this);
    // The hook attaches this object to the first window created inside PropertySheetW.
    auto hWnd = reinterpret_cast<HWND>(::PropertySheetW(&m_psh));
    const BOOL bAttached = AfxUnhookWindowCreate();
    // records is local, so ppsp is cleared once PropertySheetW returns.
    m_psh.ppsp = nullptr;
    // If the hook attached nothing, PostNcDestroy runs at once.
    if (!bAttached)
        PostNcDestroy();
    // A modeless PropertySheetW returns the sheet window; both null and -1 count as failure.
    return hWnd != nullptr && hWnd != reinterpret_cast<HWND>(-1);
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM)
{
    // The common controls lay out the sheet and create the first page here.
    const LRESULT lResult = Default();
    OnInitDialog();
    return lResult;
}

BOOL CPropertySheet::OnInitDialog() { return TRUE; }

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    const bool bKey = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    const bool bMouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
    if (!bKey && !bMouse)
        return FALSE;
    // Only keyboard and mouse messages are offered to PSM_ISDIALOGMESSAGE, which handles dialog
    // navigation inside the sheet.
    return static_cast<BOOL>(::SendMessageW(m_hWnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)));
}

BOOL CPropertySheet::ContinueModal()
{
    if (!CWnd::ContinueModal())
        return FALSE;
    // A modeless sheet stays open after OK or Cancel; it only drops its page.
    if (::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0)
        return TRUE;
    // This is the command recorded by page notifications: IDOK after apply or finish, IDCANCEL
    // after reset or by default.
    m_nModalResult = m_nEndCommand;
    return FALSE;
}

INT_PTR CPropertySheet::DoModal()
{
    HWND hWndTop = nullptr;
    HWND hWndParent = GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &hWndTop);
    bool bEnableParent = false;
    // The parent is disabled only if it is enabled and not the desktop, and only in that case is
    // it re-enabled.
    if (hWndParent != nullptr && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = true;
    }

    // -1 remains the result if Create fails.
    m_nModalResult = -1;
    if (Create(CWnd::FromHandle(hWndParent))) {
        m_nFlags |= WF_CONTINUEMODAL;
        // IDCANCEL is the result unless ContinueModal or EndDialog replaces it.
        m_nModalResult = IDCANCEL;
        RunModalLoop(0);
    }

    // Re-enabling the parent before DestroyWindow lets activation return to it.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    DestroyWindow();
    // hWndTop, when GetSafeOwner_ sets it, is enabled again once the sheet is gone.
    if (hWndTop != nullptr)
        ::EnableWindow(hWndTop, TRUE);
    return m_nModalResult;
}

void CPropertySheet::EndDialog(int nEndID)
{
    // Inside a modal run this ends the loop with nEndID as the result; a modeless sheet is
    // destroyed instead.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nEndID);
    else
        DestroyWindow();
}
