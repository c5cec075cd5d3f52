// TiResizePropertySheet.h - a property sheet with a sizing frame whose
// buttons, tab control and pages follow its size, and pages whose anchored
// controls follow theirs.
//
// Classes: CTiResizePropertySheet, CTiResizePropertyPage.
#pragma once

#include <afxdlgs.h>

#include "TiResize.h"

// A property page with anchored controls: anchor them in OnInitDialog after
// calling this class's. Pages have no sizing frame, so no grip.
class AFX_EXT_CLASS CTiResizePropertyPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CTiResizePropertyPage)
public:
    explicit CTiResizePropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CTiResizePropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    ~CTiResizePropertyPage() override;
    // The resizer wired to this page's messages.
    CTiResize& GetResizer() { return m_resize; }

protected:
    BOOL OnInitDialog() override;
    void OnGetMinMaxInfo(MINMAXINFO* pInfo);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    LRESULT WmSplitterCtrlMove(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CTiResize m_resize;
};

// A resizable property sheet or wizard. OnInitDialog gives the sheet a
// sizing frame, creates every page, anchors the standard buttons, the tab
// control (or the wizard's line) and the pages, and adds size, minimise,
// maximise and restore to the system menu.
class AFX_EXT_CLASS CTiResizePropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CTiResizePropertySheet)
public:
    CTiResizePropertySheet();
    explicit CTiResizePropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CTiResizePropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CTiResizePropertySheet() override;
    // The resizer wired to this sheet's messages.
    CTiResize& GetResizer() { return m_resize; }

    BOOL OnInitDialog() override;

protected:
    void OnGetMinMaxInfo(MINMAXINFO* pInfo);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    LRESULT WmSplitterCtrlMove(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CTiResize m_resize;
    CTabCtrl m_tabCtrl;                 // the sheet's tab control, subclassed (none in a wizard)

private:
    // Adds the sizing entries to the system menu, texts from the owner's menu.
    void AddSystemMenuEntries();
    // Anchors the standard buttons, the tab control or wizard line, and the pages.
    void AnchorSheet();
};
