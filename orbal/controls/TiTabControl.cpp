// TiTabControl.cpp - CTiTabControl and the drop target of its strip.
//
// Sections:
//   1. The drop target
//   2. Construction, attributes and items
//   3. Layout, selection and painting
//   4. Message handlers
#include "TiTabControl.h"

#include "TiTabAppearanceSet.h"
#include "TiTabColorSet.h"
#include "draw/TiColorManager.h"
#include "draw/TiDCScope.h"
#include "draw/TiVisualManager.h"

// ===========================================================================
// 1. The drop target
// ===========================================================================

namespace {

// Brings the tab under a drag to the front; accepts no drop itself.
class CTabDropTarget : public IDropTarget
{
public:
    // The control pointer is not reference-counted; DragOver checks the window handle before using
    // it.
    explicit CTabDropTarget(CTiTabControl* pControl) : m_pControl(pControl) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        // Per COM rules, a successful query adds a reference that the caller must release.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
            *ppv = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Release deletes the object when the count reaches zero. The destructor is private, so
        // Release is the only way to free it.
        const LONG nRefs = ::InterlockedDecrement(&m_nRefs);
        if (nRefs == 0)
            delete this;
        return static_cast<ULONG>(nRefs);
    }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        // Entering is handled like hovering, so the tab under the cursor is selected as soon as
        // the drag arrives.
        return DragOver(grfKeyState, pt, pdwEffect);
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL pt, DWORD* pdwEffect) override
    {
        if (!pdwEffect)
            return E_INVALIDARG;
        *pdwEffect = DROPEFFECT_NONE;
        // Once the window is gone, no hit test is done, but DROPEFFECT_NONE is still reported.
        if (m_pControl->GetSafeHwnd()) {
            CPoint point(pt.x, pt.y);
            m_pControl->ScreenToClient(&point);
            CTiTabManagerItem* pItem = m_pControl->HitTest(point);
            // Selecting a tab goes through Select, so its page is shown and the owner is notified
            // through SetSelectedItem.
            if (pItem && !pItem->IsSelected())
                pItem->Select();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD* pdwEffect) override
    {
        if (!pdwEffect)
            return E_INVALIDARG;
        *pdwEffect = DROPEFFECT_NONE;
        // A drop reports DROPEFFECT_NONE and returns S_OK, so the source sees a completed drag in
        // which nothing was taken.
        return S_OK;
    }

private:
    virtual ~CTabDropTarget() = default;

    CTiTabControl* m_pControl;
    // Starts at one: the creator holds the first reference, and OnCreate either keeps it in
    // m_pDropTarget or releases it.
    LONG m_nRefs = 1;
};

} // namespace

// ===========================================================================
// 2. Construction, attributes and items
// ===========================================================================

CTiTabControl::CTiTabControl() : m_pPaintManager(new CTiTabPaintManager)
{
    // The observer link lets the paint manager call back into the control, for example to
    // reposition or redraw.
    m_pPaintManager->m_bDrawTextNoPrefix = FALSE;
    m_pPaintManager->DisableLunaColors(TRUE);
    m_pPaintManager->AddObserver(this);
}

CTiTabControl::~CTiTabControl()
{
    // The window goes first: its last messages still reach a whole control.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
    delete m_pPaintManager;
    m_pPaintManager = nullptr;
}

BOOL CTiTabControl::SetImageList(CImageList* pImageList)
{
    if (!m_imageList.SetImage(pImageList))
        return FALSE;
    Reposition();
    return TRUE;
}

void CTiTabControl::SetPaintManager(CTiTabPaintManager* pPaintManager)
{
    // A null pointer, or the manager already installed, is ignored, so the current manager is
    // never deleted while still in use.
    if (!pPaintManager || pPaintManager == m_pPaintManager)
        return;
    delete m_pPaintManager;
    m_pPaintManager = pPaintManager;
    m_pPaintManager->AddObserver(this);
    // The new manager is refreshed and the strip laid out again, so it paints with current colours
    // and sizes straight away.
    m_pPaintManager->RefreshMetrics();
    Reposition();
}

