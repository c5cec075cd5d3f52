// TiResizeDialog.cpp - CTiResizeDialog: the resizer's message wiring.
#include "TiResizeDialog.h"

IMPLEMENT_DYNAMIC(CTiResizeDialog, CTiDialogBase)

BEGIN_MESSAGE_MAP(CTiResizeDialog, CTiDialogBase)
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_TI_SPLITTERMOVED, &CTiResizeDialog::WmSplitterCtrlMove)
END_MESSAGE_MAP()

CTiResizeDialog::CTiResizeDialog() : m_resize(this) {}

CTiResizeDialog::CTiResizeDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : CTiDialogBase(nIDTemplate, pParentWnd), m_resize(this)
{
}

CTiResizeDialog::CTiResizeDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : CTiDialogBase(lpszTemplateName, pParentWnd), m_resize(this)
{
}

CTiResizeDialog::~CTiResizeDialog() = default;

BOOL CTiResizeDialog::OnInitDialog()
{
    // The base runs first, and its result (whether the system should set the focus) is passed back
    // unchanged once the resizer is set up.
    const BOOL bResult = CTiDialogBase::OnInitDialog();
    if (!(GetStyle() & WS_THICKFRAME))
        m_resize.SetFlag(TI_RESIZE_NOGRIP);
    m_resize.InitResizeData();
    return bResult;
}

void CTiResizeDialog::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    CTiDialogBase::OnGetMinMaxInfo(pInfo);
    // The base fills in its values first, so the resizer's fixed dimensions and limits overwrite
    // them.
    m_resize.GetMinMaxInfo(pInfo);
}

void CTiResizeDialog::OnSize(UINT nType, int cx, int cy)
{
    CTiDialogBase::OnSize(nType, cx, cy);
    // A minimised dialog is not laid out, so the controls keep their floats until it is restored.
    if (nType != SIZE_MINIMIZED)
        m_resize.Size();
}

void CTiResizeDialog::OnDestroy()
{
    // The placement is saved while the dialog still exists, before the base handler runs.
    m_resize.OnDestroyImpl();
    CTiDialogBase::OnDestroy();
}

LRESULT CTiResizeDialog::WmSplitterCtrlMove(WPARAM, LPARAM)
{
    // A splitter that moved controls itself sends this, and re-reading their rectangles keeps the
    // next Size from moving them back.
    m_resize.UpdateResizeData();
    return 0;
}
