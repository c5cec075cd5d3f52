// ListsPage.h - the showcase page of the report list, the list boxes and the
// splitter bar.
//
// Classes: CListsPage.
//
// An order list of a few hundred rows with typed columns (text, whole
// numbers, dates, prices), coloured and bold rows, check boxes and a frozen
// first column, sorted by price; beside it a check list box of warehouses,
// with a splitter bar between the two that collapses to the right.
#pragma once

#include <Orbal.h>

#include "ShowcasePages.h"

// The gallery's "Lists" tab.
class CListsPage : public CShowcasePage
{
public:
    CListsPage();
    ~CListsPage() override;

    CString GetTitle() const override { return _T("Lists"); }
    CString GetSlug() const override { return _T("lists"); }
    UINT GetTemplateId() const override { return 0; }
    // Made from an empty child-dialog template in memory; nIDTemplate is not used.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;
    // The list as it opens, then with the splitter collapsed.
    int GetGalleryStates() const override { return 2; }
    CString ShowGalleryState(int nState) override;

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSplitterLayout(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillOrders();
    void FillWarehouses();
    // Row and item colours that suit the current visual manager.
    void ApplyColors();
    void Layout(int cx, int cy);

    CFont m_font;
    CStatic m_note;
    CTiListCtrl m_orders;
    CTiCheckListBox m_warehouses;
    CTiSplitterCtrl m_splitter;
    BOOL m_bLaidOut = FALSE;
};
