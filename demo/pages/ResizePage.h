// ResizePage.h - the showcase page of anchored resizing: a sample form whose
// controls follow its size, in a frame the user drags (or sizes with the
// buttons beside it).
//
// Classes: CAnchoredForm, CResizePage.
#pragma once

#include <Orbal.h>

#include "ShowcasePages.h"

// The sample form: a child CTiResizeDialog with a sizing frame and a grip.
// Its fields stretch, its two lists share the width half and half, its
// buttons keep to the bottom-right corner.
class CAnchoredForm : public CTiResizeDialog
{
public:
    // Made from an empty child template in memory; the controls are added in OnInitDialog.
    BOOL Create(CWnd* pParent, const CRect& rect);

protected:
    BOOL OnInitDialog() override;
    // The form's buttons do not close it, and keys go on to the main dialog.
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CWnd* AddControl(LPCTSTR lpszClass, LPCTSTR lpszText, DWORD dwStyle, const CRect& rect, UINT nID,
                     DWORD dwExStyle = 0);
    void ShowSize();
    CRect m_rcCreate;
};

// The gallery's "Resizing" tab.
class CResizePage : public CShowcasePage
{
public:
    CString GetTitle() const override { return _T("Resizing"); }
    CString GetSlug() const override { return _T("resizing"); }
    UINT GetTemplateId() const override { return 0; }
    // Made from an empty child-dialog template in memory; nIDTemplate is not used.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;
    // The gallery shows the form compact and wide.
    int GetGalleryStates() const override { return 2; }
    CString ShowGalleryState(int nState) override;

    // Sizes the sample form: 0 compact, 1 medium, 2 as wide as the page allows.
    void SizeForm(int nSize);
    CAnchoredForm& GetForm() { return m_form; }

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT nType, int cx, int cy);
    void OnSizeButton(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    CAnchoredForm m_form;
    CFont m_font;
    // The page lays out its own heading, buttons and note the same way.
    CTiResize m_resize{this, TI_RESIZE_NOGRIP | TI_RESIZE_NOMINSIZE};
};
