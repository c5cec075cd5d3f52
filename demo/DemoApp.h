// DemoApp.h - CDemoApp, the showcase's application object.
#pragma once

#include <afxwin.h>

// Runs the main dialog. With "--gallery <folder>" on the command line it
// instead writes a screenshot of each page into the folder and ends; the exit
// code is 0 when every screenshot was written.
class CDemoApp : public CWinApp
{
public:
    CDemoApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // How many times the showcase has started, kept in the profile.
    int GetRunCount() const { return m_nRunCount; }

private:
    int m_nRunCount = 0;
    int m_nExitCode = 0;
};
