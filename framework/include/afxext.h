// afxext.h - the framework's extension classes: the views CView and
// CFormView. Library code includes this header as it would on Windows.
#pragma once

#include "afxwin.h"

// ---------------------------------------------------------------------------
// Views: CView, CFormView
//
// There are no documents or frame windows: a view is a child window that
// paints through OnDraw. Whoever creates it sends WM_INITIALUPDATE once its
// controls and data are in place (a frame would), which runs OnInitialUpdate.
// ---------------------------------------------------------------------------

// Sent to a view after it is created, before it is first shown; runs OnInitialUpdate.
#define WM_INITIALUPDATE 0x0364

// A child window that paints itself through OnDraw.
class AFX_FRAMEWORK_API CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

// Overridables
    // Paints the view; pDC is the paint context of WM_PAINT.
    virtual void OnDraw(CDC* pDC) = 0;
    // Once, on WM_INITIALUPDATE; the default does nothing.
    virtual void OnInitialUpdate();
    // Adds WS_CLIPSIBLINGS and gives a view without a class one that redraws on resizing.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    CView();
    void OnPaint();
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// A view whose window is a child dialog made from a template (WS_CHILD), with
// dialog data exchange and the dialog manager's keyboard handling.
class AFX_FRAMEWORK_API CFormView : public CView
{
    DECLARE_DYNAMIC(CFormView)
public:
    ~CFormView() override;

    // Creates the form from its template, found through the resource chain.
    // lpszClassName and lpszWindowName are not used; an empty rect keeps the
    // template's size. FALSE when the template is missing or not a child.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    // The form's template id, or 0 for a named template.
    UINT GetTemplateID() const;

// Overridables
    // Fills the controls from the members (UpdateData(FALSE)).
    void OnInitialUpdate() override;
    // Tab, arrows, Enter and Escape go to the dialog manager.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCTSTR lpszTemplateName);
    // A form's controls paint themselves.
    void OnDraw(CDC* pDC) override;

    LPCTSTR m_lpszTemplateName;
};
