// TiTrayIcon.cpp - CTiTrayIcon: the shell's icon record and its three state
// flags, clicks and menus, animation, and minimising to the tray.
//
// Sections:
//   1. Construction and the record
//   2. Icon and tip
//   3. Adding, removing, hiding and showing
//   4. Clicks and menus
//   5. Animation
//   6. Minimising to the tray
#include "TiTrayIcon.h"

#include "draw/TiImageHelper.h"
#include "system/TiOSVersionInfo.h"

#include <algorithm>
#include <iterator>

namespace {

// Sent to every top-level window when the task bar is created (again); the
// shell has forgotten every icon then. Registered when the library loads.
const UINT g_nTaskbarCreated = ::RegisterWindowMessageW(L"TaskbarCreated");

// Copies at most nMax characters of lpszSource (none for null) into a fixed
// field of nField characters; the field always ends with a terminator.
void CopyBounded(wchar_t* pField, int nField, LPCTSTR lpszSource, int nMax)
{
    std::fill(pField, pField + nField, L'\0');
    if (lpszSource)
        ::lstrcpynW(pField, lpszSource, std::min(nMax, nField - 1) + 1);
}

HICON LoadSmallIcon(LPCTSTR lpszName)
{
    return CTiImageHelper::LoadIconW(lpszName, ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
}

BOOL CALLBACK CollectChild(HWND hWnd, LPARAM lParam)
{
    auto* pChildren = reinterpret_cast<std::vector<TiTrayChildWnd>*>(lParam);
    wchar_t szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, static_cast<int>(std::size(szClass)));
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    pChildren->push_back({szClass, rect});
    return TRUE;
}

struct OwnedWindows
{
    HWND hOwner;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectOwned(HWND hWnd, LPARAM lParam)
{
    auto* pOwned = reinterpret_cast<OwnedWindows*>(lParam);
    if (::GetWindow(hWnd, GW_OWNER) == pOwned->hOwner)
        pOwned->windows.push_back(hWnd);
    return TRUE;
}

} // namespace

// ===========================================================================
// 1. Construction and the record
// ===========================================================================

IMPLEMENT_DYNCREATE(CTiTrayIcon, CWnd)

BEGIN_MESSAGE_MAP(CTiTrayIcon, CWnd)
    ON_WM_TIMER()
    ON_WM_SETTINGCHANGE()
    ON_REGISTERED_MESSAGE(g_nTaskbarCreated, &CTiTrayIcon::OnTaskbarCreated)
END_MESSAGE_MAP()

CTiTrayIcon::CTiTrayIcon() { SetDefaultValues(); }

CTiTrayIcon::~CTiTrayIcon()
{
    RemoveIcon();
    ReleaseMinimizeWnd();
    if (m_hWnd)
        DestroyWindow();
    for (const TiTrayFrame& frame : m_frames)
        ::DestroyIcon(frame.hIcon);
    DestroyOwnedIcon();
}

void CTiTrayIcon::SetDefaultValues()
{
    for (const TiTrayFrame& frame : m_frames)
        ::DestroyIcon(frame.hIcon);
    m_frames.clear();
    DestroyOwnedIcon();
    m_nCreationFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nBaseIcon = 0;
    m_nAnimationTimer = TI_TRAY_TIMER_ANIMATE;
    m_nCurrentFrame = 0;
    m_nDefaultItem = 0;
    m_bDefaultByPos = TRUE;
    m_bHidden = TRUE;
    m_bRemoved = TRUE;
    m_bPending = FALSE;
    m_hParentWnd = nullptr;
    m_nMaxTipLength = static_cast<int>(std::size(m_nid.szTip)) - 1;
    m_strBaseTip.Empty();
    m_nid = NOTIFYICONDATAW{};
    // The full record up to the balloon flags: what every shell since
    // Windows 2000 reads; later fields stay unsent.
    m_nid.cbSize = NOTIFYICONDATAW_V2_SIZE;
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.uCallbackMessage = TI_WM_TRAYNOTIFY;
    m_bLbPopupMenu = FALSE;
    m_bDblClkGuard = FALSE;
}

BOOL CTiTrayIcon::Create(LPCTSTR lpszTip, CWnd* pParentWnd, UINT nIconResource, UINT nIconID, UINT nDefaultItem,
                         BOOL bDefaultByPos)
{
    // The shell knows the icon by window and identifier: an icon made before goes first.
    RemoveIcon();
    m_nBaseIcon = nIconResource;
    m_strBaseTip = lpszTip ? lpszTip : _T("");
    m_hParentWnd = pParentWnd->GetSafeHwnd();
    m_nMaxTipLength = static_cast<int>(std::size(m_nid.szTip)) - 1;
    // Still hidden: these only fill the record.
    SetIcon(nIconResource);
    SetTooltipText(m_strBaseTip);
    if (!m_hWnd && !CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
        return FALSE;
    m_nid.hWnd = m_hWnd;
    m_nid.uID = nIconID;
    m_nDefaultItem = nDefaultItem;
    m_bDefaultByPos = bDefaultByPos != FALSE;
    m_nCreationFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    return AddIcon();
}

BOOL CTiTrayIcon::Create(LPCTSTR lpszTip, UINT, CWnd* pParentWnd, UINT nIconResource)
{
    return Create(lpszTip, pParentWnd, nIconResource, 0, 0, FALSE);
}

BOOL CTiTrayIcon::SetNotificationWnd(CWnd* pNotifyWnd)
{
    if (!pNotifyWnd || !::IsWindow(pNotifyWnd->m_hWnd))
        return FALSE;
    if (m_bRemoved) {
        m_nid.hWnd = pNotifyWnd->m_hWnd;
        return TRUE;
    }
    // The shell finds an icon by its window and identifier, so a new window
    // means a new icon: the old one leaves and the new one takes its state.
    const BOOL bWasHidden = m_bHidden;
    if (!RemoveIcon())
        return FALSE;
    m_nid.hWnd = pNotifyWnd->m_hWnd;
    if (!AddIcon())
        return FALSE;
    return !bWasHidden || HideIcon();
}

BOOL CTiTrayIcon::SetCallbackMessage(UINT nCallbackMessage)
{
    m_nid.uCallbackMessage = nCallbackMessage;
    m_nid.uFlags = NIF_MESSAGE;
    return ModifyIcon();
}

UINT CTiTrayIcon::GetTaskbarCreatedMessage() { return g_nTaskbarCreated; }

BOOL CTiTrayIcon::NotifyShell(DWORD dwMessage, NOTIFYICONDATAW* pData)
{
    return ::Shell_NotifyIconW(dwMessage, pData) != FALSE;
}

BOOL CTiTrayIcon::ModifyIcon()
{
    if (m_bHidden)
        return TRUE;
    return NotifyShell(NIM_MODIFY, &m_nid);
}

void CTiTrayIcon::DestroyOwnedIcon()
{
    if (m_hOwnedIcon) {
        if (m_nid.hIcon == m_hOwnedIcon)
            m_nid.hIcon = nullptr;
        ::DestroyIcon(m_hOwnedIcon);
        m_hOwnedIcon = nullptr;
    }
}

// ===========================================================================
// 2. Icon and tip
// ===========================================================================

BOOL CTiTrayIcon::SetIcon(HICON hIcon, BOOL bCopy)
{
    if (hIcon == m_nid.hIcon)
        return TRUE;
    if (bCopy) {
        HICON hCopy = hIcon ? ::CopyIcon(hIcon) : nullptr;
        if (hIcon && !hCopy)
            return FALSE;
        DestroyOwnedIcon();
        m_hOwnedIcon = hCopy;
        hIcon = hCopy;
    }
    m_nid.hIcon = hIcon;
    m_nid.uFlags = NIF_ICON;
    return ModifyIcon();
}

BOOL CTiTrayIcon::SetIcon(LPCTSTR lpszResourceName)
{
    // Loaded before the old icon goes, so that a failed load leaves the record
    // with a live icon.
    HICON hIcon = LoadSmallIcon(lpszResourceName);
    if (!hIcon)
        return FALSE;
    HICON hOld = m_hOwnedIcon;
    m_hOwnedIcon = hIcon;
    const BOOL bResult = SetIcon(hIcon, FALSE);
    if (hOld)
        ::DestroyIcon(hOld);
    return bResult;
}

BOOL CTiTrayIcon::SetIcon(UINT nIDResource) { return nIDResource ? SetIcon(MAKEINTRESOURCE(nIDResource)) : FALSE; }

BOOL CTiTrayIcon::SetTrayIcon(UINT nIDResource, UINT) { return SetIcon(nIDResource); }

BOOL CTiTrayIcon::SetTooltipText(LPCTSTR lpszTip)
{
    m_nid.uFlags = NIF_TIP;
    CopyBounded(m_nid.szTip, static_cast<int>(std::size(m_nid.szTip)), lpszTip, m_nMaxTipLength);
    return ModifyIcon();
}

BOOL CTiTrayIcon::SetTooltipText(UINT nIDResource)
{
    CString tip;
    if (!tip.LoadString(nIDResource))
        return FALSE;
    return SetTooltipText(tip);
}

BOOL CTiTrayIcon::SetTooltip(LPCTSTR lpszTip) { return SetTooltipText(lpszTip); }

BOOL CTiTrayIcon::ShowBalloonTip(LPCTSTR lpszText, LPCTSTR lpszTitle, DWORD dwInfoFlags, UINT nSeconds)
{
    // A hidden icon shows no balloon, and the text is cleared right after the
    // call: reporting success would lose the message silently.
    if (!lpszText || !TiOSVersionInfo()->IsWin2KOrGreater() || m_bHidden)
        return FALSE;
    m_nid.uFlags |= NIF_INFO;
    CopyBounded(m_nid.szInfo, static_cast<int>(std::size(m_nid.szInfo)), lpszText, 255);
    CopyBounded(m_nid.szInfoTitle, static_cast<int>(std::size(m_nid.szInfoTitle)), lpszTitle, 63);
    m_nid.uTimeout = nSeconds * 1000;
    m_nid.dwInfoFlags = dwInfoFlags;
    const BOOL bResult = NotifyShell(NIM_MODIFY, &m_nid);
    // Later modifications must not show the balloon again.
    std::fill(std::begin(m_nid.szInfo), std::end(m_nid.szInfo), L'\0');
    return bResult;
}

// ===========================================================================
// 3. Adding, removing, hiding and showing
// ===========================================================================

BOOL CTiTrayIcon::AddToShell()
{
    m_nid.uFlags = m_nCreationFlags;
    if (NotifyShell(NIM_ADD, &m_nid)) {
        m_bHidden = FALSE;
        m_bRemoved = FALSE;
        m_bPending = FALSE;
        return TRUE;
    }
    m_bPending = TRUE;
    return FALSE;
}

BOOL CTiTrayIcon::AddIcon()
{
    if (!m_bRemoved)
        RemoveIcon();
    return AddToShell();
}

BOOL CTiTrayIcon::RemoveIcon()
{
    m_bPending = FALSE;
    if (m_bRemoved)
        return TRUE;
    m_nid.uFlags = 0;
    if (!NotifyShell(NIM_DELETE, &m_nid))
        return FALSE;
    m_bHidden = TRUE;
    m_bRemoved = TRUE;
    return TRUE;
}

BOOL CTiTrayIcon::HideIcon()
{
    // Hidden on purpose: no longer waiting for a task bar to take it.
    m_bPending = FALSE;
    if (m_bRemoved || m_bHidden)
        return TRUE;
    if (!TiOSVersionInfo()->IsWin2KOrGreater())
        return RemoveIcon();
    m_nid.uFlags = NIF_STATE;
    m_nid.dwState = NIS_HIDDEN;
    m_nid.dwStateMask = NIS_HIDDEN;
    m_bHidden = NotifyShell(NIM_MODIFY, &m_nid);
    return m_bHidden;
}

BOOL CTiTrayIcon::ShowIcon()
{
    if (m_bRemoved)
        return AddIcon();
    if (!m_bHidden)
        return TRUE;
    if (!TiOSVersionInfo()->IsWin2KOrGreater())
        return AddIcon();
    // Icon, tip and callback message changed while hidden were never sent: send them now.
    m_nid.uFlags = NIF_STATE | NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.dwState = 0;
    m_nid.dwStateMask = NIS_HIDDEN;
    if (!NotifyShell(NIM_MODIFY, &m_nid))
        return FALSE;
    m_bHidden = FALSE;
    m_bRemoved = FALSE;
    return TRUE;
}

void CTiTrayIcon::InstallIconPending()
{
    if (m_bPending)
        AddToShell();
}

LRESULT CTiTrayIcon::OnTaskbarCreated(WPARAM, LPARAM)
{
    // The new task bar has none of the old icons: a visible icon must come back.
    if (!m_bRemoved) {
        if (!m_bHidden)
            m_bPending = TRUE;
        m_bHidden = TRUE;
        m_bRemoved = TRUE;
    }
    InstallIconPending();
    return 0;
}

void CTiTrayIcon::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    if (uFlags == SPI_SETWORKAREA)
        InstallIconPending();
}

// ===========================================================================
// 4. Clicks and menus
// ===========================================================================

LRESULT CTiTrayIcon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == m_nid.uCallbackMessage)
        return OnTrayNotification(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CTiTrayIcon::OnTrayNotification(WPARAM nID, LPARAM nMsg)
{
    if (nID != m_nid.uID || !::IsWindow(m_hParentWnd))
        return 0;
    // The parent may handle any notification itself.
    if (::SendMessageW(m_hParentWnd, TI_WM_TRAYNOTIFY, nID, nMsg))
        return 1;

    switch (static_cast<UINT>(nMsg)) {
    case WM_RBUTTONUP:
        ShowPopupMenu(0);
        break;
    case WM_LBUTTONDBLCLK: {
        // The release that follows a double-click must not open the left-click menu.
        m_bDblClkGuard = TRUE;
        CWnd::SetTimer(TI_TRAY_TIMER_DBLCLK, 500, nullptr);
        ::SetForegroundWindow(m_hParentWnd);
        UINT nCommand = m_nDefaultItem;
        if (m_bDefaultByPos) {
            CMenu menu;
            CMenu* pSubMenu = LoadTrayMenu(menu) ? menu.GetSubMenu(0) : nullptr;
            if (!pSubMenu)
                return 0;
            nCommand = pSubMenu->GetMenuItemID(static_cast<int>(m_nDefaultItem));
            if (nCommand == static_cast<UINT>(-1))   // a submenu or no item there
                return 0;
        }
        ::SendMessageW(m_hParentWnd, WM_COMMAND, nCommand, 0);
        break;
    }
    case WM_LBUTTONUP:
    case WM_CONTEXTMENU:
    case NIN_SELECT:
    case NIN_KEYSELECT:
        if (m_bLbPopupMenu && !m_bDblClkGuard)
            ShowPopupMenu(1);
        break;
    default:
        break;
    }
    return 1;
}

BOOL CTiTrayIcon::LoadTrayMenu(CMenu& menu) const { return m_nid.uID != 0 && menu.LoadMenu(m_nid.uID); }

BOOL CTiTrayIcon::SetDefaultMenuItem(UINT nItem, BOOL bByPosition)
{
    bByPosition = bByPosition != FALSE;
    if (nItem == m_nDefaultItem && bByPosition == m_bDefaultByPos)
        return TRUE;
    m_nDefaultItem = nItem;
    m_bDefaultByPos = bByPosition;
    CMenu menu;
    CMenu* pSubMenu = LoadTrayMenu(menu) ? menu.GetSubMenu(0) : nullptr;
    return pSubMenu && pSubMenu->SetDefaultItem(nItem, bByPosition);
}

void CTiTrayIcon::GetDefaultMenuItem(UINT& nItem, BOOL& bByPosition) const
{
    nItem = m_nDefaultItem;
    bByPosition = m_bDefaultByPos;
}

BOOL CTiTrayIcon::ShowPopupMenu(int nSubMenu)
{
    CMenu menu;
    CMenu* pSubMenu = LoadTrayMenu(menu) ? menu.GetSubMenu(nSubMenu) : nullptr;
    if (!pSubMenu)
        return 0;
    pSubMenu->SetDefaultItem(m_nDefaultItem, m_bDefaultByPos);

    // The menu closes on a click elsewhere only when its owner is in the foreground.
    CWnd* pOwner = ::IsWindow(m_hParentWnd) ? CWnd::FromHandle(m_hParentWnd) : this;
    pOwner->SetForegroundWindow();
    CPoint point;
    ::GetCursorPos(&point);
    TrackTrayMenu(pSubMenu, point, pOwner);
    // The task switch that the empty message causes lets the menu close properly.
    pOwner->PostMessage(WM_NULL);
    menu.DestroyMenu();
    if (!m_bRemoved)
        NotifyShell(NIM_SETFOCUS, &m_nid);
    return 1;
}

BOOL CTiTrayIcon::TrackTrayMenu(CMenu* pPopup, CPoint point, CWnd* pOwner)
{
    return pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, pOwner);
}

