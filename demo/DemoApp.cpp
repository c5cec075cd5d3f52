// DemoApp.cpp - the showcase's application object: counts its runs in the
// profile and runs the main dialog, interactively or to write the gallery.
#include "DemoApp.h"

#include "MainDialog.h"
#include "resource.h"

#include <shellapi.h>

CDemoApp theApp;

namespace {

// The folder after "--gallery", or an empty text.
CString GalleryFolder()
{
    int nArgs = 0;
    LPWSTR* ppArgs = ::CommandLineToArgvW(::GetCommandLineW(), &nArgs);
    CString folder;
    for (int i = 1; i + 1 < nArgs; ++i) {
        if (lstrcmpW(ppArgs[i], L"--gallery") == 0)
            folder = ppArgs[i + 1];
    }
    ::LocalFree(ppArgs);
    return folder;
}

} // namespace

CDemoApp::CDemoApp() : CWinApp(_T("Orbal Showcase")) {}

BOOL CDemoApp::InitInstance()
{
    SetRegistryKey(_T("Orbal"));
    m_nRunCount = static_cast<int>(GetProfileInt(_T("Showcase"), _T("Runs"), 0)) + 1;
    WriteProfileInt(_T("Showcase"), _T("Runs"), m_nRunCount);

    CMainDialog dlg;
    m_pMainWnd = &dlg;
    const CString gallery = GalleryFolder();
    if (gallery.IsEmpty())
        dlg.DoModal();
    else
        m_nExitCode = dlg.WriteGallery(gallery) ? 0 : 1;
    // The dialog has ended: the program ends with it.
    return FALSE;
}

int CDemoApp::ExitInstance()
{
    CWinApp::ExitInstance();
    return m_nExitCode;
}
