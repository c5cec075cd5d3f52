// MainDialog.h - CMainDialog, the showcase's main window: a skinned dialog
// with its own caption buttons and the library's tab control with one page
// per family of the library.
#pragma once

#include <Orbal.h>

#include "ShowcasePages.h"

#include <memory>
#include <vector>

class CMainDialog : public CTiSkinDialog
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
    // The caption's theme button switches between the two visual managers.
    void OnBtnExtra2() override;
    // The showcase's window casts the library's shadow.
    void OnAttachShadow() override;
    void OnDarkVisual();

    DECLARE_MESSAGE_MAP()

private:
    // The caption's colour and buttons (theme, minimise, close) for a look.
    void SetCaptionLook(BOOL bDark);

    CTiTabControl m_tabs;   // shows the selected page; the pages are its children
    HICON m_hSmallIcon = nullptr;
    std::vector<std::unique_ptr<CShowcasePage>> m_pages;
};