// ===========================================================================
// 5. Animation
// ===========================================================================

BOOL CTiTrayIcon::SetAnimationIcons(const UINT* pIDs, int nCount, const LPCTSTR* ppTips)
{
    RemoveAnimationIcons();
    if (!pIDs || nCount < 1)
        return TRUE;
    for (int i = 0; i < nCount; ++i) {
        HICON hIcon = LoadSmallIcon(MAKEINTRESOURCE(pIDs[i]));
        if (!hIcon)
            return FALSE;
        m_frames.push_back({hIcon, ppTips ? CString(ppTips[i] ? ppTips[i] : _T("")) : m_strBaseTip});
    }
    return TRUE;
}

BOOL CTiTrayIcon::SetAnimationIcons(const UINT* pIDs, const LPCTSTR* ppTips, int nCount)
{
    return SetAnimationIcons(pIDs, nCount, ppTips);
}

BOOL CTiTrayIcon::AddAnimationIcons(HICON hIcon, LPCTSTR lpszTip)
{
    HICON hCopy = hIcon ? ::CopyIcon(hIcon) : nullptr;
    if (!hCopy)
        return FALSE;
    m_frames.push_back({hCopy, lpszTip ? lpszTip : _T("")});
    return TRUE;
}

void CTiTrayIcon::RemoveAnimationIcons()
{
    // A frame's icon on show goes with its frame: the record takes the base icon back.
    const bool bFrameShown = std::any_of(m_frames.begin(), m_frames.end(),
                                         [this](const TiTrayFrame& frame) { return frame.hIcon == m_nid.hIcon; });
    if (bFrameShown) {
        m_nid.hIcon = m_hOwnedIcon;
        m_nid.uFlags = NIF_ICON;
        ModifyIcon();
    }
    for (const TiTrayFrame& frame : m_frames)
        ::DestroyIcon(frame.hIcon);
    m_frames.clear();
    m_nCurrentFrame = 0;
}

