// TiResizePropertySheet.cpp - CTiResizePropertyPage and
// CTiResizePropertySheet: the resizer's wiring in property sheets.
#include "TiResizePropertySheet.h"

namespace {

// Controls of the common controls' property sheet.
constexpr UINT kIdApply = 0x3021;
constexpr UINT kIdTab = 0x3020;
// Wizard buttons and the line above them; AnchorSheet anchors these only when IsWizard.
constexpr UINT kIdBack = 0x3023;
constexpr UINT kIdNext = 0x3024;
constexpr UINT kIdFinish = 0x3025;
constexpr UINT kIdWizardLine = 0x3026;

} // namespace

// ===========================================================================
// CTiResizePropertyPage
// ===========================================================================

IMPLEMENT_DYNAMIC(CTiResizePropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CTiResizePropertyPage, CPropertyPage)
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_TI_SPLITTERMOVED, &CTiResizePropertyPage::WmSplitterCtrlMove)
END_MESSAGE_MAP()

CTiResizePropertyPage::CTiResizePropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption), m_resize(this)
{
}

CTiResizePropertyPage::CTiResizePropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
    : CPropertyPage(lpszTemplateName, nIDCaption), m_resize(this)
{
}

CTiResizePropertyPage::~CTiResizePropertyPage() = default;

BOOL CTiResizePropertyPage::OnInitDialog()
{
    const BOOL bResult = CPropertyPage::OnInitDialog();
    // A page template is normally a child without WS_THICKFRAME, so it usually takes
    // TI_RESIZE_NOGRIP before InitResizeData can create a grip.
    if (!(GetStyle() & WS_THICKFRAME))
        m_resize.SetFlag(TI_RESIZE_NOGRIP);
    m_resize.InitResizeData();
    return bResult;
}

void CTiResizePropertyPage::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    CPropertyPage::OnGetMinMaxInfo(pInfo);
    m_resize.GetMinMaxInfo(pInfo);
}

void CTiResizePropertyPage::OnSize(UINT nType, int cx, int cy)
{
    CPropertyPage::OnSize(nType, cx, cy);
    // A minimised window is skipped, so item rectangles stay as they were until it is restored.
    if (nType != SIZE_MINIMIZED)
        m_resize.Size();
}

void CTiResizePropertyPage::OnDestroy()
{
    // The placement is saved before the base handler destroys the page.
    m_resize.OnDestroyImpl();
    CPropertyPage::OnDestroy();
}

LRESULT CTiResizePropertyPage::WmSplitterCtrlMove(WPARAM, LPARAM)
{
    m_resize.UpdateResizeData();
    return 0;
}

// ===========================================================================
// CTiResizePropertySheet
// ===========================================================================

IMPLEMENT_DYNAMIC(CTiResizePropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CTiResizePropertySheet, CPropertySheet)
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_TI_SPLITTERMOVED, &CTiResizePropertySheet::WmSplitterCtrlMove)
END_MESSAGE_MAP()

CTiResizePropertySheet::CTiResizePropertySheet() : m_resize(this) {}

CTiResizePropertySheet::CTiResizePropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage), m_resize(this)
{
}

CTiResizePropertySheet::CTiResizePropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_resize(this)
{
}

CTiResizePropertySheet::~CTiResizePropertySheet() = default;

BOOL CTiResizePropertySheet::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();
    // SWP_FRAMECHANGED makes the system recompute the non-client area, so the sizing frame shows
    // at once.
    ModifyStyle(0, WS_THICKFRAME, SWP_FRAMECHANGED);
    // A wizard has no tab control, so m_tabCtrl stays unattached there.
    if (!IsWizard())
        m_tabCtrl.SubclassWindow(GetTabControl()->GetSafeHwnd());
    // This runs after the frame is added, so the recorded rectangle and minimum include it. It
    // must also come before AnchorSheet, because InitResizeData drops all items.
    m_resize.InitResizeData();
    AddSystemMenuEntries();
    AnchorSheet();
    // A first layout, so that the pages and buttons take the sizing frame's place.
    if (!IsWizard()) {
        CRect window;
        GetWindowRect(&window);
        // The left and top edges move out by 1 and the right and bottom by 2, so a 400 by 300
        // window becomes 403 by 303. The size change brings WM_SIZE and a first Size.
        window.InflateRect(1, 1, 2, 2);
        MoveWindow(&window);
    }
    return bResult;
}

