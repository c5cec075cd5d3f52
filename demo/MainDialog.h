// MainDialog.h - CMainDialog, the showcase's main window: a tab strip with
// one page per family of the library.
#pragma once

#include <afxcmn.h>

#include "ShowcasePages.h"

#include <memory>
#include <vector>

class CMainDialog : public CDialog
{
public:
    CMainDialog();
    ~CMainDialog() override;

    // Shows page nPage (0-based) and selects its tab.
    void ShowPage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Creates the dialog modeless, writes "<nn>-<page>.bmp" for each page
    // into the folder and destroys it again; FALSE when a file failed.
    BOOL WriteGallery(const CString& folder);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnTabChanged(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    CTabCtrl m_tabs;
    std::vector<std::unique_ptr<CShowcasePage>> m_pages;
};