BOOL CTiTrayIcon::StartAnimation(UINT nElapse)
{
    if (m_frames.empty() || !m_hWnd)
        return FALSE;
    return CWnd::SetTimer(m_nAnimationTimer, nElapse, nullptr) != 0;
}

BOOL CTiTrayIcon::SetTimer(UINT nIDEvent, UINT nElapse)
{
    if (m_hWnd && nIDEvent != m_nAnimationTimer)
        CWnd::KillTimer(m_nAnimationTimer);
    m_nAnimationTimer = nIDEvent;
    return StartAnimation(nElapse);
}

void CTiTrayIcon::StopAnimation(BOOL bRestoreTip)
{
    if (m_hWnd)
        CWnd::KillTimer(m_nAnimationTimer);
    if (bRestoreTip)
        SetTooltipText(m_strBaseTip);
    SetIcon(m_nBaseIcon);
}

void CTiTrayIcon::KillTimer() { StopAnimation(TRUE); }

void CTiTrayIcon::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TI_TRAY_TIMER_DBLCLK) {
        m_bDblClkGuard = FALSE;
        CWnd::KillTimer(TI_TRAY_TIMER_DBLCLK);
        return;
    }
    if (nIDEvent != m_nAnimationTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_frames.empty())
        return;
    const int nFrames = static_cast<int>(m_frames.size());
    if (m_nCurrentFrame >= nFrames)
        m_nCurrentFrame = 0;
    const TiTrayFrame& frame = m_frames[static_cast<size_t>(m_nCurrentFrame)];
    if (!frame.strTip.IsEmpty())
        SetTooltipText(frame.strTip);
    SetIcon(frame.hIcon, FALSE);
    m_nCurrentFrame = (m_nCurrentFrame + 1) % nFrames;
}

