// afxdlgs.h - the framework's standard dialogs beyond CDialog (afxwin.h).
//
// Classes: CCommonDialog, CFileDialog, CPropertyPage, CPropertySheet.
#pragma once

#include "afxwin.h"
#include "afxcmn.h"
#include "afxcoll.h"

#include <commdlg.h>
#include <prsht.h>

// The base of the dialogs that the system's common-dialog library shows.
class AFX_FRAMEWORK_API CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);
};

// The system's Open and Save As dialogs (GetOpenFileName, GetSaveFileName).
// m_ofn may be adjusted between construction and DoModal; with
// OFN_ALLOWMULTISELECT give it a larger lpstrFile buffer, since the default
// one holds _MAX_PATH characters.
class AFX_FRAMEWORK_API CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    // bOpenFileDialog: Open, else Save As. lpszDefExt (without the dot) is
    // added to names typed without an extension; lpszFileName is the name
    // shown first. The filter is pairs of a description and its patterns,
    // each ended by '|', the list by another: "Text (*.txt)|*.txt|All (*.*)|*.*||".
    // dwSize and bVistaStyle are accepted and ignored: the dialog is always
    // the Explorer-style common dialog.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

// Attributes
    OPENFILENAME m_ofn;
    OPENFILENAME& GetOFN() { return m_ofn; }
    const OPENFILENAME& GetOFN() const { return m_ofn; }

    // After DoModal returned IDOK: the chosen file's full path (for several
    // files, their folder), its name with and without the extension, its
    // extension without the dot, and its folder.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileTitle() const;
    CString GetFileExt() const;
    CString GetFolderPath() const;
    // Whether the user ticked "Open as read-only".
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // Walks the chosen files (one, or several with OFN_ALLOWMULTISELECT):
    // null when there is none.
    POSITION GetStartPosition() const;
    // The full path at pos; pos moves on, to null after the last one.
    CString GetNextPathName(POSITION& pos) const;

// Operations
    // Shows the dialog; IDOK when the user chose, IDCANCEL when the user
    // cancelled or the dialog failed (CommDlgExtendedError says why).
    INT_PTR DoModal() override;

// Implementation
protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter;   // the filter with each '|' turned into a terminator
    CString m_strDefExt;
    TCHAR m_szFileName[_MAX_PATH];
    TCHAR m_szFileTitle[_MAX_FNAME + _MAX_EXT];
};

// ---------------------------------------------------------------------------
// Property sheets and pages: CPropertyPage, CPropertySheet
//
// A sheet is always created modeless by the common controls; DoModal runs
// the framework's own loop around it, so every message passes
// PreTranslateMessage. Pages are created by the sheet when first shown and
// attached to their objects before OnInitDialog.
// ---------------------------------------------------------------------------

class CPropertySheet;

// One page of a property sheet, made from a dialog template (WS_CHILD).
class AFX_FRAMEWORK_API CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // nIDCaption names a string resource for the tab; 0 keeps the template's caption.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    ~CPropertyPage() override;

// Attributes
    // The page record handed to the common controls; set before the sheet is created.
    PROPSHEETPAGEW m_psp;

// Operations
    // Marks the page changed or unchanged, which enables or disables Apply.
    void SetModified(BOOL bChanged = TRUE);
    // Turns the sheet's Cancel into Close after an irreversible change.
    void CancelToClose();

// Overridables (the sheet's PSN_... notifications)
    // Becoming active: exchanges data into the controls after the first time; FALSE refuses.
    virtual BOOL OnSetActive();
    // Losing activation: saves and validates the data; FALSE keeps the page.
    virtual BOOL OnKillActive();
    // OK or Apply: calls OnOK; FALSE keeps the sheet open on this page.
    virtual BOOL OnApply();
    // Cancel: calls OnCancel.
    virtual void OnReset();
    // Before Cancel; FALSE keeps the sheet open.
    virtual BOOL OnQueryCancel();
    // Wizard buttons: 0 goes on, -1 stays, a template id jumps to that page.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // Finish; FALSE keeps the wizard open.
    virtual BOOL OnWizardFinish();
    // A page never ends a dialog: OK and Cancel belong to the sheet.
    void OnOK() override;
    void OnCancel() override;
    // Keys go on to the sheet, whose dialog manager spans every page.
    BOOL PreTranslateMessage(MSG* pMsg) override;

// Implementation
    // The sheet that shows the page, or null.
    CPropertySheet* GetParentSheet() const;
    // The dialog procedure of every page: attaches the object on WM_INITDIALOG.
    static INT_PTR CALLBACK PageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CString m_strCaption;
    BOOL m_bFirstSetActive = TRUE;

private:
    void CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption);
    friend class CPropertySheet;
};

// A property sheet: a tab control (or wizard buttons) over CPropertyPage objects.
class AFX_FRAMEWORK_API CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    // nIDCaption names a string resource for the title.
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

// Attributes
    // The sheet record handed to the common controls; set before the sheet is created.
    PROPSHEETHEADERW m_psh;

    int GetPageCount() const { return static_cast<int>(m_pages.GetSize()); }
    // The page at nPage, or null.
    CPropertyPage* GetPage(int nPage) const;
    // The page's index, or -1.
    int GetPageIndex(CPropertyPage* pPage) const;
    // The page on show, or null (also after OK or Cancel ended a modeless sheet).
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    // The sheet's tab control (a temporary object), or null.
    CTabCtrl* GetTabControl() const;
    // Makes the sheet a wizard; call before it is created.
    void SetWizardMode();
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    // Enables the wizard's Back, Next and Finish buttons (PSWIZB_...).
    void SetWizardButtons(DWORD dwFlags);

// Operations
    // Appends a page (the caller keeps it alive for the sheet's life).
    void AddPage(CPropertyPage* pPage);
    // Creates the sheet modeless, shown; FALSE when it could not be made.
    virtual BOOL Create(CWnd* pParentWnd = nullptr);
    // Runs the sheet modally with its owner disabled: IDOK after OK or
    // Finish, IDCANCEL after Cancel or the close box, -1 when it could not be made.
    virtual INT_PTR DoModal();
    // Ends a modal run with nEndID, or destroys a modeless sheet.
    void EndDialog(int nEndID);

// Overridables
    // After the common controls have laid out the sheet and its first page.
    virtual BOOL OnInitDialog();
    // Keyboard and mouse messages go to the sheet's dialog manager.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A modal run ends when OK, Cancel or Finish has closed the active page.
    BOOL ContinueModal() override;

protected:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    CPtrArray m_pages;
    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;
    int m_nEndCommand = IDCANCEL;       // IDOK after OK, Apply or Finish, IDCANCEL after Cancel

    DECLARE_MESSAGE_MAP()

private:
    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
    friend class CPropertyPage;
};
