// MenuPage.cpp - owner-drawn menus and a window with a shadow, in the showcase.
#include "MenuPage.h"

#include "PanelPage.h"
#include "Screenshot.h"
#include "resource.h"

namespace {

// The bar's three titles. Loops elsewhere count to 3, and OpenMenu uses the same index for
// m_menu's submenus.
const wchar_t* const kBarItems[] = {L"File", L"Edit", L"View"};
const int kBarHeight = 24;
const UINT_PTR kGalleryTimer = 17;
// The timer callback is static and gets no page pointer, so it reaches the page through this. It
// is set only while WriteGalleryShot waits inside OpenMenu, and is null at every other time.
CMenuPage* g_pGalleryPage = nullptr;

// This is a DLGTEMPLATE followed by three zero WORDs: no menu, the default dialog class and an
// empty title.
struct EmptyChildTemplate
{
    DLGTEMPLATE header;
    WORD menu, windowClass, title;
};

CTiVisualManager* Visual() { return CTiVisualManager::GetInstance(); }

} // namespace

// ---------------------------------------------------------------------------
// CShadowSample

BEGIN_MESSAGE_MAP(CShadowSample, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

BOOL CShadowSample::Create(CWnd* pOwner)
{
    // The popup is a tool window owned by pOwner and created without WS_VISIBLE. ShowShadowSample
    // positions and shows it later.
    return CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW)), _T("Shadow"),
                    WS_POPUP, 0, 0, 220, 120, pOwner->GetSafeHwnd(), nullptr);
}

void CShadowSample::OnPaint()
{
    PaintOffScreen(this, [](CDC* pDC, const CRect& rect) {
        CTiVisualManager* pVisual = Visual();
        pVisual->FillSolid(pDC, rect, pVisual->GetMenuColor(40));
        CRect caption(rect.left, rect.top, rect.right, rect.top + 26);
        pVisual->DrawCaptionBarBack(pDC, caption, 0);
        pVisual->DrawBorder(pDC, rect, pVisual->GetMenuColor(54));
        LOGFONT lf{};
        CTiGdiHelper::GetSysLogFont(lf, 3, FW_BOLD);
        CFont bold;
        bold.CreateFontIndirect(&lf);
        CTiTextDC text(pDC->GetSafeHdc(), pVisual->GetMenuColor(46), TRANSPARENT, static_cast<HFONT>(bold.GetSafeHandle()));
        CRect rectTitle = caption;
        rectTitle.left += 10;
        pDC->DrawText(_T("Shadowed window"), &rectTitle, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        lf.lfWeight = FW_NORMAL;
        CFont normal;
        normal.CreateFontIndirect(&lf);
        // Body text uses the normal weight of the same system font.
        pDC->SelectObject(&normal);
        CRect body(rect.left + 10, caption.bottom + 8, rect.right - 10, rect.bottom - 8);
        pDC->DrawText(_T("Two strip windows follow this card: they move, size, hide and go with it."), &body,
                      DT_WORDBREAK | DT_LEFT);
        // The bold font is selected back before the lambda ends, so normal, which is destroyed
        // first, is no longer selected in the DC when it goes.
        pDC->SelectObject(&bold);
    });
}

// OnPaint fills the whole client area, so the erase is skipped.
BOOL CShadowSample::OnEraseBkgnd(CDC*) { return TRUE; }

// Clicking the sample does not activate it, so the main window keeps its activation.
int CShadowSample::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

// ---------------------------------------------------------------------------
// CMenuPage

BEGIN_MESSAGE_MAP(CMenuPage, CShowcasePage)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_MENUCHAR, &CMenuPage::OnMenuChar)
END_MESSAGE_MAP()

BOOL CMenuPage::Create(UINT, CWnd* pParentWnd)
{
    // The template is static, so its address stays valid for CreateIndirect. alignas(4) keeps the
    // DLGTEMPLATE on a DWORD boundary.
    alignas(4) static const EmptyChildTemplate kTemplate = {
        {WS_CHILD | DS_CONTROL | WS_CLIPCHILDREN, 0, 0, 0, 0, 330, 170}, 0, 0, 0};
    return CreateIndirect(&kTemplate.header, pParentWnd);
}