// ===========================================================================
// 6. Minimising to the tray
// ===========================================================================

BOOL CTiTrayIcon::CanAnimate()
{
    ANIMATIONINFO info{};
    info.cbSize = sizeof(info);
    return ::SystemParametersInfoW(SPI_GETANIMATION, sizeof(info), &info, 0) && info.iMinAnimate != 0;
}

CRect CTiTrayIcon::CalcTrayWindowRect(const CRect* pShellTray, const std::vector<TiTrayChildWnd>& children,
                                      const APPBARDATA* pTaskBar, const CRect& rectWork)
{
    if (pShellTray) {
        CRect rect = *pShellTray;
        for (const TiTrayChildWnd& child : children) {
            if (child.strClass.CompareNoCase(_T("TrayNotifyWnd")) == 0) {
                rect = child.rect;
            } else if (child.strClass.CompareNoCase(_T("TrayClockWClass")) == 0) {
                // The clock sits at the end of the area: beside it on a
                // horizontal bar, below it on a vertical one.
                if (child.rect.bottom >= rect.bottom - 5)
                    rect.right = child.rect.left;
                else
                    rect.top = child.rect.bottom;
                break;
            }
        }
        return rect;
    }

    UINT uEdge = ABE_BOTTOM;
    CRect bar = rectWork;
    if (pTaskBar) {
        uEdge = pTaskBar->uEdge;
        bar = pTaskBar->rc;
    } else {
        bar.left = bar.right - 150;
        bar.top = bar.bottom - 30;
    }
    if (uEdge == ABE_LEFT || uEdge == ABE_RIGHT)
        return CRect(bar.left, bar.bottom - 100, bar.right, bar.bottom - 16);
    return CRect(bar.right - 100, bar.top, bar.right - 16, bar.bottom);
}