BOOL CTiTabControl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The static local registers the window class once, on the first Create, and reuses its name
    // afterwards.
    static const CString className = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    // WS_EX_CONTROLPARENT: the dialog manager tabs into the pages.
    return CWnd::CreateEx(WS_EX_CONTROLPARENT, className, _T(""), dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

CTiTabManagerItem* CTiTabControl::InsertItem(int nIndex, LPCTSTR lpszCaption, HWND hWndPage, int nImage)
{
    CTiTabManagerItem* pItem = AddItem(nIndex);
    pItem->SetCaption(lpszCaption);
    pItem->SetHandle(hWndPage);
    pItem->SetImageIndex(nImage);
    // Pages stay hidden until their tab is selected. A tab inserted at index 0 is selected, which
    // shows its page.
    if (hWndPage)
        ::ShowWindow(hWndPage, SW_HIDE);
    if (pItem->GetIndex() == 0)
        SetCurSel(0);
    return pItem;
}

// ===========================================================================
// 3. Layout, selection and painting
// ===========================================================================

void CTiTabControl::Reposition()
{
    if (!GetSafeHwnd() || !m_pPaintManager)
        return;
    CRect rc;
    CWnd::GetClientRect(&rc);
    {
        // The client DC is released at the end of this block, before the page window is moved.
        CClientDC dc(this);
        m_pPaintManager->RepositionTabControl(this, &dc, rc);
    }
    if (m_hWndShown && ::IsWindow(m_hWndShown)) {
        // The page area is in the control's client coordinates; both rectangles are mapped to the
        // page's parent, so the comparison holds whether the page is a child or a sibling.
        CRect rcPage = CTiTabManager::GetClientRect();
        ::MapWindowPoints(m_hWnd, ::GetParent(m_hWndShown), reinterpret_cast<LPPOINT>(&rcPage), 2);
        CRect rcNow;
        ::GetWindowRect(m_hWndShown, &rcNow);
        ::MapWindowPoints(nullptr, ::GetParent(m_hWndShown), reinterpret_cast<LPPOINT>(&rcNow), 2);
        // SetWindowPos is skipped when the page already sits in the page area.
        if (rcNow != rcPage)
            ::SetWindowPos(m_hWndShown, nullptr, rcPage.left, rcPage.top, rcPage.Width(), rcPage.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Invalidate(FALSE);
}

void CTiTabControl::RedrawControl()
{
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CTiTabControl::SetSelectedItem(CTiTabManagerItem* pItem)
{
    // A null item, or an item without a page, leaves no page shown.
    const HWND hWndPage = pItem ? pItem->GetHandle() : nullptr;
    if (m_hWndShown != hWndPage) {
        if (m_hWndShown && ::IsWindow(m_hWndShown))
            ::ShowWindow(m_hWndShown, SW_HIDE);
        m_hWndShown = hWndPage;
    }
    // This is computed before the base call because afterwards the selected item always equals
    // pItem. Reselecting the same tab shows its page again but sends no notification.
    const BOOL bChanged = pItem != GetSelectedItem();
    CTiTabManager::SetSelectedItem(pItem);
    if (m_hWndShown && ::IsWindow(m_hWndShown))
        ::ShowWindow(m_hWndShown, SW_SHOWNA);
    if (!bChanged || !GetSafeHwnd())
        return;
    NMHDR nmhdr = {m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(TCN_SELCHANGE)};
    // The owner is preferred; the parent is used only when there is no owner.
    HWND hWndTarget = ::GetWindow(m_hWnd, GW_OWNER);
    if (!hWndTarget)
        hWndTarget = ::GetParent(m_hWnd);
    if (hWndTarget)
        ::SendMessageW(hWndTarget, WM_NOTIFY, nmhdr.idFrom, reinterpret_cast<LPARAM>(&nmhdr));
}

void CTiTabControl::OnNavigateButtonClick(UINT nID)
{
    if (nID == CTiTabManagerNavigateButton::idClose)
        DeleteItem(GetCurSel());
}

INT_PTR CTiTabControl::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return PerformToolHitTest(m_hWnd, HitTest(point), pTI);
}

BOOL CTiTabControl::DrawIcon(CDC* pDC, CPoint pt, CTiTabManagerItem* pItem, BOOL bDraw, CSize& size)
{
    // A null item is a measuring query: size gets the image size when the list is valid, and the
    // result says whether icons are shown at all.
    if (!pItem) {
        if (m_imageList.ValidImageList())
            size = m_imageList.GetImageList()->GetImageSize();
        return m_pPaintManager->m_bShowIcons;
    }
    const int nImage = GetItemIcon(pItem);
    if (nImage == -1 || !m_pPaintManager->m_bShowIcons)
        return FALSE;
    // With bDraw FALSE, the result only reports that the item has an icon to show.
    if (!bDraw)
        return TRUE;
    if (!m_imageList.ValidImageList())
        return TRUE;
    // The extracted icon belongs to this method and is destroyed right after drawing.
    HICON hIcon = m_imageList.GetImageList()->ExtractIcon(nImage);
    if (!hIcon)
        return TRUE;
    // 0x40 is no style of DrawStyleIcon's: the hot icon is drawn as it is.
    UINT nStyle = TI_ICON_STYLE_NORMAL;
    // Disabled wins over hot, and hot over selected.
    if (!pItem->IsEnabled())
        nStyle = TI_ICON_STYLE_GRAY;
    else if (pItem->IsHighlighted())
        nStyle = 0x40;
    else if (pItem->IsSelected())
        nStyle = TI_ICON_STYLE_FADE50;
    CTiVisualManager::GetInstance()->DrawStyleIcon(pDC, pt, size, hIcon, nStyle);
    ::DestroyIcon(hIcon);
    return TRUE;
}

// ===========================================================================
// 4. Message handlers
// ===========================================================================

BEGIN_MESSAGE_MAP(CTiTabControl, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CTiTabControl::OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

int CTiTabControl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    EnableToolTips(TRUE);
    // Without OLE on this thread there is no drop target; the strip works the same.
    IDropTarget* pTarget = new CTabDropTarget(this);
    // On success the registration keeps the creator's reference in m_pDropTarget. On failure
    // Release drops it to zero and deletes the target.
    if (SUCCEEDED(::RegisterDragDrop(m_hWnd, pTarget)))
        m_pDropTarget = pTarget;
    else
        pTarget->Release();
    return 0;
}

void CTiTabControl::OnDestroy()
{
    if (m_pDropTarget) {
        ::RevokeDragDrop(m_hWnd);
        m_pDropTarget->Release();
        m_pDropTarget = nullptr;
    }
    // Clearing the handle keeps later calls from hiding, showing or moving a page that belonged to
    // the destroyed window.
    m_hWndShown = nullptr;
    CWnd::OnDestroy();
}

void CTiTabControl::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    CWnd::GetClientRect(&rc);
    // The strip is painted into a memory DC and copied in one BitBlt. If that DC cannot be made,
    // nothing is drawn.
    CTiMemDC mem(dc.GetSafeHdc(), rc.Width(), rc.Height());
    if (!mem.IsValid())
        return;
    m_pPaintManager->DrawTabControl(this, &mem, rc);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
}

LRESULT CTiTabControl::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if (!pDC)
        return 0;
    CRect rc;
    CWnd::GetClientRect(&rc);
    // Paints straight into the caller's DC, with no memory buffer.
    m_pPaintManager->DrawTabControl(this, pDC, rc);
    return 0;
}

// Returning TRUE skips erasing, because OnPaint covers the whole client area from its buffer.
BOOL CTiTabControl::OnEraseBkgnd(CDC*) { return TRUE; }

void CTiTabControl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    Reposition();
}

void CTiTabControl::OnLButtonDown(UINT, CPoint point) { PerformClick(m_hWnd, point, FALSE); }

void CTiTabControl::OnMouseMove(UINT, CPoint point) { PerformMouseMove(m_hWnd, point); }

// A point outside the client area lets PerformMouseMove treat no tab as under the mouse.
void CTiTabControl::OnMouseLeave() { PerformMouseMove(m_hWnd, CPoint(-1, -1)); }

void CTiTabControl::OnSysColorChange()
{
    // The theme is reloaded first, then the paint manager's metrics, then the layout, since sizes
    // may follow the new metrics.
    CTiColorManager::Instance()->RefreshColors(FALSE);
    m_pPaintManager->RefreshMetrics();
    Reposition();
}
