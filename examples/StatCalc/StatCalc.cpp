// StatCalc.cpp : the application: starts the framework's boilerplate and runs
// the main dialog.
//

#include "pch.h"
#include "framework.h"
#include "StatCalc.h"
#include "StatCalcDlg.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif


// CStatCalcApp

BEGIN_MESSAGE_MAP(CStatCalcApp, CWinApp)
	ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()


// CStatCalcApp construction

CStatCalcApp::CStatCalcApp()
{
	// let the restart manager restart the program
	m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;

	// TODO: construction only; the real start-up belongs in InitInstance
}


// the program's application object

CStatCalcApp theApp;


// CStatCalcApp initialization

BOOL CStatCalcApp::InitInstance()
{
	// register the common control classes the dialog uses
	INITCOMMONCONTROLSEX InitCtrls;
	InitCtrls.dwSize = sizeof(InitCtrls);
	InitCtrls.dwICC = ICC_WIN95_CLASSES;
	InitCommonControlsEx(&InitCtrls);

	CWinApp::InitInstance();


	AfxEnableControlContainer();

	// a shell manager, for dialogs with shell tree or list controls
	CShellManager *pShellManager = new CShellManager;

	// draw framework controls in the system's own style
	CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerWindows));

	// TODO: settings go under HKEY_CURRENT_USER\Software\<this key>; name
	// your company or organisation here
	SetRegistryKey(_T("Orbal Examples"));

	CStatCalcDlg dlg;
	m_pMainWnd = &dlg;
	INT_PTR nResponse = dlg.DoModal();
	if (nResponse == IDOK)
	{
		// TODO: the dialog was closed with OK
	}
	else if (nResponse == IDCANCEL)
	{
		// TODO: the dialog was closed with Cancel
	}
	else if (nResponse == -1)
	{
		TRACE(traceAppMsg, 0, "Warning: the dialog could not be created; the program ends.\n");
	}

	// the shell manager made above
	if (pShellManager != nullptr)
	{
		delete pShellManager;
	}

#if !defined(_AFXDLL) && !defined(_AFX_NO_MFC_CONTROLS_IN_DIALOGS)
	ControlBarCleanUp();
#endif

	// the dialog has closed: FALSE ends the program instead of starting the
	// message pump
	return FALSE;
}