CRect CTiTrayIcon::GetTrayWindowRect()
{
    std::vector<TiTrayChildWnd> children;
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Wine's explorer keeps an invisible, empty "Shell_TrayWnd": only a task
    // bar on screen tells where the notification area is.
    HWND hTray = ::FindWindowW(L"Shell_TrayWnd", nullptr);
    if (hTray && ::IsWindowVisible(hTray)) {
        CRect tray;
        ::GetWindowRect(hTray, &tray);
        ::EnumChildWindows(hTray, CollectChild, reinterpret_cast<LPARAM>(&children));
        return CalcTrayWindowRect(&tray, children, nullptr, work);
    }
    APPBARDATA bar{};
    bar.cbSize = sizeof(bar);
    const BOOL bHasBar = ::SHAppBarMessage(ABM_GETTASKBARPOS, &bar) != 0;
    return CalcTrayWindowRect(nullptr, children, bHasBar ? &bar : nullptr, work);
}

BOOL CTiTrayIcon::CreateMinimizeWnd()
{
    if (m_wndMinimize.m_hWnd)
        return TRUE;
    return m_wndMinimize.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr);
}

void CTiTrayIcon::ReleaseMinimizeWnd()
{
    if (!m_wndMinimize.m_hWnd)
        return;
    // Destroying an owner destroys what it owns: a window still in the tray is let go first.
    OwnedWindows owned{m_wndMinimize.m_hWnd, {}};
    ::EnumWindows(CollectOwned, reinterpret_cast<LPARAM>(&owned));
    for (HWND hWnd : owned.windows)
        ::SetWindowLongPtrW(hWnd, GWLP_HWNDPARENT, 0);
    m_wndMinimize.DestroyWindow();
}

