// TiResizeDialog.h - the library's resizable dialog: a CTiDialogBase whose
// anchored controls follow its size.
//
// Classes: CTiResizeDialog.
#pragma once

#include "TiDialogBase.h"
#include "TiResize.h"

// Anchor the controls in OnInitDialog, after calling this class's:
//     CTiResizeDialog::OnInitDialog();
//     GetResizer().SetResize(IDC_LIST, 0, 0, 1, 1);
// A template without WS_THICKFRAME gets no size grip.
class AFX_EXT_CLASS CTiResizeDialog : public CTiDialogBase
{
    DECLARE_DYNAMIC(CTiResizeDialog)
public:
    CTiResizeDialog();
    explicit CTiResizeDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CTiResizeDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CTiResizeDialog() override;

    // The resizer wired to this dialog's messages.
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
