// TiResizeView.h - views whose anchored children follow the view's size.
//
// Classes: CTiResizeView, CTiResizeFormView.
//
// The resize data is made on WM_INITIALUPDATE: anchor the children in
// OnInitialUpdate after calling this class's. A view has no sizing frame, so
// it gets no size grip.
#pragma once

#include <afxext.h>

#include "TiResize.h"

// A view with anchored child windows.
class AFX_EXT_CLASS CTiResizeView : public CView
{
    DECLARE_DYNAMIC(CTiResizeView)
public:
    ~CTiResizeView() override;
    // The resizer wired to this view's messages.
    CTiResize& GetResizer() { return m_resize; }
    void OnInitialUpdate() override;

protected:
    CTiResizeView();
    void OnGetMinMaxInfo(MINMAXINFO* pInfo);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    LRESULT WmSplitterCtrlMove(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CTiResize m_resize;
};

// A form view with anchored controls.
class AFX_EXT_CLASS CTiResizeFormView : public CFormView
{
    DECLARE_DYNAMIC(CTiResizeFormView)
public:
    ~CTiResizeFormView() override;
    // The resizer wired to this view's messages.
    CTiResize& GetResizer() { return m_resize; }
    void OnInitialUpdate() override;

protected:
    explicit CTiResizeFormView(UINT nIDTemplate);
    explicit CTiResizeFormView(LPCTSTR lpszTemplateName);
    void OnGetMinMaxInfo(MINMAXINFO* pInfo);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    LRESULT WmSplitterCtrlMove(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CTiResize m_resize;
};