void CTiTrayIcon::MinimizeToTray(CWnd* pWnd)
{
    if (!pWnd || !::IsWindow(pWnd->m_hWnd))
        return;
    if (CanAnimate()) {
        CRect from, to = GetTrayWindowRect();
        pWnd->GetWindowRect(&from);
        ::DrawAnimatedRects(pWnd->m_hWnd, IDANI_CAPTION, &from, &to);
    }
    // An owned window has no task-bar button.
    if (CreateMinimizeWnd())
        ::SetWindowLongPtrW(pWnd->m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_wndMinimize.m_hWnd));
    pWnd->ShowWindow(SW_HIDE);
}

void CTiTrayIcon::MaximizeFromTray(CWnd* pWnd, int nCmdShow)
{
    if (!pWnd || !::IsWindow(pWnd->m_hWnd))
        return;
    ::SetWindowLongPtrW(pWnd->m_hWnd, GWLP_HWNDPARENT, 0);
    if (CanAnimate()) {
        CRect from = GetTrayWindowRect(), to;
        pWnd->GetWindowRect(&to);
        ::DrawAnimatedRects(pWnd->m_hWnd, IDANI_CAPTION, &from, &to);
    }
    pWnd->ShowWindow(pWnd->IsZoomed() ? SW_SHOWMAXIMIZED : nCmdShow);
    pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
    if (m_wndMinimize.m_hWnd)
        m_wndMinimize.SetActiveWindow();
    pWnd->SetActiveWindow();
    pWnd->SetForegroundWindow();
}