BOOL CMenuPage::OnInitDialog()
{
    CShowcasePage::OnInitDialog();
    LOGFONT lf{};
    CTiGdiHelper::GetSysLogFont(lf, 3);
    m_font.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_boldFont.CreateFontIndirect(&lf);

    // The drop-downs come from a menu resource; their icons from a toolbar's bitmap.
    m_menu.SetBitmapBackground(RGB(255, 0, 255));
    m_menu.LoadMenu(IDR_DEMO_MENU);
    m_menu.LoadToolbar(IDR_DEMO_TOOLBAR, 1);
    // The hook installed here is removed in OnDestroy.
    CTiCoolMenuHook::InstallHook();
    // The sample is owned by the page's parent and stays hidden until ShowShadowSample shows it.
    m_sample.Create(GetParent());
    return TRUE;
}

void CMenuPage::OnDestroy()
{
    // The shadow is removed and the sample hidden before the sample window is destroyed.
    ShowShadowSample(FALSE);
    m_sample.DestroyWindow();
    CTiCoolMenuHook::UnInstallHook();
    CShowcasePage::OnDestroy();
}

// The page font is used to measure each title. Each item is its text width plus 18 pixels, laid
// from x = 4. The loop stops at nItem and returns that item's rectangle: for nItem 1 it spans from
// 4 + width(File) to that plus width(Edit). A negative nItem returns an empty rectangle.
CRect CMenuPage::BarItemRect(int nItem) const
{
    CClientDC dc(const_cast<CMenuPage*>(this));
    CFont* pOld = dc.SelectObject(const_cast<CFont*>(&m_font));
    int x = 4;
    CRect rect;
    for (int i = 0; i <= nItem && i < 3; ++i) {
        const int cx = dc.GetTextExtent(kBarItems[i]).cx + 18;
        rect.SetRect(x, 1, x + cx, kBarHeight - 1);
        x += cx;
    }
    dc.SelectObject(pOld);
    return rect;
}

// These fixed rectangles are used both for painting the links and for hit-testing clicks, so the
// two stay in step.
CRect CMenuPage::ShadowLinkRect() const { return CRect(24, 168, 240, 188); }
CRect CMenuPage::ModeLinkRect() const { return CRect(24, 190, 240, 210); }

void CMenuPage::OnPaint() { PaintOffScreen(this, [this](CDC* pDC, const CRect& rect) { Paint(pDC, rect); }); }

BOOL CMenuPage::OnEraseBkgnd(CDC*) { return TRUE; }