void CTiResizePropertySheet::AddSystemMenuEntries()
{
    // When there is no system menu, no entries are added.
    CMenu* pMenu = GetSystemMenu(FALSE);
    if (pMenu == nullptr)
        return;
    CWnd* pOwner = GetOwner();
    // The owner's top-level system menu, when there is one, supplies the entries' texts; otherwise
    // the fallbacks are used.
    CMenu* pOwnerMenu = pOwner != nullptr ? pOwner->GetTopLevelParent()->GetSystemMenu(FALSE) : nullptr;
    // A dialog's system menu holds only Move and Close; one that has an
    // entry already (as under Wine) keeps it rather than showing it twice.
    auto insert = [&](UINT nPosition, UINT nCommand, LPCTSTR lpszFallback) {
        // GetMenuState returns -1 when the command is not in the menu, so any other value means
        // the entry exists and is left alone.
        if (pMenu->GetMenuState(nCommand, MF_BYCOMMAND) != static_cast<UINT>(-1))
            return;
        CString text;
        // A length of zero or less means the owner's menu has no text for that command.
        if (pOwnerMenu == nullptr || pOwnerMenu->GetMenuString(nCommand, text, MF_BYCOMMAND) <= 0)
            text = lpszFallback;
        pMenu->InsertMenu(nPosition, MF_BYPOSITION | MF_STRING, nCommand, text);
    };
    // Each goes in at position 1: they end up size, minimise, maximise, separator.
    if (pMenu->GetMenuState(SC_SIZE, MF_BYCOMMAND) == static_cast<UINT>(-1))
        pMenu->InsertMenu(1, MF_BYPOSITION | MF_SEPARATOR);
    // Starting from Move and Close, the menu becomes Move, separator, Close, then Move, Maximize,
    // separator, Close, then Move, Minimize, Maximize, separator, Close, then Move, Size,
    // Minimize, Maximize, separator, Close.
    insert(1, SC_MAXIMIZE, _T("Ma&ximize"));
    insert(1, SC_MINIMIZE, _T("Mi&nimize"));
    insert(1, SC_SIZE, _T("&Size"));
    // Restore goes in at position 0, above Move.
    insert(0, SC_RESTORE, _T("&Restore"));
}

void CTiResizePropertySheet::AnchorSheet()
{
    // All four edges follow the bottom-right corner, so the buttons move without changing size.
    const CTiResizeRect corner(1.0f, 1.0f, 1.0f, 1.0f);
    // A button that is missing (no Help, a wizard without Finish) only makes SetResize return
    // FALSE.
    m_resize.SetResize(IDCANCEL, corner);
    m_resize.SetResize(IDHELP, corner);
    if (IsWizard()) {
        for (UINT nID : {kIdBack, kIdNext, kIdFinish})
            m_resize.SetResize(nID, corner);
        // The left edge stays put, the right stretches, and the top and bottom follow the bottom
        // edge, so the line spans the width just above the buttons.
        m_resize.SetResize(kIdWizardLine, 0.0f, 1.0f, 1.0f, 1.0f);
    } else {
        m_resize.SetResize(IDOK, corner);
        m_resize.SetResize(kIdApply, corner);
        // The tab control stretches in both directions with the sheet.
        m_resize.SetResize(kIdTab, 0.0f, 0.0f, 1.0f, 1.0f);
    }

    // The common controls create a page when it is first shown: make them
    // all now, so that every page follows the sheet from the start.
    CPropertyPage* pActive = GetActivePage();
    // Without an active page, the pages are not anchored.
    if (pActive == nullptr)
        return;
    // Redrawing is off while pages are switched, so the sheet does not show each one in turn.
    SetRedraw(FALSE);
    for (int i = 0; i < GetPageCount(); ++i) {
        // Only pages without a window are activated, which creates them.
        if (GetPage(i)->GetSafeHwnd() == nullptr)
            SetActivePage(i);
    }
    // The page the sheet opened on is active again before its rectangle is read.
    SetActivePage(pActive);
    SetRedraw(TRUE);
    CRect rcPage;
    pActive->GetWindowRect(&rcPage);
    // The rectangle is now in the sheet's client coordinates, which SetResize expects for its
    // starting rectangle.
    ScreenToClient(&rcPage);
    // Every page starts from the active page's rectangle, whatever its own window holds, and
    // stretches with the sheet. A CTiResizePropertyPage then lays out its own controls on the
    // WM_SIZE that this brings.
    for (int i = 0; i < GetPageCount(); ++i)
        m_resize.SetResize(GetPage(i), CTiResizeRect(0.0f, 0.0f, 1.0f, 1.0f), rcPage);
}

void CTiResizePropertySheet::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    // The base fills in its values first; the resizer's limits then take their place.
    CPropertySheet::OnGetMinMaxInfo(pInfo);
    m_resize.GetMinMaxInfo(pInfo);
}

void CTiResizePropertySheet::OnSize(UINT nType, int cx, int cy)
{
    // A minimised sheet is not laid out.
    CPropertySheet::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        m_resize.Size();
}

void CTiResizePropertySheet::OnDestroy()
{
    // The placement is saved before the base handler destroys the sheet.
    m_resize.OnDestroyImpl();
    CPropertySheet::OnDestroy();
}

LRESULT CTiResizePropertySheet::WmSplitterCtrlMove(WPARAM, LPARAM)
{
    // This re-reads the item rectangles after a splitter has moved controls itself.
    m_resize.UpdateResizeData();
    return 0;
}
