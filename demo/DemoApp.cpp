// DemoApp.cpp - the showcase's application object: runs the main dialog on
// the library's application frame, or writes the gallery.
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

CDemoApp::CDemoApp() : CTiWinApp_Dialog(&m_options)
{
    m_nSingleInstance = 1;
}

BOOL CDemoApp::InitInstance()
{
    const CString gallery = GalleryFolder();
    if (!gallery.IsEmpty()) {
        // A tool run beside any running instance: no instance rule, options or
        // start-up settings; the profile sits under the frame's root as usual.
        SetRegistryKey(_T("Vantorel Software"));
        CountRun();
        CMainDialog dlg;
        m_pMainWnd = &dlg;
        m_nExitCode = dlg.WriteGallery(gallery) ? 0 : 1;
        m_pMainWnd = nullptr;
        return FALSE;
    }
    m_options.InitData(tiGetAppPath(), _T("OrbalShowcase"));
    m_options.Load();
    return CTiWinApp_Dialog::InitInstance();
}

CDialog* CDemoApp::CreateMainDialog(CWnd* pParent)
{
    // The frame has set the registry root by now.
    CountRun();
    return new CMainDialog(pParent);
}

void CDemoApp::CountRun()
{
    m_nRunCount = static_cast<int>(GetProfileInt(_T("Showcase"), _T("Runs"), 0)) + 1;
    WriteProfileInt(_T("Showcase"), _T("Runs"), m_nRunCount);
}

int CDemoApp::ExitInstance()
{
    CTiWinApp_Dialog::ExitInstance();
    return m_nExitCode;
}
