// View.cpp - CView and CFormView: child windows that paint through OnDraw,
// and views made from dialog templates.
#include "afxext.h"

// ===========================================================================
// CView
// ===========================================================================

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() = default;
CView::~CView() = default;

// Does nothing by default; OnInitialUpdateMessage calls it when the view receives
// WM_INITIALUPDATE, and CFormView overrides it to fill its controls.
void CView::OnInitialUpdate() {}

// A class the caller already named is kept; otherwise one is registered with double-click
// messages, full repaint on resize, the arrow cursor and the window-colour background. Creation
// fails only when that registration gives no class name.
BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // Keeps this view from drawing over sibling windows that overlap it.
    cs.style |= WS_CLIPSIBLINGS;
    return cs.lpszClass != nullptr;
}

// CPaintDC brackets OnDraw with BeginPaint and EndPaint, so the update region is validated when dc
// goes out of scope.
void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

// ===========================================================================
// CFormView
// ===========================================================================

IMPLEMENT_DYNAMIC(CFormView, CView)

CFormView::CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)) {}
CFormView::CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}
CFormView::~CFormView() = default;

// Zero for a template given by name; an id-made name is an integer resource, so CFormView(101)
// gives 101.
UINT CFormView::GetTemplateID() const
{
    return IS_INTRESOURCE(m_lpszTemplateName) ? LOWORD(reinterpret_cast<UINT_PTR>(m_lpszTemplateName)) : 0;
}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext*)
{
    HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResourceW(hInst, m_lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInst, hResource) : nullptr;
    auto lpTemplate = static_cast<LPCDLGTEMPLATE>(hTemplate != nullptr ? ::LockResource(hTemplate) : nullptr);
    if (lpTemplate == nullptr)
        return FALSE;

    // Between hook and unhook, the dialog's first messages reach this object through AfxDlgProc. A
    // FALSE unhook result leads to PostNcDestroy before the null-window check.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, lpTemplate, pParentWnd->GetSafeHwnd(), &AfxDlgProc, 0);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    if (hWnd == nullptr)
        return FALSE;
    // A form lives inside its parent; a popup template would make a second top-level window.
    if (!(::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)) {
        DestroyWindow();
        return FALSE;
    }

    // The template carries neither the caller's control id nor its placement, so both are set
    // here. For an empty rect such as (10,20,10,20), SWP_NOSIZE moves the form to 10,20 but keeps
    // the template's size.
    SetDlgCtrlID(static_cast<int>(nID));
    const CRect place(rect);
    UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (place.IsRectEmpty())
        nFlags |= SWP_NOSIZE;
    ::SetWindowPos(hWnd, nullptr, place.left, place.top, place.Width(), place.Height(), nFlags);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

void CFormView::OnInitialUpdate() { UpdateData(FALSE); }

// Only keyboard messages go to IsDialogMessage, giving the form tab, arrow and default-button
// keys; TRUE means the dialog manager consumed the key.
BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    const bool bKey = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    return bKey && ::IsDialogMessageW(m_hWnd, pMsg);
}

// Empty because the form's controls paint themselves.
void CFormView::OnDraw(CDC*) {}
