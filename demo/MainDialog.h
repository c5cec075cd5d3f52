// MainDialog.h - CMainDialog, the showcase's main window: the library's tab
// control with one page per family of the library.
#pragma once

#include <Orbal.h>

#include "ShowcasePages.h"

#include <memory>
#include <vector>

class CMainDialog : public CDialog
{
public:
    explicit CMainDialog(CWnd* pParent = nullptr);
    ~CMainDialog() override;

    // Shows page nPage (0-based) and selects its tab.
    void ShowPage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Switches the library to the dark visual manager or back to the classic
    // one, and has every window repaint.
    void SetDarkVisual(BOOL bDark);
    // Creates the dialog modeless, writes "<nn>-<page>.bmp" for each page
    // into the folder, then "<nn>-<page>-dark.bmp" in the dark visual manager,
    // and destroys it again; FALSE when a file failed.
    BOOL WriteGallery(const CString& folder);

protected:
    BOOL OnInitDialog() override;
    void OnDarkVisual();

    DECLARE_MESSAGE_MAP()

private:
    CTiTabControl m_tabs;   // shows the selected page; the pages are its children
    std::vector<std::unique_ptr<CShowcasePage>> m_pages;
};
