// TipsPage.h - the showcase page of tooltips, hyperlinks and the work
// indicator.
//
// Classes: CTipsPage.
//
// While the page is shown and the showcase is the active program, two tips
// stand shown by the library's own show calls: one with a label, a separator
// and an image under the "Downloads" button, and a hyperlink's own tip with
// its address. They follow the main window when it moves. A button shows a
// capture-mode tip that the next click or key closes. The hyperlinks show the
// link, visited and hover colours; two indicators move their blocks.
#pragma once

#include <Orbal.h>

#include "ShowcasePages.h"

#include <memory>

// The gallery's "Tips and links" tab.
class CTipsPage : public CShowcasePage
{
public:
    CTipsPage();
    ~CTipsPage() override;

    CString GetTitle() const override { return _T("Tips and links"); }
    CString GetSlug() const override { return _T("tips"); }
    UINT GetTemplateId() const override { return 0; }
    // Made from an empty child-dialog template in memory; nIDTemplate is not used.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;

    // Shows the standing tips beside their controls, or hides them when the
    // page is hidden or the showcase is not the active program.
    void PlaceTips();

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT nType, int cx, int cy);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnDestroy();
    LRESULT OnPlaceTips(WPARAM wParam, LPARAM lParam);
    void OnCaptureTip();
    void OnPlayStop();
    DECLARE_MESSAGE_MAP()

private:
    class CFollowHook;

    void Layout(int cx, int cy);
    // In the headless gallery run, rests the cursor on the third link so that it shows its hover colour.
    void HoverForGallery();

    CFont m_font;
    CButton m_groupTips, m_groupJobs, m_groupLinks;
    CStatic m_tipsNote, m_linksNote;
    CButton m_downloads, m_captureButton, m_playButton;
    CTiToolTipCtrl m_downloadsTip, m_captureTip;
    CTiHyperLink m_links[4];
    CTiJobTransacting m_job, m_blocks;
    std::unique_ptr<CFollowHook> m_pFollow;
    BOOL m_bPlaying = TRUE;
};
