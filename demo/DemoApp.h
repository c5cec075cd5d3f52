// DemoApp.h - CDemoApp, the showcase's application object.
#pragma once

#include <Orbal.h>

// The showcase's options: the library's own (folders, proxy, start-up), kept
// in the user's application-data folder; the showcase adds none.
class CDemoOptions : public CTiOptionBase
{
protected:
    void SaveHook(CTiXmlDocEx&) override {}
    void LoadHook(CTiXmlDocEx&) override {}
};

// A dialog program on the library's application frame: one instance at a
// time (a second start wakes and raises the first), its options loaded at
// start and saved at exit. With "--gallery <folder>" on the command line it
// instead writes a screenshot of each page into the folder and ends, beside
// any running instance; the exit code is 0 when every screenshot was written.
class CDemoApp : public CTiWinApp_Dialog
{
public:
    CDemoApp();

    BOOL InitInstance() override;
    int ExitInstance() override;
    CDialog* CreateMainDialog(CWnd* pParent) override;

    // How many times the showcase has started, kept in the profile.
    int GetRunCount() const { return m_nRunCount; }

private:
    // Counts this start in the profile.
    void CountRun();

    CDemoOptions m_options;
    int m_nRunCount = 0;
    int m_nExitCode = 0;
};
