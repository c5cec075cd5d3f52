// afxcontrolbars.h - what generated dialog programs use of the framework's
// visual styles, shell and application extensions.
//
// Classes: CMFCVisualManager, CMFCVisualManagerWindows, CShellManager,
// CWinAppEx. Functions: ControlBarCleanUp. Generated programs reach CDialogEx
// through this header too.
//
// The framework has no control bars, ribbons or themed framework controls:
// the visual managers here are kept as the program chooses them and draw
// nothing, so dialogs look as their controls paint themselves.
#pragma once

#include "afxwin.h"
#include "afxdialogex.h"

#include <shlobj.h>

// The process's choice of drawing style for framework controls.
class AFX_FRAMEWORK_API CMFCVisualManager : public CObject
{
    DECLARE_DYNCREATE(CMFCVisualManager)
public:
    CMFCVisualManager();
    ~CMFCVisualManager() override;

    // Makes a new object of pRTI (a visual manager class with
    // DECLARE_DYNCREATE) the process's manager, deleting the one before;
    // null or a class of another kind leaves a plain CMFCVisualManager.
    static void PASCAL SetDefaultManager(CRuntimeClass* pRTI);
    // The process's manager, made on first use; it lives until
    // DestroyInstance or ControlBarCleanUp.
    static CMFCVisualManager* PASCAL GetInstance();
    static void PASCAL DestroyInstance();
};

// The style of the system's own controls.
class AFX_FRAMEWORK_API CMFCVisualManagerWindows : public CMFCVisualManager
{
    DECLARE_DYNCREATE(CMFCVisualManagerWindows)
public:
    CMFCVisualManagerWindows();
};

// Helps with the shell's folders. Generated programs make one in case a
// dialog holds a shell tree or list control; those controls are not part of
// the framework, so making one does nothing else.
class AFX_FRAMEWORK_API CShellManager : public CObject
{
    DECLARE_DYNAMIC(CShellManager)
public:
    CShellManager();
    ~CShellManager() override;

    // Lets the user pick a folder, starting at lpszInitialFolder when given;
    // FALSE when the user cancelled. ulFlags are SHBrowseForFolder's BIF_...
    // flags; piFolderImage receives the folder's index in the system image list.
    BOOL BrowseForFolder(CString& strOutFolder, CWnd* pWndParent = nullptr, LPCTSTR lpszInitialFolder = nullptr,
                         LPCTSTR lpszTitle = nullptr, UINT ulFlags = BIF_RETURNONLYFSDIRS, LPINT piFolderImage = nullptr);
};

// The application class of programs that use the extended framework: a
// CWinApp with a shell manager and settings kept below a "registry base"
// section of the application's profile.
class AFX_FRAMEWORK_API CWinAppEx : public CWinApp
{
    DECLARE_DYNAMIC(CWinAppEx)
public:
    // bResourceSmartUpdate is accepted and ignored.
    explicit CWinAppEx(BOOL bResourceSmartUpdate = FALSE);
    ~CWinAppEx() override;

// Shell manager
    // Makes the application's shell manager (once).
    BOOL InitShellManager();
    // The shell manager, or null before InitShellManager.
    CShellManager* GetShellManager() const { return m_pShellManager; }

// Settings below the registry base (the profile section "Workspace" at first)
    // Sets the section (null: "Workspace") and returns the one before, valid
    // until the next call.
    LPCTSTR SetRegistryBase(LPCTSTR lpszSectionName = nullptr);
    LPCTSTR GetRegistryBase() const { return m_strRegSection; }
    int GetInt(LPCTSTR lpszEntry, int nDefault = 0);
    BOOL WriteInt(LPCTSTR lpszEntry, int nValue);
    CString GetString(LPCTSTR lpszEntry, LPCTSTR lpszDefault = _T(""));
    BOOL WriteString(LPCTSTR lpszEntry, LPCTSTR lpszValue);

// Overridables
    // Frees the shell manager.
    int ExitInstance() override;

// Implementation
protected:
    CShellManager* m_pShellManager = nullptr;
    CString m_strRegSection;
    CString m_strPreviousRegSection;
};

// Frees what the framework made for control bars and visual styles (the
// visual manager); generated programs call it as they end.
AFX_FRAMEWORK_API void AFXAPI ControlBarCleanUp();
