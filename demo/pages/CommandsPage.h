// CommandsPage.h - the system commands as command texts (text mode).
#pragma once

#include "ShowcasePages.h"

// What CTiSysCmd writes in text mode for each of its commands: the texts a
// program sends elsewhere to be run there by ExecCommand.
class CCommandsPage : public CListPage
{
public:
    CString GetTitle() const override { return _T("Commands"); }
    CString GetSlug() const override { return _T("commands"); }

protected:
    CString GetHeading() const override { return _T("System commands written as texts (CTiSysCmd, text mode):"); }
    void FillRows() override;
};
