// TabsPage.h - the showcase page of the tab strips: the five appearances, each
// with its tabs on top and at the bottom, side by side.
//
// Classes: CTabsPage. Functions: CreateTabsInPlaceOf.
//
// Each row shows one appearance in its own colour set with three tabs on top,
// and the same appearance with four tabs at the bottom in the tints of the
// OneNote colours, where the fourth tab needs the scroll arrows. Hover shows
// the hot tab.
#pragma once

#include <Orbal.h>

#include "ShowcasePages.h"

#include <memory>
#include <vector>

// Creates tabs over the place of the (hidden) dialog item nID of pParent,
// which it replaces, with the item's id; FALSE when there is no such item.
BOOL CreateTabsInPlaceOf(CTiTabControl& tabs, CWnd* pParent, UINT nID, DWORD dwStyle);

// The gallery's "Tabs" page.
class CTabsPage : public CShowcasePage
{
public:
    CTabsPage();
    ~CTabsPage() override;
    CString GetTitle() const override { return _T("Tabs"); }
    CString GetSlug() const override { return _T("tabs"); }
    UINT GetTemplateId() const override;

    // The strip of an appearance (0-4), on top or at the bottom.
    CTiTabControl* GetStrip(int nAppearance, BOOL bBottom) const;

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // Where the strips and the row labels go in a page of this size.
    void Layout(const CRect& client);

    std::vector<std::unique_ptr<CTiTabControl>> m_strips;   // top and bottom of each appearance, in turn
    std::vector<CRect> m_labels;                             // one per appearance
};