void CMenuPage::Paint(CDC* pDC, const CRect& rect)
{
    CTiVisualManager* pVisual = Visual();
    const COLORREF clrText = pVisual->GetMenuColor(46);
    pVisual->FillSolid(pDC, rect, pVisual->GetMenuColor(COLOR_WINDOW));
    // The menu bar: a strip in the menu colour, the open item selected.
    CRect bar(rect.left, rect.top, rect.right, rect.top + kBarHeight);
    pVisual->FillSolid(pDC, bar, pVisual->GetMenuColor(40));
    pVisual->FillSolid(pDC, CRect(bar.left, bar.bottom - 1, bar.right, bar.bottom), pVisual->GetMenuColor(54));
    CTiTextDC text(pDC->GetSafeHdc(), clrText, TRANSPARENT, static_cast<HFONT>(m_font.GetSafeHandle()));
    for (int i = 0; i < 3; ++i) {
        CRect item = BarItemRect(i);
        // m_nOpenItem is -1 whenever no drop-down is open, so no item is drawn selected.
        if (i == m_nOpenItem)
            pVisual->DrawMenuItemBack(pDC, item, TI_STATE_ENABLED | TI_STATE_SELECTED);
        pDC->DrawText(kBarItems[i], &item, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    // What the page shows, and the two links of the shadow part.
    CRect body(rect.left + 24, bar.bottom + 14, rect.right - 24, bar.bottom + 34);
    pDC->SelectObject(&m_boldFont);
    pDC->DrawText(_T("Owner-drawn menus"), &body, DT_SINGLELINE | DT_LEFT);
    pDC->SelectObject(&m_font);
    body.SetRect(body.left, body.bottom, body.right, body.bottom + 64);
    pDC->DrawText(_T("Open File, Edit or View above. CTiMenu draws every drop-down item: icons from a toolbar "
                     "resource, shortcuts lined up in one column, check marks and the visual manager's colours. "
                     "CTiCoolMenuHook gives the menu windows a flat border and their own shadow."),
                  &body, DT_WORDBREAK | DT_LEFT);
    // The "Shadows" heading sits in the 20 pixels ending 2 pixels above the first link.
    body.SetRect(body.left, ShadowLinkRect().top - 22, body.right, ShadowLinkRect().top - 2);
    pDC->SelectObject(&m_boldFont);
    pDC->DrawText(_T("Shadows"), &body, DT_SINGLELINE | DT_LEFT);
    pDC->SelectObject(&m_font);
    const BOOL bDark = pVisual->IsKindOf(RUNTIME_CLASS(CTiVisualManagerDark));
    ::SetTextColor(pDC->GetSafeHdc(), bDark ? RGB(120, 176, 240) : RGB(0, 90, 180));
    CRect link = ShadowLinkRect();
    // The link text follows the sample's visibility. ShowShadowSample invalidates the page so this
    // text updates.
    pDC->DrawText(m_sample.IsWindowVisible() ? _T("\u00BB Hide the shadowed window") : _T("\u00BB Show a window with a shadow"),
                  &link, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    link = ModeLinkRect();
    pDC->DrawText(m_bSnapshotShadow ? _T("\u00BB Shadow: darkened snapshot") : _T("\u00BB Shadow: per-pixel alpha"), &link,
                  DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

void CMenuPage::OnLButtonDown(UINT, CPoint point)
{
    // Bar items are hit-tested before the two links.
    for (int i = 0; i < 3; ++i) {
        if (BarItemRect(i).PtInRect(point)) {
            OpenMenu(i);
            return;
        }
    }
    if (ShadowLinkRect().PtInRect(point)) {
        ShowShadowSample(!m_sample.IsWindowVisible());
    } else if (ModeLinkRect().PtInRect(point)) {
        m_bSnapshotShadow = !m_bSnapshotShadow;
        // The shadow mode is read only when the sample is shown, so a visible sample is hidden and
        // shown again to apply the new mode.
        if (m_sample.IsWindowVisible()) {
            ShowShadowSample(FALSE);
            ShowShadowSample(TRUE);
        }
        Invalidate(FALSE);
    }
}

LRESULT CMenuPage::OnMenuChar(WPARAM wParam, LPARAM lParam)
{
    // For WM_MENUCHAR, lParam is the menu handle, and wParam holds the character in its low word
    // and the menu flags in its high word.
    CMenu* pMenu = CMenu::FromHandle(reinterpret_cast<HMENU>(lParam));
    return CTiMenu::FindKeyboardShortcut(LOWORD(wParam), HIWORD(wParam), pMenu);
}

UINT CMenuPage::OpenMenu(int nItem)
{
    CMenu* pPopup = m_menu.GetSubMenu(nItem);
    // A missing submenu returns 0 and opens nothing.
    if (pPopup == nullptr)
        return 0;
    m_nOpenItem = nItem;
    // RDW_UPDATENOW paints the selected title before TrackPopupMenu's modal loop starts.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CRect item = BarItemRect(nItem);
    ClientToScreen(&item);
    // With TPM_RETURNCMD the chosen command is returned instead of sent as WM_COMMAND. A dismissed
    // menu returns 0.
    const UINT nCmd = static_cast<UINT>(
        ::TrackPopupMenu(*pPopup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, item.left, item.bottom, 0, m_hWnd, nullptr));
    m_nOpenItem = -1;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return nCmd;
}

void CMenuPage::ShowShadowSample(BOOL bShow)
{
    if (m_sample.GetSafeHwnd() == nullptr)
        return;
    CTiShadowWndManager* pShadows = CTiShadowWndManager::GetInstance();
    if (!bShow) {
        m_sample.ShowWindow(SW_HIDE);
        pShadows->RemoveShadow(m_sample.m_hWnd);
        Invalidate(FALSE);
        return;
    }
    // A null pointer selects the darkened-snapshot shadow; otherwise the platform's per-pixel
    // alpha function is used.
    pShadows->SetUpdateLayeredWindowPtr(m_bSnapshotShadow ? nullptr : CTiShadowWndManager::PlatformUpdateLayeredWindow());
    CRect rect;
    GetWindowRect(&rect);
    // The sample goes 250 pixels left of the page's right edge and 136 pixels below its top. It is
    // shown without taking activation.
    m_sample.SetWindowPos(&CWnd::wndTop, rect.right - 250, rect.top + 136, 0, 0,
                          SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The sample is painted before its shadow is attached.
    m_sample.UpdateWindow();
    pShadows->SetShadow(&m_sample);
    Invalidate(FALSE);
}

CString CMenuPage::ShowGalleryState(int nState)
{
    // The sample is always hidden first, so state 0 leaves it hidden and state 1 shows it fresh.
    ShowShadowSample(FALSE);
    if (nState == 1) {
        // No compositor under the gallery's X server: per-pixel alpha would show
        // black, the darkened snapshot shows what a user sees.
        m_bSnapshotShadow = TRUE;
        ShowShadowSample(TRUE);
        return _T("-shadow");
    }
    return CString();
}

VOID CALLBACK CMenuPage::GalleryTimer(HWND, UINT, UINT_PTR, DWORD)
{
    CMenuPage* pPage = g_pGalleryPage;
    if (pPage == nullptr)
        return;
    // This looks up the open popup menu window by the system menu class. Ticks where no menu is
    // visible are skipped and do not count.
    HWND hMenu = ::FindWindowW(L"#32768", nullptr);
    if (hMenu == nullptr || !::IsWindowVisible(hMenu))
        return;
    // First show a selected item, then take the picture a few ticks later.
    if (pPage->m_nShotTicks++ == 0) {
        for (int i = 0; i < 3; ++i) {
            ::PostMessageW(hMenu, WM_KEYDOWN, VK_DOWN, 0);
            ::PostMessageW(hMenu, WM_KEYUP, VK_DOWN, 0xC0000000);
        }
        return;
    }
    if (pPage->m_nShotTicks < 6)
        return;
    CRect rect;
    pPage->GetParent()->GetWindowRect(&rect);
    // The page's parent window is captured, then EndMenu closes the menu. That ends TrackPopupMenu
    // inside OpenMenu, so WriteGalleryShot can go on.
    pPage->m_bShotWritten = WriteScreenBitmap(rect, pPage->m_strShotPath);
    ::EndMenu();
}

BOOL CMenuPage::WriteGalleryShot(HWND hMain, LPCTSTR lpszPath)
{
    CRect rect;
    ::GetWindowRect(hMain, &rect);
    if (!m_sample.IsWindowVisible()) {
        // The Edit drop-down, opened and photographed from a timer while it is open.
        BOOL bSystemShadow = FALSE;
        ::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &bSystemShadow, 0);
        ::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(FALSE), 0);
        m_strShotPath = lpszPath;
        m_nShotTicks = 0;
        m_bShotWritten = FALSE;
        g_pGalleryPage = this;
        ::SetTimer(m_hWnd, kGalleryTimer, 60, &GalleryTimer);
        // Item 1 is the Edit drop-down.
        OpenMenu(1);
        ::KillTimer(m_hWnd, kGalleryTimer);
        g_pGalleryPage = nullptr;
        ::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(bSystemShadow)), 0);
        // The result is whatever GalleryTimer wrote. It stays FALSE if the picture was never
        // taken.
        return m_bShotWritten;
    }
    // When the sample is visible, the main window's screen rectangle is captured with the shadow.
    // The sample is then hidden and the mode reset to per-pixel alpha.
    const BOOL bWritten = WriteScreenBitmap(rect, lpszPath);
    ShowShadowSample(FALSE);
    m_bSnapshotShadow = FALSE;
    return bWritten;
}
