// afxdlgs.h - the framework's standard dialogs.
//
// Classes: CCommonDialog, CFileDialog.
#pragma once

#include "afxwin.h"
#include "afxcoll.h"

#include <commdlg.h>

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
